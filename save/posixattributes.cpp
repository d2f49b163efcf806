// SPDX-License-Identifier: MIT
#include "posixattributes.h"

#include "posixfiles.h"

#include <QByteArray>
#include <QList>

#include <cerrno>
#include <optional>
#include <sys/xattr.h>
#include <unistd.h>

namespace save::posix {

namespace {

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
    if ((mine->st_uid != oldStat.st_uid || mine->st_gid != oldStat.st_gid) &&
        ::fchown(fresh, oldStat.st_uid, oldStat.st_gid) != 0)
        return refused(false);
    const auto names = attributeNames(old);
    if (!names)
        return TakenOver::Failed;
    for (const QByteArray& name : *names) {
        const auto value = attribute(old, name.constData());
        if (!value)
            return TakenOver::Failed;
        // The system may have given the new file the same already (a security label).
        if (attribute(fresh, name.constData()) == value)
            continue;
        if (::fsetxattr(fresh, name.constData(), value->constData(), size_t(value->size()), 0) != 0)
            return refused(true);
    }
    // A default ACL of the folder went to the new file; the old file had no ACL of its own.
    if (!names->contains(kAccessAcl) && attribute(fresh, kAccessAcl) &&
        ::fremovexattr(fresh, kAccessAcl) != 0)
        return refused(true);
    // Last: a change of owner clears the set-user-ID and set-group-ID bits.
    if (::fchmod(fresh, oldStat.st_mode & 07777) != 0)
        return refused(false);
    return TakenOver::All;
}

} // namespace save::posix
