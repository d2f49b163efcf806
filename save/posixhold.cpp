// SPDX-License-Identifier: MIT
#include "posixhold.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <grp.h>
#include <optional>
#include <pwd.h>
#include <string_view>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

namespace save::posix {

namespace {

constexpr std::string_view kLockPrefix = ".tallirex-lock-";
// Marks a lock file as the program's, for whoever looks.
constexpr const char* kLockMark = "user.tallirex.lock";
// How many names a lock file may have beside one file: the first, then "-1" and on. Past them all a
// stranger has planted every one, and the save is refused.
constexpr int kLockNames = 32;
constexpr int kOpenLock = O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

std::string lockNameOf(ino_t inode, int place) {
    char digits[40];
    if (place == 0)
        std::snprintf(digits, sizeof digits, "%llx", static_cast<unsigned long long>(inode));
    else
        std::snprintf(digits, sizeof digits, "%llx-%d", static_cast<unsigned long long>(inode), place);
    return std::string(kLockPrefix) + digits;
}

// The shape of a lock file of ours: an empty regular file with one name and write permission alone.
bool hasLockShape(const struct stat& lock) {
    return S_ISREG(lock.st_mode) && lock.st_nlink == 1 && (lock.st_mode & 0444) == 0 && lock.st_size == 0;
}

bool inGroup(uid_t user, gid_t group) {
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(std::size_t(size > 0 ? size : 16384));
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(user, &entry, buffer.data(), buffer.size(), &found) != 0 || !found)
        return false;
    if (found->pw_gid == group)
        return true;
    std::vector<gid_t> groups(64);
    int count = int(groups.size());
    if (::getgrouplist(found->pw_name, found->pw_gid, groups.data(), &count) < 0) {
        groups.resize(std::size_t(count));
        if (::getgrouplist(found->pw_name, found->pw_gid, groups.data(), &count) < 0)
            return false;
    }
    return std::find(groups.begin(), groups.begin() + count, group) != groups.begin() + count;
}

// Whether user may write a file with file's owner, group and mode, as the kernel judges its
// permission bits: the owner by the owner's, the group's members by the group's, others by the rest.
bool mayWrite(uid_t user, const struct stat& file) {
    if (user == 0)
        return true;
    if (user == file.st_uid)
        return (file.st_mode & S_IWUSR) != 0;
    if ((file.st_mode & S_IWGRP) && inGroup(user, file.st_gid))
        return true;
    return (file.st_mode & S_IWOTH) != 0;
}

// A lock file of ours: of the right shape, and made by someone who may write the file, or by this
// user. Anything else at the name (a file a reader planted in a shared folder) is never taken nor
// touched: its owner could hold it, and a reader may not stop a save.
bool isOurs(const struct stat& lock, const struct stat& file) {
    return hasLockShape(lock) && (lock.st_uid == ::geteuid() || mayWrite(lock.st_uid, file));
}

// Gives a new lock file the file's owner and group and its write permission for those the file gives
// it, where the system lets this user: whoever may write the file may then take the lock.
void giveTo(int lock, const struct stat& file) {
    const auto made = statOf(lock);
    if (!made)
        return;
    if ((made->st_uid != file.st_uid || made->st_gid != file.st_gid) &&
        ::fchown(lock, file.st_uid, file.st_gid) != 0 && made->st_gid != file.st_gid &&
        ::fchown(lock, uid_t(-1), file.st_gid) != 0) {
        // Kept as made: this user's, who takes it now.
    }
    const mode_t mode = S_IWUSR | (file.st_mode & (S_IWGRP | S_IWOTH));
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

// Takes the lock on fd, exclusive or shared, waiting while another holds it and patience lasts.
Hold::Taken lockWaiting(int fd, bool exclusive, Patience& patience) {
    while (!(exclusive ? tryLock(fd) : tryReadLock(fd))) {
        if (!lockIsHeld(errno))
            return noLock(errno);
        if (!patience.wait())
            return Hold::Taken::Busy;
    }
    return Hold::Taken::Yes;
}

// Whether another open file description holds a lock on fd's file.
bool lockedByAnother(int fd) {
    struct flock probe {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    // One that cannot be asked is taken as held: saves must never both go on.
    return ::fcntl(fd, F_OFD_GETLK, &probe) != 0 || probe.l_type != F_UNLCK;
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

Hold::Hold(const Place& place, Patience& patience) : m_folder(place.folder.get()) {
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
    letGo();
}

// Removed while still locked: a save waiting on it finds the name gone and starts again.
void Hold::letGo() {
    if (!m_lockFile)
        return;
    if (namesNode(m_folder, m_lockName, m_lockFile.get()))
        ::unlinkat(m_folder, m_lockName.c_str(), 0);
    m_lockFile.reset();
}

// Yes, Busy, NoLocks, TakenByStrangers; Failed where no lock file can be had.
Hold::Taken Hold::lockFile(const Place& place, Patience& patience) {
    for (;;) {
        const Taken taken = lockFirstFreeName(place, patience);
        if (taken != Taken::Yes || !anotherNameHeld(place))
            return taken;
        // Another save holds a lock file at another name: this one lets go and tries again a few
        // moments later, a random number of them, so that two saves that meet do not meet again.
        letGo();
        const auto digit = randomHex(1);
        const int turns = 1 + (digit ? std::stoi(*digit, nullptr, 16) % 4 : 0);
        for (int turn = 0; turn < turns; ++turn)
            if (!patience.wait())
                return Taken::Busy;
    }
}

Hold::Taken Hold::lockFirstFreeName(const Place& place, Patience& patience) {
    for (int at = 0; at < kLockNames; ++at) {
        const std::string name = lockNameOf(place.stat->st_ino, at);
        bool strangers = false;
        for (int attempt = 0; attempt < 64 && !strangers; ++attempt) {
            bool made = false;
            Fd lock(::openat(m_folder, name.c_str(), kOpenLock));
            if (!lock && errno == ENOENT) {
                lock = Fd(::openat(m_folder, name.c_str(), kOpenLock | O_CREAT | O_EXCL, S_IWUSR));
                if (!lock && errno == EEXIST)
                    continue; // made by another meanwhile: judged again
                made = bool(lock);
            }
            if (!lock) {
                // A stranger's file or link that this user may not open: the next name.
                const int error = errno;
                const auto there = statAt(m_folder, name);
                strangers = there && !isOurs(*there, *place.stat);
                if (strangers)
                    continue;
                errno = error;
                return Taken::Failed;
            }
            // One made here and not taken is not left: a save waiting on it finds the name gone.
            const auto giveUp = [&](Taken taken) {
                const int error = errno;
                if (made)
                    ::unlinkat(m_folder, name.c_str(), 0);
                errno = error;
                return taken;
            };
            if (made)
                giveTo(lock.get(), *place.stat);
            const auto st = statOf(lock.get());
            if (!st)
                return giveUp(Taken::Failed);
            if (!isOurs(*st, *place.stat)) {
                // Made here, it may not be what it must all the same (a file system that keeps no
                // modes): no lock file can be had.
                if (made)
                    return giveUp(Taken::Failed);
                strangers = true;
                continue;
            }
            const Taken locked = lockWaiting(lock.get(), true, patience);
            if (locked != Taken::Yes)
                return giveUp(locked);
            // The name must still lead here: a save that finished may have removed it meanwhile.
            if (namesNode(m_folder, name, lock.get())) {
                m_lockFile = std::move(lock);
                m_lockName = name;
                return Taken::Yes;
            }
        }
        if (!strangers)
            return Taken::Busy;
    }
    return Taken::TakenByStrangers;
}

// Whether a lock file of ours at any name but the one held is locked by another save.
bool Hold::anotherNameHeld(const Place& place) const {
    for (int at = 0; at < kLockNames; ++at) {
        const std::string name = lockNameOf(place.stat->st_ino, at);
        if (name == m_lockName)
            continue;
        const auto there = statAt(m_folder, name);
        if (!there || !isOurs(*there, *place.stat))
            continue;
        const Fd lock(::openat(m_folder, name.c_str(), kOpenLock));
        if (!lock && errno == ENOENT)
            continue; // gone meanwhile
        // One of ours that this user cannot open may be held all the same.
        const auto st = lock ? statOf(lock.get()) : std::nullopt;
        if (!st || (isOurs(*st, *place.stat) && lockedByAnother(lock.get())))
            return true;
    }
    return false;
}

Hold::Taken Hold::fileItself(const Place& place, Patience& patience, bool exclusive) {
    m_file = reopen(place, exclusive ? O_WRONLY : O_RDONLY, patience);
    if (!m_file && !exclusive && errno == EACCES) { // a file this user may write but not read
        exclusive = true;
        m_file = reopen(place, O_WRONLY, patience);
    }
    if (!m_file)
        return errno == EWOULDBLOCK ? Taken::Leased : Taken::Failed;
    return lockWaiting(m_file.get(), exclusive, patience);
}

bool isLockName(const std::string& name) {
    if (name.size() <= kLockPrefix.size() || !name.starts_with(kLockPrefix))
        return false;
    const std::string_view rest = std::string_view(name).substr(kLockPrefix.size());
    const auto dash = rest.find('-');
    const std::string_view inode = rest.substr(0, dash);
    if (inode.empty() || inode.find_first_not_of("0123456789abcdef") != std::string_view::npos)
        return false;
    if (dash == std::string_view::npos)
        return true;
    // "-1" to the last place, written as lockNameOf writes them.
    const std::string_view place = rest.substr(dash + 1);
    if (place.empty() || place.size() > 2 || place[0] == '0' ||
        place.find_first_not_of("0123456789") != std::string_view::npos)
        return false;
    return std::stoi(std::string(place)) < kLockNames;
}

bool isLeftOverLock(int fd, const struct stat& st, uid_t fileOwner) {
    return hasLockShape(st) && (st.st_uid == ::geteuid() || (::geteuid() == 0 && st.st_uid == fileOwner)) &&
           tryLock(fd);
}

} // namespace save::posix
