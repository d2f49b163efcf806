// SPDX-License-Identifier: MIT
#include "widgets.h"

#include "accessibility.h"
#include "input.h"
#include "pictures.h"
#include "qtinternals.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QFontDatabase>
#include <QFrame>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>
#include <utility>

namespace widgets {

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
    const QIcon icon = pictures::icon(stem);
    l->setPixmap(icon.pixmap(icon.actualSize(QSize(w, h)), l->devicePixelRatioF()));
    return l;
}

QLineEdit* edit(QWidget* parent, const char* name, int x, int y, int w, int h, int length) {
    auto* e = place<QLineEdit>(parent, name, x, y, w, h);
    e->setFont(uiFont(11, false));
    if (length > 0)
        input::limitLength(e, length);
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
        : QObject(button), m_button(button), m_stem(std::move(stem)),
          m_dark(pictures::darkButtons(button->palette())) {
        m_button->setIcon(pictures::icon(m_stem, m_dark));
    }

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::PaletteChange && pictures::darkButtons(m_button->palette()) != m_dark) {
            m_dark = !m_dark;
            m_button->setIcon(pictures::icon(m_stem, m_dark));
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
    if (pictures::contrast(preferred, background) >= 4.5)
        return preferred;
    return pictures::contrast(Qt::black, background) >= pictures::contrast(Qt::white, background)
               ? QColor(Qt::black)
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
    // The focus stays where the run started, so a screen reader is told the result: "Получилось: FF". A
    // greyed field is out of Tab's reach, where its description would be heard: it comes with the result.
    accessibility::announceLines(field, {field->accessibleName() % u' ' % text,
                                         field->isEnabled() ? QString() : field->accessibleDescription()});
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

QString withKey(const QString& text, const QKeySequence& key) {
    // In the words Qt's own items use for their keys.
    return key.isEmpty() ? text : text + u'\t' + key.toString(QKeySequence::NativeText);
}

QAction* addMenuItem(QMenu* menu, QAction* command) {
    QAction* item = menu->addAction(withKey(command->text(), command->shortcut()));
    item->setObjectName(command->objectName());
    item->setEnabled(command->isEnabled());
    QObject::connect(item, &QAction::triggered, command, [command]() { command->trigger(); });
    return item;
}

} // namespace widgets
