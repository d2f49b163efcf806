// SPDX-License-Identifier: MIT
#pragma once

#include <QKeyCombination>

class QAccessibleEvent;
class QComboBox;
class QLabel;
class QLineEdit;
class QMessageBox;
class QObject;

// The few places where we rely on Qt's private workings, which no public API offers. platform_test
// checks each against the running Qt, so that an update that changes one fails there, loudly, rather
// than quietly in the windows.
namespace qtinternals {

// The label in which a message box shows its text. qmessagebox.cpp names it "qt_msgbox_label"; no
// public API hands it out. nullptr should a Qt release name it otherwise.
QLabel* messageBoxLabel(const QMessageBox& box);

// The room QLineEdit keeps free on either side of its text inside the contents rectangle
// (QLineEditPrivate::horizontalMargin); needed to tell whether a text shows whole.
inline constexpr int kLineEditTextMargin = 2;

// The room QPushButton leaves between its icon and its caption, which its sizeHint() counts into the
// width it asks of the style (CT_PushButton's contents); no style metric reports it.
inline constexpr int kPushButtonIconGap = 4;

// The offset that Qt's own text interfaces read as the caret (QAccessibleTextWidget and the bridge pass
// it on from a screen reader's queries); ours answer it the same way.
inline constexpr int kCaretOffset = -2;

// Whether line is the line in which a spin box (or a date or time field) edits its value, which the spin
// box's own interface answers for. QAbstractSpinBox names that line "qt_spinbox_lineedit"
// (qabstractspinbox.cpp); no public API tells it from any other line edit.
bool isSpinBoxLine(const QLineEdit& line);

// Whether combo's drop-down list is open, asked without building the list: QComboBox builds it only when
// first opened, or when QComboBox::view() is first asked for it, inside a popup frame it makes its own
// child (QComboBoxPrivate::viewContainer). No public API asks whether the list exists.
bool comboBoxListShown(const QComboBox& combo);

// The key with which a combo box opens its list (QComboBox::keyPressEvent); no public API names it.
inline constexpr QKeyCombination kComboBoxListKey = Qt::ALT | Qt::Key_Down;

// Whether a focus-in for reason has widget select its whole text: a line edit does for the keyboard's
// reasons, Tab, Backtab and a shortcut (QLineEdit::focusInEvent), and a combo box that takes typing
// hands its focus-in to its line (QComboBox::focusInEvent). Neither is documented.
bool focusInSelectsText(const QObject& widget, Qt::FocusReason reason);

// Hands event to the platform's accessibility bridge, as QAccessible::updateAccessibility does where no
// update handler is installed; for a handler put in front of the bridge that had none before it. The
// bridge is the platform integration's (QPlatformIntegration::accessibility(), QPA's private API).
void passToBridge(QAccessibleEvent* event);

} // namespace qtinternals
