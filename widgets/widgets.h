// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>
#include <QString>

class QAction;
class QComboBox;
class QFrame;
class QKeySequence;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QWidget;

// Every widget builder of our windows: their font and the controls, with their pictures. A builder
// places a control at fixed coordinates under the objectName its caller gives.
namespace widgets {

// "MS Sans Serif" with metric-compatible fallbacks, at a pixel size.
QFont uiFont(int pixelSize, bool bold);

// A fixed-width font at a pixel size: "Liberation Mono", whose digits, sub- and superscripts keep one
// width, or the first installed of its stand-ins, else the desktop's fixed-width font.
QFont fixedFont(int pixelSize);

// A new W under parent, named and placed.
template <class W> W* place(QWidget* parent, const char* name, int x, int y, int w, int h) {
    auto* widget = new W(parent);
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(x, y, w, h);
    return widget;
}

QLabel* label(QWidget* parent, const char* name, int x, int y, int w, int h);

// Widens a label to the room on its row, up to the nearest control to its right that shares any of its
// lines or to its parent's edge: a caption shows whole in either language, and no text is measured
// before the first paint (a tenth of the main window's start when every label was sized to its text).
void widenToNeighbour(QLabel* label);

// A label of fixed text at (x, y), sized to its text.
QLabel* textLabel(QWidget* parent, const char* name, int x, int y, const QString& text, const QFont& font);

// A compiled-in picture (see pictures::icon) shown from the top-left corner of its box, as drawn for
// the scale of the screen.
QLabel* pictureLabel(QWidget* parent, const char* name, int x, int y, int w, int h, const QString& stem);

// A single-line field in the normal font, limited to length characters (limitLength); 0 leaves the
// length free.
QLineEdit* edit(QWidget* parent, const char* name, int x, int y, int w, int h, int length);

// Sets the font of a combo box that has not been shown yet, its drop-down list left unbuilt until it is
// first needed.
void setListFont(QComboBox* list, const QFont& font);

QPushButton* button(QWidget* parent, const char* name, int x, int y, int w, int h);

// A button with its picture (see pictures::icon) to the right of the caption, in the variant drawn for
// the button's palette, light or dark, again whenever the palette changes.
QPushButton* glyphButton(QWidget* parent, const char* name, int x, int y, int w, int h,
                         const QString& picture);

// A result field: disabled until the first result, in the light 3-D colour, its text readable in
// either state. A text too wide for the field is its tooltip as well.
void makeResultField(QLineEdit* field);

// Writes a result or message into a result field the way an edit control shows a text set into it:
// from its beginning. A screen reader speaks it after the field's name, and a greyed field's description
// after it.
void setResultText(QLineEdit* field, const QString& text);

// A borderless, read-only text of a compiled-in resource, wrapped to its width, with a vertical
// scroll bar; it takes no focus.
QPlainTextEdit* readOnlyText(QWidget* parent, const char* name, int x, int y, int w, int h,
                             const QString& resource);

// A thin sunken rule.
QFrame* rule(QWidget* parent, const char* name, int x, int y, int w, int h);

// A menu item's text with its key after a tab, as Qt's own items carry theirs: the menu shows the key
// in its column and a screen reader speaks it with the item.
QString withKey(const QString& text, const QKeySequence& key);

// An item for command (an action of a window, with its shortcut) in a menu built for one showing: its
// text withKey, enabled as command is; choosing it triggers command. Each menu gets an item of its own:
// Qt keeps a menu item's accessible interface with its action, so an action met again in a later menu
// would be an item of the menu gone before, never spoken.
QAction* addMenuItem(QMenu* menu, QAction* command);

} // namespace widgets
