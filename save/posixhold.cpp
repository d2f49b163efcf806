// SPDX-License-Identifier: MIT
#include "posixhold.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <optional>
#include <string_view>
#include <sys/xattr.h>
#include <unistd.h>

namespace save::posix {

namespace {

constexpr std::string_view kLockPrefix = ".tallirex-lock-";
// Marks a lock file as the program's, for whoever looks.
constexpr const char* kLockMark = "user.tallirex.lock";

std::string lockNameOf(ino_t inode) {
    char digits[24];
    std::snprintf(digits, sizeof digits, "%llx", static_cast<unsigned long long>(inode));
    return std::string(kLockPrefix) + digits;
}

// What a lock file of ours looks like: an empty regular file with one name, write permission alone,
// made by a save of this user, of the file's owner or of root. Anything else at the name (another
// user's file planted in a shared folder) is not taken: it could be held by anyone.
bool mayBeTaken(const struct stat& lock, const struct stat& file) {
    return S_ISREG(lock.st_mode) && lock.st_nlink == 1 && (lock.st_mode & 0444) == 0 && lock.st_size == 0 &&
           (lock.st_uid == ::geteuid() || lock.st_uid == file.st_uid || lock.st_uid == 0);
}

// Gives a new lock file the file's owner and group and its owner's and group's write permission, where
// the system lets this user: whoever may write the file may then take the lock.
void giveTo(int lock, const struct stat& file) {
    const auto made = statOf(lock);
    if (!made)
        return;
    if ((made->st_uid != file.st_uid || made->st_gid != file.st_gid) &&
        ::fchown(lock, file.st_uid, file.st_gid) != 0 && made->st_gid != file.st_gid &&
        ::fchown(lock, uid_t(-1), file.st_gid) != 0) {
        // Kept as made: this user's, who takes it now.
    }
    const mode_t mode = S_IWUSR | (file.st_mode & S_IWGRP);
    if ((made->st_mode & 07777) != mode && ::fchmod(lock, mode) != 0) {
        // 0200 as made.
    }
    if (::fsetxattr(lock, kLockMark, "1", 1, 0) != 0) {
        // A file system without marks: the name, kind and owner tell it.
    }
}

Hold::Taken noLock(int error) {
    return error == ENOLCK || error == EOPNOTSUPP || error == ENOSYS ? Hold::Taken::NoLocks
                                                                     : Hold::Taken::Failed;
}

} // namespace

Fd reopen(const Place& place, int flags, Patience& patience) {
    Fd file = openPolling(AT_FDCWD, procPath(place.node.get()), flags, patience);
    if (!file && errno == ENOENT) // no /proc: by name, then make sure it is the same file
        file = openPolling(place.folder.get(), place.name, flags | O_NOFOLLOW, patience);
    if (!file)
        return Fd();
    const auto st = statOf(file.get());
    if (st && S_ISREG(st->st_mode) && sameNode(*st, *place.stat))
        return file;
    errno = ESTALE;
    return Fd();
}

Hold::Hold(const Place& place, Patience& patience)
    : m_folder(place.folder.get()), m_lockName(lockNameOf(place.stat->st_ino)) {
    m_taken = lockFile(place, patience);
    if (m_taken == Taken::Yes) {
        m_taken = fileItself(place, patience, false);
    } else if (m_taken == Taken::Failed) {
        // No lock file to be had: the file's own exclusive lock, which a reader's lock stops.
        m_taken = fileItself(place, patience, true);
        if (m_taken == Taken::Busy)
            m_taken = Taken::BusyWithoutLockFile;
    }
}

Hold::~Hold() {
    if (!m_lockFile)
        return;
    // Removed while still locked: a save waiting on it finds the name gone and starts again.
    const auto named = statAt(m_folder, m_lockName);
    const auto held = statOf(m_lockFile.get());
    if (named && held && sameNode(*named, *held))
        ::unlinkat(m_folder, m_lockName.c_str(), 0);
}

// Yes, Busy, NoLocks; Failed where no lock file can be had.
Hold::Taken Hold::lockFile(const Place& place, Patience& patience) {
    for (int attempt = 0; attempt < 64; ++attempt) {
        bool made = false;
        Fd lock(::openat(m_folder, m_lockName.c_str(),
                         O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        if (!lock && errno == ENOENT) {
            lock = Fd(::openat(m_folder, m_lockName.c_str(),
                               O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC,
                               S_IWUSR));
            if (!lock && errno == EEXIST)
                continue;
            made = bool(lock);
        }
        if (!lock)
            return Taken::Failed;
        // One made here and not taken is not left: a save waiting on it finds the name gone.
        const auto giveUp = [&](Taken taken) {
            const int error = errno;
            if (made)
                ::unlinkat(m_folder, m_lockName.c_str(), 0);
            errno = error;
            return taken;
        };
        if (made)
            giveTo(lock.get(), *place.stat);
        const auto st = statOf(lock.get());
        // Made here, it may not be what it must all the same (a file system that keeps no modes).
        if (!st || !mayBeTaken(*st, *place.stat))
            return giveUp(Taken::Failed);
        while (!tryLock(lock.get())) {
            if (!lockIsHeld(errno))
                return giveUp(noLock(errno));
            if (!patience.wait())
                return giveUp(Taken::Busy);
        }
        // The name must still lead here: a save that finished may have removed it meanwhile.
        const auto named = statAt(m_folder, m_lockName);
        if (named && sameNode(*named, *st)) {
            m_lockFile = std::move(lock);
            return Taken::Yes;
        }
    }
    return Taken::Busy;
}

Hold::Taken Hold::fileItself(const Place& place, Patience& patience, bool exclusive) {
    m_file = reopen(place, exclusive ? O_WRONLY : O_RDONLY, patience);
    if (!m_file && !exclusive && errno == EACCES) { // a file this user may write but not read
        exclusive = true;
        m_file = reopen(place, O_WRONLY, patience);
    }
    if (!m_file)
        return errno == EWOULDBLOCK ? Taken::Leased : Taken::Failed;
    while (!(exclusive ? tryLock(m_file.get()) : tryReadLock(m_file.get()))) {
        if (!lockIsHeld(errno))
            return noLock(errno);
        if (!patience.wait())
            return Taken::Busy;
    }
    return Taken::Yes;
}

bool isLockName(const std::string& name) {
    if (name.size() <= kLockPrefix.size() || !name.starts_with(kLockPrefix))
        return false;
    return name.find_first_not_of("0123456789abcdef", kLockPrefix.size()) == std::string::npos;
}

bool isLeftOverLock(int fd, const struct stat& st) {
    return S_ISREG(st.st_mode) && st.st_nlink == 1 && (st.st_mode & 0444) == 0 && st.st_size == 0 &&
           st.st_uid == ::geteuid() && tryLock(fd);
}

} // namespace save::posix
