// SPDX-License-Identifier: MIT
// The focus of a field told to a screen reader before the selection it makes.
#include "internal.h"
#include "qtinternals.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QPointer>

#include <utility>

namespace accessibility {

namespace {

// Qt tells a screen reader that a field has the focus only after the field, entered by the keyboard,
// has selected its text (Qt sends the focus-in first and tells the focus after it). The screen reader
// then takes the selection for something that happened in the field it was on, and says nothing of
// the field on its first visit, or speaks its value before its name. So the focus-in of a line edit
// or of a combo box's line, for the reasons that select the text, reaches the field right after Qt
// has told the focus: at once when the event loop turns, and in any case before the next key, click
// or focus change meets the field, so that what the user types or sees is the same.
//
// Whether a Qt has mended this cannot be checked safely: seeing it takes a shown window whose focus
// moves. So this stays; qtfaults_test shows it is still needed.
class FocusFirst final : public QObject, public QAccessible::ActivationObserver {
public:
    using QObject::QObject;
    ~FocusFirst() override { QAccessible::removeActivationObserver(this); }

    void accessibilityActiveChanged(bool active) override {
        // Only while a screen reader listens does every event of the program pass by here.
        if (active) {
            qApp->installEventFilter(this);
        } else {
            qApp->removeEventFilter(this);
            deliver();
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (m_delivering)
            return false;
        if (m_field && watched == m_field && meetsTheField(event->type()))
            deliver();
        return event->type() == QEvent::FocusIn && hold(watched, static_cast<QFocusEvent*>(event)->reason());
    }

    bool event(QEvent* event) override {
        if (event->type() != deliverType())
            return QObject::event(event);
        deliver();
        return true;
    }

private:
    // The type of the event that delivers a held focus-in: one that Qt hands out, so that it is no
    // other's; asked for when first needed.
    static QEvent::Type deliverType() {
        static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
        return type;
    }

    // Holds back the focus-in of a field that selects its text for reason, until Qt has told the focus.
    bool hold(QObject* watched, Qt::FocusReason reason) {
        if (!qtinternals::focusInSelectsText(*watched, reason))
            return false;
        deliver();
        m_field = static_cast<QWidget*>(watched);
        // The selection the focus-in makes in a combo box's line is told as the combo box's.
        if (auto* combo = qobject_cast<QComboBox*>(watched))
            tellLineThroughCombo(combo);
        m_reason = reason;
        QCoreApplication::postEvent(this, new QEvent(deliverType()), Qt::HighEventPriority);
        return true;
    }

    static bool meetsTheField(QEvent::Type type) {
        switch (type) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::InputMethod:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::DragEnter:
        case QEvent::Drop:
        case QEvent::FocusOut:
        case QEvent::Hide:
            return true;
        default:
            return false;
        }
    }

    void deliver() {
        QPointer<QWidget> field = std::exchange(m_field, nullptr);
        if (!field)
            return;
        QFocusEvent in(QEvent::FocusIn, m_reason);
        const NotTheUsers selectedByTheFocus;
        m_delivering = true;
        QCoreApplication::sendEvent(field, &in);
        m_delivering = false;
    }

    QPointer<QWidget> m_field;
    Qt::FocusReason m_reason = Qt::OtherFocusReason;
    bool m_delivering = false;
};

} // namespace

void installFocusFirst() {
    auto* focus = new FocusFirst(qApp);
    QAccessible::installActivationObserver(focus);
    if (QAccessible::isActive())
        focus->accessibilityActiveChanged(true);
}

} // namespace accessibility
