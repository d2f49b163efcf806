// SPDX-License-Identifier: MIT
#include "workingwindow.h"

#include "accessibility.h"
#include "errorbox.h"
#include "input.h"
#include "printing.h"
#include "texts.h"
#include "widgets.h"
#include "windowing.h"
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
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QVBoxLayout>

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

// The working's text: read-only, selectable by mouse and keyboard, copied as the plain text it shows
// (Qt's own copy would add rich text beside it), its context menu ending with the window's print item.
class WorkingText final : public QTextEdit {
public:
    WorkingText(QWidget* parent, QAction* printItem) : QTextEdit(parent), m_printItem(printItem) {}

protected:
    QMimeData* createMimeDataFromSelection() const override {
        auto* data = new QMimeData;
        data->setText(textCursor().selection().toPlainText());
        return data;
    }

    void contextMenuEvent(QContextMenuEvent* event) override {
        const std::unique_ptr<QMenu> menu(createStandardContextMenu(event->pos()));
        menu->addSeparator();
        widgets::addMenuItem(menu.get(), m_printItem);
        menu->exec(event->globalPos());
    }

private:
    QAction* m_printItem;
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

    m_text = new WorkingText(this, m_printItem);
    m_text->setObjectName(QStringLiteral("WorkingText"));
    m_text->setFont(widgets::fixedFont(13));
    m_text->setReadOnly(true);
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_text->setFocusPolicy(Qt::StrongFocus);
    m_text->setTabChangesFocus(true);
    m_text->setLineWrapMode(QTextEdit::WidgetWidth);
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
    return m_text->toPlainText();
}

void WorkingWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    Q_EMIT closed();
}

void WorkingWindow::render() {
    const QList<workingtext::Line> lines = workingtext::lines(*m_working, m_language);
    // One edit: a screen reader is told of one change of the text, not of every line.
    QTextCursor cursor(m_text->document());
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.removeSelectedText();
    cursor.setBlockFormat(QTextBlockFormat());
    QTextCharFormat plain;
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    QTextBlockFormat step;
    QTextBlockFormat stage;
    stage.setTopMargin(4);
    QTextBlockFormat heading;
    heading.setTopMargin(8);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const auto kind = lines[i].kind;
        using Kind = workingtext::Line::Kind;
        if (i > 0)
            cursor.insertBlock(kind == Kind::Heading ? heading : kind == Kind::Stage ? stage : step);
        cursor.insertText(lines[i].text, kind == Kind::Heading ? bold : plain);
    }
    cursor.endEditBlock();
    // The first step is where reading starts, for the eye and for a screen reader.
    m_text->moveCursor(QTextCursor::Start);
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
    // As the history prints.
    if (printing::printDocument(this, m_askPrinter, windowTitle(), plainText().split(u'\n'), m_text->font()))
        windowing::whenFocused(
            this, [this]() { accessibility::announce(this, texts::text(Text::SentToPrint, m_language)); });
}
