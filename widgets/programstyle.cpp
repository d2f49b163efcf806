// SPDX-License-Identifier: MIT
#include "programstyle.h"

#include "qtinternals.h"

#include <QApplication>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleOption>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace programstyle {

namespace {

class ProgramStyle final : public QProxyStyle {
public:
    ProgramStyle() : QProxyStyle(QStringLiteral("Fusion")) {}

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
            element == CE_PushButtonLabel && button && !button->icon.isNull()) {
            if (button->text.isEmpty())
                drawPicture(*button, painter);
            else
                drawPictureAndCaption(*button, painter, widget);
            return;
        }
        QProxyStyle::drawControl(element, option, painter, widget);
        if (element != CE_PushButton || !(option->state & State_HasFocus))
            return;
        // Inside the bevel, so that it never meets the default button's frame.
        painter->save();
        QPen pen(option->palette.color(QPalette::ButtonText), 1, Qt::DotLine);
        painter->setPen(pen);
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(option->rect.adjusted(3, 3, -4, -4));
        painter->restore();
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        // Fusion's own focus frame of a push button, after a key press only, would come on top.
        if (element == PE_FrameFocusRect && qobject_cast<const QPushButton*>(widget))
            return;
        // Ours wherever a group box's frame is asked for, so that Fusion's picture is never read.
        if (element == PE_FrameGroupBox) {
            const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
            drawGroupBoxFrame(option->rect, option->palette,
                              frame && (frame->features & QStyleOptionFrame::Flat), painter);
            return;
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

    // A group box: our frame below the caption, then Fusion's caption and check box over it.
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override {
        const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
        if (control != CC_GroupBox || !box || !(box->subControls & SC_GroupBoxFrame)) {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        QRect frame = subControlRect(CC_GroupBox, box, SC_GroupBoxFrame, widget);
        int captionBottom = frame.top() - 1;
        if ((box->subControls & SC_GroupBoxLabel) && !box->text.isEmpty())
            captionBottom =
                std::max(captionBottom, subControlRect(CC_GroupBox, box, SC_GroupBoxLabel, widget).bottom());
        if (box->subControls & SC_GroupBoxCheckBox)
            captionBottom = std::max(captionBottom,
                                     subControlRect(CC_GroupBox, box, SC_GroupBoxCheckBox, widget).bottom());
        frame.setTop(captionBottom + 1);
        drawGroupBoxFrame(frame, box->palette, box->features & QStyleOptionFrame::Flat, painter);
        QStyleOptionGroupBox rest(*box);
        rest.subControls &= ~SC_GroupBoxFrame;
        QProxyStyle::drawComplexControl(control, &rest, painter, widget);
    }

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                           const QWidget* widget) const override {
        QSize size = QProxyStyle::sizeFromContents(type, option, contents, widget);
        // A button sized to its contents (the dialogs' buttons) makes room for the wider gap.
        if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
            type == CT_PushButton && button && !button->icon.isNull() && !button->text.isEmpty())
            size.rwidth() += kGap - qtinternals::kPushButtonIconGap;
        return size;
    }

private:
    // A group box's frame, drawn from the palette rather than from Fusion's picture of one (which Fusion
    // reads without naming its format, loading every image plugin at the first paint): a thin rounded line
    // a fifth of the way from the window's colour to its text's, round a ground a shade off the window's,
    // so that it shows in a light and a dark palette alike and always less than the text. A flat box has
    // only the line at its top. The line is a whole number of the device's pixels and lies on them, so
    // that it stays sharp at every scale.
    static void drawGroupBoxFrame(const QRect& rect, const QPalette& palette, bool flat, QPainter* painter) {
        const QColor window = palette.color(QPalette::Window);
        const QColor text = palette.color(QPalette::WindowText);
        const QTransform toDevice = painter->deviceTransform();
        const bool straight = toDevice.type() <= QTransform::TxScale;
        const qreal scale = straight ? std::abs(toDevice.m11()) : 1.0;
        const qreal line = std::max<qreal>(1, std::round(scale)) / scale;
        QRectF edges(rect);
        if (straight) {
            const QRectF onDevice = toDevice.mapRect(edges);
            edges = toDevice.inverted().mapRect(
                QRectF(QPointF(std::round(onDevice.left()), std::round(onDevice.top())),
                       QPointF(std::round(onDevice.right()), std::round(onDevice.bottom()))));
        }
        painter->save();
        if (flat) {
            painter->fillRect(QRectF(edges.topLeft(), QSizeF(edges.width(), line)),
                              blend(window, text, kLine));
        } else {
            painter->setRenderHint(QPainter::Antialiasing);
            painter->setPen(QPen(blend(window, text, kLine), line));
            painter->setBrush(blend(window, text, kGround));
            const qreal inset = line / 2;
            painter->drawRoundedRect(edges.adjusted(inset, inset, -inset, -inset), kRadius, kRadius);
        }
        painter->restore();
    }

    // The colour that lies share of the way from one colour to another.
    static QColor blend(const QColor& from, const QColor& to, qreal share) {
        return QColor::fromRgbF(static_cast<float>(from.redF() + (to.redF() - from.redF()) * share),
                                static_cast<float>(from.greenF() + (to.greenF() - from.greenF()) * share),
                                static_cast<float>(from.blueF() + (to.blueF() - from.blueF()) * share));
    }

    // How far from the window's colour to its text's the frame's line and its ground lie, and how round
    // its corners are, in points.
    static constexpr qreal kLine = 0.2;
    static constexpr qreal kGround = 0.03;
    static constexpr qreal kRadius = 3;

    // Qt leaves 4 pixels between a button's picture and its caption (qtinternals::kPushButtonIconGap),
    // which the caption's side bearing and the picture's own edge all but close; keep them visibly apart.
    static constexpr int kGap = 7;

    // The button's picture as drawn for the screen's scale. Qt's own drawing would squeeze it into whole
    // points, its 23 pixels at 1.25 into 22.5.
    static QPixmap buttonPicture(const QStyleOptionButton& button, const QPainter* painter) {
        const QIcon::Mode mode = button.state & State_Enabled ? QIcon::Normal : QIcon::Disabled;
        const QIcon::State state = button.state & State_On ? QIcon::On : QIcon::Off;
        return button.icon.pixmap(button.iconSize, painter->device()->devicePixelRatioF(), mode, state);
    }

    // A picture alone, centred on the button as Qt centres it (mirrored for a right-to-left button). Drawn
    // from a point, at its own size: the raster engine puts it on the nearest whole pixels (pictures_test
    // compares them with the file).
    static void drawPicture(const QStyleOptionButton& button, QPainter* painter) {
        const QPixmap pixmap = buttonPicture(button, painter);
        const QSize picture = pixmap.deviceIndependentSize().toSize();
        const QRect centred(button.rect.topLeft() + QPoint((button.rect.width() - picture.width()) / 2,
                                                           (button.rect.height() - picture.height()) / 2),
                            picture);
        painter->drawPixmap(visualRect(button.direction, button.rect, centred).topLeft(), pixmap);
    }

    void drawPictureAndCaption(const QStyleOptionButton& button, QPainter* painter,
                               const QWidget* widget) const {
        const QPixmap pixmap = buttonPicture(button, painter);
        const QSize picture = pixmap.deviceIndependentSize().toSize();
        const int textWidth =
            button.fontMetrics.boundingRect(button.rect, Qt::TextShowMnemonic, button.text).width();
        // Laid out left to right, picture first, centred as a whole; mirrored for a right-to-left button.
        QRect block(0, 0, picture.width() + kGap + textWidth, button.rect.height());
        block.moveCenter(button.rect.center());
        const QRect pictureRect(block.left(),
                                button.rect.top() + (button.rect.height() - picture.height()) / 2,
                                picture.width(), picture.height());
        const QRect textRect(pictureRect.right() + 1 + kGap, button.rect.top(), textWidth,
                             button.rect.height());
        painter->drawPixmap(visualRect(button.direction, button.rect, pictureRect).topLeft(), pixmap);
        QStyleOptionButton caption(button);
        caption.icon = QIcon();
        caption.rect = visualRect(button.direction, button.rect, textRect);
        QProxyStyle::drawControl(CE_PushButtonLabel, &caption, painter, widget);
    }
};

} // namespace

void apply() {
    if (!dynamic_cast<ProgramStyle*>(QApplication::style()))
        QApplication::setStyle(new ProgramStyle);
}

} // namespace programstyle
