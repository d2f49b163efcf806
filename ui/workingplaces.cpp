// SPDX-License-Identifier: MIT
#include "workingplaces.h"

#include "accessibility.h"
#include "input.h"
#include "memotext.h"
#include "texts.h"
#include "widgets.h"
#include "windowing.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QToolTip>

#include <utility>

namespace {

using texts::Text;

// The key that opens a working, shown beside the menu items.
const QKeySequence kWorkingKey(Qt::Key_F2);

// The view only borrows the characters of text, so it must not outlive the string it was made
// from. In historyLine the whole use stays within one expression.
std::u16string_view utf16(const QString& text) {
    return {QStringView(text).utf16(), static_cast<std::size_t>(text.size())};
}

// Moves the working into a shared, read-only object that a result, a menu item and the window can
// hold at once. No working becomes a null pointer, which the callers test for.
WorkingWindow::Shown shared(std::optional<working::Working> working) {
    return working ? std::make_shared<const working::Working>(std::move(*working)) : nullptr;
}

} // namespace

WorkingPlaces::WorkingPlaces(const Parts& parts, Language language, WorkingWindow::AskPrinter askPrinter)
    : QObject(parts.window), m_parts(parts), m_language(language), m_askPrinter(std::move(askPrinter)) {
    input::installShortcut(parts.window, kWorkingKey, [this]() { openFromKey(); });
    input::installContextMenuKey(parts.window);

    QLineEdit* const result = parts.converterResult;
    result->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(result, &QWidget::customContextMenuRequested, this,
            [this, result](const QPoint& pos) { resultMenu(result, m_converter, pos); });

    // The history's menu comes from the keyboard to the text itself, from the mouse to its viewport;
    // the tooltip comes to the viewport.
    parts.history->installEventFilter(this);
    parts.history->viewport()->installEventFilter(this);
    // The caret moves to another line, or its line is written on.
    connect(parts.history, &QPlainTextEdit::cursorPositionChanged, this, &WorkingPlaces::describeHistory);
    connect(parts.history, &QPlainTextEdit::textChanged, this, &WorkingPlaces::describeHistory);
}

WorkingPlaces::~WorkingPlaces() = default;

void WorkingPlaces::addCalculator(QWidget* panel, QLineEdit* result, QWidget* run) {
    m_calculatorPanel = panel;
    m_calculatorResult = result;
    m_calculatorRun = run;
    // The field greyed or not; the button left by the focus (see describeResults).
    result->installEventFilter(this);
    run->installEventFilter(this);
    result->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(result, &QWidget::customContextMenuRequested, this,
            [this, result](const QPoint& pos) { resultMenu(result, m_calculator, pos); });
    // A disabled field gets no menu of its own (the first result too big leaves it disabled): the
    // right-click reaches its panel, which opens the field's menu for it.
    panel->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(panel, &QWidget::customContextMenuRequested, this, [this, panel, result](const QPoint& pos) {
        if (panel->childAt(pos) == result && !result->isEnabled())
            resultMenu(result, m_calculator, result->mapFrom(panel, pos));
    });
    // What the user types over the result is no longer the run's result.
    connect(result, &QLineEdit::textEdited, this, [this]() {
        m_calculator.reset();
        describeResults();
    });
    describeResults();
}

void WorkingPlaces::setConverterWorking(std::optional<working::Working> working) {
    m_converter = shared(std::move(working));
    describeResults();
}

void WorkingPlaces::setCalculatorWorking(std::optional<working::Working> working) {
    m_calculator = shared(std::move(working));
    describeResults();
}

// Menus and tooltips read m_language each time they appear. Only the descriptions and an already
// built window have to be told of a switch.
void WorkingPlaces::setLanguage(Language language) {
    m_language = language;
    describeResults();
    if (m_window)
        m_window->setLanguage(language);
}

void WorkingPlaces::describeResults() {
    const QString hint = texts::text(Text::WorkingKeyHint, m_language);
    m_parts.converterResult->setAccessibleDescription(m_converter ? hint : QString());
    if (m_calculatorResult && m_calculatorRun) {
        m_calculatorResult->setAccessibleDescription(m_calculator ? hint : QString());
        // Not under the focus: a screen reader speaks the focused button's new description, which would
        // say the hint a second time after the result that has just said it. It changes when the focus
        // leaves.
        const QString told = m_calculator && !m_calculatorResult->isEnabled() ? hint : QString();
        if (!m_calculatorRun->hasFocus() && m_calculatorRun->accessibleDescription() != told)
            m_calculatorRun->setAccessibleDescription(told);
    }
    describeHistory();
}

void WorkingPlaces::describeHistory() {
    QPlainTextEdit* const history = m_parts.history;
    const int line = history->textCursor().blockNumber();
    const QString hint = historyLine(line) ? texts::text(Text::WorkingKeyHint, m_language) : QString();
    const bool anotherLine = line != m_describedLine;
    m_describedLine = line;
    if (hint != history->accessibleDescription())
        history->setAccessibleDescription(hint);
    // A screen reader reads the description as the focus comes, and Orca speaks no change of it that
    // Qt reports: the caret moved onto a line that has a working speaks the hint. Qt has told the
    // caret's move before this signal, so the hint follows the line.
    if (anotherLine && !hint.isEmpty() && history->hasFocus())
        accessibility::announce(history, hint);
}

// The window is built at the first request and reused, so the tracker and the closed signal are
// hooked up once. A later call only passes it another working.
void WorkingPlaces::open(WorkingWindow::Shown working) {
    if (!m_window) {
        m_window = std::make_unique<WorkingWindow>(m_language, m_askPrinter);
        windowing::trackAlso(m_parts.activation, m_window.get());
        // Hand activation back explicitly, as the help window does: where no window manager runs,
        // nothing else would.
        connect(m_window.get(), &WorkingWindow::closed, this, [this]() { m_parts.window->activateWindow(); });
    }
    m_window->showWorking(std::move(working), m_parts.window);
}

void WorkingPlaces::openFromKey() {
    const QWidget* focused = QApplication::focusWidget();
    WorkingWindow::Shown working;
    if (focused == m_parts.history)
        working = historyLine(m_parts.history->textCursor().blockNumber());
    else if (m_calculatorPanel && focused && m_calculatorPanel->isAncestorOf(focused))
        working = m_calculator;
    else
        working = m_converter;
    if (working) {
        open(std::move(working));
        return;
    }
    input::beep();
    accessibility::announce(m_parts.window, texts::text(Text::NoWorking, m_language));
}

QAction* WorkingPlaces::item(QMenu* menu, const WorkingWindow::Shown& working) {
    auto* action =
        menu->addAction(widgets::withKey(texts::text(Text::ShowWorkingItem, m_language), kWorkingKey));
    action->setObjectName(QStringLiteral("ShowWorkingItem"));
    // Queued: the menu is gone and its nested loop over before the window opens and takes the focus.
    connect(action, &QAction::triggered, this, [this, working]() {
        QMetaObject::invokeMethod(
            this, [this, working]() { open(working); }, Qt::QueuedConnection);
    });
    return action;
}

void WorkingPlaces::resultMenu(QLineEdit* field, const WorkingWindow::Shown& working, const QPoint& pos) {
    // The caller owns Qt's standard menu; exec returns only once it is closed, so it can be
    // deleted at the end of this function.
    const std::unique_ptr<QMenu> menu(field->createStandardContextMenu());
    menu->setObjectName(QStringLiteral("ResultMenu"));
    if (working) {
        menu->addSeparator();
        item(menu.get(), working);
    }
    menu->exec(field->mapToGlobal(pos));
}

void WorkingPlaces::addHistoryItem(QMenu* menu, const QPoint& pos) {
    if (const auto working = historyLineAt(pos)) {
        menu->addSeparator();
        item(menu, working);
    }
}

WorkingWindow::Shown WorkingPlaces::historyLineAt(const QPoint& pos) const {
    QPlainTextEdit* const history = m_parts.history;
    // A menu from the keyboard belongs to the caret's line, wherever its point lies; one from the
    // mouse belongs to the line under the pointer.
    const int index = m_historyMenuByKeyboard ? history->textCursor().blockNumber()
                                              : history->cursorForPosition(pos).blockNumber();
    return historyLine(index);
}

WorkingWindow::Shown WorkingPlaces::historyLine(int index) const {
    // The working is derived afresh from the line's present text at each call, so an edited line
    // is judged as it now reads.
    return shared(working::ofHistoryLine(utf16(memotext::memoLine(m_parts.history, index))));
}

bool WorkingPlaces::eventFilter(QObject* watched, QEvent* event) {
    QPlainTextEdit* const history = m_parts.history;
    if ((watched == m_calculatorResult && event->type() == QEvent::EnabledChange) ||
        (watched == m_calculatorRun && event->type() == QEvent::FocusOut)) {
        describeResults();
        return false;
    }
    if (event->type() == QEvent::ContextMenu) {
        m_historyMenuByKeyboard =
            static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard;
    } else if (event->type() == QEvent::ToolTip && watched == history->viewport()) {
        // Only over a line that has a working, and only while the pointer stays on that line.
        const auto* help = static_cast<QHelpEvent*>(event);
        const QTextBlock block = history->cursorForPosition(help->pos()).block();
        QTextCursor end(block);
        end.movePosition(QTextCursor::EndOfBlock);
        const QRect line(QPoint(0, history->cursorRect(QTextCursor(block)).top()),
                         QPoint(history->viewport()->width(), history->cursorRect(end).bottom()));
        if (line.contains(help->pos()) && historyLine(block.blockNumber()))
            QToolTip::showText(help->globalPos(), texts::text(Text::WorkingHint, m_language),
                               history->viewport(), line);
        else
            QToolTip::hideText();
        return true;
    }
    return false;
}
