// SPDX-License-Identifier: MIT
#include "qtinternals.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

namespace qtinternals {

// findChild searches nested children too and gives nullptr when no QLabel has that name.
QLabel* messageBoxLabel(const QMessageBox& box) {
    return box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
}

bool isSpinBoxLine(const QLineEdit& line) {
    return line.objectName() == u"qt_spinbox_lineedit";
}

// Before the list is built there is no such child, which counts as closed; once built it stays a
// child, so its visibility decides.
bool comboBoxListShown(const QComboBox& combo) {
    const auto* list = combo.findChild<QAbstractItemView*>();
    return list && list->isVisible();
}

// A combo box counts only while editable. Other reasons, such as a mouse click, give false for
// every widget.
bool focusInSelectsText(const QObject& widget, Qt::FocusReason reason) {
    const auto* combo = qobject_cast<const QComboBox*>(&widget);
    const bool selects = qobject_cast<const QLineEdit*>(&widget) || (combo && combo->isEditable());
    return selects && (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                       reason == Qt::ShortcutFocusReason);
}

// Without a platform integration or a bridge the event is dropped silently.
void passToBridge(QAccessibleEvent* event) {
    if (QPlatformIntegration* platform = QGuiApplicationPrivate::platformIntegration())
        if (QPlatformAccessibility* bridge = platform->accessibility())
            bridge->notifyAccessibilityUpdate(event);
}

} // namespace qtinternals
