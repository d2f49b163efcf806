// SPDX-License-Identifier: MIT
// Events mended on their way to a screen reader's bridge.
#include "internal.h"
#include "qtinternals.h"

#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <optional>

namespace accessibility {

namespace {

// Mark the copy of a multi-line text kept on its widget, and the screen reader's arrival it was taken
// in: a copy from before a screen reader left is stale.
constexpr char kKeptText[] = "tallirexKeptText";
constexpr char kKeptSince[] = "tallirexKeptSince";
int g_arrivals = 0;

QAccessible::UpdateHandler g_previous = nullptr;

// ---- whose a change of a selection is ------------------------------------------------------------

// A screen reader speaks every change of a selection it is told of ("Text unselected."), so it is told
// only of those the user makes: while a key, a click or typed text is delivered, in the field that has
// the focus. Not of those the program makes (a text set, a dialog's file name), nor of the focus-in's
// selection, which the screen reader reads with the focus, nor of a field's deselection as the focus
// leaves it.
class UsersInput final : public QObject, public QAccessible::ActivationObserver {
public:
    using QObject::QObject;
    ~UsersInput() override { QAccessible::removeActivationObserver(this); }

    void accessibilityActiveChanged(bool active) override {
        // Only while a screen reader listens does every event of the program pass by here.
        if (active) {
            ++g_arrivals;
            qApp->installEventFilter(this);
        } else {
            qApp->removeEventFilter(this);
        }
    }

    // Whether a change made now is the user's.
    bool usersNow() const { return m_delivering && m_notTheUsers == 0; }
    void notTheUsers(bool begins) { m_notTheUsers += begins ? 1 : -1; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!m_delivering && isInput(*event)) {
            m_delivering = true;
            // Posted now, ahead of whatever the input posts: the input is over once the loop turns.
            QCoreApplication::postEvent(this, new QEvent(overType()), Qt::HighEventPriority);
        }
        return QObject::eventFilter(watched, event);
    }

    bool event(QEvent* event) override {
        if (event->type() != overType())
            return QObject::event(event);
        m_delivering = false;
        return true;
    }

private:
    static QEvent::Type overType() {
        static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
        return type;
    }

    // A key, a click, a drag or the wheel; the pointer's moving over the window only is none.
    static bool isInput(const QEvent& event) {
        switch (event.type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::InputMethod:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
            return true;
        case QEvent::MouseMove:
            return static_cast<const QMouseEvent&>(event).buttons() != Qt::NoButton;
        default:
            return false;
        }
    }

    bool m_delivering = false;
    int m_notTheUsers = 0;
};

UsersInput* g_input = nullptr;

// Not for a base field's line, whose changes its combo box tells as its own.
bool usersSelection(const QAccessibleEvent* event) {
    const auto* widget = qobject_cast<const QWidget*>(event->object());
    return g_input && g_input->usersNow() && widget && widget->hasFocus() &&
           !comboOf(qobject_cast<const QLineEdit*>(widget));
}

void passOn(QAccessibleEvent* event) {
    if (g_previous)
        g_previous(event);
    else
        qtinternals::passToBridge(event);
}

// Whether object is an editable multi-line text, whose deletions are mended.
bool isEditableText(const QObject* object) {
    const auto* plain = qobject_cast<const QPlainTextEdit*>(object);
    const auto* rich = qobject_cast<const QTextEdit*>(object);
    return (plain && !plain->isReadOnly()) || (rich && !rich->isReadOnly());
}

QString plainTextOf(const QObject* object) {
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(object))
        return plain->toPlainText();
    return static_cast<const QTextEdit*>(object)->toPlainText();
}

// ---- what went from a multi-line text ----------------------------------------------------------

// Qt's text control tells what went from a multi-line text as as many spaces: it no longer has the
// text. A copy of the text, kept on the widget as the events of its changes pass by, has it. The copy is
// taken when the text's first event passes (its focus at the latest, before a key can delete), again
// after a screen reader has been away (no change was told meanwhile), and answers only where it fits
// the change.
void mendRemoval(QAccessibleEvent* event) {
    QObject* object = event->object();
    const auto type = event->type();
    const bool change = type == QAccessible::TextInserted || type == QAccessible::TextRemoved ||
                        type == QAccessible::TextUpdated;
    if (!object || !isEditableText(object)) {
        passOn(event);
        return;
    }
    const bool kept = object->property(kKeptSince).toInt() == g_arrivals;
    if (kept && !change) {
        passOn(event);
        return;
    }
    const QString before = kept ? object->property(kKeptText).toString() : QString();
    const QString now = plainTextOf(object);
    object->setProperty(kKeptText, now);
    object->setProperty(kKeptSince, g_arrivals);
    // What went, where the copy fits the change: at, as many characters as the event tells, the text
    // after the change as long as the copy less those and plus those put in.
    const auto went = [&](int at, qsizetype count, qsizetype inserted) -> std::optional<QString> {
        if (!kept || at < 0 || at + count > before.size() || before.size() - count + inserted != now.size())
            return std::nullopt;
        return before.mid(at, count);
    };
    if (type == QAccessible::TextRemoved) {
        const auto* removed = static_cast<QAccessibleTextRemoveEvent*>(event);
        if (const auto text = went(removed->changePosition(), removed->textRemoved().size(), 0)) {
            QAccessibleTextRemoveEvent mended(object, removed->changePosition(), *text);
            passOn(&mended);
            return;
        }
    } else if (type == QAccessible::TextUpdated) {
        const auto* updated = static_cast<QAccessibleTextUpdateEvent*>(event);
        if (const auto text = went(updated->changePosition(), updated->textRemoved().size(),
                                   updated->textInserted().size())) {
            QAccessibleTextUpdateEvent mended(object, updated->changePosition(), *text,
                                              updated->textInserted());
            passOn(&mended);
            return;
        }
    }
    passOn(event);
}

void mend(QAccessibleEvent* event) {
    if (event->type() == QAccessible::TextSelectionChanged && !usersSelection(event))
        return;
    mendRemoval(event);
}

} // namespace

void installEventMending() {
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    g_previous = QAccessible::installUpdateHandler(mend);
    g_input = new UsersInput(qApp);
    QAccessible::installActivationObserver(g_input);
    if (QAccessible::isActive())
        g_input->accessibilityActiveChanged(true);
}

NotTheUsers::NotTheUsers() {
    if (g_input)
        g_input->notTheUsers(true);
}

NotTheUsers::~NotTheUsers() {
    if (g_input)
        g_input->notTheUsers(false);
}

} // namespace accessibility
