// SPDX-License-Identifier: MIT
#pragma once

// A file's whole content saved safely: bytes in, an outcome out. Knows nothing of what the bytes are nor
// of the words the user is told. One writer per platform stands behind it (posixsave.cpp).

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
    Kind kind = Kind::Failed;
    // A copy of the file's old text beside it, its path in the bytes the system takes: the one a cut-off
    // save left, which makes a later save refuse (Failed), or the one that keeps the old text of a
    // damaged file. Empty where there is none.
    std::string backup;
};

// Makes bytes the whole content of the file at path (in the bytes the system takes).
SaveOutcome saveFile(std::string_view path, std::string_view bytes);

// A write beyond the file-size limit (ulimit -f) then fails like any other instead of ending the
// process, and whatever it had not saved, with SIGXFSZ. Done first thing by every program that saves.
void ignoreFileSizeLimitSignal();

} // namespace save
