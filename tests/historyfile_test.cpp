#include "expected_texts.h"
#include "historyfile.h"
#include "platform.h"
#include "uitest.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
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

namespace {} // namespace

class HistoryFileTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        // Under the swept parent: failureThrowsAndKeepsFiles makes a folder in it read-only.
        m_dir.emplace(uitest::readOnlyScratchTemplate());
        QVERIFY2(m_dir->isValid(), "a scratch folder is needed for every test");
    }
    void cleanup() { m_dir.reset(); }

    void writesExactBytes_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QByteArray>("bytes");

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
        QTest::newRow("no lines, empty file") << QStringList{} << QByteArray();
        QTest::newRow("empty line inside")
            << QStringList{u"a"_s, QString(), u"b"_s} << QByteArray("a\r\n\r\nb");
        QTest::newRow("empty last line") << QStringList{u"a"_s, QString()} << QByteArray("a\r\n");
        // Not Latin-1: these sit at their code-page places.
        QTest::newRow("euro, numero, dash, guillemets, yo")
            << QStringList{u"€№—«»Ёё"_s} << QByteArray::fromHex("88b997abbba8b8");
        QTest::newRow("control character SUB is in the code page")
            << QStringList{u"a\u001Ab"_s} << QByteArray("a") + '\x1A' + 'b';
        QTest::newRow("Chinese character") << QStringList{u"a中b"_s} << QByteArray("a?b");
        QTest::newRow("emoji is one character") << QStringList{u"x😀y"_s} << QByteArray("x?y");
        QTest::newRow("Latin-1 letter missing from the code page") << QStringList{u"ÿ"_s} << QByteArray("?");
        QTest::newRow("lone surrogate") << QStringList{QString(QChar(0xD83D)) + u'z'} << QByteArray("?z");
    }
    void writesExactBytes() {
        QFETCH(QStringList, lines);
        QFETCH(QByteArray, bytes);
        const QString path = m_dir->filePath(u"Konvertor.txt"_s);

        WriteHistoryFile(path, lines);

        QCOMPARE(fileBytes(path), bytes);
    }

    void replacesExistingFile() {
        const QString path = m_dir->filePath(u"Konvertor.txt"_s);
        UITEST_CALL(writeRaw(path, "older and much longer contents\r\nsecond line\r\n"));

        WriteHistoryFile(path, {u"ff[16] = 255[10]"_s});

        QCOMPARE(fileBytes(path), QByteArray("ff[16] = 255[10]"));
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{u"Konvertor.txt"_s});
    }

    void failureThrowsAndKeepsFiles_data() {
        QTest::addColumn<QString>("relativePath");
        QTest::addColumn<QString>("folder");   // created before the save, empty for none
        QTest::addColumn<QString>("existing"); // a file created before the save, empty for none
        QTest::addColumn<bool>("readOnlyFolder");

        QTest::newRow("missing folder") << u"missing/Konvertor.txt"_s << QString() << QString() << false;
        QTest::newRow("directory as the path")
            << u"Konvertor.txt"_s << u"Konvertor.txt"_s << u"Konvertor.txt/kept.txt"_s << false;
        QTest::newRow("file name too long") << QString(NAME_MAX + 1, u'a') << QString() << QString() << false;
        QTest::newRow("read-only folder with an existing file")
            << u"locked/Konvertor.txt"_s << u"locked"_s << u"locked/Konvertor.txt"_s << true;
    }
    void failureThrowsAndKeepsFiles() {
        QFETCH(QString, relativePath);
        QFETCH(QString, folder);
        QFETCH(QString, existing);
        QFETCH(bool, readOnlyFolder);
        const QString path = m_dir->filePath(relativePath);

        if (!folder.isEmpty()) {
            QVERIFY(QDir(m_dir->path()).mkpath(folder));
        }
        if (!existing.isEmpty()) {
            UITEST_CALL(writeRaw(m_dir->filePath(existing), "old contents\r\n"));
        }
        const QString folderPath = m_dir->filePath(folder);
        const auto restore = qScopeGuard([&] {
            if (readOnlyFolder)
                uitest::makeWritable(folderPath);
        });
        if (readOnlyFolder && !uitest::makeReadOnly(folderPath))
            QSKIP("no way to make a folder read-only for this user here");
        const QMap<QString, QByteArray> before = snapshot(m_dir->path());

        try {
            WriteHistoryFile(path, {u"new contents"_s});
            QFAIL("the save must fail");
        } catch (const platform::PlatformError& e) {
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
        QStringDecoder decoder("windows-1251");
        const QString text = decoder.decode(fileBytes(path));
        QCOMPARE(text.split(u"\r\n"_s), expected::footer(english));
    }

private:
    std::optional<QTemporaryDir> m_dir;
};

QTEST_GUILESS_MAIN(HistoryFileTest)
#include "historyfile_test.moc"
