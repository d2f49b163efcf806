// SPDX-License-Identifier: MIT
#include "memo.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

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

namespace {

class ShiftEnterAsEnter final : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!key->matches(QKeySequence::InsertLineSeparator))
            return false;
        // The same key without Shift, so that whatever Enter does here happens.
        QKeyEvent enter(QEvent::KeyPress, key->key(), key->modifiers() & ~Qt::ShiftModifier, key->text(),
                        key->isAutoRepeat(), key->count());
        QCoreApplication::sendEvent(watched, &enter);
        return true;
    }
};

// Runs a write of the program's own outside the undo history. The document's undo steps are kept by
// position, so leaving a write out of them would make later steps land in the wrong place; instead
// the write ends the history, and what the user types after it is undoable again.
template <class Write> void programWrite(QPlainTextEdit* memo, Write write) {
    QTextDocument* document = memo->document();
    const bool undoable = document->isUndoRedoEnabled();
    document->setUndoRedoEnabled(false);
    write();
    document->setUndoRedoEnabled(undoable);
}

} // namespace

void setMemoLine(QPlainTextEdit* memo, int index, const QString& text) {
    const QTextBlock block = memo->document()->findBlockByNumber(index);
    // Rewriting a line with its own text changes nothing, and leaves the user's undo history alone.
    if (!block.isValid() || block.text() == text)
        return;
    programWrite(memo, [&]() {
        QTextCursor cursor(block);
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        cursor.insertText(text);
    });
}

void appendMemoLine(QPlainTextEdit* memo, const QString& text) {
    programWrite(memo, [&]() {
        QTextCursor cursor(memo->document());
        cursor.movePosition(QTextCursor::End);
        cursor.insertBlock();
        cursor.insertText(text);
    });
    memo->verticalScrollBar()->setValue(memo->verticalScrollBar()->maximum());
}

void makeEveryBreakALine(QPlainTextEdit* memo) {
    memo->installEventFilter(new ShiftEnterAsEnter(memo));
}

} // namespace platform
