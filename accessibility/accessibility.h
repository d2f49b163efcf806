// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QTextEdit;
class QWidget;

// What a screen reader gets from our windows beyond Qt's own: fields of one line whose text answers
// every query at once and whole, and takes what a screen reader puts in as a paste; base fields and
// drop-down lists named by their labels whatever they hold, their value heard once; a drop-down
// list's choice spoken when the arrow keys change it; a field's focus told before its selection; and
// words spoken without moving the focus.
namespace accessibility {

// Puts our accessible interfaces in place of Qt's for line edits and combo boxes, in every window,
// dialogs included. Call before the first window's controls are built; later calls only change the
// sound. refuse is the sound of what a screen reader put in and a field refused (the program's beep).
// Until a screen reader arrives, no event of the program passes through here.
void installAccessibility(std::function<void()> refuse);

// A read-only text that stands in for a label (a message too long for one): a screen reader reads
// it as the label it replaces, its whole text as its name. Call first in its constructor: Qt keeps
// the interface it gives a widget when first asked, and setting its text or looks may ask.
void speakAsLabel(QTextEdit* text);

// A line a screen reader reads in place of what a text shows: the sentence said for a part of the text
// (a step of a working), which stands in the blocks whose user state lies in [from, to).
struct SpokenLine {
    QString text;
    bool heading = false; // heard in bold
    int from = 0;
    int to = 0;
};

// A read-only text that a screen reader reads as lines of its own, one a part of what it shows: Up and
// Down move by a line, the caret and the selection move a highlight over the parts they are on, and
// the text's caret and selection tell the lines they are on. lines is asked once the lines are first
// wanted after each change (spokenLinesChanged), never while no screen reader listens. Call first in
// its constructor, as for speakAsLabel.
void speakAsLines(QTextEdit* text, std::function<QList<SpokenLine>()> lines);
// The text shows other parts now: its lines are read anew, from the first.
void spokenLinesChanged(QTextEdit* text);

// Has a screen reader speak words from from's window without moving the focus (a result that
// appeared in a field the user is not on, the language now spoken). Nothing shows: the words come
// from a status line of no size. Does nothing while no screen reader listens.
void announce(const QWidget* from, const QString& words);

// The lines as one announcement, empty lines left out.
void announceLines(const QWidget* from, const QStringList& lines);

} // namespace accessibility
