// SPDX-License-Identifier: MIT
// What the main window leaves out of its start, and that what it left out looks and works the same when
// it is needed: no image plugin for the first paint, the group boxes' frame as Fusion draws it, the base
// fields' drop-down lists built when first opened.

#include "Unit1.h"
#include "programstyle.h"
#include "uitest.h"
#include "widgets.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QPointer>
#include <QStyle>
#include <QStyleFactory>

#include <memory>

namespace {

// The shared objects this process has mapped whose path contains part.
QStringList mapped(const QString& part) {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return {QStringLiteral("<cannot read /proc/self/maps>")};
    QStringList found;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const QString path = QString::fromLocal8Bit(line.mid(line.indexOf('/')));
        if (line.contains('/') && path.contains(part) && !found.contains(path))
            found << path;
    }
    return found;
}

QImage shown(QWidget* widget) {
    return widget->grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

class StartupTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { UITEST_VERIFY_NO_UNEXPECTED_MODAL(); }

    // First: nothing in this process has painted before it.
    void firstPaintLoadsNoImagePlugin() {
        QVERIFY2(mapped(QStringLiteral("/imageformats/")).isEmpty(), "no image plugin before the window");
        TSistem window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        shown(&window);
        const QStringList plugins = mapped(QStringLiteral("/imageformats/"));
        QVERIFY2(plugins.isEmpty(),
                 qPrintable(QStringLiteral("the first paint loaded ") + plugins.join(QStringLiteral(", "))));
    }

    void groupBoxFrameAsFusionDrawsIt_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("checkable");
        QTest::addColumn<bool>("bold");
        QTest::newRow("titled, bold as ours") << QStringLiteral("КОНВЕРТОР") << false << true;
        QTest::newRow("titled, regular") << QStringLiteral("ИСТОРИЯ") << false << false;
        QTest::newRow("untitled") << QString() << false << true;
        QTest::newRow("checkable") << QStringLiteral("КАЛЬКУЛЯТОР") << true << true;
    }

    void groupBoxFrameAsFusionDrawsIt() {
        QFETCH(QString, title);
        QFETCH(bool, checkable);
        QFETCH(bool, bold);
        programstyle::apply();
        QGroupBox box(title);
        box.setCheckable(checkable);
        box.setFont(widgets::uiFont(11, bold));
        box.setGeometry(0, 0, 433, 101);
        const QImage ours = shown(&box);
        const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
        QVERIFY(fusion);
        box.setStyle(fusion.get());
        const QImage theirs = shown(&box);
        box.setStyle(nullptr);
        QVERIFY2(ours == theirs, "the group box looks as Fusion draws it, frame included");
    }

    void dropDownListsShowTheFieldsFontAndItems_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("items");
        for (const char* name : {"InSistem", "OutSistem", "FirstSis", "SecondSis", "ThirdSis"})
            QTest::newRow(name) << QString::fromLatin1(name) << 15;
        QTest::newRow("WhatDo") << QStringLiteral("WhatDo") << 3;
    }

    void dropDownListsShowTheFieldsFontAndItems() {
        QFETCH(QString, name);
        QFETCH(int, items);
        TSistem window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        window.CheckBox1->click();
        auto* combo = window.findChild<QComboBox*>(name);
        QVERIFY(combo);
        QCOMPARE(combo->font(), widgets::uiFont(11, false));
        combo->setFocus();
        combo->showPopup();
        QAbstractItemView* list = combo->view();
        QTRY_VERIFY2(list->isVisible(), "the drop-down list opens");
        QCOMPARE(list->model()->rowCount(), items);
        QCOMPARE(list->font(), combo->font());
        QCOMPARE(list->window()->font(), combo->font());
        const QModelIndex first = list->model()->index(0, 0);
        QVERIFY2(list->visualRect(first).height() >= QFontMetrics(combo->font()).height(),
                 "an item is as high as a line of the field's font");
        combo->hidePopup();
        QTRY_VERIFY(!list->isVisible());
    }
};

TALLIREX_UI_TEST_MAIN(StartupTest)
#include "startup_test.moc"
