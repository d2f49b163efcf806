// SPDX-License-Identifier: MIT
#pragma once

// A file's whole content saved safely: bytes in, an outcome out. Knows nothing of what the bytes are nor
// of the words the user is told. One writer per platform stands behind it (posixsave.cpp).

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

namespace save {

struct SaveOutcome {
    enum class Kind {
        // The file holds the new bytes, on the disk.
        Saved,
        // The file holds the new bytes, but the system would not flush the folder's entry for it to the
        // disk: a power cut may still undo the save.
        SavedNotDurably,
        // Nothing changed: the file, if there is one, holds what it held.
        Failed,
        // The old bytes could not be put back after a failed write: the file may hold neither text.
        Damaged,
    };
    // What the user is told besides, where there is more to tell than the kind.
    enum class Reason {
        None,
        // Failed: a copy of the file's old text lies beside it, left by a save cut off while writing the
        // file in place (backup names it): the file may be mixed. The copy proves it by its mark.
        CopyLeftOver,
        // Failed: the same, on a file system that keeps no marks: a file by the copy's name, this user's
        // or root's, that may not be a copy of the file's old text at all.
        CopyUnproven,
        // Failed: another save, or another program writing the file, held it all the time.
        Busy,
        // Failed: another program held the file locked, and no lock file could be had beside it.
        BusyWithoutLockFile,
        // Failed: other users' files stand at every name the lock file beside the file may have: none
        // of them can be the program's, and none is touched.
        LockTakenByStrangers,
        // Failed: the file has more than one name in a shared folder, where a second name may have been
        // planted onto another user's file.
        SeveralNames,
        // Failed: the file system takes no locks, without which saves could mix their texts.
        NoLocks,
        // Failed: another program holds a lease on the file and did not let go in time.
        Leased,
        // Failed: written in place where the folder takes no copy, the file is too long for its old
        // text to be held in memory to put back.
        TooLong,
        // Saved: but the copy of the old text (backup names it) could not be removed; the next save
        // removes it.
        CopyNotRemoved,
        // Failed: the user gave up waiting for another program (Waiting), before anything was written.
        Cancelled,
    };
    Kind kind = Kind::Failed;
    Reason reason = Reason::None;
    // A copy of the file's old text beside it, its path in the bytes the system takes: the one a cut-off
    // save left, which makes a later save refuse (Failed), the one that keeps the old text of a damaged
    // file, or the one that could not be removed. Empty where there is none.
    std::string backup;
};

// Called about every 10 ms while a save waits for another program (its lock on the file, its lease
// being broken), with how long the save has waited; false gives up, which the save honours only
// before it has written anything (it waits for nothing after). Without one, a save waits a few
// seconds at most; with one, as long as it answers true. No call of the save blocks on another
// program meanwhile.
using Waiting = std::function<bool(std::chrono::milliseconds waited)>;

// Makes bytes the whole content of the file at path (in the bytes the system takes).
SaveOutcome saveFile(std::string_view path, std::string_view bytes, const Waiting& waiting = {});

// A write beyond the file-size limit (ulimit -f) then fails like any other instead of ending the
// process, and whatever it had not saved, with SIGXFSZ. Done first thing by every program that saves.
void ignoreFileSizeLimitSignal();

} // namespace save
