#include "memo.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>

namespace platform {

QStringList memoLines(const QPlainTextEdit* memo) {
    QStringList lines;
    for (auto block = memo->document()->begin(); block.isValid(); block = block.next())
        lines << block.text();
    return lines;
}

QString memoLine(const QPlainTextEdit* memo, int index) {
    return memo->document()->findBlockByNumber(index).text();
}

void setMemoLine(QPlainTextEdit* memo, int index, const QString& text) {
    const QTextBlock block = memo->document()->findBlockByNumber(index);
    if (!block.isValid())
        return;
    QTextCursor cursor(block);
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    cursor.insertText(text);
}

void appendMemoLine(QPlainTextEdit* memo, const QString& text) {
    QTextCursor cursor(memo->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertBlock();
    cursor.insertText(text);
    memo->verticalScrollBar()->setValue(memo->verticalScrollBar()->maximum());
}

} // namespace platform
