// SPDX-License-Identifier: MIT
#pragma once

// What a new file takes over from the one it replaces. Part of the POSIX writer (safesave.h).

#include <sys/stat.h>

namespace save::posix {

enum class TakenOver {
    All,
    // The system will not give the new file all of it (this user may not give a file away, a
    // security module keeps its label, the file system has no attributes): the old file must be
    // written where it stands instead.
    CannotBeHad,
    // A failure that writing in place would not cure (no room, a disk error): the save fails.
    Failed,
};

// Gives fresh what old has: owner, group, extended attributes, the POSIX ACL among them (copied as the
// attribute it is stored as), and last the mode.
TakenOver takeOverAttributes(int fresh, int old, const struct stat& oldStat);

} // namespace save::posix
