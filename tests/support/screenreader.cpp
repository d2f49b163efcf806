// SPDX-License-Identifier: MIT
#include "screenreader.h"

#include <QTest>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

namespace screenreader {

// Switches accessibility on through the platform integration's own accessibility object, installs
// the handler in Qt's single handler slot, then checks that the switch took.
void arrive(QAccessible::UpdateHandler handler) {
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
    QAccessible::installUpdateHandler(handler);
    QVERIFY2(QAccessible::isActive(), "accessibility is on for these tests");
}

} // namespace screenreader
