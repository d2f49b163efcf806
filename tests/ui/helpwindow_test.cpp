// SPDX-License-Identifier: MIT
#include "Unit2.h"
#include "Unit3.h"
#include "expected_texts.h"
#include "memotext.h"
#include "uitest.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStringDecoder>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QWindow>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

using expected::kCalculatorMessages;
using expected::kConverterMessages;

// The ones the help text explains further (marked with a star).
const QStringList kExplained = {
    expected::msg::fromRange,       expected::msg::toRange,         expected::msg::tooLong,
    expected::msg::digit,           expected::msg::noOperation,     expected::msg::firstBaseRange,
    expected::msg::secondBaseRange, expected::msg::resultBaseRange, expected::msg::firstDigit,
    expected::msg::secondDigit,     expected::msg::firstSmaller,
};

// Both prefixes are three characters long: two for the marker, then the opening quote. unfold()
// relies on this when it cuts fixed lengths. A heading such as "  О ПРОГРАММЕ:" also starts with
// two spaces but has no quote, so it is not a message.
bool isMessageLine(const QString& line) {
    return line.startsWith(u"  \""_s) || line.startsWith(u"* \""_s);
}

// A help line "  "...начальную{конечную}..."" stands for two messages; a line without braces for one.
QStringList unfold(const QString& line) {
    // Drops the two marker characters, then one quote from either end: `* "ab"` becomes `"ab"`,
    // then `ab`. The closing quote must be the last character of the line; a trailing blank would
    // be cut in its place.
    const QString quoted = line.mid(2);
    const QString text = quoted.mid(1, quoted.size() - 2);
    // Group 1 is the whole word touching the brace, group 2 the word inside. Without the Unicode
    // option \w does not match Cyrillic letters, so a Russian pair would not match and the line
    // would stay folded.
    static const QRegularExpression folded(uR"((\w*)\{(\w*)\})"_s,
                                           QRegularExpression::UseUnicodePropertiesOption);
    if (!text.contains(folded))
        return {text};
    // replace() changes the string it is called on, hence a fresh copy for either reading.
    // "начальную{конечную}" gives one text with "начальную" and one with "конечную".
    return {QString(text).replace(folded, u"\\1"_s), QString(text).replace(folded, u"\\2"_s)};
}

// Messages of the help lines first to last within [from, to].
QStringList messagesIn(const QStringList& lines, int from, int to, bool starredOnly) {
    QStringList messages;
    // Both ends are included and lines is indexed unchecked, so callers compare the line count
    // with 49 first.
    for (int i = from; i <= to; ++i)
        if (isMessageLine(lines[i]) && (!starredOnly || lines[i].startsWith(u'*')))
            messages << unfold(lines[i]);
    return messages;
}

// Computes where a window of this size belongs, whatever its present position. On an available
// area 1920 wide starting at 0, the centre is 959, so a window 511 wide gets x = 959 - 255 = 704.
QPoint screenCentredTopLeft(const QWidget* window) {
    QRect frame(QPoint(), window->size());
    frame.moveCenter(window->screen()->availableGeometry().center());
    return frame.topLeft();
}

// Moves a shown window the way a user dragging it would: through its native window, not move().
void dragTo(QWidget* window, const QPoint& topLeft) {
    // windowHandle() is null until the native window exists, so the window must have been shown
    // before this call.
    window->windowHandle()->setFramePosition(topLeft);
    // The window system may apply the move later, so the position is polled. On a timeout the
    // macro returns from dragTo() only, which is why callers wrap the call in UITEST_CALL.
    QTRY_COMPARE(window->pos(), topLeft);
}

// Lines of memo that take more than one line on screen.
QList<int> wrappedLines(const QPlainTextEdit* memo) {
    QList<int> wrapped;
    QAbstractTextDocumentLayout* layout = memo->document()->documentLayout();
    // A plain text document lays its blocks out lazily. One that was not yet laid out reports no
    // lines, so without the blockBoundingRect() call a wrapped line further down would be missed.
    for (QTextBlock block = memo->document()->begin(); block.isValid(); block = block.next()) {
        layout->blockBoundingRect(block); // lays the block out
        // Block numbers start at 0 and so serve directly as indexes into the list from
        // memoLines().
        if (block.layout()->lineCount() > 1)
            wrapped << block.blockNumber();
    }
    return wrapped;
}

// QWidget::focusWidget() is the child this window remembers as focused, even while another window
// is active. Keys go to that child as they would for a user; the window itself is the fallback
// when no child has had the focus.
QWidget* keyTarget(QWidget* window) {
    QWidget* focus = window->focusWidget();
    return focus ? focus : window;
}

} // namespace

// Exercises the help window (TForm2) and the author window (TForm3) through real key, mouse and
// close events. Qt Test calls init() and cleanup() around each test function and each data row, so
// no position, scroll value or focus carries over between rows. Help is shown without blocking and
// checked directly; the author window blocks in exec(), so its checks are passed to execForm3() as
// a callback. Q_OBJECT in a .cpp file is why the .moc file is included at the end.
class HelpWindowTest : public QObject {
    Q_OBJECT

private:
    // Both forms live for one test row. Within a row the same object is shown repeatedly, which is
    // what lets the tests check that position and scrolling survive a closing.
    std::unique_ptr<TForm2> m_form2;
    std::unique_ptr<TForm3> m_form3;

    // Gives the help text the focus by Tab from the close button, as a keyboard user does.
    QPlainTextEdit* focusOnText() {
        // Help must be showing for the focus to move. The memo is returned whether or not Tab
        // arrived there, so a test that depends on the focus checks hasFocus() itself.
        m_form2->Button1->setFocus();
        QTest::keyClick(m_form2->Button1, Qt::Key_Tab);
        return m_form2->Memo1;
    }

    // Runs Form3 modally; while it is up, during() acts on it, then Enter is pressed to end it. Returns
    // the dialog's result. A window that ignores Enter is closed by the harness, which fails the test;
    // so may a check inside during(): run it through UITEST_CALL.
    int execForm3(const std::function<void(TForm3*)>& during) {
        // -1 is neither Accepted (1) nor Rejected (0), so an exec() that never returned a result
        // cannot pass for either.
        int result = -1;
        // exec() does not return until the dialog ends, so whatever acts on the open dialog has to
        // go in the second callback.
        uitest::onModal([&]() { result = m_form3->exec(); },
                        [&](QWidget* modal) {
                            during(m_form3.get());
                            // during() may already have closed the dialog, as the Enter and click
                            // rows do; then no further key is sent.
                            if (modal->isVisible())
                                QTest::keyClick(keyTarget(modal), Qt::Key_Return);
                        });
        return result;
    }

private Q_SLOTS:
    void init() {
        // The texts compared in these tests are Russian, so both forms are built in that language.
        m_form2 = std::make_unique<TForm2>(Language::Russian);
        m_form3 = std::make_unique<TForm3>(Language::Russian, false);
    }

    void cleanup() {
        m_form2.reset();
        m_form3.reset();
        UITEST_VERIFY_NO_UNEXPECTED_MODAL();
    }

    // ---- help text --------------------------------------------------------------------------------

    void helpTextHasItsFixedLines_data() {
        // The indexes start at 0 and pin the section borders the other tests use: headings at 15
        // and 29, messages and explanations in 16 to 28 and 30 to 43, an empty line at 44.
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("expected");
        QTest::newRow("0 empty") << 0 << QString();
        QTest::newRow("1 title") << 1 << expected::kHelpTitleLine;
        QTest::newRow("2 empty") << 2 << QString();
        QTest::newRow("3 about") << 3 << u"  О ПРОГРАММЕ:"_s;
        QTest::newRow("12 empty") << 12 << QString();
        QTest::newRow("13 errors heading")
            << 13 << u"  ВОЗМОЖНЫЕ ОШИБКИ:  ( * - звездочкой обозначены лишь те ошибки, которые "_s;
        QTest::newRow("14 heading continued") << 14 << u"дополнительно объясняются)"_s;
        QTest::newRow("15 converter") << 15 << u"Ошибки в КОНВЕРТОРЕ:"_s;
        QTest::newRow("29 calculator") << 29 << u"Ошибки в КАЛЬКУЛЯТОРЕ:"_s;
        QTest::newRow("44 empty") << 44 << QString();
        QTest::newRow("45 authors") << 45 << u" ОБ АВТОРАХ:"_s;
    }
    void helpTextHasItsFixedLines() {
        QFETCH(int, index);
        QFETCH(QString, expected);
        const QStringList lines = memotext::memoLines(m_form2->Memo1);
        QVERIFY2(lines.size() == 49, qPrintable(u"the help text has 49 lines, not %1"_s.arg(lines.size())));
        QCOMPARE(lines[index], expected);
    }

    void helpTextListsEveryMessageInItsSection() {
        const QStringList lines = memotext::memoLines(m_form2->Memo1);
        QCOMPARE(lines.size(), 49);
        // The headings at 15 and 29 stay outside the two ranges, so a message found here really
        // stands under its own heading.
        const QStringList converter = messagesIn(lines, 16, 28, false);
        const QStringList calculator = messagesIn(lines, 30, 43, false);
        for (const QString& m : kConverterMessages)
            QVERIFY2(converter.contains(m), qPrintable(u"converter message missing from help: "_s + m));
        for (const QString& m : kCalculatorMessages)
            QVERIFY2(calculator.contains(m), qPrintable(u"calculator message missing from help: "_s + m));
        // The reverse direction: a text listed in help must be known to the program. Either list
        // will do here; the right section is checked by the two loops above.
        for (const QString& m : converter + calculator)
            QVERIFY2(kConverterMessages.contains(m) || kCalculatorMessages.contains(m),
                     qPrintable(u"help lists a message the program never shows: "_s + m));
    }

    void starredMessagesAreTheExplainedOnes() {
        const QStringList lines = memotext::memoLines(m_form2->Memo1);
        QCOMPARE(lines.size(), 49);
        // Spans both sections. The calculator heading at 29 lies inside the range but has no
        // message prefix, so it is skipped. A folded starred line contributes two messages.
        QStringList starred = messagesIn(lines, 16, 43, true);
        // Sorting both sides makes the order irrelevant, while a duplicate or a missing message
        // still fails the comparison.
        starred.sort();
        QStringList expected = kExplained;
        expected.sort();
        QCOMPARE(starred, expected);
        // A starred message, or a run of them, is followed by its explanation.
        for (int i = 16; i <= 43; ++i) {
            if (!lines[i].startsWith(u"* \""_s))
                continue;
            int next = i + 1;
            while (next <= 43 && lines[next].startsWith(u"* \""_s))
                ++next;
            // next is 44 when a run reaches the end of the range, so that bound is tested before
            // lines[next] is read. The calculator heading is refused explicitly: it is neither
            // empty nor a message, and would otherwise count as an explanation for the last
            // converter message.
            QVERIFY2(next <= 43 && !isMessageLine(lines[next]) && !lines[next].trimmed().isEmpty() &&
                         lines[next] != u"Ошибки в КАЛЬКУЛЯТОРЕ:"_s,
                     qPrintable(u"no explanation after help line %1"_s.arg(i)));
        }
    }

    void textsKeepTheirWrittenLayout() {
        m_form2->HelpButClick();
        // Wrapping depends on the width of the text area, so it is measured only once the window
        // is on screen. Message lines may wrap; other lines may not.
        QVERIFY(QTest::qWaitForWindowExposed(m_form2.get()));
        const QStringList lines = memotext::memoLines(m_form2->Memo1);
        for (const int i : wrappedLines(m_form2->Memo1))
            QVERIFY2(isMessageLine(lines[i]),
                     qPrintable(u"help line %1 does not fit the window: %2"_s.arg(i).arg(lines[i])));

        QList<int> noteWrapped;
        int result = -1;
        // The wrapped lines are collected while the dialog is up, then judged here, where a
        // failing check ends the test itself and not just the callback.
        UITEST_CALL(result = execForm3([&](TForm3* form) { noteWrapped = wrappedLines(form->Memo1); }));
        QCOMPARE(result, int(QDialog::Accepted));
        QVERIFY2(noteWrapped.isEmpty(), "every line of the author's note fits its window");
    }

    // ---- help window ------------------------------------------------------------------------------

    void helpOpensCentredAndNotModal() {
        m_form2->HelpButClick();
        QVERIFY2(m_form2->isVisible(), "the help button shows the help window");
        // The second condition also catches some other modal window that would block the main one.
        QVERIFY2(!m_form2->isModal() && QApplication::activeModalWidget() == nullptr,
                 "the main window stays usable while help is open");
        QCOMPARE(m_form2->pos(), screenCentredTopLeft(m_form2.get()));
        QCOMPARE(m_form2->size(), QSize(511, 176));
    }

    void helpButtonAgainChangesNothing() {
        m_form2->HelpButClick();
        QVERIFY(QTest::qWaitForWindowExposed(m_form2.get()));
        // An offset from the centre, so that a second press which centred the window again would
        // be noticed.
        const QPoint dragged = m_form2->pos() + QPoint(40, -30);
        UITEST_CALL(dragTo(m_form2.get(), dragged));

        QWidget other;
        // Keeps the closing of this helper window from counting as the last window closed, which
        // could end the application.
        other.setAttribute(Qt::WA_QuitOnClose, false);
        other.show();
        other.activateWindow();
        // Help must have lost activation for certain before the second press; otherwise the final
        // check would prove nothing.
        QVERIFY(QTest::qWaitForWindowActive(&other));

        m_form2->HelpButClick();
        // Lets a queued move or activation take effect first, since the checks below look for
        // things that must not happen.
        QCoreApplication::processEvents();
        QVERIFY2(m_form2->isVisible(), "a second press keeps help visible");
        QCOMPARE(m_form2->pos(), dragged);
        QVERIFY2(QApplication::activeWindow() == &other, "a second press does not bring help to the front");
    }

    void closingHidesKeepsStateAndSignalsOnce_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("Button1") << u"button"_s;
        QTest::newRow("Enter") << u"enter"_s;
        QTest::newRow("close()") << u"close"_s;
        QTest::newRow("window manager") << u"native"_s;
        QTest::newRow("Escape") << u"escape"_s;
        QTest::newRow("Escape in the text") << u"escape in text"_s;
    }
    void closingHidesKeepsStateAndSignalsOnce() {
        QFETCH(QString, how);
        // The spy starts before help is shown, so a signal sent by the opening would spoil the
        // count of 1 as well.
        QSignalSpy closed(m_form2.get(), &TForm2::closed);
        m_form2->HelpButClick();
        QVERIFY(QTest::qWaitForWindowExposed(m_form2.get()));
        const QPoint dragged = m_form2->pos() + QPoint(-25, 35);
        UITEST_CALL(dragTo(m_form2.get(), dragged));
        QScrollBar* scroll = m_form2->Memo1->verticalScrollBar();
        // setValue() clamps to the maximum, so with less than 10 steps to scroll the later
        // comparison with 10 could not hold.
        QVERIFY2(scroll->maximum() > 10, "the help text is longer than its window");
        scroll->setValue(10);

        // The "native" row has no comparison of its own and takes the last branch, which closes
        // the QWindow and not the widget. A new row with an unhandled name would land there too.
        if (how == u"button"_s)
            QTest::mouseClick(m_form2->Button1, Qt::LeftButton);
        else if (how == u"enter"_s)
            QTest::keyClick(keyTarget(m_form2.get()), Qt::Key_Return);
        else if (how == u"close"_s)
            m_form2->close();
        else if (how == u"escape"_s)
            QTest::keyClick(keyTarget(m_form2.get()), Qt::Key_Escape);
        else if (how == u"escape in text"_s)
            QTest::keyClick(focusOnText(), Qt::Key_Escape);
        else
            m_form2->windowHandle()->close();

        QTRY_VERIFY2(!m_form2->isVisible(), "closing hides the help window");
        QCOMPARE(closed.count(), 1);

        // Showing the same object again must restore the dragged position and the scroll value,
        // not the centre and the top.
        m_form2->HelpButClick();
        QVERIFY(QTest::qWaitForWindowExposed(m_form2.get()));
        QCOMPARE(m_form2->pos(), dragged);
        QCOMPARE(m_form2->Memo1->verticalScrollBar()->value(), 10);
        QCOMPARE(memotext::memoLines(m_form2->Memo1).size(), 49);
    }

    void helpTextIsReadByKeyboard() {
        m_form2->HelpButClick();
        QVERIFY(QTest::qWaitForWindowActive(m_form2.get()));
        QPlainTextEdit* text = m_form2->Memo1;
        QScrollBar* scroll = text->verticalScrollBar();
        QVERIFY2(m_form2->Button1->hasFocus(), "the close button has the focus when help opens");
        QCOMPARE(focusOnText(), text);
        QVERIFY2(text->hasFocus(), "Tab from the close button reaches the help text");
        QTest::keyClick(text, Qt::Key_Tab);
        QVERIFY2(m_form2->Button1->hasFocus(), "Tab leaves the help text for the close button");
        // A scroll area takes mouse events on its viewport, so the click goes there and not to the
        // memo itself.
        QTest::mouseClick(text->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
        QVERIFY2(text->hasFocus(), "a click gives the help text the focus");

        const QString before = text->toPlainText();
        QCOMPARE(scroll->value(), 0);
        QTest::keyClick(text, Qt::Key_PageDown);
        QVERIFY2(scroll->value() > 0, "PageDown scrolls the help text");
        QTest::keyClick(text, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(scroll->value(), scroll->maximum());
        QTest::keyClick(text, Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(scroll->value(), 0);
        // A single press need not scroll if it only moves a caret among visible lines, hence the
        // repetition.
        for (int i = 0; i < 20; ++i)
            QTest::keyClick(text, Qt::Key_Down);
        QVERIFY2(scroll->value() > 0, "the arrows scroll the help text");

        // A selection made by keyboard is copied; typing changes nothing.
        QTest::keyClick(text, Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClick(text, Qt::Key_Down);
        QTest::keyClick(text, Qt::Key_Down, Qt::ShiftModifier);
        QTest::keyClick(text, Qt::Key_End, Qt::ShiftModifier);
        // Emptied first, so that text left from earlier cannot satisfy the comparison.
        QApplication::clipboard()->clear();
        QTest::keyClick(text, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), memotext::memoLines(text).mid(1, 2).join(u'\n'));
        // The selection is still in place, so an editable text would lose two lines here and
        // differ from before.
        uitest::typeText(text, u"x"_s);
        QTest::keyClick(text, Qt::Key_Delete);
        QVERIFY2(text->isReadOnly(), "the help text stays read-only");
        QCOMPARE(text->toPlainText(), before);

        // Enter in the text still presses the close button.
        QSignalSpy closed(m_form2.get(), &TForm2::closed);
        QTest::keyClick(text, Qt::Key_Return);
        QTRY_VERIFY2(!m_form2->isVisible(), "Enter in the help text closes help");
        QCOMPARE(closed.count(), 1);
    }

    // As the window opens, the close button has the focus; the paging keys still scroll the text.
    void pagingKeysScrollWhileTheButtonHasTheFocus() {
        m_form2->HelpButClick();
        QVERIFY(QTest::qWaitForWindowActive(m_form2.get()));
        QPushButton* button = m_form2->Button1;
        QScrollBar* scroll = m_form2->Memo1->verticalScrollBar();
        QVERIFY2(button->hasFocus(), "the close button has the focus when help opens");
        QCOMPARE(scroll->value(), 0);
        // Sends the key to whatever has the focus now, as a keyboard would, and returns whether
        // the button has it afterwards. The result therefore says nothing about scrolling, which
        // is checked separately.
        const auto press = [button](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
            QTest::keyClick(QApplication::focusWidget(), key, modifiers);
            return button->hasFocus();
        };

        QVERIFY2(press(Qt::Key_PageDown), "PageDown leaves the focus on the button");
        const int page = scroll->value();
        // Stopping short of the maximum leaves room for the second PageDown to move.
        QVERIFY2(page > 0 && page < scroll->maximum(), qPrintable(u"PageDown scrolled to %1"_s.arg(page)));
        QVERIFY2(press(Qt::Key_PageDown), "a second PageDown leaves the focus on the button");
        QVERIFY2(scroll->value() > page, "a second PageDown scrolls on");
        QVERIFY2(press(Qt::Key_PageUp), "PageUp leaves the focus on the button");
        // An exact return needs a second step that was not cut off at the end. With steps of 7 and
        // a maximum of 12, the values would go 7, 12, 5 and miss the 7.
        QCOMPARE(scroll->value(), page);
        QVERIFY2(press(Qt::Key_End, Qt::ControlModifier), "Ctrl+End leaves the focus on the button");
        QCOMPARE(scroll->value(), scroll->maximum());
        QVERIFY2(press(Qt::Key_Home, Qt::ControlModifier), "Ctrl+Home leaves the focus on the button");
        QCOMPARE(scroll->value(), 0);
        QVERIFY2(m_form2->isVisible(), "no paging key closes help");

        QSignalSpy closed(m_form2.get(), &TForm2::closed);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_VERIFY2(!m_form2->isVisible(), "Enter on the button still closes help");
        QCOMPARE(closed.count(), 1);
    }

    // ---- author window ----------------------------------------------------------------------------

    void authorNoteHasThirteenLines() {
        const QStringList lines = memotext::memoLines(m_form3->Memo1);
        QCOMPARE(lines.size(), 13);
        // The first line is exactly five blanks, so trimming the note would break it.
        QCOMPARE(lines[0], QString(5, u' '));
        QVERIFY2(!m_form3->Image1->pixmap().isNull(), "the author picture loads");
        // Compares the size after division by the pixel ratio: a 200 x 302 picture with ratio 2
        // also counts as 100 x 151.
        QCOMPARE(m_form3->Image1->pixmap().deviceIndependentSize().toSize(), QSize(100, 151));
    }

    void authorOpensWithFocusOnOk() {
        QWidget* focusAtStart = nullptr;
        QPoint firstPos;
        int result = -1;
        UITEST_CALL(result = execForm3([&](TForm3* form) {
                        // Focus and position are only recorded here, because after exec() returns
                        // the dialog is hidden and the focus has moved on.
                        focusAtStart = QApplication::focusWidget();
                        firstPos = form->pos();
                    }));
        QCOMPARE(result, int(QDialog::Accepted));
        QVERIFY2(focusAtStart == m_form3->Button1, "Ok has the focus when the window opens");
        QCOMPARE(firstPos, screenCentredTopLeft(m_form3.get()));

        // A later showing keeps where the user left it.
        const QPoint dragged = firstPos + QPoint(30, 20);
        // Three showings of one object: centred at first, dragged in the second, and read in the
        // third, which must start where the drag ended.
        UITEST_CALL(execForm3([&](TForm3* form) { dragTo(form, dragged); }));
        QPoint secondPos;
        UITEST_CALL(execForm3([&](TForm3* form) { secondPos = form->pos(); }));
        QCOMPARE(secondPos, dragged);
    }

    void authorClosesOnlyByItsButton_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("closes");
        QTest::newRow("Enter") << u"enter"_s << true;
        QTest::newRow("click") << u"click"_s << true;
        QTest::newRow("Alt+O") << u"alt+o"_s << true;
        QTest::newRow("Escape") << u"escape"_s << false;
        QTest::newRow("close()") << u"close"_s << false;
        QTest::newRow("window manager") << u"native"_s << false;
    }
    void authorClosesOnlyByItsButton() {
        QFETCH(QString, how);
        QFETCH(bool, closes);
        // Without these hints the window frame offers no close control; the rows then check that
        // close requests arriving by other ways are refused.
        QVERIFY2(!(m_form3->windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint)),
                 "no close box and no system menu");
        bool closedByIt = false;
        int result = -1;
        UITEST_CALL(result = execForm3([&](TForm3* form) {
                        QWidget* target = keyTarget(form);
                        if (how == u"enter"_s)
                            QTest::keyClick(target, Qt::Key_Return);
                        else if (how == u"click"_s)
                            QTest::mouseClick(form->Button1, Qt::LeftButton);
                        else if (how == u"alt+o"_s)
                            QTest::keyClick(target, Qt::Key_O, Qt::AltModifier);
                        else if (how == u"escape"_s)
                            QTest::keyClick(target, Qt::Key_Escape);
                        else if (how == u"close"_s)
                            form->close();
                        else
                            form->windowHandle()->close();
                        // The accelerator clicks after a short animation.
                        closedByIt = QTest::qWaitFor([form]() { return !form->isVisible(); }, 500);
                    }));
        QCOMPARE(closedByIt, closes);
        // Holds in all rows: where the tried way is refused, the Enter that execForm3() sends
        // afterwards accepts the dialog. A plain QDialog would answer Escape with Rejected.
        QCOMPARE(result, int(QDialog::Accepted));
    }

    void hiddenKeyOnOkSignals_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("expectedSignals");
        QTest::newRow("T") << u"T"_s << 1;
        QTest::newRow("Ж") << u"Ж"_s << 1;
        QTest::newRow("t") << u"t"_s << 0;
        QTest::newRow("ж") << u"ж"_s << 0;
        QTest::newRow("A") << u"A"_s << 0;
    }
    void hiddenKeyOnOkSignals() {
        QFETCH(QString, typed);
        QFETCH(int, expectedSignals);
        QSignalSpy spy(m_form3.get(), &TForm3::hiddenKeyTyped);
        bool stillOpen = false;
        int result = -1;
        UITEST_CALL(result = execForm3([&](TForm3* form) {
                        // Qt key codes for letters are those of the capitals, so "t" and "T" both
                        // send Qt::Key_T and differ only in the text. The rows thus show that the
                        // text, not the key code, decides.
                        QTest::sendKeyEvent(QTest::Click, form->Button1,
                                            Qt::Key(typed.toUpper()[0].unicode()), typed, Qt::NoModifier);
                        QCoreApplication::processEvents();
                        stillOpen = form->isVisible();
                    }));
        // Checked after the dialog has ended, so the closing Enter must not emit the signal
        // either.
        QCOMPARE(spy.count(), expectedSignals);
        QVERIFY2(stillOpen, "a typed character does not close the author window");
        QCOMPARE(result, int(QDialog::Accepted));
    }

    void isHiddenKey_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("hidden");
        // Turns one windows-1251 byte into its character: 0xC6 becomes Ж, while the neighbours
        // 0xC5 and 0xC7 become Е and З.
        auto cp1251 = [](char byte) -> QString {
            QStringDecoder decode("windows-1251");
            return decode(QByteArray(1, byte));
        };
        QTest::newRow("T") << u"T"_s << true;
        QTest::newRow("t") << u"t"_s << false;
        QTest::newRow("Ж") << u"Ж"_s << true;
        QTest::newRow("ж") << u"ж"_s << false;
        QTest::newRow("cp1251 0xC6") << cp1251('\xC6') << true;
        QTest::newRow("cp1251 0xC5") << cp1251('\xC5') << false;
        QTest::newRow("cp1251 0xC7") << cp1251('\xC7') << false;
        // The same number taken as a code point is Æ, so the test is on the character and not on
        // the byte value.
        QTest::newRow("latin1 0xC6 (Æ)") << QString(QChar(0xC6)) << false;
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("two characters") << u"TT"_s << false;
    }
    void isHiddenKey() {
        QFETCH(QString, typed);
        QFETCH(bool, hidden);
        // The :: is needed: inside the class the plain name means this slot, which hides the free
        // function under test.
        QCOMPARE(::isHiddenKey(typed), hidden);
    }
};

TALLIREX_UI_TEST_MAIN(HelpWindowTest)

#include "helpwindow_test.moc"
