// SPDX-License-Identifier: MIT
#include "historyfile.h"

#include "platformerror.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <deque>
#include <dirent.h>
#include <fcntl.h>
#include <iconv.h>
#include <optional>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace {

// ---- the code page ----

// The C library's own converter (glibc's CP1251 module): Qt's encoder for the code page comes from
// ICU, whose converter costs about a megabyte of memory once loaded.
constexpr const char* kCodePage = "CP1251";
constexpr const char* kUtf16 = "UTF-16LE";

// Whether iconv_open gave a converter: it fails with the descriptor (iconv_t)-1.
bool opened(iconv_t converter) {
    return converter != reinterpret_cast<iconv_t>(-1); // NOLINT(performance-no-int-to-ptr): iconv's own value
}

// Every character of the code page with its byte: what iconv decodes each byte to, kept only when it
// encodes back to that very byte. Built from iconv at the first save. Encoding the text character by
// character through this table rather than handing it to iconv whole also keeps glibc from dropping
// what it silently skips (tag characters, U+E0000 to U+E007F) instead of writing a '?'.
class CodePage {
public:
    CodePage() {
        m_byteOf.fill(-1);
        const iconv_t decoder = iconv_open(kUtf16, kCodePage);
        const iconv_t encoder = iconv_open(kCodePage, kUtf16);
        if (!opened(decoder) || !opened(encoder))
            qFatal("the C library has no %s converter", kCodePage);
        for (int b = 0; b < 256; ++b) {
            const QByteArray unit = convert(decoder, QByteArray(1, char(b)));
            if (unit.size() != 2)
                continue;
            const char16_t ch = char16_t(uchar(unit[0]) | uchar(unit[1]) << 8);
            if (convert(encoder, unit) == QByteArray(1, char(b)))
                m_byteOf[ch] = qint16(b);
        }
        iconv_close(decoder);
        iconv_close(encoder);
    }

    // The text in the code page, '?' for each character outside it; count gets how many those were.
    QByteArray encode(QStringView text, qsizetype& count) const {
        QByteArray bytes;
        bytes.reserve(text.size());
        count = 0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char16_t ch = text[i].unicode();
            const qint16 byte = m_byteOf[ch];
            if (byte >= 0) {
                bytes += char(byte);
                continue;
            }
            // A surrogate pair is one character, never in the code page.
            if (QChar::isHighSurrogate(ch) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
                ++i;
            bytes += '?';
            ++count;
        }
        return bytes;
    }

private:
    // One character through cd; empty when it has no counterpart.
    static QByteArray convert(iconv_t cd, QByteArray in) {
        char out[8];
        char* inPtr = in.data();
        char* outPtr = out;
        size_t inLeft = size_t(in.size());
        size_t outLeft = sizeof out;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        const size_t converted = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
        if (converted != 0 || inLeft != 0) // failed, or mapped only approximately
            return {};
        return QByteArray(out, outPtr - out);
    }

    std::array<qint16, 0x10000> m_byteOf;
};

// The lines as the file holds them: a line or paragraph separator inside a line shows as a line
// break in the history, so it becomes one in the file too.
QString fileText(const QStringList& lines) {
    QString text = lines.join(QStringLiteral("\r\n"));
    // Done before encoding: neither separator exists in Windows-1251, so each would be written as
    // '?' and counted as unmapped.
    text.replace(QChar::LineSeparator, QStringLiteral("\r\n"));
    text.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
    return text;
}

// ---- descriptors ----

class Fd {
public:
    Fd() = default;
    explicit Fd(int fd) : m_fd(fd) {}
    Fd(Fd&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    Fd& operator=(Fd&& other) noexcept {
        if (this != &other) {
            reset();
            m_fd = std::exchange(other.m_fd, -1);
        }
        return *this;
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() { reset(); }

    int get() const { return m_fd; }
    explicit operator bool() const { return m_fd >= 0; }
    int release() { return std::exchange(m_fd, -1); }
    void reset() {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }
    // Closes, and says whether that worked: some file systems report a failed write only here.
    bool close() {
        const int fd = std::exchange(m_fd, -1);
        return fd < 0 || ::close(fd) == 0;
    }

private:
    int m_fd = -1;
};

std::optional<struct stat> statOf(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return std::nullopt;
    return st;
}

QByteArray procPath(int fd) {
    return "/proc/self/fd/" + QByteArray::number(fd);
}

// An exclusive lock on the whole file, held by this open file (not by the process), so that two saves
// in one process exclude each other as well.
bool tryLock(int fd) {
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    return ::fcntl(fd, F_OFD_SETLK, &whole) == 0;
}

bool lockWithin(int fd, std::chrono::milliseconds patience) {
    const auto until = std::chrono::steady_clock::now() + patience;
    while (!tryLock(fd)) {
        if ((errno != EAGAIN && errno != EACCES) || std::chrono::steady_clock::now() >= until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// Writes all of bytes at offset with as few calls as the system allows (one, normally); false on any
// failure, a short write that makes no progress included.
bool writeAll(int fd, const QByteArray& bytes, off_t offset) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t written =
            ::pwrite(fd, bytes.constData() + done, size_t(bytes.size() - done), offset + done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        done += written;
    }
    return true;
}

std::optional<QByteArray> readAll(int fd) {
    QByteArray bytes;
    for (;;) {
        char chunk[65536];
        const ssize_t got = ::pread(fd, chunk, sizeof chunk, off_t(bytes.size()));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return std::nullopt;
        if (got == 0)
            return bytes;
        bytes.append(chunk, got);
    }
}

// ---- where the file is ----

// The folder and name that a path comes to, every link on the way followed as the kernel follows it
// under fs.protected_symlinks = 1, whatever this machine's setting: a link in a sticky world-writable
// folder (such as /tmp) only when it belongs to this user or to the folder's owner. Another user can
// plant a link there, but never remove this user's own. The walk is done here, component by
// component, so that no link is followed without that check.
struct Place {
    Fd folder;                       // O_PATH
    QByteArray name;                 // in the folder
    Fd node;                         // O_PATH, the node itself; none when nothing is there yet
    std::optional<struct stat> stat; // of the node
};

bool mayFollow(const struct stat& link, const struct stat& folder) {
    if (link.st_uid == ::geteuid())
        return true;
    if ((folder.st_mode & (S_ISVTX | S_IWOTH)) != (S_ISVTX | S_IWOTH))
        return true;
    return folder.st_uid == link.st_uid;
}

// The components of a path; a trailing slash asks for a folder, so it ends in ".".
void pushComponents(std::deque<QByteArray>& pending, const QByteArray& path) {
    QList<QByteArray> parts = path.split('/');
    if (path.endsWith('/'))
        parts.append(".");
    for (auto it = parts.crbegin(); it != parts.crend(); ++it)
        if (!it->isEmpty())
            pending.push_front(*it);
}

std::optional<QByteArray> linkText(int link) {
    QByteArray text(256, '\0');
    for (;;) {
        const ssize_t size = ::readlinkat(link, "", text.data(), size_t(text.size()));
        if (size < 0)
            return std::nullopt;
        if (size < text.size())
            return text.left(size);
        text.resize(text.size() * 2);
    }
}

std::optional<Place> locate(const QByteArray& path) {
    if (path.isEmpty())
        return std::nullopt;
    std::deque<QByteArray> pending;
    pushComponents(pending, path);
    Fd folder(::open(path.startsWith('/') ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
    int links = 0;
    while (folder && !pending.empty()) {
        const QByteArray name = pending.front();
        pending.pop_front();
        const bool last = pending.empty();
        if (name == ".") {
            if (last)
                return std::nullopt; // a folder, never a file
            continue;
        }
        Fd node(::openat(folder.get(), name.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        if (!node) {
            if (last && errno == ENOENT)
                return Place{std::move(folder), name, Fd(), std::nullopt};
            return std::nullopt;
        }
        const auto st = statOf(node.get());
        if (!st)
            return std::nullopt;
        if (S_ISLNK(st->st_mode)) {
            const auto folderStat = statOf(folder.get());
            const auto text = linkText(node.get());
            // 40: the kernel's own limit on links in one lookup.
            if (!folderStat || !mayFollow(*st, *folderStat) || !text || text->isEmpty() || ++links > 40)
                return std::nullopt;
            pushComponents(pending, *text);
            if (text->startsWith('/'))
                folder = Fd(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
            if (pending.empty())
                return std::nullopt; // a link to "/"
            continue;
        }
        if (last) {
            if (name == "..")
                return std::nullopt;
            return Place{std::move(folder), name, std::move(node), st};
        }
        if (!S_ISDIR(st->st_mode))
            return std::nullopt;
        folder = std::move(node);
    }
    return std::nullopt;
}

// The regular file at place opened for reading and writing (or writing only), never opening what is
// not a regular file: a FIFO or a device would act on being opened.
Fd openFile(const Place& place, bool& readable) {
    for (const int mode : {O_RDWR, O_WRONLY}) {
        readable = mode == O_RDWR;
        Fd file(::open(procPath(place.node.get()).constData(), mode | O_NOCTTY | O_CLOEXEC));
        if (!file && errno == ENOENT) // no /proc: by name, then make sure it is the same file
            file = Fd(::openat(place.folder.get(), place.name.constData(),
                               mode | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        const auto st = file ? statOf(file.get()) : std::nullopt;
        if (st && S_ISREG(st->st_mode) && st->st_dev == place.stat->st_dev &&
            st->st_ino == place.stat->st_ino)
            return file;
        if (file || errno != EACCES)
            return Fd();
    }
    return Fd();
}

// ---- a new file beside the old one ----

// Temporary names carry the process id, so that a save can tell the leftovers of a save that ended
// without cleaning up (a crash, a kill) from those of a save still running.
constexpr QByteArrayView kTemporaryPrefix = ".tallirex-";

QByteArray temporaryName() {
    return kTemporaryPrefix.toByteArray() + QByteArray::number(::getpid()) + '-' +
           QByteArray::number(QRandomGenerator::global()->generate() | 0x10000000u, 16);
}

// The process id in one of our temporary names; 0 when the name is not one.
pid_t temporaryOwner(QByteArrayView name) {
    if (!name.startsWith(kTemporaryPrefix))
        return 0;
    const QList<QByteArray> parts = name.sliced(kTemporaryPrefix.size()).toByteArray().split('-');
    if (parts.size() != 2 || parts[1].size() != 8 ||
        !std::all_of(parts[1].begin(), parts[1].end(), [](char c) { return std::isxdigit(uchar(c)); }))
        return 0;
    bool number = false;
    const pid_t pid = parts[0].toInt(&number);
    return number && pid > 0 && QByteArray::number(pid) == parts[0] ? pid : 0;
}

// Removes the temporary files in folder that saves of this user left behind: their process is gone
// and no one holds their lock (a save on another machine sharing the folder would).
void removeLeftovers(int folder) {
    Fd listing(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    DIR* dir = listing ? ::fdopendir(listing.get()) : nullptr;
    if (!dir)
        return;
    listing.release(); // closed with dir
    while (const dirent* entry = ::readdir(dir)) {
        const pid_t pid = temporaryOwner(entry->d_name);
        if (pid == 0 || pid == ::getpid() || ::kill(pid, 0) == 0 || errno != ESRCH)
            continue;
        struct stat st {};
        if (::fstatat(folder, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode) ||
            st.st_uid != ::geteuid())
            continue;
        const Fd file(
            ::openat(folder, entry->d_name, O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        const auto opened = file ? statOf(file.get()) : std::nullopt;
        if (opened && opened->st_ino == st.st_ino && opened->st_dev == st.st_dev && tryLock(file.get()))
            ::unlinkat(folder, entry->d_name, 0);
    }
    ::closedir(dir);
}

// A new file in a folder that has not yet taken its place: unnamed (O_TMPFILE) where the file system
// has them, so that a crash leaves nothing; else under a temporary name, removed again on failure.
class NewFile {
public:
    NewFile(int folder, mode_t mode) : m_folder(folder) {
        m_fd = Fd(::openat(folder, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, mode));
        if (!m_fd && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
            for (int attempt = 0; attempt < 8 && !m_fd; ++attempt) {
                m_name = temporaryName();
                m_fd = Fd(::openat(folder, m_name.constData(),
                                   O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
                if (!m_fd && errno != EEXIST)
                    break;
            }
            if (!m_fd)
                m_name.clear();
        }
        m_error = m_fd ? 0 : errno;
        if (m_fd)
            tryLock(m_fd.get()); // ours alone: tells a running save from a leftover
    }
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;
    ~NewFile() {
        if (!m_name.isEmpty())
            ::unlinkat(m_folder, m_name.constData(), 0);
    }

    int fd() const { return m_fd.get(); }
    explicit operator bool() const { return bool(m_fd); }
    // errno of the creation that failed.
    int error() const { return m_error; }

    // Takes name's place in the folder, whatever was there.
    bool commit(const QByteArray& name) {
        if (m_name.isEmpty() && !linkIn())
            return false;
        // The descriptor closes before the rename: past it a failure could no longer be undone.
        if (!m_fd.close() || ::renameat(m_folder, m_name.constData(), m_folder, name.constData()) != 0)
            return false;
        m_name.clear();
        // The rename itself on the disk as well; the text is there already, so a failure here is no
        // failure of the save.
        const Fd folder(::openat(m_folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (folder)
            ::fsync(folder.get());
        return true;
    }

private:
    // Gives the unnamed file a temporary name, through /proc as any user may, or directly as a
    // process allowed to (root) where /proc is missing.
    bool linkIn() {
        for (int attempt = 0; attempt < 8; ++attempt) {
            const QByteArray name = temporaryName();
            if (::linkat(AT_FDCWD, procPath(m_fd.get()).constData(), m_folder, name.constData(),
                         AT_SYMLINK_FOLLOW) == 0 ||
                (errno == ENOENT &&
                 ::linkat(m_fd.get(), "", m_folder, name.constData(), AT_EMPTY_PATH) == 0)) {
                m_name = name;
                return true;
            }
            if (errno != EEXIST)
                return false;
        }
        return false;
    }

    int m_folder;
    Fd m_fd;
    QByteArray m_name;
    int m_error = 0;
};

// A creation that failed because the folder takes no new file (rather than for want of room, which
// an in-place write would not cure and would only make unsafe).
bool folderTakesNoFile(int error) {
    return error == EACCES || error == EPERM || error == EROFS;
}

std::optional<QByteArray> attribute(int fd, const char* name) {
    for (ssize_t size = ::fgetxattr(fd, name, nullptr, 0); size >= 0;) {
        QByteArray value(size, '\0');
        const ssize_t got = ::fgetxattr(fd, name, value.data(), size_t(value.size()));
        if (got >= 0 && got <= size)
            return value.left(got);
        if (got < 0 && errno != ERANGE)
            break;
        size = ::fgetxattr(fd, name, nullptr, 0);
    }
    return std::nullopt;
}

// The names of fd's extended attributes; nothing when they cannot be read, empty where the file
// system has none.
std::optional<QList<QByteArray>> attributeNames(int fd) {
    for (ssize_t size = ::flistxattr(fd, nullptr, 0); size >= 0;) {
        QByteArray names(size, '\0');
        const ssize_t got = ::flistxattr(fd, names.data(), size_t(names.size()));
        if (got >= 0 && got <= size) {
            QList<QByteArray> result = names.left(got).split('\0');
            result.removeAll(QByteArray());
            return result;
        }
        if (got < 0 && errno != ERANGE)
            break;
        size = ::flistxattr(fd, nullptr, 0);
    }
    if (errno == ENOTSUP)
        return QList<QByteArray>();
    return std::nullopt;
}

constexpr const char* kAccessAcl = "system.posix_acl_access";

// Gives the new file what the old one has: owner, group, extended attributes, the POSIX ACL among
// them (copied as the attribute it is stored as). False when any of it cannot be had, so that the
// old file is written in place instead and nothing is lost or gained.
bool takeOverAttributes(int fresh, int old, const struct stat& oldStat) {
    const auto mine = statOf(fresh);
    if (!mine)
        return false;
    if ((mine->st_uid != oldStat.st_uid || mine->st_gid != oldStat.st_gid) &&
        ::fchown(fresh, oldStat.st_uid, oldStat.st_gid) != 0)
        return false;
    const auto names = attributeNames(old);
    if (!names)
        return false;
    for (const QByteArray& name : *names) {
        const auto value = attribute(old, name.constData());
        if (!value)
            return false;
        // The system may have given the new file the same already (a security label).
        if (attribute(fresh, name.constData()) == value)
            continue;
        if (::fsetxattr(fresh, name.constData(), value->constData(), size_t(value->size()), 0) != 0)
            return false;
    }
    // A default ACL of the folder went to the new file; the old file had no ACL of its own.
    if (!names->contains(kAccessAcl) && attribute(fresh, kAccessAcl) &&
        ::fremovexattr(fresh, kAccessAcl) != 0)
        return false;
    // Last: a change of owner clears the set-user-ID and set-group-ID bits.
    return ::fchmod(fresh, oldStat.st_mode & 07777) == 0;
}

enum class Outcome { Done, Failed, InPlace };

// Replaces the file at place with a new one holding bytes: the file is whole or untouched.
Outcome replace(const Place& place, int old, const QByteArray& bytes) {
    if (place.stat->st_nlink > 1)
        return Outcome::InPlace; // a new file would leave the other names with the old text
    NewFile fresh(place.folder.get(), 0600);
    if (!fresh)
        return folderTakesNoFile(fresh.error()) ? Outcome::InPlace : Outcome::Failed;
    if (!takeOverAttributes(fresh.fd(), old, *place.stat))
        return Outcome::InPlace;
    const bool written =
        writeAll(fresh.fd(), bytes, 0) && ::fsync(fresh.fd()) == 0 && fresh.commit(place.name);
    return written ? Outcome::Done : Outcome::Failed;
}

bool create(const Place& place, const QByteArray& bytes) {
    // The mode a new file gets anywhere: 0666 less the umask, or the folder's default ACL.
    NewFile fresh(place.folder.get(), 0666);
    return fresh && writeAll(fresh.fd(), bytes, 0) && ::fsync(fresh.fd()) == 0 && fresh.commit(place.name);
}

// ---- in place ----

// How long a save waits for another one writing the same file in place.
constexpr std::chrono::seconds kLockPatience(3);

enum class InPlace { Done, Failed, Damaged };

// Overwrites the file where it stands. A crash in the middle cannot be undone without a new file, so
// the new bytes go in with one write, reach the disk, and only then is the file cut to their length.
// Any failure puts the old bytes back, and they are read again to be sure.
InPlace overwrite(int file, const QByteArray& bytes) {
    if (!lockWithin(file, kLockPatience))
        return InPlace::Failed;
    const auto old = readAll(file);
    if (!old)
        return InPlace::Failed;
    if (writeAll(file, bytes, 0) && ::fsync(file) == 0 && ::ftruncate(file, off_t(bytes.size())) == 0 &&
        ::fsync(file) == 0)
        return InPlace::Done;
    const bool restored = writeAll(file, *old, 0) && ::ftruncate(file, off_t(old->size())) == 0 &&
                          ::fsync(file) == 0 && readAll(file) == old;
    return restored ? InPlace::Failed : InPlace::Damaged;
}

[[noreturn]] void cannotCreate(const QString& path, bool damaged = false) {
    QString message = QStringLiteral("Cannot create file %1").arg(QDir::toNativeSeparators(path));
    if (damaged)
        message += QStringLiteral("\nСтарый текст файла вернуть не удалось: файл мог быть повреждён.");
    throw platform::PlatformError(message);
}

} // namespace

qsizetype writeHistoryFile(const QString& path, const QStringList& lines) {
    static const CodePage codePage;
    qsizetype unmapped = 0;
    const QByteArray bytes = codePage.encode(fileText(lines), unmapped);

    const auto place = locate(QFile::encodeName(path));
    if (!place)
        cannotCreate(path);
    removeLeftovers(place->folder.get());
    if (!place->node) {
        if (!create(*place, bytes))
            cannotCreate(path);
        return unmapped;
    }
    // Only the history's own kind of file is ever replaced: a FIFO, a device or a socket is left be.
    if (!S_ISREG(place->stat->st_mode))
        cannotCreate(path);
    bool readable = false;
    const Fd file = openFile(*place, readable);
    if (!file)
        cannotCreate(path);
    switch (replace(*place, file.get(), bytes)) {
    case Outcome::Done:
        return unmapped;
    case Outcome::Failed:
        cannotCreate(path);
    case Outcome::InPlace:
        break;
    }
    if (!readable) // the old bytes could not be put back
        cannotCreate(path);
    switch (overwrite(file.get(), bytes)) {
    case InPlace::Done:
        return unmapped;
    case InPlace::Failed:
        cannotCreate(path);
    case InPlace::Damaged:
        cannotCreate(path, true);
    }
    return unmapped;
}

bool historyCodePageAvailable() {
    const iconv_t encoder = iconv_open(kCodePage, kUtf16);
    if (!opened(encoder))
        return false;
    iconv_close(encoder);
    return true;
}

void ignoreFileSizeLimitSignal() {
    std::signal(SIGXFSZ, SIG_IGN);
}
