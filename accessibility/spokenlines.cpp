// SPDX-License-Identifier: MIT
// A read-only text read as spoken lines of its own (speakAsLines): the lines, the caret and the
// selection over them, which move a highlight over what the text shows, and our interface that offers
// them to a screen reader in place of Qt's reading of the document.
#include "accessibility.h"
#include "internal.h"
#include "qtinternals.h"
#include "textpieces.h"

#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>
#include <optional>
#include <utility>

namespace accessibility {

namespace {

// The lines of a text, with where each starts in their whole: the lines joined by line breaks.
struct Lines {
    QList<SpokenLine> lines;
    QString whole;
    QList<int> starts;
};

// The lines of one text edit, its caret and selection over them; a child of the text edit.
class SpokenLines final : public QObject {
    static constexpr char kName[] = "tallirexSpokenLines";

public:
    SpokenLines(QTextEdit* text, std::function<QList<SpokenLine>()> source)
        : QObject(text), m_text(text), m_source(std::move(source)) {
        setObjectName(QLatin1String(kName));
        text->installEventFilter(this);
    }

    static SpokenLines* of(const QTextEdit* text) {
        // No meta-object of its own: found by its name.
        return dynamic_cast<SpokenLines*>(
            text->findChild<QObject*>(QLatin1String(kName), Qt::FindDirectChildrenOnly));
    }

    void changed() {
        m_lines.reset();
        m_caret = m_anchor = 0;
        m_placed.reset();
        m_text->setExtraSelections({});
    }

    const Lines& lines() {
        if (!m_lines) {
            Lines made;
            made.lines = m_source();
            QStringList texts;
            int at = 0;
            for (const SpokenLine& line : std::as_const(made.lines)) {
                made.starts << at;
                texts << line.text;
                at += static_cast<int>(line.text.size()) + 1;
            }
            made.whole = texts.join(u'\n');
            m_lines = std::move(made);
        }
        return *m_lines;
    }

    const QString& whole() { return lines().whole; }
    int length() { return static_cast<int>(whole().size()); }

    // The line that holds offset; the end of the text is on the last line.
    int lineAt(int offset) {
        const QList<int>& starts = lines().starts;
        const auto after = std::upper_bound(starts.begin(), starts.end(), offset);
        return std::max(0, static_cast<int>(after - starts.begin()) - 1);
    }
    int lineStart(int line) { return lines().starts.value(line, 0); }
    int lineCount() { return static_cast<int>(lines().lines.size()); }
    int lineEnd(int line) {
        const Lines& l = lines();
        return line < l.lines.size() ? l.starts[line] + static_cast<int>(l.lines[line].text.size()) : 0;
    }
    bool heading(int line) {
        const Lines& l = lines();
        return line >= 0 && line < l.lines.size() && l.lines[line].heading;
    }

    int caret() {
        follow();
        return m_caret;
    }
    // The selection, start before end; empty where there is none.
    std::pair<int, int> selection() {
        follow();
        return {std::min(m_caret, m_anchor), std::max(m_caret, m_anchor)};
    }

    // Puts the caret at caret and the selection's other end at anchor; the text follows.
    void moveTo(int caret, int anchor) {
        const int end = length();
        m_caret = std::clamp(caret, 0, end);
        m_anchor = std::clamp(anchor, 0, end);
        place();
    }

    // The line's blocks on screen: from the start of its first block to the end of its last.
    std::optional<std::pair<int, int>> shownAt(int line) {
        const Lines& l = lines();
        if (line < 0 || line >= l.lines.size())
            return std::nullopt;
        const SpokenLine& spoken = l.lines[line];
        std::optional<std::pair<int, int>> span;
        for (QTextBlock block = m_text->document()->begin(); block.isValid(); block = block.next()) {
            const int state = block.userState();
            if (state < spoken.from || state >= spoken.to)
                continue;
            const int blockEnd = block.position() + block.length() - 1;
            span = span ? std::pair{span->first, blockEnd} : std::pair{block.position(), blockEnd};
        }
        return span;
    }

    // The line shown at a position of the document: the one whose blocks hold it, else the last before.
    int lineAtPosition(int position) {
        const Lines& l = lines();
        int state = -1;
        for (QTextBlock block = m_text->document()->findBlock(position); block.isValid() && state < 0;
             block = block.previous())
            state = block.userState();
        for (int line = 0; line < l.lines.size(); ++line)
            if (state >= l.lines[line].from && state < l.lines[line].to)
                return line;
        return 0;
    }

    // The line's place on screen: the band of the text's width from its first block's top to its last
    // block's bottom, in the screen's coordinates.
    QRect rectOf(int line) {
        const auto span = shownAt(line);
        if (!span)
            return {};
        QTextCursor cursor(m_text->document());
        cursor.setPosition(span->first);
        const QRect first = m_text->cursorRect(cursor);
        cursor.setPosition(span->second);
        const QRect last = m_text->cursorRect(cursor);
        const QRect band(0, first.top(), m_text->viewport()->width(), last.bottom() - first.top() + 1);
        return {m_text->viewport()->mapToGlobal(band.topLeft()), band.size()};
    }

    QTextEdit* text() const { return m_text; }

protected:
    // While a screen reader listens, the keys that move the caret move it over the lines it reads: Up
    // and Down by a whole line, however the screen wraps or lays it out.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != m_text || event->type() != QEvent::KeyPress || !QAccessible::isActive())
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const std::optional<int> to = caretAfter(*key);
        if (!to)
            return false;
        const bool extend = key->modifiers().testFlag(Qt::ShiftModifier);
        moveTo(*to, extend ? m_anchor : *to);
        return true;
    }

private:
    std::optional<int> caretAfter(const QKeyEvent& key) {
        const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::ShiftModifier & ~Qt::KeypadModifier;
        const bool control = modifiers == Qt::ControlModifier;
        if (modifiers != Qt::NoModifier && !control)
            return std::nullopt;
        const int at = caret();
        const int line = lineAt(at);
        const int lastLine = static_cast<int>(lines().lines.size()) - 1;
        switch (key.key()) {
        case Qt::Key_Up:
            return control ? std::nullopt : std::optional(lineStart(std::max(0, line - 1)));
        case Qt::Key_Down:
            return control ? std::nullopt
                           : std::optional(line < lastLine ? lineStart(line + 1) : lineEnd(line));
        case Qt::Key_Left:
            return control ? wordStartBefore(at) : std::max(0, at - 1);
        case Qt::Key_Right:
            return control ? wordEndAfter(at) : std::min(length(), at + 1);
        case Qt::Key_Home:
            return control ? 0 : lineStart(line);
        case Qt::Key_End:
            return control ? length() : lineEnd(line);
        default:
            return std::nullopt;
        }
    }

    bool isWord(const textpieces::Place& place) {
        return place.start >= 0 && place.start < place.end && whole().at(place.start).isLetterOrNumber();
    }

    // The end of the word at or after at, or the end of the text: Ctrl+Right lands where the word it
    // passed ends, which is the word a screen reader then speaks (Orca reads the word that ends at the
    // caret).
    int wordEndAfter(int at) {
        for (int from = at; from < length();) {
            const textpieces::Place piece =
                textpieces::pieceNear(whole(), from, textpieces::Unit::Word, textpieces::Side::At);
            if (piece.start < 0 || piece.end <= from)
                break;
            if (isWord(piece))
                return piece.end;
            from = piece.end;
        }
        return length();
    }

    // The start of the word at or before at, where that is before at; else of the word before it.
    int wordStartBefore(int at) {
        int from = at;
        while (from > 0) {
            const textpieces::Place piece =
                textpieces::pieceNear(whole(), from - 1, textpieces::Unit::Word, textpieces::Side::At);
            if (piece.start < 0)
                break;
            if (isWord(piece))
                return piece.start;
            from = piece.start;
        }
        return 0;
    }

    // The text's caret and selection over the blocks of the caret's and the anchor's lines, and a
    // highlight over the caret's line, kept visible.
    void place() {
        const int caretLine = lineAt(m_caret);
        const int anchorLine = lineAt(m_anchor);
        const auto caretSpan = shownAt(caretLine);
        const auto anchorSpan = shownAt(anchorLine);
        QTextCursor cursor(m_text->document());
        if (caretSpan && anchorSpan) {
            if (m_caret == m_anchor) {
                cursor.setPosition(caretSpan->first);
            } else if (m_anchor < m_caret) {
                cursor.setPosition(anchorSpan->first);
                cursor.setPosition(caretSpan->second, QTextCursor::KeepAnchor);
            } else {
                cursor.setPosition(anchorSpan->second);
                cursor.setPosition(caretSpan->first, QTextCursor::KeepAnchor);
            }
        }
        const QTextCursor before = m_text->textCursor();
        m_placed = std::pair{cursor.position(), cursor.anchor()};
        // Moved, the text tells a screen reader of its caret and selection itself, and asks us.
        m_text->setTextCursor(cursor);
        const bool told = before.position() != cursor.position() || before.anchor() != cursor.anchor();
        if (caretSpan)
            showWhole(*caretSpan);
        highlight(caretSpan);
        if (!told) {
            QAccessibleTextCursorEvent moved(m_text, m_caret);
            QAccessible::updateAccessibility(&moved);
        }
        if (!told || m_caret != m_anchor) {
            const auto [start, end] = std::pair{std::min(m_caret, m_anchor), std::max(m_caret, m_anchor)};
            QAccessibleTextSelectionEvent selected(m_text, start, end);
            QAccessible::updateAccessibility(&selected);
        }
    }

    // Scrolls the span into view, its end and then its start: a step taller than the view shows from its
    // start.
    void showWhole(std::pair<int, int> span) {
        QScrollBar* bar = m_text->verticalScrollBar();
        QTextCursor cursor(m_text->document());
        cursor.setPosition(span.second);
        const int below = m_text->cursorRect(cursor).bottom() - m_text->viewport()->height() + 1;
        if (below > 0)
            bar->setValue(bar->value() + below);
        cursor.setPosition(span.first);
        const int above = m_text->cursorRect(cursor).top();
        if (above < 0)
            bar->setValue(bar->value() + above);
    }

    void highlight(const std::optional<std::pair<int, int>>& span) {
        QList<QTextEdit::ExtraSelection> shown;
        if (span) {
            QTextEdit::ExtraSelection over;
            over.cursor = QTextCursor(m_text->document());
            over.cursor.setPosition(span->first);
            over.cursor.setPosition(span->second, QTextCursor::KeepAnchor);
            QColor colour = m_text->palette().color(QPalette::Highlight);
            colour.setAlpha(48);
            over.format.setBackground(colour);
            over.format.setProperty(QTextFormat::FullWidthSelection, true);
            shown << over;
        }
        m_text->setExtraSelections(shown);
    }

    // Where the text's caret or selection was moved by other means (the mouse, Page Down), the caret and
    // the selection come to the lines it is on: its line's start, or from the start of the first to the
    // end of the last.
    void follow() {
        const QTextCursor cursor = m_text->textCursor();
        const std::pair placed{cursor.position(), cursor.anchor()};
        if (m_placed == placed)
            return;
        m_placed = placed;
        const int caretLine = lineAtPosition(cursor.position());
        const int anchorLine = lineAtPosition(cursor.anchor());
        if (!cursor.hasSelection()) {
            if (lineAt(m_caret) != caretLine)
                m_caret = lineStart(caretLine);
            m_anchor = m_caret;
        } else if (cursor.anchor() < cursor.position()) {
            m_anchor = lineStart(anchorLine);
            m_caret = lineEnd(caretLine);
        } else {
            m_anchor = lineEnd(anchorLine);
            m_caret = lineStart(caretLine);
        }
    }

    QTextEdit* m_text;
    std::function<QList<SpokenLine>()> m_source;
    std::optional<Lines> m_lines;
    int m_caret = 0;
    int m_anchor = 0;
    // Where we last put the text's cursor (position, anchor): it moved otherwise where it differs.
    std::optional<std::pair<int, int>> m_placed;
};

// What a screen reader reads of such a text: its spoken lines, every query answered from them.
class SpokenLinesAccessible final : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit SpokenLinesAccessible(QTextEdit* text) : QAccessibleWidget(text, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        s.editable = false;
        s.multiLine = true;
        s.selectableText = true;
        return s;
    }

    // The lines are the text; no value beside them.
    QString text(QAccessible::Text kind) const override {
        return kind == QAccessible::Value ? QString() : QAccessibleWidget::text(kind);
    }

    QString text(int startOffset, int endOffset) const override {
        const QString& all = lines()->whole();
        if (startOffset == textpieces::kEndOfText)
            startOffset = static_cast<int>(all.size());
        if (endOffset == textpieces::kEndOfText)
            endOffset = static_cast<int>(all.size());
        if (startOffset < 0 || endOffset > all.size() || startOffset > endOffset)
            return {};
        return all.mid(startOffset, endOffset - startOffset);
    }

    int characterCount() const override { return lines()->length(); }
    int cursorPosition() const override { return lines()->caret(); }
    void setCursorPosition(int position) override { lines()->moveTo(position, position); }

    int selectionCount() const override {
        const auto [start, end] = lines()->selection();
        return start < end ? 1 : 0;
    }

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
        const auto [start, end] = lines()->selection();
        if (selectionIndex == 0 && start < end) {
            *startOffset = start;
            *endOffset = end;
        }
    }

    void setSelection(int selectionIndex, int startOffset, int endOffset) override {
        if (selectionIndex == 0 && inText(startOffset, endOffset))
            lines()->moveTo(endOffset, startOffset);
    }
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int selectionIndex) override {
        if (selectionIndex == 0) {
            const int caret = lines()->caret();
            lines()->moveTo(caret, caret);
        }
    }

    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                             int* endOffset) const override {
        return piece(textpieces::Side::Before, offset, boundary, startOffset, endOffset);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                         int* endOffset) const override {
        return piece(textpieces::Side::At, offset, boundary, startOffset, endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                            int* endOffset) const override {
        return piece(textpieces::Side::After, offset, boundary, startOffset, endOffset);
    }

    // A line is one run: a heading in bold, the line break after it with it.
    QString attributes(int offset, int* startOffset, int* endOffset) const override {
        SpokenLines* l = lines();
        const int length = l->length();
        if (offset == textpieces::kEndOfText)
            offset = length;
        if (offset < 0 || offset > length) {
            *startOffset = *endOffset = -1;
            return {};
        }
        const int line = l->lineAt(offset);
        *startOffset = l->lineStart(line);
        *endOffset = std::min(length, l->lineEnd(line) + 1);
        return l->heading(line) ? QStringLiteral("font-weight:700;") : QString();
    }

    QRect characterRect(int offset) const override {
        SpokenLines* l = lines();
        return offset < 0 || offset > l->length() ? QRect() : l->rectOf(l->lineAt(offset));
    }

    // The line whose place on screen holds the point: the same bands as characterRect gives.
    int offsetAtPoint(const QPoint& point) const override {
        SpokenLines* l = lines();
        QTextEdit* edit = l->text();
        if (!edit->viewport()->rect().contains(edit->viewport()->mapFromGlobal(point)))
            return -1;
        const int count = l->lineCount();
        for (int line = 0; line < count; ++line)
            if (l->rectOf(line).contains(point))
                return l->lineStart(line);
        return -1;
    }

    void scrollToSubstring(int startIndex, int endIndex) override {
        if (!inText(startIndex, endIndex))
            return;
        SpokenLines* l = lines();
        if (const auto span = l->shownAt(l->lineAt(startIndex))) {
            QTextCursor cursor(l->text()->document());
            cursor.setPosition(span->first);
            l->text()->setTextCursor(cursor);
            l->text()->ensureCursorVisible();
        }
    }

private:
    SpokenLines* lines() const { return SpokenLines::of(static_cast<QTextEdit*>(widget())); }

    bool inText(int startOffset, int endOffset) const {
        return 0 <= startOffset && startOffset <= endOffset && endOffset <= characterCount();
    }

    QString piece(textpieces::Side side, int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                  int* endOffset) const {
        SpokenLines* l = lines();
        if (offset == qtinternals::kCaretOffset)
            offset = l->caret();
        return pieceOf(l->whole(), offset, boundary, side, startOffset, endOffset);
    }
};

} // namespace

QAccessibleInterface* spokenLinesInterface(QTextEdit* text) {
    return SpokenLines::of(text) ? new SpokenLinesAccessible(text) : nullptr;
}

void speakAsLines(QTextEdit* text, std::function<QList<SpokenLine>()> lines) {
    installAccessibility({});
    new SpokenLines(text, std::move(lines));
}

void spokenLinesChanged(QTextEdit* text) {
    if (SpokenLines* lines = SpokenLines::of(text))
        lines->changed();
}

} // namespace accessibility
