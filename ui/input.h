#pragma once

#include <QString>

#include <functional>
#include <initializer_list>

class QAbstractButton;
class QWidget;

// What the keyboard does in our windows beyond Qt's defaults: key filters that swallow a typed
// character with a beep, and Enter reaching a default button.
namespace platform {

// ---- beep -------------------------------------------------------------------------------------

void beep();
// How many times beep() ran; lets tests see a swallowed key.
int beepCount();

// ---- key filters ------------------------------------------------------------------------------

using CharAccept = bool (*)(char32_t);

// Judges every character typed into field, by a key or through an input method: a rejected one
// beeps and never reaches the field. Backspace is always accepted; keys that type nothing,
// Return/Enter and the standard editing shortcuts (copy, paste, cut, undo, redo, select all) pass
// untouched. Typing stops silently at the field's length (limitLength).
void installKeyFilter(QWidget* field, CharAccept accept);

// ---- field length -----------------------------------------------------------------------------

// Limits the text of field (a line edit or an editable combo box) to length characters. Text that
// arrives whole (a paste by any means, a drop) and would not fit is refused whole with the beep, and
// the field keeps its text: a cut-off paste would be a number nobody typed.
void limitLength(QWidget* field, int length);
// The length limitLength gave field, 0 where it has none.
int lengthLimit(const QWidget* field);

// Calls onKey with the typed text of every key press on target before the target sees it;
// onKey returns true to consume it. Used for the hidden keys.
void installKeyPressHandler(QWidget* target, std::function<bool(const QString&)> onKey);

// ---- Enter and default buttons ----------------------------------------------------------------

// Return/Enter inside window: a focused push button is pressed; in a multi-line text a new line
// starts; anywhere else the first of defaultButtons that can take the focus is clicked.
void installDefaultButtons(QWidget* window, std::initializer_list<QAbstractButton*> defaultButtons);

} // namespace platform
