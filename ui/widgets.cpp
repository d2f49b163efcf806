#include "widgets.h"

#include "input.h"
#include "numerals.h"

#include <QBitmap>
#include <QComboBox>
#include <QFile>
#include <QFontDatabase>
#include <QFrame>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform {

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

QLineEdit* edit(QWidget* parent, const char* name, int x, int y, int w, int h, int length) {
    auto* e = place<QLineEdit>(parent, name, x, y, w, h);
    e->setFont(uiFont(11, false));
    if (length > 0)
        limitLength(e, length);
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
    limitLength(combo, 2);
    combo->lineEdit()->clear();
    installKeyFilter(combo, numerals::IsBaseChar);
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
    constexpr int kHorizontalMargin = 2; // QLineEdit's own, on either side
    return field->fontMetrics().horizontalAdvance(text) + 1 <= contents.width() - 2 * kHorizontalMargin;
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
