// SPDX-License-Identifier: MIT
#pragma once

// The hold a save takes on a file before it changes it, so that no other save of ours changes it
// meanwhile, and the file opened again without waiting on another program's lease. Part of the POSIX
// writer (safesave.h).
//
// A lock on the file itself cannot exclude a reader: any user who may read the file can hold a read
// lock on all of it, and no exclusive lock is granted beside that. So the exclusive lock is taken on a
// lock file beside it, ".tallirex-lock-<inode>", which only those who may write the file can open:
// it has write permission alone (no reader can lock it), the file's owner and group where the system
// lets the save give them, and nothing else in it. The file itself is locked shared besides, which
// readers' locks leave be, so that a save that could make no lock file (the folder takes no new file)
// and locks the file itself exclusively still excludes ours. The lock file is removed while still
// locked; a save that then holds a lock on a removed one sees that the name leads elsewhere and starts
// again.
//
// In a shared folder anyone may put a file at that name. A lock file counts only when its owner may
// write the file, which the planter of a file there may not; a save goes past any other to the next
// name, "<name>-1", "<name>-2"..., and takes the first that is free or holds a lock file of ours. As a
// planted file can go at any moment, two saves could then hold different names: so a save that holds
// one looks at all the others, and where another save holds one it lets go of its own and starts again
// a few moments later. Of two saves that both went on, the one that looked last would have seen the
// other's lock.

#include "posixfiles.h"
#include "posixplace.h"

#include <string>

namespace save::posix {

// Opens place's node again with flags (O_RDONLY, O_WRONLY or O_RDWR), never through a link nor onto
// anything but the node the walk found; a lease on it is broken and waited for within patience.
Fd reopen(const Place& place, int flags, Patience& patience);

class Hold {
public:
    enum class Taken {
        Yes,
        // Another save, or another program that writes the file, held it all the time.
        Busy,
        // Held by another program, and no lock file could be had beside the file to go round that.
        BusyWithoutLockFile,
        // Every name the lock file may have holds another user's file that is not ours.
        TakenByStrangers,
        // The file system takes no locks.
        NoLocks,
        // Another program's lease on the file was not let go in time.
        Leased,
        Failed,
    };

    Hold(const Place& place, Patience& patience);
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;
    ~Hold();

    Taken taken() const { return m_taken; }

private:
    Taken lockFile(const Place& place, Patience& patience);
    Taken lockFirstFreeName(const Place& place, Patience& patience);
    bool anotherNameHeld(const Place& place) const;
    void letGo();
    Taken fileItself(const Place& place, Patience& patience, bool exclusive);

    int m_folder;
    std::string m_lockName; // of the lock file held, once one is
    Fd m_lockFile;
    Fd m_file;
    Taken m_taken = Taken::Failed;
};

// Whether a name is one the program gives its lock files, at any of its places.
bool isLockName(const std::string& name);
// Whether a node so named, unlocked, is a lock file that a save of this user's left (killed before it
// removed it); for root, also one given to fileOwner, the owner of the file root saves.
bool isLeftOverLock(int fd, const struct stat& st, uid_t fileOwner);

} // namespace save::posix
