#pragma once

#include <QFont>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>

class QAbstractButton;
class QFrame;
class QPlainTextEdit;
class QWidget;

// The few desktop behaviours our windows rely on that Qt does not give by default: key filters that
// swallow a typed character with a beep, Enter reaching a default button, the activation event, the
// error box, and one guard that turns a failed platform call into an error box.
namespace platform {

// ---- beep -------------------------------------------------------------------------------------

void beep();
// How many times beep() ran; lets tests see a swallowed key.
int beepCount();

// ---- errors -----------------------------------------------------------------------------------

// A failed platform call (a text that is not a whole number, a file that cannot be created). Only
// the guard around handlers catches it.
class PlatformError {
public:
    explicit PlatformError(QString message) : m_message(std::move(message)) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

// Reads a decimal whole number the way the base fields need it: optional leading spaces and sign,
// then digits, nothing after. Anything else throws "'<text>' is not a valid integer value".
int StrToInt(const QString& text);

// The modal error box: critical icon, title "Error", one OK button.
void showErrorBox(QWidget* parent, const QString& text);

// Wraps a handler so that a PlatformError it raises ends up in the error box and the program goes on.
template <class Handler> auto guarded(QWidget* owner, Handler handler) {
    return [owner, handler]() {
        try {
            handler();
        } catch (const PlatformError& e) {
            showErrorBox(owner, e.message());
        }
    };
}

// ---- key filters ------------------------------------------------------------------------------

using CharAccept = bool (*)(char32_t);

// Judges every character typed into field, by a key or through an input method: a rejected one
// beeps and never reaches the field. Backspace is always accepted; keys that type nothing,
// Return/Enter and the standard editing shortcuts (copy, paste, cut, undo, redo, select all) pass
// untouched.
void installKeyFilter(QWidget* field, CharAccept accept);

// Calls onKey with the typed text of every key press on target before the target sees it;
// onKey returns true to consume it. Used for the hidden keys.
void installKeyPressHandler(QWidget* target, std::function<bool(const QString&)> onKey);

// ---- Enter and default buttons ----------------------------------------------------------------

// Return/Enter inside window: a focused push button is pressed; in a multi-line text a new line
// starts; anywhere else the first of defaultButtons that can take the focus is clicked.
void installDefaultButtons(QWidget* window, std::initializer_list<QAbstractButton*> defaultButtons);

// ---- activation -------------------------------------------------------------------------------

// Calls onActivate whenever `main` becomes the active window after none or another of `windows`
// was last active. Dialogs and message boxes are not counted, nor is returning from another
// program.
void trackActivation(QWidget* main, std::initializer_list<QWidget*> others, std::function<void()> onActivate);

// ---- windows, fonts ---------------------------------------------------------------------------

// Fixed border, system menu and minimize only.
void makeFixedToolWindow(QWidget* window);

// Centres the window on its screen when it is first shown; later showings keep wherever it was left.
void centreOnFirstShow(QWidget* window);

// Sets the window's outer height (frame included, where a window manager draws one).
void setOuterHeight(QWidget* window, int outerHeight);

// "MS Sans Serif" with metric-compatible fallbacks, at a pixel size.
QFont uiFont(int pixelSize, bool bold);

// A compiled-in picture in a named format ("BMP", "PNG"). No image plugin is loaded to guess the
// format: that would cost start-up time for every picture.
QPixmap picture(const QString& path, const char* format);

// "Memo1": a borderless, read-only text of a compiled-in resource, wrapped to its width, with a
// vertical scroll bar; it takes no focus.
QPlainTextEdit* readOnlyText(QWidget* parent, const QRect& geometry, const QString& resource);

// "Panel1": a thin sunken rule.
QFrame* rule(QWidget* parent, const QRect& geometry);

// ---- multi-line text ("memo") -----------------------------------------------------------------

QStringList memoLines(const QPlainTextEdit* memo);
QString memoLine(const QPlainTextEdit* memo, int index);
// Replaces the text of an existing line in place; never adds a line.
void setMemoLine(QPlainTextEdit* memo, int index, const QString& text);
void appendMemoLine(QPlainTextEdit* memo, const QString& text);

} // namespace platform
