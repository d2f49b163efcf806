// SPDX-License-Identifier: MIT
// The main window driven through its real widgets on the offscreen platform.

#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "contrast.h"
#include "expected_texts.h"
#include "input.h"
#include "memotext.h"
#include "pictures.h"
#include "programstate.h"
#include "uitest.h"
#include "windows.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDropEvent>
#include <QGroupBox>
#include <QIcon>
#include <QImage>
#include <QInputMethodEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QMimeData>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTimer>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <tuple>

using uitest::errorOf;

using uitest::contrast;

namespace {

// Types into a field as a user would: every character through a key press.
void type(QWidget* field, const QString& keys) {
    // Nothing is cleared first, so the keys add to what the field holds. keyFilters relies on
    // that: 123456789 typed after "1aF" gives "1aF123456", cut at nine characters.
    field->setFocus();
    uitest::typeText(field, keys);
}

// Replaces the text, unlike type(). The keys go to the combo box and not to its line edit, because
// an editable combo box holds the focus itself and passes key presses on to the edit inside.
void typeBase(QComboBox* combo, const QString& keys) {
    combo->setFocus();
    combo->lineEdit()->selectAll();
    QTest::keyClick(combo, Qt::Key_Backspace);
    uitest::typeText(combo, keys);
}

// The strongest contrast between the text pixels of a field as it is drawn and its background (the
// most frequent colour inside the frame).
double drawnContrast(QWidget* field) {
    const QImage image = field->grab().toImage();
    // Three pixels are left off on each side so that the frame's colours count neither as text nor
    // as background. The field has to be larger than six pixels each way, as firstKey() below
    // needs at least one counted pixel.
    const QRect inside = image.rect().adjusted(3, 3, -3, -3);
    QMap<QRgb, int> counts;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[image.pixel(x, y)];
    QRgb background = counts.firstKey();
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > counts.value(background))
            background = it.key();
    // 1 is the contrast of a colour with itself, the least there is. Smoothed edges of the letters
    // give weaker values than their cores, so the maximum over the colours stands for the strokes
    // of the text.
    double best = 1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        best = std::max(best, contrast(QColor(it.key()), QColor(background)));
    return best;
}

} // namespace

// Each slot and data row gets its own main window from init(), already shown and active, and
// drives it through its widgets or through the helpers in windows. errorOf() runs an action and
// gives the text of the error box it raised, or kNoErrorBox. Most outcomes are read from three
// places: the result field, its enabled state and the history. The calculator does not exist until
// the check box is clicked or buildCalculator() is called, so tests that look up its controls do
// one of these first.
class MainWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TSistem> w;

    QStringList history() const { return memotext::memoLines(w->Memo1); }

private Q_SLOTS:
    void init() {
        programstate::resetState(); // no beeps of an earlier test
        w = std::make_unique<TSistem>();
        // Deliberately off the screen's corner: startState can then tell that it was activation
        // that moved the window there.
        w->move(200, 150);
        w->show();
        QVERIFY2(QTest::qWaitForWindowActive(w.get()), "the main window becomes active at start");
    }

    // Runs after a failed test too. The window is destroyed before the check, so a modal window
    // left over by its going would be noticed as well.
    void cleanup() {
        w.reset();
        UITEST_VERIFY_NO_UNEXPECTED_MODAL();
    }

    void startState() {
        // init() put the window at 200, 150, so this shows that becoming active has brought it to
        // the corner of the screen.
        QCOMPARE(w->pos(), w->screen()->geometry().topLeft());
        // The 281 pixels are the whole window with its frame, while the width of 545 is the inside
        // alone. The two are measured differently on purpose in the height checks of the other
        // tests too.
        QCOMPARE(w->frameGeometry().height(), 281);
        QCOMPARE(w->width(), 545);
        QCOMPARE(w->windowTitle(), expected::kWindowTitleRu);
        QCOMPARE(history(), QStringList{expected::kPlaceholderRu});
        QVERIFY2(w->Button1->isVisibleTo(w.get()) && w->Button3->isHidden(), "Russian at start");
        QCOMPARE(w->Button1->text(), expected::caption("Button1").russian);
        QCOMPARE(w->Button3->text(), expected::caption("Button3").russian);
        QVERIFY2(!w->OutNumber->isEnabled() && !w->Label4->isEnabled(),
                 "result disabled until the first result");
        QVERIFY2(w->OutNumber->isReadOnly(), "the converter's result is read-only");
        QVERIFY2(w->Image1->isHidden(), "the cross is hidden at start");
        QVERIFY2(!w->CheckBox1->isChecked(), "calculator hidden at start");
        QVERIFY2(w->Label2->font().bold() && w->GroupBox1->font().bold(),
                 "labels and group captions are bold");
        QVERIFY2(!w->InNumber->font().bold() && !w->BeginButton->font().bold() &&
                     !w->CheckBox1->font().bold() && !w->InSistem->font().bold(),
                 "edits, lists, buttons and the check box are plain");
        QCOMPARE(w->Memo1->font().pixelSize(), 13);
        QCOMPARE(input::lengthLimit(w->InNumber), 9);
        QCOMPARE(input::lengthLimit(w->InSistem), 2);
        // The list offers the bases 2 to 16 in order, so the index is the base less 2: index 0 is
        // "2" and index 14 is "16".
        QCOMPARE(w->InSistem->count(), 15);
        QCOMPARE(w->InSistem->itemText(0), QStringLiteral("2"));
        QCOMPARE(w->InSistem->itemText(14), QStringLiteral("16"));
    }

    void geometry_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<bool>("autoSized");
        // The rectangles are relative to each control's parent, so those inside a group box count
        // from the box's corner. autoSized marks the labels, whose width depends on the font; for
        // them only the place is exact.
        const auto row = [](const char* name, int x, int y, int width, int height, bool autoSized = false) {
            QTest::newRow(name) << QString::fromLatin1(name) << QRect(x, y, width, height) << autoSized;
        };
        row("GroupBox1", 8, 8, 433, 101);
        row("GroupBox2", 8, 112, 529, 113);
        row("CheckBox1", 16, 232, 241, 17);
        row("GroupBox3", 8, 256, 529, 113);
        // Button1 and Button3 share one rectangle because only one of the two language buttons
        // shows at a time.
        row("Button1", 455, 15, 75, 23);
        row("Button3", 455, 15, 75, 23);
        row("HelpBut", 455, 48, 75, 23);
        row("Button2", 455, 81, 75, 23);
        row("Memo1", 11, 24, 424, 81);
        row("BitBtn1", 445, 24, 75, 23);
        row("BitBtn2", 445, 53, 75, 23);
        row("BitBtn3", 445, 82, 75, 23);
        row("Label2", 12, 16, 79, 13, true);
        row("InNumber", 8, 32, 129, 21);
        row("Label4", 172, 16, 75, 13, true);
        row("OutNumber", 168, 32, 129, 21);
        row("Label1", 14, 56, 116, 13, true);
        row("InSistem", 8, 72, 129, 21);
        row("Label3", 174, 56, 106, 13, true);
        row("OutSistem", 168, 72, 129, 21);
        row("ClearBut", 331, 30, 84, 23);
        row("BeginButton", 331, 56, 84, 36);
        row("Image1", 304, 24, 25, 65);
        row("Label5", 14, 20, 87, 13, true);
        row("FirstNum", 8, 36, 115, 21);
        row("Label10", 129, 44, 59, 13, true);
        row("WhatDo", 130, 57, 57, 21);
        row("Label6", 200, 20, 85, 13, true);
        row("SecondNum", 195, 36, 115, 21);
        row("Label9", 410, 20, 75, 13, true);
        row("ThirdNum", 405, 36, 115, 21);
        row("Label11", 14, 60, 97, 13, true);
        row("FirstSis", 8, 76, 115, 21);
        row("Label12", 200, 60, 97, 13, true);
        row("SecondSis", 195, 76, 115, 21);
        row("Label13", 410, 60, 106, 13, true);
        row("ThirdSis", 405, 76, 115, 21);
        row("Button5", 315, 35, 84, 23);
        row("Button4", 315, 61, 84, 36);
    }

    void geometry() {
        w->buildCalculator(); // reached while still hidden
        QFETCH(QString, name);
        QFETCH(QRect, rect);
        QFETCH(bool, autoSized);
        auto* control = w->findChild<QWidget*>(name);
        QVERIFY2(control, "every control carries its name");
        if (!autoSized) {
            QCOMPARE(control->geometry(), rect);
            return;
        }
        // Labels size to their text: the place is fixed, the text is whole and one line high.
        auto* label = qobject_cast<QLabel*>(control);
        QVERIFY(label);
        QCOMPARE(control->pos(), rect.topLeft());
        QVERIFY2(control->width() >= label->fontMetrics().horizontalAdvance(label->text()),
                 "caption not clipped");
        // The height is allowed to differ by up to 3 pixels from the listed 13, so 10 to 16 pass
        // whatever the font's exact metrics, while a second line of text would not.
        QVERIFY2(qAbs(control->height() - rect.height()) <= 3, "one line of the 11-pixel font");
        // right() is the last column the label covers, not the one after it, so "less than the
        // width" still lets a label end on the group box's last column.
        QVERIFY2(control->geometry().right() < control->parentWidget()->width(), "label inside its group");
    }

    void convert_data() {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("result");
        QTest::newRow("ff hex to dec") << "ff"
                                       << "16"
                                       << "10"
                                       << "255";
        QTest::newRow("FF hex to dec") << "FF"
                                       << "16"
                                       << "10"
                                       << "255";
        QTest::newRow("255 dec to hex") << "255"
                                        << "10"
                                        << "16"
                                        << "FF";
        QTest::newRow("5 to binary") << "5"
                                     << "10"
                                     << "2"
                                     << "101";
        // A result of a single digit gets a zero in front: 1 becomes "01" here and 0 becomes "00"
        // in the next row, while the two digits and more of the other rows stay as they are.
        QTest::newRow("1 keeps a leading zero") << "1"
                                                << "10"
                                                << "2"
                                                << "01";
        QTest::newRow("0 is 00") << "0"
                                 << "7"
                                 << "13"
                                 << "00";
        // Seven digits are the most that base 16 takes, as the eight-digit row of
        // convertErrors_data shows; base 10 and base 2 below take the nine that the field can
        // hold.
        QTest::newRow("seven hex digits") << "1234567"
                                          << "16"
                                          << "10"
                                          << "19088743";
        QTest::newRow("nine decimal digits") << "123456789"
                                             << "10"
                                             << "16"
                                             << "75BCD15";
        QTest::newRow("nine binary digits") << "111111111"
                                            << "2"
                                            << "10"
                                            << "511";
        // The base is read as a number, so "08" means 8 and 17 in it is 1 * 8 + 7 = 15. The
        // history line is still expected to show the base as it was entered, "08".
        QTest::newRow("base text 08") << "17"
                                      << "08"
                                      << "10"
                                      << "15";
        // FFFFFFF is 16^7 - 1, which is 2^28 - 1, so the binary result is 28 ones.
        QTest::newRow("largest seven hex digits") << "FFFFFFF"
                                                  << "16"
                                                  << "2" << QString(28, u'1');
    }

    void convert() {
        QFETCH(QString, number);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, result);
        QCOMPARE(errorOf([&]() { windows::convert(*w, number, from, to); }), uitest::kNoErrorBox);
        QCOMPARE(w->OutNumber->text(), result);
        QVERIFY2(w->OutNumber->isEnabled() && w->Label4->isEnabled(), "a result enables the result field");
        // The line is built from the entered texts, not from tidied ones: "ff" stays in small
        // letters and a base "08" keeps its zero. Only the result is in capitals.
        QCOMPARE(history(), (QStringList{expected::kPlaceholderRu,
                                         number + u'[' + from + u"] = " + result + u'[' + to + u']'}));
    }

    void convertErrors_data() {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("message");
        const QString numberEmpty = expected::msg::numberEmpty;
        const QString fromRange = expected::msg::fromRange;
        const QString digit = expected::msg::digit;
        // Rows with several faults at once pin the order of the checks, because only the first
        // message appears. Here the empty number wins over two empty bases; in the rows after it
        // the from-base is asked about before the to-base.
        QTest::newRow("all empty") << ""
                                   << ""
                                   << "" << numberEmpty;
        QTest::newRow("number empty") << ""
                                      << "10"
                                      << "2" << numberEmpty;
        QTest::newRow("from-base empty") << "1"
                                         << ""
                                         << "" << expected::msg::fromEmpty;
        QTest::newRow("to-base empty") << "1"
                                       << "10"
                                       << "" << expected::msg::toEmpty;
        // A character that is no digit in any base is reported before the bases are looked at,
        // although 99 is out of range twice over.
        QTest::newRow("pasted non-digit before range") << "1g"
                                                       << "99"
                                                       << "99" << expected::msg::numberWrong;
        // The letter is the Cyrillic one, which looks like the Latin digit a. Base 16 would take
        // the Latin letter.
        QTest::newRow("pasted Cyrillic a") << "а"
                                           << "16"
                                           << "10" << expected::msg::numberWrong;
        QTest::newRow("from 1, to 17") << "1"
                                       << "1"
                                       << "17" << fromRange;
        QTest::newRow("from 0") << "1"
                                << "0"
                                << "10" << fromRange;
        QTest::newRow("from 17") << "1"
                                 << "17"
                                 << "10" << fromRange;
        QTest::newRow("to 1") << "1"
                              << "10"
                              << "1" << expected::msg::toRange;
        // The to-base is out of range and the number has eight digits in base 16; the range is
        // reported, so both bases are judged before the length.
        QTest::newRow("to 17 before too long") << "12345678"
                                               << "16"
                                               << "17" << expected::msg::toRange;
        QTest::newRow("eight hex digits") << "12345678"
                                          << "16"
                                          << "10" << expected::msg::tooLong;
        // The shorter limit begins at base 11: eight digits are refused here, while nine digits of
        // base 10 are converted in convert_data.
        QTest::newRow("eight digits of base 11") << "10000000"
                                                 << "11"
                                                 << "10" << expected::msg::tooLong;
        // F is no digit of base 11 either, but the length is judged first. The rows below have
        // short numbers, so they get as far as the digit check.
        QTest::newRow("too long before digit check") << "FFFFFFFF"
                                                     << "11"
                                                     << "10" << expected::msg::tooLong;
        QTest::newRow("2 in base 2") << "2"
                                     << "2"
                                     << "10" << digit;
        QTest::newRow("9 in base 8") << "19"
                                     << "8"
                                     << "10" << digit;
        QTest::newRow("A in base 10") << "A"
                                      << "10"
                                      << "16" << digit;
        // The digits of base 15 run from 0 to 14, and f stands for 15, so it is the first one past
        // the end.
        QTest::newRow("g-free but f in base 15") << "f"
                                                 << "15"
                                                 << "10" << digit;
        // Keys could not put this text into a base field, as keyFilters shows, but a paste can.
        // The message carries the offending text itself, hence a function and not a constant.
        QTest::newRow("pasted base text") << "1"
                                          << "a"
                                          << "10" << expected::msg::notInteger(QStringLiteral("a"));
        QTest::newRow("pasted to-base text") << "1"
                                             << "10"
                                             << "+" << expected::msg::notInteger(QStringLiteral("+"));
    }

    void convertErrors() {
        QFETCH(QString, number);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, message);
        QCOMPARE(errorOf([&]() { windows::convert(*w, number, from, to); }), message);
        // The window is new, so the placeholder alone must be left and the result field must still
        // have its disabled starting state. What a failure does to an earlier result is checked in
        // failedRunAfterSuccess.
        QCOMPARE(history(), QStringList{expected::kPlaceholderRu});
        QVERIFY2(!w->OutNumber->isEnabled(), "a failed run enables nothing");
    }

    void failedRunAfterSuccess() {
        windows::convert(*w, QStringLiteral("ff"), QStringLiteral("16"), QStringLiteral("10"));
        // A failure before the result is cleared keeps the previous result...
        QCOMPARE(
            errorOf([&]() { windows::convert(*w, QString(), QStringLiteral("16"), QStringLiteral("10")); }),
            expected::msg::numberEmpty);
        // The check for an empty number comes before the result is cleared, so the 255 of the
        // successful run is still there.
        QCOMPARE(w->OutNumber->text(), QStringLiteral("255"));
        // ...a range failure and a pasted base come after it and leave it empty.
        for (const auto& [from, message] :
             {std::pair{QStringLiteral("17"), expected::msg::fromRange},
              std::pair{QStringLiteral("x"), expected::msg::notInteger(QStringLiteral("x"))}}) {
            // The result is filled again in each round, because the failure of the round before
            // has emptied it and an empty field would prove nothing.
            windows::convert(*w, QStringLiteral("ff"), QStringLiteral("16"), QStringLiteral("10"));
            const QString& base = from; // clang 14 cannot capture a structured binding
            QCOMPARE(
                errorOf([&]() { windows::convert(*w, QStringLiteral("ff"), base, QStringLiteral("10")); }),
                message);
            QCOMPARE(w->OutNumber->text(), QString());
            QVERIFY2(w->OutNumber->isEnabled(), "the result field stays enabled");
        }
        // The placeholder and three successful runs, one before the loop and one in each of its
        // two rounds. The three failures wrote nothing.
        QCOMPARE(history().size(), 4);
        QCOMPARE(w->InNumber->text(), QStringLiteral("ff"));
    }

    void keyFilters() {
        w->buildCalculator(); // reached while still hidden
        // The counter goes on through the whole test, so each check takes the difference from a
        // value read beforehand.
        const int beeps = input::beepCount();
        // 1, a, F and 9 are taken; g, the minus, the dot, the space, Z and the Cyrillic letter are
        // refused with one beep each, which makes the six below.
        type(w->InNumber, QStringLiteral("1g-. aF9Zж"));
        QCOMPARE(w->InNumber->text(), QStringLiteral("1aF9"));
        QCOMPARE(input::beepCount() - beeps, 6);
        QTest::keyClick(w->InNumber, Qt::Key_Backspace);
        QCOMPARE(w->InNumber->text(), QStringLiteral("1aF"));
        // Escape beeps and the Backspace before it does not: the count goes from 6 to 7 over the
        // two keys.
        QTest::keyClick(w->InNumber, Qt::Key_Escape);
        QCOMPARE(input::beepCount() - beeps, 7);
        type(w->InNumber, QStringLiteral("123456789"));
        QCOMPARE(w->InNumber->text(), QStringLiteral("1aF123456"));

        // Text that arrives whole is judged whole: an input method's commit, a key carrying "1\b".
        const auto judged = [](QWidget* field, const QString& left, const std::function<void()>& send) {
            // Sends one piece of text and expects one beep, however many wrong characters it
            // holds: the four of "zz-Ж" beep once, where four key presses would beep four times.
            // Field may be a line edit or a combo box, hence the two ways to read it.
            const int before = input::beepCount();
            send();
            QCOMPARE(qobject_cast<QLineEdit*>(field) ? qobject_cast<QLineEdit*>(field)->text()
                                                     : qobject_cast<QComboBox*>(field)->currentText(),
                     left);
            QCOMPARE(input::beepCount() - before, 1);
        };
        w->InNumber->clear();
        UITEST_CALL(judged(w->InNumber, QString(), [&]() {
            QInputMethodEvent commit;
            commit.setCommitString(QStringLiteral("zz-Ж"));
            QApplication::sendEvent(w->InNumber, &commit);
        }));
        UITEST_CALL(judged(w->InSistem, QString(), [&]() {
            w->InSistem->setFocus();
            QInputMethodEvent commit;
            commit.setCommitString(QStringLiteral("Ж"));
            QApplication::sendEvent(w->InSistem->lineEdit(), &commit);
        }));
        // The "1" alone would be accepted, but it comes together with a control character, so
        // nothing of the key's text may reach the field.
        UITEST_CALL(judged(w->InNumber, QString(), [&]() {
            QTest::sendKeyEvent(QTest::Click, w->InNumber, Qt::Key_1, QStringLiteral("1\b"), {});
        }));
        // The other side of the rule: a commit made up of digits only goes in whole.
        QInputMethodEvent digits;
        digits.setCommitString(QStringLiteral("ff"));
        QApplication::sendEvent(w->InNumber, &digits);
        QCOMPARE(w->InNumber->text(), QStringLiteral("ff"));
        w->InNumber->clear();
        type(w->InNumber, QStringLiteral("1aF123456"));

        for (QComboBox* base : {w->InSistem, w->OutSistem, w->FirstSis, w->SecondSis, w->ThirdSis}) {
            const int before = input::beepCount();
            // Base fields take decimal digits only, so "x" and "A" are both refused although A is
            // a digit in the number fields. After the Backspace "2" fits and "3" and "4" do not,
            // which brings the count to 4.
            typeBase(base, QStringLiteral("1xA6"));
            QCOMPARE(base->currentText(), QStringLiteral("16"));
            QCOMPARE(input::beepCount() - before, 2);
            QTest::keyClick(base, Qt::Key_Backspace);
            QCOMPARE(base->currentText(), QStringLiteral("1"));
            QTest::keyClicks(base, QStringLiteral("234"));
            QCOMPARE(base->currentText(), QStringLiteral("12"));
            // A digit past the field's length beeps as a refused character does.
            QCOMPARE(input::beepCount() - before, 4);
        }
        for (QLineEdit* number : {w->FirstNum, w->SecondNum}) {
            const int before = input::beepCount();
            // The calculator's numbers hold eight characters, one fewer than the converter's: f, 0
            // and 1 to 6 fill the field.
            type(number, QStringLiteral("f0-G123456789"));
            QCOMPARE(number->text(), QStringLiteral("f0123456"));
            // "-" and "G", and the three digits past the length.
            QCOMPARE(input::beepCount() - before, 5);
        }
        // Typing, refused or not, is no run, so the history still has its placeholder alone.
        QCOMPARE(history(), QStringList{expected::kPlaceholderRu});
    }

    void pasteThatWouldBeCut_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("selectFrom"); // -1: nothing selected, the cursor at the end
        QTest::addColumn<int>("selectLength");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("after"); // empty: refused, the field keeps its text
        const auto row = [](const char* name, const char* field, const char* before, int from, int length,
                            const char* pasted, const char* after) {
            QTest::newRow(name) << QString::fromLatin1(field) << QString::fromLatin1(before) << from << length
                                << QString::fromLatin1(pasted) << QString::fromLatin1(after);
        };
        // A paste is judged by the length the field would have afterwards: the old text, less the
        // selection, plus the new text. Past the limit the whole paste is refused and nothing is
        // cut to fit.
        row("InNumber, ten digits", "InNumber", "", -1, 0, "1234567890", "");
        row("InNumber, nine digits", "InNumber", "", -1, 0, "123456789", "123456789");
        // Pasting checks the length but not the characters. The "g" gets in here and is reported
        // when the conversion is run, as in convertErrors_data.
        row("InNumber, a letter passes unjudged", "InNumber", "", -1, 0, "1g", "1g");
        row("InNumber, past the end", "InNumber", "12345", -1, 0, "67890", "");
        row("InNumber, over all of it", "InNumber", "12345", 0, 5, "987654321", "987654321");
        // Three of the eight characters are replaced by four, which makes 8 - 3 + 4 = 9 and just
        // fits. With the five letters of the next row it would be 10, so that one is refused.
        row("InNumber, over a part", "InNumber", "12345678", 1, 3, "abcd", "1abcd5678");
        row("InNumber, over a part, too long", "InNumber", "12345678", 1, 3, "abcde", "");
        // Nine digits fit InNumber but not this field, whose limit is eight.
        row("FirstNum, nine digits", "FirstNum", "", -1, 0, "123456789", "");
        row("SecondNum, eight digits", "SecondNum", "", -1, 0, "12345678", "12345678");
        row("SecondNum, past the end", "SecondNum", "1234567", -1, 0, "89", "");
        row("InSistem, three digits", "InSistem", "", -1, 0, "100", "");
        row("OutSistem, two digits", "OutSistem", "", -1, 0, "16", "16");
        row("FirstSis, past the end", "FirstSis", "1", -1, 0, "23", "");
        row("SecondSis, over all of it", "SecondSis", "12", 0, 2, "16", "16");
        row("ThirdSis, over all of it, too long", "ThirdSis", "12", 0, 2, "160", "");
    }

    void pasteThatWouldBeCut() {
        QFETCH(QString, field);
        QFETCH(QString, before);
        QFETCH(int, selectFrom);
        QFETCH(int, selectLength);
        QFETCH(QString, pasted);
        QFETCH(QString, after);
        w->CheckBox1->click();
        auto* target = w->findChild<QWidget*>(field);
        QVERIFY(target);
        auto* combo = qobject_cast<QComboBox*>(target);
        // A combo box is edited through the line edit inside it. Keys are still sent to the combo
        // box, while the selection, the menu, the mouse and the drop need the inner edit.
        QLineEdit* edit = combo ? combo->lineEdit() : qobject_cast<QLineEdit*>(target);
        QVERIFY(edit);
        const bool refused = after.isEmpty();
        QClipboard* clipboard = QGuiApplication::clipboard();
        // The same paste by each route a user or the program has, since they enter Qt at different
        // points and a guard on one of them need not cover the others. The actions only refer to
        // the local variables, so they have to be run within this function.
        const std::pair<const char*, std::function<void()>> ways[] = {
            {"Ctrl+V", [&]() { QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier); }},
            {"Shift+Insert", [&]() { QTest::keyClick(target, Qt::Key_Insert, Qt::ShiftModifier); }},
            {"context menu",
             [&]() {
                 // The caller owns the menu, so it is deleted as soon as the action has been
                 // triggered.
                 const std::unique_ptr<QMenu> menu(edit->createStandardContextMenu());
                 // The menu names each action's shortcut after a tab, in the words of QKeySequence.
                 const QString shortcut =
                     u'\t' + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
                 QAction* paste = nullptr;
                 for (QAction* action : menu->actions())
                     if (action->text().endsWith(shortcut))
                         paste = action;
                 QVERIFY2(paste && paste->isEnabled(), "the context menu offers Paste");
                 paste->trigger();
             }},
            {"QLineEdit::paste", [&]() { edit->paste(); }},
            {"middle button",
             [&]() {
                 // The middle button pastes from the selection clipboard, which is separate from
                 // the one that Ctrl+V uses, so the text has to be put there too.
                 clipboard->setText(pasted, QClipboard::Selection);
                 // Near the right edge and so beyond a short text: the click sets the cursor to
                 // the end, where the rows without a selection expect the paste.
                 QTest::mouseClick(edit, Qt::MiddleButton, {}, QPoint(edit->width() - 3, edit->height() / 2));
             }},
            {"drop",
             [&]() {
                 QMimeData data;
                 data.setText(pasted);
                 const QPoint end(edit->width() - 3, edit->height() / 2);
                 // A real drag enters a widget before it is dropped there, so the drop is sent
                 // only after an enter event with the same data.
                 QDragEnterEvent enter(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
                 QApplication::sendEvent(edit, &enter);
                 QDropEvent drop(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
                 QApplication::sendEvent(edit, &drop);
             }},
        };
        for (const auto& [way, paste] : ways) {
            const QString name = QString::fromLatin1(way);
            // The selection clipboard exists only where the platform has one; a drop lands where the
            // mouse is, never over a selection.
            if ((name == u"middle button" && !clipboard->supportsSelection()) ||
                (name == u"drop" && selectFrom >= 0))
                continue;
            target->setFocus();
            // Each route starts from the same text, as the one before may have changed it. setText
            // leaves the cursor at the end, which is what the rows without a selection count on.
            edit->setText(before);
            if (selectFrom >= 0)
                edit->setSelection(selectFrom, selectLength);
            clipboard->setText(pasted);
            const int beeps = input::beepCount();
            paste();
            const QString expected = refused ? before : after;
            QVERIFY2(edit->text() == expected,
                     qPrintable(name + QStringLiteral(": \"%1\", not \"%2\"").arg(edit->text(), expected)));
            // The beep is the only sign that a paste was refused, so it is counted both ways: one
            // when the text stays, none when it goes in.
            QVERIFY2(input::beepCount() - beeps == (refused ? 1 : 0),
                     qPrintable(name + (refused ? QStringLiteral(": a refused paste beeps once")
                                                : QStringLiteral(": a paste that fits does not beep"))));
        }
        // The run reads what the field shows, never a cut-off paste.
        QCOMPARE(history(), QStringList{expected::kPlaceholderRu});
    }

    void baseFieldsDoNotCompleteTypedText() {
        // "1" typed stays "1" (a range error), never completed to an offered "10".
        w->CheckBox1->click();
        for (QComboBox* base : {w->InSistem, w->OutSistem, w->FirstSis, w->SecondSis, w->ThirdSis}) {
            typeBase(base, QStringLiteral("1"));
            QCOMPARE(base->currentText(), QStringLiteral("1"));
        }
        typeBase(w->InSistem, QStringLiteral("1"));
        QCOMPARE(w->InSistem->currentText(), QStringLiteral("1"));
        type(w->InNumber, QStringLiteral("1"));
        typeBase(w->OutSistem, QStringLiteral("1"));
        // Both bases are "1" by now, and the from-base is judged first. Had either text been
        // completed to "10", this message would not come.
        QCOMPARE(errorOf([&]() { QTest::keyClick(w->OutSistem, Qt::Key_Return); }), expected::msg::fromRange);
    }

    void enterReachesTheRunButton() {
        type(w->InNumber, QStringLiteral("ff"));
        typeBase(w->InSistem, QStringLiteral("16"));
        typeBase(w->OutSistem, QStringLiteral("10"));
        QTest::keyClick(w->OutSistem, Qt::Key_Return);
        QCOMPARE(w->OutNumber->text(), QStringLiteral("255"));
        QCOMPARE(history().size(), 2);
        QCOMPARE(history().last(), QStringLiteral("ff[16] = 255[10]"));
        QCOMPARE(w->OutSistem->count(), 15); // Enter added nothing to the list

        // In a calculator field Enter still runs the converter.
        w->CheckBox1->click();
        type(w->FirstNum, QStringLiteral("1"));
        // Key_Enter is the one on the number pad; the test uses Key_Return elsewhere, so both are
        // covered. The same conversion run again adds a second, equal line to the history.
        QTest::keyClick(w->FirstNum, Qt::Key_Enter);
        QCOMPARE(history().size(), 3);
        QCOMPARE(history().last(), QStringLiteral("ff[16] = 255[10]"));

        // A focused button is pressed by Enter.
        w->ClearBut->setFocus();
        // The focused button takes the key for itself: the number is cleared, and no conversion of
        // "ff" is added to the history.
        QTest::keyClick(w->ClearBut, Qt::Key_Return);
        QCOMPARE(w->InNumber->text(), QString());
        QCOMPARE(errorOf([&]() { QTest::keyClick(w->BitBtn3, Qt::Key_Return); }), uitest::kNoErrorBox);
        QVERIFY2(history().size() > 3, "Enter on the footer button appends the footer");

        // In the history Enter starts a new line.
        const int lines = static_cast<int>(history().size());
        w->Memo1->setFocus();
        QTest::keyClick(w->Memo1, Qt::Key_Return);
        QCOMPARE(history().size(), lines + 1);

        // Enter on the check box reaches the run button too.
        QCOMPARE(errorOf([&]() { QTest::keyClick(w->CheckBox1, Qt::Key_Return); }),
                 expected::msg::numberEmpty);
    }

    void clearButton() {
        windows::convert(*w, QStringLiteral("ff"), QStringLiteral("16"), QStringLiteral("10"));
        w->ClearBut->click();
        QCOMPARE(w->InNumber->text(), QString());
        QCOMPARE(w->OutNumber->text(), QString());
        QCOMPARE(w->InSistem->currentText(), QString());
        QCOMPARE(w->OutSistem->currentText(), QString());
        // Clearing treats the two differently: the label goes back to its disabled state, while
        // the result field, enabled by the run above, stays enabled. The history is not touched
        // either.
        QVERIFY2(!w->Label4->isEnabled(), "clearing disables the result's label");
        QVERIFY2(w->OutNumber->isEnabled(), "the result field keeps its state");
        QCOMPARE(history().size(), 2);
    }

    void activation() {
        auto* help = w->Form2();
        // Activation rewrites an edited placeholder and brings the window back to the corner.
        memotext::setMemoLine(w->Memo1, 0, QStringLiteral("edited"));
        w->move(300, 200);
        help->show();
        help->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(help));
        // The edit stays as long as another window is the active one; the rewrite comes with the
        // return to the main window, a few lines further down.
        QCOMPARE(memotext::memoLine(w->Memo1, 0), QStringLiteral("edited"));
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        QCOMPARE(memotext::memoLine(w->Memo1, 0), expected::kPlaceholderRu);
        QCOMPARE(w->pos(), w->screen()->geometry().topLeft());
        // Hidden so that it cannot receive the activation when the error box of the next part
        // closes.
        help->hide();

        // An error box closing hands activation back, but that is no activation of ours.
        memotext::setMemoLine(w->Memo1, 0, QStringLiteral("edited again"));
        w->move(300, 200);
        QCOMPARE(errorOf([&]() { w->BeginButton->click(); }), expected::msg::numberEmpty);
        w->activateWindow();
        // The closed box is the main window's transient child: Qt counts the main window active while
        // the box still holds the focus, so wait for the focus itself.
        QTRY_VERIFY(QGuiApplication::focusWindow() == w->windowHandle());
        QCOMPARE(memotext::memoLine(w->Memo1, 0), QStringLiteral("edited again"));
        QCOMPARE(w->pos(), QPoint(300, 200));
    }

    void sizedBeforeAnyActivation() {
        // A compositor that gives no focus, or focus-stealing prevention, may never activate the
        // window: the height rule and the placeholder hold from the start all the same.
        TSistem fresh;
        // Before the window is shown there is no frame to measure, so the 281 pixels are its
        // inside. Once shown, the frame is counted in and the inside shrinks to keep the total at
        // 281.
        QCOMPARE(fresh.height(), 281);
        QCOMPARE(fresh.width(), 545);
        QCOMPARE(memotext::memoLines(fresh.Memo1), QStringList{expected::kPlaceholderRu});
        fresh.move(300, 200);
        fresh.show();
        // The activation that showing asks for has not been delivered yet.
        QCOMPARE(fresh.pos(), QPoint(300, 200));
        // Without a frame the two heights would be equal, and the check after this one could not
        // tell whether the frame had been allowed for.
        QVERIFY2(fresh.frameGeometry().height() > fresh.height(), "the offscreen platform draws a frame");
        QCOMPARE(fresh.frameGeometry().height(), 281);
        QCOMPARE(fresh.width(), 545);
        // Only now may the window go to the corner. The height must not change a second time when
        // activation arrives.
        QVERIFY(QTest::qWaitForWindowActive(&fresh));
        QCOMPARE(fresh.frameGeometry().height(), 281);
        QCOMPARE(fresh.pos(), fresh.screen()->geometry().topLeft());
    }

    void fixedWindowsOfferNoMaximize() {
        // Opens the help window, so that it is on show when it is asked to maximize further down.
        // The author window is shown separately there.
        w->HelpBut->click();
        QWidget* const windows[] = {w.get(), w->Form2(), w->Form3()};
        for (QWidget* window : windows) {
            const QString name = window->objectName();
            QVERIFY2(!(window->windowFlags() & Qt::WindowMaximizeButtonHint),
                     qPrintable(name + QStringLiteral(" has no maximize button")));
            QVERIFY2(window->minimumSize() == window->maximumSize(),
                     qPrintable(name +
                                QStringLiteral(" has a fixed size, so no compositor offers to maximize it")));
        }
        // A title bar that draws a maximize button anyway (Qt's own on Wayland) gets nowhere with it.
        for (const bool calculator : {false, true}) {
            if (calculator)
                w->CheckBox1->click();
            const QSize size = w->size();
            w->setWindowState(Qt::WindowMaximized);
            // A change of window state may arrive only through later events, so the event loop
            // gets a moment before the refusal is believed.
            QTest::qWait(50);
            QVERIFY2(!w->isMaximized(), "the main window refuses to be maximized");
            QCOMPARE(w->size(), size);
            // 281 and 403 are the whole heights without and with the calculator; refusing to
            // maximize must not fall back to the wrong one of them.
            QCOMPARE(w->frameGeometry().height(), calculator ? 403 : 281);
            QCOMPARE(w->minimumSize(), w->maximumSize());
        }
        // The side windows alike, the author window shown here without its modal wait.
        w->Form3()->show();
        for (QWidget* side : {static_cast<QWidget*>(w->Form2()), static_cast<QWidget*>(w->Form3())}) {
            const QSize size = side->size();
            side->setWindowState(Qt::WindowMaximized);
            QTest::qWait(50);
            QVERIFY2(!side->isMaximized(),
                     qPrintable(side->objectName() + QStringLiteral(" refuses to be maximized")));
            QCOMPARE(side->size(), size);
        }
        w->Form3()->hide();
    }

    void tabOrder() {
        const auto tabs = [](QWidget* start, int count) {
            // Gives the names of the stops after start, not start itself. Each Tab goes to
            // whatever holds the focus at that moment, so the list follows the real chain.
            start->setFocus();
            QStringList names;
            for (int i = 0; i < count; ++i) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                names << QApplication::focusWidget()->objectName();
            }
            return names;
        };
        // OutNumber is disabled at start and the hidden calculator takes no Tab.
        QCOMPARE(
            tabs(w->InNumber, 12).join(u' '),
            QStringLiteral("InSistem OutSistem BeginButton ClearBut Memo1 BitBtn1 BitBtn2 BitBtn3 HelpBut "
                           "Button2 Button1 CheckBox1"));
        w->CheckBox1->click();
        // A successful conversion enables OutNumber, which then becomes a stop between BeginButton
        // and ClearBut. ThirdNum is not among the stops below, as the calculator has had no result
        // yet.
        windows::convert(*w, QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("2"));
        QCOMPARE(
            tabs(w->CheckBox1, 11).join(u' '),
            QStringLiteral("FirstNum FirstSis WhatDo SecondNum SecondSis ThirdSis Button4 Button5 InNumber "
                           "InSistem OutSistem"));
        QCOMPARE(tabs(w->BeginButton, 2).join(u' '), QStringLiteral("OutNumber ClearBut"));
    }

    // ---- calculator ----

    void calculator_data() {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("firstBase");
        QTest::addColumn<int>("operation"); // 0 "+", 1 "-", 2 "*"
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("secondBase");
        QTest::addColumn<QString>("resultBase");
        QTest::addColumn<QString>("result"); // empty: the too-big text
        QTest::newRow("1+1 binary") << "1"
                                    << "2" << 0 << "1"
                                    << "2"
                                    << "2"
                                    << "10";
        // Each number has its own base, and the result has a third: 255 + 1 = 256 is 100 in base
        // 16.
        QTest::newRow("FF[16]+1[10]") << "FF"
                                      << "16" << 0 << "1"
                                      << "10"
                                      << "16"
                                      << "100";
        QTest::newRow("5-5") << "5"
                             << "10" << 1 << "5"
                             << "10"
                             << "10"
                             << "00";
        // Eight digits of base 16 are allowed here, although the converter refuses the same number
        // as too long.
        QTest::newRow("12345678[16] accepted") << "12345678"
                                               << "16" << 0 << "0"
                                               << "2"
                                               << "16"
                                               << "12345678";
        // 7FFFFFFF[16] = 2147483647 is the largest result; the row "7FFFFFFF+1" further down is
        // the first value past it.
        QTest::newRow("largest result") << "7FFFFFFF"
                                        << "16" << 0 << "0"
                                        << "10"
                                        << "10"
                                        << "2147483647";
        // Only the result is held to the limit. Both numbers are beyond 7FFFFFFF, but their
        // difference is 1.
        QTest::newRow("FFFFFFFF-FFFFFFFE") << "FFFFFFFF"
                                           << "16" << 1 << "FFFFFFFE"
                                           << "16"
                                           << "16"
                                           << "01";
        QTest::newRow("80000000-1 is exact") << "80000000"
                                             << "16" << 1 << "1"
                                             << "16"
                                             << "16"
                                             << "7FFFFFFF";
        // ff is 255 and 12 in base 3 is 5, so the product is 1275, which is 729 + 2 * 243 + 2 * 27
        // + 2 * 3, or 1202020 in base 3.
        QTest::newRow("product in base 3") << "ff"
                                           << "16" << 2 << "12"
                                           << "3"
                                           << "3"
                                           << "1202020";
        QTest::newRow("7FFFFFFF+1 too big") << "7FFFFFFF"
                                            << "16" << 0 << "1"
                                            << "16"
                                            << "16"
                                            << "";
        QTest::newRow("FFFF*FFFF too big") << "FFFF"
                                           << "16" << 2 << "FFFF"
                                           << "16"
                                           << "16"
                                           << "";
        // The product is 2^32. In 32 bits it would wrap round to 0 and be shown as "00", a wrong
        // answer that looks like a right one.
        QTest::newRow("10000*10000 too big, not 00") << "10000"
                                                     << "16" << 2 << "10000"
                                                     << "16"
                                                     << "16"
                                                     << "";
        // The same trap for a sum: 4294967295 + 2 is 2^32 + 1, which wraps to 1 and would show as
        // "01".
        QTest::newRow("FFFFFFFF+2 too big, not 01") << "FFFFFFFF"
                                                    << "16" << 0 << "2"
                                                    << "10"
                                                    << "16"
                                                    << "";
        // FFFFFFFE00000001 in base 16 needs all 64 bits. Read as a signed 64-bit number it would
        // be negative and slip under a plain comparison with the limit.
        QTest::newRow("largest product") << "FFFFFFFF"
                                         << "16" << 2 << "FFFFFFFF"
                                         << "16"
                                         << "2"
                                         << "";
        // Taking away nothing leaves a number past the limit, so an operand that is allowed by
        // itself need not be allowed as a result.
        QTest::newRow("FFFFFFFF-0 too big") << "FFFFFFFF"
                                            << "16" << 1 << "0"
                                            << "16"
                                            << "16"
                                            << "";
    }

    void calculator() {
        QFETCH(QString, first);
        QFETCH(QString, firstBase);
        QFETCH(int, operation);
        QFETCH(QString, second);
        QFETCH(QString, secondBase);
        QFETCH(QString, resultBase);
        QFETCH(QString, result);
        w->CheckBox1->click();
        QCOMPARE(errorOf([&]() {
                     windows::calculate(*w, first, firstBase, operation, second, secondBase, resultBase);
                 }),
                 uitest::kNoErrorBox);
        if (result.isEmpty()) {
            QCOMPARE(w->ThirdNum->text(), expected::kTooBigRu);
            QVERIFY2(!w->ThirdNum->isEnabled() && !w->Label9->isEnabled(),
                     "a too-big answer enables nothing");
            // A too-big answer is no error and opens no box, but it is no result either, so the
            // history gets no line.
            QCOMPARE(history(), QStringList{expected::kPlaceholderRu});
            return;
        }
        QCOMPARE(w->ThirdNum->text(), result);
        QVERIFY2(w->ThirdNum->isEnabled() && w->Label9->isEnabled(), "a result enables the result field");
        const QString op = QStringList{"+", "-", "*"}.value(operation);
        // The history repeats the entries as they were given and puts the sign between them, for
        // instance "FF[16] + 1[10] = 100[16]".
        QCOMPARE(history().last(), first + u'[' + firstBase + u"] " + op + u' ' + second + u'[' + secondBase +
                                       u"] = " + result + u'[' + resultBase + u']');
        QCOMPARE(history().size(), 2);
    }

    void calculatorHistoryLine() {
        w->CheckBox1->click();
        UITEST_CALL(windows::calculate(*w, QStringLiteral("1"), QStringLiteral("2"), 0, QStringLiteral("1"),
                                       QStringLiteral("2"), QStringLiteral("2")));
        QCOMPARE(history().last(), QStringLiteral("1[2] + 1[2] = 10[2]"));
        // A later too-big answer keeps the field enabled and writes no line.
        UITEST_CALL(windows::calculate(*w, QStringLiteral("FFFF"), QStringLiteral("16"), 2,
                                       QStringLiteral("FFFF"), QStringLiteral("16"), QStringLiteral("16")));
        // In calculator() the same text comes on a first run and leaves the field disabled. Here
        // an earlier result has enabled it, and the too-big answer changes only the text.
        QCOMPARE(w->ThirdNum->text(), expected::kTooBigRu);
        QVERIFY2(w->ThirdNum->isEnabled(), "enabled state kept");
        QCOMPARE(history().size(), 2);
    }

    // ---- result fields ----

    void resultFieldsReadable_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("state"); // how the field comes to show its text
        QTest::addColumn<bool>("enabled");
        // The too-big rows expect a disabled field, because no result has come before. That is the
        // hard case for legibility, as disabled text is usually drawn in grey.
        QTest::newRow("ThirdNum, too big on the first run") << "ThirdNum"
                                                            << "tooBig" << false;
        QTest::newRow("ThirdNum, too big in English") << "ThirdNum"
                                                      << "tooBigEnglish" << false;
        QTest::newRow("ThirdNum, a result") << "ThirdNum"
                                            << "result" << true;
        QTest::newRow("OutNumber, a result") << "OutNumber"
                                             << "result" << true;
    }

    void resultFieldsReadable() {
        w->buildCalculator(); // reached while still hidden
        QFETCH(QString, field);
        QFETCH(QString, state);
        QFETCH(bool, enabled);
        auto* edit = w->findChild<QLineEdit*>(field);
        QVERIFY(edit);
        // The three groups are checked before any run, so the colours are known to be far enough
        // apart for whichever state the field ends up in.
        for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            const QPalette& palette = edit->palette();
            const double ratio =
                contrast(palette.color(group, QPalette::Text), palette.color(group, QPalette::Base));
            QVERIFY2(ratio >= 4.5,
                     qPrintable(QStringLiteral("text on the background of colour group %1: %2:1")
                                    .arg(int(group))
                                    .arg(ratio)));
        }
        w->CheckBox1->click();
        // The language has to be chosen before the run, since the text is written in the language
        // of that moment and is not translated afterwards.
        if (state == u"tooBigEnglish")
            w->Button1->click();
        if (field == u"OutNumber")
            windows::convert(*w, QStringLiteral("255"), QStringLiteral("10"), QStringLiteral("2"));
        else if (state == u"result")
            UITEST_CALL(windows::calculate(*w, QStringLiteral("FF"), QStringLiteral("16"), 0,
                                           QStringLiteral("1"), QStringLiteral("16"), QStringLiteral("2")));
        else
            UITEST_CALL(windows::calculate(*w, QStringLiteral("FFFF"), QStringLiteral("16"), 2,
                                           QStringLiteral("FFFF"), QStringLiteral("16"),
                                           QStringLiteral("16")));
        QVERIFY2(!edit->text().isEmpty(), "the field shows a text");
        QCOMPARE(edit->isEnabled(), enabled);
        // The palette only says what colours are meant to be used. Measuring the pixels of the
        // field also covers what the style really paints.
        const double drawn = drawnContrast(edit);
        QVERIFY2(drawn >= 4.5, qPrintable(QStringLiteral("the text as drawn: %1:1").arg(drawn)));
    }

    void resultShowsItsBeginning_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QStringList>("run"); // number, from, to; or first, base, operation, second, base, to
        QTest::addColumn<bool>("english");
        QTest::addColumn<QString>("result");
        QTest::addColumn<bool>("fits");
        // 999999999 lies between 2^29 and 2^30, so it has 30 binary digits, too many for the
        // field's width. fits says whether the whole text can be seen at once, and with it whether
        // a tooltip is due.
        QTest::newRow("30 binary digits") << "OutNumber" << QStringList{"999999999", "10", "2"} << false
                                          << "111011100110101100100111111111" << false;
        QTest::newRow("a short result")
            << "OutNumber" << QStringList{"ff", "16", "10"} << false << "255" << true;
        QTest::newRow("31 binary digits") << "ThirdNum" << QStringList{"7FFFFFFF", "16", "0", "0", "16", "2"}
                                          << false << QString(31, u'1') << false;
        // This run and the next are the same but for the language: the Russian text is wider than
        // the field, the English one is not.
        QTest::newRow("too big, Russian") << "ThirdNum" << QStringList{"FFFF", "16", "2", "FFFF", "16", "16"}
                                          << false << "Слишком большой ответ" << false;
        QTest::newRow("too big, English") << "ThirdNum" << QStringList{"FFFF", "16", "2", "FFFF", "16", "16"}
                                          << true << "Very big answer" << true;
        QTest::newRow("a short sum") << "ThirdNum" << QStringList{"1", "2", "0", "1", "2", "2"} << false
                                     << "10" << true;
    }

    void resultShowsItsBeginning() {
        w->buildCalculator(); // reached while still hidden
        QFETCH(QString, field);
        QFETCH(QStringList, run);
        QFETCH(bool, english);
        QFETCH(QString, result);
        QFETCH(bool, fits);
        auto* edit = w->findChild<QLineEdit*>(field);
        QVERIFY(edit);
        if (english)
            w->Button1->click();
        w->CheckBox1->click();
        const auto doRun = [&]() {
            // Three entries mean the converter and six the calculator, with the operation's index
            // as the third of the six. The lambda refers to run, so a change made to the list
            // later is used by the next call.
            if (run.size() == 3)
                windows::convert(*w, run[0], run[1], run[2]);
            else
                UITEST_CALL(windows::calculate(*w, run[0], run[1], run[2].toInt(), run[3], run[4], run[5]));
        };
        QCOMPARE(errorOf(doRun), uitest::kNoErrorBox);
        QCOMPARE(edit->text(), result);
        // With the cursor at the start a line edit shows the beginning of a text that is too long
        // for it, where the leading digits are.
        QCOMPARE(edit->cursorPosition(), 0);
        QCOMPARE(edit->toolTip(), fits ? QString() : result);
        // A too-big answer on a first run leaves the field disabled and writes no history line, so
        // there is nothing to look for in those rows.
        if (edit->isEnabled())
            QVERIFY2(history().last().contains(u"= " + result + u'['), "the history keeps the whole result");
        // A run that empties the field takes the tooltip with it.
        run[run.size() - 1] = QStringLiteral("1");
        // The result base is now 1, which is out of range. That failure comes after the result has
        // been cleared, so the field must be empty, and a tooltip with the old number would be
        // misleading.
        QVERIFY(errorOf(doRun) != uitest::kNoErrorBox);
        QCOMPARE(edit->text(), QString());
        QCOMPARE(edit->toolTip(), QString());
    }

    void calculatorErrors_data() {
        QTest::addColumn<QStringList>("fields"); // first, base, second, base, result base
        QTest::addColumn<int>("operation");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("resultCleared");
        const auto row = [](const char* name, const QStringList& fields, int operation,
                            const QString& message, bool cleared) {
            QTest::newRow(name) << fields << operation << message << cleared;
        };
        // The rows follow the order of the checks: empty entries from left to right, then wrong
        // characters, then the bases, then the digits. The last column marks the point in that
        // order where the old result is cleared, between the characters and the bases.
        row("all empty", {"", "", "", "", ""}, -1, expected::msg::firstEmpty, false);
        row("first base empty", {"1", "", "1", "2", "2"}, 0, expected::msg::firstBaseEmpty, false);
        row("no operation", {"1", "2", "", "", ""}, -1, expected::msg::noOperation, false);
        row("second empty", {"1", "2", "", "2", "2"}, 0, expected::msg::secondEmpty, false);
        row("second base empty", {"1", "2", "1", "", ""}, 0, expected::msg::secondBaseEmpty, false);
        row("result base empty", {"1", "2", "1", "2", ""}, 0, expected::msg::resultBaseEmpty, false);
        // The space after the 1 is enough to make the number wrong, and it is reported ahead of
        // the second number's "g" and of three bases that are out of range.
        row("pasted first", {"1 ", "99", "g", "99", "99"}, 0, expected::msg::firstWrong, false);
        row("pasted second", {"1", "99", "-1", "99", "99"}, 1, expected::msg::secondWrong, false);
        // The three bases are all out of range here, and the first one is named. The next two rows
        // put the first right, then the first and the second.
        row("first base 1", {"1", "1", "1", "17", "0"}, 0, expected::msg::firstBaseRange, true);
        row("second base 17", {"1", "2", "1", "17", "0"}, 0, expected::msg::secondBaseRange, true);
        row("result base 0", {"2", "2", "2", "2", "0"}, 0, expected::msg::resultBaseRange, true);
        row("first digit", {"2", "2", "1", "2", "2"}, 0, expected::msg::firstDigit, true);
        // G is no digit in any base, so it fails with the characters and the old result stays. The
        // A of the next row is a digit, only too large for base 10, and is found after the
        // clearing.
        row("second digit", {"1", "2", "G0", "16", "2"}, 2, expected::msg::secondWrong, false);
        row("second digit too big", {"1", "2", "A", "10", "2"}, 2, expected::msg::secondDigit, true);
        // There are no negative results: a difference below zero is an error with a box of its
        // own, not a too-big answer.
        row("3-5", {"3", "10", "5", "10", "10"}, 1, expected::msg::firstSmaller, true);
        row("pasted base", {"1", "2", "1", "2", "x"}, 0, expected::msg::notInteger(QStringLiteral("x")),
            true);
    }

    void calculatorErrors() {
        QFETCH(QStringList, fields);
        QFETCH(int, operation);
        QFETCH(QString, message);
        QFETCH(bool, resultCleared);
        w->CheckBox1->click();
        // A good run first, so that there is a "10" to be kept or cleared and a history line that
        // the failure must neither remove nor add to.
        UITEST_CALL(windows::calculate(*w, QStringLiteral("1"), QStringLiteral("2"), 0, QStringLiteral("1"),
                                       QStringLiteral("2"), QStringLiteral("2")));
        QCOMPARE(w->ThirdNum->text(), QStringLiteral("10"));
        QCOMPARE(errorOf([&]() {
                     windows::calculate(*w, fields[0], fields[1], operation, fields[2], fields[3], fields[4]);
                 }),
                 message);
        QCOMPARE(w->ThirdNum->text(), resultCleared ? QString() : QStringLiteral("10"));
        QCOMPARE(history().size(), 2);
        QCOMPARE(w->FirstNum->text(), fields[0]);
    }

    void calculatorClear() {
        w->CheckBox1->click();
        UITEST_CALL(windows::calculate(*w, QStringLiteral("1"), QStringLiteral("2"), 2, QStringLiteral("1"),
                                       QStringLiteral("2"), QStringLiteral("2")));
        w->Button5->click();
        for (QLineEdit* field : {w->FirstNum, w->SecondNum, w->ThirdNum})
            QCOMPARE(field->text(), QString());
        for (QComboBox* base : {w->FirstSis, w->SecondSis, w->ThirdSis})
            QCOMPARE(base->currentText(), QString());
        // -1 means that no operation is chosen, which is also how the calculator starts.
        QCOMPARE(w->WhatDo->currentIndex(), -1);
        QVERIFY2(!w->Label9->isEnabled() && w->ThirdNum->isEnabled(), "only the label is disabled");
        QCOMPARE(history().size(), 2);
    }

    void calculatorBuiltWhenFirstShown() {
        // Nothing of it is built before the check box shows it: it costs start-up work, unseen.
        QVERIFY2(!w->findChild<QGroupBox*>(QStringLiteral("GroupBox3")), "no calculator at start");
        QVERIFY2(!w->findChild<QLineEdit*>(QStringLiteral("FirstNum")), "no calculator field at start");
        w->CheckBox1->click();
        auto* panel = w->findChild<QGroupBox*>(QStringLiteral("GroupBox3"));
        QVERIFY2(panel && panel == w->GroupBox3 && panel->isVisible(), "the check box builds and shows it");
        // Hides the panel and shows it again. The count below would be 2 if showing it built it
        // anew each time.
        w->CheckBox1->click();
        w->CheckBox1->click();
        QCOMPARE(w->findChildren<QGroupBox*>(QStringLiteral("GroupBox3")).size(), 1);
    }

    void checkBoxHeightAndTabStops() {
        w->buildCalculator(); // reached while still hidden
        QCOMPARE(w->WhatDo->count(), 3);
        QVERIFY2(!w->WhatDo->isEditable(), "the operation is chosen, not typed");
        QCOMPARE(w->WhatDo->currentIndex(), -1);
        // Put in while the panel is hidden and read again after the loop: showing and hiding the
        // calculator must not lose what was entered.
        w->FirstNum->setText(QStringLiteral("7"));
        // The values are the state expected after each click, starting from an unchecked box, so
        // the panel is shown, hidden and shown again.
        for (const bool checked : {true, false, true}) {
            w->CheckBox1->click();
            QCOMPARE(w->CheckBox1->isChecked(), checked);
            QCOMPARE(w->frameGeometry().height(), checked ? 403 : 281);
            QCOMPARE(w->GroupBox3->isVisible(), checked);
            for (QWidget* control : std::initializer_list<QWidget*>{w->FirstNum, w->FirstSis, w->WhatDo,
                                                                    w->SecondNum, w->SecondSis, w->ThirdSis,
                                                                    w->ThirdNum, w->Button4, w->Button5})
                QVERIFY2(
                    bool(control->focusPolicy() & Qt::TabFocus) == checked,
                    qPrintable(control->objectName() + QStringLiteral(" is a tab stop exactly while shown")));
        }
        QCOMPARE(w->FirstNum->text(), QStringLiteral("7"));
        // The 403 pixels include the window's frame, so the room inside is smaller. This makes
        // sure that the panel's last row still fits there.
        QVERIFY2(w->GroupBox3->geometry().bottom() < w->height(),
                 "the whole calculator is inside the window");
    }

    void helpWindowHandsActivationBack() {
        // With the calculator open the right height is 403, so an activation that reset the window
        // to its starting height would show below.
        w->CheckBox1->click();
        w->move(300, 200);
        memotext::setMemoLine(w->Memo1, 0, QStringLiteral("edited"));
        w->HelpBut->click();
        auto* help = w->Form2();
        QVERIFY2(help->isVisible() && !help->isModal(), "help opens beside the main window");
        QVERIFY(QTest::qWaitForWindowActive(help));
        // Clicking the main window while help stays open is an activation.
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        QCOMPARE(w->pos(), w->screen()->geometry().topLeft());
        QCOMPARE(memotext::memoLine(w->Memo1, 0), expected::kPlaceholderRu);
        QVERIFY2(help->isVisible(), "help stays open behind");

        // Closing help by its button or by Escape hands activation back the same way.
        for (const bool byEscape : {false, true}) {
            if (!help->isVisible())
                w->HelpBut->click();
            // The part before and the first round both end with the main window active, so help
            // has to be made active again before it can hand anything back.
            help->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(help));
            w->move(300, 200);
            memotext::setMemoLine(w->Memo1, 0, QString());
            if (byEscape)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            else
                help->Button1->click();
            QVERIFY2(!help->isVisible(), "the close button and Escape hide help");
            // Placeholder and height are expected to be right as soon as help is gone, before the
            // activation is waited for; the position is checked only after it.
            QCOMPARE(memotext::memoLine(w->Memo1, 0), expected::kPlaceholderRu);
            QCOMPARE(w->frameGeometry().height(), 403);
            QVERIFY(QTest::qWaitForWindowActive(w.get()));
            QCOMPARE(w->pos(), w->screen()->geometry().topLeft());
        }
    }

    void shortcutsFromEveryControl_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("key");
        // Six controls with three keys each. They stand for the kinds of place that could swallow
        // a key: a number field, base fields, the history and buttons.
        for (const char* control : {"InNumber", "InSistem", "FirstSis", "Memo1", "BitBtn3", "HelpBut"})
            for (const char* key : {"F1", "Ctrl+S", "Ctrl+Q"})
                QTest::newRow(QByteArray(QByteArray(key) + " in " + control).constData())
                    << QString::fromLatin1(control) << QString::fromLatin1(key);
    }

    void shortcutsFromEveryControl() {
        QFETCH(QString, control);
        QFETCH(QString, key);
        w->CheckBox1->click();
        int saveAsked = 0;
        HistoryDialogs dialogs;
        // Stands in for the save dialog: it counts the request and gives back no path, as a
        // cancelled dialog would. No modal window opens, so the test can go on to its checks.
        dialogs.askSavePath = [&saveAsked](QWidget*) {
            ++saveAsked;
            return std::optional<QString>();
        };
        dialogs.askFont = [](QWidget*, const QFont&) { return std::optional<QFont>(); };
        w->setHistoryDialogs(std::move(dialogs));
        auto* field = w->findChild<QWidget*>(control);
        QVERIFY(field);
        field->setFocus();
        QWidget* target = QApplication::focusWidget();
        // For an editable combo box the focus may be reported on the box or on a child of it, and
        // either will do.
        QVERIFY2(target == field || field->isAncestorOf(target), "the control has the focus");
        // Line edits have "text" and combo boxes "currentText"; a property that a control lacks
        // adds an empty string. Reading both saves a case for each kind and shows later whether
        // the key was typed into the field.
        const QString typed = field->property("text").toString() + field->property("currentText").toString();
        const int beeps = input::beepCount();

        // The texts a keyboard sends with these keys: none for F1, control characters for Ctrl+letter.
        if (key == u"F1")
            QTest::keyClick(target, Qt::Key_F1);
        else if (key == u"Ctrl+S")
            QTest::sendKeyEvent(QTest::Click, target, Qt::Key_S, QStringLiteral("\x13"), Qt::ControlModifier);
        else
            QTest::sendKeyEvent(QTest::Click, target, Qt::Key_Q, QStringLiteral("\x11"), Qt::ControlModifier);

        QCOMPARE(w->Form2()->isVisible(), key == u"F1");
        QCOMPARE(saveAsked, key == u"Ctrl+S" ? 1 : 0);
        QCOMPARE(w->isVisible(), key != u"Ctrl+Q");
        // Ctrl+S and Ctrl+Q carry control characters, which the key filters must let pass on as
        // shortcuts and not beep at as refused text.
        QCOMPARE(input::beepCount() - beeps, 0);
        QCOMPARE(field->property("text").toString() + field->property("currentText").toString(), typed);
        QCOMPARE(history(), QStringList{expected::kPlaceholderRu});
    }

    void focusedButtonsShowIt_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("BeginButton, default") << QStringLiteral("BeginButton");
        QTest::newRow("Button4, default") << QStringLiteral("Button4");
        QTest::newRow("ClearBut") << QStringLiteral("ClearBut");
        QTest::newRow("BitBtn1") << QStringLiteral("BitBtn1");
        QTest::newRow("Button2") << QStringLiteral("Button2");
    }

    void focusedButtonsShowIt() {
        QFETCH(QString, name);
        w->CheckBox1->click();
        auto* button = w->findChild<QPushButton*>(name);
        QVERIFY(button);
        // The focus goes to a field first, so that the first picture is of a button without it.
        // For the default buttons this matters most, since their look may already be a special
        // one.
        w->InNumber->setFocus();
        const QImage unfocused = button->grab().toImage();
        button->setFocus();
        QVERIFY(button->hasFocus());
        const QImage focused = button->grab().toImage();
        QVERIFY2(focused != unfocused, "the focused button looks different from the unfocused one");
        w->InNumber->setFocus();
        QVERIFY2(button->grab().toImage() == unfocused, "the focus mark goes with the focus");
    }

    void pictureStandsApartFromCaption_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("english");
        for (const char* name : {"ClearBut", "Button5", "Button2"})
            for (const bool english : {false, true})
                QTest::addRow("%s %s", name, english ? "English" : "Russian")
                    << QString::fromLatin1(name) << english;
    }

    void pictureStandsApartFromCaption() {
        QFETCH(QString, name);
        QFETCH(bool, english);
        w->CheckBox1->click();
        if (english)
            w->Button1->click();
        auto* button = w->findChild<QPushButton*>(name);
        QVERIFY(button);
        // Keeps the focus mark off the button, as its dark pixels would be taken for the caption.
        w->InNumber->setFocus();
        // The picture's columns: where the button changes when its picture is swapped for a blank one
        // of the same size. The caption's: its dark pixels with the blank picture.
        const QImage shown = button->grab().toImage();
        const QImage caption =
            uitest::withBlankPicture(button, [button]() { return button->grab().toImage(); });
        // Both start from values that no found pixel can give, the width and -1, so the check
        // after the loops can tell that a caption or a picture was not found at all.
        int pictureLeft = caption.width();
        int captionRight = -1;
        for (int y = 3; y < caption.height() - 3; ++y)
            for (int x = 3; x < caption.width() - 3; ++x) {
                if (shown.pixel(x, y) != caption.pixel(x, y))
                    pictureLeft = std::min(pictureLeft, x);
                if (qGray(caption.pixel(x, y)) < 128)
                    captionRight = std::max(captionRight, x);
            }
        QVERIFY2(captionRight >= 0 && pictureLeft < caption.width(), "caption and picture both show");
        // In the grab's pixels, which are the screen's.
        const qreal scale = shown.devicePixelRatio();
        // The number of columns strictly between the two: with the caption ending at 40 and the
        // picture starting at 46 there are 5, the columns 41 to 45. Dividing by the scale turns
        // screen pixels into the layout's units.
        const qreal gap = (pictureLeft - captionRight - 1) / scale;
        QVERIFY2(gap >= 4.5, qPrintable(QStringLiteral("%1 pixels between caption and picture").arg(gap)));
        QVERIFY2(pictureLeft + button->iconSize().width() * scale <= shown.width() - 3 * scale,
                 "the picture is not cut off");
    }

    void modalWindowsHandActivationBack_data() {
        QTest::addColumn<QString>("opener");
        QTest::newRow("error box") << QStringLiteral("BeginButton");
        QTest::newRow("save dialog") << QStringLiteral("BitBtn1");
        QTest::newRow("font dialog") << QStringLiteral("BitBtn2");
        QTest::newRow("print dialog") << QStringLiteral("PrintItem");
    }

    void modalWindowsHandActivationBack() {
        QFETCH(QString, opener);
        // A button, or the print item (Ctrl+P and the history's menu).
        auto* button = w->findChild<QPushButton*>(opener);
        auto* item = w->findChild<QAction*>(opener);
        QVERIFY(button || item);
        w->move(300, 200);
        memotext::setMemoLine(w->Memo1, 0, QStringLiteral("edited"));
        w->InNumber->setFocus();
        // The number of modal windows is checked as well, so an opener that does nothing, or one
        // that brings up a second box, fails here.
        QVERIFY2(
            uitest::catchModals([button, item]() { button ? button->click() : item->trigger(); }).size() == 1,
            "the button opens one modal window");
        QTRY_VERIFY2(QApplication::activeWindow() == w.get(), "the main window is active again");
        QVERIFY(QApplication::focusWidget());
        // The letter is sent to whatever has the focus and then looked for in InNumber, which had
        // it before: the dialog has to give back the focus inside the window, not only the
        // window's activation.
        uitest::typeText(QApplication::focusWidget(), QStringLiteral("f"));
        QCOMPARE(w->InNumber->text(), QStringLiteral("f"));
        // Coming back from a dialog is no activation of the main window.
        QCOMPARE(w->pos(), QPoint(300, 200));
        QCOMPARE(memotext::memoLine(w->Memo1, 0), QStringLiteral("edited"));
    }

    void wheelTurnsOnlyAFocusedList_data() {
        QTest::addColumn<QString>("name");
        for (const char* name : {"InSistem", "OutSistem", "FirstSis", "SecondSis", "ThirdSis", "WhatDo"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    void wheelTurnsOnlyAFocusedList() {
        QFETCH(QString, name);
        w->CheckBox1->click();
        auto* combo = w->findChild<QComboBox*>(name);
        QVERIFY(combo);
        // The second entry, so that a notch down would have somewhere to go and a change could not
        // be missed at the end of the list.
        combo->setCurrentIndex(1);
        // A real wheel notch: delivered to the widget under the pointer and passed up from there.
        const auto notchDown = [combo]() {
            const QPoint centre = combo->rect().center();
            // The middle of an editable combo box is covered by its line edit, so the event starts
            // there; WhatDo is not editable and may have no child at that point. The position is
            // translated for whichever widget gets it.
            QWidget* under = combo->childAt(centre) ? combo->childAt(centre) : combo;
            const QPoint local = under->mapFrom(combo, centre);
            QWheelEvent wheel(local, under->mapToGlobal(local), QPoint(), QPoint(0, -120), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            // Marked as coming from the window system, since Qt gives focus by wheel only for such
            // events. It goes through notify because sendEvent would take the mark off again.
            QSpontaneKeyEvent::setSpontaneous(&wheel);
            qApp->notify(under, &wheel);
        };
        w->InNumber->setFocus();
        // Two notches, because the first could give the list the focus and only the second would
        // then turn it.
        notchDown();
        notchDown();
        QCOMPARE(combo->currentIndex(), 1);
        QVERIFY2(w->InNumber->hasFocus(), "the wheel takes no focus");
        combo->setFocus();
        notchDown();
        QCOMPARE(combo->currentIndex(), 2);
    }

    void hiddenKeys() {
        w->HelpBut->setFocus();
        QVERIFY2(
            uitest::catchModals([&]() { uitest::typeText(w->HelpBut, QStringLiteral("tжA")); }).isEmpty(),
            "only the exact hidden keys open the author window");
        QVERIFY2(!w->Form2()->isVisible(), "typing on the help button is no click");
        for (const QString& key : {QStringLiteral("T"), QStringLiteral("Ж")}) {
            const bool crossBefore = w->Image1->isVisible();
            // Moved away so that the return to the corner can be seen afterwards and the author
            // window's centre cannot be mistaken for the main window's.
            w->move(300, 200);
            QWidget* seen = nullptr;
            QPoint seenAt;
            uitest::Modals modals;
            UITEST_CALL(modals = uitest::onModal([&]() { uitest::typeText(w->HelpBut, key); },
                                                 [&](QWidget* modal) {
                                                     seen = modal;
                                                     seenAt = modal->pos();
                                                     auto* ok = w->Form3()->Button1;
                                                     // The keys that open this window are typed into it
                                                     // as well; they must neither close it nor open
                                                     // another, which the count of one modal window
                                                     // confirms.
                                                     uitest::typeText(ok, QStringLiteral("t") + key);
                                                     QTest::keyClick(ok, Qt::Key_Escape);
                                                     QVERIFY2(modal->isVisible(), "Escape does not close it");
                                                     QTest::keyClick(ok, Qt::Key_Return);
                                                 }));
            QVERIFY2(modals.size() == 1 && seen == w->Form3(),
                     "the hidden key opens the author window modally");
            // Centred on the screen, not over the main window; a later showing stays there.
            QRect centred(QPoint(), seen->size());
            // moveCenter places a rectangle of the window's size in the middle of the screen's
            // free area, so the expected corner follows from the same arithmetic whatever the
            // screen.
            centred.moveCenter(seen->screen()->availableGeometry().center());
            QCOMPARE(seenAt, centred.topLeft());
            QVERIFY2(!w->Form3()->isVisible(), "Enter closes the author window");
            // Each showing of the author window flips the cross: the first key brings it out and
            // the second hides it.
            QCOMPARE(w->Image1->isVisible(), !crossBefore);
            // Qt counts the main window active while its hidden author window still holds the focus
            // (a transient child), so wait for the focus itself.
            QTRY_VERIFY(QGuiApplication::focusWindow() == w->windowHandle());
            // Coming back from this window counts as an activation and moves the main window to
            // the corner, unlike the return from the dialogs in modalWindowsHandActivationBack.
            QCOMPARE(w->pos(), w->screen()->geometry().topLeft());
        }
        QVERIFY2(!w->Image1->isVisible(), "the second key hid the cross again");
        QCOMPARE(w->Image1->pixmap().deviceIndependentSize().toSize(), QSize(9, 18));
    }

    // Also run at every QT_SCALE_FACTOR from 1.25 to 3 in quarter steps (see CMakeLists.txt): every
    // picture is shown as drawn for the screen's scale, never scaled from another.
    void picturesFollowTheScale() {
        w->buildCalculator(); // reached while still hidden
        const qreal scale = w->devicePixelRatioF();
        // A scale of 1 has no suffix, 1.25 gives "@1.25x" and 2 gives "@2x", as QString::number
        // drops needless zeros. The result must match the names of the picture files exactly.
        const QString suffix =
            scale == 1 ? QString() : u'@' + QString::number(scale) + QStringLiteral("x"); // "@1.25x"
        const auto drawn = [&suffix](const QString& stem) {
            return pictures::read(QStringLiteral(":/pictures/") + stem + suffix + QStringLiteral(".png"))
                .toImage()
                .convertToFormat(QImage::Format_ARGB32);
        };
        // Shown and stored pictures are brought to the same pixel format, because QImage treats
        // pictures of different formats as different even when they look alike.
        const auto asDrawn = [](const QPixmap& shown) {
            return shown.toImage().convertToFormat(QImage::Format_ARGB32);
        };
        const auto sizes = [](const QIcon& icon, QIcon::Mode mode) {
            QList<int> sides;
            for (const QSize& size : icon.availableSizes(mode))
                sides << size.width();
            std::sort(sides.begin(), sides.end());
            return sides;
        };
        for (const auto& [button, stem] : {std::pair{w->ClearBut, "abort"}, std::pair{w->BeginButton, "run"},
                                           std::pair{w->Button5, "abort"}, std::pair{w->Button4, "run"},
                                           std::pair{w->HelpBut, "help"}, std::pair{w->Button2, "close"}}) {
            const QString what = button->objectName();
            QCOMPARE(button->iconSize(), QSize(18, 18));
            // Every quarter step from 1 to 3, at the nearest whole size.
            const QList<int> everyScale{18, 23, 27, 32, 36, 41, 45, 50, 54};
            QVERIFY2(sizes(button->icon(), QIcon::Normal) == everyScale, qPrintable(what));
            QVERIFY2(sizes(button->icon(), QIcon::Disabled) == everyScale, qPrintable(what));
            for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled}) {
                const QPixmap shown = button->icon().pixmap(button->iconSize(), scale, mode);
                QCOMPARE(shown.devicePixelRatio(), scale);
                const QString picture =
                    QLatin1String(stem) + (mode == QIcon::Disabled ? QStringLiteral("-disabled") : QString());
                QVERIFY2(asDrawn(shown) == drawn(picture), qPrintable(what + u' ' + picture + u' ' + suffix));
            }
        }
        for (const auto& [label, stem, size] : {std::tuple{w->Image1, "cross", QSize(9, 18)},
                                                std::tuple{w->Form3()->Image1, "author", QSize(100, 151)}}) {
            // The pixmap has to carry the screen's scale; only then does dividing its pixels by
            // that scale give the size in the layout, which stays the same at any scale.
            QCOMPARE(label->pixmap().devicePixelRatio(), scale);
            QCOMPARE(label->pixmap().deviceIndependentSize().toSize(), size);
            QVERIFY2(asDrawn(label->pixmap()) == drawn(QLatin1String(stem)), stem);
        }

        // One icon for every window of the program, dialogs included, in every size drawn for windows.
        QCOMPARE(sizes(QApplication::windowIcon(), QIcon::Normal), (QList<int>{16, 24, 32, 48, 64}));
        // Equal cache keys mean that the windows share the program's one icon and do not each hold
        // a copy made from the same picture.
        for (QWidget* window : std::initializer_list<QWidget*>{w.get(), w->Form2(), w->Form3()})
            QVERIFY2(window->windowIcon().cacheKey() == QApplication::windowIcon().cacheKey(),
                     qPrintable(window->objectName() + QStringLiteral(" shows the program's icon")));
    }

    void closingTheMainWindowEndsTheProgram() {
        // Run the program's event loop: closing the main window must end it even while help is open.
        QSignalSpy lastClosed(qApp, &QGuiApplication::lastWindowClosed);
        QTimer act;
        act.setSingleShot(true);
        bool helpOpenAtClose = false;
        // Fires once the event loop is running. Help is opened first and the main window closed
        // second, and the state is noted at once, before the loop has a chance to end.
        connect(&act, &QTimer::timeout, this, [this, &helpOpenAtClose]() {
            w->HelpBut->click();
            w->Button2->click();
            helpOpenAtClose = w->Form2()->isVisible() && !w->isVisible();
        });
        QTimer giveUp;
        giveUp.setSingleShot(true);
        bool gaveUp = false;
        // If closing did not end the loop, exec() would never return and the test would hang.
        // After five seconds this ends it and leaves a mark, so the test fails instead.
        connect(&giveUp, &QTimer::timeout, this, [&gaveUp]() {
            gaveUp = true;
            QApplication::quit();
        });
        act.start(0);
        giveUp.start(5000);
        QApplication::exec();
        QVERIFY2(!gaveUp, "the event loop ends when the main window closes");
        QVERIFY2(helpOpenAtClose, "help was still open when the main window closed");
        // The signal has to come exactly once, although the help window was still visible when the
        // main window closed.
        QCOMPARE(lastClosed.count(), 1);
    }
};

TALLIREX_UI_TEST_MAIN(MainWindowTest)
#include "mainwindow_test.moc"
