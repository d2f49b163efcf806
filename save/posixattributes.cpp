// SPDX-License-Identifier: MIT
#include "posixattributes.h"

#include "posixfiles.h"

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

namespace save::posix {

namespace {

std::optional<std::string> attribute(int fd, const char* name) {
    for (ssize_t size = ::fgetxattr(fd, name, nullptr, 0); size >= 0;) {
        std::string value(std::size_t(size), '\0');
        const ssize_t got = ::fgetxattr(fd, name, value.data(), value.size());
        if (got >= 0 && got <= size)
            return value.substr(0, std::size_t(got));
        if (got < 0 && errno != ERANGE)
            break;
        size = ::fgetxattr(fd, name, nullptr, 0);
    }
    return std::nullopt;
}

// The names of fd's extended attributes; nothing when they cannot be read, empty where the file
// system has none.
std::optional<std::vector<std::string>> attributeNames(int fd) {
    for (ssize_t size = ::flistxattr(fd, nullptr, 0); size >= 0;) {
        std::string names(std::size_t(size), '\0');
        const ssize_t got = ::flistxattr(fd, names.data(), names.size());
        if (got >= 0 && got <= size) {
            std::vector<std::string> result;
            std::size_t start = 0;
            while (start < std::size_t(got)) {
                const std::size_t end = std::min(names.find('\0', start), std::size_t(got));
                if (end > start)
                    result.push_back(names.substr(start, end - start));
                start = end + 1;
            }
            return result;
        }
        if (got < 0 && errno != ERANGE)
            break;
        size = ::flistxattr(fd, nullptr, 0);
    }
    if (errno == ENOTSUP)
        return std::vector<std::string>();
    return std::nullopt;
}

constexpr const char* kAccessAcl = "system.posix_acl_access";

// What a failed change of owner or attribute means. Only answers that say the thing cannot be had
// send the save in place; anything else (no room, no quota left, a disk error) would fail an in-place
// write as well, or worse, half way.
TakenOver refused(bool attributeCall) {
    if (errno == EPERM || errno == ENOTSUP || (attributeCall && errno == EACCES))
        return TakenOver::CannotBeHad;
    return TakenOver::Failed;
}

} // namespace

TakenOver takeOverAttributes(int fresh, int old, const struct stat& oldStat) {
    const auto mine = statOf(fresh);
    if (!mine)
        return TakenOver::Failed;
    // ENOSYS: a file system that keeps no owners (FAT through FUSE), where every file has the mount's.
    if ((mine->st_uid != oldStat.st_uid || mine->st_gid != oldStat.st_gid) &&
        ::fchown(fresh, oldStat.st_uid, oldStat.st_gid) != 0 && errno != ENOSYS)
        return refused(false);
    const auto names = attributeNames(old);
    if (!names)
        return TakenOver::Failed;
    for (const std::string& name : *names) {
        const auto value = attribute(old, name.c_str());
        if (!value)
            return TakenOver::Failed;
        // The system may have given the new file the same already (a security label).
        if (attribute(fresh, name.c_str()) == value)
            continue;
        if (::fsetxattr(fresh, name.c_str(), value->data(), value->size(), 0) != 0)
            return refused(true);
    }
    // A default ACL of the folder went to the new file; the old file had no ACL of its own.
    if (std::find(names->begin(), names->end(), kAccessAcl) == names->end() && attribute(fresh, kAccessAcl) &&
        ::fremovexattr(fresh, kAccessAcl) != 0)
        return refused(true);
    // Last: a change of owner clears the set-user-ID and set-group-ID bits. Asked only where the mode
    // differs: a file system that keeps no modes answers ENOSYS, and every file there has the same.
    const auto now = statOf(fresh);
    if (!now)
        return TakenOver::Failed;
    if ((now->st_mode & 07777) != (oldStat.st_mode & 07777) &&
        ::fchmod(fresh, oldStat.st_mode & 07777) != 0 && errno != ENOSYS)
        return refused(false);
    return TakenOver::All;
}

} // namespace save::posix
