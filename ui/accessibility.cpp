// SPDX-License-Identifier: MIT
#include "accessibility.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QKeySequence>
#include <QLineEdit>
#include <QList>
#include <QPointer>
#include <QTextBoundaryFinder>
#include <QValidator>
#include <QVariant>

#include <utility>

namespace platform {

// The status line the spoken words come from, and the words: widgets of no size, so that a screen
// reader finds them in the window while nothing shows.
class AnnouncementArea final : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
};

class Announcement final : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
};

namespace {

// ---- pieces of a text at a boundary ---------------------------------------------------------

struct Piece {
    QString text;
    int start = -1;
    int end = -1;
};

// Where text breaks at boundary: every break from 0 to its length, strictly rising, so that every
// lookup below ends. (Qt 6.4's own lookup for a line edit walks past the end of its text and never
// returns when asked for the word or the sentence at the end.)
QList<int> breaks(const QString& text, QAccessible::TextBoundaryType boundary) {
    const int length = static_cast<int>(text.size());
    QList<int> cuts{0};
    const auto cutAt = [&](int position) {
        if (position > cuts.last() && position <= length)
            cuts << position;
    };
    switch (boundary) {
    case QAccessible::CharBoundary:
    case QAccessible::WordBoundary:
    case QAccessible::SentenceBoundary: {
        const auto type = boundary == QAccessible::CharBoundary   ? QTextBoundaryFinder::Grapheme
                          : boundary == QAccessible::WordBoundary ? QTextBoundaryFinder::Word
                                                                  : QTextBoundaryFinder::Sentence;
        QTextBoundaryFinder finder(type, text);
        for (qsizetype previous = 0;;) {
            const qsizetype position = finder.toNextBoundary();
            if (position <= previous || position > length)
                break;
            previous = position;
            // A word is a piece of its own, and so is the space between two words.
            if (type != QTextBoundaryFinder::Word ||
                finder.boundaryReasons() &
                    (QTextBoundaryFinder::StartOfItem | QTextBoundaryFinder::EndOfItem))
                cutAt(static_cast<int>(position));
        }
        break;
    }
    case QAccessible::LineBoundary:
    case QAccessible::ParagraphBoundary:
        // A line takes its line break with it.
        for (qsizetype i = text.indexOf(u'\n'); i >= 0; i = text.indexOf(u'\n', i + 1))
            cutAt(static_cast<int>(i + 1));
        break;
    case QAccessible::NoBoundary:
        break;
    }
    cutAt(length);
    return cuts;
}

enum class Near { Before, At, After };

// The piece before, at or after offset (-1: the end of the text). At the end of the text, the piece
// at it is the one that ends there (a character there is none); where there is no such piece the
// answer is empty, placed at the offset; an offset outside the text has none at all (-1, -1).
Piece pieceNear(const QString& text, int offset, QAccessible::TextBoundaryType boundary, Near near) {
    const int length = static_cast<int>(text.size());
    if (offset == -1)
        offset = length;
    if (offset < 0 || offset > length)
        return {};
    const QList<int> cuts = breaks(text, boundary);
    const int count = static_cast<int>(cuts.size()) - 1; // pieces
    // The piece holding offset; count when offset is the end.
    int index = 0;
    while (index < count && cuts[index + 1] <= offset)
        ++index;
    if (near == Near::At && index == count && boundary != QAccessible::CharBoundary)
        index = count - 1;
    else if (near == Near::Before)
        --index;
    else if (near == Near::After)
        ++index;
    if (index < 0 || index >= count)
        return {QString(), offset, offset};
    return {text.mid(cuts[index], cuts[index + 1] - cuts[index]), cuts[index], cuts[index + 1]};
}

// The answer to a query for the piece of text near offset: the piece's text, its bounds through
// startOffset and endOffset.
QString pieceAnswer(const QString& text, int offset, QAccessible::TextBoundaryType boundary, Near near,
                    int* startOffset, int* endOffset) {
    const Piece piece = pieceNear(text, offset, boundary, near);
    *startOffset = piece.start;
    *endOffset = piece.end;
    return piece.text;
}

// The answer to a query for the attributes at offset of a text that has none of its own: one run
// covers all of it, at any offset inside it or at its end (-1); an offset outside has none (-1, -1).
QString wholeRun(int length, int offset, int* startOffset, int* endOffset) {
    if (offset == -1)
        offset = length;
    if (offset < 0 || offset > length) {
        *startOffset = *endOffset = -1;
        return QString();
    }
    *startOffset = 0;
    *endOffset = length;
    return QString();
}

// ---- line edits ---------------------------------------------------------------------------------

// Qt's line edit, answered by lookups that always end, and with one run of text attributes over the
// whole text: a run that ends where it starts makes a screen reader drop the last character of the
// field when it speaks it run by run ("25" for "255").
class LineEditAccessible final : public QAccessibleWidget,
                                 public QAccessibleTextInterface,
                                 public QAccessibleEditableTextInterface {
public:
    explicit LineEditAccessible(QLineEdit* field) : QAccessibleWidget(field, QAccessible::EditableText) {
        addControllingSignal(QStringLiteral("textChanged(const QString&)"));
        addControllingSignal(QStringLiteral("returnPressed()"));
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override {
        QString result;
        if (t == QAccessible::Value) {
            if (field()->echoMode() == QLineEdit::Normal)
                result = field()->text();
            else if (field()->echoMode() != QLineEdit::NoEcho)
                result = QString(field()->text().size(), u'*');
        }
        if (result.isEmpty())
            result = QAccessibleWidget::text(t);
        if (result.isEmpty() && t == QAccessible::Description)
            result = field()->placeholderText();
        return result;
    }

    void setText(QAccessible::Text t, const QString& text) override {
        if (t != QAccessible::Value) {
            QAccessibleWidget::setText(t, text);
            return;
        }
        QString newText = text;
        if (const QValidator* validator = field()->validator()) {
            int position = 0;
            if (validator->validate(newText, position) != QValidator::Acceptable)
                return;
        }
        field()->setText(newText);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = true;
        s.readOnly = field()->isReadOnly();
        s.passwordEdit = field()->echoMode() != QLineEdit::Normal;
        s.selectableText = true;
        return s;
    }

    // QAccessibleTextInterface

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
        if (selectionIndex != 0 || !field()->hasSelectedText())
            return;
        *startOffset = field()->selectionStart();
        *endOffset = field()->selectionEnd();
    }
    int selectionCount() const override { return field()->hasSelectedText() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int selectionIndex) override {
        if (selectionIndex == 0)
            field()->deselect();
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override {
        if (selectionIndex == 0)
            field()->setSelection(startOffset, endOffset - startOffset);
    }

    int cursorPosition() const override { return field()->cursorPosition(); }
    void setCursorPosition(int position) override { field()->setCursorPosition(position); }

    QString text(int startOffset, int endOffset) const override {
        if (startOffset > endOffset)
            return QString();
        return readable().mid(startOffset, endOffset - startOffset);
    }

    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                             int* endOffset) const override {
        return pieceAnswer(readable(), caretFor(offset), boundary, Near::Before, startOffset, endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                            int* endOffset) const override {
        return pieceAnswer(readable(), caretFor(offset), boundary, Near::After, startOffset, endOffset);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                         int* endOffset) const override {
        return pieceAnswer(readable(), caretFor(offset), boundary, Near::At, startOffset, endOffset);
    }

    int characterCount() const override { return static_cast<int>(field()->text().size()); }

    // A line edit has no attributes of its own text.
    QString attributes(int offset, int* startOffset, int* endOffset) const override {
        return wholeRun(characterCount(), offset, startOffset, endOffset);
    }

    QRect characterRect(int offset) const override {
        const QString shown = readable();
        if (offset < 0 || offset >= shown.size())
            return QRect();
        // Measured from the caret, the one place in the text that the field reports.
        const QRect caret = field()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const QFontMetrics metrics(field()->font());
        const int x = caret.x() + metrics.horizontalAdvance(shown.left(offset)) -
                      metrics.horizontalAdvance(shown.left(field()->cursorPosition()));
        const QRect box(x, caret.y(), metrics.horizontalAdvance(shown.mid(offset, 1)), caret.height());
        return QRect(field()->mapToGlobal(box.topLeft()), box.size());
    }

    int offsetAtPoint(const QPoint& point) const override {
        return field()->cursorPositionAt(field()->mapFromGlobal(point));
    }

    void scrollToSubstring(int startIndex, int endIndex) override {
        field()->setCursorPosition(endIndex);
        field()->setCursorPosition(startIndex);
    }

    // QAccessibleEditableTextInterface

    void deleteText(int startOffset, int endOffset) override {
        field()->setText(field()->text().remove(startOffset, endOffset - startOffset));
    }
    void insertText(int offset, const QString& text) override {
        field()->setText(field()->text().insert(offset, text));
    }
    void replaceText(int startOffset, int endOffset, const QString& text) override {
        field()->setText(field()->text().replace(startOffset, endOffset - startOffset, text));
    }

private:
    QLineEdit* field() const { return static_cast<QLineEdit*>(widget()); }

    // A password's characters are not read out.
    QString readable() const {
        return field()->echoMode() == QLineEdit::Normal ? field()->text() : QString();
    }

    // -2 asks at the caret.
    int caretFor(int offset) const { return offset == -2 ? cursorPosition() : offset; }
};

// ---- combo boxes ----------------------------------------------------------------------------------

// Qt's combo box, named by its label whatever value it holds (Qt names it by its value on Linux), its
// description added where two fields share a label; a list without typing offers its choice as text,
// which is where a screen reader reads a list's value from.
class ComboBoxAccessible final : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit ComboBoxAccessible(QComboBox* combo) : QAccessibleWidget(combo, QAccessible::ComboBox) {
        speakChoices(combo);
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface && !combo()->isEditable())
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    int childCount() const override { return combo()->isEditable() ? 2 : 1; }

    QAccessibleInterface* child(int index) const override {
        if (index == 0)
            return QAccessible::queryAccessibleInterface(combo()->view());
        if (index == 1 && combo()->isEditable())
            return QAccessible::queryAccessibleInterface(combo()->lineEdit());
        return nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        if (child->object() == combo()->view())
            return 0;
        if (combo()->isEditable() && child->object() == combo()->lineEdit())
            return 1;
        return -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override {
        QLineEdit* line = combo()->lineEdit();
        if (line && line->rect().contains(line->mapFromGlobal(QPoint(x, y))))
            return child(1);
        return nullptr;
    }

    // The line of an editable combo box takes its focus.
    QAccessibleInterface* focusChild() const override { return combo()->isEditable() ? child(1) : nullptr; }

    QString text(QAccessible::Text t) const override {
        QString result;
        switch (t) {
        case QAccessible::Name:
            result = QAccessibleWidget::text(QAccessible::Name);
            if (result.isEmpty()) {
                result = value(); // a combo box no label names, as Qt names it
            } else if (const QString description = combo()->accessibleDescription(); !description.isEmpty()) {
                result += u' ' + description;
            }
            break;
        case QAccessible::Value:
            result = value();
            break;
        case QAccessible::Accelerator:
            result = QKeySequence(Qt::Key_Down).toString(QKeySequence::NativeText);
            break;
        default:
            break;
        }
        if (result.isEmpty())
            result = QAccessibleWidget::text(t);
        return result;
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        s.expanded = combo()->view()->isVisible();
        return s;
    }

    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
    QString localizedActionDescription(const QString& action) const override {
        if (action == showMenuAction() || action == pressAction())
            return QComboBox::tr("Open the combo box selection popup");
        return QString();
    }
    void doAction(const QString& action) override {
        if (action != showMenuAction() && action != pressAction())
            return;
        if (combo()->view()->isVisible())
            combo()->hidePopup();
        else
            combo()->showPopup();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    // QAccessibleTextInterface: the choice of a list without typing, read only.

    void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override {
        if (startOffset > endOffset)
            return QString();
        return combo()->currentText().mid(startOffset, endOffset - startOffset);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                             int* endOffset) const override {
        return pieceAnswer(combo()->currentText(), caretFor(offset), boundary, Near::Before, startOffset,
                           endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                            int* endOffset) const override {
        return pieceAnswer(combo()->currentText(), caretFor(offset), boundary, Near::After, startOffset,
                           endOffset);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                         int* endOffset) const override {
        return pieceAnswer(combo()->currentText(), caretFor(offset), boundary, Near::At, startOffset,
                           endOffset);
    }
    int characterCount() const override { return static_cast<int>(combo()->currentText().size()); }
    QString attributes(int offset, int* startOffset, int* endOffset) const override {
        return wholeRun(characterCount(), offset, startOffset, endOffset);
    }
    QRect characterRect(int) const override { return QRect(); }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}

private:
    QComboBox* combo() const { return static_cast<QComboBox*>(widget()); }
    QString value() const {
        return combo()->isEditable() ? combo()->lineEdit()->text() : combo()->currentText();
    }
    static int caretFor(int offset) { return offset == -2 ? 0 : offset; }

    // Qt 6.4 offers no selection of a combo box to a screen reader, so a list changed by the arrow keys
    // (or the wheel) where it has the focus says nothing: speak its new choice. A choice made in the
    // open list is spoken by the list itself; typing is spoken as typed.
    static void speakChoices(QComboBox* combo) {
        static const char* const kSpeaks = "tallirexSpeaksChoices";
        if (combo->property(kSpeaks).toBool())
            return;
        combo->setProperty(kSpeaks, true);
        QObject::connect(combo, &QComboBox::currentIndexChanged, combo, [combo]() {
            if (!combo->isEditable() && combo->hasFocus() && !combo->view()->isVisible())
                announce(combo, combo->currentText());
        });
    }
};

// ---- the factory ----------------------------------------------------------------------------------

QAccessibleInterface* interfaceFor(const QString& className, QObject* object) {
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (className == u"QLineEdit") {
        // A spin box answers for its own line edit, as in Qt.
        if (widget->objectName() == u"qt_spinbox_lineedit")
            return nullptr;
        return new LineEditAccessible(static_cast<QLineEdit*>(widget));
    }
    if (className == u"QComboBox")
        return new ComboBoxAccessible(static_cast<QComboBox*>(widget));
    if (className == QLatin1String(AnnouncementArea::staticMetaObject.className()))
        return new QAccessibleWidget(widget, QAccessible::StatusBar);
    if (className == QLatin1String(Announcement::staticMetaObject.className()))
        return new QAccessibleWidget(widget, QAccessible::Notification);
    return nullptr;
}

// Qt tells a screen reader that a line edit has the focus only after the field, entered by the
// keyboard, has selected its text; the screen reader takes the caret of that selection for the focus
// arriving unannounced and says nothing on the field's first visit. Such a focus-in reaches the field
// right after Qt has told the focus: at once when the event loop turns, and in any case before the
// next key, click or focus change meets the field, so that what the user types or sees is the same.
class FocusBeforeCaret final : public QObject, public QAccessible::ActivationObserver {
public:
    using QObject::QObject;
    ~FocusBeforeCaret() override { QAccessible::removeActivationObserver(this); }

    void accessibilityActiveChanged(bool active) override {
        // Only while a screen reader listens does every event of the program pass by here.
        if (active) {
            qApp->installEventFilter(this);
        } else {
            qApp->removeEventFilter(this);
            deliver();
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (m_delivering)
            return false;
        if (m_field && watched == m_field && meetsTheField(event->type()))
            deliver();
        if (event->type() != QEvent::FocusIn || !watched->isWidgetType())
            return false;
        auto* field = qobject_cast<QLineEdit*>(watched);
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // The reasons for which a line edit selects its text or moves its caret as the focus comes in.
        if (!field || (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason &&
                       reason != Qt::ShortcutFocusReason))
            return false;
        deliver();
        m_field = field;
        m_reason = reason;
        QCoreApplication::postEvent(this, new QEvent(kDeliver), Qt::HighEventPriority);
        return true;
    }

    bool event(QEvent* event) override {
        if (event->type() != kDeliver)
            return QObject::event(event);
        deliver();
        return true;
    }

private:
    static constexpr QEvent::Type kDeliver = QEvent::Type(QEvent::User + 0x5a11);

    static bool meetsTheField(QEvent::Type type) {
        switch (type) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::InputMethod:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::DragEnter:
        case QEvent::Drop:
        case QEvent::FocusOut:
        case QEvent::Hide:
            return true;
        default:
            return false;
        }
    }

    void deliver() {
        QPointer<QLineEdit> field = std::exchange(m_field, nullptr);
        if (!field)
            return;
        QFocusEvent in(QEvent::FocusIn, m_reason);
        m_delivering = true;
        QCoreApplication::sendEvent(field, &in);
        m_delivering = false;
    }

    QPointer<QLineEdit> m_field;
    Qt::FocusReason m_reason = Qt::OtherFocusReason;
    bool m_delivering = false;
};

} // namespace

void installAccessibility() {
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(interfaceFor);
    auto* focus = new FocusBeforeCaret(qApp);
    QAccessible::installActivationObserver(focus);
    if (QAccessible::isActive())
        focus->accessibilityActiveChanged(true);
}

void announce(const QWidget* from, const QString& words) {
    if (!from || words.isEmpty() || !QAccessible::isActive())
        return;
    QWidget* window = from->window();
    auto* area = window->findChild<AnnouncementArea*>(QString(), Qt::FindDirectChildrenOnly);
    if (!area) {
        area = new AnnouncementArea(window);
        area->setObjectName(QStringLiteral("AnnouncementArea"));
        area->setGeometry(0, 0, 0, 0);
        area->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto* speaker = new Announcement(area);
        speaker->setObjectName(QStringLiteral("Announcement"));
        speaker->setGeometry(0, 0, 0, 0);
        speaker->hide(); // shown only to speak
        area->show();
    }
    auto* spoken = area->findChild<Announcement*>();
    // A notification becoming visible is spoken by a screen reader wherever the focus is.
    spoken->hide();
    spoken->setAccessibleName(words);
    spoken->show();
}

void announceLines(const QWidget* from, const QStringList& lines) {
    QStringList spoken;
    for (const QString& line : lines)
        if (!line.isEmpty())
            spoken << line;
    announce(from, spoken.join(QStringLiteral(". ")));
}

} // namespace platform

#include "accessibility.moc"
