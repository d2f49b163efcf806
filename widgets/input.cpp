// SPDX-License-Identifier: MIT
#include "input.h"

#include "programstate.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QValidator>
#include <QWindow>

#include <utility>
#include <vector>

namespace input {

// ---- beep -------------------------------------------------------------------------------------

void beep() {
    ++programstate::state().beeps;
    QApplication::beep();
}

int beepCount() {
    return programstate::state().beeps;
}

// ---- key filters ------------------------------------------------------------------------------

namespace {

// Keys whose text is not a typed character for the filters: navigation, deletion, focus keys,
// Enter (the window's business) and the standard editing shortcuts.
bool passesUnjudged(const QKeyEvent* key) {
    if (key->text().isEmpty())
        return true;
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
    for (const auto seq : {QKeySequence::Copy, QKeySequence::Paste, QKeySequence::Cut, QKeySequence::Undo,
                           QKeySequence::Redo, QKeySequence::SelectAll})
        if (key->matches(seq))
            return true;
    return false;
}

// The line edit that holds field's text: the field itself, or an editable combo box's.
const QLineEdit* textOf(const QObject* field) {
    if (const auto* combo = qobject_cast<const QComboBox*>(field))
        return combo->lineEdit();
    return qobject_cast<const QLineEdit*>(field);
}

// A text longer than the field's length is no acceptable text at all, so the line edit undoes the
// change that made it instead of cutting the inserted text short as maxLength would.
class LengthLimit final : public QValidator {
public:
    LengthLimit(int length, QObject* parent) : QValidator(parent), m_length(length) {}
    int length() const { return m_length; }
    State validate(QString& input, int&) const override {
        return input.size() > m_length ? Invalid : Acceptable;
    }

private:
    int m_length;
};

class KeyFilter final : public QObject {
public:
    KeyFilter(QObject* parent, CharAccept accept) : QObject(parent), m_accept(accept) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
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
        for (const char32_t ch : typed.toUcs4()) {
            if (!m_accept(ch)) {
                beep();
                return true;
            }
        }
        // Typing stops at the field's length, with the beep a refused character gets: a user who
        // cannot see the field learns that the number stops there.
        const QLineEdit* edit = textOf(watched);
        const int limit = lengthLimit(edit);
        if (limit > 0 && edit->text().size() - edit->selectedText().size() + typed.size() > limit) {
            beep();
            return true;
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

void limitLength(QWidget* field, int length) {
    auto* combo = qobject_cast<QComboBox*>(field);
    QLineEdit* edit = combo ? combo->lineEdit() : qobject_cast<QLineEdit*>(field);
    edit->setValidator(new LengthLimit(length, edit));
    // The line edit reports a change its validator undid.
    QObject::connect(edit, &QLineEdit::inputRejected, edit, []() { beep(); });
}

int lengthLimit(const QWidget* field) {
    const QLineEdit* edit = textOf(field);
    const auto* limit = edit ? dynamic_cast<const LengthLimit*>(edit->validator()) : nullptr;
    return limit ? limit->length() : 0;
}

void installKeyPressHandler(QWidget* target, std::function<bool(const QString&)> onKey) {
    target->installEventFilter(new KeyPressHandler(target, std::move(onKey)));
}

// ---- Enter and default buttons ----------------------------------------------------------------

class DefaultButtons final : public QObject {
public:
    explicit DefaultButtons(QWidget* window) : QObject(window), m_window(window) {}

    // Enter in part and every control in it; buttons come after the ones already known.
    void add(QWidget* part, std::initializer_list<QAbstractButton*> buttons) {
        for (auto* button : buttons) {
            m_buttons.emplace_back(button);
            if (auto* push = qobject_cast<QPushButton*>(button))
                push->setDefault(true);
        }
        part->installEventFilter(this);
        for (auto* child : part->findChildren<QWidget*>())
            child->installEventFilter(this);
    }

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
        if (auto* memo = qobject_cast<QPlainTextEdit*>(widget); memo && !memo->isReadOnly())
            return false;
        if (auto* button = qobject_cast<QPushButton*>(widget)) {
            button->click();
            return true;
        }
        for (const auto& button : m_buttons) {
            if (button && button->isVisible() && button->isEnabled() &&
                button->focusPolicy() != Qt::NoFocus) {
                button->click();
                return true;
            }
        }
        return true;
    }

private:
    QWidget* m_window;
    std::vector<QPointer<QAbstractButton>> m_buttons;
};

DefaultButtons* installDefaultButtons(QWidget* window,
                                      std::initializer_list<QAbstractButton*> defaultButtons) {
    auto* handling = new DefaultButtons(window);
    handling->add(window, defaultButtons);
    return handling;
}

void addDefaultButtons(DefaultButtons* handling, QWidget* part,
                       std::initializer_list<QAbstractButton*> defaultButtons) {
    handling->add(part, defaultButtons);
}

// ---- paging a text from elsewhere --------------------------------------------------------------

namespace {

class PagingKeys final : public QObject {
public:
    PagingKeys(QObject* parent, QPlainTextEdit* text) : QObject(parent), m_text(text) {}

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || !m_text)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        for (const auto paging : {QKeySequence::MoveToPreviousPage, QKeySequence::MoveToNextPage,
                                  QKeySequence::MoveToStartOfDocument, QKeySequence::MoveToEndOfDocument})
            if (key->matches(paging)) {
                QCoreApplication::sendEvent(m_text, key);
                return true;
            }
        return false;
    }

private:
    QPointer<QPlainTextEdit> m_text;
};

} // namespace

void pageTextFrom(QWidget* from, QPlainTextEdit* text) {
    from->installEventFilter(new PagingKeys(from, text));
}

// ---- shortcuts and the wheel ------------------------------------------------------------------

void installShortcut(QWidget* window, const QKeySequence& keys, std::function<void()> action) {
    auto* shortcut = new QShortcut(keys, window);
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, window, std::move(action));
}

namespace {

class WheelOnlyWhenFocused final : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        // An editable list gets the wheel from its line edit, which passes it on.
        return event->type() == QEvent::Wheel && !static_cast<QWidget*>(watched)->hasFocus();
    }
};

// A menu opened from the keyboard starts on its first item that can be chosen, as GTK's menus do, so
// that a screen reader speaks that item at once: Qt opens every menu on no item, and a screen reader
// then says nothing until the first Down. The menu that shows while a keyboard request for a context
// menu is being delivered is the one it opened, whoever builds it (Qt's own menus too). Its item is made
// active only once the menu is on the screen: a focus told before would reach a popup the screen reader
// does not know yet, and be dropped.
class KeyboardMenus final : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::ContextMenu:
            m_requested = static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard;
            // A request that opened no menu is over once it has been delivered.
            if (m_requested)
                QMetaObject::invokeMethod(
                    this, [this]() { m_requested = false; }, Qt::QueuedConnection);
            break;
        case QEvent::Show:
            if (auto* menu = qobject_cast<QMenu*>(watched); menu && m_requested) {
                m_requested = false;
                m_opening = menu;
            }
            break;
        case QEvent::Hide:
            if (watched == m_opening)
                m_opening = nullptr;
            break;
        case QEvent::Expose:
            if (m_opening && watched == m_opening->windowHandle() && m_opening->windowHandle()->isExposed()) {
                // Once the menu has drawn itself.
                QMetaObject::invokeMethod(
                    m_opening, [menu = m_opening]() { startOnFirstItem(menu); }, Qt::QueuedConnection);
                m_opening = nullptr;
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    static void startOnFirstItem(QMenu* menu) {
        // The user may have chosen an item already, by a key or the pointer.
        if (!menu->isVisible() || menu->activeAction())
            return;
        for (QAction* item : menu->actions())
            if (!item->isSeparator() && item->isVisible() && item->isEnabled()) {
                menu->setActiveAction(item);
                return;
            }
    }

    bool m_requested = false;
    QPointer<QMenu> m_opening;
};

} // namespace

void installContextMenuKey(QWidget* window) {
    // One for the program: every window's menus, Qt's dialogs' included.
    const QString filterName = QStringLiteral("KeyboardMenus");
    if (!qApp->findChild<QObject*>(filterName, Qt::FindDirectChildrenOnly)) {
        auto* menus = new KeyboardMenus(qApp);
        menus->setObjectName(filterName);
        qApp->installEventFilter(menus);
    }
    installShortcut(window, QKeySequence(Qt::SHIFT | Qt::Key_F10), [window]() {
        QWidget* focused = QApplication::focusWidget();
        if (!focused || focused->window() != window)
            return;
        QPoint at = focused->rect().center();
        if (focused->testAttribute(Qt::WA_InputMethodEnabled)) {
            const QRect caret = focused->inputMethodQuery(Qt::ImCursorRectangle).toRect();
            if (caret.isValid() && focused->rect().contains(caret.center()))
                at = caret.center();
        }
        QContextMenuEvent menu(QContextMenuEvent::Keyboard, at, focused->mapToGlobal(at));
        QCoreApplication::sendEvent(focused, &menu);
    });
}

void wheelOnlyWhenFocused(QWidget* list) {
    // Qt gives the focus to a wheel-focus control before it sees the wheel.
    if (list->focusPolicy() == Qt::WheelFocus)
        list->setFocusPolicy(Qt::StrongFocus);
    list->installEventFilter(new WheelOnlyWhenFocused(list));
}

void chainTabOrder(std::initializer_list<QWidget*> order) {
    for (auto it = order.begin(); it != order.end() && it + 1 != order.end(); ++it)
        QWidget::setTabOrder(*it, *(it + 1));
}

} // namespace input
