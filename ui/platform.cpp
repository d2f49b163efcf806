/*
 * Watches key, input method, show and focus events to add window behaviour on top of Qt, and
 * builds the fonts, pictures and text widgets the windows use. The key functions and the centring
 * create an event filter object whose parent is the widget it serves, so it dies with that widget;
 * a filter that returns true keeps the event from its target. The key filter and the default
 * buttons also cover the child widgets present at the call, so a window's children must exist
 * first. Activation instead follows the application's focus window signal. The memo functions
 * treat one text block as one line, counted from 0.
 */
#include "platform.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImageReader>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QWindow>

#include <limits>
#include <utility>
#include <vector>

namespace platform {

namespace {
// Only ever grows: a test compares the count before and after a key.
int g_beeps = 0;
} // namespace

void beep() {
    ++g_beeps;
    QApplication::beep();
}

int beepCount() {
    return g_beeps;
}

// Both limits of int are accepted: "-2147483648" is gathered as 2147483648, one above the largest
// int, and fits once negated, while the same digits without the minus are refused by the last
// check.
int StrToInt(const QString& text) {
    const auto fail = [&text]() {
        return PlatformError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    };
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    // Catches an empty text, spaces alone and a lone sign, which would otherwise come out as 0.
    if (i == text.size())
        throw fail();
    long long value = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            throw fail();
        value = value * 10 + (c - u'0');
        // Checked after each digit, so value is at most 2147483648 before the next multiplication
        // and long long cannot overflow, however many digits follow.
        if (value > static_cast<long long>(std::numeric_limits<int>::max()) + 1)
            throw fail();
    }
    value = negative ? -value : value;
    if (value > std::numeric_limits<int>::max())
        throw fail();
    return static_cast<int>(value);
}

void showErrorBox(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Error"), text, QMessageBox::Ok, parent);
    // exec() runs its own event loop and returns when the box is closed, so a guarded handler ends
    // only after the user has answered.
    box.exec();
}

// ---- key filters ------------------------------------------------------------------------------

namespace {

// Keys whose text is not a typed character for the filters: navigation, deletion, focus keys,
// Enter (the window's business) and the standard editing shortcuts.
bool passesUnjudged(const QKeyEvent* key) {
    if (key->text().isEmpty())
        return true;
    // These keys can carry text (a carriage return, a tab, a delete character), so the empty text
    // test above does not let them through.
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete:
        return true;
    default:
        break;
    }
    // With Ctrl held, a letter key can deliver a control character as its text; matching the
    // sequence keeps the filter from beeping at a copy or an undo.
    for (const auto seq : {QKeySequence::Copy, QKeySequence::Paste, QKeySequence::Cut, QKeySequence::Undo,
                           QKeySequence::Redo, QKeySequence::SelectAll})
        if (key->matches(seq))
            return true;
    return false;
}

// One filter serves a field and its children. It keeps no state between events, so it does not
// matter which of them sees the event first.
class KeyFilter final : public QObject {
public:
    KeyFilter(QObject* parent, CharAccept accept) : QObject(parent), m_accept(accept) {}

    bool eventFilter(QObject*, QEvent* event) override {
        QString typed;
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (passesUnjudged(key) || key->text() == u"\b")
                return false;
            typed = key->text();
        } else if (event->type() == QEvent::InputMethod) {
            // Text composed by an input method is typed text too.
            typed = static_cast<QInputMethodEvent*>(event)->commitString();
        } else {
            return false;
        }
        // Judged by code point, so a character outside the 16-bit range reaches m_accept whole and
        // not as two surrogates. One rejected character drops the whole event: with digits
        // accepted, a committed "12a" beeps once and nothing of it arrives. An empty commit
        // string, as while a composition is still going on, passes.
        for (const char32_t ch : typed.toUcs4()) {
            if (!m_accept(ch)) {
                beep();
                return true;
            }
        }
        return false;
    }

private:
    CharAccept m_accept;
};

class KeyPressHandler final : public QObject {
public:
    KeyPressHandler(QObject* parent, std::function<bool(const QString&)> onKey)
        : QObject(parent), m_onKey(std::move(onKey)) {}

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // Keys without text never reach onKey, and its answer decides whether the target sees the
        // key.
        return !key->text().isEmpty() && m_onKey(key->text());
    }

private:
    std::function<bool(const QString&)> m_onKey;
};

} // namespace

void installKeyFilter(QWidget* field, CharAccept accept) {
    auto* filter = new KeyFilter(field, accept);
    field->installEventFilter(filter);
    // An editable combo box hands its keys to its line edit; judge them wherever they land first.
    for (auto* child : field->findChildren<QWidget*>())
        child->installEventFilter(filter);
}

void installKeyPressHandler(QWidget* target, std::function<bool(const QString&)> onKey) {
    target->installEventFilter(new KeyPressHandler(target, std::move(onKey)));
}

// ---- Enter and default buttons ----------------------------------------------------------------

namespace {

// Decides what Enter does from the widget that receives it: an editable memo keeps it, a push
// button is clicked, and anything else goes to the first usable button in the list. The buttons
// are held as QPointer, so one deleted meanwhile reads as null and is skipped.
class DefaultButtons final : public QObject {
public:
    DefaultButtons(QWidget* window, std::vector<QPointer<QAbstractButton>> buttons)
        : QObject(window), m_window(window), m_buttons(std::move(buttons)) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        // Popups (an open combo list) are windows of their own and keep their Enter.
        if (!widget || widget->window() != m_window)
            return false;
        // A read-only memo has no use for a new line, so its Enter goes on to the default buttons.
        if (auto* memo = qobject_cast<QPlainTextEdit*>(widget); memo && !memo->isReadOnly())
            return false;
        if (auto* button = qobject_cast<QPushButton*>(widget)) {
            button->click();
            return true;
        }
        for (const auto& button : m_buttons) {
            // The order of the list is the priority: if the first button is disabled and the
            // second usable, the second is clicked. A button with Qt::NoFocus is passed over even
            // when visible and enabled.
            if (button && button->isVisible() && button->isEnabled() &&
                button->focusPolicy() != Qt::NoFocus) {
                button->click();
                return true;
            }
        }
        // Enter is consumed even when no button could be clicked, so neither the widget nor its
        // parents act on it.
        return true;
    }

private:
    QWidget* m_window;
    std::vector<QPointer<QAbstractButton>> m_buttons;
};

} // namespace

void installDefaultButtons(QWidget* window, std::initializer_list<QAbstractButton*> defaultButtons) {
    std::vector<QPointer<QAbstractButton>> buttons(defaultButtons.begin(), defaultButtons.end());
    // Only QPushButton has a default mark; other kinds of button in the list are still clicked by
    // the filter.
    for (auto* button : defaultButtons)
        if (auto* push = qobject_cast<QPushButton*>(button))
            push->setDefault(true);
    auto* filter = new DefaultButtons(window, std::move(buttons));
    window->installEventFilter(filter);
    for (auto* child : window->findChildren<QWidget*>())
        child->installEventFilter(filter);
}

// ---- activation -------------------------------------------------------------------------------

namespace {

// Remembers which of the given windows had the focus last. Focus going main, other, main calls
// onActivate twice, on the first and the third step; main, dialog, main calls it once, because the
// dialog leaves m_last alone.
class ActivationTracker final : public QObject {
public:
    ActivationTracker(QWidget* main, std::initializer_list<QWidget*> others, std::function<void()> onActivate)
        : QObject(main), m_main(main), m_onActivate(std::move(onActivate)) {
        m_windows.emplace_back(main);
        for (auto* w : others)
            m_windows.emplace_back(w);
        connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &ActivationTracker::focusChanged);
    }

private:
    void focusChanged(QWindow* focused) {
        // Null means that no window of this program has the focus. Keeping m_last here is what
        // makes a return from another program no activation.
        if (!focused)
            return;
        QWidget* ours = nullptr;
        // The native handle is looked up at every change, since a widget may get its window only
        // when it is first shown.
        for (const auto& w : m_windows)
            if (w && w->windowHandle() == focused)
                ours = w;
        if (!ours)
            return; // a message box or a dialog: not one of our three windows
        const bool activated = ours == m_main && m_last != m_main;
        // Stored before the callback runs, so that a focus change caused by onActivate is compared
        // with the right window.
        m_last = ours;
        if (activated)
            m_onActivate();
    }

    QWidget* m_main;
    std::vector<QPointer<QWidget>> m_windows;
    QPointer<QWidget> m_last;
    std::function<void()> m_onActivate;
};

} // namespace

void trackActivation(QWidget* main, std::initializer_list<QWidget*> others,
                     std::function<void()> onActivate) {
    // Owned by main through its QObject parent, so the pointer need not be kept.
    new ActivationTracker(main, others, std::move(onActivate));
}

// ---- windows, fonts ---------------------------------------------------------------------------

void makeFixedToolWindow(QWidget* window) {
    // Qt::CustomizeWindowHint drops the default decorations, which leaves out the maximize button.
    // Changing the flags hides a visible window, so call this before showing it.
    window->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint);
}

namespace {

class CentreOnFirstShow final : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        // The show event comes before the window is mapped, so it never appears elsewhere first.
        if (event->type() != QEvent::Show)
            return false;
        auto* window = static_cast<QWidget*>(watched);
        if (const QScreen* screen = window->screen()) {
            // With a 400 by 300 window and 1920 by 1040 available from the origin, the centre is
            // (959, 519) and the window goes to (760, 370).
            QRect frame(QPoint(), window->size());
            frame.moveCenter(screen->availableGeometry().center());
            window->move(frame.topLeft());
        }
        deleteLater();
        // deleteLater() waits for the event loop; taking the filter off now keeps a second show
        // before then from moving the window again.
        window->removeEventFilter(this);
        return false;
    }
};

} // namespace

void centreOnFirstShow(QWidget* window) {
    window->installEventFilter(new CentreOnFirstShow(window));
}

void setOuterHeight(QWidget* window, int outerHeight) {
    // Zero where no window manager draws a frame.
    const int frame =
        window->isVisible() ? window->frameGeometry().height() - window->geometry().height() : 0;
    // With a frame 28 pixels high, an outer height of 400 fixes the inside at 372. A hidden window
    // counts as frameless and gets the full 400.
    window->setFixedHeight(outerHeight - frame);
}

QFont uiFont(int pixelSize, bool bold) {
    // "MS Sans Serif" where it is installed, else the first installed of its metric-compatible
    // stand-ins, so that fontconfig never substitutes a wide font. Only that one family is
    // requested: each family in a request costs a fallback search in fontconfig for every font.
    static const QStringList families = []() {
        const QStringList wanted{QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"),
                                 QStringLiteral("Arimo"), QStringLiteral("Nimbus Sans")};
        const QStringList installed = QFontDatabase::families();
        for (const QString& name : wanted)
            if (installed.contains(name))
                return QStringList{name};
        // With none installed the whole list is requested, and the font system picks a substitute.
        // The choice is made once, at the first call, which needs the application object to exist.
        return wanted;
    }();
    QFont font;
    font.setFamilies(families);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

QPixmap picture(const QString& path, const char* format) {
    QImageReader reader(path, format);
    // The reader now relies on format alone: a missing file or one in another format gives a null
    // pixmap, with no error raised.
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

namespace {

QString resourceText(const QString& path) {
    QFile file(path);
    // A resource that cannot be opened reads as an empty text.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

QPlainTextEdit* readOnlyText(QWidget* parent, const QRect& geometry, const QString& resource) {
    auto* memo = new QPlainTextEdit(parent);
    memo->setObjectName(QStringLiteral("Memo1"));
    memo->setGeometry(geometry);
    memo->setFrameShape(QFrame::NoFrame);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    memo->setFocusPolicy(Qt::NoFocus);
    memo->setPlainText(resourceText(resource));
    memo->setReadOnly(true);
    return memo;
}

QFrame* rule(QWidget* parent, const QRect& geometry) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(QStringLiteral("Panel1"));
    frame->setGeometry(geometry);
    frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    frame->setLineWidth(1);
    return frame;
}

// ---- multi-line text --------------------------------------------------------------------------

QStringList memoLines(const QPlainTextEdit* memo) {
    QStringList lines;
    // Blocks end at line breaks, not where the view wraps. An empty memo still has one block, so
    // the result is one empty string, not an empty list.
    for (auto block = memo->document()->begin(); block.isValid(); block = block.next())
        lines << block.text();
    return lines;
}

QString memoLine(const QPlainTextEdit* memo, int index) {
    // An index out of range gives an empty string, the same as an empty line does.
    return memo->document()->findBlockByNumber(index).text();
}

void setMemoLine(QPlainTextEdit* memo, int index, const QString& text) {
    const QTextBlock block = memo->document()->findBlockByNumber(index);
    if (!block.isValid())
        return;
    QTextCursor cursor(block);
    // Selects the line's text without its line break, so insertText replaces just that. The new
    // text should hold no line break, which would start another block.
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    cursor.insertText(text);
}

void appendMemoLine(QPlainTextEdit* memo, const QString& text) {
    QTextCursor cursor(memo->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertBlock();
    cursor.insertText(text);
    // Editing through a cursor of its own does not scroll the view, so the new line is brought
    // into sight here.
    memo->verticalScrollBar()->setValue(memo->verticalScrollBar()->maximum());
}

} // namespace platform
