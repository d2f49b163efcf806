// SPDX-License-Identifier: MIT
#pragma once

// What the whole process needs before any window: done first thing by main(), and by the programs that
// stand in for it (the tests' mains, the save driver).
namespace platform {

// A write beyond the file-size limit (ulimit -f) then fails like any other instead of ending the
// process, history and all, with SIGXFSZ.
void ignoreFileSizeLimitSignal();

// Whether the C library has the history file's code page. Checked at start, so that a C library
// without it stops the program before anything is typed.
bool historyCodePageAvailable();

} // namespace platform
