// SPDX-License-Identifier: MIT
#include "memotext.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>

namespace memotext {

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

namespace {

// Qt wraps a line between words, or inside a word that is wider than a line; but for such a word it
// measures the whole rest of the word again for every line it makes, so an unbroken run of a megabyte
// takes about a minute to show. While the text holds a run that long, the whole text wraps anywhere,
// which Qt lays out in linear time; lines of words that fit show as before.
class QuickToWrap final : public QPlainTextDocumentLayout {
public:
    using QPlainTextDocumentLayout::QPlainTextDocumentLayout;

protected:
    void documentChanged(int from, int charsRemoved, int charsAdded) override {
        if (!m_switching) {
            const bool anywhere = m_anywhere ? hasLongRun(document()->begin(), QTextBlock())
                                             : hasLongRun(document()->findBlock(from),
                                                          document()->findBlock(from + charsAdded).next());
            if (anywhere != m_anywhere) {
                m_anywhere = anywhere;
                QTextOption option = document()->defaultTextOption();
                option.setWrapMode(anywhere ? QTextOption::WrapAnywhere
                                            : QTextOption::WrapAtWordBoundaryOrAnywhere);
                // Lays out the whole text again with the new option, this change included.
                m_switching = true;
                document()->setDefaultTextOption(option);
                m_switching = false;
                return;
            }
        }
        QPlainTextDocumentLayout::documentChanged(from, charsRemoved, charsAdded);
    }

private:
    // A run this long is many lines wide and costs a noticeable time to lay out.
    static constexpr int kLongRun = 1000;

    // Whether a block from first up to (not including) end holds a run of kLongRun characters without
    // a place to break a line.
    static bool hasLongRun(QTextBlock block, const QTextBlock& end) {
        for (; block.isValid() && block != end; block = block.next()) {
            if (block.length() <= kLongRun)
                continue;
            const QString text = block.text();
            QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
            qsizetype last = 0;
            for (qsizetype at = breaks.toNextBoundary(); at >= 0; at = breaks.toNextBoundary()) {
                if (at - last > kLongRun)
                    return true;
                last = at;
            }
        }
        return false;
    }

    bool m_anywhere = false;
    bool m_switching = false;
};

} // namespace

void wrapLongRunsQuickly(QPlainTextEdit* memo) {
    memo->document()->setDocumentLayout(new QuickToWrap(memo->document()));
}

} // namespace memotext
