#include "historyfile.h"

#include "platform.h"

#include <QDir>
#include <QSaveFile>
#include <QSet>
#include <QStringDecoder>
#include <QStringEncoder>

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

[[noreturn]] void cannotCreate(const QString& path) {
    throw platform::PlatformError(
        QStringLiteral("Cannot create file %1").arg(QDir::toNativeSeparators(path)));
}

} // namespace

void WriteHistoryFile(const QString& path, const QStringList& lines) {
    QStringEncoder encoder = codePageEncoder();
    const QByteArray bytes = encoder.encode(substituteOutsideCodePage(lines.join(QStringLiteral("\r\n"))));

    // QSaveFile writes to a temporary file beside the target and renames it only on commit; without
    // a commit (an exception below) its destructor removes the temporary file.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        cannotCreate(path);
    }
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        cannotCreate(path);
    }
    if (!file.commit()) {
        cannotCreate(path);
    }
}

QStringList HistoryFooter(bool english) {
    if (english) {
        return {QString(), QStringLiteral("Tallirex - ver2.0"),
                QStringLiteral("The Tallirex team, tallirex@example.org"),
                QStringLiteral("Russia, Novosibirsk, 2026")};
    }
    return {QString(), QStringLiteral("Таллирекс - версия 2.0"),
            QStringLiteral("Команда Таллирекс, tallirex@example.org"),
            QStringLiteral("Россия, Новосибирск, 2026")};
}

bool HistoryCodePageAvailable() {
    return QStringEncoder("windows-1251").isValid();
}
