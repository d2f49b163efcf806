// SPDX-License-Identifier: MIT
#pragma once

#include <QAccessible>
#include <QString>

// What our accessible interfaces know of the faults of the Qt in use, found out rather than assumed
// from its version where that can be done safely.
//
// - Qt's own text lookups (QAccessibleTextInterface's textBeforeOffset, textAtOffset, textAfterOffset,
//   which Qt's line edit uses) never return for the word or the sentence at the end of a text in Qt 6.4:
//   the program hangs with the history unsaved. Asking them at run time could hang it, so the build
//   asks them, under a time limit (qtfaults/lookupprobe.cpp), and records the answer here.
// - Qt tells a screen reader that a line edit has the focus only after the field has selected its
//   text (see focusfirst.cpp). No check is safe: seeing it takes a shown window whose focus moves.
// - Qt's own line-edit interface answers a query for the run of text attributes with an empty run, and
//   Qt's combo-box interface is named by its value: faults of Qt's interfaces, which ours replace whole
//   (the program needs its own for its fields in any case); qtfaults_test watches that Qt still has them.
// - Qt's multi-line text tells what went from it as as many spaces (its text control no longer has the
//   text): eventmending.cpp mends the events from a copy of the text, always on (a Qt that tells the
//   text gets it told the same); qtfaults_test watches that Qt still has the fault.
namespace qtfaults {

// Whether the build found that Qt's own text lookups loop.
bool textLookupLoops();

enum class Side { Before, At, After };

// A lookup of the piece of text on side of offset, as QAccessibleTextInterface's are.
using TextLookup = QString (*)(const QAccessibleTextInterface& text, Side side, int offset,
                               QAccessible::TextBoundaryType boundary, int* startOffset, int* endOffset);

// Qt's own lookups.
QString qtLookup(const QAccessibleTextInterface& text, Side side, int offset,
                 QAccessible::TextBoundaryType boundary, int* startOffset, int* endOffset);

// The lookup our fields hand their queries to: Qt's own where the build found that they answer, none
// (our fields answer themselves) where they loop. Tests put a stand-in for a Qt that answers.
TextLookup textLookup();
void setTextLookup(TextLookup lookup);

} // namespace qtfaults
