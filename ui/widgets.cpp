#include "widgets.h"

#include "input.h"
#include "numerals.h"

#include <QBitmap>
#include <QComboBox>
#include <QCompleter>
#include <QCoreApplication>
#include <QFile>
#include <QFontDatabase>
#include <QFrame>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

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

QLineEdit* edit(QWidget* parent, const char* name, int x, int y, int w, int h, int maxLength) {
    auto* e = place<QLineEdit>(parent, name, x, y, w, h);
    e->setFont(uiFont(11, false));
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    return e;
}

namespace {

// One bare completer, shared: it only stands in while a base field is handed to its combo box.
QCompleter* standInCompleter() {
    static QPointer<QCompleter> completer;
    if (!completer)
        completer = new QCompleter(QCoreApplication::instance());
    return completer;
}

} // namespace

QComboBox* baseCombo(QWidget* parent, const char* name, int x, int y, int w, int h) {
    auto* combo = place<QComboBox>(parent, name, x, y, w, h);
    // No completion: a typed "1" must stay "1", not become the offered "10". An editable combo box
    // builds a completer for its field unless the field has one (a third of a base field's start-up),
    // so the field comes with the stand-in, taken away at once. As setEditable would, the field takes
    // the combo box's palette. The font is set after: that builds the drop-down list, now for an
    // editable combo box, which gives the list setEditable leaves.
    auto* field = new QLineEdit(combo);
    field->setPalette(combo->palette());
    field->setCompleter(standInCompleter());
    combo->setLineEdit(field);
    field->setCompleter(nullptr);
    combo->setFont(uiFont(11, false));
    combo->setInsertPolicy(QComboBox::NoInsert);
    for (int base = numerals::kMinBase; base <= numerals::kMaxBase; ++base)
        combo->addItem(QString::number(base));
    combo->setCurrentIndex(-1);
    combo->lineEdit()->setMaxLength(2);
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
