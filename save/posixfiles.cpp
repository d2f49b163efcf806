// SPDX-License-Identifier: MIT
#include "posixfiles.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/random.h>
#include <sys/vfs.h>
#include <thread>
#include <unistd.h>

namespace save::posix {

// Wraps the system calls that the save and its copies are built on, so that an interrupted or
// partial transfer and a file held elsewhere are dealt with in one place. Failures come back as
// false, an empty optional or an empty Fd, and callers such as Copy::keep then read errno for the
// cause. Transfers name their offsets explicitly, so the descriptor's own position neither matters
// nor moves. copyAll and sameBytes work on top of readPiece, whose short count marks the end of a
// file, while openPolling retries for as long as Patience allows.
Fd& Fd::operator=(Fd&& other) noexcept {
    // Without this test, a move onto itself would close the descriptor and leave -1.
    if (this != &other) {
        reset();
        m_fd = std::exchange(other.m_fd, -1);
    }
    return *this;
}

void Fd::reset() {
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

bool Fd::close() {
    // Forgotten before the call, so that a failed close is not tried again by the destructor:
    // Linux frees the number even then, and another open may already have it.
    const int fd = std::exchange(m_fd, -1);
    return fd < 0 || ::close(fd) == 0;
}

std::optional<struct stat> statOf(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return std::nullopt;
    return st;
}

std::optional<struct stat> statAt(int folder, const std::string& name) {
    struct stat st {};
    if (::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return std::nullopt;
    return st;
}

bool namesNode(int folder, const std::string& name, int fd) {
    const auto named = statAt(folder, name);
    const auto opened = statOf(fd);
    return named && opened && sameNode(*named, *opened);
}

bool sameNode(const struct stat& a, const struct stat& b) {
    // Inode numbers are unique only within one device, so both must match.
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

std::string procPath(int fd) {
    return "/proc/self/fd/" + std::to_string(fd);
}

bool linkUnnamed(int fd, int folder, const std::string& name) {
    // The /proc entry is a link, which must be followed to reach the file itself. errno is that of
    // the last attempt, so that takeFreshName can tell a taken name by EEXIST.
    return ::linkat(AT_FDCWD, procPath(fd).c_str(), folder, name.c_str(), AT_SYMLINK_FOLLOW) == 0 ||
           (errno == ENOENT && ::linkat(fd, "", folder, name.c_str(), AT_EMPTY_PATH) == 0);
}

std::optional<std::string> randomHex(std::size_t digits) {
    // Rounded up for an odd count: 5 digits take 3 bytes, which give 6 digits, and the last is cut
    // off below.
    std::string bytes((digits + 1) / 2, '\0');
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::getrandom(bytes.data() + got, bytes.size() - got, 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return std::nullopt;
        got += std::size_t(n);
    }
    static constexpr std::string_view kDigits = "0123456789abcdef";
    std::string text;
    for (const char byte : bytes) {
        // Unsigned first, since a negative char would give a negative index. 0xA7 gives "a7".
        const auto value = static_cast<unsigned char>(byte);
        text += kDigits[value >> 4];
        text += kDigits[value & 15];
    }
    text.resize(digits);
    return text;
}

namespace {

bool tryLockOf(int fd, short type) {
    // Start and length stay zero, which covers the file to its end however far it grows; the zero
    // l_pid is required for this kind of lock.
    struct flock whole {};
    whole.l_type = type;
    whole.l_whence = SEEK_SET;
    return ::fcntl(fd, F_OFD_SETLK, &whole) == 0;
}

} // namespace

bool tryLock(int fd) {
    return tryLockOf(fd, F_WRLCK);
}

bool tryReadLock(int fd) {
    return tryLockOf(fd, F_RDLCK);
}

bool lockIsHeld(int error) {
    // POSIX lets a system answer a conflicting lock with either.
    return error == EAGAIN || error == EACCES;
}

bool folderTakesNoFile(int error) {
    return error == EACCES || error == EPERM || error == EROFS;
}

// Keeps only a reference to waiting, which must outlive this object.
Patience::Patience(std::chrono::milliseconds most,
                   const std::function<bool(std::chrono::milliseconds)>& waiting)
    : m_start(std::chrono::steady_clock::now()), m_most(most), m_waiting(waiting) {}

bool Patience::wait() {
    if (m_cancelled)
        return false;
    const auto waited =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - m_start);
    // With a caller's wait, m_most plays no part. The caller is told the time measured before this
    // sleep, and once it refuses, later calls return false at once.
    if (m_waiting) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        m_cancelled = !m_waiting(waited);
        return !m_cancelled;
    }
    // Checked before sleeping, so the limit can be overrun by about one nap: with 50 ms, naps
    // start near 0, 20 and 40, and the call near 60 gives up.
    if (waited >= m_most)
        return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return true;
}

Fd openPolling(int folder, const std::string& name, int flags, Patience& patience, mode_t mode) {
    for (;;) {
        Fd file(::openat(folder, name.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, mode));
        if (file || errno != EWOULDBLOCK)
            return file;
        if (!patience.wait()) {
            // Set again, because the sleep or the caller's function may have changed it.
            errno = EWOULDBLOCK;
            return Fd();
        }
    }
}

bool writeAll(int fd, std::string_view bytes, off_t offset) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::pwrite(fd, bytes.data() + done, bytes.size() - done, offset + off_t(done));
        if (written < 0 && errno == EINTR)
            continue;
        // Zero counts as a failure too, or the loop could go round for ever.
        if (written <= 0)
            return false;
        done += std::size_t(written);
    }
    return true;
}

std::optional<std::string> readAll(int fd) {
    std::string bytes;
    for (;;) {
        char chunk[65536];
        // What has been read so far is the next offset.
        const ssize_t got = ::pread(fd, chunk, sizeof chunk, off_t(bytes.size()));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return std::nullopt;
        if (got == 0)
            return bytes;
        bytes.append(chunk, std::size_t(got));
    }
}

namespace {

constexpr std::size_t kPiece = 1 << 16;

// Up to size bytes of fd at offset, fewer only at its end; -1 on a failure.
ssize_t readPiece(int fd, char* into, std::size_t size, off_t offset) {
    std::size_t got = 0;
    while (got < size) {
        const ssize_t n = ::pread(fd, into + got, size - got, offset + off_t(got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return -1;
        if (n == 0)
            break;
        got += std::size_t(n);
    }
    return ssize_t(got);
}

} // namespace

std::optional<off_t> copyAll(int from, int to) {
    std::string piece(kPiece, '\0');
    off_t at = 0;
    for (;;) {
        const ssize_t got = readPiece(from, piece.data(), piece.size(), at);
        if (got < 0 || !writeAll(to, std::string_view(piece.data(), std::size_t(got)), at))
            return std::nullopt;
        at += got;
        // A short piece is the end. 70000 bytes go as 65536 and 4464; exactly 65536 need a second,
        // empty piece, which writes nothing. A longer target keeps its old tail, which
        // Copy::putBack cuts off with the returned length.
        if (std::size_t(got) < piece.size())
            return at;
    }
}

std::optional<bool> sameBytes(int a, int b) {
    std::string first(kPiece, '\0');
    std::string second(kPiece, '\0');
    for (off_t at = 0;; at += off_t(kPiece)) {
        const ssize_t one = readPiece(a, first.data(), first.size(), at);
        const ssize_t other = readPiece(b, second.data(), second.size(), at);
        if (one < 0 || other < 0)
            return std::nullopt;
        // Files of different length differ here at the latest, where the shorter one ends.
        if (one != other || first.compare(0, std::size_t(one), second, 0, std::size_t(other)) != 0)
            return false;
        if (std::size_t(one) < kPiece)
            return true;
    }
}

bool syncFolder(int folder) {
    // Opened anew for reading, since fsync refuses a descriptor opened with O_PATH.
    const Fd entries(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return entries && ::fsync(entries.get()) == 0;
}

namespace {

// The kernel's own views and settings, by the type number statfs gives their file systems.
constexpr std::array<std::uint32_t, 24> kPseudoFileSystems = {
    PROC_SUPER_MAGIC, SYSFS_MAGIC,           DEBUGFS_MAGIC,       TRACEFS_MAGIC,       SECURITYFS_MAGIC,
    SELINUX_MAGIC,    SMACK_MAGIC,           CGROUP_SUPER_MAGIC,  CGROUP2_SUPER_MAGIC,
    0x62656570, // configfs
    EFIVARFS_MAGIC,   PSTOREFS_MAGIC,        BPF_FS_MAGIC,        DEVPTS_SUPER_MAGIC,  BINFMTFS_MAGIC,
    NSFS_MAGIC,       USBDEVICE_SUPER_MAGIC,
    0x65735543, // fusectl
    0x6e667364, // nfsd
    0x67596969, // rpc_pipefs
    0x19800202, // mqueue
    PIPEFS_MAGIC,     SOCKFS_MAGIC,          ANON_INODE_FS_MAGIC,
};

} // namespace

std::optional<FileSystem> fileSystemOf(int fd) {
    struct statfs fs {};
    if (::fstatfs(fd, &fs) != 0)
        return std::nullopt;
    FileSystem result;
    // The type is a 32-bit number, held sign-extended where the field is wider.
    const auto type = static_cast<std::uint32_t>(fs.f_type);
    result.pseudo =
        std::find(kPseudoFileSystems.begin(), kPseudoFileSystems.end(), type) != kPseudoFileSystems.end();
    // Otherwise the default of 255 stands.
    if (fs.f_namelen > 0)
        result.nameMax = long(fs.f_namelen);
    return result;
}

} // namespace save::posix
