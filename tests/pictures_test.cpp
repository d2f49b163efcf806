// SPDX-License-Identifier: MIT
// The compiled-in pictures: each scale is there at its exact size, and an icon made of the three scales
// hands out the drawn picture itself at 1x, 1.5x and 2x, so that Qt never scales one at run time. On
// the main window's buttons every picture stands out from its button in a light and a dark palette.

#include "Unit1.h"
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

struct Scale {
    const char* suffix;
    qreal ratio;
};
constexpr Scale kScales[] = {{"", 1.0}, {"@1.5x", 1.5}, {"@2x", 2.0}};

QImage read(const QString& path) {
    return pictures::read(path).toImage();
}

QString picturePath(const QString& stem, const Scale& scale) {
    return QStringLiteral(":/pictures/") + stem + QLatin1String(scale.suffix) + QStringLiteral(".png");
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

} // namespace

class PicturesTest : public QObject {
    Q_OBJECT

    // What the desktop gave the program, before any test set a palette of its own.
    QPalette m_desktop;

    QPalette palette(Shade shade) const {
        switch (shade) {
        case Shade::Light:
            return QApplication::style()->standardPalette();
        case Shade::Dark: {
            // Adwaita-dark as Qt's GTK platform theme reports it.
            QPalette dark(QColor(0x32, 0x32, 0x32), QColor(0x32, 0x32, 0x32));
            for (const auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
                dark.setColor(role, QColor(0xf0, 0xf0, 0xf0));
            return dark;
        }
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
        const QSize buttons[] = {{18, 18}, {27, 27}, {36, 36}};
        const QSize cross[] = {{9, 18}, {14, 27}, {18, 36}};
        const QSize author[] = {{100, 151}, {150, 227}, {200, 302}};
        for (int i = 0; i < 3; ++i) {
            for (const char* name : {"help", "run", "close", "abort"})
                for (const char* variant : {"", "-disabled", "-dark", "-dark-disabled"}) {
                    const QString path =
                        picturePath(QLatin1String(name) + QLatin1String(variant), kScales[i]);
                    QTest::newRow(qPrintable(path)) << path << buttons[i] << true;
                }
            QTest::newRow(qPrintable(picturePath(QStringLiteral("cross"), kScales[i])))
                << picturePath(QStringLiteral("cross"), kScales[i]) << cross[i] << false;
            QTest::newRow(qPrintable(picturePath(QStringLiteral("author"), kScales[i])))
                << picturePath(QStringLiteral("author"), kScales[i]) << author[i] << false;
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
        QCOMPARE(image.hasAlphaChannel(), transparent);
        if (transparent)
            QVERIFY2(qAlpha(image.pixel(0, 0)) < 8, "the corner shows the button or desktop beneath");
    }

    void iconHandsOutTheDrawnScale_data() {
        QTest::addColumn<QString>("stem");
        QTest::addColumn<QSize>("size");
        for (const char* name : {"help", "run", "close", "abort"})
            QTest::newRow(name) << QString::fromLatin1(name) << QSize(18, 18);
        QTest::newRow("cross") << QStringLiteral("cross") << QSize(9, 18);
        QTest::newRow("author") << QStringLiteral("author") << QSize(100, 151);
    }

    void iconHandsOutTheDrawnScale() {
        QFETCH(QString, stem);
        QFETCH(QSize, size);
        const bool button = size == QSize(18, 18);
        QIcon icon;
        for (const Scale& scale : kScales) {
            icon.addPixmap(QPixmap::fromImage(read(picturePath(stem, scale))), QIcon::Normal);
            if (button)
                icon.addPixmap(
                    QPixmap::fromImage(read(picturePath(stem + QStringLiteral("-disabled"), scale))),
                    QIcon::Disabled);
        }
        for (const Scale& scale : kScales)
            for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled}) {
                if (mode == QIcon::Disabled && !button)
                    continue;
                const QString drawn = picturePath(
                    stem + (mode == QIcon::Disabled ? QStringLiteral("-disabled") : QString()), scale);
                const QPixmap shown = icon.pixmap(size, scale.ratio, mode);
                QCOMPARE(shown.devicePixelRatio(), scale.ratio);
                QVERIFY2(shown.toImage().convertToFormat(QImage::Format_ARGB32) ==
                             read(drawn).convertToFormat(QImage::Format_ARGB32),
                         qPrintable(drawn + QStringLiteral(" is shown as drawn, not scaled")));
            }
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
            const QIcon picture = button->icon();
            QPixmap blank(button->iconSize());
            blank.fill(Qt::transparent);
            button->setIcon(QIcon(blank));
            ground = grabbed(button);
            button->setIcon(picture);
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
