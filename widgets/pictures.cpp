// SPDX-License-Identifier: MIT
#include "pictures.h"

#include <QFile>
#include <QHash>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <utility>

namespace pictures {

QPixmap read(const QString& path) {
    QImageReader reader(path, "PNG");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

double contrast(const QColor& a, const QColor& b) {
    const auto luminance = [](const QColor& c) {
        const auto linear = [](double v) {
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

namespace {

// Every picture is drawn at every scale from 1 to 3 in quarter steps, at the nearest whole size (the
// size Qt asks for at that scale: 18 pixels are 23 at 1.25). A scale counts in quarters here.
constexpr int kFirstQuarters = 4;
constexpr int kLastQuarters = 12;

// Qt finds no "@1.25x" name by itself, so the names are ours to make: "", "@1.25x" ... "@2x" ... "@3x".
QString scaleSuffix(int quarters) {
    return quarters == kFirstQuarters ? QString()
                                      : u'@' + QString::number(quarters / 4.0) + QStringLiteral("x");
}

// Hands out the picture drawn for the scale asked, reading each file the first time it is needed:
// at start only the 1x pictures of the normal state are read, not every file of every picture.
class DrawnPicture final : public QIconEngine {
public:
    DrawnPicture(QString stem, bool dark) : m_stem(std::move(stem)), m_dark(dark) {}

    QIconEngine* clone() const override { return new DrawnPicture(*this); }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State) override {
        QList<QSize> sizes;
        for (int quarters = kFirstQuarters; quarters <= kLastQuarters; ++quarters)
            if (const QString path = file(mode, quarters); !path.isEmpty())
                sizes << QImageReader(path, "PNG").size(); // the header only
        return sizes;
    }

    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State) override {
        const QSize drawnSize = drawn(mode, kFirstQuarters).size();
        return drawnSize.scaled(size.boundedTo(drawnSize), Qt::KeepAspectRatio);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return scaledPixmap(size, mode, state, 1.0);
    }

    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State, qreal wanted) override {
        // The smallest drawn scale that is not below the screen's, never one scaled up here: a screen
        // between two quarters gets the larger scaled down, one above 3 the 3x picture as it is.
        const int quarters =
            std::clamp(static_cast<int>(std::ceil(wanted * 4 - 0.04)), kFirstQuarters, kLastQuarters);
        const QPixmap& pixmap = drawn(mode, quarters);
        if (pixmap.width() <= size.width() && pixmap.height() <= size.height())
            return pixmap;
        return pixmap.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        const qreal ratio = painter->device()->devicePixelRatio();
        painter->drawPixmap(rect, scaledPixmap(rect.size() * ratio, mode, state, ratio));
    }

private:
    // A picture without a variant drawn for dark buttons shows its light one; without a drawn disabled
    // state, its normal one. Empty where no file is drawn for the scale.
    QString file(QIcon::Mode mode, int quarters) const {
        for (const bool dark : {m_dark, false})
            for (const bool disabled : {mode == QIcon::Disabled, false}) {
                QString path = QStringLiteral(":/pictures/") + m_stem +
                               (dark ? QStringLiteral("-dark") : QString()) +
                               (disabled ? QStringLiteral("-disabled") : QString()) + scaleSuffix(quarters) +
                               QStringLiteral(".png");
                if (QFile::exists(path))
                    return path;
            }
        return {};
    }

    const QPixmap& drawn(QIcon::Mode mode, int quarters) {
        const QString path = file(mode == QIcon::Disabled ? QIcon::Disabled : QIcon::Normal, quarters);
        auto found = m_read.find(path);
        if (found == m_read.end())
            found = m_read.insert(path, pictures::read(path));
        return *found;
    }

    QString m_stem;
    bool m_dark;
    QHash<QString, QPixmap> m_read;
};

} // namespace

QIcon icon(const QString& stem, bool dark) {
    return QIcon(new DrawnPicture(stem, dark));
}

bool darkButtons(const QPalette& palette) {
    const QColor face = palette.color(QPalette::Button);
    return contrast(Qt::white, face) > contrast(Qt::black, face);
}

QIcon applicationIcon() {
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64})
        icon.addPixmap(read(QStringLiteral(":/icons/hicolor/%1x%1/apps/org.example.Tallirex.png").arg(size)));
    return icon;
}

} // namespace pictures
