// SPDX-License-Identifier: MIT
#include "historyfile.h"

#include "errors.h"
#include "version.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QSet>
#include <QStringDecoder>
#include <QStringEncoder>

#include <cstdio>
#include <unistd.h>

namespace {

// The encoder for the code page; Qt only offers it when built with ICU, and without it every save
// would silently write nothing, so stop loudly instead.
QStringEncoder codePageEncoder() {
    QStringEncoder encoder("windows-1251");
    if (!encoder.isValid()) {
        qFatal("Qt has no windows-1251 encoder (built without ICU)");
    }
    return encoder;
}

// The characters that have their own byte in the code page: what each byte decodes to, kept only
// when it encodes back to that byte (the encoder also writes 0x1A for what it cannot map).
const QSet<char16_t>& codePageChars() {
    static const QSet<char16_t> chars = [] {
        QSet<char16_t> result;
        QStringEncoder encoder = codePageEncoder();
        for (int b = 0; b < 256; ++b) {
            const QByteArray byte(1, char(b));
            const QString ch = QStringDecoder("windows-1251").decode(byte);
            if (ch.size() == 1 && encoder.encode(ch) == byte) {
                result.insert(ch.front().unicode());
            }
        }
        return result;
    }();
    return chars;
}

// The encoder would write byte 0x1A for an unmappable character; the file wants '?', one per
// character, so a surrogate pair (never in the code page) becomes a single '?' as well.
QString substituteOutsideCodePage(QStringView text) {
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        if (ch.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            ++i;
            result.append(u'?');
        } else if (!codePageChars().contains(ch.unicode())) {
            result.append(u'?');
        } else {
            result.append(ch);
        }
    }
    return result;
}

// The lines as the file holds them: a line or paragraph separator inside a line shows as a line
// break in the history, so it becomes one in the file too.
QString fileText(const QStringList& lines) {
    QString text = lines.join(QStringLiteral("\r\n"));
    text.replace(QChar::LineSeparator, QStringLiteral("\r\n"));
    text.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
    return text;
}

[[noreturn]] void cannotCreate(const QString& path) {
    throw platform::PlatformError(
        QStringLiteral("Cannot create file %1").arg(QDir::toNativeSeparators(path)));
}

// Flushes and closes file, its bytes on the disk; false on any failure.
bool flushToDisk(QFile& file) {
    const bool flushed = file.flush() && ::fsync(file.handle()) == 0;
    file.close();
    return flushed && file.error() == QFileDevice::NoError;
}

// The file a save writes: a symbolic link is followed, so the link stays and its target is replaced.
QFileInfo targetOf(const QString& path) {
    QFileInfo info(path);
    for (int depth = 0; depth < 40 && info.isSymLink(); ++depth)
        info.setFile(info.symLinkTarget());
    return info;
}

// A new, empty file in folder under a short name of its own; false when the folder takes none.
bool createTemporary(QFile& file, const QString& folder) {
    for (int attempt = 0; attempt < 8; ++attempt) {
        file.setFileName(
            QDir(folder).filePath(QStringLiteral(".tallirex-%1")
                                      .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'))));
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return true;
        if (!file.exists())
            return false; // not a name clash: the folder refuses
    }
    return false;
}

// QSaveFile writes to a temporary file beside the target and renames it only on commit; on any
// failure its destructor removes the temporary file and the target is untouched.
bool saveWhole(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

// All or nothing as well, for a name that leaves no room for QSaveFile's temporary suffix: the bytes
// go to a short-named file beside the target, which then takes the target's place.
void replaceThroughTemporary(QFile& temporary, const QFileInfo& target, const QString& path,
                             const QByteArray& bytes) {
    // The mode bits only: the "User" flags say what this user may do, and setPermissions would turn
    // them into owner bits.
    const QFile::Permissions mode =
        target.permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
    const bool written = (!target.exists() || temporary.setPermissions(mode)) &&
                         temporary.write(bytes) == bytes.size() && flushToDisk(temporary) &&
                         std::rename(QFile::encodeName(temporary.fileName()).constData(),
                                     QFile::encodeName(target.filePath()).constData()) == 0;
    if (!written) {
        temporary.remove();
        cannotCreate(path);
    }
}

// Writes bytes over the file at path from its start and cuts what is left after them, in one write
// and without truncating first; false on any failure.
bool writeOver(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly | QIODevice::Unbuffered) &&
           file.write(bytes) == bytes.size() && file.resize(bytes.size()) && flushToDisk(file);
}

// The folder takes no new file, so the existing one is overwritten where it stands. That cannot be
// all or nothing; every step is checked, and when the new bytes do not go in whole (a full disk) the
// old ones, which fitted before, are put back.
void overwriteInPlace(const QFileInfo& target, const QString& path, const QByteArray& bytes) {
    QFile original(target.filePath());
    if (!original.open(QIODevice::ReadOnly))
        cannotCreate(path);
    const QByteArray old = original.readAll();
    const bool oldWhole = original.error() == QFileDevice::NoError;
    original.close();

    if (writeOver(target.filePath(), bytes))
        return;
    if (oldWhole)
        writeOver(target.filePath(), old);
    cannotCreate(path);
}

} // namespace

void WriteHistoryFile(const QString& path, const QStringList& lines) {
    QStringEncoder encoder = codePageEncoder();
    const QByteArray bytes = encoder.encode(substituteOutsideCodePage(fileText(lines)));

    if (saveWhole(path, bytes))
        return;

    // QSaveFile names its temporary file after the target with a suffix, too long for a name near the
    // length limit, and needs a folder that takes new files. An existing file is replaced all the
    // same unless it is itself read-only or not a file; a failure for any other reason (a full disk)
    // fails again below and leaves the target untouched.
    const QFileInfo target = targetOf(path);
    if (target.exists() && (!target.isFile() || !target.isWritable()))
        cannotCreate(path);
    QFile temporary;
    if (createTemporary(temporary, target.absolutePath()))
        replaceThroughTemporary(temporary, target, path, bytes);
    else if (target.exists())
        overwriteInPlace(target, path, bytes);
    else
        cannotCreate(path);
}

QStringList HistoryFooter(bool english) {
    if (english) {
        return {QString(), QStringLiteral("Tallirex - ver") + programVersion(),
                QStringLiteral("The Tallirex team, tallirex@example.org"),
                QStringLiteral("Russia, Novosibirsk, 2026")};
    }
    return {QString(), QStringLiteral("Таллирекс - версия ") + programVersion(),
            QStringLiteral("Команда Таллирекс, tallirex@example.org"),
            QStringLiteral("Россия, Новосибирск, 2026")};
}

bool HistoryCodePageAvailable() {
    return QStringEncoder("windows-1251").isValid();
}
