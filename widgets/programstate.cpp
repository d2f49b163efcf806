// SPDX-License-Identifier: MIT
#include "programstate.h"

namespace program {

ProgramState& state() {
    static ProgramState state;
    return state;
}

void resetState() {
    state() = ProgramState();
}

} // namespace program
