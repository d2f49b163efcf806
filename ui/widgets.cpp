#include "widgets.h"

#include "input.h"
#include "numerals.h"

#include <QApplication>
#include <QBitmap>
#include <QComboBox>
#include <QFile>
#include <QFontDatabase>
#include <QFrame>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleOption>

#include <utility>

namespace platform {

// ---- style ------------------------------------------------------------------------------------

namespace {

class FocusMarkStyle final : public QProxyStyle {
public:
    FocusMarkStyle() : QProxyStyle(QStringLiteral("Fusion")) {}

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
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
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
};

} // namespace

void applyStyle() {
    if (!dynamic_cast<FocusMarkStyle*>(QApplication::style()))
        QApplication::setStyle(new FocusMarkStyle);
}

// ---- fonts and pictures -----------------------------------------------------------------------

QFont uiFont(int pixelSize, bool bold) {
    // "MS Sans Serif" where it is installed, else the first installed of its metric-compatible
    // stand-ins, so that fontconfig never substitutes a wide font. Only that one family is
    // requested: each family in a request costs a fallback search in fontconfig for every font.
    static const QStringList families = []() {
        const QStringList wanted{QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"),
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

QPixmap picture(const QString& path, const char* format) {
    QImageReader reader(path, format);
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

QIcon glyph(const QString& name) {
    QIcon icon;
    for (const auto& [suffix, mode] : {std::pair{QStringLiteral(""), QIcon::Normal},
                                       std::pair{QStringLiteral("-disabled"), QIcon::Disabled}}) {
        const QString path = QStringLiteral(":/") + name + suffix + QStringLiteral(".bmp");
        if (!QFile::exists(path))
            continue;
        QPixmap pixmap = picture(path, "BMP");
        const QImage image = pixmap.toImage();
        pixmap.setMask(QBitmap::fromImage(
            image.createMaskFromColor(image.pixel(0, image.height() - 1), Qt::MaskInColor)));
        icon.addPixmap(pixmap, mode);
    }
    return icon;
}

// ---- controls ---------------------------------------------------------------------------------

QLabel* label(QWidget* parent, const char* name, int x, int y, int w, int h) {
    return place<QLabel>(parent, name, x, y, w, h);
}

QLabel* textLabel(QWidget* parent, const char* name, int x, int y, const QString& text, const QFont& font) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->setFont(font);
    l->move(x, y);
    l->adjustSize();
    return l;
}

QLabel* pictureLabel(QWidget* parent, const char* name, int x, int y, int w, int h, const QString& path) {
    auto* l = label(parent, name, x, y, w, h);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->setPixmap(picture(path, "BMP"));
    return l;
}

QLineEdit* edit(QWidget* parent, const char* name, int x, int y, int w, int h, int maxLength) {
    auto* e = place<QLineEdit>(parent, name, x, y, w, h);
    e->setFont(uiFont(11, false));
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    return e;
}

QComboBox* baseCombo(QWidget* parent, const char* name, int x, int y, int w, int h) {
    auto* combo = place<QComboBox>(parent, name, x, y, w, h);
    combo->setFont(uiFont(11, false));
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    // No completion: a typed "1" must stay "1", not become the offered "10".
    combo->setCompleter(nullptr);
    for (int base = numerals::kMinBase; base <= numerals::kMaxBase; ++base)
        combo->addItem(QString::number(base));
    combo->setCurrentIndex(-1);
    combo->lineEdit()->setMaxLength(2);
    combo->lineEdit()->clear();
    installKeyFilter(combo, numerals::IsBaseChar);
    wheelOnlyWhenFocused(combo);
    return combo;
}

QPushButton* button(QWidget* parent, const char* name, int x, int y, int w, int h) {
    auto* b = place<QPushButton>(parent, name, x, y, w, h);
    b->setFont(uiFont(11, false));
    return b;
}

QPushButton* glyphButton(QWidget* parent, const char* name, int x, int y, int w, int h,
                         const QString& picture) {
    auto* b = button(parent, name, x, y, w, h);
    b->setIcon(glyph(picture));
    b->setIconSize(QSize(18, 18));
    b->setLayoutDirection(Qt::RightToLeft);
    return b;
}

void makeResultField(QLineEdit* field) {
    QPalette palette = field->palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::Base, palette.color(QPalette::Active, QPalette::Midlight));
    field->setPalette(palette);
    field->setEnabled(false);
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

} // namespace platform
