// SPDX-License-Identifier: MIT
// Our accessible interfaces put in place of Qt's, and the text that stands in for a label.
#include "accessibility.h"
#include "internal.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QTextEdit>

#include <utility>

namespace accessibility {

namespace {

// Marks a text edit that stands in for a label (speakAsLabel).
constexpr char kLabelText[] = "tallirexLabelText";

// ---- a text that stands in for a label ----------------------------------------------------------

class LabelTextAccessible final : public QAccessibleWidget {
public:
    explicit LabelTextAccessible(QTextEdit* text) : QAccessibleWidget(text, QAccessible::StaticText) {}

    QString text(QAccessible::Text kind) const override {
        return kind == QAccessible::Name ? static_cast<QTextEdit*>(widget())->toPlainText()
                                         : QAccessibleWidget::text(kind);
    }
};

// A text edit marked by speakAsLabel, or one read as spoken lines; other text edits keep Qt's interface.
QAccessibleInterface* textEditInterface(QWidget* widget) {
    auto* text = static_cast<QTextEdit*>(widget);
    return widget->property(kLabelText).toBool() ? new LabelTextAccessible(text) : spokenLinesInterface(text);
}

// ---- the factory --------------------------------------------------------------------------------

// Our interfaces, each for the widgets of one class (Qt asks with the name of every class an object
// is, from its own up). A class of ours takes one row.
struct Row {
    const char* className;
    QAccessibleInterface* (*make)(QWidget* widget);
};

const Row kInterfaces[] = {
    {"QLineEdit", lineEditInterface},
    {"QComboBox", comboBoxInterface},
    {"QTextEdit", textEditInterface},
    {"accessibility::AnnouncementArea", announcementAreaInterface},
    {"accessibility::Announcement", announcementInterface},
};

QAccessibleInterface* interfaceFor(const QString& className, QObject* object) {
    if (!object || !object->isWidgetType())
        return nullptr;
    for (const Row& row : kInterfaces)
        if (className == QLatin1String(row.className))
            return row.make(static_cast<QWidget*>(object));
    return nullptr;
}

} // namespace

void installAccessibility(std::function<void()> refuse) {
    if (refuse)
        setRefusalSound(std::move(refuse));
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(interfaceFor);
    installFocusFirst();
    installEventMending();
}

void speakAsLabel(QTextEdit* text) {
    installAccessibility({});
    text->setProperty(kLabelText, true);
}

} // namespace accessibility
