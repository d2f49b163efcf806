// SPDX-License-Identifier: MIT
// What the main window leaves out of its start, and that what it left out looks and works the same when
// it is needed: no image plugin for the first paint, the group boxes' frame drawn without a picture below
// their caption, the base fields' drop-down lists built when first opened.

#include "Unit1.h"
#include "contrast.h"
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
#include <QPalette>
#include <QPointer>
#include <QStyle>
#include <QtMath>

#include <algorithm>
#include <functional>

using uitest::contrast;

namespace {

// A pixel nearer the window's colour than this is no part of what one sees there: the faint fringe of
// anti-aliased text, the ground inside a frame.
constexpr double kSeen = 1.2;
// A frame that shows at a glance, beside text that stands out far more (4.5:1 and up).
constexpr double kFrameContrast = 1.5;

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

    void groupBoxFrameStandsBelowItsCaption_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("checkable");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("dark");
        for (const bool dark : {false, true}) {
            const char* shade = dark ? "dark" : "light";
            QTest::addRow("titled, bold as ours, %s", shade)
                << QStringLiteral("КОНВЕРТОР") << false << true << dark;
            QTest::addRow("titled, regular, %s", shade)
                << QStringLiteral("ИСТОРИЯ") << false << false << dark;
            QTest::addRow("untitled, %s", shade) << QString() << false << true << dark;
            QTest::addRow("checkable, %s", shade) << QStringLiteral("КАЛЬКУЛЯТОР") << true << true << dark;
        }
    }

    // The frame's four edges are the first pixels off the window's colour from each side; all that lies
    // above the top edge is the caption, whole, with a row of bare window between it and the frame.
    void groupBoxFrameStandsBelowItsCaption() {
        QFETCH(QString, title);
        QFETCH(bool, checkable);
        QFETCH(bool, bold);
        QFETCH(bool, dark);
        programstyle::apply();
        const QPalette palette = dark ? uitest::darkPalette() : QApplication::style()->standardPalette();
        QGroupBox box(title);
        box.setPalette(palette);
        box.setCheckable(checkable);
        box.setFont(widgets::uiFont(11, bold));
        box.setGeometry(0, 0, 433, 101);
        const QImage image = shown(&box);
        const QColor window = palette.color(QPalette::Window);
        const auto off = [&](int x, int y) { return contrast(QColor(image.pixel(x, y)), window); };
        const int width = image.width();
        const int height = image.height();
        const int line = qCeil(image.devicePixelRatio()) + 1;

        // An edge: the first pixel seen from one side that is no longer the window, and the strongest
        // contrast with the window within a line's width from there.
        struct Edge {
            int at = -1;
            double contrast = 1;
        };
        const auto edge = [&](int from, int step, const std::function<double(int)>& offAt) {
            Edge found;
            for (int i = from; i >= 0 && i < std::max(width, height) && found.at < 0; i += step)
                if (offAt(i) >= kSeen)
                    found.at = i;
            for (int i = 0; found.at >= 0 && i < line; ++i)
                found.contrast = std::max(found.contrast, offAt(found.at + i * step));
            return found;
        };
        // Away from the caption and the corners.
        const int column = width * 3 / 4;
        const Edge top = edge(0, 1, [&](int y) { return y < height ? off(column, y) : 1; });
        const Edge bottom = edge(height - 1, -1, [&](int y) { return off(column, y); });
        QVERIFY2(top.at >= 0 && bottom.at > top.at, "the frame has a top and a bottom edge");
        const int row = (top.at + bottom.at) / 2;
        const Edge left = edge(0, 1, [&](int x) { return x < width ? off(x, row) : 1; });
        const Edge right = edge(width - 1, -1, [&](int x) { return off(x, row); });
        QVERIFY2(left.at >= 0 && right.at > left.at, "the frame has a left and a right edge");
        const double weakest = std::min({top.contrast, bottom.contrast, left.contrast, right.contrast});
        QVERIFY2(weakest >= kFrameContrast,
                 qPrintable(QStringLiteral("the frame stands out from the window by %1:1 at its weakest edge "
                                           "(top %2, bottom %3, left %4, right %5), less than %6:1")
                                .arg(weakest, 0, 'f', 2)
                                .arg(top.contrast, 0, 'f', 2)
                                .arg(bottom.contrast, 0, 'f', 2)
                                .arg(left.contrast, 0, 'f', 2)
                                .arg(right.contrast, 0, 'f', 2)
                                .arg(kFrameContrast)));

        // The caption: every row above the frame's top edge with a pixel off the window.
        int inked = 0;
        int lowest = -1;
        for (int y = 0; y < top.at; ++y)
            for (int x = 0; x < width; ++x)
                if (off(x, y) >= kSeen) {
                    ++inked;
                    lowest = y;
                    break;
                }
        if (title.isEmpty() && !checkable) {
            QCOMPARE(inked, 0);
            return;
        }
        const int capital = qFloor(QFontMetricsF(box.font()).capHeight() * image.devicePixelRatio());
        QVERIFY2(inked >= capital, qPrintable(QStringLiteral("%1 rows of the caption show above the frame, "
                                                             "fewer than its capitals' %2")
                                                  .arg(inked)
                                                  .arg(capital)));
        QVERIFY2(lowest < top.at - 1, qPrintable(QStringLiteral("the caption's lowest row %1 meets the frame "
                                                                "at %2")
                                                     .arg(lowest)
                                                     .arg(top.at)));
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
