// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <functional>
#include <initializer_list>

class QAbstractButton;
class QKeySequence;
class QPlainTextEdit;
class QWidget;

// What the keyboard and the wheel do in our windows beyond Qt's defaults: key filters that swallow
// a typed character with a beep, Enter reaching a default button, window-wide shortcuts, lists that
// the wheel turns only when they have the focus.
namespace input {

// ---- beep -------------------------------------------------------------------------------------

void beep();
// How many times beep() ran since the start or programstate::resetState(); lets tests see a swallowed key.
int beepCount();

// ---- key filters ------------------------------------------------------------------------------

using CharAccept = bool (*)(char32_t);

// Judges every character typed into field, by a key or through an input method: a rejected one
// beeps and never reaches the field, and so does one past the field's length (limitLength).
// Backspace is always accepted; keys that type nothing, Return/Enter and the standard editing
// shortcuts (copy, paste, cut, undo, redo, select all) pass untouched.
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
// The handling belongs to window.
class DefaultButtons;
DefaultButtons* installDefaultButtons(QWidget* window,
                                      std::initializer_list<QAbstractButton*> defaultButtons);
// A part of window built later (a panel) joins: Enter in its controls is handled alike, and its
// default buttons come after the ones given before.
void addDefaultButtons(DefaultButtons* handling, QWidget* part,
                       std::initializer_list<QAbstractButton*> defaultButtons);

// ---- paging a text from elsewhere --------------------------------------------------------------

// PageUp, PageDown, Ctrl+Home and Ctrl+End pressed while from has the focus go to text, which pages
// and scrolls as if it had the focus; the focus stays on from.
void pageTextFrom(QWidget* from, QPlainTextEdit* text);

// ---- tab order --------------------------------------------------------------------------------

// Tab goes from each control of order to the next.
void chainTabOrder(std::initializer_list<QWidget*> order);

// ---- shortcuts and the wheel ------------------------------------------------------------------

// Runs action when keys are pressed anywhere in window while it is active. Shortcuts come before
// the focused control sees the key, so no key filter judges (or beeps at) their control characters.
void installShortcut(QWidget* window, const QKeySequence& keys, std::function<void()> action);

// The wheel turns a list only while it has the focus; over an unfocused one it changes nothing
// and gives no focus.
void wheelOnlyWhenFocused(QWidget* list);

// Shift+F10 in window opens the focused control's context menu, as the Menu key does where the
// keyboard has one: a keyboard context menu event at the control's caret (its middle where it has
// none). A menu opened from the keyboard, in any window, starts on its first item that can be chosen
// once it is on the screen, so that a screen reader speaks it; one opened with the mouse on none.
void installContextMenuKey(QWidget* window);

} // namespace input
