// SPDX-License-Identifier: MIT
#include "widgets.h"

#include "accessibility.h"
#include "input.h"
#include "qtinternals.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFontDatabase>
#include <QFrame>
#include <QGroupBox>
#include <QHash>
#include <QIconEngine>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyle>
#include <QStyleOption>
#include <QStyleOptionFrame>
#include <qdrawutil.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

namespace widgets {

// ---- style ------------------------------------------------------------------------------------

namespace {

class ProgramStyle final : public QProxyStyle {
public:
    ProgramStyle() : QProxyStyle(QStringLiteral("Fusion")) {}

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
            element == CE_PushButtonLabel && button && !button->icon.isNull() && !button->text.isEmpty()) {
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
            m_groupBoxFrame = picture(QString::fromLatin1(qtinternals::kFusionGroupBoxFrame));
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

    void drawPictureAndCaption(const QStyleOptionButton& button, QPainter* painter,
                               const QWidget* widget) const {
        const QIcon::Mode mode = button.state & State_Enabled ? QIcon::Normal : QIcon::Disabled;
        const QIcon::State state = button.state & State_On ? QIcon::On : QIcon::Off;
        const QPixmap pixmap =
            button.icon.pixmap(button.iconSize, painter->device()->devicePixelRatioF(), mode, state);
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

void applyStyle() {
    if (!dynamic_cast<ProgramStyle*>(QApplication::style()))
        QApplication::setStyle(new ProgramStyle);
}

// ---- fonts and pictures -----------------------------------------------------------------------

QFont uiFont(int pixelSize, bool bold) {
    // "MS Sans Serif" where it is installed, else the first installed of its metric-compatible
    // stand-ins, so that fontconfig never substitutes a wide font. Only that one family is
    // requested: each family in a request costs a fallback search in fontconfig for every font.
    static const QStringList families = []() {
        QStringList wanted{QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"),
                           QStringLiteral("Arimo"), QStringLiteral("Nimbus Sans")};
        const QStringList installed = QFontDatabase::families();
        for (const QString& name : wanted)
            if (installed.contains(name))
                return QStringList{name};
        return wanted;
    }();
    QFont font;
    font.setFamilies(families);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

QFont fixedFont(int pixelSize) {
    static const QStringList families = []() {
        const QStringList wanted{QStringLiteral("Liberation Mono"), QStringLiteral("Cousine"),
                                 QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Nimbus Mono PS")};
        const QStringList installed = QFontDatabase::families();
        for (const QString& name : wanted)
            if (installed.contains(name))
                return QStringList{name};
        return QStringList{QFontDatabase::systemFont(QFontDatabase::FixedFont).family()};
    }();
    QFont font;
    font.setFamilies(families);
    font.setStyleHint(QFont::TypeWriter);
    font.setPixelSize(pixelSize);
    return font;
}

QPixmap picture(const QString& path) {
    QImageReader reader(path, "PNG");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

namespace {

// WCAG 2 contrast ratio of two colours, 1 (none) to 21 (black on white).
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

// Hands out the picture drawn for the scale asked, reading each file the first time it is needed:
// at start only the 1x pictures of the normal state are read, not every file of every picture.
class DrawnPicture final : public QIconEngine {
public:
    DrawnPicture(QString stem, bool dark) : m_stem(std::move(stem)), m_dark(dark) {}

    QIconEngine* clone() const override { return new DrawnPicture(*this); }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State) override {
        QList<QSize> sizes;
        for (const Scale& scale : kScales)
            if (const QString path = file(mode, scale); !path.isEmpty())
                sizes << QImageReader(path, "PNG").size(); // the header only
        return sizes;
    }

    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State) override {
        const QSize drawnSize = drawn(mode, kScales[0]).size();
        return drawnSize.scaled(size.boundedTo(drawnSize), Qt::KeepAspectRatio);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return scaledPixmap(size, mode, state, 1.0);
    }

    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State, qreal wanted) override {
        // The smallest drawn scale that is not below the screen's; never one scaled up.
        const Scale* scale = &kScales[std::size(kScales) - 1];
        for (const Scale& s : kScales)
            if (s.factor >= wanted - 0.01 && s.factor < scale->factor)
                scale = &s;
        const QPixmap& pixmap = drawn(mode, *scale);
        if (pixmap.width() <= size.width() && pixmap.height() <= size.height())
            return pixmap;
        return pixmap.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        const qreal ratio = painter->device()->devicePixelRatio();
        painter->drawPixmap(rect, scaledPixmap(rect.size() * ratio, mode, state, ratio));
    }

private:
    struct Scale {
        qreal factor;
        const char* suffix;
    };
    static constexpr Scale kScales[] = {{1.0, ""}, {1.5, "@1.5x"}, {2.0, "@2x"}};

    // Qt finds no "@1.5x" name by itself, so the names are ours to make. A picture without a variant
    // drawn for dark buttons shows its light one; without a drawn disabled state, its normal one. Empty
    // where no file is drawn for the scale.
    QString file(QIcon::Mode mode, const Scale& scale) const {
        for (const bool dark : {m_dark, false})
            for (const bool disabled : {mode == QIcon::Disabled, false}) {
                QString path = QStringLiteral(":/pictures/") + m_stem +
                               (dark ? QStringLiteral("-dark") : QString()) +
                               (disabled ? QStringLiteral("-disabled") : QString()) +
                               QLatin1String(scale.suffix) + QStringLiteral(".png");
                if (QFile::exists(path))
                    return path;
            }
        return {};
    }

    const QPixmap& drawn(QIcon::Mode mode, const Scale& scale) {
        const QString path = file(mode == QIcon::Disabled ? QIcon::Disabled : QIcon::Normal, scale);
        auto found = m_read.find(path);
        if (found == m_read.end())
            found = m_read.insert(path, picture(path));
        return *found;
    }

    QString m_stem;
    bool m_dark;
    QHash<QString, QPixmap> m_read;
};

} // namespace

QIcon scaledPicture(const QString& stem, bool dark) {
    return QIcon(new DrawnPicture(stem, dark));
}

bool darkButtons(const QPalette& palette) {
    const QColor face = palette.color(QPalette::Button);
    return contrast(Qt::white, face) > contrast(Qt::black, face);
}

QIcon applicationIcon() {
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64})
        icon.addPixmap(
            picture(QStringLiteral(":/icons/hicolor/%1x%1/apps/org.example.Tallirex.png").arg(size)));
    return icon;
}

// ---- controls ---------------------------------------------------------------------------------

QLabel* label(QWidget* parent, const char* name, int x, int y, int w, int h) {
    return place<QLabel>(parent, name, x, y, w, h);
}

void widenToNeighbour(QLabel* label) {
    // Clear of the neighbour or the parent's frame, as a caption sized to its text would be.
    constexpr int kGap = 4;
    const QRect box = label->geometry();
    int right = label->parentWidget()->width() - kGap;
    for (const QObject* child : label->parentWidget()->children()) {
        const auto* sibling = qobject_cast<const QWidget*>(child);
        if (!sibling || sibling == label || sibling->isWindow())
            continue;
        const QRect other = sibling->geometry();
        // Hidden ones too: a picture shown later must not come to lie under the caption.
        if (other.left() > box.left() && other.top() <= box.bottom() && other.bottom() >= box.top())
            right = std::min(right, other.left() - kGap);
    }
    label->resize(right - box.left(), box.height());
}

QLabel* textLabel(QWidget* parent, const char* name, int x, int y, const QString& text, const QFont& font) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->setFont(font);
    l->move(x, y);
    l->adjustSize();
    return l;
}

QLabel* pictureLabel(QWidget* parent, const char* name, int x, int y, int w, int h, const QString& stem) {
    auto* l = label(parent, name, x, y, w, h);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    const QIcon icon = scaledPicture(stem);
    l->setPixmap(icon.pixmap(icon.actualSize(QSize(w, h)), l->devicePixelRatioF()));
    return l;
}

QLineEdit* edit(QWidget* parent, const char* name, int x, int y, int w, int h, int length) {
    auto* e = place<QLineEdit>(parent, name, x, y, w, h);
    e->setFont(uiFont(11, false));
    if (length > 0)
        platform::limitLength(e, length);
    return e;
}

namespace {

// Keeps a font change from the list it is sent to.
class NoFontChange final : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::FontChange; }
};

} // namespace

void setListFont(QComboBox* list, const QFont& font) {
    // A combo box builds its drop-down list when told that its font changed (half of a list's start-up),
    // only to give the list the new font. Not told, it builds the list when it is first needed, and the
    // list takes the combo box's font then.
    NoFontChange quiet;
    list->installEventFilter(&quiet);
    list->setFont(font);
    list->removeEventFilter(&quiet);
}

QPushButton* button(QWidget* parent, const char* name, int x, int y, int w, int h) {
    auto* b = place<QPushButton>(parent, name, x, y, w, h);
    b->setFont(uiFont(11, false));
    return b;
}

namespace {

// Gives a button the variant of its picture drawn for its palette, again when the palette changes.
class PictureForPalette final : public QObject {
public:
    PictureForPalette(QAbstractButton* button, QString stem)
        : QObject(button), m_button(button), m_stem(std::move(stem)), m_dark(darkButtons(button->palette())) {
        m_button->setIcon(scaledPicture(m_stem, m_dark));
    }

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::PaletteChange && darkButtons(m_button->palette()) != m_dark) {
            m_dark = !m_dark;
            m_button->setIcon(scaledPicture(m_stem, m_dark));
        }
        return false;
    }

private:
    QAbstractButton* m_button;
    QString m_stem;
    bool m_dark;
};

} // namespace

QPushButton* glyphButton(QWidget* parent, const char* name, int x, int y, int w, int h,
                         const QString& picture) {
    auto* b = button(parent, name, x, y, w, h);
    b->installEventFilter(new PictureForPalette(b, picture));
    b->setIconSize(QSize(18, 18));
    b->setLayoutDirection(Qt::RightToLeft);
    return b;
}

namespace {

// The palette's own text colour where it reads well on background, else black or white.
QColor readableText(const QColor& preferred, const QColor& background) {
    if (contrast(preferred, background) >= 4.5)
        return preferred;
    return contrast(Qt::black, background) >= contrast(Qt::white, background) ? QColor(Qt::black)
                                                                              : QColor(Qt::white);
}

// Whether text shows whole in the field: the room QLineEdit leaves for text inside its frame and
// margins, less the cursor's pixel.
bool fitsIn(const QLineEdit* field, const QString& text) {
    QStyleOptionFrame option;
    option.initFrom(field);
    option.rect = field->contentsRect();
    option.lineWidth =
        field->hasFrame() ? field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, field) : 0;
    const QRect contents = field->style()
                               ->subElementRect(QStyle::SE_LineEditContents, &option, field)
                               .marginsRemoved(field->textMargins());
    return field->fontMetrics().horizontalAdvance(text) + 1 <=
           contents.width() - 2 * qtinternals::kLineEditTextMargin;
}

} // namespace

void makeResultField(QLineEdit* field) {
    QPalette palette = field->palette();
    const QColor background = palette.color(QPalette::Active, QPalette::Midlight);
    // A disabled field's text is grey and would vanish on the light 3-D colour; the result must stay
    // readable before the first result as well.
    const QColor text = readableText(palette.color(QPalette::Active, QPalette::Text), background);
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Base, background);
        palette.setColor(group, QPalette::Text, text);
    }
    field->setPalette(palette);
    field->setEnabled(false);
    // Whatever writes the field, the whole text stays at hand where the field cuts it off.
    QObject::connect(field, &QLineEdit::textChanged, field, [field](const QString& text) {
        field->setToolTip(fitsIn(field, text) ? QString() : text);
    });
}

void setResultText(QLineEdit* field, const QString& text) {
    field->setText(text);
    field->setCursorPosition(0);
    // The focus stays where the run started, so a screen reader is told the result: "Получилось: FF".
    platform::announce(field, field->accessibleName() % u' ' % text);
}

namespace {

QString resourceText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

QPlainTextEdit* readOnlyText(QWidget* parent, const char* name, int x, int y, int w, int h,
                             const QString& resource) {
    auto* memo = place<QPlainTextEdit>(parent, name, x, y, w, h);
    memo->setFrameShape(QFrame::NoFrame);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    memo->setFocusPolicy(Qt::NoFocus);
    memo->setPlainText(resourceText(resource));
    memo->setReadOnly(true);
    return memo;
}

QFrame* rule(QWidget* parent, const char* name, int x, int y, int w, int h) {
    auto* frame = place<QFrame>(parent, name, x, y, w, h);
    frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    frame->setLineWidth(1);
    return frame;
}

} // namespace widgets
