// SPDX-License-Identifier: MIT
// The compiled-in pictures: each is there at every scale from 1 to 3 in quarter steps, at its nearest whole
// size; the program's icons hand out the drawn picture itself at each, and the windows paint it pixel for
// pixel on the device's pixels, so that nothing is scaled or smeared at run time. On the main window's
// buttons every picture stands out from its button in a light and a dark palette. The contrast measures
// of the program and of the tests both give the published ratios of known colour pairs.

#include "Unit1.h"
#include "Unit3.h"
#include "contrast.h"
#include "pictures.h"
#include "uitest.h"

#include <QApplication>
#include <QCheckBox>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <memory>

using uitest::contrast;

namespace {

// Every scale drawn, in quarters: 1, 1.25 ... 3.
constexpr int kFirstQuarters = 4;
constexpr int kLastQuarters = 12;

qreal scaleOf(int quarters) {
    return quarters / 4.0;
}

// Written out rather than made as the program makes it: "", "@1.25x", "@1.5x", "@1.75x", "@2x", ...
QString suffixOf(int quarters) {
    static const char* const suffixes[] = {"",       "@1.25x", "@1.5x",  "@1.75x", "@2x",
                                           "@2.25x", "@2.5x",  "@2.75x", "@3x"};
    return QLatin1String(suffixes[quarters - kFirstQuarters]);
}

// The size Qt asks an icon for at a scale: the points times the scale, rounded to the nearest pixel.
QSize drawnSize(const QSize& points, int quarters) {
    return {(points.width() * quarters + 2) / 4, (points.height() * quarters + 2) / 4};
}

QImage read(const QString& path) {
    return pictures::read(path).toImage().convertToFormat(QImage::Format_ARGB32);
}

QString picturePath(const QString& stem, int quarters) {
    return QStringLiteral(":/pictures/") + stem + suffixOf(quarters) + QStringLiteral(".png");
}

// A device pixel ratio counted in quarters: 5 for QT_SCALE_FACTOR 1.25.
int quartersOf(qreal ratio) {
    return qRound(ratio * 4);
}

// How a picture stands out from the ground it is drawn on, given the same place drawn with and without
// it: the weakest contrast along its edge. Each pixel of the picture that touches the ground counts with
// the strongest contrast, against the ground there, of the picture's pixels within reach of it (one
// pixel of the picture's drawing, in the grab's pixels), so that an anti-aliased edge, a thin rim or a
// shadow counts by what lies just inside it. 0 when nothing was drawn.
double edgeContrast(const QImage& shown, const QImage& ground, int reach) {
    // Pixels that differ from the ground by less than 1.2:1 are no part of the picture that one sees:
    // the faint fringe of an anti-aliased edge, a white shadow on a light button.
    const auto inPicture = [&](int x, int y) {
        return shown.rect().contains(x, y) &&
               contrast(QColor(shown.pixel(x, y)), QColor(ground.pixel(x, y))) >= 1.2;
    };
    double weakest = 0;
    bool any = false;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            if (!inPicture(x, y) ||
                (inPicture(x - 1, y) && inPicture(x + 1, y) && inPicture(x, y - 1) && inPicture(x, y + 1)))
                continue;
            double best = 1;
            for (int dy = -reach; dy <= reach; ++dy)
                for (int dx = -reach; dx <= reach; ++dx)
                    if (inPicture(x + dx, y + dy))
                        best = std::max(
                            best, contrast(QColor(shown.pixel(x + dx, y + dy)), QColor(ground.pixel(x, y))));
            weakest = any ? std::min(weakest, best) : best;
            any = true;
        }
    return weakest;
}

QImage grabbed(QWidget* widget) {
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

enum class Shade { Light, Dark, Desktop };

QString stemOf(const QString& button) {
    if (button == QLatin1String("ClearBut") || button == QLatin1String("Button5"))
        return QStringLiteral("abort");
    if (button == QLatin1String("BeginButton") || button == QLatin1String("Button4"))
        return QStringLiteral("run");
    return button == QLatin1String("HelpBut") ? QStringLiteral("help") : QStringLiteral("close");
}

// Whether shown is ground with the picture laid over it from corner, each of its pixels on one of the
// ground's: source over, within the rounding of a blend of 8-bit channels.
bool drawnAt(const QImage& picture, const QImage& ground, const QImage& shown, const QPoint& corner) {
    if (!ground.rect().contains(QRect(corner, picture.size())))
        return false;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb over = picture.pixel(x, y);
            const QRgb under = ground.pixel(corner.x() + x, corner.y() + y);
            const QRgb result = shown.pixel(corner.x() + x, corner.y() + y);
            const double alpha = qAlpha(over) / 255.0;
            const auto channel = [alpha](int top, int bottom) { return top * alpha + bottom * (1 - alpha); };
            if (std::abs(channel(qRed(over), qRed(under)) - qRed(result)) > 2.5 ||
                std::abs(channel(qGreen(over), qGreen(under)) - qGreen(result)) > 2.5 ||
                std::abs(channel(qBlue(over), qBlue(under)) - qBlue(result)) > 2.5)
                return false;
        }
    return true;
}

} // namespace

class PicturesTest : public QObject {
    Q_OBJECT

    // What the desktop gave the program, before any test set a palette of its own.
    QPalette m_desktop;

    QPalette palette(Shade shade) const {
        switch (shade) {
        case Shade::Light:
            return QApplication::style()->standardPalette();
        case Shade::Dark:
            return uitest::darkPalette();
        case Shade::Desktop:
            break;
        }
        return m_desktop;
    }

private Q_SLOTS:
    void initTestCase() {
        m_desktop = QApplication::palette();
        // Under the GTK platform theme with a dark GTK theme (see CMakeLists.txt) the desktop row below
        // must really be dark.
        if (qEnvironmentVariable("GTK_THEME").endsWith(QStringLiteral(":dark")))
            QVERIFY2(m_desktop.color(QPalette::Button).lightness() < 100,
                     qPrintable(QStringLiteral("the GTK theme gave no dark palette: buttons ") +
                                m_desktop.color(QPalette::Button).name()));
    }

    void cleanup() {
        QApplication::setPalette(m_desktop);
        UITEST_VERIFY_NO_UNEXPECTED_MODAL();
    }

    void sizes_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("transparent");
        for (int quarters = kFirstQuarters; quarters <= kLastQuarters; ++quarters) {
            for (const char* name : {"help", "run", "close", "abort"})
                for (const char* variant : {"", "-disabled", "-dark", "-dark-disabled"}) {
                    const QString path = picturePath(QLatin1String(name) + QLatin1String(variant), quarters);
                    QTest::newRow(qPrintable(path)) << path << drawnSize({18, 18}, quarters) << true;
                }
            QTest::newRow(qPrintable(picturePath(QStringLiteral("cross"), quarters)))
                << picturePath(QStringLiteral("cross"), quarters) << drawnSize({9, 18}, quarters) << false;
            QTest::newRow(qPrintable(picturePath(QStringLiteral("author"), quarters)))
                << picturePath(QStringLiteral("author"), quarters) << drawnSize({100, 151}, quarters)
                << false;
        }
        for (const int size : {16, 24, 32, 48, 64}) {
            const QString path =
                QStringLiteral(":/icons/hicolor/%1x%1/apps/org.example.Tallirex.png").arg(size);
            QTest::newRow(qPrintable(path)) << path << QSize(size, size) << true;
        }
    }

    void sizes() {
        QFETCH(QString, path);
        QFETCH(QSize, size);
        QFETCH(bool, transparent);
        const QImage image = read(path);
        QVERIFY2(!image.isNull(), "the picture is compiled in and reads as PNG");
        QCOMPARE(image.size(), size);
        if (transparent) {
            QVERIFY2(qAlpha(image.pixel(0, 0)) < 8, "the corner shows the button or desktop beneath");
            return;
        }
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                QVERIFY2(qAlpha(image.pixel(x, y)) == 255, "an opaque picture is opaque to its edges");
    }

    // The program's icons hand out the drawn file itself at every scale, in every state and variant.
    void iconsHandOutTheDrawnScale_data() {
        QTest::addColumn<QString>("stem");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QSize>("size");
        for (const char* name : {"help", "run", "close", "abort"})
            for (const bool dark : {false, true})
                QTest::addRow("%s%s", name, dark ? "-dark" : "")
                    << QString::fromLatin1(name) << dark << QSize(18, 18);
        QTest::newRow("cross") << QStringLiteral("cross") << false << QSize(9, 18);
        QTest::newRow("author") << QStringLiteral("author") << false << QSize(100, 151);
    }

    void iconsHandOutTheDrawnScale() {
        QFETCH(QString, stem);
        QFETCH(bool, dark);
        QFETCH(QSize, size);
        const bool button = size == QSize(18, 18);
        const QIcon icon = pictures::icon(stem, dark);
        QCOMPARE(icon.actualSize(QSize(200, 200)), size);
        for (int quarters = kFirstQuarters; quarters <= kLastQuarters; ++quarters)
            for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled}) {
                const QString variant = QLatin1String(dark ? "-dark" : "") +
                                        QLatin1String(mode == QIcon::Disabled && button ? "-disabled" : "");
                const QString drawn = picturePath(stem + variant, quarters);
                const QPixmap shown = icon.pixmap(size, scaleOf(quarters), mode);
                QCOMPARE(shown.devicePixelRatio(), scaleOf(quarters));
                QVERIFY2(shown.toImage().convertToFormat(QImage::Format_ARGB32) == read(drawn),
                         qPrintable(drawn + QStringLiteral(" is handed out as drawn, not scaled")));
            }
    }

    // A formula that is wrong in the program and in the tests alike cannot give both the published ratios.
    void contrastOfKnownPairs_data() {
        QTest::addColumn<QColor>("foreground");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<double>("ratio");
        for (const auto& pair : uitest::kKnownContrasts)
            QTest::addRow("%s on %s", pair.foreground, pair.background)
                << QColor(QLatin1String(pair.foreground)) << QColor(QLatin1String(pair.background))
                << pair.ratio;
    }

    void contrastOfKnownPairs() {
        QFETCH(QColor, foreground);
        QFETCH(QColor, background);
        QFETCH(double, ratio);
        // The published figures are rounded to two decimals.
        for (const auto& [who, measured] :
             {std::pair{"the tests'", uitest::contrast(foreground, background)},
              std::pair{"the program's", pictures::contrast(foreground, background)},
              std::pair{"the tests', turned round", uitest::contrast(background, foreground)}})
            QVERIFY2(
                std::abs(measured - ratio) <= 0.005 + 1e-9,
                qPrintable(QStringLiteral("%1 measure gives %2:1").arg(QLatin1String(who)).arg(measured)));
    }

    // Also run at every scale from 1.25 to 3 (see CMakeLists.txt): every picture is painted as drawn for
    // the screen's scale, each of its pixels on one of the screen's, in the window as shown.
    void picturesArePaintedAsDrawn_data() {
        QTest::addColumn<Shade>("shade");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("enabled");
        for (const auto& [shade, shadeName] :
             {std::pair{Shade::Light, "light"}, std::pair{Shade::Dark, "dark"}})
            for (const char* name : {"ClearBut", "BeginButton", "HelpBut", "Button2", "Button5", "Button4"})
                for (const bool enabled : {true, false})
                    QTest::addRow("%s %s %s", shadeName, name, enabled ? "enabled" : "disabled")
                        << shade << QString::fromLatin1(name) << enabled;
        QTest::newRow("cross") << Shade::Light << QStringLiteral("Image1") << true;
        QTest::newRow("author picture") << Shade::Light << QStringLiteral("Form3 Image1") << true;
    }

    void picturesArePaintedAsDrawn() {
        QFETCH(Shade, shade);
        QFETCH(QString, name);
        QFETCH(bool, enabled);
        QApplication::setPalette(palette(shade));
        TSistem window;
        window.CheckBox1->click();
        window.Image1->show();
        QWidget* shown = &window;
        if (name.startsWith(QStringLiteral("Form3"))) {
            shown = window.Form3();
            name = QStringLiteral("Image1");
        }
        shown->show();
        QVERIFY(QTest::qWaitForWindowExposed(shown));
        const int quarters = quartersOf(shown->devicePixelRatioF());
        QVERIFY2(quarters >= kFirstQuarters && quarters <= kLastQuarters &&
                     shown->devicePixelRatioF() * 4 == quarters,
                 "the test runs at a quarter step from 1 to 3");
        auto* control = shown->findChild<QWidget*>(name);
        QVERIFY(control);
        control->setEnabled(enabled);

        if (auto* label = qobject_cast<QLabel*>(control)) {
            // Opaque: the window shows the file's pixels themselves, somewhere about the label's corner.
            const QString stem = shown == &window ? QStringLiteral("cross") : QStringLiteral("author");
            const QImage drawn = read(picturePath(stem, quarters));
            const QImage grab = grabbed(shown);
            const QPoint near = label->mapTo(shown, QPoint(0, 0)) * scaleOf(quarters);
            bool found = false;
            for (int dy = -2; dy <= 2 && !found; ++dy)
                for (int dx = -2; dx <= 2 && !found; ++dx)
                    found = grab.copy(QRect(near + QPoint(dx, dy), drawn.size()))
                                .convertToFormat(QImage::Format_ARGB32) == drawn;
            QVERIFY2(found, qPrintable(picturePath(stem, quarters) +
                                       QStringLiteral(" is not in the window pixel for pixel")));
            return;
        }

        auto* button = qobject_cast<QPushButton*>(control);
        QVERIFY(button);
        QTRY_COMPARE(button->palette().color(QPalette::Button), palette(shade).color(QPalette::Button));
        const QImage withPicture = grabbed(shown);
        const QImage ground = uitest::withBlankPicture(button, [shown]() { return grabbed(shown); });

        const QString stem =
            QStringLiteral("%1%2%3").arg(stemOf(name), QLatin1String(shade == Shade::Dark ? "-dark" : ""),
                                         QLatin1String(enabled ? "" : "-disabled"));
        const QImage drawn = read(picturePath(stem, quarters));
        // Where the picture changed the button (not elsewhere: a caret may blink between the two grabs),
        // the file, laid over what lies beneath, must give what is shown from one corner, pixel for pixel
        // but for the rounding of the blend.
        const QRect onButton =
            QRect(button->mapTo(shown, QPoint(0, 0)) * scaleOf(quarters), button->size() * scaleOf(quarters))
                .adjusted(-1, -1, 1, 1) &
            ground.rect();
        QRect changed;
        for (int y = onButton.top(); y <= onButton.bottom(); ++y)
            for (int x = onButton.left(); x <= onButton.right(); ++x)
                if (withPicture.pixel(x, y) != ground.pixel(x, y))
                    changed |= QRect(x, y, 1, 1);
        QVERIFY2(!changed.isEmpty(), "the picture shows");
        bool found = false;
        for (int top = changed.bottom() - drawn.height() + 1; top <= changed.top() && !found; ++top)
            for (int left = changed.right() - drawn.width() + 1; left <= changed.left() && !found; ++left)
                found = drawnAt(drawn, ground, withPicture, QPoint(left, top));
        QVERIFY2(found, qPrintable(picturePath(stem, quarters) + QStringLiteral(" is not on ") + name +
                                   QStringLiteral(" pixel for pixel")));
    }

    void picturesStandOutFromTheirButtons_data() {
        QTest::addColumn<Shade>("shade");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("enabled");
        const std::pair<Shade, const char*> shades[] = {
            {Shade::Light, "light"}, {Shade::Dark, "dark"}, {Shade::Desktop, "desktop"}};
        for (const auto& [shade, shadeName] : shades) {
            for (const char* name : {"ClearBut", "BeginButton", "HelpBut", "Button2", "Button5", "Button4"})
                for (const bool enabled : {true, false})
                    QTest::addRow("%s %s %s", shadeName, name, enabled ? "enabled" : "disabled")
                        << shade << QString::fromLatin1(name) << enabled;
            QTest::addRow("%s Image1", shadeName) << shade << QStringLiteral("Image1") << true;
        }
    }

    // Where the picture is drawn, against the same place without it: at least 3:1 all along its edge.
    void picturesStandOutFromTheirButtons() {
        QFETCH(Shade, shade);
        QFETCH(QString, name);
        QFETCH(bool, enabled);
        TSistem window;
        window.CheckBox1->click();
        window.Image1->show();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Built in the desktop's palette; the others come while it runs.
        if (shade != Shade::Desktop) {
            QApplication::setPalette(palette(shade));
            QTRY_COMPARE(window.HelpBut->palette().color(QPalette::Button),
                         palette(shade).color(QPalette::Button));
        }
        auto* control = window.findChild<QWidget*>(name);
        QVERIFY(control);
        control->setEnabled(enabled);
        QImage shown;
        QImage ground;
        if (auto* button = qobject_cast<QPushButton*>(control)) {
            shown = grabbed(button);
            // The same button with a blank picture of the same size: its face where the picture lies.
            ground = uitest::withBlankPicture(button, [button]() { return grabbed(button); });
        } else {
            // The cross is drawn on a white of its own, from the label's top-left corner.
            auto* label = qobject_cast<QLabel*>(control);
            QVERIFY(label);
            const QSize size = label->pixmap().size();
            shown = grabbed(label).copy(QRect(QPoint(0, 0), size));
            ground = QImage(shown.size(), shown.format());
            ground.fill(shown.pixel(0, 0));
        }
        const double weakest = edgeContrast(shown, ground, qCeil(control->devicePixelRatioF()));
        QVERIFY2(weakest >= 3.0, qPrintable(QStringLiteral("%1 on %2: %3:1 along the picture's edge")
                                                .arg(name, window.palette().color(QPalette::Button).name())
                                                .arg(weakest, 0, 'f', 2)));
    }
};

TALLIREX_UI_TEST_MAIN(PicturesTest)
#include "pictures_test.moc"
