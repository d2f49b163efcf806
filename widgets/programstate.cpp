// SPDX-License-Identifier: MIT
#include "programstate.h"

namespace programstate {

ProgramState& state() {
    static ProgramState state;
    return state;
}

void resetState() {
    // Assigned in place, so references already taken from state() stay valid.
    state() = ProgramState();
}

} // namespace programstate
