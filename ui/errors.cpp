// SPDX-License-Identifier: MIT
#include "errors.h"

#include "qtinternals.h"
#include "windows.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QStringList>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace platform {

namespace {

// text with a break opportunity (a zero-width space) between the characters of every word wider than
// width; characters that belong together (a letter and its accents) stay together.
QString breakableWords(const QString& text, const QFontMetrics& metrics, int width) {
    QStringList words = text.split(u' ');
    for (QString& word : words) {
        if (metrics.horizontalAdvance(word) <= width)
            continue;
        QString broken;
        QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, word);
        qsizetype from = 0;
        for (qsizetype to = characters.toNextBoundary(); to > 0; to = characters.toNextBoundary()) {
            broken += QStringView(word).mid(from, to - from);
            if (to < word.size())
                broken += QChar(0x200B);
            from = to;
        }
        word = broken;
    }
    return words.join(u' ');
}

// QMessageBox wraps its text between words only: a longer word (a long path) makes the box as wide as
// the screen and is cut off all the same. For such a text the box's own label, whose text is what the
// box says and what copying it gives, makes way for one that shows the text breakable anywhere in its
// long words, at a width that keeps the box well inside the screen.
void wrapLongWords(QMessageBox& box) {
    QLabel* label = qtinternals::messageBoxLabel(box);
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!label || !grid)
        return;
    const int width = std::min(400, box.screen()->availableGeometry().width() / 2);
    const QString shown = breakableWords(box.text(), label->fontMetrics(), width);
    if (shown == box.text())
        return;
    auto* wrapped = new QLabel(shown, &box);
    wrapped->setObjectName(QStringLiteral("wrappedText"));
    wrapped->setTextFormat(Qt::PlainText);
    wrapped->setWordWrap(true);
    wrapped->setAlignment(label->alignment());
    wrapped->setTextInteractionFlags(label->textInteractionFlags());
    wrapped->setMinimumWidth(width);
    int row = 0;
    int column = 0;
    int rows = 0;
    int columns = 0;
    grid->getItemPosition(grid->indexOf(label), &row, &column, &rows, &columns);
    grid->addWidget(wrapped, row, column, rows, columns);
    label->hide();
}

} // namespace

void showErrorBox(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Error"), text, QMessageBox::Ok, parent);
    // A message names paths and texts as they are; nothing in them is markup.
    box.setTextFormat(Qt::PlainText);
    wrapLongWords(box);
    execModal(box);
}

} // namespace platform
