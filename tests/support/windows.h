// SPDX-License-Identifier: MIT
#pragma once

// What the window fixtures do to the main window again and again: run the converter and the
// calculator, show the calculator, switch the language. A helper that checks fails the running test
// and returns: run it through UITEST_CALL.

#include <QString>

class TSistem;

namespace windows {

// Fills the converter's fields and presses its run button.
void convert(TSistem& window, const QString& number, const QString& from, const QString& to);

// Shows the calculator with a click on its check box, unless it shows already.
void showCalculator(TSistem& window);

// Shows the calculator, fills its fields and presses its run button; operation is the index in WhatDo
// (0 "+", 1 "-", 2 "*", -1 none).
void calculate(TSistem& window, const QString& first, const QString& firstBase, int operation,
               const QString& second, const QString& secondBase, const QString& resultBase);

// A click on the language buttons, and the window in that language.
void toEnglish(TSistem& window);
void toRussian(TSistem& window);

} // namespace windows
