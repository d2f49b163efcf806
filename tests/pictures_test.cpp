// SPDX-License-Identifier: MIT
// The compiled-in pictures: each scale is there at its exact size, and an icon made of the three scales
// hands out the drawn picture itself at 1x, 1.5x and 2x, so that Qt never scales one at run time.

#include "uitest.h"
#include "widgets.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>

namespace {

struct Scale {
    const char* suffix;
    qreal ratio;
};
constexpr Scale kScales[] = {{"", 1.0}, {"@1.5x", 1.5}, {"@2x", 2.0}};

QImage read(const QString& path) {
    return widgets::picture(path).toImage();
}

QString picturePath(const QString& stem, const Scale& scale) {
    return QStringLiteral(":/pictures/") + stem + QLatin1String(scale.suffix) + QStringLiteral(".png");
}

} // namespace

class PicturesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { UITEST_VERIFY_NO_UNEXPECTED_MODAL(); }

    void sizes_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("transparent");
        const QSize buttons[] = {{18, 18}, {27, 27}, {36, 36}};
        const QSize cross[] = {{9, 18}, {14, 27}, {18, 36}};
        const QSize author[] = {{100, 151}, {150, 227}, {200, 302}};
        for (int i = 0; i < 3; ++i) {
            for (const char* name : {"help", "run", "close", "abort"})
                for (const char* variant : {"", "-disabled"}) {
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
};

TALLIREX_UI_TEST_MAIN(PicturesTest)
#include "pictures_test.moc"
