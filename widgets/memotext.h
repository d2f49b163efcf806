// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

class QPlainTextEdit;

// A multi-line text ("memo") as the lines a user sees.
namespace memotext {

QStringList memoLines(const QPlainTextEdit* memo);
QString memoLine(const QPlainTextEdit* memo, int index);
// The program's own writes, never an undo step: each ends the undo history of the user's typing.
// Replaces the text of an existing line in place; never adds a line.
void setMemoLine(QPlainTextEdit* memo, int index, const QString& text);
// Adds a line at the end and scrolls to it.
void appendMemoLine(QPlainTextEdit* memo, const QString& text);

// Shift+Enter in memo starts a new line as Enter does. By default it breaks the line inside itself:
// the user would see two lines where the text holds one.
void makeEveryBreakALine(QPlainTextEdit* memo);

// memo wraps its lines as ever, and still shows a pasted line of a megabyte without a space at once:
// while such a line is in it, every line wraps anywhere (see memo.cpp).
void wrapLongRunsQuickly(QPlainTextEdit* memo);

} // namespace memotext
