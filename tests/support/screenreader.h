// SPDX-License-Identifier: MIT
#pragma once

// A screen reader's arrival, for the tests of what it is told: Qt turns its accessibility on when a
// platform's bridge finds a reader listening, and offers that switch to its platforms only.

#include <QAccessible>

namespace screenreader {

// Turns accessibility on as a screen reader's arrival would, with handler standing in for the bridge:
// every accessibility event goes to it. Fails the running test unless accessibility is then on.
void arrive(QAccessible::UpdateHandler handler);

} // namespace screenreader
