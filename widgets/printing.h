// SPDX-License-Identifier: MIT
#pragma once

#include <QStringList>
#include <QTextFormat>

#include <functional>

class QFont;
class QPrinter;
class QTextDocument;
class QWidget;

namespace printing {

// Sets a printer up (a printer, or a PDF file) and says whether the user confirmed: the print dialog,
// or a test's stand-in.
using AskPrinter = std::function<bool(QWidget* parent, QPrinter& printer)>;

// Prints lines in font as a document called name, two centimetres from the paper's edges all round,
// on the printer that ask sets up, on as many pages as they need; nothing when the user cancels. A line
// wider than the page wraps. A font given in pixels prints as large as the windows show it. A printer
// that cannot start (an output file that cannot be created) raises the platform error. Returns whether
// the document was sent to the printer.
bool printDocument(QWidget* parent, const AskPrinter& ask, const QString& name, const QStringList& lines,
                   const QFont& font);
// A block of a printed document that has this property begins a part that is kept on one page where it
// fits: the part runs to the next such block. A longer part breaks between its blocks.
inline constexpr int kStartsPart = QTextFormat::UserProperty + 1;

// Prints a document laid out as it is, black on white, the same way; it is laid out for the printer
// on the way, its fonts in points.
bool printDocument(QWidget* parent, const AskPrinter& ask, const QString& name, QTextDocument& document);

} // namespace printing
