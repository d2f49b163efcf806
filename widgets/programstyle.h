// SPDX-License-Identifier: MIT
#pragma once

// How our windows are drawn: Qt's Fusion with a few changes of our own.
namespace programstyle {

// Fusion, with the dotted focus rectangle inside a focused push button (Fusion draws the focus
// and the default button alike), a gap between a button's picture and its caption, and group boxes
// framed in the palette's own colours below their caption. Sets the application's style once; later
// calls change nothing.
void apply();

} // namespace programstyle
