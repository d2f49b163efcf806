// SPDX-License-Identifier: MIT
#pragma once

// The POSIX writer's small tools: descriptors, locks, whole reads and writes, the file system a node
// lives on. Used by the safe save (safesave.h) alone.

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <utility>

namespace save::posix {

// A file descriptor, closed with its owner.
class Fd {
public:
    Fd() = default;
    explicit Fd(int fd) : m_fd(fd) {}
    Fd(Fd&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    Fd& operator=(Fd&& other) noexcept;
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() { reset(); }

    int get() const { return m_fd; }
    explicit operator bool() const { return m_fd >= 0; }
    // Hands the descriptor on, to be closed by its new owner.
    [[nodiscard]] int release() { return std::exchange(m_fd, -1); }
    void reset();
    // Closes, and says whether that worked: some file systems report a failed write only here.
    bool close();

private:
    int m_fd = -1;
};

std::optional<struct stat> statOf(int fd);
// The node named name in folder itself, a link not followed.
std::optional<struct stat> statAt(int folder, const std::string& name);
bool sameNode(const struct stat& a, const struct stat& b);
// Whether name in folder, a link not followed, is the node fd is open on.
bool namesNode(int folder, const std::string& name, int fd);

// The path through which any user may open a descriptor's file again (or link it in).
std::string procPath(int fd);
// Gives an unnamed file (O_TMPFILE) the name in folder: through /proc as any user may, or directly as a
// process allowed to (root) where /proc is missing. EEXIST where the name is taken.
bool linkUnnamed(int fd, int folder, const std::string& name);

// digits random hexadecimal digits from the kernel's generator; nothing when it gives none.
std::optional<std::string> randomHex(std::size_t digits);

// An exclusive lock on the whole file, held by the open file description (not by the process), so that
// two saves in one process exclude each other as well, and a second descriptor of the same description
// keeps it while another is closed. False, with errno, when another holds it or there are no locks.
bool tryLock(int fd);
// The same with a shared lock, which readers' locks let be.
bool tryReadLock(int fd);
// Whether a failed lock failed because another holds one, rather than for want of locks.
bool lockIsHeld(int error);

// Whether a file could not be made because the folder takes no new file (its permissions, a read-only
// file system), rather than for another reason.
bool folderTakesNoFile(int error);

// How long a save waits for what another program holds (a lock, a lease being broken), in short
// polls: no call of the save ever blocks on another program. With a caller's wait (safesave.h), as
// long as it says so.
class Patience {
public:
    Patience(std::chrono::milliseconds most, const std::function<bool(std::chrono::milliseconds)>& waiting);
    // Waits a moment; false once the time is up or the caller gave up.
    bool wait();
    // Whether the caller gave up.
    bool cancelled() const { return m_cancelled; }

private:
    std::chrono::steady_clock::time_point m_start;
    std::chrono::milliseconds m_most;
    const std::function<bool(std::chrono::milliseconds)>& m_waiting;
    bool m_cancelled = false;
};

// openat with O_NONBLOCK, so that a file under another program's lease fails at once (EWOULDBLOCK)
// instead of blocking for the kernel's lease-break time; that failure starts the lease's break, and the
// open is tried again while patience lasts. A FIFO opened so does not wait for a writer either.
Fd openPolling(int folder, const std::string& name, int flags, Patience& patience, mode_t mode = 0);

// Writes all of bytes at offset; false on any failure, a short write that makes no progress included.
bool writeAll(int fd, std::string_view bytes, off_t offset);
std::optional<std::string> readAll(int fd);

// Copies from's bytes, from its start to its end, to the start of to: no more than a piece of them in
// memory at a time. The number copied, or nothing on a failure.
std::optional<off_t> copyAll(int from, int to);
// Whether the two files hold the same bytes; nothing when one cannot be read.
std::optional<bool> sameBytes(int a, int b);

// Flushes folder's entries to the disk: a new name in it survives a power cut only then.
bool syncFolder(int folder);

// What the file system of fd's node says of itself.
struct FileSystem {
    // A pseudo file system (proc, sysfs and their kind): its "files" are the kernel's settings and
    // views, never a place for a history.
    bool pseudo = false;
    // The longest name it takes, in bytes.
    long nameMax = 255;
};
std::optional<FileSystem> fileSystemOf(int fd);

} // namespace save::posix
