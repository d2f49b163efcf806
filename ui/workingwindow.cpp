// SPDX-License-Identifier: MIT
#include "workingwindow.h"

#include "divisiondrawing.h"
#include "errorbox.h"
#include "input.h"
#include "printing.h"
#include "texts.h"
#include "widgets.h"
#include "windowing.h"
#include "workingspoken.h"
#include "workingtext.h"

#include <QAction>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QTextTable>
#include <QVBoxLayout>

#include <functional>
#include <memory>
#include <utility>

namespace {

using texts::Text;

// The size the window comes up at; the user may make it larger or smaller.
constexpr int kWidth = 600;
constexpr int kHeight = 403;
constexpr int kNarrowest = 320;
constexpr int kLowest = 200;
// Between the main window's frame and this one's.
constexpr int kGap = 8;

// The working's text size; its sub- and superscript characters are drawn larger, so that their digits
// stand about two thirds as tall as the others.
constexpr int kTextPixels = 15;
constexpr int kScriptPixels = 19;
// A step's continuation stands this far in from its first line.
constexpr int kHanging = 24;

// A word of a sentence rather than a piece of an expression: it has a letter that is no digit.
bool isWord(const QString& token) {
    return std::any_of(token.begin(), token.end(),
                       [](QChar c) { return c.isLetter() && !(c >= u'A' && c <= u'F'); });
}

// A step's text as the page holds it: a line may break between the words of its sentence and after the
// comma or semicolon that ends a clause, but inside an expression only before "=" and "+", never inside
// a number, a term or a group of bits. Every other space is a no-break space there (only there: the
// lines' own text, which is copied, keeps plain spaces). The spaces that pad a ladder's numbers to the
// width of the longest are figure spaces, a digit wide, so that its columns line up in the page's font
// as they do in a fixed-width one.
QString breakable(const QString& text) {
    const QStringList tokens = text.split(u' ');
    QString shown = tokens.first();
    for (qsizetype i = 1; i < tokens.size(); ++i) {
        const QString& before = tokens[i - 1];
        const QString& next = tokens[i];
        if (before.isEmpty()) { // a space at the start or after another: padding
            shown += QChar(0x2007);
            shown += next;
            continue;
        }
        const bool clause = before.endsWith(u',') || before.endsWith(u';');
        const bool opens = !(isWord(before) || isWord(next) || clause) && next != u"=" && next != u"+";
        shown += opens ? QChar(QChar::Nbsp) : QChar(u' ');
        shown += next;
    }
    return shown;
}

// Writes text at cursor in format, its sub- and superscript characters larger.
void insertScripted(QTextCursor& cursor, const QString& text, const QTextCharFormat& format) {
    QTextCharFormat powers = format;
    QFont larger;
    larger.setPixelSize(kScriptPixels);
    powers.setFont(larger, QTextCharFormat::FontPropertiesSpecifiedOnly);
    // The font's subscripts stand on the line: the book writes the base below it.
    QTextCharFormat bases = powers;
    bases.setBaselineOffset(-12);
    qsizetype at = 0;
    for (const workingtext::ScriptRun& run : workingtext::scriptRuns(text)) {
        cursor.insertText(text.mid(at, run.start - at), format);
        cursor.insertText(text.mid(run.start, run.length), run.sub ? bases : powers);
        at = run.start + run.length;
    }
    cursor.insertText(text.mid(at), format);
}

// A column layout as a table: a cell a place, so that the columns hold at every scale; the sign on
// the left; the rule lines drawn under the cells above them, in rule's colour.
void insertColumns(QTextCursor& cursor, const QList<workingtext::Line>& rows, qsizetype firstLine,
                   const QFont& font, const QColor& rule) {
    QList<qsizetype> shown;
    for (qsizetype i = 0; i < rows.size(); ++i)
        if (!rows[i].rule)
            shown << i;
    if (shown.isEmpty())
        return;
    const auto places = static_cast<int>(rows[shown.first()].cells.size());
    QTextTableFormat table;
    table.setBorder(0);
    table.setBorderCollapse(true);
    table.setCellPadding(0);
    table.setCellSpacing(0);
    table.setLeftMargin(kHanging);
    table.setTopMargin(2);
    table.setBottomMargin(2);
    QTextTable* drawn = cursor.insertTable(static_cast<int>(shown.size()), places + 1, table);
    QTextCharFormat small;
    QFont smallFont = font;
    smallFont.setPixelSize(font.pixelSize() * 7 / 10);
    small.setFont(smallFont, QTextCharFormat::FontPropertiesSpecifiedOnly);
    for (qsizetype r = 0; r < shown.size(); ++r) {
        const workingtext::Line& row = rows[shown[r]];
        const bool ruled = shown[r] + 1 < rows.size() && rows[shown[r] + 1].rule;
        for (int c = 0; c <= places; ++c) {
            QTextTableCell cell = drawn->cellAt(static_cast<int>(r), c);
            QTextTableCellFormat format = cell.format().toTableCellFormat();
            format.setLeftPadding(1);
            format.setRightPadding(1);
            if (c > 1 && row.group > 0 && (places - (c - 1)) % row.group == 0)
                format.setLeftPadding(font.pixelSize() * 0.4);
            if (c == 0)
                format.setRightPadding(font.pixelSize() / 3.0);
            if (ruled) {
                format.setBottomBorder(1);
                format.setBottomBorderStyle(QTextFrameFormat::BorderStyle_Solid);
                format.setBottomBorderBrush(rule);
            }
            cell.setFormat(format);
            QTextCursor in = cell.firstCursorPosition();
            QTextBlockFormat centred;
            centred.setAlignment(Qt::AlignHCenter);
            in.setBlockFormat(centred);
            in.block().setUserState(static_cast<int>(firstLine + shown[r]));
            const QString text = c == 0 ? row.sign : row.cells[c - 1];
            in.insertText(text, row.small ? small : QTextCharFormat());
        }
    }
    cursor.movePosition(QTextCursor::End);
}

// The working's text: read-only, selectable by mouse and keyboard; a copy takes the whole steps the
// selection touches, as plain text and as HTML beside it. Its context menu ends with the window's print
// item.
class WorkingText final : public QTextEdit {
public:
    // lines: the window's steps, which the text shows; read when copying. repaint: draws the page again
    // in the text's palette.
    WorkingText(QWidget* parent, QAction* printItem, const QList<workingtext::Line>& lines,
                std::function<void()> repaint)
        : QTextEdit(parent), m_printItem(printItem), m_lines(lines), m_repaint(std::move(repaint)) {}

protected:
    QMimeData* createMimeDataFromSelection() const override {
        const QTextCursor selected = textCursor();
        const QTextDocument* document = this->document();
        const int first = document->findBlock(selected.selectionStart()).userState();
        int last = document->findBlock(selected.selectionEnd()).userState();
        auto* data = new QMimeData;
        if (first < 0 || last < first)
            return data;
        // A drawing is one character of the page: its block holds its first row.
        while (last + 1 < m_lines.size() && workingtext::isDrawing(m_lines[last]) &&
               m_lines[last + 1].kind == m_lines[last].kind)
            ++last;
        const QList<workingtext::Line> lines = m_lines.mid(first, last - first + 1);
        data->setText(workingtext::copiedText(lines));
        data->setHtml(workingtext::html(lines));
        return data;
    }

    void contextMenuEvent(QContextMenuEvent* event) override {
        const std::unique_ptr<QMenu> menu(createStandardContextMenu(event->pos()));
        menu->addSeparator();
        widgets::addMenuItem(menu.get(), m_printItem);
        menu->exec(event->globalPos());
    }

    // The rules and the drawings take the text's colour when they are drawn: a new palette draws them
    // again.
    void changeEvent(QEvent* event) override {
        QTextEdit::changeEvent(event);
        if (event->type() == QEvent::PaletteChange)
            m_repaint();
    }

private:
    QAction* m_printItem;
    const QList<workingtext::Line>& m_lines;
    std::function<void()> m_repaint;
};

} // namespace

WorkingWindow::WorkingWindow(Language language, AskPrinter askPrinter)
    : m_language(language), m_askPrinter(std::move(askPrinter)) {
    setObjectName(QStringLiteral("WorkingWindow"));
    // Closing the main window ends the program even while this one is open.
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFont(widgets::uiFont(11, false));
    resize(kWidth, kHeight);
    setMinimumSize(kNarrowest, kLowest);

    // Ctrl+P anywhere in the window, and an item in the text's context menu.
    m_printItem = new QAction(this);
    m_printItem->setObjectName(QStringLiteral("WorkingPrintItem"));
    m_printItem->setShortcut(QKeySequence::Print);
    addAction(m_printItem);
    connect(m_printItem, &QAction::triggered, this, errorbox::guarded(this, [this]() { print(); }));

    m_text = new WorkingText(this, m_printItem, m_lines, [this]() {
        if (!m_working)
            return;
        // The same page in the new colours, where the reader was.
        const int position = m_text->textCursor().position();
        const int scrolled = m_text->verticalScrollBar()->value();
        render();
        QTextCursor at(m_text->document());
        at.setPosition(std::min(position, m_text->document()->characterCount() - 1));
        m_text->setTextCursor(at);
        m_text->verticalScrollBar()->setValue(scrolled);
    });
    // A screen reader hears the steps said for the ear, a line a step.
    accessibility::speakAsLines(m_text, [this]() {
        return m_working ? spokenSteps(*m_working, m_lines, m_language) : QList<accessibility::SpokenLine>();
    });
    m_text->setObjectName(QStringLiteral("WorkingText"));
    m_text->setFont(workingFont());
    m_text->setReadOnly(true);
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_text->setFocusPolicy(Qt::StrongFocus);
    m_text->setTabChangesFocus(true);
    m_text->setLineWrapMode(QTextEdit::WidgetWidth);
    // A number wider than the window goes on past its edge rather than break inside.
    m_text->setWordWrapMode(QTextOption::WordWrap);
    m_text->setUndoRedoEnabled(false);

    m_close = widgets::button(this, "WorkingClose", 0, 0, 76, 22);
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_close);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(6);
    layout->addWidget(m_text);
    layout->addLayout(buttons);
    QWidget::setTabOrder(m_text, m_close);

    input::installShortcut(this, QKeySequence(Qt::Key_Escape), [this]() { close(); });
    input::installContextMenuKey(this);
    setLanguage(language);
}

void WorkingWindow::showWorking(Shown working, const QWidget* beside) {
    m_working = std::move(working);
    render();
    if (!isVisible()) {
        placeBeside(beside);
        show();
    }
    raise();
    // Nothing hands out focus where no window manager runs; ask for it.
    activateWindow();
    m_text->setFocus(Qt::OtherFocusReason);
}

void WorkingWindow::setLanguage(Language language) {
    m_language = language;
    setWindowTitle(texts::text(Text::WorkingTitle, language));
    m_text->setAccessibleName(windowTitle());
    m_close->setText(texts::text(Text::WorkingClose, language));
    m_printItem->setText(texts::text(Text::WorkingPrint, language));
    // A closed window is written again when it next shows a working.
    if (m_working && isVisible())
        render();
}

QString WorkingWindow::plainText() const {
    return workingtext::copiedText(m_lines);
}

void WorkingWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    Q_EMIT closed();
}

QFont WorkingWindow::workingFont() {
    // Proportional, and one of the few families with every sub- and superscript digit of its own.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(kTextPixels);
    return font;
}

void WorkingWindow::render() {
    m_lines = workingtext::lines(*m_working, m_language);
    accessibility::spokenLinesChanged(m_text);
    // One document in place of the other: a screen reader is told of one change of the text.
    m_text->setDocument(page(m_text->palette().color(QPalette::Text), m_text));
    // The first step is where reading starts, for the eye and for a screen reader.
    m_text->moveCursor(QTextCursor::Start);
}

QTextDocument* WorkingWindow::page(const QColor& ink, QObject* parent) const {
    auto* document = new QTextDocument(parent);
    const QFont font = workingFont();
    document->setDefaultFont(font);
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    QTextCharFormat plain;
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    QTextBlockFormat step;
    step.setLeftMargin(kHanging);
    step.setTextIndent(-kHanging);
    step.setTopMargin(1);
    QTextBlockFormat stage = step;
    stage.setTopMargin(10);
    QTextBlockFormat heading;
    heading.setTopMargin(14);
    heading.setBottomMargin(2);
    // A stage, and the title, the ways and the answer, begin a part that a page keeps whole.
    stage.setProperty(printing::kStartsPart, true);
    heading.setProperty(printing::kStartsPart, true);
    QTextBlockFormat drawing;
    drawing.setLeftMargin(kHanging);
    drawing.setTopMargin(4);
    drawing.setBottomMargin(4);
    auto* drawings = new divisiondrawing::Handler(document, ink);
    using Kind = workingtext::Line::Kind;
    // The document starts with an empty block, and a table is followed by one.
    bool emptyBlock = true;
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const auto kind = m_lines[i].kind;
        if (kind == Kind::Column) {
            qsizetype end = i;
            while (end < m_lines.size() && m_lines[end].kind == Kind::Column)
                ++end;
            insertColumns(cursor, m_lines.mid(i, end - i), i, font, ink);
            emptyBlock = true;
            i = end - 1;
            continue;
        }
        if (workingtext::isDrawing(m_lines[i])) {
            qsizetype end = i;
            while (end < m_lines.size() && m_lines[end].kind == kind)
                ++end;
            if (emptyBlock)
                cursor.setBlockFormat(drawing);
            else
                cursor.insertBlock(drawing);
            emptyBlock = false;
            cursor.block().setUserState(static_cast<int>(i));
            drawings->insert(cursor, m_lines.mid(i, end - i));
            i = end - 1;
            continue;
        }
        const QTextBlockFormat& format = kind == Kind::Heading ? heading : kind == Kind::Stage ? stage : step;
        if (emptyBlock)
            cursor.setBlockFormat(format);
        else
            cursor.insertBlock(format);
        emptyBlock = false;
        cursor.block().setUserState(static_cast<int>(i));
        insertScripted(cursor, breakable(m_lines[i].text), kind == Kind::Heading ? bold : plain);
    }
    cursor.endEditBlock();
    return document;
}

void WorkingWindow::placeBeside(const QWidget* main) {
    const QScreen* screen = main ? main->screen() : this->screen();
    if (!main || !screen)
        return;
    const QRect free = screen->availableGeometry();
    const QRect frame = main->frameGeometry();
    // To the right of the main window where the screen has room, else below it; within the screen.
    const int rightRoom = free.right() - (frame.right() + kGap);
    if (rightRoom >= kNarrowest) {
        resize(std::min(kWidth, rightRoom), std::min(kHeight, free.height()));
        move(frame.right() + 1 + kGap, frame.top());
        return;
    }
    const int belowRoom = free.bottom() - (frame.bottom() + kGap);
    if (belowRoom >= kLowest) {
        resize(std::max(frame.width(), kNarrowest), std::min(kHeight, belowRoom));
        move(frame.left(), frame.bottom() + 1 + kGap);
        return;
    }
    move(free.right() - width() + 1, free.bottom() - height() + 1);
}

void WorkingWindow::print() {
    // The page as it shows, its rules black on the white paper.
    const std::unique_ptr<QTextDocument> paper(page(Qt::black, nullptr));
    if (printing::printDocument(this, m_askPrinter, windowTitle(), *paper))
        windowing::announceWhenFocused(this, texts::text(Text::SentToPrint, m_language));
}
