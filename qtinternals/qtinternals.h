// SPDX-License-Identifier: MIT
#pragma once

class QLabel;
class QMessageBox;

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

} // namespace qtinternals
