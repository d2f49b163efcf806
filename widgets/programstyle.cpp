// SPDX-License-Identifier: MIT
#include "programstyle.h"

#include "pictures.h"
#include "qtinternals.h"

#include <QApplication>
#include <QGroupBox>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleOption>
#include <qdrawutil.h>

#include <algorithm>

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
        if (element == PE_FrameGroupBox && drawGroupBoxFrame(*option, painter, widget))
            return;
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                           const QWidget* widget) const override {
        QSize size = QProxyStyle::sizeFromContents(type, option, contents, widget);
        // A button sized to its contents (the dialogs' buttons) makes room for the wider gap.
        if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
            type == CT_PushButton && button && !button->icon.isNull() && !button->text.isEmpty())
            size.rwidth() += kGap - kQtGap;
        return size;
    }

private:
    // Fusion draws a group box's frame from a picture of its own that it reads without naming the format,
    // which loads every image plugin at the first paint (about 6 ms). Here the same picture is read as
    // PNG and drawn as Fusion draws it (startup_test compares the two); without it, Fusion draws.
    bool drawGroupBoxFrame(const QStyleOption& option, QPainter* painter, const QWidget* widget) const {
        if (!m_groupBoxFrameRead) {
            m_groupBoxFrame = pictures::read(QString::fromLatin1(qtinternals::kFusionGroupBoxFrame));
            m_groupBoxFrameRead = true;
        }
        if (m_groupBoxFrame.isNull())
            return false;
        // Above the frame Fusion leaves the title's line and 3 pixels more; only the 3 where the box has
        // neither a title nor a check box.
        constexpr int kTopGap = 3;
        const auto* box = qobject_cast<const QGroupBox*>(widget);
        const int top = box && !box->isCheckable() && box->title().isEmpty()
                            ? kTopGap
                            : std::max(baseStyle()->pixelMetric(PM_ExclusiveIndicatorHeight),
                                       option.fontMetrics.height()) +
                                  kTopGap;
        qDrawBorderPixmap(painter, option.rect.adjusted(0, top, 0, 0), QMargins(6, 6, 6, 6), m_groupBoxFrame);
        return true;
    }

    mutable QPixmap m_groupBoxFrame;
    mutable bool m_groupBoxFrameRead = false;

    // Qt leaves 4 pixels between a button's picture and its caption, which the caption's side
    // bearing and the picture's own edge all but close; keep them visibly apart.
    static constexpr int kQtGap = 4;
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
