// SPDX-License-Identifier: MIT
#pragma once

// The copy of a file's old text kept beside it while the file is written in place: a crash or a kill in
// the middle of that write leaves the old text there. Part of the POSIX writer (safesave.h).
//
// Each copy has a name of its own, made new (O_EXCL, never through a link) with a random part:
// "<name>-<16 hexadecimal digits>.tallirex-backup", where a name too long for that is cut between
// characters and followed by the SHA-256 of the whole name. Nothing that stands at such a name can
// make the save refuse: a copy is ours only when it proves it, a regular file with one name, this user's
// or root's, marked (the extended attribute user.tallirex.copy) with the device and inode of the file it
// belongs to and how far the save had come: "copying" (the file untouched yet), "kept" (the file being
// written), "spent" (the file whole again). Where the file system keeps no marks, a copy is judged by
// its name, owner and kind, and the user is told that it may not be a copy.

#include "posixfiles.h"
#include "posixplace.h"

#include <optional>
#include <string>
#include <string_view>

namespace save::posix {

class Copy {
public:
    Copy(const Place& place, long nameMax) : m_place(place), m_nameMax(nameMax) {}
    Copy(const Copy&) = delete;
    Copy& operator=(const Copy&) = delete;
    ~Copy() = default;

    enum class Kept { Yes, FolderTakesNoFile, Failed };
    // Made, holding the whole of file's old text, on the disk, before the file is touched; copied a
    // piece at a time, so that a file of any length can have its copy.
    Kept keep(int file);
    // Puts the copy's text back into file: whole, on the disk, and read back the same.
    bool putBack(int file) const;
    // Once the file holds a whole text again. False when the copy stays (its removal failed).
    bool remove();
    // The copy's path, empty when none was made.
    std::string path() const;

private:
    bool mark(const char* state);

    const Place& m_place;
    long m_nameMax;
    std::string m_name;
    Fd m_fd;
    bool m_marked = false;
};

// A copy that a cut-off save left while writing the file in place: its name, and whether it proves
// itself by its mark (false where the file system keeps no marks).
struct LeftOverCopy {
    std::string name;
    bool proven = true;
};

// Looks beside place's file, which this save holds, for the copies of it that saves of ours left: the
// ones made before the file was touched or after it was whole again are removed; the first that may
// hold the old text of a file left mixed is returned.
std::optional<LeftOverCopy> copyLeftOver(const Place& place, long nameMax);

// The SHA-256 of bytes, as 64 hexadecimal digits (FIPS 180-4).
std::string sha256Hex(std::string_view bytes);

} // namespace save::posix
