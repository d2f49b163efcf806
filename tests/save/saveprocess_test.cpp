// SPDX-License-Identifier: MIT
// Saves in processes of their own (history_save): calls made to fail at every turn on every path of
// the save, saves killed midway, two saves at once, a save run as another user; and the program
// itself started, to see that a file-size limit cannot end it.
#include "expected_texts.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// The text history_save writes for WORD and LINES: its own lines, CR LF between.
QByteArray historyText(const QByteArray& word, int lines) {
    QByteArray text;
    for (int i = 1; i <= lines; ++i) {
        if (i > 1)
            text += "\r\n";
        text += word + ' ' + QByteArray::number(i).rightJustified(6, '0');
    }
    return text;
}

QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<no file>");
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QStringList namesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

struct stat statOf(const QString& path) {
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        st = {};
    return st;
}

// What one history_save run did.
struct Run {
    bool started = false;
    int exitCode = -1;
    bool saved = false;
    QString error; // the error's text when it failed
    bool faultFired = false;
    QString output; // everything it printed, for failure messages
};

// The paths a save can take, as the rows name them.
struct SavePath {
    bool existing;  // a file is there to replace
    bool unnamed;   // the file system has unnamed temporary files (O_TMPFILE)
    bool hardLinks; // the file has a second name: written in place
    bool noNewFile; // the folder takes no new file: written in place
};

SavePath savePath(const QString& name) {
    return {name != u"new file" && name != u"new file, named temporary", !name.contains(u"named temporary"),
            name == u"in place, a second name", name == u"in place, a folder that takes no new file"};
}

// Whether the file system of folder has unnamed temporary files (O_TMPFILE).
bool hasUnnamedFiles(const QString& folder) {
    const int fd = ::open(QFile::encodeName(folder).constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

// Whether a file was written between two looks at it.
bool changed(const struct stat& before, const struct stat& after) {
    return before.st_ino != after.st_ino || before.st_size != after.st_size ||
           before.st_mtim.tv_sec != after.st_mtim.tv_sec || before.st_mtim.tv_nsec != after.st_mtim.tv_nsec;
}

// The folder's names after a save: the file, and its second name when it has one.
QStringList namesAfter(const SavePath& how) {
    return how.hardLinks ? QStringList{u"Konvertor.txt"_s, u"other.txt"_s} : QStringList{u"Konvertor.txt"_s};
}

} // namespace

class SaveProcessTest : public QObject {
    Q_OBJECT

    std::optional<QTemporaryDir> m_dir;

    // Runs history_save with env added to this process's environment, as user (nobody when asked).
    Run save(const QStringList& arguments, const QMap<QString, QString>& env = {}, bool asNobody = false,
             int timeoutMs = 60000) {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (auto it = env.begin(); it != env.end(); ++it)
            environment.insert(it.key(), it.value());
        process.setProcessEnvironment(environment);
        if (asNobody)
            process.start(u"setpriv"_s, QStringList{u"--reuid=nobody"_s, u"--regid=nogroup"_s,
                                                    u"--clear-groups"_s, QStringLiteral(HISTORY_SAVE)} +
                                            arguments);
        else
            process.start(QStringLiteral(HISTORY_SAVE), arguments);
        Run run;
        run.started = process.waitForStarted(10000) && process.waitForFinished(timeoutMs);
        run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        const QString out = QString::fromUtf8(process.readAllStandardOutput());
        const QString err = QString::fromUtf8(process.readAllStandardError());
        run.output = out + err;
        run.saved = run.exitCode == 0 && out == u"saved\n";
        if (run.exitCode == 1 && out.startsWith(u"failed\n"))
            run.error = out.mid(7);
        run.faultFired = err.contains(u"fault fired");
        return run;
    }

    QString inDir(const QString& name) const { return m_dir->filePath(name); }

    // A fault library environment: call fails at its Nth turn (or from it on) with error.
    static QMap<QString, QString> faultEnvironment(const QString& call, int at, bool onward,
                                                   const QString& error, bool unnamed) {
        return {{u"LD_PRELOAD"_s, QStringLiteral(SAVE_FAULTS)},
                // AddressSanitizer wants its runtime loaded first; the fault library is not
                // instrumented and needs nothing of it.
                {u"ASAN_OPTIONS"_s, qEnvironmentVariable("ASAN_OPTIONS") + u":verify_asan_link_order=0"_s},
                {u"SAVE_FAULT_CALL"_s, call},
                {u"SAVE_FAULT_AT"_s, QString::number(at)},
                {u"SAVE_FAULT_ONWARD"_s, onward ? u"1"_s : u"0"_s},
                {u"SAVE_FAULT_ERROR"_s, error},
                {u"SAVE_FAULT_NO_TMPFILE"_s, unnamed ? u"0"_s : u"1"_s}};
    }

    static bool isRoot() { return ::geteuid() == 0; }

    // The fault library loaded, failing nothing; on a file system without unnamed temporary files
    // unless the path has them.
    static QProcessEnvironment faultLibrary(const SavePath& how) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"LD_PRELOAD"_s, QStringLiteral(SAVE_FAULTS));
        environment.insert(u"ASAN_OPTIONS"_s,
                           qEnvironmentVariable("ASAN_OPTIONS") + u":verify_asan_link_order=0"_s);
        environment.insert(u"SAVE_FAULT_NO_TMPFILE"_s, how.unnamed ? u"0"_s : u"1"_s);
        if (how.noNewFile) {
            environment.insert(u"SAVE_FAULT_CALL"_s, u"create"_s);
            environment.insert(u"SAVE_FAULT_AT"_s, u"1"_s);
            environment.insert(u"SAVE_FAULT_ONWARD"_s, u"1"_s);
            environment.insert(u"SAVE_FAULT_ERROR"_s, u"EACCES"_s);
        }
        return environment;
    }

private Q_SLOTS:
    void init() {
        m_dir.emplace();
        QVERIFY(m_dir->isValid());
    }
    void cleanup() { m_dir.reset(); }

    void failedCallsLeaveTheOldTextOrTheNew_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("error");
        QTest::addColumn<bool>("onward");
        QTest::addColumn<bool>("damageTold"); // some run must say the file may be damaged

        // The calls each path makes; a row whose fault never fires fails, so each call is really made.
        const QList<std::pair<QString, QStringList>> paths = {
            {u"new file"_s, {u"write"_s, u"fsync"_s, u"link"_s, u"rename"_s, u"close"_s}},
            {u"new file, named temporary"_s, {u"write"_s, u"fsync"_s, u"rename"_s, u"close"_s}},
            {u"replaced"_s, {u"write"_s, u"fsync"_s, u"link"_s, u"rename"_s, u"close"_s}},
            {u"replaced, named temporary"_s, {u"write"_s, u"fsync"_s, u"rename"_s, u"close"_s}},
            {u"in place, a second name"_s, {u"write"_s, u"fsync"_s, u"ftruncate"_s}},
        };
        for (const auto& [path, calls] : paths) {
            for (const QString& call : calls) {
                const QStringList errors =
                    call == u"write" ? QStringList{u"EIO"_s, u"ENOSPC"_s, u"short"_s} : QStringList{u"EIO"_s};
                for (const QString& error : errors) {
                    for (const bool onward : {false, true}) {
                        QTest::addRow("%s: %s %s, %s", qPrintable(path), qPrintable(call), qPrintable(error),
                                      onward ? "from the Nth call on" : "the Nth call")
                            << path << call << error << onward << (path.startsWith(u"in place") && onward);
                    }
                }
            }
        }
    }
    void failedCallsLeaveTheOldTextOrTheNew() {
        QFETCH(QString, path);
        QFETCH(QString, call);
        QFETCH(QString, error);
        QFETCH(bool, onward);
        QFETCH(bool, damageTold);
        const SavePath how = savePath(path);
        if (how.unnamed && !how.hardLinks && !hasUnnamedFiles(QDir::tempPath()))
            QSKIP("the file system of the temporary folder has no unnamed files (O_TMPFILE)");
        const QByteArray oldText = historyText("old", 300);
        const QByteArray newText = historyText("new", 200); // shorter: the cut to length matters
        int fired = 0;
        int damaged = 0;
        for (int at = 1; at < 100; ++at) {
            QTemporaryDir dir;
            const QString target = dir.filePath(u"Konvertor.txt"_s);
            if (how.existing)
                QVERIFY(writeFile(target, oldText));
            if (how.hardLinks)
                QCOMPARE(::link(QFile::encodeName(target).constData(),
                                QFile::encodeName(dir.filePath(u"other.txt"_s)).constData()),
                         0);
            const QStringList names = namesIn(dir.path());

            const Run run =
                save({target, u"new"_s, u"200"_s}, faultEnvironment(call, at, onward, error, how.unnamed));

            QVERIFY2(run.started && (run.exitCode == 0 || run.exitCode == 1), qPrintable(run.output));
            if (!run.faultFired)
                break;
            ++fired;
            const QString where = u" (fault at call %1)"_s.arg(at);
            const QByteArray now = bytesOf(target);
            if (run.saved) {
                QVERIFY2(now == newText, qPrintable(u"a save that worked leaves the new text"_s + where));
            } else if (run.error == expected::msg::cannotCreate(target)) {
                QVERIFY2(now == (how.existing ? oldText : QByteArray("<no file>")),
                         qPrintable(u"a failed save leaves the old text whole"_s + where));
            } else {
                QVERIFY2(how.hardLinks && run.error == expected::msg::cannotCreate(target) + u'\n' +
                                                           expected::msg::kMayBeDamaged,
                         qPrintable(u"only an in-place save may leave a damaged file, and says so: "_s +
                                    run.output + where));
                ++damaged;
            }
            const QStringList left = namesIn(dir.path());
            QVERIFY2(left == names || (run.saved && !how.existing && left == QStringList{u"Konvertor.txt"_s}),
                     qPrintable(u"nothing left behind: "_s + left.join(u", ") + where));
            if (how.hardLinks) {
                QCOMPARE(statOf(target).st_ino, statOf(dir.filePath(u"other.txt"_s)).st_ino);
            }
        }
        QVERIFY2(fired > 0, "the save makes this call, so the fault fired");
        if (damageTold)
            QVERIFY2(damaged > 0, "a failure that persists while the old bytes go back is told");
    }

    void noRoomForANewFile_data() {
        QTest::addColumn<QString>("error");
        QTest::addColumn<bool>("inPlace"); // the old file is then written where it stands
        // Out of inodes or quota: an in-place write would not be safe, and there is no room anyway.
        QTest::newRow("no inode left") << u"ENOSPC"_s << false;
        QTest::newRow("quota exceeded") << u"EDQUOT"_s << false;
        QTest::newRow("a folder that takes no new file") << u"EACCES"_s << true;
    }
    void noRoomForANewFile() {
        QFETCH(QString, error);
        QFETCH(bool, inPlace);
        const QString target = inDir(u"Konvertor.txt"_s);
        QVERIFY(writeFile(target, historyText("old", 10)));
        const ino_t inode = statOf(target).st_ino;

        for (const bool unnamed : {true, false}) {
            const Run run =
                save({target, u"new"_s, u"20"_s}, faultEnvironment(u"create"_s, 1, true, error, unnamed));

            QVERIFY2(run.faultFired, qPrintable(run.output));
            if (inPlace) {
                QVERIFY2(run.saved, qPrintable(run.output));
                QCOMPARE(bytesOf(target), historyText("new", 20));
                QCOMPARE(statOf(target).st_ino, inode);
                QVERIFY(writeFile(target, historyText("old", 10)));
            } else {
                QCOMPARE(run.error, expected::msg::cannotCreate(target));
                QCOMPARE(bytesOf(target), historyText("old", 10));
            }
            QCOMPARE(namesIn(m_dir->path()), QStringList{u"Konvertor.txt"_s});
        }
    }

    void twoSavesAtOnce_data() {
        QTest::addColumn<QString>("path");
        for (const char* path :
             {"replaced", "replaced, named temporary", "in place, a folder that takes no new file"})
            QTest::newRow(path) << QString::fromLatin1(path);
    }
    void twoSavesAtOnce() {
        QFETCH(QString, path);
        const SavePath how = savePath(path);
        if (how.unnamed && !how.noNewFile && !hasUnnamedFiles(m_dir->path()))
            QSKIP("the file system of the temporary folder has no unnamed files (O_TMPFILE)");
        const QString target = inDir(u"Konvertor.txt"_s);
        QVERIFY(writeFile(target, "old"));
        if (how.hardLinks)
            QCOMPARE(::link(QFile::encodeName(target).constData(),
                            QFile::encodeName(inDir(u"other.txt"_s)).constData()),
                     0);
        // Texts of different lengths, and a slow disk: each write, flush, cut and rename waits a
        // little, so that the two saves overlap.
        const QByteArray longText = historyText("long", 1000);
        const QByteArray shortText = historyText("s", 300);
        QProcessEnvironment environment = faultLibrary(how);
        environment.insert(u"SAVE_FAULT_DELAY_MS"_s, u"5"_s);
        for (int round = 0; round < 30; ++round) {
            QProcess first;
            QProcess second;
            first.setProcessEnvironment(environment);
            second.setProcessEnvironment(environment);
            first.start(QStringLiteral(HISTORY_SAVE), {target, u"long"_s, u"1000"_s});
            second.start(QStringLiteral(HISTORY_SAVE), {target, u"s"_s, u"300"_s});
            QVERIFY(first.waitForFinished(60000) && second.waitForFinished(60000));
            QVERIFY2(first.exitCode() == 0 && second.exitCode() == 0,
                     qPrintable(first.readAllStandardOutput() + second.readAllStandardOutput()));
            const QByteArray now = bytesOf(target);
            QVERIFY2(now == longText || now == shortText,
                     qPrintable(u"round %1: one whole text, not %2 bytes"_s.arg(round).arg(now.size())));
        }
        QCOMPARE(namesIn(m_dir->path()), namesAfter(how));
    }

    void killedMidSave_data() { twoSavesAtOnce_data(); }
    void killedMidSave() {
        // 100,000 lines saved again and again, the two texts in turn, killed at a random moment: a
        // replaced file is always one whole text, and what a kill leaves behind goes at the next save.
        QFETCH(QString, path);
        const SavePath how = savePath(path);
        if (how.unnamed && !how.noNewFile && !hasUnnamedFiles(m_dir->path()))
            QSKIP("the file system of the temporary folder has no unnamed files (O_TMPFILE)");
        const QString target = inDir(u"Konvertor.txt"_s);
        const QByteArray odd = historyText("odd", 100000);
        const QByteArray even = historyText("eve", 100000);
        QVERIFY(writeFile(target, odd));
        if (how.hardLinks)
            QCOMPARE(::link(QFile::encodeName(target).constData(),
                            QFile::encodeName(inDir(u"other.txt"_s)).constData()),
                     0);
        // A slow disk: the saves spend most of their time with a temporary file there.
        QProcessEnvironment environment = faultLibrary(how);
        environment.insert(u"SAVE_FAULT_DELAY_MS"_s, u"20"_s);
        QRandomGenerator random(16);
        constexpr int kKills = 15;
        int mixed = 0;
        int leftBehind = 0;
        for (int round = 0; round < kKills; ++round) {
            QProcess process;
            process.setProcessEnvironment(environment);
            process.setReadChannel(QProcess::StandardError);
            process.start(QStringLiteral(HISTORY_SAVE), {target, u"odd"_s, u"100000"_s, u"1000"_s, u"eve"_s});
            QVERIFY(process.waitForStarted(10000));
            // Killed during a later save, at a moment within as long as the first one took (which
            // adapts to a slow build, such as the sanitizers').
            while (!process.readAllStandardError().contains("saving") && process.waitForReadyRead(10000)) {
            }
            const struct stat before = statOf(target);
            QElapsedTimer firstSave;
            firstSave.start();
            while (!changed(before, statOf(target)) && firstSave.elapsed() < 20000)
                QTest::qSleep(2);
            if (!how.unnamed && round % 2 == 1) {
                // Every second round, right while a named temporary file is there.
                QElapsedTimer waited;
                waited.start();
                while (namesIn(m_dir->path()) == namesAfter(how) && waited.elapsed() < 20000) {
                }
            } else {
                QTest::qSleep(int(random.bounded(qint64(0), std::max<qint64>(firstSave.elapsed(), 1))));
            }
            process.kill();
            QVERIFY(process.waitForFinished(10000));
            leftBehind += namesIn(m_dir->path()) != namesAfter(how) ? 1 : 0;
            const QByteArray now = bytesOf(target);
            if (now == odd || now == even)
                continue;
            // In place, a kill during the one write leaves the new text's start over the old one's
            // rest: the README's "no crash safety" there. Never anything else.
            QVERIFY2(how.hardLinks || how.noNewFile,
                     qPrintable(u"round %1: a replaced file is one whole text"_s.arg(round)));
            QCOMPARE(now.size(), odd.size());
            const QByteArray& first = now.startsWith(odd.left(3)) ? odd : even;
            const QByteArray& rest = &first == &odd ? even : odd;
            qsizetype switchAt = 0;
            while (switchAt < now.size() && now[switchAt] == first[switchAt])
                ++switchAt;
            QVERIFY2(now.mid(switchAt) == rest.mid(switchAt),
                     qPrintable(u"round %1: one text's start, then the other's rest"_s.arg(round)));
            ++mixed;
        }
        qInfo("of %d kills, %d left the texts mixed, %d left a temporary file", kKills, mixed, leftBehind);
        if (!how.unnamed)
            QVERIFY2(leftBehind >= kKills / 3,
                     "kills that land while a named temporary file is there leave it");
        // Whatever a kill left behind, the next save into the folder removes.
        const Run run = save({target, u"last"_s, u"3"_s});
        QVERIFY2(run.saved, qPrintable(run.output));
        QCOMPARE(bytesOf(target), historyText("last", 3));
        QCOMPARE(namesIn(m_dir->path()), namesAfter(how));
    }

    void asAnotherUser_data() {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<bool>("saved");
        QTest::newRow("own link in a sticky world-writable folder") << u"own link"_s << true;
        QTest::newRow("the folder owner's link there") << u"folder owner's link"_s << true;
        QTest::newRow("a third user's link there") << u"third user's link"_s << false;
        QTest::newRow("another's file, group-writable: in place") << u"group file"_s << true;
        QTest::newRow("another's file, not writable") << u"other's file"_s << false;
    }
    void asAnotherUser() {
        QFETCH(QString, setup);
        QFETCH(bool, saved);
        if (!isRoot())
            QSKIP("only root runs a save as another user here");
        if (QProcess::execute(u"setpriv"_s, {u"--reuid=nobody"_s, u"--regid=nogroup"_s, u"--clear-groups"_s,
                                             u"true"_s}) != 0)
            QSKIP("setpriv cannot switch to nobody here");
        const auto path = [this](const char* name) {
            return QFile::encodeName(inDir(QString::fromLatin1(name)));
        };
        // The test folder is root's, open to all; "mine" belongs to nobody, "shared" is like /tmp.
        QCOMPARE(::chmod(QFile::encodeName(m_dir->path()).constData(), 0755), 0);
        QVERIFY(QDir(m_dir->path()).mkdir(u"mine"_s) && QDir(m_dir->path()).mkdir(u"shared"_s));
        QCOMPARE(::chown(path("mine").constData(), 65534, 65534), 0);
        QCOMPARE(::chmod(path("shared").constData(), 01777), 0);
        const QString file = inDir(u"mine/Konvertor.txt"_s);
        QVERIFY(writeFile(file, "old"));
        QCOMPARE(::chown(QFile::encodeName(file).constData(), 65534, 65534), 0);
        QString target = inDir(u"shared/link.txt"_s);
        if (setup.endsWith(u"link")) {
            QCOMPARE(::symlink("../mine/Konvertor.txt", path("shared/link.txt").constData()), 0);
            if (setup == u"own link")
                QCOMPARE(::lchown(path("shared/link.txt").constData(), 65534, 65534), 0);
            if (setup == u"third user's link")
                QCOMPARE(::chown(path("shared").constData(), 12345, 12345), 0);
        } else {
            // root's file in nobody's group; nobody may not make it their own.
            target = inDir(u"shared/group.txt"_s);
            QVERIFY(writeFile(target, "old"));
            QCOMPARE(::chown(QFile::encodeName(target).constData(), 0, 65534), 0);
            QCOMPARE(::chmod(QFile::encodeName(target).constData(), setup == u"group file" ? 0664 : 0644), 0);
        }
        const struct stat before = statOf(setup.endsWith(u"link") ? file : target);

        const Run run = save({target, u"new"_s, u"2"_s}, {}, true);

        const QString written = setup.endsWith(u"link") ? file : target;
        if (saved) {
            QVERIFY2(run.saved, qPrintable(run.output));
            QCOMPARE(bytesOf(written), historyText("new", 2));
        } else {
            QCOMPARE(run.error, expected::msg::cannotCreate(target));
            QCOMPARE(bytesOf(written), QByteArray("old"));
        }
        const struct stat after = statOf(written);
        QVERIFY2(after.st_uid == before.st_uid && after.st_gid == before.st_gid &&
                     after.st_mode == before.st_mode,
                 "the file keeps its owner, group and mode");
        if (setup == u"group file")
            QCOMPARE(after.st_ino, before.st_ino); // written in place: nobody cannot give a new file to root
        if (setup.endsWith(u"link"))
            QVERIFY2(S_ISLNK(statOf(target).st_mode), "the link stays");
        QCOMPARE(namesIn(inDir(u"mine"_s)), QStringList{u"Konvertor.txt"_s});
    }

    void programIgnoresTheFileSizeSignal() {
        // The program's main() ignores SIGXFSZ before anything else, so that a save over the file-size
        // limit fails with the error box instead of ending the program with its history. Started with
        // the signal's default action, it shows the signal ignored once it runs.
        QProcess program;
        program.setChildProcessModifier([]() { std::signal(SIGXFSZ, SIG_DFL); });
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(TALLIREX_PROGRAM), {});
        QVERIFY(program.waitForStarted(10000));
        bool ignored = false;
        for (int i = 0; i < 500 && !ignored && program.state() == QProcess::Running; ++i) {
            QFile status(u"/proc/%1/status"_s.arg(program.processId()));
            if (status.open(QIODevice::ReadOnly)) {
                for (const QByteArray& line : status.readAll().split('\n')) {
                    if (line.startsWith("SigIgn:"))
                        ignored = (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (SIGXFSZ - 1)) & 1;
                }
            }
            QTest::qSleep(20);
        }
        program.kill();
        program.waitForFinished(10000);
        QVERIFY2(ignored, "the running program ignores SIGXFSZ");
    }
};

QTEST_GUILESS_MAIN(SaveProcessTest)
#include "saveprocess_test.moc"
