// SPDX-License-Identifier: MIT
#include "qtinternals.h"

#include <QLabel>
#include <QMessageBox>

namespace qtinternals {

QLabel* messageBoxLabel(const QMessageBox& box) {
    return box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
}

} // namespace qtinternals
