// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// What a screen reader gets from our windows beyond Qt's own: line edits whose text answers every
// query quickly and whole, base fields and drop-down lists named by their labels whatever value they
// hold, a drop-down list's choice spoken when the arrow keys change it, a field's focus told before
// its caret moves, and words spoken without moving the focus.
namespace platform {

// Puts our accessible interfaces in place of Qt's for line edits and combo boxes, in every window,
// dialogs included. Call once before the first window's controls are built; later calls do nothing.
// Until a screen reader arrives, no event of the program passes through here.
void installAccessibility();

// Has a screen reader speak words from from's window without moving the focus (a result that
// appeared in a field the user is not on, the language now spoken). Nothing shows: the words come
// from a status line of no size. Does nothing while no screen reader listens.
void announce(const QWidget* from, const QString& words);

// The lines as one announcement, empty lines left out.
void announceLines(const QWidget* from, const QStringList& lines);

} // namespace platform
