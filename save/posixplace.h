// SPDX-License-Identifier: MIT
#pragma once

// Where a path leads, every link on the way followed as the kernel follows it under
// fs.protected_symlinks = 1, whatever this machine's setting. Part of the POSIX writer (safesave.h).

#include "posixfiles.h"

#include <optional>
#include <string>
#include <sys/stat.h>

namespace save::posix {

struct Place {
    Fd folder;                       // O_PATH
    std::string folderPath;          // the folder as the walk came to it, links replaced by their text
    std::string name;                // in the folder
    Fd node;                         // O_PATH, the node itself; none when nothing is there yet
    std::optional<struct stat> stat; // of the node
};

// The folder and name that path comes to. Nothing when a link on the way may not be followed (another
// user's in a sticky world-writable folder, any link on a pseudo file system), when a folder on the way
// is missing or no folder, or when the path names a folder.
std::optional<Place> locate(const std::string& path);

// Whether place's name still leads to fd's file: no other save (nor any other program) has put another
// file in its place.
bool stillLeadsTo(const Place& place, int fd);

// Whether this user may write into place's node as the kernel lets a process open an existing file
// with O_CREAT under fs.protected_regular = 2, whatever this machine's setting: in a sticky folder that
// others or its group may write into, only a file of this user's or of the folder's owner, and only
// with one name. Another user can plant a file (or a second name for one) there under a name this user
// is about to save to, and would get the history. SeveralNames for a file of this user's there with
// another name.
enum class MayWrite { Yes, NotOwn, SeveralNames };
MayWrite mayWriteInto(const Place& place);

} // namespace save::posix
