// SPDX-License-Identifier: MIT
#pragma once

// A new file made beside the one it will replace, and what saves that ended without cleaning up left
// behind. Part of the POSIX writer (safesave.h).

#include "posixfiles.h"

#include <string>
#include <sys/types.h>

namespace save::posix {

// A new file in a folder that has not yet taken its place: unnamed (O_TMPFILE) where the file system
// has them, so that a crash leaves nothing; else under a temporary name, removed again on failure.
//
// From its making until its rename, the file is locked, and while it has a temporary name it carries a
// mark (an extended attribute) where the file system takes one: a marked file that nobody holds locked
// is what a save that ended left behind, whoever made it, on this machine or another sharing the folder.
class NewFile {
public:
    NewFile(int folder, mode_t mode);
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;
    ~NewFile();

    int fd() const { return m_fd.get(); }
    explicit operator bool() const { return bool(m_fd); }
    // errno of the making that failed.
    int error() const { return m_error; }

    enum class Committed { Durably, NotDurably, No };
    // Takes name's place in the folder, whatever was there. Durably: the folder's new entry is on the
    // disk too; NotDurably: the file has its place but the folder could not be flushed, so a power cut
    // may undo it.
    Committed commit(const std::string& name);

private:
    bool linkIn();
    bool unmark();

    int m_folder;
    Fd m_fd;
    // The same open file description as m_fd, so that the lock outlives m_fd's checked close.
    Fd m_lockHolder;
    std::string m_name;
    bool m_marked = false;
    int m_error = 0;
};

// Removes the leftovers in folder: temporary files that bear the mark, belong to this user (or, for
// root, to fileOwner: root's temporary takes the owner of the file it replaces from its making) and
// are locked by nobody, and lock
// files (posixhold.h) of this user's that nobody holds. Nothing else is removed, whatever its name, nor any
// temporary file where the file system takes no mark.
void removeLeftovers(int folder, uid_t fileOwner);

// Whether a name is one the program gives its temporary files.
bool isTemporaryName(const std::string& name);

} // namespace save::posix
