// SPDX-License-Identifier: MIT
#pragma once

#include <QStringList>

class QFont;
class QPrinter;

namespace printing {

// Prints lines on printer in font, on as many pages as they need; a line wider than the page wraps.
// A font given in pixels prints as large as the windows show it. A printer that cannot start (an
// output file that cannot be created) raises the platform error.
void printLines(QPrinter& printer, const QStringList& lines, const QFont& font);

} // namespace printing
