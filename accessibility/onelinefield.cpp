// SPDX-License-Identifier: MIT
// Our interfaces of the fields of one line, line edits and combo boxes, and of a combo box's line told
// as the combo box's own.
#include "accessibility.h"
#include "internal.h"
#include "qtfaults.h"
#include "qtinternals.h"
#include "textpieces.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QFontMetrics>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QValidator>

#include <utility>

namespace accessibility {

namespace {

// The sound of a refused input, set by whoever installs our interfaces; none until then.
std::function<void()>& refusalSound() {
    static std::function<void()> sound;
    return sound;
}

void refuse() {
    if (refusalSound())
        refusalSound()();
}

// ---- a field of one line ----------------------------------------------------------------------

textpieces::Unit unitOf(QAccessible::TextBoundaryType boundary) {
    switch (boundary) {
    case QAccessible::CharBoundary:
        return textpieces::Unit::Character;
    case QAccessible::WordBoundary:
        return textpieces::Unit::Word;
    case QAccessible::SentenceBoundary:
        return textpieces::Unit::Sentence;
    case QAccessible::ParagraphBoundary:
    case QAccessible::LineBoundary:
        return textpieces::Unit::Line;
    case QAccessible::NoBoundary:
        break;
    }
    return textpieces::Unit::Whole;
}

textpieces::Side sideOf(qtfaults::Side side) {
    switch (side) {
    case qtfaults::Side::Before:
        return textpieces::Side::Before;
    case qtfaults::Side::At:
        break;
    case qtfaults::Side::After:
        return textpieces::Side::After;
    }
    return textpieces::Side::At;
}

// What a screen reader reads and edits in a field of one line: a line edit, or a combo box, whose
// text is its line where it takes typing and its choice (read only) where it does not.
class OneLineField : public QAccessibleWidget,
                     public QAccessibleTextInterface,
                     public QAccessibleEditableTextInterface {
public:
    OneLineField(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface && editableLine())
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override {
        return kind == QAccessible::Value ? shown() : QAccessibleWidget::text(kind);
    }

    void setText(QAccessible::Text kind, const QString& text) override {
        if (kind == QAccessible::Value)
            replaceText(0, characterCount(), text);
        else
            QAccessibleWidget::setText(kind, text);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = editableLine() != nullptr;
        s.selectableText = line() != nullptr;
        return s;
    }

    // ---- QAccessibleTextInterface ----

    QString text(int startOffset, int endOffset) const override {
        const QString all = shown();
        if (startOffset < 0 || endOffset > all.size() || startOffset > endOffset)
            return {};
        return all.mid(startOffset, endOffset - startOffset);
    }

    int characterCount() const override { return static_cast<int>(shown().size()); }

    int cursorPosition() const override {
        const QLineEdit* l = line();
        return l ? l->cursorPosition() : 0;
    }

    void setCursorPosition(int position) override {
        if (QLineEdit* l = line())
            l->setCursorPosition(position);
    }

    // A line has one selection at most.
    int selectionCount() const override {
        const QLineEdit* l = line();
        return l && l->hasSelectedText() ? 1 : 0;
    }

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
        const QLineEdit* l = line();
        if (selectionIndex == 0 && l && l->hasSelectedText()) {
            *startOffset = l->selectionStart();
            *endOffset = l->selectionEnd();
        }
    }

    void setSelection(int selectionIndex, int startOffset, int endOffset) override {
        QLineEdit* l = line();
        if (selectionIndex == 0 && l && inText(startOffset, endOffset))
            l->setSelection(startOffset, endOffset - startOffset);
    }

    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }

    void removeSelection(int selectionIndex) override {
        if (QLineEdit* l = line(); l && selectionIndex == 0)
            l->deselect();
    }

    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                             int* endOffset) const override {
        return piece(qtfaults::Side::Before, offset, boundary, startOffset, endOffset);
    }

    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                         int* endOffset) const override {
        return piece(qtfaults::Side::At, offset, boundary, startOffset, endOffset);
    }

    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                            int* endOffset) const override {
        return piece(qtfaults::Side::After, offset, boundary, startOffset, endOffset);
    }

    // The text of a field looks the same throughout, so one run of attributes covers all of it. (Qt's
    // own line edit gives an empty run at every offset, and a screen reader that speaks the text run
    // by run drops the last digit: "25" for "255".)
    QString attributes(int offset, int* startOffset, int* endOffset) const override {
        const int length = characterCount();
        *startOffset = offset < 0 || offset > length ? -1 : 0;
        *endOffset = offset < 0 || offset > length ? -1 : length;
        return {};
    }

    QRect characterRect(int offset) const override {
        const QLineEdit* l = line();
        const QString all = shown();
        if (!l || offset < 0 || offset >= all.size())
            return {};
        // The field tells where its caret is; the character lies as far from it as the text between.
        const QRect caret = l->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const QFontMetrics metrics(l->font());
        const int caretAt = l->cursorPosition();
        const int x = caret.x() + metrics.horizontalAdvance(all.left(offset)) -
                      metrics.horizontalAdvance(all.left(caretAt));
        const QRect local(x, caret.y(), metrics.horizontalAdvance(all.mid(offset, 1)), caret.height());
        return {l->mapToGlobal(local.topLeft()), local.size()};
    }

    int offsetAtPoint(const QPoint& point) const override {
        QLineEdit* l = line();
        if (!l)
            return -1;
        const QPoint local = l->mapFromGlobal(point);
        return l->rect().contains(local) ? l->cursorPositionAt(local) : -1;
    }

    // A line shows the part around its caret.
    void scrollToSubstring(int startIndex, int endIndex) override {
        if (QLineEdit* l = line(); l && inText(startIndex, endIndex))
            l->setCursorPosition(startIndex);
    }

    // ---- QAccessibleEditableTextInterface ----

    void deleteText(int startOffset, int endOffset) override { replaceText(startOffset, endOffset, {}); }

    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }

    // Text a screen reader puts in is taken as a paste is: whole where the field takes it (its length,
    // its validator), else refused whole with the beep, the field unchanged. It is one step of undo.
    void replaceText(int startOffset, int endOffset, const QString& text) override {
        QLineEdit* l = editableLine();
        if (!l || !inText(startOffset, endOffset))
            return;
        QString after = l->text();
        after.replace(startOffset, endOffset - startOffset, text);
        int position = startOffset + static_cast<int>(text.size());
        const QValidator* validator = l->validator();
        if (after.size() > l->maxLength() ||
            (validator && validator->validate(after, position) == QValidator::Invalid)) {
            refuse();
            return;
        }
        if (startOffset == endOffset) {
            l->deselect();
            l->setCursorPosition(startOffset);
        } else {
            l->setSelection(startOffset, endOffset - startOffset);
        }
        l->insert(text);
    }

protected:
    // The line that holds the text; none for a combo box that takes no typing.
    virtual QLineEdit* line() const = 0;
    // The text as the field shows it.
    virtual QString shown() const = 0;

    QLineEdit* editableLine() const {
        QLineEdit* l = line();
        return l && !l->isReadOnly() ? l : nullptr;
    }

private:
    bool inText(int startOffset, int endOffset) const {
        return 0 <= startOffset && startOffset <= endOffset && endOffset <= characterCount();
    }

    // The piece of text a screen reader asks for: from Qt's own lookups where they answer, else ours.
    QString piece(qtfaults::Side side, int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                  int* endOffset) const {
        if (const qtfaults::TextLookup lookup = qtfaults::textLookup())
            return lookup(*this, side, offset, boundary, startOffset, endOffset);
        if (offset == qtinternals::kCaretOffset)
            offset = cursorPosition();
        return pieceOf(shown(), offset, boundary, sideOf(side), startOffset, endOffset);
    }
};

// ---- line edits ----------------------------------------------------------------------------------

// A line edit. The line of a combo box is one too, but a screen reader meets the combo box only: the
// combo box offers the line's text and tells its caret, selection and changes (LineThroughCombo), so
// that the value is heard once, with the combo box. Such a line offers no text of its own, or a screen
// reader would speak its selection again as the focus arrives; it is named by what it holds, which is
// where a screen reader reads the combo box's value from, and so calls it an editable combo box.
class LineEditAccessible final : public OneLineField {
public:
    explicit LineEditAccessible(QLineEdit* field) : OneLineField(field, QAccessible::EditableText) {}
    using OneLineField::text;

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (comboOf(field()) &&
            (type == QAccessible::TextInterface || type == QAccessible::EditableTextInterface))
            return nullptr;
        return OneLineField::interface_cast(type);
    }

    // A result field too narrow for its text has the whole text as its tooltip, which is its value
    // and no description of it: a screen reader would say the text twice.
    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name && comboOf(field()))
            return shown();
        const QString result = OneLineField::text(kind);
        return kind == QAccessible::Description && result == shown() ? QString() : result;
    }

    QAccessible::State state() const override {
        QAccessible::State s = OneLineField::state();
        s.readOnly = field()->isReadOnly();
        return s;
    }

protected:
    QLineEdit* line() const override { return field(); }
    QString shown() const override { return field()->text(); }

private:
    QLineEdit* field() const { return static_cast<QLineEdit*>(widget()); }
};

// ---- combo boxes ------------------------------------------------------------------------------

// A change of a text: what was removed at, and what was put in its place.
struct Change {
    int at;
    QString removed;
    QString inserted;
};

// The change as the span that differs between the old text and the new.
Change changeBetween(const QString& before, const QString& after) {
    qsizetype head = 0;
    while (head < before.size() && head < after.size() && before[head] == after[head])
        ++head;
    qsizetype tail = 0;
    while (tail < before.size() - head && tail < after.size() - head &&
           before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;
    return {static_cast<int>(head), before.mid(head, before.size() - head - tail),
            after.mid(head, after.size() - head - tail)};
}

// Tells a screen reader of the caret, selection and text changes of a combo box's line as the combo
// box's own.
class LineThroughCombo final : public QObject {
public:
    LineThroughCombo(QComboBox* combo, QLineEdit* line)
        : QObject(line), m_combo(combo), m_text(line->text()) {
        connect(line, &QLineEdit::cursorPositionChanged, this, [this](int, int position) {
            QAccessibleTextCursorEvent moved(m_combo, position);
            QAccessible::updateAccessibility(&moved);
        });
        connect(line, &QLineEdit::selectionChanged, this, [this, line]() {
            const int start = line->hasSelectedText() ? line->selectionStart() : line->cursorPosition();
            const int end = line->hasSelectedText() ? line->selectionEnd() : start;
            QAccessibleTextSelectionEvent selected(m_combo, start, end);
            QAccessible::updateAccessibility(&selected);
        });
        connect(line, &QLineEdit::textChanged, this, [this](const QString& text) { changed(text); });
    }

private:
    void changed(const QString& text) {
        const Change change = changeBetween(std::exchange(m_text, text), text);
        if (change.removed.isEmpty() && change.inserted.isEmpty())
            return;
        if (change.removed.isEmpty()) {
            QAccessibleTextInsertEvent event(m_combo, change.at, change.inserted);
            QAccessible::updateAccessibility(&event);
        } else if (change.inserted.isEmpty()) {
            QAccessibleTextRemoveEvent event(m_combo, change.at, change.removed);
            QAccessible::updateAccessibility(&event);
        } else {
            QAccessibleTextUpdateEvent event(m_combo, change.at, change.removed, change.inserted);
            QAccessible::updateAccessibility(&event);
        }
    }

    QComboBox* m_combo;
    QString m_text;
};

// A combo box named by its label whatever it holds (Qt's own is named by its value), with the
// description that tells two alike-labelled fields apart; its text is its line's or its choice.
class ComboBoxAccessible final : public OneLineField {
public:
    explicit ComboBoxAccessible(QComboBox* combo) : OneLineField(combo, QAccessible::ComboBox) {
        speakChoices(combo);
        tellLineThroughCombo(combo);
    }
    using OneLineField::text;

    QString text(QAccessible::Text kind) const override {
        if (kind != QAccessible::Name)
            return OneLineField::text(kind);
        QString result = name();
        if (const QString description = combo()->accessibleDescription(); !description.isEmpty())
            result += u' ' + description;
        return result;
    }

    QAccessible::State state() const override {
        QAccessible::State s = OneLineField::state();
        s.expandable = true;
        s.expanded = qtinternals::comboBoxListShown(*combo());
        return s;
    }

    // The list of the items first, as Qt's own combo box gives it, and the line where it takes typing.
    // QComboBox::view() makes the list when first asked, so it is made at a screen reader's first
    // question for it, never before.
    int childCount() const override { return line() ? 2 : 1; }

    QAccessibleInterface* child(int index) const override {
        if (index == 0)
            return QAccessible::queryAccessibleInterface(combo()->view());
        QLineEdit* l = line();
        return index == 1 && l ? QAccessible::queryAccessibleInterface(l) : nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        QObject* object = child ? child->object() : nullptr;
        if (!object)
            return -1;
        if (line() && object == line())
            return 1;
        // The list, asked without making it: it lies in a popup frame of the combo box's own.
        if (!qobject_cast<const QAbstractItemView*>(object))
            return -1;
        for (const QObject* above = object->parent(); above; above = above->parent())
            if (above == combo())
                return 0;
        return -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override {
        QLineEdit* l = line();
        return l && l->rect().contains(l->mapFromGlobal(QPoint(x, y))) ? child(1) : nullptr;
    }

    // Opening and closing the list, besides what every control does.
    QStringList actionNames() const override { return OneLineField::actionNames() << showMenuAction(); }

    void doAction(const QString& action) override {
        if (action != showMenuAction()) {
            OneLineField::doAction(action);
        } else if (qtinternals::comboBoxListShown(*combo())) {
            combo()->hidePopup();
        } else {
            combo()->showPopup();
        }
    }

    QStringList keyBindingsForAction(const QString& action) const override {
        if (action == showMenuAction())
            return {QKeySequence(qtinternals::kComboBoxListKey).toString(QKeySequence::NativeText)};
        return OneLineField::keyBindingsForAction(action);
    }

protected:
    // A combo box may take typing only after its interface exists.
    QLineEdit* line() const override {
        tellLineThroughCombo(combo());
        return combo()->isEditable() ? combo()->lineEdit() : nullptr;
    }
    QString shown() const override { return line() ? line()->text() : combo()->currentText(); }

private:
    QComboBox* combo() const { return static_cast<QComboBox*>(widget()); }

    // The name ours give it; else, for the lists of Qt's own dialogs, the label whose buddy it is
    // anywhere in its window (Qt looks among its siblings only), then a group box's title, then Qt's
    // own name for it, its value; never none where a tooltip can say what it is.
    QString name() const {
        if (QString given = combo()->accessibleName(); !given.isEmpty())
            return given;
        const QList<QLabel*> labels = combo()->window()->findChildren<QLabel*>();
        for (const QLabel* label : labels)
            if (label->buddy() == combo())
                if (QString text = withoutMnemonic(label->text()); !text.isEmpty())
                    return text;
        if (QString qts = OneLineField::text(QAccessible::Name); !qts.isEmpty())
            return qts;
        if (QString value = shown(); !value.isEmpty())
            return value;
        return combo()->toolTip();
    }

    // A label's text as read: the ampersand that marks its shortcut key goes, a doubled one is one.
    static QString withoutMnemonic(const QString& text) {
        QString read;
        read.reserve(text.size());
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text[i] == u'&' && ++i == text.size())
                break;
            read += text[i];
        }
        return read;
    }

    // Qt tells a screen reader of a list's new choice only as a change of its value, which Orca does
    // not speak, so a list changed by the arrow keys or the wheel says nothing: speak its new choice.
    // A choice made in the open list is spoken by the list itself, typing as it is typed. No check
    // tells whether a screen reader would speak the change, so this stays.
    static void speakChoices(QComboBox* combo) {
        static const char* const kSpeaks = "tallirexSpeaksChoices";
        if (combo->property(kSpeaks).toBool())
            return;
        combo->setProperty(kSpeaks, true);
        QObject::connect(combo, &QComboBox::currentIndexChanged, combo, [combo]() {
            if (!combo->isEditable() && combo->hasFocus() && !qtinternals::comboBoxListShown(*combo))
                announce(combo, combo->currentText());
        });
    }
};

} // namespace

QString pieceOf(const QString& all, int offset, QAccessible::TextBoundaryType boundary, textpieces::Side side,
                int* startOffset, int* endOffset) {
    const textpieces::Place place = textpieces::pieceNear(all, offset, unitOf(boundary), side);
    *startOffset = place.start;
    *endOffset = place.end;
    return place.start < 0 ? QString() : all.mid(place.start, place.end - place.start);
}

void setRefusalSound(std::function<void()> sound) {
    refusalSound() = std::move(sound);
}

// Has the line of combo, where it takes typing, told through it; once.
void tellLineThroughCombo(QComboBox* combo) {
    static const char* const kTold = "tallirexToldThroughCombo";
    QLineEdit* line = combo->isEditable() ? combo->lineEdit() : nullptr;
    if (!line || line->property(kTold).toBool())
        return;
    line->setProperty(kTold, true);
    new LineThroughCombo(combo, line);
}

QAccessibleInterface* lineEditInterface(QWidget* widget) {
    auto* field = static_cast<QLineEdit*>(widget);
    // A spin box answers for its own line.
    if (qtinternals::isSpinBoxLine(*field))
        return nullptr;
    return new LineEditAccessible(field);
}

QAccessibleInterface* comboBoxInterface(QWidget* widget) {
    return new ComboBoxAccessible(static_cast<QComboBox*>(widget));
}

// Asked each time: Qt may ask for the line's interface while the combo box is still taking it.
const QComboBox* comboOf(const QLineEdit* line) {
    const auto* combo = line ? qobject_cast<const QComboBox*>(line->parentWidget()) : nullptr;
    return combo && combo->lineEdit() == line ? combo : nullptr;
}

} // namespace accessibility
