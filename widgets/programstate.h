// SPDX-License-Identifier: MIT
#pragma once

#include <QStringList>

namespace programstate {

// What the program keeps outside its windows for the whole run, in one place that a test can reset.
struct ProgramState {
    // How many times beep() ran; lets tests see a swallowed key.
    int beeps = 0;
    // Qt's messages, held back while the platform starts (main.cpp).
    QStringList heldMessages;
};

ProgramState& state();
// Starts afresh: no beeps counted, nothing held.
void resetState();

} // namespace programstate
