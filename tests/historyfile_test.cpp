// SPDX-License-Identifier: MIT
#include "expected_texts.h"
#include "historyfile.h"
#include "platformerror.h"
#include "uitest.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QScopeGuard>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>

#include <climits>
#include <optional>

using namespace Qt::StringLiterals;
using uitest::fileBytes;
using uitest::snapshot;
using uitest::writeRaw;

namespace {

// A file name that takes exactly that many bytes on disk, ".txt" included: Latin letters, or Russian
// ones (two bytes each) for the rest.
QString nameOfBytes(int bytes, bool russian = false) {
    // ".txt" takes 4 bytes, so the length asked for must be at least that. For 255 bytes body is
    // 251: 251 Latin letters, or 125 Russian ones (250 bytes) plus one 'a' for the odd byte.
    const int body = bytes - 4;
    const QString name = russian ? QString(body / 2, u'я') + QString(body % 2, u'a') : QString(body, u'a');
    return name + u".txt"_s;
}

// The text of the error a save raises, empty when it succeeds.
QString saveError(const QString& path, const QStringList& lines) {
    // Only PlatformError is turned into text. Any other exception leaves the helper and fails the
    // test that called it.
    try {
        WriteHistoryFile(path, lines);
        return QString();
    } catch (const platform::PlatformError& e) {
        return e.message();
    }
}

// Tries a real open instead of reading permission bits, because root may write whatever the bits
// say. Append keeps the open from truncating the file, so the probe leaves an existing file's
// contents alone.
bool canWriteFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Append);
}

// Makes a file read-only for this user, root included (the immutable attribute where permission bits
// do not stop root). False when neither can be had here; uitest::makeWritable undoes it.
bool makeFileReadOnly(const QString& path) {
    // The bits are enough for an ordinary user. If the file still opens for writing, the immutable
    // attribute is tried next.
    QFile::setPermissions(path, QFile::ReadOwner);
    if (canWriteFile(path))
        QProcess::execute(u"chattr"_s, {u"+i"_s, path});
    // The result of chattr is not looked at; this second probe decides, so a missing tool or a
    // file system without the attribute simply gives false.
    return !canWriteFile(path);
}

} // namespace

// Tests WriteHistoryFile and HistoryFooter against real files: the exact bytes written, how
// existing files are replaced, what a failed save leaves behind, and the footer's way through the
// 8-bit encoding. The tests share only m_dir, which is new for every data row, so no row sees
// files of another.
class HistoryFileTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before every data row, not just once for each test function.
    void init() {
        // Under the swept parent: failureThrowsAndKeepsFiles makes a folder in it read-only.
        m_dir.emplace(uitest::readOnlyScratchTemplate());
        QVERIFY2(m_dir->isValid(), "a scratch folder is needed for every test");
    }
    // Destroying the QTemporaryDir deletes the folder. Tests that lock something must unlock it
    // before they return, since this runs right after them.
    void cleanup() { m_dir.reset(); }

    // Each row gives the history lines and the whole file expected from them. Lines are joined by
    // CR LF with nothing after the last one, and a character the code page lacks becomes a single
    // '?'.
    void writesExactBytes_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QByteArray>("bytes");

        // Given as bytes, so the expected value does not pass through any encoder. The break
        // between the two literals falls in the middle of a byte; they are joined before fromHex
        // reads them, so no separator may come between them.
        const QByteArray russianPlaceholder = QByteArray::fromHex(
            "c7e4e5f1fc20e1f3e4f3f220e2fbe2eee4e8f2fcf1ff20f0e5e7f3ebfcf2e0f2fb20e2e0f8e8f520e"
            "feee4f1f7e5f2eee22e");

        QTest::newRow("one line, no line break after it")
            << QStringList{u"ff[16] = 255[10]"_s} << QByteArray("ff[16] = 255[10]");
        QTest::newRow("Russian placeholder then a result")
            << QStringList{expected::kPlaceholderRu, u"ff[16] = 255[10]"_s, u"17[8] = F[16]"_s}
            << russianPlaceholder + "\r\nff[16] = 255[10]\r\n17[8] = F[16]";
        QTest::newRow("English placeholder then a result")
            << QStringList{expected::kPlaceholderEn, u"ff[16] = 255[10]"_s}
            << QByteArray("Here will be show your results.\r\nff[16] = 255[10]");
        // An empty history still has to produce a file, only one of zero length.
        QTest::newRow("no lines, empty file") << QStringList{} << QByteArray();
        QTest::newRow("empty line inside")
            << QStringList{u"a"_s, QString(), u"b"_s} << QByteArray("a\r\n\r\nb");
        // Two lines need one separator, so an empty last line shows up as a trailing CR LF.
        QTest::newRow("empty last line") << QStringList{u"a"_s, QString()} << QByteArray("a\r\n");
        // Not Latin-1: these sit at their code-page places.
        QTest::newRow("euro, numero, dash, guillemets, yo")
            << QStringList{u"€№—«»Ёё"_s} << QByteArray::fromHex("88b997abbba8b8");
        QTest::newRow("control character SUB is in the code page")
            << QStringList{u"a\u001Ab"_s} << QByteArray("a") + '\x1A' + 'b';
        QTest::newRow("Chinese character") << QStringList{u"a中b"_s} << QByteArray("a?b");
        QTest::newRow("emoji is one character") << QStringList{u"x😀y"_s} << QByteArray("x?y");
        // U+00FF would fit in a byte, but the code page has another letter at 0xFF, so copying the
        // low byte would store the wrong text.
        QTest::newRow("Latin-1 letter missing from the code page") << QStringList{u"ÿ"_s} << QByteArray("?");
        // Half of a surrogate pair becomes '?' and must not swallow the 'z' after it.
        QTest::newRow("lone surrogate") << QStringList{QString(QChar(0xD83D)) + u'z'} << QByteArray("?z");
        // The history shows a line separator as a line break; the file keeps it as one.
        QTest::newRow("line separator inside a line")
            << QStringList{u"a\u2028b"_s, u"c"_s} << QByteArray("a\r\nb\r\nc");
        QTest::newRow("paragraph separator inside a line")
            << QStringList{u"a\u2029b"_s} << QByteArray("a\r\nb");
    }
    // The folder is new for every row, so the file is always created here; replacing one is the
    // next test's work.
    void writesExactBytes() {
        QFETCH(QStringList, lines);
        QFETCH(QByteArray, bytes);
        const QString path = m_dir->filePath(u"Konvertor.txt"_s);

        WriteHistoryFile(path, lines);

        QCOMPARE(fileBytes(path), bytes);
    }

    // The long names sit at or near the 255 bytes that common Linux file systems allow for one
    // name, so a save cannot count on putting a longer-named temporary file beside the target.
    void replacesOrCreatesFile_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("existing");
        QTest::addColumn<bool>("readOnlyFolder");

        QTest::newRow("existing file") << u"Konvertor.txt"_s << true << false;
        // No room left in the name for a temporary suffix beside it.
        QTest::newRow("new file, 249-byte name") << nameOfBytes(249) << false << false;
        QTest::newRow("existing file, 249-byte name") << nameOfBytes(249) << true << false;
        QTest::newRow("new file, 255-byte name") << nameOfBytes(255) << false << false;
        QTest::newRow("existing file, 255-byte name") << nameOfBytes(255) << true << false;
        // 130 characters but 255 bytes, which shows that the limit counts bytes and not
        // characters.
        QTest::newRow("existing file, 255-byte Russian name") << nameOfBytes(255, true) << true << false;
        // No temporary file at all: the existing file is replaced all the same.
        QTest::newRow("read-only folder, existing file") << u"Konvertor.txt"_s << true << true;
        QTest::newRow("read-only folder, existing file with a 255-byte name")
            << nameOfBytes(255) << true << true;
    }
    void replacesOrCreatesFile() {
        QFETCH(QString, name);
        QFETCH(bool, existing);
        QFETCH(bool, readOnlyFolder);
        const QString path = m_dir->filePath(name);
        // Mode 0640. Under the common umask 022 a new file would get 0644, so a replacement that
        // forgot to carry the permissions over would be noticed.
        const QFile::Permissions mode = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
        if (existing) {
            // The old text is 45 bytes and the new one 16, so writing over it without truncating
            // would leave a visible tail.
            UITEST_CALL(writeRaw(path, "older and much longer contents\r\nsecond line\r\n"));
            QVERIFY(QFile::setPermissions(path, mode));
        }
        // Set up before the folder is locked: QSKIP and a failed check both return from the
        // function, and the folder must be writable again by the time cleanup deletes it.
        const auto restore = qScopeGuard([&] {
            if (readOnlyFolder)
                uitest::makeWritable(m_dir->path());
        });
        if (readOnlyFolder && !uitest::makeReadOnly(m_dir->path()))
            QSKIP("no way to make a folder read-only for this user here");

        // Comparing the message, and not just success, puts the reason for a failed save into the
        // test log.
        QCOMPARE(saveError(path, {u"ff[16] = 255[10]"_s}), QString());

        QCOMPARE(fileBytes(path), QByteArray("ff[16] = 255[10]"));
        // The target must be the only entry. Hidden is included so that a leftover temporary file
        // starting with a dot is found too.
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{name});
        if (existing) {
            // On Unix QFile::permissions also reports what the current user may do, in separate
            // bits that mode does not hold. The mask leaves the nine owner, group and other bits
            // to compare.
            const QFile::Permissions modeBits = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                                QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
            QVERIFY2((QFile::permissions(path) & modeBits) == mode, "a replaced file keeps its permissions");
        }
    }

    // In each row the target can be neither created nor written. The two flags apply to the folder
    // and the existing file named in the same row.
    void failureThrowsAndKeepsFiles_data() {
        QTest::addColumn<QString>("relativePath");
        QTest::addColumn<QString>("folder");   // created before the save, empty for none
        QTest::addColumn<QString>("existing"); // a file created before the save, empty for none
        QTest::addColumn<bool>("readOnlyFolder");
        QTest::addColumn<bool>("readOnlyFile"); // the existing file

        const QString longName = nameOfBytes(255);
        QTest::newRow("missing folder")
            << u"missing/Konvertor.txt"_s << QString() << QString() << false << false;
        QTest::newRow("missing folder, 255-byte name")
            << u"missing/"_s + longName << QString() << QString() << false << false;
        // The path is taken by a folder with a file in it, so the snapshot also shows if the save
        // removed or emptied that folder.
        QTest::newRow("directory as the path")
            << u"Konvertor.txt"_s << u"Konvertor.txt"_s << u"Konvertor.txt/kept.txt"_s << false << false;
        QTest::newRow("directory with a 255-byte name as the path")
            << longName << longName << longName + u"/kept.txt"_s << false << false;
        // One character over the limit, with no ".txt" added: the name itself cannot exist.
        QTest::newRow("file name too long")
            << QString(NAME_MAX + 1, u'a') << QString() << QString() << false << false;
        QTest::newRow("read-only folder, no file")
            << u"locked/Konvertor.txt"_s << u"locked"_s << QString() << true << false;
        QTest::newRow("read-only folder, no file with a 255-byte name")
            << u"locked/"_s + longName << u"locked"_s << QString() << true << false;
        // Both have to be locked: with a writable file in a read-only folder the save succeeds, as
        // replacesOrCreatesFile checks.
        QTest::newRow("read-only folder with a read-only existing file")
            << u"locked/Konvertor.txt"_s << u"locked"_s << u"locked/Konvertor.txt"_s << true << true;
        QTest::newRow("read-only existing file with a 255-byte name")
            << longName << QString() << longName << false << true;
    }
    void failureThrowsAndKeepsFiles() {
        QFETCH(QString, relativePath);
        QFETCH(QString, folder);
        QFETCH(QString, existing);
        QFETCH(bool, readOnlyFolder);
        QFETCH(bool, readOnlyFile);
        const QString path = m_dir->filePath(relativePath);

        // The folder comes first because the existing file may lie inside it.
        if (!folder.isEmpty()) {
            QVERIFY(QDir(m_dir->path()).mkpath(folder));
        }
        if (!existing.isEmpty()) {
            UITEST_CALL(writeRaw(m_dir->filePath(existing), "old contents\r\n"));
        }
        // Either path may come from an empty name; it is then not used, as the matching flag is
        // false in those rows. Both are declared before the guard, which holds references to them
        // and runs while they are still alive.
        const QString folderPath = m_dir->filePath(folder);
        const QString existingPath = m_dir->filePath(existing);
        const auto restore = qScopeGuard([&] {
            if (readOnlyFolder)
                uitest::makeWritable(folderPath);
            if (readOnlyFile)
                uitest::makeWritable(existingPath);
        });
        if (readOnlyFile && !makeFileReadOnly(existingPath))
            QSKIP("no way to make a file read-only for this user here");
        if (readOnlyFolder && !uitest::makeReadOnly(folderPath))
            QSKIP("no way to make a folder read-only for this user here");
        // Taken once everything is locked, so the setup itself cannot count as a difference.
        const QMap<QString, QByteArray> before = snapshot(m_dir->path());

        // QFAIL records the failure and returns, so a save that wrongly succeeds never reaches the
        // snapshot check below.
        try {
            WriteHistoryFile(path, {u"new contents"_s});
            QFAIL("the save must fail");
        } catch (const platform::PlatformError& e) {
            // The message names the full path that was passed in, whichever step of the save
            // failed.
            QCOMPARE(e.message(), expected::msg::cannotCreate(path));
        }
        QVERIFY2(snapshot(m_dir->path()) == before,
                 "a failed save leaves every file as it was and no temporary file behind");
    }

    void footerRoundTripsThroughTheFile_data() {
        QTest::addColumn<bool>("english");
        QTest::addColumn<QString>("title");
        QTest::newRow("Russian") << false << expected::kFooterRu.at(1);
        QTest::newRow("English") << true << expected::kFooterEn.at(1);
    }
    void footerRoundTripsThroughTheFile() {
        QFETCH(bool, english);
        QFETCH(QString, title);
        const QStringList footer = HistoryFooter(english);

        // Checked before any indexing: a failed QCOMPARE returns, so footer[0] and footer[1] are
        // only read when they exist.
        QCOMPARE(footer.size(), 4);
        QVERIFY2(footer[0].isEmpty(), "the footer starts with an empty line");
        QCOMPARE(footer[1], title);
        if (english) {
            for (const QString& line : footer) {
                for (QChar ch : line) {
                    QVERIFY2(ch.unicode() < 128, qPrintable(u"English footer in Latin letters: "_s + line));
                }
            }
        }

        // Every footer character must survive the 8-bit file, none turned into '?'.
        const QString path = m_dir->filePath(u"Konvertor.txt"_s);
        WriteHistoryFile(path, footer);
        // Decoding with Qt's own codec checks the writer independently. A character replaced by
        // '?' stays '?' here and breaks the comparison, and an extra line break at the end would
        // give a fifth, empty element.
        QStringDecoder decoder("windows-1251");
        const QString text = decoder.decode(fileBytes(path));
        QCOMPARE(text.split(u"\r\n"_s), expected::footer(english));
    }

private:
    // Optional, so that init can build a new folder in place and cleanup can delete it at a known
    // moment.
    std::optional<QTemporaryDir> m_dir;
};

// Saving needs no window, so a QCoreApplication is enough. The .moc include below is needed
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(HistoryFileTest)
#include "historyfile_test.moc"
