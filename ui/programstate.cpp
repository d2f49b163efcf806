// SPDX-License-Identifier: MIT
#include "programstate.h"

namespace platform {

// Keeps one ProgramState, built on first use; a reset assigns over that object.
ProgramState& programState() {
    static ProgramState state;
    return state;
}

void resetProgramState() {
    programState() = ProgramState();
}

} // namespace platform
