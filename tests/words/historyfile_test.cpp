// SPDX-License-Identifier: MIT
#include "expected_texts.h"
#include "historyfile.h"
#include "platform.h"
#include "safesave.h"
#include "testfiles.h"
#include "texts.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QScopeGuard>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>

#include <QStringEncoder>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <fcntl.h>
#include <grp.h>
#include <optional>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <thread>
#include <unistd.h>

using namespace Qt::StringLiterals;
using testfiles::fileBytes;
using testfiles::snapshot;
using testfiles::writeRaw;

namespace {

// A file name that takes exactly that many bytes on disk, ".txt" included: Latin letters, or Russian
// ones (two bytes each) for the rest.
QString nameOfBytes(int bytes, bool russian = false) {
    // The four bytes taken off are ".txt". In UTF-8, nameOfBytes(255, true) has a body of 251
    // bytes: 125 Russian letters make 250 and one Latin letter fills the odd byte, so any length
    // from 4 up comes out exact.
    const int body = bytes - 4;
    const QString name = russian ? QString(body / 2, u'я') + QString(body % 2, u'a') : QString(body, u'a');
    return name + u".txt"_s;
}

// What a save that wrote count characters as '?' tells the user.
QStringList notesFor(qsizetype count) {
    // For a count of zero the list is empty rather than a note about zero characters, so comparing
    // it with what write returns also demands that a clean save says nothing.
    return count > 0 ? QStringList{expected::msg::codePageNote(count)} : QStringList();
}

// The text of the error a save raises, empty when it succeeds.
QString saveError(const QString& path, const QStringList& lines) {
    try {
        // The notes that write returns are dropped here, so callers learn only whether the save
        // was refused and with what text. Tests that care about the notes call write themselves.
        historyfile::write(path, lines);
        return QString();
    } catch (const platform::PlatformError& e) {
        return e.message();
    }
}

bool canWriteFile(const QString& path) {
    // Append keeps the contents: WriteOnly alone would truncate the file being probed. Opening it
    // for real, instead of reading the mode bits, also gives the right answer for root, whom the
    // bits do not stop. A missing file would be created by this call, so the path has to exist.
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Append);
}

// Makes a file read-only for this user, root included (the immutable attribute where permission bits
// do not stop root). False when neither can be had here; testfiles::makeWritable undoes it.
bool makeFileReadOnly(const QString& path) {
    QFile::setPermissions(path, QFile::ReadOwner);
    // Reached with a still writable file when the user is root. The exit code of chattr is not
    // looked at, because the second probe below decides whether the file really became read-only.
    if (canWriteFile(path))
        QProcess::execute(u"chattr"_s, {u"+i"_s, path});
    return !canWriteFile(path);
}

bool isRoot() {
    return geteuid() == 0;
}

QByteArray encoded(const QString& path) {
    // The bytes live in the returned array. Calls of the form encoded(path).constData() are fine
    // inside one full expression, but a pointer kept past that statement would dangle; hold the
    // array itself in that case, as the tests do with name and file.
    return QFile::encodeName(path);
}

// The node at path itself (a link is not followed); all zero when there is none.
struct stat nodeAt(const QString& path) {
    struct stat st {};
    // A failed lstat leaves the structure unspecified, so it is zeroed again. With st_mode zero,
    // S_ISREG and S_ISLNK both answer no, and callers need no separate check for a missing node.
    if (::lstat(encoded(path).constData(), &st) != 0)
        st = {};
    return st;
}

// The extended attributes of the node at path, a link not followed: name to value.
QMap<QByteArray, QByteArray> attributesOf(const QString& path) {
    QMap<QByteArray, QByteArray> result;
    // Linux caps both the list of names and a single value at 64 KiB, so one call with this size
    // is enough and no first call to ask for the length is needed.
    QByteArray names(65536, '\0');
    const ssize_t size = ::llistxattr(encoded(path).constData(), names.data(), size_t(names.size()));
    // The kernel ends each name with a zero byte: "user.a\0user.b\0" splits into "user.a",
    // "user.b" and an empty piece, which is skipped. A failed call returns -1, which becomes
    // length 0 and so an empty map, the same as a node without attributes.
    for (const QByteArray& name : names.left(std::max<ssize_t>(size, 0)).split('\0')) {
        if (name.isEmpty())
            continue;
        QByteArray value(65536, '\0');
        const ssize_t length =
            ::lgetxattr(encoded(path).constData(), name.constData(), value.data(), size_t(value.size()));
        // An attribute that is listed but cannot be read keeps its name with a marker as the
        // value. It then still counts in comparisons and is not mixed up with an attribute whose
        // value is empty.
        result.insert(name, length < 0 ? QByteArray("<unreadable>") : value.left(length));
    }
    return result;
}

// What a save must leave as it was on a node: its kind, owner, group, mode, links, device numbers,
// extended attributes (POSIX ACL included) and, for a file, its bytes.
struct NodeState {
    // Filled through lstat, so for a path that is a link these fields describe the link and not
    // its target. Tests that go through a link therefore pass the path of the node.
    struct stat st {};
    QMap<QByteArray, QByteArray> attributes;
    QByteArray bytes;

    static NodeState of(const QString& path) {
        NodeState state;
        state.st = nodeAt(path);
        state.attributes = attributesOf(path);
        // Only a regular file is read. Opening a fifo for reading would wait for a writer, and
        // reading a device would reach its driver; for those, bytes stays empty.
        if (S_ISREG(state.st.st_mode))
            state.bytes = fileBytes(path);
        return state;
    }
    // Everything but the bytes and the inode: what a replaced file keeps.
    bool sameKeeping(const NodeState& other) const {
        // Size and times are left out along with the inode, since a successful save changes them.
        // The link count is in, so a file with two names must still have two after the save.
        // st_mode carries the file type too, so a node turned into another kind fails here.
        return st.st_mode == other.st.st_mode && st.st_uid == other.st.st_uid &&
               st.st_gid == other.st.st_gid && st.st_nlink == other.st.st_nlink &&
               st.st_rdev == other.st.st_rdev && attributes == other.attributes;
    }
    bool sameNode(const NodeState& other) const {
        // An inode number is unique only within one file system, hence the device beside it. The
        // answer is yes after a write in place and no once a new file has taken over the name.
        return st.st_dev == other.st.st_dev && st.st_ino == other.st.st_ino;
    }
    QString describe() const {
        QStringList names;
        for (auto it = attributes.begin(); it != attributes.end(); ++it)
            names << QString::fromLatin1(it.key()) + u'=' + QString::fromLatin1(it.value().toHex());
        // The mode is printed in octal with the file type included, so a regular file of mode 640
        // shows as 100640. Attribute values are in hex because ACLs are binary.
        return QStringLiteral("mode %1 owner %2:%3 links %4 inode %5 attributes {%6}")
            .arg(st.st_mode, 0, 8)
            .arg(st.st_uid)
            .arg(st.st_gid)
            .arg(st.st_nlink)
            .arg(st.st_ino)
            .arg(names.join(u' '));
    }
};

// The names in folder, hidden ones included.
QStringList namesIn(const QString& folder) {
    // The System flag is what brings in fifos, sockets, devices and links whose target is missing;
    // without it a test could overlook one of them. Sorting by name lets the result be compared
    // with a list written out in order.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

// A socket file at path, bound and then closed: the node stays.
bool makeSocketNode(const QString& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = encoded(path);
    // The name must be shorter than sun_path, not just fit it: the copy below adds no terminator,
    // so the last byte has to stay zero from the initialisation above.
    if (fd < 0 || size_t(name.size()) >= sizeof(address.sun_path))
        return false;
    std::copy(name.begin(), name.end(), address.sun_path);
    // bind is what creates the node in the file system, and closing the descriptor does not unlink
    // it. The save then meets a socket file with nobody listening behind it.
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    ::close(fd);
    return bound;
}

// The id of a process that has ended and been reaped: no process runs under it now.
pid_t endedProcessId() {
    const pid_t child = ::fork();
    // _exit and not exit: the child is a copy of the test program and must not run its exit
    // handlers or flush its buffered output a second time. The parent's waitpid then reaps it, so
    // not even a zombie keeps the id.
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

// A POSIX access ACL in the kernel's extended-attribute form: owner rw, the given user rw, owning
// group r, mask rw, others nothing. The group's own r is what a new file must not lose to the mask.
QByteArray aclGranting(uid_t user) {
    // The form is a 4-byte version followed by 8 bytes for each entry: tag, permissions and id,
    // all little-endian. With five entries the value is 4 + 5 * 8 = 44 bytes long.
    QByteArray acl;
    // Writes the lowest byte first whatever the byte order of the machine: 2 becomes 02 00 00 00.
    const auto put32 = [&acl](quint32 value) {
        for (int i = 0; i < 4; ++i)
            acl += char((value >> (8 * i)) & 0xFF);
    };
    const auto entry = [&](quint16 tag, quint16 permissions, quint32 id) {
        acl += char(tag & 0xFF);
        acl += char(tag >> 8);
        acl += char(permissions & 0xFF);
        acl += char(permissions >> 8);
        put32(id);
    };
    // The id of an entry that names no particular user or group. Only the second entry below
    // carries a real id.
    constexpr quint32 none = 0xFFFFFFFF;
    put32(2);              // version
    // The kernel accepts the entries only in this order: owner, named users, owning group, named
    // groups, mask, others. Moving a line makes setxattr fail with EINVAL.
    entry(0x01, 06, none); // owner: rw
    entry(0x02, 06, user);
    entry(0x04, 04, none); // owning group: r
    // The mask is required as soon as a named user is present. It also takes the place of the
    // group bits in st_mode, so the file shows as 660 although its owning group may only read;
    // copying the mode alone would mistake one for the other.
    entry(0x10, 06, none); // mask: rw
    entry(0x20, 00, none); // others
    return acl;
}

// The mark a save puts on its temporary file while it has a name.
constexpr const char* kTemporaryMark = "user.tallirex.temporary";

// The second user of the machine and its group.
uid_t nobodyUser() {
    // The lookup returns null when there is no such user, and the customary number is used
    // instead. chown takes a number, so the id works without an entry in the user database.
    const passwd* user = ::getpwnam("nobody");
    return user ? user->pw_uid : 65534;
}
gid_t nobodyGroup() {
    // The group is looked up by its own name and not taken from the user's entry. Where no group
    // is called that, the customary number stands in.
    const group* found = ::getgrnam("nogroup");
    return found ? found->gr_gid : 65534;
}

} // namespace

// Qt Test runs the private slots: a function ending in _data fills the table for its namesake,
// which then runs once for each row. init and cleanup surround each row, so a row starts with an
// empty folder and nothing carries over. A QSKIP inside a test leaves out only the current row.
class HistoryFileTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        // Under the swept parent: failureThrowsAndKeepsFiles makes a folder in it read-only.
        m_dir.emplace(testfiles::readOnlyScratchTemplate());
        QVERIFY2(m_dir->isValid(), "a scratch folder is needed for every test");
    }
    // Removes the folder with its contents, after a failed row as well. A folder or file still
    // read-only at this point could not be deleted, which is why the tests that lock something
    // undo it with a scope guard in their own body, before cleanup runs.
    void cleanup() { m_dir.reset(); }

    void writesExactBytes_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("unmapped"); // characters written as '?'

        const QByteArray russianPlaceholder = QByteArray::fromHex(
            "c7e4e5f1fc20e1f3e4f3f220e2fbe2eee4e8f2fcf1ff20f0e5e7f3ebfcf2e0f2fb20e2e0f8e8f520e"
            "feee4f1f7e5f2eee22e");

        // Lines are joined with CR LF and the last one gets no break after it, so a single line
        // gives just its own bytes. The rows that follow build on this rule.
        QTest::newRow("one line, no line break after it")
            << QStringList{u"ff[16] = 255[10]"_s} << QByteArray("ff[16] = 255[10]") << 0;
        QTest::newRow("Russian placeholder then a result")
            << QStringList{expected::kPlaceholderRu, u"ff[16] = 255[10]"_s, u"17[8] = F[16]"_s}
            << russianPlaceholder + "\r\nff[16] = 255[10]\r\n17[8] = F[16]" << 0;
        QTest::newRow("English placeholder then a result")
            << QStringList{expected::kPlaceholderEn, u"ff[16] = 255[10]"_s}
            << QByteArray("Here will be show your results.\r\nff[16] = 255[10]") << 0;
        QTest::newRow("no lines, empty file") << QStringList{} << QByteArray() << 0;
        QTest::newRow("empty line inside")
            << QStringList{u"a"_s, QString(), u"b"_s} << QByteArray("a\r\n\r\nb") << 0;
        // Two lines need one separator, so the file ends in CR LF. This is how a list with an
        // empty last line differs in the file from a list holding only "a".
        QTest::newRow("empty last line") << QStringList{u"a"_s, QString()} << QByteArray("a\r\n") << 0;
        // Not Latin-1: these sit at their code-page places.
        QTest::newRow("euro, numero, dash, guillemets, yo")
            << QStringList{u"€№—«»Ёё"_s} << QByteArray::fromHex("88b997abbba8b8") << 0;
        // The expected bytes are put together from pieces because a hex escape takes every hex
        // digit after it: "\x1Ab" in one literal would read the b as part of the number.
        QTest::newRow("control character SUB is in the code page")
            << QStringList{u"a\u001Ab"_s} << QByteArray("a") + '\x1A' + 'b' << 0;
        QTest::newRow("a question mark of the user's own is not counted")
            << QStringList{u"a?b"_s} << QByteArray("a?b") << 0;
        QTest::newRow("Chinese character") << QStringList{u"a中b"_s} << QByteArray("a?b") << 1;
        // One character outside the 16-bit range is two units in a QString. Both units together
        // must give one '?' and count once, not twice.
        QTest::newRow("emoji is one character") << QStringList{u"x😀y"_s} << QByteArray("x?y") << 1;
        QTest::newRow("Latin-1 letter missing from the code page")
            << QStringList{u"ÿ"_s} << QByteArray("?") << 1;
        // A high half with no low half after it is an unmapped character by itself: one '?' and
        // one count. The letter that follows must come through and not be swallowed as the missing
        // half.
        QTest::newRow("lone surrogate")
            << QStringList{QString(QChar(0xD83D)) + u'z'} << QByteArray("?z") << 1;
        QTest::newRow("lone surrogate at the end")
            << QStringList{u"z"_s + QChar(0xDE00)} << QByteArray("z?") << 1;
        // Nothing is composed before the lookup. The Cyrillic letter followed by U+0306 could be
        // joined into a letter that the code page has, but the row expects the base letter's byte
        // E8 and a '?' for the mark. The three marks make the count 3.
        QTest::newRow("combining marks, one each")
            << QStringList{u"e\u0301\u0308 и\u0306"_s} << QByteArray("e?? \xE8?") << 3;
        // A flag of tag characters: the C library's converter would drop tags without a word.
        QTest::newRow("tag characters, one each")
            << QStringList{u"🏴\U000E0067\U000E0062\U000E007Fx"_s} << QByteArray("????x") << 4;
        // The count covers the whole save and not a single line: 1 for the first line, 0 for the
        // second and 2 for the third.
        QTest::newRow("on several lines")
            << QStringList{u"中"_s, u"ok"_s, u"😀😀"_s} << QByteArray("?\r\nok\r\n??") << 3;
        // The history shows a line separator as a line break; the file keeps it as one.
        QTest::newRow("line separator inside a line")
            << QStringList{u"a\u2028b"_s, u"c"_s} << QByteArray("a\r\nb\r\nc") << 0;
        QTest::newRow("paragraph separator inside a line")
            << QStringList{u"a\u2029b"_s} << QByteArray("a\r\nb") << 0;
    }
    void writesExactBytes() {
        QFETCH(QStringList, lines);
        QFETCH(QByteArray, bytes);
        QFETCH(int, unmapped);
        const QString path = m_dir->filePath(u"Konvertor.txt"_s);

        // Comparing the whole returned list checks the number in the note, and for rows with 0
        // that there is no note at all.
        QCOMPARE(historyfile::write(path, lines), notesFor(unmapped));

        QCOMPARE(fileBytes(path), bytes);
    }

    void codePageAgreesWithQtsOwn() {
        // Every 16-bit character in one line, against Qt's ICU converter: a character keeps its byte
        // exactly when the byte decodes to it; every other one is a counted '?'. U+0098 is the one
        // difference: ICU gives it byte 0x98, which the code page's own table leaves unassigned.
        QHash<char16_t, char> byteOf;
        for (int b = 0; b < 256; ++b) {
            const QByteArray byte(1, char(b));
            // A fresh decoder for each byte, so that no state left by one byte can affect how the
            // next is read.
            const QString ch = QStringDecoder("windows-1251").decode(byte);
            if (ch.size() == 1 && ch[0].unicode() != 0x98)
                byteOf.insert(ch[0].unicode(), char(b));
        }
        // All 256 bytes but 0x98 must have given a character of their own. Two bytes decoding to
        // the same character would overwrite each other in the hash, and the size would drop below
        // 255.
        QCOMPARE(byteOf.size(), 255);
        QString line;
        QByteArray bytes;
        qsizetype unmapped = 0;
        // The counter is wider than the characters it runs through. In a 16-bit type it would wrap
        // from 0xFFFF to 0 and the loop would never end.
        for (char32_t c = 0; c <= 0xFFFF; ++c) {
            // Surrogates are left out because neighbours would pair up: 0xDBFF followed by 0xDC00
            // is one character, not two. The two separators are written as CR LF, two bytes for
            // one unit, which would shift every position after them.
            if ((c >= 0xD800 && c <= 0xDFFF) || c == 0x2028 || c == 0x2029)
                continue;
            line += QChar(char16_t(c));
            const auto found = byteOf.constFind(char16_t(c));
            // A character without a byte adds a '?' and is counted; the question mark itself is in
            // the hash and is not. Of the 65536 values 2050 are skipped, which leaves 63486, and
            // 255 of those have a byte, so 63231 are expected as unmapped.
            bytes += found == byteOf.cend() ? '?' : *found;
            unmapped += found == byteOf.cend() ? 1 : 0;
        }
        const QString path = m_dir->filePath(u"Konvertor.txt"_s);

        QCOMPARE(historyfile::write(path, {line}), notesFor(unmapped));

        const QByteArray written = fileBytes(path);
        QCOMPARE(written.size(), bytes.size());
        // With surrogates and separators gone, each unit of the line gives one byte, so the same
        // index works for line, bytes and written. The sizes are compared first to keep it in
        // range. Going byte by byte names the first character that differs.
        for (qsizetype i = 0; i < bytes.size(); ++i)
            QVERIFY2(written[i] == bytes[i],
                     qPrintable(u"U+%1 written as 0x%2, expected 0x%3"_s
                                    .arg(int(line[i].unicode()), 4, 16, QLatin1Char('0'))
                                    .arg(uchar(written[i]), 2, 16, QLatin1Char('0'))
                                    .arg(uchar(bytes[i]), 2, 16, QLatin1Char('0'))));
    }

    void replacesOrCreatesFile_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("existing");
        QTest::addColumn<bool>("readOnlyFolder");

        QTest::newRow("existing file") << u"Konvertor.txt"_s << true << false;
        // No room left in the name for a temporary suffix beside it.
        QTest::newRow("new file, 249-byte name") << nameOfBytes(249) << false << false;
        QTest::newRow("existing file, 249-byte name") << nameOfBytes(249) << true << false;
        QTest::newRow("new file, 255-byte name") << nameOfBytes(255) << false << false;
        // 255 bytes is the longest name Linux file systems commonly take, so nothing at all can be
        // appended to it. The save has to find a temporary name that is not built from this one.
        QTest::newRow("existing file, 255-byte name") << nameOfBytes(255) << true << false;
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
        // Mode 640 differs from the 644 that a new file gets under the usual umask, so a
        // replacement created with default permissions is noticed at the end of the test.
        const QFile::Permissions mode = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
        if (existing) {
            // The old text is longer than the new one on purpose: a save that wrote over the file
            // without cutting it would leave a tail behind and fail the comparison of bytes.
            UITEST_CALL(writeRaw(path, "older and much longer contents\r\nsecond line\r\n"));
            QVERIFY(QFile::setPermissions(path, mode));
        }
        // Set up before the folder is locked, so it is unlocked again however the function ends: a
        // failed check and a QSKIP both return early. The existing file has to be written before
        // the lock as well.
        const auto restore = qScopeGuard([&] {
            if (readOnlyFolder)
                testfiles::makeWritable(m_dir->path());
        });
        if (readOnlyFolder && !testfiles::makeReadOnly(m_dir->path()))
            QSKIP("no way to make a folder read-only for this user here");

        QCOMPARE(saveError(path, {u"ff[16] = 255[10]"_s}), QString());

        QCOMPARE(fileBytes(path), QByteArray("ff[16] = 255[10]"));
        // The folder may hold the saved file and nothing else. Hidden entries are listed too,
        // since temporary names begin with a dot.
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{name});
        if (existing) {
            // On Unix, permissions also reports what the current user may do, in separate flags.
            // The mask leaves just the nine owner, group and other bits, which can be compared
            // with the mode set above.
            const QFile::Permissions modeBits = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                                QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
            QVERIFY2((QFile::permissions(path) & modeBits) == mode, "a replaced file keeps its permissions");
        }
    }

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
        // The folder under the target's name is not empty: kept.txt is in the snapshot, so a save
        // that cleared the folder away to make room for its file would be noticed.
        QTest::newRow("directory as the path")
            << u"Konvertor.txt"_s << u"Konvertor.txt"_s << u"Konvertor.txt/kept.txt"_s << false << false;
        QTest::newRow("directory with a 255-byte name as the path")
            << longName << longName << longName + u"/kept.txt"_s << false << false;
        // NAME_MAX is the longest name allowed, so this is one byte too many and the system
        // refuses it whatever the folder's state.
        QTest::newRow("file name too long")
            << QString(NAME_MAX + 1, u'a') << QString() << QString() << false << false;
        QTest::newRow("read-only folder, no file")
            << u"locked/Konvertor.txt"_s << u"locked"_s << QString() << true << false;
        QTest::newRow("read-only folder, no file with a 255-byte name")
            << u"locked/"_s + longName << u"locked"_s << QString() << true << false;
        QTest::newRow("read-only folder with a read-only existing file")
            << u"locked/Konvertor.txt"_s << u"locked"_s << u"locked/Konvertor.txt"_s << true << true;
        // The folder stays writable here. Renaming a new file over an old one asks only for rights
        // on the folder, so the row demands that a save respects the file's own read-only state
        // too.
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

        if (!folder.isEmpty()) {
            QVERIFY(QDir(m_dir->path()).mkpath(folder));
        }
        if (!existing.isEmpty()) {
            UITEST_CALL(writeRaw(m_dir->filePath(existing), "old contents\r\n"));
        }
        const QString folderPath = m_dir->filePath(folder);
        const QString existingPath = m_dir->filePath(existing);
        // Declared before anything is locked: if the file can be made read-only and the folder
        // cannot, the QSKIP in between still unlocks the file. An empty folder or existing column
        // gives a path to the scratch folder itself, which is not touched because the flags are
        // then false.
        const auto restore = qScopeGuard([&] {
            if (readOnlyFolder)
                testfiles::makeWritable(folderPath);
            if (readOnlyFile)
                testfiles::makeWritable(existingPath);
        });
        if (readOnlyFile && !makeFileReadOnly(existingPath))
            QSKIP("no way to make a file read-only for this user here");
        if (readOnlyFolder && !testfiles::makeReadOnly(folderPath))
            QSKIP("no way to make a folder read-only for this user here");
        // Taken once everything is in place, with the locks on, so that the comparison at the end
        // sees only what the save did.
        const QMap<QString, QByteArray> before = snapshot(m_dir->path());

        try {
            historyfile::write(path, {u"new contents"_s});
            // Reached only when write returned normally. An exception of another type is not
            // caught below and fails the test as well: a refusal has to arrive as PlatformError
            // with this text.
            QFAIL("the save must fail");
        } catch (const platform::PlatformError& e) {
            QCOMPARE(e.message(), expected::msg::cannotCreate(path));
        }
        QVERIFY2(snapshot(m_dir->path()) == before,
                 "a failed save leaves every file as it was and no temporary file behind");
    }

    void specialTargetsAreLeftAlone_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("throughLink");
        // Four kinds, each addressed directly and through a symbolic link, give eight rows. newRow
        // takes the name as it is, while addRow formats it.
        for (const char* kind : {"fifo", "socket", "character device", "block device"}) {
            QTest::newRow(kind) << QString::fromLatin1(kind) << false;
            QTest::addRow("%s, through a link", kind) << QString::fromLatin1(kind) << true;
        }
    }
    void specialTargetsAreLeftAlone() {
        QFETCH(QString, kind);
        QFETCH(bool, throughLink);
        const QString node = m_dir->filePath(u"node"_s);
        const QByteArray name = encoded(node);
        bool made = false;
        // A plain open of a fifo for writing waits until somebody reads from it, and nobody does
        // here. A save that opened its target without looking at its kind would hang the test
        // instead of failing it.
        if (kind == u"fifo")
            made = ::mkfifo(name.constData(), 0666) == 0;
        else if (kind == u"socket")
            made = makeSocketNode(node);
        else if (kind == u"character device") // what /dev/null is
            made = ::mknod(name.constData(), S_IFCHR | 0666, makedev(1, 3)) == 0;
        else
            made = ::mknod(name.constData(), S_IFBLK | 0660, makedev(7, 255)) == 0;
        // Only device nodes may be missing without a failure, as making them needs a privilege. A
        // fifo or a socket that cannot be made fails the check that follows.
        if (!made && kind.endsWith(u"device"))
            QSKIP("only root makes device nodes");
        QVERIFY2(made, qPrintable(u"no "_s + kind + u" here: "_s + QString::fromLocal8Bit(strerror(errno))));
        const QString path = throughLink ? m_dir->filePath(u"link"_s) : node;
        // The link's text is relative and is resolved from the folder that holds the link, so it
        // leads to the node beside it.
        if (throughLink)
            QCOMPARE(::symlink("node", encoded(path).constData()), 0);
        const NodeState before = NodeState::of(node);

        // The message must contain the path the caller gave. Through a link that is the link's own
        // path and not the node it leads to.
        QCOMPARE(saveError(path, {u"new contents"_s}), expected::msg::cannotCreate(path));

        const NodeState after = NodeState::of(node);
        // Both checks are needed: sameNode finds a replacement by a new node, sameKeeping a change
        // of mode, owner or attributes on the old one.
        QVERIFY2(after.sameNode(before) && after.sameKeeping(before),
                 qPrintable(u"the node stays as it was: "_s + after.describe()));
        const QStringList names = throughLink ? QStringList{u"link"_s, u"node"_s} : QStringList{u"node"_s};
        QCOMPARE(namesIn(m_dir->path()), names);
    }

    void pseudoFilesAreRefused_data() {
        QTest::addColumn<QString>("how");
        // /proc/<pid>/comm: the process's name, which a write would change.
        QTest::newRow("a file in /proc") << u"comm"_s;
        QTest::newRow("a file in /proc through a link") << u"link to comm"_s;
        QTest::newRow("an open file by its /proc/self/fd link") << u"fd"_s;
        // The link's text names the file as "<path> (deleted)": nothing of that name may appear.
        QTest::newRow("a deleted file by its /proc/self/fd link") << u"deleted fd"_s;
    }
    void pseudoFilesAreRefused() {
        QFETCH(QString, how);
        const QString comm = u"/proc/%1/comm"_s.arg(::getpid());
        // The name is read before the save because a write to comm succeeds for the process
        // itself: without the comparison afterwards, the test program could be renamed unnoticed.
        const QByteArray name = fileBytes(comm);
        const QString file = m_dir->filePath(u"Konvertor.txt"_s);
        UITEST_CALL(writeRaw(file, "old contents"));
        // Opened before the file is unlinked. The descriptor keeps the contents alive in the
        // deleted case, and the check at the end reads them back through it.
        const int fd = ::open(encoded(file).constData(), O_RDWR | O_CLOEXEC);
        QVERIFY(fd >= 0);
        const auto closeIt = qScopeGuard([fd]() { ::close(fd); });
        if (how == u"deleted fd")
            QCOMPARE(::unlink(encoded(file).constData()), 0);
        QString path = comm;
        if (how == u"link to comm") {
            path = m_dir->filePath(u"link"_s);
            QCOMPARE(::symlink(encoded(comm).constData(), encoded(path).constData()), 0);
        } else if (how.endsWith(u"fd")) {
            // Serves both the open and the deleted file, since both values end in "fd". The save
            // runs in this same process, so /proc/self leads it to this descriptor.
            path = u"/proc/self/fd/%1"_s.arg(fd);
        }
        // Listed after the unlink, so for the deleted file the list is empty and must still be
        // empty after the save.
        const QStringList names = namesIn(m_dir->path());

        QCOMPARE(saveError(path, {u"new contents"_s}), expected::msg::cannotCreate(path));

        QCOMPARE(fileBytes(comm), name);
        QByteArray kept(64, '\0');
        // pread goes through the descriptor and so works for a file that no longer has a name. On
        // an error its -1 becomes length 0, and the empty result fails the comparison.
        kept.truncate(std::max<ssize_t>(::pread(fd, kept.data(), size_t(kept.size()), 0), 0));
        QCOMPARE(kept, QByteArray("old contents"));
        QCOMPARE(namesIn(m_dir->path()), names);
    }

    void anothersFileInASharedFolderIsRefused_data() {
        QTest::addColumn<int>("folderMode");
        QTest::addColumn<bool>("folderOfNobody");
        QTest::addColumn<bool>("fileOfNobody");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<bool>("secondName"); // planted beside the folder
        // The rows follow one rule. In a sticky folder that group or others may write into, a file
        // is refused unless it belongs to this user or to the folder's owner, and a file with a
        // second name is refused even when it is this user's. In other folders the save goes
        // through.
        QTest::newRow("sticky world-writable folder, another's file")
            << 01777 << false << true << false << false;
        QTest::newRow("sticky world-writable folder, my own file")
            << 01777 << false << false << true << false;
        QTest::newRow("sticky world-writable folder of the file's owner")
            << 01777 << true << true << true << false;
        QTest::newRow("world-writable folder, not sticky") << 0777 << false << true << true << false;
        QTest::newRow("sticky group-writable folder, another's file")
            << 01775 << false << true << false << false;
        // The sticky bit alone changes nothing: with mode 1755 only the folder's owner could have
        // put a file there, so another user's file is saved to.
        QTest::newRow("sticky folder only its owner writes into") << 01755 << false << true << true << false;
        QTest::newRow("sticky world-writable folder, my own file with a second name")
            << 01777 << false << false << false << true;
        QTest::newRow("sticky group-writable folder, my own file with a second name")
            << 01775 << false << false << false << true;
        QTest::newRow("not sticky, my own file with a second name") << 0777 << false << false << true << true;
    }
    void anothersFileInASharedFolderIsRefused() {
        // Another user may put a file under the name this user is about to save to, in /tmp say; the
        // history must not go to them.
        QFETCH(int, folderMode);
        QFETCH(bool, folderOfNobody);
        QFETCH(bool, fileOfNobody);
        QFETCH(bool, saved);
        QFETCH(bool, secondName);
        if (!isRoot())
            QSKIP("only root plants a file as another user here; saveprocess_test runs saves as nobody");
        QVERIFY(QDir(m_dir->path()).mkdir(u"shared"_s));
        const QByteArray shared = encoded(m_dir->filePath(u"shared"_s));
        const QString path = m_dir->filePath(u"shared/Konvertor.txt"_s);
        UITEST_CALL(writeRaw(path, "planted"));
        // Everybody may write to the file, so a refusal cannot come from its permission bits and
        // must come from the rule on folders and owners.
        QCOMPARE(::chmod(encoded(path).constData(), 0666), 0);
        if (fileOfNobody)
            QCOMPARE(::chown(encoded(path).constData(), nobodyUser(), nobodyGroup()), 0);
        // chmod sets the mode exactly. A mode given when the folder is made would be cut by the
        // umask, and rows such as 1777 depend on the write bits for others.
        QCOMPARE(::chmod(shared.constData(), mode_t(folderMode)), 0);
        if (folderOfNobody)
            QCOMPARE(::chown(shared.constData(), nobodyUser(), nobodyGroup()), 0);
        // The second name goes outside the shared folder, so the listing of that folder at the end
        // still expects one entry. It is made before the state is recorded, which therefore holds
        // a link count of 2.
        if (secondName)
            QCOMPARE(
                ::link(encoded(path).constData(), encoded(m_dir->filePath(u"planted link"_s)).constData()),
                0);
        const NodeState before = NodeState::of(path);

        const QString error = saveError(path, {u"new contents"_s});

        const NodeState after = NodeState::of(path);
        // Checked for both outcomes. After a successful save, another user's file still belongs to
        // that user and a file with two names still has both.
        QVERIFY2(after.sameKeeping(before), qPrintable(u"kept: "_s + after.describe()));
        if (saved) {
            QCOMPARE(error, QString());
            QCOMPARE(after.bytes, QByteArray("new contents"));
        } else {
            // A second name of the user's own file is refused saying why; another's file, without a word.
            QCOMPARE(error, secondName
                                ? expected::msg::cannotCreate(path) + u'\n' + expected::msg::kSeveralNames
                                : expected::msg::cannotCreate(path));
            QVERIFY2(after.sameNode(before), "the planted file stays");
            QCOMPARE(after.bytes, QByteArray("planted"));
        }
        QCOMPARE(namesIn(m_dir->filePath(u"shared"_s)), QStringList{u"Konvertor.txt"_s});
    }

    void onlyAProvenCopyStopsTheSave_data() {
        QTest::addColumn<QString>("planted"); // what stands beside the file under a copy's name
        QTest::addColumn<bool>("secondName"); // the file would be written in place
        QTest::addColumn<QString>("outcome"); // refused (naming it), stays (saved beside it), removed
        // Eight kinds of planted file, each met by both ways of writing, give sixteen rows. The
        // outcome depends on the planted file alone: the two ways of writing expect the same.
        for (const bool secondName : {false, true}) {
            const char* how = secondName ? "written in place" : "replaced";
            QTest::addRow("our copy, kept while the file was written; %s", how)
                << u"kept"_s << secondName << u"refused"_s;
            QTest::addRow("our copy, cut off while made; %s", how)
                << u"copying"_s << secondName << u"removed"_s;
            QTest::addRow("our copy, spent; %s", how) << u"spent"_s << secondName << u"removed"_s;
            QTest::addRow("the former copy name, unmarked; %s", how)
                << u"former name"_s << secondName << u"stays"_s;
            QTest::addRow("a copy's name, unmarked; %s", how) << u"unmarked"_s << secondName << u"stays"_s;
            QTest::addRow("marked for another file; %s", how)
                << u"another file"_s << secondName << u"stays"_s;
            QTest::addRow("marked, with a second name; %s", how) << u"linked"_s << secondName << u"stays"_s;
            QTest::addRow("marked, another user's; %s", how)
                << u"another user's"_s << secondName << u"stays"_s;
        }
    }
    void onlyAProvenCopyStopsTheSave() {
        // A copy is ours only when it proves it: one name, this user's, marked with the device and inode
        // of the file and how far its save came. Anything else under such a name (planted in a shared
        // folder by anyone) never stands in the way, and is never named as the file's old text.
        QFETCH(QString, planted);
        QFETCH(bool, secondName);
        QFETCH(QString, outcome);
        if (planted == u"another user's" && !isRoot())
            QSKIP("only root gives a file to another user");
        const QString path = m_dir->filePath(u"Konvertor.txt"_s);
        UITEST_CALL(writeRaw(path, "old contents"));
        // A second name on the file is what makes the save write in place. A replacement would
        // leave that other name on the old contents.
        if (secondName)
            QCOMPARE(::link(encoded(path).constData(), encoded(m_dir->filePath(u"other.txt"_s)).constData()),
                     0);
        const QString copy = path + (planted == u"former name" ? u".tallirex-backup"_s
                                                               : u"-0123456789abcdef.tallirex-backup"_s);
        UITEST_CALL(writeRaw(copy, "older contents"));
        QCOMPARE(::chmod(encoded(copy).constData(), 0600), 0);
        const struct stat file = nodeAt(path);
        // Rows whose file fails the proof for another reason still carry "kept", the one state
        // that stops a save. They differ from the refused row in a single respect, so that respect
        // is what is tested.
        const QByteArray state = planted == u"copying" || planted == u"spent" ? planted.toLatin1() : "kept";
        // The mark reads "device inode state". For device 2049 and inode 77 it is "2049 77 kept",
        // and the row marked for another file gets "2049 78 kept". The file must not be written
        // anew after nodeAt, or its inode could change.
        const QByteArray mark =
            QByteArray::number(qulonglong(file.st_dev)) + ' ' +
            QByteArray::number(qulonglong(planted == u"another file" ? file.st_ino + 1 : file.st_ino)) + ' ' +
            state;
        if (planted != u"former name" && planted != u"unmarked" &&
            ::setxattr(encoded(copy).constData(), "user.tallirex.copy", mark.constData(), size_t(mark.size()),
                       0) != 0)
            QSKIP("the file system here takes no user extended attributes");
        if (planted == u"linked")
            QCOMPARE(::link(encoded(copy).constData(), encoded(m_dir->filePath(u"elsewhere"_s)).constData()),
                     0);
        if (planted == u"another user's")
            QCOMPARE(::chown(encoded(copy).constData(), nobodyUser(), nobodyGroup()), 0);
        const auto before = snapshot(m_dir->path());

        const QString error = saveError(path, {u"new contents"_s});

        if (outcome == u"refused") {
            // The refusal adds a second line that names the copy, so the user can find the old
            // text. The snapshot shows that the file and the copy are both as they were.
            QCOMPARE(error, expected::msg::cannotCreate(path) + u'\n' + expected::msg::backupLeftOver(copy));
            QCOMPARE(snapshot(m_dir->path()), before);
            // Nor is it taken for a leftover by a save of another file beside it.
            QCOMPARE(saveError(m_dir->filePath(u"another.txt"_s), {u"new contents"_s}), QString());
        } else {
            QCOMPARE(error, QString());
            QCOMPARE(fileBytes(path), QByteArray("new contents"));
        }
        // The copy is gone only in the rows that expect its removal. Where it stays, its text must
        // be untouched, even though the save beside it went through.
        QCOMPARE(QFileInfo::exists(copy), outcome != u"removed");
        if (outcome != u"removed")
            QCOMPARE(fileBytes(copy), QByteArray("older contents"));
    }

    void inPlaceLeavesNoCopy_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("short name") << u"Konvertor.txt"_s;
        // No room in the name for the copy's suffix: it takes a shorter name of its own.
        QTest::newRow("255-byte name") << nameOfBytes(255);
        QTest::newRow("255-byte Russian name") << nameOfBytes(255, true);
    }
    void inPlaceLeavesNoCopy() {
        QFETCH(QString, name);
        const QString path = m_dir->filePath(name);
        UITEST_CALL(writeRaw(path, "old contents"));
        QCOMPARE(::link(encoded(path).constData(), encoded(m_dir->filePath(u"other.txt"_s)).constData()), 0);
        const QStringList names = namesIn(m_dir->path());

        QCOMPARE(saveError(path, {u"new contents"_s}), QString());

        // Read through the other name on purpose: it has the new text only if the shared file
        // itself was written. A new file under the first name would have left the old text here.
        QCOMPARE(fileBytes(m_dir->filePath(u"other.txt"_s)), QByteArray("new contents"));
        QCOMPARE(namesIn(m_dir->path()), names);
    }

    void linksFollowedAsTheKernelProtectsThem_data() {
        QTest::addColumn<int>("folderMode");      // of the folder that holds the link
        QTest::addColumn<bool>("folderOfNobody"); // that folder belongs to the other user
        QTest::addColumn<bool>("linkOfNobody");   // the link belongs to the other user
        QTest::addColumn<bool>("onTheWay");       // the link names a folder on the way to the file
        QTest::addColumn<bool>("targetExists");
        QTest::addColumn<bool>("followed");

        // The rule is that of the kernel's protected_symlinks setting: in a sticky folder that
        // everybody may write into, a link is followed only if it belongs to the user who follows
        // it or to the folder's owner. The rows also hold for a link in the middle of the path and
        // for a target still to be created.
        QTest::newRow("sticky world-writable folder, my own link")
            << 01777 << false << false << false << true << true;
        QTest::newRow("sticky world-writable folder, my own link to a file not there yet")
            << 01777 << false << false << false << false << true;
        QTest::newRow("sticky world-writable folder, another's link")
            << 01777 << false << true << false << true << false;
        QTest::newRow("sticky world-writable folder, another's link to a file not there yet")
            << 01777 << false << true << false << false << false;
        QTest::newRow("sticky world-writable folder, another's link on the way")
            << 01777 << false << true << true << true << false;
        QTest::newRow("sticky world-writable folder, my own link on the way")
            << 01777 << false << false << true << true << true;
        QTest::newRow("sticky world-writable folder of the link's owner")
            << 01777 << true << true << false << true << true;
        QTest::newRow("world-writable folder, not sticky") << 0777 << false << true << false << true << true;
        // Write access for the group alone does not bring in the rule for links, so this one is
        // followed. The rule for files is stricter: in a folder of the same mode, another user's
        // file is refused.
        QTest::newRow("sticky folder, not world-writable") << 01775 << false << true << false << true << true;
    }
    void linksFollowedAsTheKernelProtectsThem() {
        QFETCH(int, folderMode);
        QFETCH(bool, folderOfNobody);
        QFETCH(bool, linkOfNobody);
        QFETCH(bool, onTheWay);
        QFETCH(bool, targetExists);
        QFETCH(bool, followed);
        if (!isRoot())
            QSKIP("only root plants a link as another user here; savefaults_test runs these as a user");
        QDir dir(m_dir->path());
        QVERIFY(dir.mkdir(u"shared"_s) && dir.mkdir(u"mine"_s));
        const QString target = m_dir->filePath(u"mine/Konvertor.txt"_s);
        if (targetExists)
            UITEST_CALL(writeRaw(target, "old contents"));
        // The link either is the last part of the path or stands for a folder on the way. In the
        // second case the path saved to is shared/folder/Konvertor.txt, with "folder" leading to
        // ../mine.
        const QString link = m_dir->filePath(onTheWay ? u"shared/folder"_s : u"shared/link.txt"_s);
        const QString path = onTheWay ? link + u"/Konvertor.txt"_s : link;
        const QByteArray linkText = onTheWay ? "../mine" : "../mine/Konvertor.txt";
        QCOMPARE(::symlink(linkText.constData(), encoded(link).constData()), 0);
        // lchown changes the owner of the link itself. chown would follow it and change the
        // target, or fail where the target does not exist yet.
        if (linkOfNobody)
            QCOMPARE(::lchown(encoded(link).constData(), nobodyUser(), nobodyGroup()), 0);
        const QByteArray shared = encoded(m_dir->filePath(u"shared"_s));
        QCOMPARE(::chmod(shared.constData(), mode_t(folderMode)), 0);
        if (folderOfNobody)
            QCOMPARE(::chown(shared.constData(), nobodyUser(), nobodyGroup()), 0);

        const QString error = saveError(path, {u"new contents"_s});

        if (followed) {
            QCOMPARE(error, QString());
            QCOMPARE(fileBytes(target), QByteArray("new contents"));
        } else {
            QCOMPARE(error, expected::msg::cannotCreate(path));
            // With no target beforehand, a refused save must not have created one. "<no file>" is
            // the text this check expects from fileBytes for a path with nothing there.
            QCOMPARE(fileBytes(target), targetExists ? QByteArray("old contents") : QByteArray("<no file>"));
        }
        // A save that renamed its new file over the path it was given would put a regular file in
        // the link's place and leave the target with its old text.
        QVERIFY2(S_ISLNK(nodeAt(link).st_mode), "the link stays a link");
        QByteArray text(PATH_MAX, '\0');
        // readlink adds no terminator, so the returned length cuts the buffer. A failure gives -1,
        // hence an empty text, and the comparison fails.
        text.truncate(
            std::max<ssize_t>(::readlink(encoded(link).constData(), text.data(), size_t(text.size())), 0));
        QCOMPARE(text, linkText);
        QCOMPARE(namesIn(m_dir->filePath(u"shared"_s)), QStringList{QFileInfo(link).fileName()});
        // The file is there if the save created it or if it was there before. An exact list also
        // shows that no temporary file was left beside the target.
        QCOMPARE(namesIn(m_dir->filePath(u"mine"_s)),
                 followed || targetExists ? QStringList{u"Konvertor.txt"_s} : QStringList{});
    }

    void replacedFileKeepsWhatItHad_data() {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<bool>("inPlace"); // written in place: the same file, not a new one
        QTest::newRow("mode 600") << u"mode 600"_s << false;
        QTest::newRow("mode 640") << u"mode 640"_s << false;
        QTest::newRow("mode 604") << u"mode 604"_s << false;
        QTest::newRow("mode 664 with set-group-id") << u"mode 2664"_s << false;
        QTest::newRow("another user's file and group") << u"owner nobody"_s << false;
        QTest::newRow("another group") << u"group nogroup"_s << false;
        QTest::newRow("ACL granting another user") << u"acl"_s << false;
        QTest::newRow("user extended attribute") << u"user attribute"_s << false;
        QTest::newRow("trusted extended attribute") << u"trusted attribute"_s << false;
        // The file is written before the folder gets its default ACL, so it has none itself. A new
        // file created in the folder inherits one, and a replacement has to shed it to be the same
        // as the old file.
        QTest::newRow("folder's default ACL not gained") << u"default acl"_s << false;
        QTest::newRow("second hard link") << u"hard link"_s << true;
    }
    void replacedFileKeepsWhatItHad() {
        QFETCH(QString, setup);
        QFETCH(bool, inPlace);
        const QString path = m_dir->filePath(u"Konvertor.txt"_s);
        const QByteArray file = encoded(path);
        UITEST_CALL(writeRaw(path, "older and much longer contents\r\n"));
        // A fixed starting mode, so that the rows do not depend on the umask of whoever runs the
        // tests.
        QCOMPARE(::chmod(file.constData(), 0640), 0);
        const bool needsRoot = setup.contains(u"nobody") || setup == u"trusted attribute";
        if (needsRoot && !isRoot())
            QSKIP("only root gives a file to another user or a trusted attribute");
        // Each branch below leaves the result of its one system call here, so a single check of
        // errno after the chain serves them all. No other call may come in between, as it could
        // overwrite errno.
        int done = 0;
        // The digits after "mode " are read as octal, so "mode 2664" sets the set-group-id bit
        // along with 664.
        if (setup.startsWith(u"mode "))
            done = ::chmod(file.constData(), mode_t(setup.mid(5).toInt(nullptr, 8)));
        else if (setup == u"owner nobody")
            done = ::chown(file.constData(), nobodyUser(), nobodyGroup());
        else if (setup == u"group nogroup")
            done = ::chown(file.constData(), uid_t(-1), nobodyGroup());
        else if (setup == u"acl")
            done =
                ::setxattr(file.constData(), "system.posix_acl_access", aclGranting(nobodyUser()).constData(),
                           size_t(aclGranting(nobodyUser()).size()), 0);
        else if (setup == u"user attribute")
            done = ::setxattr(file.constData(), "user.tallirex.note", "kept", 4, 0);
        else if (setup == u"trusted attribute")
            done = ::setxattr(file.constData(), "trusted.tallirex.note", "kept", 4, 0);
        else if (setup == u"default acl")
            done = ::setxattr(encoded(m_dir->path()).constData(), "system.posix_acl_default",
                              aclGranting(nobodyUser()).constData(), size_t(aclGranting(nobodyUser()).size()),
                              0);
        else if (setup == u"hard link")
            done = ::link(file.constData(), encoded(m_dir->filePath(u"other.txt"_s)).constData());
        // Only a file system without support for the attribute is a reason to skip. Other errors
        // go on to the check below and fail the row.
        if (done != 0 && (errno == ENOTSUP || errno == EOPNOTSUPP))
            QSKIP(setup.contains(u"acl") ? "the file system here has no POSIX ACLs"
                                         : "the file system here has no extended attributes");
        QVERIFY2(done == 0, qPrintable(setup + u": "_s + QString::fromLocal8Bit(strerror(errno))));
        // Recorded after the setup, so what the row has just set is what the save must keep.
        const NodeState before = NodeState::of(path);
        const QStringList names = namesIn(m_dir->path());

        QCOMPARE(saveError(path, {u"ff[16] = 255[10]"_s}), QString());

        const NodeState after = NodeState::of(path);
        QCOMPARE(after.bytes, QByteArray("ff[16] = 255[10]"));
        QVERIFY2(after.sameKeeping(before),
                 qPrintable(u"kept: "_s + before.describe() + u"\n      now: "_s + after.describe()));
        // Fixes the way of writing and not just the result: a single-named file must be a new
        // inode afterwards, and a file with two names must be the same one.
        QCOMPARE(after.sameNode(before), inPlace);
        QCOMPARE(namesIn(m_dir->path()), names);
        if (setup == u"hard link")
            QCOMPARE(fileBytes(m_dir->filePath(u"other.txt"_s)), QByteArray("ff[16] = 255[10]"));
    }

    void inPlaceWriteWaitsForTheLock_data() {
        QTest::addColumn<int>("heldMs"); // how long another holds the lock; -1: all along
        QTest::newRow("let go after half a second: saved") << 500;
        QTest::newRow("held all along: the box after a few seconds") << -1;
    }
    void inPlaceWriteWaitsForTheLock() {
        QFETCH(int, heldMs);
        const QString path = m_dir->filePath(u"Konvertor.txt"_s);
        UITEST_CALL(writeRaw(path, "old contents"));
        // A second name for the file: it is written in place.
        QCOMPARE(::link(encoded(path).constData(), encoded(m_dir->filePath(u"other.txt"_s)).constData()), 0);
        const int holder = ::open(encoded(path).constData(), O_RDWR | O_CLOEXEC);
        // Start and length stay zero, which covers the file to its end however it grows. The zero
        // l_pid is required for this kind of lock.
        struct flock whole {};
        whole.l_type = F_WRLCK;
        whole.l_whence = SEEK_SET;
        // An F_OFD_SETLK lock belongs to the open file and not to the process, so it stands
        // against the save although both run in this process. A lock taken with plain F_SETLK
        // would not conflict with its own process, and nothing would be waited for.
        QCOMPARE(::fcntl(holder, F_OFD_SETLK, &whole), 0);
        // Closing the only descriptor of this open file drops its lock. With -1 the thread ends at
        // once and the descriptor is closed after the save instead.
        std::thread letGo([holder, heldMs]() {
            if (heldMs >= 0) {
                std::this_thread::sleep_for(std::chrono::milliseconds(heldMs));
                ::close(holder);
            }
        });
        const auto start = std::chrono::steady_clock::now();

        const QString error = saveError(path, {u"new contents"_s});

        const auto waited = std::chrono::steady_clock::now() - start;
        // No check that can return early stands between the start of the thread and this join:
        // leaving the function with the thread still joinable would end the whole program. The
        // save's error is therefore kept in a variable and compared later.
        letGo.join();
        if (heldMs < 0)
            ::close(holder);
        if (heldMs >= 0) {
            QCOMPARE(error, QString());
            QCOMPARE(fileBytes(path), QByteArray("new contents"));
            // The thread may start its sleep a little before the clock is read, so 50 ms are
            // allowed: for 500 ms the save must have taken at least 450.
            QVERIFY2(waited >= std::chrono::milliseconds(heldMs - 50), "the save waited for the lock");
        } else {
            QCOMPARE(error, expected::msg::cannotCreate(path) + u'\n' + expected::msg::kBusy);
            QCOMPARE(fileBytes(path), QByteArray("old contents"));
            // The bounds are wide so that a slow machine passes: less than 2 seconds means the
            // save hardly waited, and 15 or more that it did not give up in time.
            QVERIFY2(waited >= std::chrono::seconds(2) && waited < std::chrono::seconds(15),
                     "the save waits a few seconds for the lock, then gives up");
        }
    }

    void onlyMarkedUnlockedLeftoversAreRemoved() {
        // A leftover is what a save that ended left: a temporary name, the save's mark, this user's, and
        // nobody holding its lock. Whatever else looks like one stays, a user's own file above all.
        const auto make = [this](const QString& name, bool marked) {
            UITEST_CALL(writeRaw(m_dir->filePath(name), "left over"));
            if (marked &&
                ::setxattr(encoded(m_dir->filePath(name)).constData(), kTemporaryMark, "1", 1, 0) != 0)
                QSKIP("the file system here takes no user extended attributes");
        };
        const QString leftover = u".tallirex-0123456789abcdef"_s;
        const QString locked = u".tallirex-89abcdef01234567"_s; // a save elsewhere is writing it
        const QString unmarked = u".tallirex-fedcba9876543210"_s;
        // Named as the program once named its temporary files, after a process that has ended.
        const QString usersOwn = u".tallirex-%1-0123abcd"_s.arg(endedProcessId());
        // A complete temporary name with something after it, and marked as well. It stays, so the
        // whole name has to match and not just its beginning.
        const QString notATemporaryName = u".tallirex-0123456789abcdef.txt"_s;
        UITEST_CALL(make(leftover, true));
        UITEST_CALL(make(locked, true));
        UITEST_CALL(make(unmarked, false));
        UITEST_CALL(make(usersOwn, false));
        UITEST_CALL(make(notATemporaryName, true));
        // Opened separately from the save, so the lock counts as somebody else's. The descriptor
        // must stay open until the save is done, since closing it would turn the file into one
        // more removable leftover.
        const int holder = ::open(encoded(m_dir->filePath(locked)).constData(), O_RDWR | O_CLOEXEC);
        const auto letGo = qScopeGuard([holder]() { ::close(holder); });
        struct flock whole {};
        whole.l_type = F_WRLCK;
        whole.l_whence = SEEK_SET;
        QCOMPARE(::fcntl(holder, F_OFD_SETLK, &whole), 0);
        // The list leaves out just one planted file, leftover, which meets all the conditions. The
        // others each miss one or more of them.
        QStringList kept = {locked, unmarked, usersOwn, notATemporaryName, u"Konvertor.txt"_s};
        if (isRoot()) {
            // Marked and unlocked like the removable one, with only its owner different. Giving a
            // file away takes root, so other users run the test without it.
            const QString anothers = u".tallirex-00000000fedcba98"_s;
            UITEST_CALL(make(anothers, true));
            QCOMPARE(::chown(encoded(m_dir->filePath(anothers)).constData(), nobodyUser(), nobodyGroup()), 0);
            kept << anothers;
        }
        // namesIn returns its names sorted, so the expected ones are put in order before the
        // comparison.
        kept.sort();

        QCOMPARE(saveError(m_dir->filePath(u"Konvertor.txt"_s), {u"new contents"_s}), QString());

        QCOMPARE(namesIn(m_dir->path()), kept);
    }

    void fileSizeLimitIsAFailure_data() {
        QTest::addColumn<bool>("inPlace");
        QTest::newRow("a new file beside the old one") << false;
        QTest::newRow("in place") << true;
    }
    void fileSizeLimitIsAFailure() {
        QFETCH(bool, inPlace);
        const QString path = m_dir->filePath(u"Konvertor.txt"_s);
        UITEST_CALL(writeRaw(path, "old contents"));
        if (inPlace)
            QCOMPARE(::link(encoded(path).constData(), encoded(m_dir->filePath(u"other.txt"_s)).constData()),
                     0);
        const QStringList names = namesIn(m_dir->path());
        rlimit limit{};
        QCOMPARE(::getrlimit(RLIMIT_FSIZE, &limit), 0);
        // Only the soft limit goes down. The hard limit keeps its value, so the old soft limit can
        // be restored without any privilege.
        const rlimit lowered{64, limit.rlim_max};
        QCOMPARE(::setrlimit(RLIMIT_FSIZE, &lowered), 0);

        // The text takes 1000 bytes against a limit of 64, so the write fails partway and not at
        // opening: a start of the new text may already be on disk when the save has to undo it.
        const QString error = saveError(path, {QString(1000, u'n')});

        // Restored before the first check. A failed check returns at once and would leave the
        // limit on for the tests after it, and for a test log written to a file.
        QCOMPARE(::setrlimit(RLIMIT_FSIZE, &limit), 0);
        QCOMPARE(error, expected::msg::cannotCreate(path));
        QCOMPARE(fileBytes(path), QByteArray("old contents"));
        QCOMPARE(namesIn(m_dir->path()), names);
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
        const QStringList footer = texts::footer(english ? Language::English : Language::Russian);

        // Checked before the lines are indexed: a failed QCOMPARE returns, so the accesses below
        // cannot run past the end of a shorter footer.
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
        // The returned notes are not looked at: a character turned into '?' shows up in the
        // comparison of the text read back.
        historyfile::write(path, footer);
        QStringDecoder decoder("windows-1251");
        const QString text = decoder.decode(fileBytes(path));
        // The footer's empty first line puts a CR LF at the very start of the file, and the split
        // turns that back into an empty first entry, so the line count matches too.
        QCOMPARE(text.split(u"\r\n"_s), expected::footer(english));
    }

private:
    // Optional so that init can build a new folder for each row and cleanup can delete it; a
    // QTemporaryDir held directly would last as long as the test object.
    std::optional<QTemporaryDir> m_dir;
};

// As the program starts: an over-limit write fails instead of ending the process.
int main(int argc, char** argv) {
    // An oversized write raises SIGXFSZ, which by default ends the process. Ignored, the write
    // fails with EFBIG instead, and fileSizeLimitIsAFailure relies on that. It is called first so
    // that it is in force before a test lowers the limit.
    save::ignoreFileSizeLimitSignal();
    QCoreApplication app(argc, argv);
    HistoryFileTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "historyfile_test.moc"
