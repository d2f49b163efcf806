// SPDX-License-Identifier: MIT
#include "errorbox.h"

#include "accessibility.h"
#include "qtinternals.h"
#include "texts.h"
#include "windowing.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QStringList>
#include <QTextDocument>
#include <QTextEdit>
#include <QtMath>

#include <algorithm>

namespace errorbox {

namespace {

// The message of a box whose text holds a word too wide for it (a long path): the text exactly as the
// box says it, wrapped between words where it can be and anywhere inside a word that cannot fit, which
// QLabel cannot do. Selectable by mouse like the label it stands in for.
class MessageText final : public QTextEdit {
public:
    MessageText(const QString& text, const QLabel& label, int width, QWidget* parent) : QTextEdit(parent) {
        // A screen reader takes the message for a label, as it does the box's own, and reads it with the
        // box; marked before anything set below lets a screen reader ask.
        accessibility::speakAsLabel(this);
        setObjectName(QStringLiteral("wrappedText"));
        setReadOnly(true);
        setTextInteractionFlags(label.textInteractionFlags());
        setFocusPolicy(label.focusPolicy());
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        // Drawn as a label is: on the box's own background, in its text colour.
        setFont(label.font());
        viewport()->setAutoFillBackground(false);
        QPalette shown = label.palette();
        shown.setColor(QPalette::Base, Qt::transparent);
        shown.setColor(QPalette::Text, label.palette().color(QPalette::WindowText));
        setPalette(shown);
        document()->setDocumentMargin(0);
        setLineWrapMode(QTextEdit::FixedPixelWidth);
        setLineWrapColumnOrWidth(width);
        setPlainText(text);
        setFixedSize(width, qCeil(document()->size().height()));
    }
};

// Whether a word of text is wider than width.
bool hasLongWord(const QString& text, const QFontMetrics& metrics, int width) {
    const QStringList words = text.split(u' ');
    return std::any_of(words.begin(), words.end(),
                       [&](const QString& word) { return metrics.horizontalAdvance(word) > width; });
}

// QMessageBox wraps its text between words only: a longer word (a long path) makes the box as wide as
// the screen and is cut off all the same. Such a text is shown by a MessageText in the label's place,
// at a width that keeps the box well inside the screen.
void wrapLongWords(QMessageBox& box) {
    QLabel* label = qtinternals::messageBoxLabel(box);
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!label || !grid)
        return;
    const int width = std::min(400, box.screen()->availableGeometry().width() / 2);
    if (!hasLongWord(box.text(), label->fontMetrics(), width))
        return;
    auto* wrapped = new MessageText(box.text(), *label, width, &box);
    int row = 0;
    int column = 0;
    int rows = 0;
    int columns = 0;
    grid->getItemPosition(grid->indexOf(label), &row, &column, &rows, &columns);
    grid->addWidget(wrapped, row, column, rows, columns, label->alignment());
    label->hide();
}

} // namespace

void showErrorBox(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Critical, texts::fixed(texts::Text::ErrorTitle), text, QMessageBox::Ok,
                    parent);
    // A message names paths and texts as they are; nothing in them is markup.
    box.setTextFormat(Qt::PlainText);
    wrapLongWords(box);
    windowing::execModal(box);
}

} // namespace errorbox
