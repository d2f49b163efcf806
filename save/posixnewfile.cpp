// SPDX-License-Identifier: MIT
#include "posixnewfile.h"

#include "posixhold.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <string_view>
#include <sys/xattr.h>
#include <unistd.h>

namespace save::posix {

namespace {

constexpr std::string_view kTemporaryPrefix = ".tallirex-";
constexpr std::size_t kTemporaryDigits = 16;

// The mark of a temporary file while it has a name.
constexpr const char* kMark = "user.tallirex.temporary";

std::optional<std::string> temporaryName() {
    const auto digits = randomHex(kTemporaryDigits);
    if (!digits)
        return std::nullopt;
    return std::string(kTemporaryPrefix) + *digits;
}

bool hasMark(int fd) {
    return ::fgetxattr(fd, kMark, nullptr, 0) >= 0;
}

} // namespace

bool isTemporaryName(const std::string& name) {
    if (name.size() != kTemporaryPrefix.size() + kTemporaryDigits || !name.starts_with(kTemporaryPrefix))
        return false;
    return std::all_of(name.begin() + kTemporaryPrefix.size(), name.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

NewFile::NewFile(int folder, mode_t mode) : m_folder(folder) {
    m_fd = Fd(::openat(folder, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, mode));
    if (!m_fd && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
        for (int attempt = 0; attempt < 8 && !m_fd; ++attempt) {
            const auto name = temporaryName();
            if (!name)
                break;
            m_name = *name;
            m_fd = Fd(
                ::openat(folder, m_name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
            if (!m_fd && errno != EEXIST)
                break;
        }
        if (!m_fd)
            m_name.clear();
    }
    m_error = m_fd ? 0 : errno;
    if (!m_fd)
        return;
    // Locked, then marked, at once: a named file that a kill left before its mark is never taken for a
    // leftover, and stays. A file that cannot be held locked until its rename is never marked (or loses
    // its mark at once): it could not be told from a leftover.
    if (!tryLock(m_fd.get()))
        return;
    m_marked = ::fsetxattr(m_fd.get(), kMark, "1", 1, XATTR_CREATE) == 0;
    m_lockHolder = Fd(::fcntl(m_fd.get(), F_DUPFD_CLOEXEC, 0));
    if (!m_lockHolder)
        unmark();
}

NewFile::~NewFile() {
    if (!m_name.empty())
        ::unlinkat(m_folder, m_name.c_str(), 0);
}

NewFile::Committed NewFile::commit(const std::string& name) {
    if (m_name.empty() && !linkIn())
        return Committed::No;
    // The writer closes before the rename, past which a failure could no longer be undone; the lock
    // stays with its second descriptor (a close flushes each descriptor, so this one reports as the
    // last would). The mark goes just before the rename, so that the file never takes its place
    // carrying it.
    if (!m_fd.close() || !unmark() || ::renameat(m_folder, m_name.c_str(), m_folder, name.c_str()) != 0)
        return Committed::No;
    m_name.clear();
    const bool durable = syncFolder(m_folder);
    m_lockHolder.reset();
    return durable ? Committed::Durably : Committed::NotDurably;
}

// Gives the unnamed file a temporary name.
bool NewFile::linkIn() {
    for (int attempt = 0; attempt < 8; ++attempt) {
        const auto name = temporaryName();
        if (!name)
            return false;
        if (linkUnnamed(m_fd.get(), m_folder, *name)) {
            m_name = *name;
            return true;
        }
        if (errno != EEXIST)
            return false;
    }
    return false;
}

bool NewFile::unmark() {
    if (!m_marked)
        return true;
    const int fd = m_fd ? m_fd.get() : m_lockHolder.get();
    m_marked = !(::fremovexattr(fd, kMark) == 0 || errno == ENODATA);
    return !m_marked;
}

void removeLeftovers(int folder, uid_t fileOwner) {
    Fd listing(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    DIR* dir = listing ? ::fdopendir(listing.get()) : nullptr;
    if (!dir)
        return;
    (void)listing.release(); // closed with dir
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name(entry->d_name);
        const bool lock = isLockName(name);
        if (!lock && !isTemporaryName(name))
            continue;
        const auto named = statAt(folder, name);
        // Root's temporary and lock file for another user's file are that user's from their making: root
        // removes them too.
        const bool own =
            named && (named->st_uid == ::geteuid() || (::geteuid() == 0 && named->st_uid == fileOwner));
        if (!named || !S_ISREG(named->st_mode) || !own)
            continue;
        // A lock file has write permission alone.
        const Fd file(::openat(folder, name.c_str(),
                               (lock ? O_WRONLY : O_RDWR) | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        const auto opened = file ? statOf(file.get()) : std::nullopt;
        if (!opened || !sameNode(*opened, *named))
            continue;
        // Locked while removed, so that no save can be holding it meanwhile.
        if (lock ? isLeftOverLock(file.get(), *opened, fileOwner)
                 : hasMark(file.get()) && tryLock(file.get()))
            ::unlinkat(folder, name.c_str(), 0);
    }
    ::closedir(dir);
}

} // namespace save::posix
