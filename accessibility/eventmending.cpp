// SPDX-License-Identifier: MIT
// Events mended on their way to a screen reader's bridge.
#include "internal.h"
#include "qtinternals.h"

#include <QAccessible>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <optional>

namespace accessibility {

namespace {

// Marks the copy of a multi-line text kept on its widget.
constexpr char kKeptText[] = "tallirexKeptText";

QAccessible::UpdateHandler g_previous = nullptr;

void passOn(QAccessibleEvent* event) {
    if (g_previous)
        g_previous(event);
    else
        qtinternals::passToBridge(event);
}

// The text of an editable multi-line text, whose deletions are mended; an empty one for any other object.
std::optional<QString> textOfEditable(QObject* object) {
    if (const auto* plain = qobject_cast<QPlainTextEdit*>(object); plain && !plain->isReadOnly())
        return plain->toPlainText();
    if (const auto* rich = qobject_cast<QTextEdit*>(object); rich && !rich->isReadOnly())
        return rich->toPlainText();
    return std::nullopt;
}

// Qt's text control tells what went from a multi-line text as as many spaces: it no longer has the
// text. A copy of the text, kept on the widget as the events of its changes pass by, has it. The copy is
// taken when the text's first event passes (its focus at the latest, before a key can delete), and
// answers only where it fits the change.
void mendRemoval(QAccessibleEvent* event) {
    QObject* object = event->object();
    const std::optional<QString> now = object ? textOfEditable(object) : std::nullopt;
    if (!now) {
        passOn(event);
        return;
    }
    const QVariant kept = object->property(kKeptText);
    const auto type = event->type();
    if (kept.isValid() && (type == QAccessible::TextRemoved || type == QAccessible::TextUpdated)) {
        const QString before = kept.toString();
        const bool removal = type == QAccessible::TextRemoved;
        const auto* removed = static_cast<QAccessibleTextRemoveEvent*>(event);
        const auto* updated = static_cast<QAccessibleTextUpdateEvent*>(event);
        const int at = removal ? removed->changePosition() : updated->changePosition();
        const qsizetype count = (removal ? removed->textRemoved() : updated->textRemoved()).size();
        const qsizetype inserted = removal ? 0 : updated->textInserted().size();
        if (at >= 0 && at + count <= before.size() && before.size() - count + inserted == now->size()) {
            object->setProperty(kKeptText, *now);
            const QString went = before.mid(at, count);
            if (removal) {
                QAccessibleTextRemoveEvent mended(object, at, went);
                passOn(&mended);
            } else {
                QAccessibleTextUpdateEvent mended(object, at, went, updated->textInserted());
                passOn(&mended);
            }
            return;
        }
    }
    if (!kept.isValid() || type == QAccessible::TextInserted || type == QAccessible::TextRemoved ||
        type == QAccessible::TextUpdated)
        object->setProperty(kKeptText, *now);
    passOn(event);
}

} // namespace

void installEventMending() {
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    g_previous = QAccessible::installUpdateHandler(mendRemoval);
}

} // namespace accessibility
