// SPDX-License-Identifier: MIT
#pragma once

// What the files of our accessible interfaces hand one another; the other layers see accessibility.h
// only. Each file does one job: the fields of one line (onelinefield.cpp), the announcements
// (announcement.cpp), the focus told before the selection (focusfirst.cpp), the events mended on their
// way to the bridge (eventmending.cpp), and the factory that puts
// them in place of Qt's (factory.cpp).

#include "textpieces.h"

#include <QAccessible>

#include <functional>

class QAccessibleInterface;
class QTextEdit;
class QComboBox;
class QLineEdit;
class QWidget;

namespace accessibility {

// ---- the fields of one line ----

// The sound of what a screen reader put in and a field refused; none until set.
void setRefusalSound(std::function<void()> sound);

// Our interface of a line edit; none for a spin box's line, which the spin box answers for.
QAccessibleInterface* lineEditInterface(QWidget* widget);
QAccessibleInterface* comboBoxInterface(QWidget* widget);

// The combo box whose typing line is line; none for any other line edit.
const QComboBox* comboOf(const QLineEdit* line);

// Has the line of combo, where it takes typing, told through it; once.
void tellLineThroughCombo(QComboBox* combo);

// The piece of all on side of offset, in the unit boundary names, as a text interface answers for it:
// its place in startOffset and endOffset ({-1, -1} and no text where there is none).
QString pieceOf(const QString& all, int offset, QAccessible::TextBoundaryType boundary, textpieces::Side side,
                int* startOffset, int* endOffset);

// ---- the texts read as lines of their own ----

// Our interface of a text read as spoken lines (speakAsLines); none for any other text edit.
QAccessibleInterface* spokenLinesInterface(QTextEdit* text);

// ---- the announcements ----

// The interfaces of the status line the spoken words come from, and of the words.
QAccessibleInterface* announcementAreaInterface(QWidget* widget);
QAccessibleInterface* announcementInterface(QWidget* widget);

// ---- the events mended on their way to the bridge ----

// Puts the mending between Qt and the screen reader's bridge (or whatever update handler was there):
// what went from a multi-line text is told as the text that went, and a change of a selection only
// where the user made it. Events pass through only while a screen reader listens.
void installEventMending();

// While one lives, a change of a selection is not the user's, whatever input is being delivered (the
// selection a held focus-in makes).
class NotTheUsers {
public:
    NotTheUsers();
    ~NotTheUsers();
    NotTheUsers(const NotTheUsers&) = delete;
    NotTheUsers& operator=(const NotTheUsers&) = delete;
};

// ---- the focus told before the selection ----

// Puts it in place for the program's run: it watches the program's events only while a screen reader
// listens.
void installFocusFirst();

} // namespace accessibility
