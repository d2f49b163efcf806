// SPDX-License-Identifier: MIT
// Saves in processes of their own (history_save): calls made to fail at every turn on every path of
// the save, saves held still at a chosen call while the test acts, saves killed midway, saves at once,
// saves run as another user and in another PID namespace; and the program itself started, to see that
// a file-size limit cannot end it.
#include "childprocess.h"
#include "expected_texts.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <grp.h>
#include <optional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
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

// Writes bytes into the file at path, the same file where there is one.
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

QByteArray encoded(const QString& path) {
    return QFile::encodeName(path);
}

// The copies of a file's old text that saves writing in place keep beside it, each under a name of its
// own: "<name>-<16 hexadecimal digits>.tallirex-backup".
QStringList copiesOf(const QString& path) {
    const QFileInfo file(path);
    const QRegularExpression copyName(u"^"_s + QRegularExpression::escape(file.fileName()) +
                                      u"-[0-9a-f]{16}\\.tallirex-backup$"_s);
    QStringList copies;
    for (const QString& name : namesIn(file.path()))
        if (copyName.match(name).hasMatch())
            copies << file.path() + u'/' + name;
    return copies;
}

// How far the save that made a copy had come, as its mark says: "copying", "kept" or "spent".
QByteArray copyState(const QString& copy) {
    QByteArray mark(100, '\0');
    const ssize_t size = ::getxattr(QFile::encodeName(copy).constData(), "user.tallirex.copy", mark.data(),
                                    size_t(mark.size()));
    return size < 0 ? QByteArray("<no mark>") : mark.left(size).split(' ').constLast();
}

bool isLockName(const QString& name) {
    return name.startsWith(u".tallirex-lock-");
}

// Whether another open file description holds a lock on the file at path.
bool lockedByAnother(const QString& path) {
    const int fd = ::open(encoded(path).constData(), O_RDONLY | O_CLOEXEC);
    struct flock probe {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    const bool asked = fd >= 0 && ::fcntl(fd, F_OFD_GETLK, &probe) == 0;
    if (fd >= 0)
        ::close(fd);
    return asked && probe.l_type != F_UNLCK;
}

bool touch(const QString& path) {
    return writeFile(path, "go");
}

// What one history_save run did.
struct Run {
    bool started = false;
    int exitCode = -1;
    bool saved = false;
    QStringList notes; // what the information boxes would say after a save
    QString error;     // the error's text when it failed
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
    const int fd = ::open(encoded(folder).constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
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

bool later(const struct timespec& a, const struct timespec& b) {
    return a.tv_sec != b.tv_sec ? a.tv_sec > b.tv_sec : a.tv_nsec > b.tv_nsec;
}

// The folder's names after a save: the file, and its second name when it has one.
QStringList namesAfter(const SavePath& how) {
    return how.hardLinks ? QStringList{u"Konvertor.txt"_s, u"other.txt"_s} : QStringList{u"Konvertor.txt"_s};
}

bool isRoot() {
    return ::geteuid() == 0;
}

// The fault library loaded with these settings, beside this process's environment.
QProcessEnvironment withFaults(const QMap<QString, QString>& settings) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"LD_PRELOAD"_s, QStringLiteral(SAVE_FAULTS));
    // AddressSanitizer wants its runtime loaded first; the fault library is not instrumented and needs
    // nothing of it.
    environment.insert(u"ASAN_OPTIONS"_s,
                       qEnvironmentVariable("ASAN_OPTIONS") + u":verify_asan_link_order=0"_s);
    for (auto it = settings.begin(); it != settings.end(); ++it)
        environment.insert(it.key(), it.value());
    return environment;
}

// A call that fails at its Nth turn (or from it on) with error.
QProcessEnvironment faultEnvironment(const QString& call, int at, bool onward, const QString& error,
                                     bool unnamed) {
    return withFaults({{u"SAVE_FAULT_CALL"_s, call},
                       {u"SAVE_FAULT_AT"_s, QString::number(at)},
                       {u"SAVE_FAULT_ONWARD"_s, onward ? u"1"_s : u"0"_s},
                       {u"SAVE_FAULT_ERROR"_s, error},
                       {u"SAVE_FAULT_NO_TMPFILE"_s, unnamed ? u"0"_s : u"1"_s}});
}

// Failing nothing; on a file system without unnamed temporary files unless the path has them, and in a
// folder that takes no new file where the path asks.
QProcessEnvironment faultLibrary(const SavePath& how) {
    QMap<QString, QString> settings{{u"SAVE_FAULT_NO_TMPFILE"_s, how.unnamed ? u"0"_s : u"1"_s}};
    if (how.noNewFile)
        settings.insert({{u"SAVE_FAULT_CALL"_s, u"create"_s},
                         {u"SAVE_FAULT_AT"_s, u"1"_s},
                         {u"SAVE_FAULT_ONWARD"_s, u"1"_s},
                         {u"SAVE_FAULT_ERROR"_s, u"EACCES"_s}});
    return withFaults(settings);
}

// Starts history_save with arguments, as nobody when asked, or through a command put in front.
void startSave(QProcess& process, const QStringList& arguments,
               const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment(),
               bool asNobody = false, const QStringList& prefix = {}) {
    process.setProcessEnvironment(environment);
    QStringList command = prefix;
    if (asNobody)
        command += {u"setpriv"_s, u"--reuid=nobody"_s, u"--regid=nogroup"_s, u"--clear-groups"_s};
    command += QStringLiteral(HISTORY_SAVE);
    command += arguments;
    process.start(command.takeFirst(), command);
}

Run finished(QProcess& process, int timeoutMs = 60000) {
    Run run;
    run.started = process.waitForStarted(10000) && process.waitForFinished(timeoutMs);
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    const QString out = QString::fromUtf8(process.readAllStandardOutput());
    const QString err = QString::fromUtf8(process.readAllStandardError());
    run.output = out + err;
    QStringList lines = out.split(u'\n');
    run.saved = run.exitCode == 0 && lines.constFirst() == u"saved";
    if (run.saved) {
        for (const QString& line : lines.mid(1))
            if (line.startsWith(u"note: "))
                run.notes << line.mid(6);
    }
    if (run.exitCode == 1 && out.startsWith(u"failed\n"))
        run.error = out.mid(7);
    run.faultFired = err.contains(u"fault fired");
    return run;
}

Run save(const QStringList& arguments,
         const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment(),
         bool asNobody = false) {
    QProcess process;
    startSave(process, arguments, environment, asNobody);
    return finished(process);
}

// Waits until a save held still by the fault library says so.
bool waitUntilStalled(QProcess& process) {
    process.setReadChannel(QProcess::StandardError);
    QByteArray seen;
    while (!seen.contains("stalled\n") && process.waitForReadyRead(20000))
        seen += process.readAllStandardError();
    return seen.contains("stalled\n");
}

// A save held still at the fault library's stall point, until the file until exists.
QProcessEnvironment stalled(const QString& call, int at, bool before, const QString& until,
                            QMap<QString, QString> settings = {}) {
    settings.insert({{u"SAVE_STALL_CALL"_s, call},
                     {u"SAVE_STALL_AT"_s, QString::number(at)},
                     {u"SAVE_STALL_BEFORE"_s, before ? u"1"_s : u"0"_s},
                     {u"SAVE_STALL_UNTIL"_s, until}});
    return withFaults(settings);
}

bool canRun(const QStringList& command) {
    return QProcess::execute(command.constFirst(), command.mid(1)) == 0;
}

bool canBeNobody() {
    return canRun({u"setpriv"_s, u"--reuid=nobody"_s, u"--regid=nogroup"_s, u"--clear-groups"_s, u"true"_s});
}

// The names a save may give its lock file beside the file with inode: ".tallirex-lock-<inode in hex>",
// then the same with "-1", "-2"... up to the last slot.
constexpr int kLockSlots = 32;
QString lockSlot(ino_t inode, int slot) {
    const QString first = u".tallirex-lock-"_s + QString::number(qulonglong(inode), 16);
    return slot == 0 ? first : first + u'-' + QString::number(slot);
}

// Another user, in a process of its own, who puts empty write-only files (the shape of the save's lock
// files) at the given names, locks each of them, and locks the file at path for reading: all that a
// user who may read but not write the file can do in a shared folder. Held until the object goes.
class StrangersLocks {
public:
    StrangersLocks(uid_t uid, gid_t gid, const QString& path, const QStringList& planted)
        : m_names([&planted] {
              QList<QByteArray> names;
              for (const QString& name : planted)
                  names << encoded(name);
              return names;
          }()),
          m_file(encoded(path)), m_child([this, uid, gid](int) {
              if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0)
                  ::_exit(2);
              struct flock whole {};
              whole.l_whence = SEEK_SET;
              bool held = true;
              for (const QByteArray& name : m_names) {
                  const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0200);
                  whole.l_type = F_WRLCK;
                  held = held && fd >= 0 && ::fcntl(fd, F_OFD_SETLK, &whole) == 0;
              }
              const int fd = ::open(m_file.constData(), O_RDONLY | O_CLOEXEC);
              whole.l_type = F_RDLCK;
              return held && fd >= 0 && ::fcntl(fd, F_OFD_SETLK, &whole) == 0;
          }) {}
    bool holds() const { return m_child.done(); }

private:
    // Encoded before the fork: the child makes no copies.
    QList<QByteArray> m_names;
    QByteArray m_file;
    childprocess::Answering m_child;
};

} // namespace

class SaveProcessTest : public QObject {
    Q_OBJECT

    std::optional<QTemporaryDir> m_dir;

    QString inDir(const QString& name) const { return m_dir->filePath(name); }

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

        // The calls each path makes; a row whose fault never fires fails, so each call is really made.
        const QStringList common = {u"write"_s,  u"fsync"_s, u"dirsync"_s, u"close"_s,
                                    u"create"_s, u"open"_s,  u"lock"_s,    u"fstatfs"_s};
        const QStringList replacing = {u"rename"_s, u"fsetxattr"_s};
        const QList<std::pair<QString, QStringList>> paths = {
            {u"new file"_s, common + replacing + QStringList{u"link"_s}},
            {u"new file, named temporary"_s, common + replacing},
            {u"replaced"_s, common + replacing + QStringList{u"link"_s, u"fchmod"_s}},
            {u"replaced, named temporary"_s, common + replacing + QStringList{u"fchmod"_s}},
            {u"in place, a second name"_s, common + QStringList{u"ftruncate"_s, u"unlink"_s}},
        };
        for (const auto& [path, calls] : paths) {
            for (const QString& call : calls) {
                const QStringList errors =
                    call == u"write" ? QStringList{u"EIO"_s, u"ENOSPC"_s, u"short"_s} : QStringList{u"EIO"_s};
                for (const QString& error : errors) {
                    for (const bool onward : {false, true}) {
                        QTest::addRow("%s: %s %s, %s", qPrintable(path), qPrintable(call), qPrintable(error),
                                      onward ? "from the Nth call on" : "the Nth call")
                            << path << call << error << onward;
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
        const SavePath how = savePath(path);
        if (how.unnamed && !how.hardLinks && !hasUnnamedFiles(QDir::tempPath()))
            QSKIP("the file system of the temporary folder has no unnamed files (O_TMPFILE)");
        const QByteArray oldText = historyText("old", 300);
        const QByteArray newText = historyText("new", 200); // shorter: the cut to length matters
        int fired = 0;
        int damaged = 0;
        int notDurable = 0;
        for (int at = 1; at < 100; ++at) {
            QTemporaryDir dir;
            const QString target = dir.filePath(u"Konvertor.txt"_s);
            if (how.existing)
                QVERIFY(writeFile(target, oldText));
            if (how.hardLinks)
                QCOMPARE(
                    ::link(encoded(target).constData(), encoded(dir.filePath(u"other.txt"_s)).constData()),
                    0);
            QStringList names = namesIn(dir.path());

            const Run run =
                save({target, u"new"_s, u"200"_s}, faultEnvironment(call, at, onward, error, how.unnamed));

            QVERIFY2(run.started && (run.exitCode == 0 || run.exitCode == 1), qPrintable(run.output));
            if (!run.faultFired)
                break;
            ++fired;
            const QString where = u" (fault at call %1)"_s.arg(at);
            const QByteArray now = bytesOf(target);
            const QString damage = expected::msg::cannotCreate(target) + u'\n' + expected::msg::kMayBeDamaged;
            const QString copy = copiesOf(target).value(0);
            if (run.saved) {
                QVERIFY2(now == newText, qPrintable(u"a save that worked leaves the new text"_s + where));
                const bool told = run.notes == QStringList{expected::msg::kMayNotSurvivePowerCut};
                // A copy whose removal failed is told, and its mark says it is spent.
                const bool copyTold = run.notes == QStringList{expected::msg::copyNotRemoved(copy)} &&
                                      call == u"unlink" && copyState(copy) == "spent";
                QVERIFY2(run.notes.isEmpty() || (told && (call == u"dirsync" || call == u"open")) || copyTold,
                         qPrintable(u"only a folder left unflushed or a copy left is told after a save: "_s +
                                    run.notes.join(u'|') + where));
                notDurable += told ? 1 : 0;
                if (!how.existing)
                    names << u"Konvertor.txt"_s;
            } else if (run.error == expected::msg::cannotCreate(target)) {
                QVERIFY2(now == (how.existing ? oldText : QByteArray("<no file>")),
                         qPrintable(u"a failed save leaves the old text whole"_s + where));
            } else {
                const bool copyNamed = run.error == damage + u'\n' + expected::msg::backupKept(copy);
                // The folder takes a copy here, made before the file is touched: it is named.
                QVERIFY2(how.hardLinks && copyNamed,
                         qPrintable(u"only an in-place save may leave a damaged file, and says so: "_s +
                                    run.output + where));
                // No false alarm: a file that reads as its old text is damaged only where a flush failed,
                // which leaves unknown what the disk holds.
                QVERIFY2(now != oldText || call == u"fsync",
                         qPrintable(u"the damage line only where the old text is not back"_s + where));
                QVERIFY2(bytesOf(copy) == oldText,
                         qPrintable(u"the copy named holds the old text"_s + where));
                names << QFileInfo(copy).fileName();
                ++damaged;
            }
            QStringList left = namesIn(dir.path());
            // A removal that fails leaves a temporary file or a lock file, for the next save to remove,
            // or the spent copy, which the user is told of and the next save removes.
            if (call == u"unlink")
                left.removeIf([&](const QString& name) {
                    return !names.contains(name) &&
                           (name.startsWith(u".tallirex-") || name == QFileInfo(copy).fileName());
                });
            names.sort();
            QVERIFY2(left == names, qPrintable(u"nothing left behind: "_s + left.join(u", ") + where));
            if (how.hardLinks)
                QCOMPARE(statOf(target).st_ino, statOf(dir.filePath(u"other.txt"_s)).st_ino);
        }
        QVERIFY2(fired > 0, "the save makes this call, so the fault fired");
        // A flush that keeps failing leaves unknown what the disk holds, whatever the file reads as.
        if (how.hardLinks && onward && call == u"fsync")
            QVERIFY2(damaged > 0, "a flush that fails while the old bytes go back is told");
        if (!how.hardLinks && call == u"dirsync")
            QVERIFY2(notDurable > 0, "a folder that is not flushed after the rename is told");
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

    void attributeFailuresNeverGoInPlace_data() {
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("error");
        QTest::addColumn<bool>("cannotBeHad"); // an answer that sends the save in place
        for (const char* call : {"fchown", "fsetxattr", "fchmod"}) {
            for (const char* error : {"ENOSPC", "EDQUOT", "EIO"})
                QTest::addRow("%s %s: the save fails", call, error)
                    << QString::fromLatin1(call) << QString::fromLatin1(error) << false;
            for (const char* error : {"EPERM", "ENOTSUP"})
                QTest::addRow("%s %s: in place", call, error)
                    << QString::fromLatin1(call) << QString::fromLatin1(error) << true;
        }
        QTest::newRow("fsetxattr EACCES: in place") << u"fsetxattr"_s << u"EACCES"_s << true;
    }
    void attributeFailuresNeverGoInPlace() {
        // A new file that cannot have the old one's owner or attributes sends the save in place, but
        // only where the system says they cannot be had: a full disk or a quota there would only make
        // the in-place write unsafe, and it would fail all the same.
        QFETCH(QString, call);
        QFETCH(QString, error);
        QFETCH(bool, cannotBeHad);
        if (call == u"fchown" && !isRoot())
            QSKIP("only root's save gives a new file to another user");
        const QString target = inDir(u"Konvertor.txt"_s);
        const QByteArray oldText = historyText("old", 10);
        int fired = 0;
        int inPlace = 0;
        for (int at = 1; at < 20; ++at) {
            QVERIFY(writeFile(target, oldText));
            if (::setxattr(encoded(target).constData(), "user.tallirex.note", "kept", 4, 0) != 0)
                QSKIP("the file system here takes no user extended attributes");
            if (call == u"fchown")
                QCOMPARE(::chown(encoded(target).constData(), 65534, 65534), 0);
            const struct stat before = statOf(target);

            const Run run = save({target, u"new"_s, u"20"_s}, faultEnvironment(call, at, false, error, true));

            if (!run.faultFired)
                break;
            ++fired;
            const QString where = u" (fault at call %1)"_s.arg(at);
            const struct stat after = statOf(target);
            if (run.saved) {
                QVERIFY2(bytesOf(target) == historyText("new", 20), qPrintable(run.output + where));
                if (after.st_ino == before.st_ino) {
                    QVERIFY2(cannotBeHad, qPrintable(u"written in place on "_s + error + where));
                    ++inPlace;
                }
            } else {
                QVERIFY2(run.error == expected::msg::cannotCreate(target), qPrintable(run.output + where));
                QVERIFY2(bytesOf(target) == oldText && after.st_ino == before.st_ino,
                         qPrintable(u"the file is untouched"_s + where));
            }
            QCOMPARE(namesIn(m_dir->path()), QStringList{u"Konvertor.txt"_s});
        }
        QVERIFY2(fired > 0, "the save makes this call, so the fault fired");
        if (cannotBeHad)
            QVERIFY2(inPlace > 0, "what cannot be had sends the save in place");
    }

    void twoSavesAtOnce_data() {
        QTest::addColumn<QString>("path");
        for (const char* path : {"replaced", "replaced, named temporary",
                                 "in place, a folder that takes no new file", "in place, a second name"})
            QTest::newRow(path) << QString::fromLatin1(path);
    }
    void twoSavesAtOnce() {
        QFETCH(QString, path);
        const SavePath how = savePath(path);
        if (how.unnamed && !how.noNewFile && !how.hardLinks && !hasUnnamedFiles(m_dir->path()))
            QSKIP("the file system of the temporary folder has no unnamed files (O_TMPFILE)");
        const QString target = inDir(u"Konvertor.txt"_s);
        QVERIFY(writeFile(target, "old"));
        if (how.hardLinks)
            QCOMPARE(::link(encoded(target).constData(), encoded(inDir(u"other.txt"_s)).constData()), 0);
        // Texts of different lengths, and a slow disk: each write, flush, cut and rename waits a
        // little, so that the two saves overlap.
        const QByteArray longText = historyText("long", 1000);
        const QByteArray shortText = historyText("s", 300);
        QProcessEnvironment environment = faultLibrary(how);
        environment.insert(u"SAVE_FAULT_DELAY_MS"_s, u"5"_s);
        for (int round = 0; round < 30; ++round) {
            QProcess first;
            QProcess second;
            startSave(first, {target, u"long"_s, u"1000"_s}, environment);
            startSave(second, {target, u"s"_s, u"300"_s}, environment);
            const Run one = finished(first);
            const Run other = finished(second);
            QVERIFY2(one.saved && other.saved, qPrintable(one.output + other.output));
            const QByteArray now = bytesOf(target);
            QVERIFY2(now == longText || now == shortText,
                     qPrintable(u"round %1: one whole text, not %2 bytes"_s.arg(round).arg(now.size())));
        }
        QCOMPARE(namesIn(m_dir->path()), namesAfter(how));
    }

    void aReplacingSaveWaitsForTheInPlaceOne() {
        // One user writes a file in place while another replaces it: the replacing save waits for the
        // lock, so that the in-place one never writes into a file that no longer has the name.
        if (!isRoot())
            QSKIP("only root runs a save as another user here");
        if (!canBeNobody())
            QSKIP("setpriv cannot switch to nobody here");
        // The folder takes no file of nobody's; the file is root's, and nobody's group may write it.
        QCOMPARE(::chmod(encoded(m_dir->path()).constData(), 0755), 0);
        const QString target = inDir(u"Konvertor.txt"_s);
        QVERIFY(writeFile(target, "old"));
        QCOMPARE(::chown(encoded(target).constData(), 0, 65534), 0);
        QCOMPARE(::chmod(encoded(target).constData(), 0664), 0);
        const ino_t inode = statOf(target).st_ino;
        const QString until = inDir(u"go"_s);
        QProcess inPlace;
        startSave(inPlace, {target, u"nobody"_s, u"20"_s}, stalled(u"lock"_s, 1, false, until), true);
        QVERIFY2(waitUntilStalled(inPlace), "the in-place save holds its lock");

        QProcess replacing;
        startSave(replacing, {target, u"root"_s, u"20"_s});
        QTest::qWait(1000);
        const ino_t during = statOf(target).st_ino;
        QVERIFY(touch(until));
        const Run first = finished(inPlace);
        const Run second = finished(replacing);

        QCOMPARE(during, inode);
        QVERIFY2(first.saved && second.saved, qPrintable(first.output + second.output));
        QCOMPARE(bytesOf(target), historyText("root", 20));
    }

    void aRenameDuringAnInPlaceWriteIsTold() {
        // A program that renames a file over the name without our lock, while a save writes in place:
        // the save's bytes went where nobody will look, so it fails, puts the old text back and says so.
        const QString target = inDir(u"Konvertor.txt"_s);
        const QString other = inDir(u"other.txt"_s);
        QVERIFY(writeFile(target, "old"));
        QCOMPARE(::link(encoded(target).constData(), encoded(other).constData()), 0);
        const QString until = inDir(u"go"_s);
        QProcess process;
        // Held after the new bytes went in and were cut to length.
        startSave(process, {target, u"new"_s, u"20"_s}, stalled(u"ftruncate"_s, 1, false, until));
        QVERIFY2(waitUntilStalled(process), "the save writes in place");
        QVERIFY(writeFile(inDir(u"theirs"_s), "theirs"));
        QCOMPARE(::rename(encoded(inDir(u"theirs"_s)).constData(), encoded(target).constData()), 0);
        QVERIFY(touch(until));

        const Run run = finished(process);

        QCOMPARE(run.error, expected::msg::cannotCreate(target));
        QCOMPARE(bytesOf(target), QByteArray("theirs"));
        QCOMPARE(bytesOf(other), QByteArray("old"));
        QCOMPARE(namesIn(m_dir->path()), (QStringList{u"Konvertor.txt"_s, u"go"_s, u"other.txt"_s}));
    }

    void twoUsersSaveOneFile() {
        // Rounds of two users saving one file at once: nobody writes it in place (it cannot give a new
        // file to root), root replaces it. A save that says it saved had its text under the name.
        if (!isRoot())
            QSKIP("only root runs a save as another user here");
        if (!canBeNobody())
            QSKIP("setpriv cannot switch to nobody here");
        QCOMPARE(::chmod(encoded(m_dir->path()).constData(), 0777), 0);
        const QString target = inDir(u"Konvertor.txt"_s);
        QVERIFY(writeFile(target, "old"));
        QCOMPARE(::chown(encoded(target).constData(), 0, 65534), 0);
        QCOMPARE(::chmod(encoded(target).constData(), 0664), 0);
        const QProcessEnvironment environment = withFaults({{u"SAVE_FAULT_DELAY_MS"_s, u"5"_s}});
        constexpr int kRounds = 30;
        int lost = 0;
        for (int round = 0; round < kRounds; ++round) {
            QVERIFY(writeFile(target, "old"));
            // The file as both saves find it: the in-place save writes this one.
            const int found = ::open(encoded(target).constData(), O_RDONLY | O_CLOEXEC);
            QVERIFY(found >= 0);
            QProcess inPlace;
            QProcess replacing;
            startSave(inPlace, {target, u"nobody"_s, u"300"_s}, environment, true);
            startSave(replacing, {target, u"root"_s, u"300"_s}, environment);
            const Run first = finished(inPlace);
            const Run second = finished(replacing);
            struct stat written {};
            ::fstat(found, &written);
            ::close(found);
            QVERIFY2(first.saved && second.saved, qPrintable(first.output + second.output));
            // Root's text came last: the in-place save must have written before root's rename (which
            // stamps the renamed file's ctime), not into the file it replaced.
            const struct stat named = statOf(target);
            if (bytesOf(target) == historyText("root", 300) && named.st_ino != written.st_ino &&
                later(written.st_mtim, named.st_ctim))
                ++lost;
        }
        qInfo("of %d rounds, %d had an in-place save say it saved into a file no longer named", kRounds,
              lost);
        QCOMPARE(lost, 0);
        QCOMPARE(namesIn(m_dir->path()), QStringList{u"Konvertor.txt"_s});
    }

    void aTemporaryStaysLockedUntilItsRename_data() {
        QTest::addColumn<bool>("unnamed");
        QTest::addColumn<QString>("call"); // held at
        QTest::addColumn<bool>("before");  // the call, rather than after it
        QTest::addColumn<bool>("marked");  // the temporary then bears the mark
        QTest::newRow("named, while written") << false << u"write"_s << false << true;
        QTest::newRow("named, about to be renamed") << false << u"rename"_s << true << false;
        QTest::newRow("unnamed, linked in and about to be renamed") << true << u"rename"_s << true << false;
    }
    void aTemporaryStaysLockedUntilItsRename() {
        // A save elsewhere (another PID namespace, another machine sharing the folder) judges a
        // leftover by its lock and mark alone: the lock holds until the rename.
        QFETCH(bool, unnamed);
        QFETCH(QString, call);
        QFETCH(bool, before);
        QFETCH(bool, marked);
        if (unnamed && !hasUnnamedFiles(m_dir->path()))
            QSKIP("the file system of the temporary folder has no unnamed files (O_TMPFILE)");
        const QString target = inDir(u"Konvertor.txt"_s);
        QVERIFY(writeFile(target, "old"));
        const QString until = inDir(u"go"_s);
        QProcess process;
        startSave(process, {target, u"new"_s, u"20"_s},
                  stalled(call, 1, before, until, {{u"SAVE_FAULT_NO_TMPFILE"_s, unnamed ? u"0"_s : u"1"_s}}));
        QVERIFY2(waitUntilStalled(process), "the save reached the call");
        QStringList temporaries = namesIn(m_dir->path());
        temporaries.removeAll(u"Konvertor.txt"_s);
        temporaries.removeIf(isLockName);
        QCOMPARE(temporaries.size(), 1);
        const QString temporary = inDir(temporaries.constFirst());
        const bool locked = lockedByAnother(temporary);
        const bool bearsMark =
            ::getxattr(encoded(temporary).constData(), "user.tallirex.temporary", nullptr, 0) >= 0;
        const bool marks = ::setxattr(encoded(target).constData(), "user.tallirex.probe", "1", 1, 0) == 0;
        QVERIFY(touch(until));

        const Run run = finished(process);

        QVERIFY2(locked, "the temporary file is locked");
        if (marks)
            QCOMPARE(bearsMark, marked);
        QVERIFY2(run.saved, qPrintable(run.output));
        QCOMPARE(namesIn(m_dir->path()), (QStringList{u"Konvertor.txt"_s, u"go"_s}));
    }

    void savesInAnotherPidNamespace() {
        // Saves into one folder from two PID namespaces, each with named temporary files: the process
        // ids say nothing across them, and no save removes another's live temporary file.
        if (!isRoot())
            QSKIP("only root makes a PID namespace here");
        // With a /proc of its own, as a process there sees it, and the fault library given to the save
        // alone: in the sanitizer builds it brings the leak checker along, which cannot run in unshare
        // once the namespace's first process has ended.
        const QStringList elsewhere = {u"unshare"_s,
                                       u"--pid"_s,
                                       u"--fork"_s,
                                       u"--mount-proc"_s,
                                       u"sh"_s,
                                       u"-c"_s,
                                       u"LD_PRELOAD=\"$SAVE_PRELOAD\" \"$0\" \"$@\"; exit $?"_s};
        if (!canRun(elsewhere + QStringList{u"true"_s}))
            QSKIP("unshare cannot make a PID namespace here");
        const QProcessEnvironment environment =
            withFaults({{u"SAVE_FAULT_NO_TMPFILE"_s, u"1"_s}, {u"SAVE_FAULT_DELAY_MS"_s, u"3"_s}});
        QProcessEnvironment preloadedInside = environment;
        preloadedInside.insert(u"SAVE_PRELOAD"_s, environment.value(u"LD_PRELOAD"_s));
        preloadedInside.remove(u"LD_PRELOAD"_s);
        constexpr int kRounds = 20;
        int failed = 0;
        for (int round = 0; round < kRounds; ++round) {
            QProcess here;
            QProcess there;
            startSave(here, {inDir(u"here.txt"_s), u"here"_s, u"200"_s, u"5"_s}, environment);
            startSave(there, {inDir(u"there.txt"_s), u"there"_s, u"200"_s, u"5"_s}, preloadedInside, false,
                      elsewhere);
            const Run one = finished(here);
            const Run other = finished(there);
            failed += (one.saved ? 0 : 1) + (other.saved ? 0 : 1);
            if (!one.saved || !other.saved)
                qInfo("round %d: %s", round, qPrintable(one.output + other.output));
        }
        qInfo("of %d rounds, %d saves failed", kRounds, failed);
        QCOMPARE(failed, 0);
        QCOMPARE(namesIn(m_dir->path()), (QStringList{u"here.txt"_s, u"there.txt"_s}));
    }

    void aCopyIsNamedOnlyWhenWhole() {
        // Killed right after the copy of a file written in place was made, before a byte or its mark was
        // in it: where the file system has unnamed files, nothing of the copy is left to be found.
        if (!hasUnnamedFiles(m_dir->path()))
            QSKIP("the file system of the temporary folder has no unnamed files (O_TMPFILE)");
        const QString target = inDir(u"Konvertor.txt"_s);
        QVERIFY(writeFile(target, "old"));
        QCOMPARE(::link(encoded(target).constData(), encoded(inDir(u"other.txt"_s)).constData()), 0);
        QProcess process;
        // The lock file is the first new file, the copy the second.
        startSave(process, {target, u"new"_s, u"20"_s}, stalled(u"create"_s, 2, false, inDir(u"go"_s)));
        QVERIFY2(waitUntilStalled(process), "the save reached the copy");
        const QStringList copies = copiesOf(target);
        process.kill();
        QVERIFY(process.waitForFinished(10000));

        QCOMPARE(copies, QStringList());
        QCOMPARE(bytesOf(target), QByteArray("old"));
        const Run next = save({target, u"next"_s, u"3"_s});
        QVERIFY2(next.saved, qPrintable(next.output));
        QCOMPARE(namesIn(m_dir->path()), (QStringList{u"Konvertor.txt"_s, u"other.txt"_s}));
    }

    void killedMidSave_data() {
        QTest::addColumn<QString>("path");
        for (const char* path : {"replaced", "replaced, named temporary",
                                 "in place, a folder that takes no new file", "in place, a second name"})
            QTest::newRow(path) << QString::fromLatin1(path);
    }
    void killedMidSave() {
        // 100,000 lines saved again and again, the two texts in turn, killed at a random moment: a
        // replaced file is always one whole text, and what a kill leaves behind goes at the next save.
        // Written in place, a file may be left mixed only beside a whole copy of its old text, except
        // in a folder that takes no copy.
        QFETCH(QString, path);
        const SavePath how = savePath(path);
        if (how.unnamed && !how.noNewFile && !how.hardLinks && !hasUnnamedFiles(m_dir->path()))
            QSKIP("the file system of the temporary folder has no unnamed files (O_TMPFILE)");
        const QString target = inDir(u"Konvertor.txt"_s);
        const QByteArray odd = historyText("odd", 100000);
        const QByteArray even = historyText("eve", 100000);
        QVERIFY(writeFile(target, odd));
        if (how.hardLinks)
            QCOMPARE(::link(encoded(target).constData(), encoded(inDir(u"other.txt"_s)).constData()), 0);
        // A slow disk: the saves spend most of their time with a temporary file there.
        QProcessEnvironment environment = faultLibrary(how);
        environment.insert(u"SAVE_FAULT_DELAY_MS"_s, u"20"_s);
        QRandomGenerator random(16);
        constexpr int kKills = 15;
        int mixed = 0;
        int leftBehind = 0;
        int locksLeft = 0;
        int copies = 0;
        int copiesRemoved = 0;
        int unmarkedCopies = 0;
        // The folder's names but the lock files, which a kill may leave too.
        const auto temporariesAndFiles = [this]() {
            QStringList names = namesIn(m_dir->path());
            names.removeIf(isLockName);
            return names;
        };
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
                while (temporariesAndFiles() == namesAfter(how) && waited.elapsed() < 20000) {
                }
            } else {
                QTest::qSleep(int(random.bounded(qint64(0), std::max<qint64>(firstSave.elapsed(), 1))));
            }
            process.kill();
            QVERIFY(process.waitForFinished(10000));
            const QByteArray now = bytesOf(target);
            const bool whole = now == odd || now == even;
            const QStringList left = copiesOf(target);
            QVERIFY2(left.size() <= 1, qPrintable(u"round %1: one copy at most"_s.arg(round)));
            const QByteArray state = left.isEmpty() ? QByteArray() : copyState(left.constFirst());
            if (state == "copying" || state == "spent") {
                // Cut off while the copy was made, the file untouched, or after the file was whole
                // again: the next save removes it.
                ++copiesRemoved;
                QVERIFY2(whole, qPrintable(u"round %1: the file holds a whole text"_s.arg(round)));
                const Run next = save({target, u"next"_s, u"3"_s});
                QVERIFY2(next.saved, qPrintable(next.output));
                QCOMPARE(copiesOf(target), QStringList());
                QVERIFY(writeFile(target, odd));
            } else if (state == "<no mark>" && bytesOf(left.constFirst()).isEmpty()) {
                // Killed in the instant between the copy's making and its mark: an empty file that no
                // save can tell from one of the user's, which stops no save and stays for the user to
                // delete (the README's limit); the file was not yet touched. A copy made unnamed takes
                // its name only once whole and marked: never seen so.
                QVERIFY2(!how.unnamed || !hasUnnamedFiles(m_dir->path()),
                         qPrintable(u"round %1: an unmarked copy, made unnamed"_s.arg(round)));
                ++unmarkedCopies;
                QVERIFY2(whole, qPrintable(u"round %1: the file holds a whole text"_s.arg(round)));
                const Run next = save({target, u"next"_s, u"3"_s});
                QVERIFY2(next.saved, qPrintable(next.output));
                QVERIFY(QFile::remove(left.constFirst()));
                QVERIFY(writeFile(target, odd));
            } else if (!left.isEmpty()) {
                const QString& copy = left.constFirst();
                ++copies;
                const QByteArray kept = bytesOf(copy);
                // Past its making the copy is whole, and says so.
                QVERIFY2(kept == odd || kept == even,
                         qPrintable(u"round %1: the copy holds a whole text"_s.arg(round)));
                QCOMPARE(copyState(copy), QByteArray("kept"));
                const Run refused = save({target, u"next"_s, u"3"_s});
                QCOMPARE(refused.error,
                         expected::msg::cannotCreate(target) + u'\n' + expected::msg::backupLeftOver(copy));
                // As the README says: the copy's text back into the file where the file is not whole
                // (the file stays, with its other names), then the copy removed.
                if (!whole) {
                    ++mixed;
                    QVERIFY(writeFile(target, kept));
                }
                QVERIFY(QFile::remove(copy));
            } else if (!whole) {
                // In a folder that takes no copy, a kill during the one write leaves the new text's
                // start over the old one's rest: the README's limit there. Never anything else.
                QVERIFY2(how.noNewFile, qPrintable(u"round %1: the file is one whole text"_s.arg(round)));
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
            leftBehind += temporariesAndFiles() != namesAfter(how) ? 1 : 0;
            locksLeft += namesIn(m_dir->path()) != temporariesAndFiles() ? 1 : 0;
        }
        qInfo("of %d kills, %d left the file mixed, %d left a copy of the old text, %d a copy cut off while "
              "made, %d an unmarked empty copy, %d a temporary file, %d a lock file",
              kKills, mixed, copies, copiesRemoved, unmarkedCopies, leftBehind, locksLeft);
        if (!how.unnamed && !how.hardLinks && !how.noNewFile)
            QVERIFY2(leftBehind >= kKills / 3,
                     "kills that land while a named temporary file is there leave it");
        // Whatever marked temporary file a kill left behind, the next save into the folder removes. One a
        // kill left in the instant between its making and its mark, or its mark's removal and its
        // rename, is nothing the save may tell from a file of the user's: it stays (the README's limit).
        const Run run = save({target, u"last"_s, u"3"_s});
        QVERIFY2(run.saved, qPrintable(run.output));
        QCOMPARE(bytesOf(target), historyText("last", 3));
        QStringList left = namesIn(m_dir->path());
        const qsizetype unmarked = left.removeIf([this](const QString& name) {
            return name.startsWith(u".tallirex-") && !isLockName(name) &&
                   ::getxattr(encoded(inDir(name)).constData(), "user.tallirex.temporary", nullptr, 0) < 0;
        });
        qInfo("the next save left %lld unmarked temporary file(s)", qlonglong(unmarked));
        QCOMPARE(left, namesAfter(how));
    }

    void asAnotherUser_data() {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<bool>("saved");
        QTest::newRow("own link in a sticky world-writable folder") << u"own link"_s << true;
        QTest::newRow("the folder owner's link there") << u"folder owner's link"_s << true;
        QTest::newRow("a third user's link there") << u"third user's link"_s << false;
        QTest::newRow("another's file, group-writable: in place") << u"group file"_s << true;
        QTest::newRow("another's file, not writable") << u"other's file"_s << false;
        QTest::newRow("a third user's file there, writable by all") << u"third user's file"_s << false;
    }
    void asAnotherUser() {
        QFETCH(QString, setup);
        QFETCH(bool, saved);
        if (!isRoot())
            QSKIP("only root runs a save as another user here");
        if (!canBeNobody())
            QSKIP("setpriv cannot switch to nobody here");
        const auto path = [this](const char* name) { return encoded(inDir(QString::fromLatin1(name))); };
        // The test folder is root's, open to all; "mine" belongs to nobody, "shared" is like /tmp.
        QCOMPARE(::chmod(encoded(m_dir->path()).constData(), 0755), 0);
        QVERIFY(QDir(m_dir->path()).mkdir(u"mine"_s) && QDir(m_dir->path()).mkdir(u"shared"_s));
        QCOMPARE(::chown(path("mine").constData(), 65534, 65534), 0);
        QCOMPARE(::chmod(path("shared").constData(), 01777), 0);
        const QString file = inDir(u"mine/Konvertor.txt"_s);
        QVERIFY(writeFile(file, "old"));
        QCOMPARE(::chown(encoded(file).constData(), 65534, 65534), 0);
        QString target = inDir(u"shared/link.txt"_s);
        if (setup.endsWith(u"link")) {
            QCOMPARE(::symlink("../mine/Konvertor.txt", path("shared/link.txt").constData()), 0);
            if (setup == u"own link")
                QCOMPARE(::lchown(path("shared/link.txt").constData(), 65534, 65534), 0);
            if (setup == u"third user's link")
                QCOMPARE(::chown(path("shared").constData(), 12345, 12345), 0);
        } else {
            // root's file in nobody's group, which nobody may not make their own; or a file another
            // user put under the name, for nobody's history to go to.
            target = inDir(u"shared/group.txt"_s);
            QVERIFY(writeFile(target, "old"));
            const bool third = setup == u"third user's file";
            QCOMPARE(::chown(encoded(target).constData(), third ? 12345 : 0, third ? 12345 : 65534), 0);
            QCOMPARE(::chmod(encoded(target).constData(), third                    ? 0666
                                                          : setup == u"group file" ? 0664
                                                                                   : 0644),
                     0);
        }
        const struct stat before = statOf(setup.endsWith(u"link") ? file : target);

        const Run run = save({target, u"new"_s, u"2"_s}, QProcessEnvironment::systemEnvironment(), true);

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
        const QStringList shared = namesIn(inDir(u"shared"_s));
        QVERIFY2(std::none_of(shared.begin(), shared.end(),
                              [](const QString& name) { return name.contains(u"tallirex"); }),
                 qPrintable(u"nothing left in the shared folder: "_s + shared.join(u", ")));
    }

    void plantedCopiesInASharedFolderStopNoSave_data() {
        QTest::addColumn<bool>("nobodySaves"); // else root saves, and nobody plants
        QTest::addColumn<bool>("inPlace");     // nobody writes root's file there, which it cannot replace
        QTest::newRow("nobody saves, root plants") << true << false;
        QTest::newRow("nobody saves root's file in place, a third user plants") << true << true;
        QTest::newRow("root saves, nobody plants") << false << false;
    }
    void plantedCopiesInASharedFolderStopNoSave() {
        // In a sticky world-writable folder anyone may put a file under a copy's name, the former fixed
        // one or the present kind, even marked as the victim's copy: none is ours, none stops the save,
        // none is named to the user as their old text, and none is touched.
        QFETCH(bool, nobodySaves);
        QFETCH(bool, inPlace);
        if (!isRoot())
            QSKIP("only root runs a save as another user here");
        if (!canBeNobody())
            QSKIP("setpriv cannot switch to nobody here");
        QCOMPARE(::chmod(encoded(m_dir->path()).constData(), 0755), 0);
        QVERIFY(QDir(m_dir->path()).mkdir(u"shared"_s));
        QCOMPARE(::chmod(encoded(inDir(u"shared"_s)).constData(), 01777), 0);
        const QString target = inDir(u"shared/Konvertor.txt"_s);
        const uid_t owner = nobodySaves && !inPlace ? 65534 : 0;
        const uid_t planter = nobodySaves ? 12345 : 65534;
        QVERIFY(writeFile(target, "old"));
        QCOMPARE(::chown(encoded(target).constData(), owner, owner), 0);
        QCOMPARE(::chmod(encoded(target).constData(), 0666), 0);
        const ino_t inode = statOf(target).st_ino;
        const struct stat file = statOf(target);
        const QByteArray mark = QByteArray::number(qulonglong(file.st_dev)) + ' ' +
                                QByteArray::number(qulonglong(file.st_ino)) + " kept";
        const QStringList planted = {target + u".tallirex-backup"_s,
                                     target + u"-0123456789abcdef.tallirex-backup"_s};
        for (const QString& copy : planted) {
            QVERIFY(writeFile(copy, "planted"));
            QCOMPARE(::chmod(encoded(copy).constData(), 0644), 0);
            QCOMPARE(::setxattr(encoded(copy).constData(), "user.tallirex.copy", mark.constData(),
                                size_t(mark.size()), 0),
                     0);
            QCOMPARE(::chown(encoded(copy).constData(), planter, planter), 0);
        }

        const Run run =
            save({target, u"new"_s, u"2"_s}, QProcessEnvironment::systemEnvironment(), nobodySaves);

        QVERIFY2(run.saved, qPrintable(run.output));
        QCOMPARE(bytesOf(target), historyText("new", 2));
        QCOMPARE(statOf(target).st_ino == inode, inPlace);
        for (const QString& copy : planted) {
            QCOMPARE(bytesOf(copy), QByteArray("planted"));
            QCOMPARE(statOf(copy).st_uid, planter);
        }
    }

    void aStrangersLockFileStopsNoSave_data() {
        QTest::addColumn<bool>("nobodySaves"); // else root saves
        QTest::addColumn<uint>("planter");     // who plants, and may read the file but not write it
        QTest::addColumn<bool>("groupFolder"); // a sticky drop folder of the planter's group, 1775
        QTest::addColumn<int>("names");        // how many of the lock file's names are planted
        QTest::newRow("root saves, nobody plants") << false << 65534u << false << 1;
        QTest::newRow("nobody saves, a third user plants") << true << 12345u << false << 1;
        QTest::newRow("root saves, a member plants in a 1775 folder") << false << 12345u << true << 1;
        QTest::newRow("root saves, nobody plants three names") << false << 65534u << false << 3;
        QTest::newRow("root saves, nobody plants every name") << false << 65534u << false << kLockSlots;
    }
    void aStrangersLockFileStopsNoSave() {
        // In a shared folder a user who may only read the file can put files at the lock file's names
        // (the inode is no secret), lock them, and lock the file itself for reading. None of them can
        // be ours, since its owner cannot write the file: the save goes past them at once and never
        // touches them; only where every name is taken is it refused, saying why.
        QFETCH(bool, nobodySaves);
        QFETCH(uint, planter);
        QFETCH(bool, groupFolder);
        QFETCH(int, names);
        if (!isRoot())
            QSKIP("only root runs a save as another user here");
        if (nobodySaves && !canBeNobody())
            QSKIP("setpriv cannot switch to nobody here");
        QCOMPARE(::chmod(encoded(m_dir->path()).constData(), 0755), 0);
        QVERIFY(QDir(m_dir->path()).mkdir(u"shared"_s));
        const QByteArray shared = encoded(inDir(u"shared"_s));
        if (groupFolder)
            QCOMPARE(::chown(shared.constData(), 0, planter), 0);
        QCOMPARE(::chmod(shared.constData(), groupFolder ? 01775 : 01777), 0);
        const QString target = inDir(u"shared/Konvertor.txt"_s);
        QVERIFY(writeFile(target, "old"));
        const uid_t owner = nobodySaves ? 65534 : 0;
        QCOMPARE(::chown(encoded(target).constData(), owner, owner), 0);
        QCOMPARE(::chmod(encoded(target).constData(), 0644), 0);
        const ino_t inode = statOf(target).st_ino;
        QStringList planted;
        for (int slot = 0; slot < names; ++slot)
            planted << inDir(u"shared/"_s + lockSlot(inode, slot));
        const StrangersLocks stranger(planter, planter, target, planted);
        QVERIFY2(stranger.holds(), "the stranger holds its files and its read lock");
        QElapsedTimer timer;
        timer.start();

        const Run run =
            save({target, u"new"_s, u"2"_s}, QProcessEnvironment::systemEnvironment(), nobodySaves);

        const qint64 took = timer.elapsed();
        if (names < kLockSlots) {
            QVERIFY2(run.saved, qPrintable(run.output));
            QCOMPARE(bytesOf(target), historyText("new", 2));
        } else {
            QCOMPARE(run.error,
                     expected::msg::cannotCreate(target) + u'\n' + expected::msg::kLockTakenByStrangers);
            QCOMPARE(bytesOf(target), QByteArray("old"));
        }
        QVERIFY2(took < 1500, qPrintable(u"the save took %1 ms: it waited for the stranger"_s.arg(took)));
        for (const QString& name : planted) {
            const struct stat st = statOf(name);
            QVERIFY2(st.st_uid == planter && st.st_size == 0 && (st.st_mode & 07777) == 0200,
                     qPrintable(u"the stranger's file stays as it was: "_s + name));
        }
        QStringList left = namesIn(inDir(u"shared"_s));
        left.removeIf([&](const QString& name) { return planted.contains(inDir(u"shared/"_s + name)); });
        QCOMPARE(left, QStringList{u"Konvertor.txt"_s});
    }

    void savesOnTwoLockNamesExcludeEachOther() {
        // A stranger's file at the lock file's first name sends a save to the next name; the stranger
        // then removes it, and a second save takes the first name. It must still wait for the first
        // save, which holds the next one.
        if (!isRoot())
            QSKIP("only root puts a file of another user's in the folder here");
        QCOMPARE(::chmod(encoded(m_dir->path()).constData(), 01777), 0);
        const QString target = inDir(u"Konvertor.txt"_s);
        QVERIFY(writeFile(target, "old"));
        const QString planted = inDir(lockSlot(statOf(target).st_ino, 0));
        QVERIFY(writeFile(planted, ""));
        QCOMPARE(::chmod(encoded(planted).constData(), 0200), 0);
        QCOMPARE(::chown(encoded(planted).constData(), 65534, 65534), 0);
        const QString until = inDir(u"go"_s);
        QProcess first;
        // Held with its lock, just before its new file takes the name.
        startSave(first, {target, u"first"_s, u"20"_s}, stalled(u"rename"_s, 1, true, until));
        QVERIFY2(waitUntilStalled(first), "the first save holds its lock");
        QVERIFY(QFile::exists(inDir(lockSlot(statOf(target).st_ino, 1))));
        QVERIFY(QFile::remove(planted));

        QProcess second;
        startSave(second, {target, u"second"_s, u"20"_s});
        const bool finishedAlone = second.waitForFinished(1000);
        const QByteArray during = bytesOf(target);
        QVERIFY(touch(until));
        const Run one = finished(first);
        const Run other = finished(second);

        QVERIFY2(!finishedAlone, "the second save waited for the first one's lock");
        QCOMPARE(during, QByteArray("old"));
        QVERIFY2(one.saved && other.saved, qPrintable(one.output + other.output));
        QCOMPARE(bytesOf(target), historyText("second", 20));
        QCOMPARE(namesIn(m_dir->path()), (QStringList{u"Konvertor.txt"_s, u"go"_s}));
    }

    void rootsTemporaryForAnothersFileIsRemovedNextTime_data() {
        QTest::addColumn<bool>("lock"); // killed holding its lock file, else writing its temporary
        QTest::newRow("a named temporary") << false;
        QTest::newRow("a lock file") << true;
    }
    void rootsTemporaryForAnothersFileIsRemovedNextTime() {
        // Root's named temporary and its lock file take the owner of the file before a byte is written:
        // one that a kill leaves is another user's, and root's next save removes it all the same.
        QFETCH(bool, lock);
        if (!isRoot())
            QSKIP("only root gives a new file to another user");
        const QString target = inDir(u"Konvertor.txt"_s);
        QVERIFY(writeFile(target, "old"));
        QCOMPARE(::chown(encoded(target).constData(), 65534, 65534), 0);
        const QString until = inDir(u"never"_s);
        QProcess killed;
        // Held with its lock just after its new file took the name (the lock file then names an inode
        // no file has any more), or writing a named new file.
        startSave(killed, {target, u"root"_s, u"20"_s},
                  lock ? stalled(u"rename"_s, 1, false, until)
                       : stalled(u"write"_s, 1, true, until, {{u"SAVE_FAULT_NO_TMPFILE"_s, u"1"_s}}));
        QVERIFY2(waitUntilStalled(killed), "the save holds still");
        killed.kill();
        QVERIFY(killed.waitForFinished(10000));
        QStringList left = namesIn(m_dir->path());
        left.removeIf([](const QString& name) { return !name.startsWith(u".tallirex-"); });
        QCOMPARE(left.size(), 1);
        QCOMPARE(isLockName(left.constFirst()), lock);
        QCOMPARE(statOf(inDir(left.constFirst())).st_uid, uid_t(65534));

        const Run run = save({target, u"root"_s, u"2"_s});

        QVERIFY2(run.saved, qPrintable(run.output));
        QCOMPARE(namesIn(m_dir->path()), QStringList{u"Konvertor.txt"_s});
    }

    void aLongFileUnderAMemoryLimitIsWrittenInPlace() {
        // A file with a second name, longer than the memory the process may have: written in place, its
        // old text goes to the copy and would come back from it a piece at a time, never whole in
        // memory; no allocation that fails ends the program.
#if defined(__SANITIZE_ADDRESS__)
        QSKIP("the sanitizers' shadow memory needs more address space than the limit leaves");
#endif
        if (!canRun({u"prlimit"_s, u"--as=1000000000"_s, u"true"_s}))
            QSKIP("prlimit cannot set a memory limit here");
        const QString target = inDir(u"Konvertor.txt"_s);
        constexpr qint64 kLength = qint64(384) << 20;
        {
            QFile file(target);
            QVERIFY(file.open(QIODevice::WriteOnly));
            const QByteArray piece(1 << 20, 'o');
            for (qint64 written = 0; written < kLength; written += piece.size())
                QCOMPARE(file.write(piece), qint64(piece.size()));
        }
        QCOMPARE(::link(encoded(target).constData(), encoded(inDir(u"other.txt"_s)).constData()), 0);
        QProcess process;
        startSave(process, {target, u"new"_s, u"2"_s}, QProcessEnvironment::systemEnvironment(), false,
                  {u"prlimit"_s, u"--as=%1"_s.arg(qint64(256) << 20)});

        const Run run = finished(process);

        QVERIFY2(run.saved, qPrintable(run.output));
        QCOMPARE(bytesOf(target), historyText("new", 2));
        QCOMPARE(namesIn(m_dir->path()), (QStringList{u"Konvertor.txt"_s, u"other.txt"_s}));
    }

    void longNamesWithOneHashShareNoCopy() {
        // Two names of 250 bytes, alike in their first 232 and with the same 32-bit FNV-1a hash: the
        // copy that a save killed while writing one in place leaves is never taken for the other's,
        // and the recovery never puts one file's old text into the other.
        const QString start(232, u'a');
        const QString first = inDir(start + u"cxuwsgydpbqqyp.txt"_s);
        const QString second = inDir(start + u"scyhhboxjyxsbw.txt"_s);
        int link = 0;
        for (const QString& path : {first, second}) {
            QVERIFY(writeFile(path, path == first ? "first's old text" : "second's old text"));
            // A second name each: written in place.
            QCOMPARE(::link(encoded(path).constData(), encoded(inDir(u"link%1"_s.arg(++link))).constData()),
                     0);
        }
        const QString until = inDir(u"go"_s);
        QProcess killed;
        // Held after the new bytes went in and were cut to length: the copy is kept.
        startSave(killed, {first, u"first"_s, u"20"_s}, stalled(u"ftruncate"_s, 1, false, until));
        QVERIFY2(waitUntilStalled(killed), "the save writes in place");
        killed.kill();
        QVERIFY(killed.waitForFinished(10000));
        // Too long to be repeated in the copy's name: its start and a hash of the whole name stand for it.
        QStringList copies =
            namesIn(m_dir->path()).filter(QRegularExpression(u"-[0-9a-f]{16}\\.tallirex-backup$"_s));
        QCOMPARE(copies.size(), 1);
        copies[0] = inDir(copies[0]);
        QCOMPARE(bytesOf(copies.constFirst()), QByteArray("first's old text"));

        const Run other = save({second, u"second"_s, u"2"_s});

        QVERIFY2(other.saved, qPrintable(other.output));
        QCOMPARE(bytesOf(second), historyText("second", 2));
        QCOMPARE(namesIn(m_dir->path()).filter(u".tallirex-backup"_s),
                 QStringList{QFileInfo(copies[0]).fileName()});
        const Run again = save({first, u"again"_s, u"2"_s});
        QCOMPARE(again.error, expected::msg::cannotCreate(first) + u'\n' +
                                  expected::msg::backupLeftOver(copies.constFirst()));
        QCOMPARE(bytesOf(copies.constFirst()), QByteArray("first's old text"));
    }

    void aKernelSettingIsRefused() {
        // Root saving through a link that another user keeps in their own folder (followed: the folder
        // is not shared) to one of the kernel's settings. In a UTS namespace of its own, so that a
        // failure of this test changes nothing outside it.
        if (!isRoot())
            QSKIP("only root may write the kernel's settings");
        if (!canRun({u"unshare"_s, u"--uts"_s, u"true"_s}))
            QSKIP("unshare cannot make a UTS namespace here");
        QVERIFY(QDir(m_dir->path()).mkdir(u"theirs"_s));
        QCOMPARE(::chown(encoded(inDir(u"theirs"_s)).constData(), 65534, 65534), 0);
        const QString link = inDir(u"theirs/link"_s);
        QCOMPARE(::symlink("/proc/sys/kernel/hostname", encoded(link).constData()), 0);
        QCOMPARE(::lchown(encoded(link).constData(), 65534, 65534), 0);
        QProcess process;
        const QString script =
            u"before=$(cat /proc/sys/kernel/hostname); \"$0\" \"$@\"; status=$?; "
            "[ \"$(cat /proc/sys/kernel/hostname)\" = \"$before\" ] || echo 'hostname changed' >&2; exit $status"_s;
        startSave(process, {link, u"new"_s, u"2"_s}, QProcessEnvironment::systemEnvironment(), false,
                  {u"unshare"_s, u"--uts"_s, u"sh"_s, u"-c"_s, script});

        const Run run = finished(process);

        QCOMPARE(run.error, expected::msg::cannotCreate(link));
        QVERIFY2(!run.output.contains(u"hostname changed"), qPrintable(run.output));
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
