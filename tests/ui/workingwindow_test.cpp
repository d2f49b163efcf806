// SPDX-License-Identifier: MIT
// The working of a result: the window that shows it and every place it opens from, driven through the
// real widgets on the offscreen platform. Its text, each way of working in both languages, is the words
// layer's: tests/words/workingtext_test.cpp.

#include "Unit1.h"
#include "contrast.h"
#include "expected_texts.h"
#include "input.h"
#include "memotext.h"
#include "programstate.h"
#include "uitest.h"
#include "windows.h"
#include "workingplaces.h"
#include "workingwindow.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFile>
#include <QFontInfo>
#include <QGroupBox>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyleOptionMenuItem>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QTextTable>
#include <QToolTip>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

namespace {

QStringList words(const QString& text) {
    static const QRegularExpression space(QStringLiteral("\\s+"));
    return text.split(space, Qt::SkipEmptyParts);
}

// The ink of what the viewport shows between two caret places on one line: how tall it stands, where its
// bottom is, and its contrast with the page, read from the grabbed pixels.
struct Ink {
    int top = -1;
    int bottom = -1;
    double contrast = 1;
    int height() const { return top < 0 ? 0 : bottom - top + 1; }
};

// In the grabbed image's pixels, which the screen's scale multiplies.
Ink inkBetween(QTextEdit* text, int from, int to) {
    QTextCursor at(text->document());
    at.setPosition(from);
    const QImage image = text->viewport()->grab().toImage();
    const qreal scale = image.devicePixelRatio();
    const auto scaled = [scale](const QRect& r) {
        return QRect(QPoint(qRound(r.left() * scale), qRound(r.top() * scale)),
                     QSize(qRound(r.width() * scale), qRound(r.height() * scale)));
    };
    const QRect start = scaled(text->cursorRect(at));
    at.setPosition(to);
    const QRect end = scaled(text->cursorRect(at));
    const QColor page = text->palette().color(QPalette::Base);
    const int around = qRound(6 * scale);
    Ink ink;
    for (int y = std::max(0, start.top() - around);
         y <= std::min(image.height() - 1, start.bottom() + around); ++y)
        for (int x = start.left() + 1; x < end.left(); ++x) {
            const double c = uitest::contrast(image.pixelColor(x, y), page);
            // Anti-aliased edges count from a third of the way to full ink.
            if (c < 1.6)
                continue;
            ink.top = ink.top < 0 ? y : std::min(ink.top, y);
            ink.bottom = std::max(ink.bottom, y);
            ink.contrast = std::max(ink.contrast, c);
        }
    return ink;
}

// The block that holds the page's drawing of the division: one character, drawn by the page.
QTextBlock drawingBlock(const QTextDocument* document) {
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        if (block.text() == QString(QChar::ObjectReplacementCharacter))
            return block;
    return {};
}

// The vertical bars the viewport shows: runs of ink at least least pixels long (in the grabbed image's
// pixels), side by side ones counted once, each with the contrast against the page that most of its
// pixels reach (its median: where a line meets the bar, the line's smoothed edge runs on from it).
QList<double> verticalBars(QTextEdit* text, int least) {
    const QImage image = text->viewport()->grab().toImage();
    const QColor page = text->palette().color(QPalette::Base);
    QList<double> bars;
    bool before = false;
    for (int x = 0; x < image.width(); ++x) {
        QList<double> run;
        QList<double> longest;
        for (int y = 0; y < image.height(); ++y) {
            const double c = uitest::contrast(image.pixelColor(x, y), page);
            if (c >= 1.6)
                run << c;
            else
                run.clear();
            if (run.size() > longest.size())
                longest = run;
        }
        const bool bar = longest.size() >= least;
        if (bar) {
            std::sort(longest.begin(), longest.end());
            const double median = longest[longest.size() / 2];
            if (!before)
                bars << median;
            else
                bars.last() = std::max(bars.last(), median);
        }
        before = bar;
    }
    return bars;
}

// Where a line of a block of the page breaks where it must not: inside a number, a term or a group of
// bits (only after a plain space may a line break), or inside an expression before anything but "=" and
// "+" (after a clause's comma or semicolon it may). A word of a sentence has a letter that is no digit;
// what is not a word belongs to an expression.
QString badBreak(const QTextBlock& block) {
    const QString text = block.text();
    const QTextLayout* layout = block.layout();
    const auto isWord = [](const QString& token) {
        return std::any_of(token.begin(), token.end(),
                           [](QChar c) { return c.isLetter() && !(c >= u'A' && c <= u'F'); });
    };
    for (int i = 1; i < layout->lineCount(); ++i) {
        const int start = layout->lineAt(i).textStart();
        QString shown = text.left(start) + QStringLiteral(" | ") + text.mid(start);
        if (start < 2 || text[start - 1] != u' ')
            return QStringLiteral("not after a space: ") + shown;
        // The tokens either side, a no-break space ending them as any space does.
        qsizetype from = start - 1;
        while (from > 0 && !text[from - 1].isSpace())
            --from;
        const QString before = text.mid(from, start - 1 - from);
        qsizetype to = start;
        while (to < text.size() && !text[to].isSpace())
            ++to;
        const QString after = text.mid(start, to - start);
        const bool clause = before.endsWith(u',') || before.endsWith(u';');
        if (!isWord(before) && !isWord(after) && !clause && after != u"=" && after != u"+")
            return shown;
    }
    return QString();
}

// The cells of the document's tables that draw a rule line under them, table by table.
QList<int> ruledRows(const QTextDocument* document) {
    QList<int> rules;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        QTextCursor at(block);
        const QTextTable* table = at.currentTable();
        if (!table || table->cellAt(at).row() != 0 || table->cellAt(at).column() != 0)
            continue;
        int ruled = 0;
        for (int row = 0; row < table->rows(); ++row)
            ruled += table->cellAt(row, 1).format().toTableCellFormat().bottomBorder() > 0 ? 1 : 0;
        rules << ruled;
    }
    return rules;
}

} // namespace

class WorkingWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TSistem> w;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::optional<QString> m_printTo; // the PDF file the print dialog chooses; nothing: cancelled
    int m_printAsked = 0;
    QWidget* m_printParent = nullptr;

    QStringList history() const { return memotext::memoLines(w->Memo1); }
    WorkingWindow* window() const { return w->workings()->window(); }
    bool shown() const { return window() && window()->isVisible(); }
    // Its lines as copied, the blank lines between the stages left out.
    QStringList shownLines() const {
        return shown() ? window()->plainText().split(u'\n', Qt::SkipEmptyParts) : QStringList();
    }

    // The main window holds the focus again: after a menu or a box closes, or from the working window.
    // (Qt counts it active while a closed transient window still holds the focus; wait for the focus.)
    void focusMain() {
        w->activateWindow();
        QTRY_VERIFY(QGuiApplication::focusWindow() == w->windowHandle());
    }

    // F2 in control, and the working window active with what it shows.
    void openByKey(QWidget* control) {
        UITEST_CALL(focusMain());
        control->setFocus();
        QTest::keyClick(control, Qt::Key_F2);
        QVERIFY2(shown(), "F2 opens the working");
        QVERIFY2(QTest::qWaitForWindowActive(window()), "the working window takes the focus");
    }

    // The working of the converter's three fields or the calculator's five and its sign ("*" or "+"),
    // opened by F2 in the first number.
    void openWorkingOf(const QStringList& fields) {
        if (fields.size() == 3) {
            windows::convert(*w, fields[0], fields[1], fields[2]);
            UITEST_CALL(openByKey(w->InNumber));
        } else {
            UITEST_CALL(windows::calculate(*w, fields[0], fields[1], fields[2] == u"*" ? 2 : 0, fields[3],
                                           fields[4], fields[5]));
            UITEST_CALL(openByKey(w->FirstNum));
        }
    }

    // A dark palette for the working window: light text on a dark page.
    void darken() {
        QPalette palette = window()->text()->palette();
        palette.setColor(QPalette::Base, QColor(0x20, 0x20, 0x20));
        palette.setColor(QPalette::Text, QColor(0xe6, 0xe6, 0xe6));
        window()->setPalette(palette);
    }

    // Ctrl+P prints the working to path through the print dialog, with no error box.
    void printByKey(const QString& path) {
        m_printTo = path;
        QCOMPARE(
            uitest::errorOf([&]() { QTest::keyClick(window()->text(), Qt::Key_P, Qt::ControlModifier); }),
            uitest::kNoErrorBox);
    }

    // Scrolls the history so that a line shows, and puts the caret on another line that shows.
    void showLineCaretElsewhere(int line) {
        QPlainTextEdit* memo = w->Memo1;
        memo->verticalScrollBar()->setValue(std::min(line, memo->verticalScrollBar()->maximum()));
        for (const int other : {line + 1, line - 1}) {
            const QTextBlock block = memo->document()->findBlockByNumber(other);
            if (block.isValid() && memo->viewport()->rect().contains(memo->cursorRect(QTextCursor(block)))) {
                memo->setTextCursor(QTextCursor(block));
                break;
            }
        }
        QVERIFY2(memo->viewport()->rect().contains(lineAt(line)), "the line shows");
        QVERIFY2(memo->textCursor().blockNumber() != line, "the caret is elsewhere");
    }

    // The middle of a history line, in the history's viewport.
    QPoint lineAt(int index) const {
        return w->Memo1->cursorRect(QTextCursor(w->Memo1->document()->findBlockByNumber(index))).center() +
               QPoint(20, 0);
    }

    void useStandIns() {
        HistoryDialogs dialogs;
        dialogs.askSavePath = [](QWidget*) { return std::optional<QString>(); };
        dialogs.askFont = [](QWidget*, const QFont&) { return std::optional<QFont>(); };
        dialogs.askPrinter = [this](QWidget* parent, QPrinter& printer) {
            ++m_printAsked;
            m_printParent = parent;
            return uitest::printToPdf(printer, m_printTo);
        };
        w->setHistoryDialogs(std::move(dialogs));
    }

private Q_SLOTS:
    void init() {
        programstate::resetState();
        w = std::make_unique<TSistem>();
        w->show();
        QVERIFY2(QTest::qWaitForWindowActive(w.get()), "the main window becomes active at start");
        m_dir = std::make_unique<QTemporaryDir>();
        m_printTo.reset();
        m_printAsked = 0;
        m_printParent = nullptr;
        useStandIns();
    }

    void cleanup() {
        w.reset();
        m_dir.reset();
        UITEST_VERIFY_NO_UNEXPECTED_MODAL();
    }

    // ---- where it opens ----

    // Nothing of it is built until a working is asked for: start-up stays as it was.
    void builtOnFirstUse() {
        const auto workingWindows = []() {
            int count = 0;
            for (QWidget* top : QApplication::topLevelWidgets())
                count += qobject_cast<WorkingWindow*>(top) != nullptr;
            return count;
        };
        QCOMPARE(workingWindows(), 0);
        QVERIFY2(!window(), "no working window at start");
        windows::convert(*w, QStringLiteral("ff"), QStringLiteral("16"), QStringLiteral("10"));
        QCOMPARE(workingWindows(), 0);
        w->InNumber->setFocus();
        QTest::keyClick(w->InNumber, Qt::Key_F2);
        QCOMPARE(workingWindows(), 1);
        QTest::keyClick(w.get(), Qt::Key_Escape); // the window's Escape, not the main window's
        w->activateWindow();
        QTest::keyClick(w->InNumber, Qt::Key_F2);
        QCOMPARE(workingWindows(), 1);
    }

    // The converter's result field: its menu offers the working of the last successful run, with its
    // key; the window comes up beside the main window, takes the focus at the first step and names its
    // example.
    void fromConverterResultMenu() {
        windows::convert(*w, QStringLiteral("ff"), QStringLiteral("16"), QStringLiteral("10"));
        const auto items =
            uitest::rightClick(w->OutNumber, QPoint(10, 10), QStringLiteral("Показать решение"));
        QVERIFY2(items, "the result field has a context menu");
        QVERIFY2(items->size() > 2,
                 qPrintable(QStringLiteral("Qt's own items come first: ") + items->join(u'|')));
        QCOMPARE(items->last(), QStringLiteral("Показать решение\tF2"));
        QVERIFY2(shown(), "the item opens the working");
        QCOMPARE(window()->windowTitle(), QStringLiteral("Решение"));
        QCOMPARE(shownLines().first(), QStringLiteral("Перевод ff₁₆ в систему с основанием 10."));
        QCOMPARE(shownLines().last(), QStringLiteral("Ответ: ff₁₆ = 255₁₀."));
        QVERIFY2(QTest::qWaitForWindowActive(window()), "the working window takes the focus");
        QCOMPARE(QApplication::focusWidget(), window()->text());
        QCOMPARE(window()->text()->textCursor().position(), 0);
        QVERIFY2(!window()->frameGeometry().intersects(w->frameGeometry()),
                 "the window stands beside the main window, not over it");
        QVERIFY2(!QApplication::activeModalWidget(), "the working window is not modal");
        QCOMPARE(history(), (QStringList{expected::kPlaceholderRu, QStringLiteral("ff[16] = 255[10]")}));
    }

    // The menu offers nothing where there is no run to explain, and keeps Qt's own items.
    void resultMenuWithoutARun_data() {
        QTest::addColumn<QString>("before");
        QTest::newRow("no run yet") << QString();
        QTest::newRow("Clear") << QStringLiteral("clear");
        QTest::newRow("a failed run") << QStringLiteral("fail");
    }

    void resultMenuWithoutARun() {
        QFETCH(QString, before);
        if (!before.isEmpty())
            windows::convert(*w, QStringLiteral("ff"), QStringLiteral("16"), QStringLiteral("10"));
        if (before == u"clear")
            uitest::click(w->ClearBut);
        if (before == u"fail") {
            w->InSistem->setEditText(QStringLiteral("2"));
            QCOMPARE(uitest::errorOf([this]() { w->BeginButton->click(); }), expected::msg::digit);
        }
        // The result field is greyed until the first result; a right click there reaches no menu then.
        w->OutNumber->setEnabled(true);
        const auto items = uitest::rightClick(w->OutNumber, QPoint(10, 10));
        QVERIFY2(items && !items->isEmpty(), "the field keeps its own menu");
        QVERIFY2(!items->join(u'|').contains(QStringLiteral("решение")), qPrintable(items->join(u'|')));
        UITEST_CALL(focusMain());
        w->InNumber->setFocus();
        const int beeps = input::beepCount();
        QTest::keyClick(w->InNumber, Qt::Key_F2);
        QVERIFY2(!window(), "F2 opens nothing");
        QCOMPARE(input::beepCount(), beeps + 1);
    }

    // The calculator's result: its working as the run saw its fields; typing over the result, Clear or a
    // failed run drop it.
    void fromCalculatorResultMenu_data() {
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("offered");
        QTest::newRow("the run") << QString() << true;
        QTest::newRow("its fields changed since") << QStringLiteral("change fields") << true;
        QTest::newRow("typed over") << QStringLiteral("type") << false;
        QTest::newRow("Clear") << QStringLiteral("clear") << false;
        QTest::newRow("a failed run") << QStringLiteral("fail") << false;
    }

    void fromCalculatorResultMenu() {
        QFETCH(QString, after);
        QFETCH(bool, offered);
        UITEST_CALL(windows::calculate(*w, QStringLiteral("1011"), QStringLiteral("2"), 0,
                                       QStringLiteral("111"), QStringLiteral("2"), QStringLiteral("2")));
        QCOMPARE(w->ThirdNum->text(), QStringLiteral("10010"));
        if (after == u"change fields") {
            w->FirstNum->setText(QStringLiteral("1"));
            w->WhatDo->setCurrentIndex(2);
        } else if (after == u"type") {
            w->ThirdNum->setFocus();
            w->ThirdNum->end(false);
            QTest::keyClick(w->ThirdNum, Qt::Key_1);
        } else if (after == u"clear") {
            uitest::click(w->Button5);
        } else if (after == u"fail") {
            w->FirstSis->setEditText(QStringLiteral("17"));
            QCOMPARE(uitest::errorOf([this]() { w->Button4->click(); }), expected::msg::firstBaseRange);
        }
        const auto items =
            uitest::rightClick(w->ThirdNum, QPoint(10, 10), QStringLiteral("Показать решение"));
        QVERIFY2(items, "the result field has a context menu");
        QCOMPARE(items->contains(QStringLiteral("Показать решение\tF2")), offered);
        QCOMPARE(shown(), offered);
        if (offered) {
            QCOMPARE(shownLines().first(), QStringLiteral("Вычисление 1011₂ + 111₂ с ответом в системе 2."));
            QVERIFY2(shownLines().contains(QStringLiteral("Столбиком, все числа в системе 2.")),
                     "the column work in base 2");
        }
    }

    // The first result too big leaves the result field greyed, which gets no menu of its own: a right
    // click over it opens the same menu from the panel. F2 in the panel opens it too.
    void tooBigFromDisabledResult() {
        UITEST_CALL(windows::calculate(*w, QStringLiteral("FFFF"), QStringLiteral("16"), 2,
                                       QStringLiteral("FFFF"), QStringLiteral("16"), QStringLiteral("16")));
        QCOMPARE(w->ThirdNum->text(), QStringLiteral("Слишком большой ответ"));
        QVERIFY2(!w->ThirdNum->isEnabled(), "the result field stays greyed");
        const auto items =
            uitest::rightClick(w->ThirdNum, QPoint(10, 10), QStringLiteral("Показать решение"));
        QVERIFY2(items, "a right click over the greyed field opens a menu");
        QCOMPARE(items->last(), QStringLiteral("Показать решение\tF2"));
        QVERIFY2(shown(), "the item opens the working");
        QCOMPARE(shownLines().last(), QStringLiteral("Ответ: FFFF₁₆ × FFFF₁₆ = FFFE0001₁₆."));
        QVERIFY2(shownLines().contains(QStringLiteral(
                     "4294836225 больше 2147483647, самого большого ответа, который показывает "
                     "калькулятор, поэтому в поле «Получилось» стоит «Слишком большой ответ»; здесь "
                     "ответ дан полностью.")),
                 "why it is too big");
        window()->close();

        // Elsewhere in the panel, a right click opens nothing.
        const auto elsewhere =
            uitest::rightClick(w->GroupBox3, QPoint(w->GroupBox3->width() - 3, w->GroupBox3->height() - 3));
        QVERIFY2(!elsewhere, "the panel has no menu of its own");

        w->activateWindow();
        w->FirstNum->setFocus();
        QTest::keyClick(w->FirstNum, Qt::Key_F2);
        QVERIFY2(shown(), "F2 in the calculator opens its working");
        QCOMPARE(shownLines().last(), QStringLiteral("Ответ: FFFF₁₆ × FFFF₁₆ = FFFE0001₁₆."));
    }

    // F2: the history's line at the caret, the calculator's working in its panel, the converter's
    // elsewhere.
    void keyOpens_data() {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("caretLine");
        QTest::addColumn<QString>("first"); // the working's first line; empty: none, a beep
        const QString converter = QStringLiteral("Перевод ff₁₆ в систему с основанием 10.");
        const QString calculator = QStringLiteral("Вычисление 1₂ + 1₂ с ответом в системе 2.");
        QTest::newRow("number field") << "InNumber" << -1 << converter;
        QTest::newRow("side button") << "Button2" << -1 << converter;
        QTest::newRow("calculator field") << "SecondSis" << -1 << calculator;
        QTest::newRow("history, converter line") << "Memo1" << 1 << converter;
        QTest::newRow("history, calculator line") << "Memo1" << 2 << calculator;
        QTest::newRow("history, an older line")
            << "Memo1" << 3 << QStringLiteral("Перевод 7₈ в систему с основанием 2.");
        QTest::newRow("history, placeholder") << "Memo1" << 0 << QString();
    }

    void keyOpens() {
        QFETCH(QString, focus);
        QFETCH(int, caretLine);
        QFETCH(QString, first);
        windows::convert(*w, QStringLiteral("ff"), QStringLiteral("16"), QStringLiteral("10"));
        UITEST_CALL(windows::calculate(*w, QStringLiteral("1"), QStringLiteral("2"), 0, QStringLiteral("1"),
                                       QStringLiteral("2"), QStringLiteral("2")));
        // A later line below, written by the converter before its last run.
        memotext::appendMemoLine(w->Memo1, QStringLiteral("7[8] = 111[2]"));
        QWidget* target = w->findChild<QWidget*>(focus);
        QVERIFY(target);
        target->setFocus();
        if (caretLine >= 0)
            w->Memo1->setTextCursor(QTextCursor(w->Memo1->document()->findBlockByNumber(caretLine)));
        const int beeps = input::beepCount();
        QTest::keyClick(target, Qt::Key_F2);
        QCOMPARE(shown() ? shownLines().first() : QString(), first);
        QCOMPARE(input::beepCount(), beeps + (first.isEmpty() ? 1 : 0));
    }

    // The history's menu: the line under the pointer for a right click, the caret's line for the Menu
    // key or Shift+F10; only a line of the program's own that computes to the same answer.
    void fromHistoryMenu_data() {
        QTest::addColumn<QString>("how"); // "mouse", "menu key", "shift+f10"
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("first"); // empty: no item
        const QString ff = QStringLiteral("Перевод ff₁₆ в систему с основанием 10.");
        const QString sum = QStringLiteral("Вычисление 1₂ + 1₂ с ответом в системе 2.");
        QTest::newRow("mouse on a converter line") << "mouse" << 1 << ff;
        QTest::newRow("mouse on a calculator line") << "mouse" << 2 << sum;
        QTest::newRow("mouse on the placeholder") << "mouse" << 0 << QString();
        QTest::newRow("mouse on a changed line") << "mouse" << 3 << QString();
        QTest::newRow("mouse on a line after a footer") << "mouse" << 8 << ff;
        QTest::newRow("Menu key at the caret") << "menu key" << 1 << ff;
        QTest::newRow("Shift+F10 at the caret") << "shift+f10" << 2 << sum;
        QTest::newRow("Shift+F10 on the footer") << "shift+f10" << 5 << QString();
    }

    void fromHistoryMenu() {
        QFETCH(QString, how);
        QFETCH(int, line);
        QFETCH(QString, first);
        windows::convert(*w, QStringLiteral("ff"), QStringLiteral("16"), QStringLiteral("10"));
        UITEST_CALL(windows::calculate(*w, QStringLiteral("1"), QStringLiteral("2"), 0, QStringLiteral("1"),
                                       QStringLiteral("2"), QStringLiteral("2")));
        windows::convert(*w, QStringLiteral("ff"), QStringLiteral("16"), QStringLiteral("10"));
        // Line 3 changed by hand into another sum: no longer the program's.
        memotext::setMemoLine(w->Memo1, 3, QStringLiteral("ff[16] = 256[10]"));
        uitest::click(w->BitBtn3); // a footer: lines 4 to 7
        windows::convert(*w, QStringLiteral("ff"), QStringLiteral("16"), QStringLiteral("10")); // line 8
        QCOMPARE(history().size(), 9);

        std::optional<QStringList> items;
        if (how == u"mouse") {
            // The caret elsewhere: the pointer's line counts.
            UITEST_CALL(showLineCaretElsewhere(line));
            items =
                uitest::rightClick(w->Memo1->viewport(), lineAt(line), QStringLiteral("Показать решение"));
        } else {
            w->Memo1->setFocus();
            w->Memo1->setTextCursor(QTextCursor(w->Memo1->document()->findBlockByNumber(line)));
            // The caret's line scrolled out of sight: the menu is still for it, not for what shows.
            // (Setting the caret scrolls to it once the text is laid out again.)
            QCoreApplication::processEvents();
            QScrollBar* scroll = w->Memo1->verticalScrollBar();
            scroll->setValue(line < 4 ? scroll->maximum() : 0);
            QCoreApplication::processEvents();
            QVERIFY2(!w->Memo1->viewport()->rect().contains(w->Memo1->cursorRect()),
                     "the caret is out of sight");
            items = uitest::fromMenu(
                [&]() {
                    if (how == u"menu key") {
                        // What the platform sends for the Menu key: a keyboard request at the caret.
                        const QPoint at = w->Memo1->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
                        QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, at, w->Memo1->mapToGlobal(at));
                        QCoreApplication::sendEvent(w->Memo1, &menuKey);
                    } else {
                        QTest::keyClick(w->Memo1, Qt::Key_F10, Qt::ShiftModifier);
                    }
                },
                QStringLiteral("Показать решение"));
        }
        QVERIFY2(items, "the history's menu opens");
        QVERIFY2(items->join(u'|').contains(QStringLiteral("Печать истории…")),
                 qPrintable(QStringLiteral("the history's menu as ever: ") + items->join(u'|')));
        QCOMPARE(items->contains(QStringLiteral("Показать решение\tF2")), !first.isEmpty());
        QCOMPARE(shown() ? shownLines().first() : QString(), first);
        QCOMPARE(history().size(), 9);
    }

    // A language switch changes nothing of the history's lines, which still open their working, and
    // the working in the new language.
    void historyAfterLanguageSwitch() {
        windows::convert(*w, QStringLiteral("255"), QStringLiteral("10"), QStringLiteral("16"));
        UITEST_CALL(windows::toEnglish(*w));
        const auto items =
            uitest::rightClick(w->Memo1->viewport(), lineAt(1), QStringLiteral("Show the working"));
        QVERIFY2(items && items->contains(QStringLiteral("Show the working\tF2")), "the item in English");
        QCOMPARE(shownLines().first(), QStringLiteral("Converting 255₁₀ to base 16."));
        QVERIFY2(shownLines().contains(QStringLiteral("255 ÷ 16 = 15, remainder F (15).")),
                 qPrintable(shownLines().join(u'\n')));
    }

    // Each item of ours shows its key after a tab, once, as Qt's own items do, and a screen reader is told
    // the text the menu shows, key and all; no item of any menu is silent, however often it opens.
    void itemsShowAndSpeakTheirKeys_data() {
        QTest::addColumn<QString>("menu"); // "result", "history", "working"
        QTest::addColumn<bool>("english");
        QTest::addColumn<QStringList>("ours"); // as they show
        QTest::newRow("result") << "result" << false << QStringList{QStringLiteral("Показать решение\tF2")};
        QTest::newRow("history") << "history" << false
                                 << QStringList{QStringLiteral("Показать решение\tF2"),
                                                QStringLiteral("Печать истории…\tCtrl+P")};
        QTest::newRow("working") << "working" << false << QStringList{QStringLiteral("Печать…\tCtrl+P")};
        QTest::newRow("result, English")
            << "result" << true << QStringList{QStringLiteral("Show the working\tF2")};
        QTest::newRow("history, English")
            << "history" << true
            << QStringList{QStringLiteral("Show the working\tF2"), QStringLiteral("Print history…\tCtrl+P")};
        QTest::newRow("working, English")
            << "working" << true << QStringList{QStringLiteral("Print…\tCtrl+P")};
    }

    void itemsShowAndSpeakTheirKeys() {
        QFETCH(QString, menu);
        QFETCH(bool, english);
        QFETCH(QStringList, ours);
        if (english)
            UITEST_CALL(windows::toEnglish(*w));
        windows::convert(*w, QStringLiteral("ff"), QStringLiteral("16"), QStringLiteral("10"));
        if (menu == u"working")
            UITEST_CALL(openByKey(w->InNumber));
        for (int opening = 1; opening <= 2; ++opening) {
            QStringList spoken;
            std::optional<QStringList> shown;
            if (menu == u"result")
                shown = uitest::rightClick(w->OutNumber, QPoint(10, 10), QString(), &spoken);
            else if (menu == u"history")
                shown = uitest::rightClick(w->Memo1->viewport(), lineAt(1), QString(), &spoken);
            else
                shown = uitest::rightClick(window()->text()->viewport(), QPoint(30, 30), QString(), &spoken);
            const QString which = QStringLiteral("opening %1: ").arg(opening);
            QVERIFY2(shown, qPrintable(which + QStringLiteral("the menu opens")));
            QCOMPARE(shown->mid(shown->size() - ours.size()), ours);
            QStringList told;
            for (const QString& item : std::as_const(*shown))
                told << QString(item).remove(u'&');
            QVERIFY2(spoken == told,
                     qPrintable(which + QStringLiteral("a screen reader is told ") + spoken.join(u'|') +
                                QStringLiteral(" of ") + told.join(u'|')));
        }
    }

    // A line of the history that has a working says so when the pointer rests on it; other lines
    // show nothing.
    void historyLineTellsOfItsWorking() {
        windows::convert(*w, QStringLiteral("ff"), QStringLiteral("16"), QStringLiteral("10"));
        const auto tipAt = [this](int line) {
            QToolTip::hideText();
            // A tooltip fades out rather than going at once.
            if (!QTest::qWaitFor([]() { return !QToolTip::isVisible(); }))
                return QStringLiteral("<a tooltip stays>");
            const QPoint at = lineAt(line);
            QHelpEvent hover(QEvent::ToolTip, at, w->Memo1->viewport()->mapToGlobal(at));
            QCoreApplication::sendEvent(w->Memo1->viewport(), &hover);
            return QToolTip::isVisible() ? QToolTip::text() : QString();
        };
        QCOMPARE(tipAt(1),
                 QStringLiteral("Решение этого примера: правая кнопка мыши, или F2, когда курсор в строке"));
        QCOMPARE(tipAt(0), QString());
        QToolTip::hideText();
    }

    // The history tells a screen reader when the caret's line has a working, as a result field does, in
    // the interface language; the caret on any other line, or the line edited away from the program's
    // answer, tells nothing.
    void historyTellsAScreenReader() {
        windows::convert(*w, QStringLiteral("ff"), QStringLiteral("16"), QStringLiteral("10"));
        UITEST_CALL(windows::calculate(*w, QStringLiteral("1"), QStringLiteral("2"), 0, QStringLiteral("1"),
                                       QStringLiteral("2"), QStringLiteral("2")));
        memotext::appendMemoLine(w->Memo1, QStringLiteral("ff[16] = 256[10]"));
        QAccessibleInterface* memo = QAccessible::queryAccessibleInterface(w->Memo1);
        QVERIFY(memo);
        const auto description = [memo]() { return memo->text(QAccessible::Description); };
        const QString hint = QStringLiteral("Решение: F2");
        UITEST_CALL(focusMain());
        w->Memo1->setFocus();
        w->Memo1->setTextCursor(QTextCursor(w->Memo1->document()->findBlockByNumber(0)));
        QCOMPARE(description(), QString());
        // Line after line as the arrow keys go: the conversion, the calculation, a changed answer.
        const QStringList expectedDown{hint, hint, QString()};
        for (const QString& expected : expectedDown) {
            QTest::keyClick(w->Memo1, Qt::Key_Down);
            QCOMPARE(description(), expected);
        }
        QTest::keyClick(w->Memo1, Qt::Key_Up);
        QCOMPARE(description(), hint);
        // The calculation's line typed on: no longer the program's answer.
        QTest::keyClick(w->Memo1, Qt::Key_End);
        QTest::keyClick(w->Memo1, Qt::Key_0);
        QCOMPARE(description(), QString());
        QTest::keyClick(w->Memo1, Qt::Key_Backspace);
        QCOMPARE(description(), hint);
        UITEST_CALL(windows::toEnglish(*w));
        QCOMPARE(description(), QStringLiteral("The working: F2"));
        QCOMPARE(history()[2], QStringLiteral("1[2] + 1[2] = 10[2]"));
    }

    // A result field that has a working tells a screen reader how to open it; one without says nothing.
    void resultFieldsTellAScreenReader() {
        const auto description = [](QWidget* field) {
            QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(field);
            return shown ? shown->text(QAccessible::Description) : QStringLiteral("<no interface>");
        };
        QCOMPARE(description(w->OutNumber), QString());
        windows::convert(*w, QStringLiteral("ff"), QStringLiteral("16"), QStringLiteral("10"));
        QCOMPARE(description(w->OutNumber), QStringLiteral("Решение: F2"));
        UITEST_CALL(windows::calculate(*w, QStringLiteral("1"), QStringLiteral("2"), 0, QStringLiteral("1"),
                                       QStringLiteral("2"), QStringLiteral("2")));
        QCOMPARE(description(w->ThirdNum), QStringLiteral("Решение: F2"));
        UITEST_CALL(windows::toEnglish(*w));
        QCOMPARE(description(w->OutNumber), QStringLiteral("The working: F2"));
        uitest::click(w->ClearBut);
        QCOMPARE(description(w->OutNumber), QString());
        w->ThirdNum->setFocus();
        w->ThirdNum->end(false);
        QTest::keyClick(w->ThirdNum, Qt::Key_1);
        QCOMPARE(description(w->ThirdNum), QString());
    }

    // ---- the window ----

    // One window: a new request replaces what it shows; nothing else changes it.
    void oneWindowChangedOnlyOnRequest() {
        windows::convert(*w, QStringLiteral("ff"), QStringLiteral("16"), QStringLiteral("10"));
        w->InNumber->setFocus();
        QTest::keyClick(w->InNumber, Qt::Key_F2);
        WorkingWindow* first = window();
        QVERIFY(first && first->isVisible());
        const QString before = first->plainText();
        // The main window stays usable while the working is open.
        w->activateWindow();
        QVERIFY2(QTest::qWaitForWindowActive(w.get()), "the main window can be used");
        windows::convert(*w, QStringLiteral("255"), QStringLiteral("10"), QStringLiteral("2"));
        QCOMPARE(first->plainText(), before);
        QTest::keyClick(w->InNumber, Qt::Key_F2);
        QCOMPARE(window(), first);
        QCOMPARE(shownLines().first(), QStringLiteral("Перевод 255₁₀ в систему с основанием 2."));
    }

    // Escape and the close button close it; the main window is active again and its activation ran.
    void closing_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("Escape") << QStringLiteral("Escape");
        QTest::newRow("close button") << QStringLiteral("button");
    }

    void closing() {
        QFETCH(QString, how);
        windows::convert(*w, QStringLiteral("ff"), QStringLiteral("16"), QStringLiteral("10"));
        QTest::keyClick(w->InNumber, Qt::Key_F2);
        QVERIFY2(QTest::qWaitForWindowActive(window()), "the working window is active");
        QCOMPARE(window()->closeButton()->text(), QStringLiteral("&Закрыть"));
        // The main window moved away meanwhile; its activation puts it back in the corner.
        w->move(100, 100);
        memotext::setMemoLine(w->Memo1, 0, QStringLiteral("typed over the placeholder"));
        if (how == u"Escape")
            QTest::keyClick(window()->text(), Qt::Key_Escape);
        else
            uitest::click(window()->closeButton());
        QVERIFY2(!window()->isVisible(), "the window closes");
        QVERIFY2(QTest::qWaitForWindowActive(w.get()), "activation comes back to the main window");
        QTRY_COMPARE(w->pos(), w->screen()->geometry().topLeft());
        QCOMPARE(history().first(), expected::kPlaceholderRu);
    }

    // It follows the interface language while open.
    void followsLanguage() {
        windows::convert(*w, QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("8"));
        QTest::keyClick(w->InNumber, Qt::Key_F2);
        QCOMPARE(shownLines().last(), QStringLiteral("Ответ: 7₈ = 7₈."));
        w->activateWindow();
        UITEST_CALL(windows::toEnglish(*w));
        QCOMPARE(window()->windowTitle(), QStringLiteral("Working"));
        QCOMPARE(window()->text()->accessibleName(), QStringLiteral("Working"));
        QCOMPARE(window()->closeButton()->text(), QStringLiteral("&Close"));
        QCOMPARE(window()->printItem()->text(), QStringLiteral("Print…"));
        QCOMPARE(shownLines(),
                 (QStringList{QStringLiteral("Converting 7₈ to base 8."),
                              QStringLiteral("The base is the same, 8: the value does not change."),
                              QStringLiteral("In the Result field: 07, because the program always divides "
                                             "at least once (7 ÷ 8 = 0, remainder 7) and writes the last "
                                             "quotient, 0, first."),
                              QStringLiteral("Answer: 7₈ = 7₈.")}));
        uitest::click(w->Button3);
        QCOMPARE(window()->windowTitle(), QStringLiteral("Решение"));
        QCOMPARE(shownLines().first(), QStringLiteral("Перевод 7₈ в систему с основанием 8."));
    }

    // Copy gives the plain text as the window shows it, sub- and superscripts included: Ctrl+A and
    // Ctrl+C, the menu's Select all and Copy, and a selection by keyboard.
    // ---- what the pupil sees ----

    // The page: proportional text of 13 pixels or more, the headings bold, every column layout a table
    // of one cell a place, its sign on the left, its rule lines under the operands and under the partial
    // products, the carries and the lenders' marks small above their places.
    void drawnAsTheBookDraws() {
        UITEST_CALL(windows::calculate(*w, QStringLiteral("FF"), QStringLiteral("16"), 2,
                                       QStringLiteral("FF"), QStringLiteral("16"), QStringLiteral("16")));
        UITEST_CALL(openByKey(w->FirstNum));
        QTextDocument* document = window()->text()->document();
        const QFontInfo font(document->defaultFont());
        QVERIFY2(!font.fixedPitch(), qPrintable(font.family()));
        QVERIFY2(font.pixelSize() >= 13, qPrintable(QString::number(font.pixelSize())));
        // The product under two rules, then the sum of its partial products under one.
        QCOMPARE(ruledRows(document), (QList<int>{2, 1}));
        QTextCursor at(document);
        at.movePosition(QTextCursor::NextCharacter);
        QVERIFY2(at.charFormat().font().bold(), "the title is bold");
        // (The page keeps its expressions from breaking with no-break spaces.)
        QVERIFY2(at.block()
                     .text()
                     .replace(QChar(QChar::Nbsp), u' ')
                     .startsWith(QStringLiteral("Вычисление FF₁₆ × FF₁₆")),
                 qPrintable(at.block().text()));
        // × left of the lower operand, its digits right-aligned in their places.
        const QTextCursor product =
            document->find(QStringLiteral("×"), document->find(QStringLiteral("Столбиком")));
        QVERIFY(!product.isNull());
        QTextTable* table = product.currentTable();
        QVERIFY2(table, "the sign stands in the layout's table");
        QCOMPARE(table->cellAt(product).column(), 0);
        QCOMPARE(table->columns(), 5);
        const auto cellText = [&](int row, int column) {
            const QTextTableCell cell = table->cellAt(row, column);
            QTextCursor c = cell.firstCursorPosition();
            c.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
            return c.selectedText();
        };
        QStringList rows;
        for (int row = 0; row < table->rows(); ++row) {
            QString cells;
            for (int column = 0; column < table->columns(); ++column)
                cells += cellText(row, column).isEmpty() ? QStringLiteral(".") : cellText(row, column);
            rows << cells;
        }
        // The shifted partial product keeps an empty cell where the book leaves its place empty.
        QCOMPARE(rows, (QStringList{"...FF", "×..FF", "..EF1", "+EF1.", ".FE01"}));
        // The carries of the sum of the partial products: small, above their places.
        QTextCursor carries =
            document->find(QStringLiteral("1"), document->find(QStringLiteral("Складываем")));
        QVERIFY(carries.currentTable());
        QVERIFY2(carries.charFormat().font().pixelSize() < document->defaultFont().pixelSize(),
                 "the carries are small");
    }

    // A borrow across zeros: a dot above the lender and the new values of the digits that lent.
    void lendersMarked() {
        UITEST_CALL(windows::calculate(*w, QStringLiteral("A000"), QStringLiteral("16"), 1,
                                       QStringLiteral("1F"), QStringLiteral("16"), QStringLiteral("16")));
        UITEST_CALL(openByKey(w->FirstNum));
        QTextDocument* document = window()->text()->document();
        const QTextCursor dot =
            document->find(QStringLiteral("·"), document->find(QStringLiteral("Столбиком")));
        QTextTable* table = dot.currentTable();
        QVERIFY2(table, "the dot stands in the layout");
        const QTextTableCell lender = table->cellAt(dot);
        QCOMPARE(lender.column(), 1);
        const auto textOf = [&](int row, int column) {
            QTextCursor c = table->cellAt(row, column).firstCursorPosition();
            c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
            return c.selectedText();
        };
        QCOMPARE(textOf(lender.row() + 1, 1), QStringLiteral("A"));
        QCOMPARE((QStringList{textOf(lender.row() - 1, 1), textOf(lender.row() - 1, 2),
                              textOf(lender.row() - 1, 3), textOf(lender.row() - 1, 4)}),
                 (QStringList{"9", "F", "F", ""}));
        QCOMPARE(ruledRows(document), QList<int>{1});
    }

    // The base's subscript, measured on the grabbed window in the light and a dark palette: digits
    // at least 6 pixels tall, smaller and lower than the number's own, at a contrast of 4.5:1 or more.
    void subscriptMeasured_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }

    void subscriptMeasured() {
        QFETCH(bool, dark);
        windows::convert(*w, QStringLiteral("2F"), QStringLiteral("16"), QStringLiteral("10"));
        UITEST_CALL(openByKey(w->InNumber));
        QTextEdit* text = window()->text();
        if (dark)
            darken();
        const QTextCursor number = text->document()->find(QStringLiteral("47₁₀"));
        QVERIFY(!number.isNull());
        const int start = number.selectionStart();
        text->setTextCursor(QTextCursor(text->document()));
        const Ink digits = inkBetween(text, start, start + 2);
        const Ink base = inkBetween(text, start + 2, start + 4);
        const QString measured = QStringLiteral("digits %1 px tall to %2, base %3 px to %4, contrast %5")
                                     .arg(digits.height())
                                     .arg(digits.bottom)
                                     .arg(base.height())
                                     .arg(base.bottom)
                                     .arg(base.contrast);
        // At 6 pixels or more on a screen of scale 1, as many times that on a denser one.
        const qreal scale = text->viewport()->grab().devicePixelRatio();
        QVERIFY2(base.height() >= qFloor(6 * scale), qPrintable(measured));
        QVERIFY2(base.height() < digits.height(), qPrintable(measured));
        QVERIFY2(base.bottom > digits.bottom, qPrintable(measured));
        QVERIFY2(base.contrast >= 4.5, qPrintable(measured));
    }

    // The repeated division drawn on the page: a staircase, each division's corner a bar down two rows;
    // a longer one a table, its two bars down every row; in the page's ink, at 4.5:1 or more against it,
    // in the light palette and a dark one. It fits the window at its size. (Measured in the grabbed
    // pixels, at every scale the ctest entries run it at.)
    void divisionDrawn_data() {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<int>("bars");
        QTest::addColumn<bool>("dark");
        QTest::newRow("47 to base 2, a staircase") << "47"
                                                   << "10"
                                                   << "2" << 5 << false;
        QTest::newRow("255 to base 2, a staircase, dark") << "255"
                                                          << "10"
                                                          << "2" << 7 << true;
        // As wide as a staircase gets (48 characters of plain text).
        QTest::newRow("4095 to base 3, the widest staircase") << "4095"
                                                              << "10"
                                                              << "3" << 7 << false;
        QTest::newRow("999999999 to base 2, a table") << "999999999"
                                                      << "10"
                                                      << "2" << 2 << false;
        QTest::newRow("FFFFFFF₁₆ to base 2, a table, dark") << "FFFFFFF"
                                                            << "16"
                                                            << "2" << 2 << true;
    }

    void divisionDrawn() {
        QFETCH(QString, number);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(int, bars);
        QFETCH(bool, dark);
        windows::convert(*w, number, from, to);
        UITEST_CALL(openByKey(w->InNumber));
        QTextEdit* text = window()->text();
        if (dark)
            darken();
        const QTextBlock block = drawingBlock(text->document());
        QVERIFY2(block.isValid(), "the division is drawn");
        // The drawing at the top of the viewport.
        text->verticalScrollBar()->setValue(
            qRound(text->document()->documentLayout()->blockBoundingRect(block).top()));
        QCoreApplication::processEvents();
        QVERIFY2(block.layout()->lineAt(0).naturalTextWidth() <= text->viewport()->width(),
                 "the drawing fits the window's width");
        const qreal scale = text->viewport()->grab().devicePixelRatio();
        // A corner's bar runs down two rows: more than twice a line of the text, which no digit does.
        const QList<double> found =
            verticalBars(text, qRound(2 * QFontMetricsF(text->document()->defaultFont()).height() * scale));
        QCOMPARE(found.size(), bars);
        for (const double contrast : found)
            QVERIFY2(contrast >= 4.5, qPrintable(QString::number(contrast)));
    }

    // Copied, a drawing is its plain text, its columns lined up for a fixed-width font, and a table in the
    // HTML; the whole drawing however little of it is selected.
    void drawingCopied() {
        windows::convert(*w, QStringLiteral("47"), QStringLiteral("10"), QStringLiteral("2"));
        UITEST_CALL(openByKey(w->InNumber));
        QTextEdit* text = window()->text();
        const QString staircase = QStringLiteral(" 47 │   2\n"
                                                 "    ├────\n"
                                                 "−46 │  23 │   2\n"
                                                 "───       ├────\n"
                                                 "  1   −22 │  11 │  2\n"
                                                 "      ───       ├───\n"
                                                 "        1   −10 │  5 │  2\n"
                                                 "            ───      ├───\n"
                                                 "              1   −4 │  2 │ 2\n"
                                                 "                  ──      ├──\n"
                                                 "                   1   −2 │ 1\n"
                                                 "                       ──\n"
                                                 "                        0");
        QApplication::clipboard()->clear();
        QTest::keyClick(text, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(text, Qt::Key_C, Qt::ControlModifier);
        QVERIFY2(QApplication::clipboard()->text().contains(staircase),
                 qPrintable(QApplication::clipboard()->text()));
        QTextCursor at(drawingBlock(text->document()));
        text->setTextCursor(at);
        QTest::keyClick(text, Qt::Key_Right, Qt::ShiftModifier);
        QTest::keyClick(text, Qt::Key_C, Qt::ControlModifier);
        const QMimeData* copied = QApplication::clipboard()->mimeData();
        QVERIFY(copied);
        QCOMPARE(copied->text(), staircase);
        QCOMPARE(copied->html().count(QStringLiteral("<tr>")), 7);
        QVERIFY2(copied->html().contains(QStringLiteral("border-left: 1px solid black")),
                 qPrintable(copied->html()));
    }

    // A long expression breaks only before "=" or "+", never inside a number, a term or a group of bits;
    // a sentence between its words: the longest workings at the window's size and in a narrow window.
    void breaksOnlyBeforeSigns_data() {
        QTest::addColumn<QStringList>(
            "fields"); // the converter's three, or the calculator's five and its sign
        QTest::addColumn<int>("width");
        for (const int width : {0, 320}) {
            const QString at = width ? QStringLiteral(", narrow") : QString();
            QTest::newRow(qPrintable(u"999999999 to base 2" + at))
                << QStringList{"999999999", "10", "2"} << width;
            QTest::newRow(qPrintable(u"FFFFFFF₁₆ to base 2" + at))
                << QStringList{"FFFFFFF", "16", "2"} << width;
            QTest::newRow(qPrintable(u"8-digit product, base 2" + at))
                << QStringList{"11111111", "2", "*", "11111111", "2", "2"} << width;
            QTest::newRow(qPrintable(u"8-digit product, base 7" + at))
                << QStringList{"66666666", "7", "*", "66666666", "7", "7"} << width;
            QTest::newRow(qPrintable(u"8-digit product, base 16" + at))
                << QStringList{"FFFFFFFF", "16", "*", "FFFFFFFF", "16", "16"} << width;
        }
    }

    void breaksOnlyBeforeSigns() {
        QFETCH(QStringList, fields);
        QFETCH(int, width);
        UITEST_CALL(openWorkingOf(fields));
        if (width)
            window()->resize(width, window()->height());
        QCoreApplication::processEvents();
        QTextDocument* document = window()->text()->document();
        // Laid out to the viewport's width, as the window shows it.
        document->documentLayout()->documentSize();
        int wrapped = 0;
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
            QVERIFY2(badBreak(block).isEmpty(), qPrintable(badBreak(block)));
            wrapped += block.layout()->lineCount() > 1 ? 1 : 0;
        }
        QVERIFY2(wrapped > 0, "some step is long enough to break");
        // The copy keeps plain spaces, and U+202F only inside the groups of bits.
        const QString copied = window()->plainText();
        QVERIFY2(!copied.contains(QChar(QChar::Nbsp)) && !copied.contains(QChar(0x2060)), qPrintable(copied));
    }

    // A ladder's numbers are padded to the longest one's width: in the page's proportional font each
    // dividend ends where the first one ends, as in the fixed-width copy.
    void ladderLinesUp() {
        windows::convert(*w, QStringLiteral("65025"), QStringLiteral("10"), QStringLiteral("16"));
        UITEST_CALL(openByKey(w->InNumber));
        QTextDocument* document = window()->text()->document();
        document->documentLayout()->documentSize();
        QList<qreal> ends;
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
            const QString text = block.text();
            // The sign between the dividend and the divisor, with the spaces the page gives it.
            static const QRegularExpression divided(QStringLiteral("[ \\x{00A0}][÷:][ \\x{00A0}]"));
            const qsizetype sign = text.indexOf(divided);
            if (sign <= 0 || !text.contains(u'='))
                continue;
            const QTextLine line = block.layout()->lineForTextPosition(int(sign));
            ends.append(line.cursorToX(int(sign)));
        }
        QCOMPARE(ends.size(), 3); // 65025, 4064 and 254 divided by 16
        for (const qreal end : ends)
            QVERIFY2(qAbs(end - ends.first()) < 1,
                     qPrintable(QStringLiteral("dividends end at %1 and %2").arg(ends.first()).arg(end)));
    }

    // A new palette while the window is open: the rules and the drawings take its text colour.
    void rulesFollowThePalette_data() {
        QTest::addColumn<bool>("application");
        QTest::newRow("the window's palette") << false;
        QTest::newRow("the application's palette") << true;
    }

    void rulesFollowThePalette() {
        QFETCH(bool, application);
        // A desktop's new colours reach a text edit as its class's palette.
        const QPalette before = QApplication::palette("QTextEdit");
        const auto setPalette = [&](const QPalette& palette) {
            if (application)
                QApplication::setPalette(palette, "QTextEdit");
            else
                window()->setPalette(palette);
        };
        UITEST_CALL(windows::calculate(*w, QStringLiteral("FF"), QStringLiteral("16"), 2,
                                       QStringLiteral("FF"), QStringLiteral("16"), QStringLiteral("16")));
        UITEST_CALL(openByKey(w->FirstNum));
        QTextEdit* text = window()->text();
        QPalette palette = text->palette();
        palette.setColor(QPalette::Base, QColor(0x20, 0x20, 0x20));
        palette.setColor(QPalette::Text, QColor(0xe6, 0xe6, 0xe6));
        setPalette(palette);
        const QTextDocument* document = text->document();
        int rules = 0;
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
            QTextCursor at(block);
            const QTextTable* table = at.currentTable();
            if (!table)
                continue;
            const QTextTableCellFormat cell = table->cellAt(at).format().toTableCellFormat();
            if (cell.bottomBorder() <= 0)
                continue;
            ++rules;
            QCOMPARE(cell.bottomBorderBrush().color(), QColor(0xe6, 0xe6, 0xe6));
        }
        QVERIFY(rules > 0);
        // And back: a light palette again, the staircase of a conversion in its ink.
        setPalette(before);
        windows::convert(*w, QStringLiteral("47"), QStringLiteral("10"), QStringLiteral("2"));
        UITEST_CALL(openByKey(w->InNumber));
        setPalette(palette);
        QCoreApplication::processEvents();
        const qreal scale = text->viewport()->grab().devicePixelRatio();
        const QList<double> bars =
            verticalBars(text, qRound(2 * QFontMetricsF(document->defaultFont()).height() * scale));
        QVERIFY(!bars.isEmpty());
        for (const double contrast : bars)
            QVERIFY2(contrast >= 4.5, qPrintable(QString::number(contrast)));
        QApplication::setPalette(before, "QTextEdit");
    }

    void copy_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("keys") << QStringLiteral("keys");
        QTest::newRow("menu") << QStringLiteral("menu");
        QTest::newRow("one line by keyboard") << QStringLiteral("line");
    }

    void copy() {
        QFETCH(QString, how);
        windows::convert(*w, QStringLiteral("2F"), QStringLiteral("16"), QStringLiteral("10"));
        UITEST_CALL(openByKey(w->InNumber));
        QTextEdit* text = window()->text();
        const QString whole =
            QStringLiteral("Перевод 2F₁₆ в систему с основанием 10.\n\n"
                           "Из системы 16 в десятичную: каждая цифра умножается на 16 в степени "
                           "своего разряда, произведения складываются.\n"
                           "Цифры-буквы: F (15).\n"
                           "2F₁₆ = 2·16¹ + 15·16⁰ = 2·16 + 15·1 = 32 + 15 = 47₁₀.\n\n"
                           "Ответ: 2F₁₆ = 47₁₀.");
        QApplication::clipboard()->clear();
        QString expectedCopy = whole;
        if (how == u"keys") {
            QTest::keyClick(text, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(text, Qt::Key_C, Qt::ControlModifier);
        } else if (how == u"line") {
            text->setTextCursor(QTextCursor(text->document()->findBlockByNumber(3)));
            // Part of a step takes the whole step.
            QTest::keyClick(text, Qt::Key_Right, Qt::ShiftModifier);
            QTest::keyClick(text, Qt::Key_C, Qt::ControlModifier);
            expectedCopy = QStringLiteral("2F₁₆ = 2·16¹ + 15·16⁰ = 2·16 + 15·1 = 32 + 15 = 47₁₀.");
        } else {
            // Qt's own items, found by their keys (their words follow Qt's translations).
            for (const QKeySequence::StandardKey item : {QKeySequence::SelectAll, QKeySequence::Copy}) {
                // Qt writes their keys into their texts.
                const QString key = u'\t' + QKeySequence(item).toString(QKeySequence::NativeText);
                bool chosen = false;
                uitest::fromMenu(
                    [&]() {
                        text->setFocus();
                        QTest::keyClick(text, Qt::Key_F10, Qt::ShiftModifier);
                    },
                    [&](const QAction& action) {
                        chosen = action.text().endsWith(key);
                        return chosen;
                    });
                QVERIFY2(chosen, "Shift+F10 opens the text's menu");
            }
        }
        const QMimeData* copied = QApplication::clipboard()->mimeData();
        QVERIFY(copied);
        QCOMPARE(copied->text(), expectedCopy);
        // Beside it the same as HTML, the bases and powers as <sub> and <sup>.
        QVERIFY2(copied->hasHtml(), "HTML beside the plain text");
        const QString html = copied->html();
        QVERIFY2(html.contains(QStringLiteral("2F<sub>16</sub> = 2·16<sup>1</sup> + 15·16<sup>0</sup>")),
                 qPrintable(html));
        QCOMPARE(html.contains(QStringLiteral("<b>Ответ: 2F<sub>16</sub> = 47<sub>10</sub>.</b>")),
                 how != u"line");
        QCOMPARE(window()->plainText(), whole);
    }

    // Ctrl+P and the menu's print item print the text through the print dialog, in the window's own
    // fixed-width font.
    void print_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("Ctrl+P") << QStringLiteral("keys");
        QTest::newRow("menu") << QStringLiteral("menu");
        QTest::newRow("cancelled") << QStringLiteral("cancel");
    }

    // The working prints dark on white paper under a dark palette too (see historycommands_test).
    void printsBlackOnWhite_data() { uitest::addPrintPalettes(); }

    void printsBlackOnWhite() {
        uitest::inPrintPalette([this]() {
            UITEST_CALL(windows::calculate(*w, QStringLiteral("FF"), QStringLiteral("16"), 2,
                                           QStringLiteral("1F"), QStringLiteral("16"), QStringLiteral("16")));
            UITEST_CALL(openByKey(w->FirstNum));
            const QString path = m_dir->filePath(QStringLiteral("working.pdf"));
            UITEST_CALL(printByKey(path));
            UITEST_CALL(uitest::verifyBlackOnWhite(path));
        });
    }

    // On paper a page begins with a whole line, never the rest of a wrapped step, a table row or a part
    // of a drawing; where every stage fits on a page, every page begins with a stage or a heading.
    void printKeepsStagesWhole_data() {
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<bool>("stagesFit");
        QTest::newRow("FFFFFFF₁₆ to base 3, three pages") << QStringList{"FFFFFFF", "16", "3"} << true;
        QTest::newRow("FFFFFFFF₁₆ × FFFFFFFF₁₆, stages longer than a page")
            << QStringList{"FFFFFFFF", "16", "*", "FFFFFFFF", "16", "16"} << false;
    }

    void printKeepsStagesWhole() {
        QFETCH(QStringList, fields);
        QFETCH(bool, stagesFit);
        UITEST_CALL(openWorkingOf(fields));
        const QString path = m_dir->filePath(QStringLiteral("working.pdf"));
        UITEST_CALL(printByKey(path));
        // A line as the copy has it and as pdftotext reads the page: its characters without the spaces,
        // the bars and rules.
        static const QRegularExpression drawn(QStringLiteral("[\\s─│├┼]"));
        const auto bare = [](QString line) { return line.remove(drawn); };
        QStringList lines;
        QStringList stageStarts;
        for (const QString& stage : window()->plainText().split(QStringLiteral("\n\n"))) {
            for (const QString& line : stage.split(u'\n'))
                lines << bare(line);
            stageStarts << bare(stage.section(u'\n', 0, 0));
        }
        const QString info = uitest::outputOf(QStringLiteral("pdfinfo"), {path});
        const int pages = info.section(QStringLiteral("Pages:"), 1).trimmed().section(u'\n', 0, 0).toInt();
        QVERIFY2(pages >= 2, qPrintable(info));
        for (int page = 2; page <= pages; ++page) {
            const QString number = QString::number(page);
            const QString text = uitest::outputOf(QStringLiteral("pdftotext"),
                                                  {QStringLiteral("-f"), number, QStringLiteral("-l"), number,
                                                   QStringLiteral("-layout"), path, QStringLiteral("-")});
            QString first;
            for (const QString& line : text.split(u'\n'))
                if (!(first = bare(line)).isEmpty())
                    break;
            const auto starts = [&first](const QStringList& among) {
                return std::any_of(among.begin(), among.end(),
                                   [&first](const QString& line) { return line.startsWith(first); });
            };
            QVERIFY2(starts(lines),
                     qPrintable(QStringLiteral("page %1 begins inside a line: ").arg(page) + first));
            if (stagesFit)
                QVERIFY2(starts(stageStarts),
                         qPrintable(QStringLiteral("page %1 begins inside a stage: ").arg(page) + first));
        }
    }

    void print() {
        QFETCH(QString, how);
        UITEST_CALL(windows::calculate(*w, QStringLiteral("FF"), QStringLiteral("16"), 2,
                                       QStringLiteral("1F"), QStringLiteral("16"), QStringLiteral("16")));
        UITEST_CALL(openByKey(w->FirstNum));
        const QString path = m_dir->filePath(QStringLiteral("working.pdf"));
        if (how != u"cancel")
            m_printTo = path;
        QString error;
        if (how == u"menu") {
            std::optional<QStringList> items;
            error = uitest::errorOf([&]() {
                items = uitest::rightClick(window()->text()->viewport(), QPoint(30, 30),
                                           QStringLiteral("Печать…"));
            });
            QVERIFY2(items, "a right click opens the text's menu");
            QCOMPARE(items->last(), QStringLiteral("Печать…\tCtrl+P"));
        } else {
            error =
                uitest::errorOf([&]() { QTest::keyClick(window()->text(), Qt::Key_P, Qt::ControlModifier); });
        }
        QCOMPARE(error, uitest::kNoErrorBox);
        QCOMPARE(m_printAsked, 1);
        QCOMPARE(m_printParent, window());
        if (how == u"cancel") {
            QVERIFY2(!QFile::exists(path), "a cancelled print writes nothing");
            return;
        }
        const QString printed = uitest::outputOf(QStringLiteral("pdftotext"),
                                                 {QStringLiteral("-layout"), path, QStringLiteral("-")});
        // Every character as copied, in order, the rule lines and bars drawn as lines (the small carries
        // stand apart in their cells).
        static const QRegularExpression lines(QStringLiteral("[─│├┼]"));
        const QString copied = words(window()->plainText().remove(lines)).join(QString());
        QVERIFY2(words(printed).join(QString()) == copied,
                 qPrintable(printed + QStringLiteral("\n----\n") + copied));
        // The column drawing keeps its columns on paper.
        QVERIFY2(printed.contains(QRegularExpression(QStringLiteral("\n *EF1\n *\\+ +FF\n *1EE1\n"))),
                 qPrintable(printed));
        // In the page's font, the headings in its bold.
        const QString fonts = uitest::outputOf(QStringLiteral("pdffonts"), {path});
        const QString family = QFontInfo(window()->text()->font()).family().remove(u' ');
        QVERIFY2(fonts.contains(QRegularExpression(family + QStringLiteral("(?!-Bold)\\b"))),
                 qPrintable(fonts));
        QVERIFY2(fonts.contains(family + QStringLiteral("-Bold")), qPrintable(fonts));
        UITEST_CALL(uitest::verifyBlackOnWhite(path));
    }
};

TALLIREX_UI_TEST_MAIN(WorkingWindowTest)
#include "workingwindow_test.moc"
