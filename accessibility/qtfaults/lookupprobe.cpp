// SPDX-License-Identifier: MIT
// Asks the text lookups that Qt's QAccessibleTextInterface gives every text (the character, word,
// sentence or line before, at or after a place) at every place of a short text, its end included, and
// returns once all are answered. Some Qt versions never answer the word or the sentence at the end of
// a text; the build runs this under a time limit to learn whether the Qt it builds with is one.

#include <QAccessibleTextInterface>
#include <QString>

#include <utility>

namespace {

// A text and nothing else: the lookups under test are Qt's own, which read the text through these.
class PlainText final : public QAccessibleTextInterface {
public:
    explicit PlainText(QString text) : m_text(std::move(text)) {}

    QString text(int startOffset, int endOffset) const override {
        return m_text.mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(m_text.size()); }
    void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
        (void)offset;
        return {};
    }

private:
    QString m_text;
};

} // namespace

int main() {
    const PlainText text(QStringLiteral("12 ab. Cd"));
    for (const auto boundary :
         {QAccessible::CharBoundary, QAccessible::WordBoundary, QAccessible::SentenceBoundary,
          QAccessible::ParagraphBoundary, QAccessible::LineBoundary, QAccessible::NoBoundary}) {
        for (int offset = 0; offset <= text.characterCount(); ++offset) {
            int start = 0;
            int end = 0;
            text.textBeforeOffset(offset, boundary, &start, &end);
            text.textAtOffset(offset, boundary, &start, &end);
            text.textAfterOffset(offset, boundary, &start, &end);
        }
    }
    return 0;
}
