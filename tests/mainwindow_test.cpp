// The main window driven through its real widgets on the offscreen platform.

#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "input.h"
#include "memo.h"
#include "uitest.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTimer>

#include <functional>
#include <memory>

using uitest::errorOf;

namespace {

const QString kPlaceholderRu = QStringLiteral("Здесь будут выводиться результаты ваших подсчетов.");

// Types into a field as a user would: every character through a key press.
void type(QWidget* field, const QString& keys) {
    // Focus is set first because the tests also watch behaviour tied to the focused widget. The
    // text already in the field stays, so typing continues after it: "1aF" followed by new digits
    // becomes "1aF123456".
    field->setFocus();
    uitest::typeText(field, keys);
}

// Replaces the text of an editable base list by key presses alone. Selecting everything and
// pressing Backspace empties the field the way a user would, so the typed text does not join an
// earlier value. The Backspace makes no beep even on an empty field, which lets keyFilters count
// only the refused characters.
void typeBase(QComboBox* combo, const QString& keys) {
    combo->setFocus();
    combo->lineEdit()->selectAll();
    QTest::keyClick(combo, Qt::Key_Backspace);
    uitest::typeText(combo, keys);
}

} // namespace

// Each test function, and each row of its data table, gets a newly built main window from init and
// destroys it in cleanup, so no row depends on another. A typical test fills fields directly or by
// key presses, presses a run button, and compares the error text, the result field, the enabled
// states and the history lines. Setting text directly gets past the key filters, which is how the
// checks behind the buttons are reached with input that cannot be typed. Runs expected to raise a
// message box go through errorOf, which gives back the box's text or kNoErrorBox.
class MainWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TSistem> w;

    // Reads the memo afresh on each call, so a list taken before a run does not follow later
    // changes.
    QStringList history() const { return platform::memoLines(w->Memo1); }

    // Helper for the converter tests; it has parameters, and QtTest runs only slots without any.
    // The text is set without key events, so "1g" or base "a" arrives although the filters would
    // refuse those keys. The fields' length limits still apply. The click runs the conversion
    // before it returns, so callers can compare the results at once.
    void convert(const QString& number, const QString& from, const QString& to) {
        w->InNumber->setText(number);
        w->InSistem->setEditText(from);
        w->OutSistem->setEditText(to);
        w->BeginButton->click();
    }

private Q_SLOTS:
    // QtTest calls this before every test function and every data row, and skips the row if a
    // check here fails.
    void init() {
        w = std::make_unique<TSistem>();
        // Starts away from the screen corner on purpose: startState can then show that the window
        // went to the corner by itself.
        w->move(200, 150);
        w->show();
        // Key presses, focus and the activation tests depend on the window being active, so no
        // test body starts before that.
        QVERIFY2(QTest::qWaitForWindowActive(w.get()), "the main window becomes active at start");
    }

    // Runs after every row, also after a failed one. The window is destroyed before the check for
    // leftover modal windows, so neither carries over into the next row.
    void cleanup() {
        w.reset();
        UITEST_VERIFY_NO_UNEXPECTED_MODAL();
    }

    void startState() {
        // init moved the window to (200, 150), so finding it in the corner proves that becoming
        // active repositioned it.
        QCOMPARE(w->pos(), w->screen()->geometry().topLeft());
        // The height is compared with the window frame included, the width on the next line
        // without it. 281 is the height with the calculator hidden; checkBoxHeightAndTabStops
        // expects 403 with it shown.
        QCOMPARE(w->frameGeometry().height(), 281);
        QCOMPARE(w->width(), 545);
        // The title is compared exactly, including the 57 spaces between name and version.
        QCOMPARE(w->windowTitle(),
                 QStringLiteral("Таллирекс") + QString(57, u' ') + QStringLiteral("Версия 2.0"));
        QCOMPARE(history(), QStringList{kPlaceholderRu});
        // The two language buttons occupy the same rectangle, so exactly one of them may be shown.
        // isVisibleTo and isHidden look at the buttons' own state.
        QVERIFY2(w->Button1->isVisibleTo(w.get()) && w->Button3->isHidden(), "Russian at start");
        QCOMPARE(w->Button1->text(), QStringLiteral("&Enlish "));
        QCOMPARE(w->Button3->text(), QStringLiteral("&Русский"));
        QVERIFY2(!w->OutNumber->isEnabled() && !w->Label4->isEnabled(),
                 "result disabled until the first result");
        QVERIFY2(w->OutNumber->isReadOnly(), "the converter's result is read-only");
        QVERIFY2(w->Image1->isHidden(), "the cross is hidden at start");
        QVERIFY2(!w->CheckBox1->isChecked(), "calculator hidden at start");
        // Qt passes a parent's font on to its children. A bold group box would turn the fields
        // inside it bold unless they get a plain weight of their own, so both sides are checked.
        QVERIFY2(w->Label2->font().bold() && w->GroupBox1->font().bold(),
                 "labels and group captions are bold");
        QVERIFY2(!w->InNumber->font().bold() && !w->BeginButton->font().bold() &&
                     !w->CheckBox1->font().bold() && !w->InSistem->font().bold(),
                 "edits, lists, buttons and the check box are plain");
        QCOMPARE(w->Memo1->font().pixelSize(), 13);
        // Nine characters are needed for the longest accepted input, such as 123456789 in base 10.
        // The tighter limit of seven for larger bases is checked when the converter runs, not by
        // the field.
        QCOMPARE(w->InNumber->maxLength(), 9);
        QCOMPARE(w->InSistem->lineEdit()->maxLength(), 2);
        // The list holds bases 2 to 16 in order, so an item's index is its base minus 2: index 0
        // is "2" and index 14 is "16".
        QCOMPARE(w->InSistem->count(), 15);
        QCOMPARE(w->InSistem->itemText(0), QStringLiteral("2"));
        QCOMPARE(w->InSistem->itemText(14), QStringLiteral("16"));
    }

    // One row per control. Positions are relative to the control's parent, which is why the
    // coordinates start again at small values for the controls inside each group box.
    void geometry_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<bool>("autoSized");
        // autoSized defaults to false, meaning the whole rectangle must match. Label rows pass
        // true, because their real size depends on the font and only their position is exact.
        const auto row = [](const char* name, int x, int y, int width, int height, bool autoSized = false) {
            QTest::newRow(name) << QString::fromLatin1(name) << QRect(x, y, width, height) << autoSized;
        };
        row("GroupBox1", 8, 8, 433, 101);
        row("GroupBox2", 8, 112, 529, 113);
        row("CheckBox1", 16, 232, 241, 17);
        row("GroupBox3", 8, 256, 529, 113);
        // Button1 and Button3 have the same rectangle: they take turns in one place depending on
        // the language.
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
        QFETCH(QString, name);
        QFETCH(QRect, rect);
        QFETCH(bool, autoSized);
        // Looks the control up by its object name, also when it is hidden, so the calculator's
        // controls are measured without opening it. A missing name gives null, and the check below
        // ends the row before the pointer is used.
        auto* control = w->findChild<QWidget*>(name);
        QVERIFY2(control, "every control carries its name");
        if (!autoSized) {
            QCOMPARE(control->geometry(), rect);
            return;
        }
        // Labels size to their text: the place is fixed, the text is whole and one line high.
        auto* label = qobject_cast<QLabel*>(control);
        // A row marked autoSized for something other than a label stops here instead of
        // dereferencing null.
        QVERIFY(label);
        QCOMPARE(control->pos(), rect.topLeft());
        QVERIFY2(control->width() >= label->fontMetrics().horizontalAdvance(label->text()),
                 "caption not clipped");
        // A tolerance of 3 lets a label listed with height 13 measure 10 to 16, enough for font
        // differences but not for a second line of text.
        QVERIFY2(qAbs(control->height() - rect.height()) <= 3, "one line of the 11-pixel font");
        // right() is the last pixel column inside the label, x + width - 1, so it must be strictly
        // less than the parent's width.
        QVERIFY2(control->geometry().right() < control->parentWidget()->width(), "label inside its group");
    }

    // Successful conversions. The result is compared as text, so letter case and leading zeros
    // matter as much as the value.
    void convert_data() {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("result");
        QTest::newRow("ff hex to dec") << "ff"
                                       << "16"
                                       << "10"
                                       << "255";
        // Digits are accepted in either case with the same value; the result is written in
        // capitals, as in the 255 to FF row.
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
        // A one-digit result is expected with a zero in front: 1 gives "01" and, in the next row,
        // 0 gives "00". The longer "101" above gets no extra zero.
        QTest::newRow("1 keeps a leading zero") << "1"
                                                << "10"
                                                << "2"
                                                << "01";
        QTest::newRow("0 is 00") << "0"
                                 << "7"
                                 << "13"
                                 << "00";
        // Seven digits is the most accepted for base 16; the eight-digit form is refused in
        // convertErrors_data. 0x1234567 is 19088743.
        QTest::newRow("seven hex digits") << "1234567"
                                          << "16"
                                          << "10"
                                          << "19088743";
        // Base 10 may use all nine characters of the field, unlike base 11 and base 16, where
        // eight digits are already too many.
        QTest::newRow("nine decimal digits") << "123456789"
                                             << "10"
                                             << "16"
                                             << "75BCD15";
        // Nine ones in base 2 are 2^9 - 1 = 511.
        QTest::newRow("nine binary digits") << "111111111"
                                            << "2"
                                            << "10"
                                            << "511";
        // The base text is read as a decimal number, so "08" means 8 and 17 becomes 1*8 + 7 = 15.
        // The history must keep the base as entered: "17[08] = 15[10]".
        QTest::newRow("base text 08") << "17"
                                      << "08"
                                      << "10"
                                      << "15";
        // 0xFFFFFFF is 2^28 - 1, which is 28 ones in base 2. The result field must hold far more
        // characters than the input field allows.
        QTest::newRow("largest seven hex digits") << "FFFFFFF"
                                                  << "16"
                                                  << "2" << QString(28, u'1');
    }

    // The test shares its name with the three-argument helper, and the call inside the lambda
    // picks the helper by its arguments.
    void convert() {
        QFETCH(QString, number);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, result);
        // The missing error box is checked first, so a refused input shows up as its message text
        // and not as a puzzling wrong result.
        QCOMPARE(errorOf([&]() { convert(number, from, to); }), uitest::kNoErrorBox);
        QCOMPARE(w->OutNumber->text(), result);
        QVERIFY2(w->OutNumber->isEnabled() && w->Label4->isEnabled(), "a result enables the result field");
        QCOMPARE(history(),
                 (QStringList{kPlaceholderRu, number + u'[' + from + u"] = " + result + u'[' + to + u']'}));
    }

    // Many rows break several rules at once, because the expected message also fixes the order of
    // the checks: empty fields from left to right, characters of the number, range of the starting
    // base, range of the target base, length, and last whether each digit exists in the base.
    // Moving a check changes which message such a row gets.
    void convertErrors_data() {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("message");
        const QString numberEmpty = QStringLiteral("Вы не ввели число, которое вы хотите перевести!");
        const QString fromRange =
            QStringLiteral("Начальная система счисления должна входить в диапазон от 2 до 16!");
        const QString digit =
            QStringLiteral("В введенной вами системе счисления не может существовать такое число!");
        QTest::newRow("all empty") << ""
                                   << ""
                                   << "" << numberEmpty;
        QTest::newRow("number empty") << ""
                                      << "10"
                                      << "2" << numberEmpty;
        // Both bases are empty here, and the starting base must be reported first.
        QTest::newRow("from-base empty") << "1"
                                         << ""
                                         << ""
                                         << "Вы не ввели начальную систему счисления!";
        QTest::newRow("to-base empty") << "1"
                                       << "10"
                                       << ""
                                       << "Вы не ввели конечную систему счисления!";
        // "1g" is wrong and both bases are out of range; the bad character must win. Such text can
        // only be set directly, since the key filter refuses "g".
        QTest::newRow("pasted non-digit before range") << "1g"
                                                       << "99"
                                                       << "99"
                                                       << "Неверно введено начальное число!";
        // This is the Cyrillic letter, which looks like the Latin hex digit but is a different
        // character and must be refused.
        QTest::newRow("pasted Cyrillic a") << "а"
                                           << "16"
                                           << "10"
                                           << "Неверно введено начальное число!";
        // Both bases are out of range, so the row shows that the starting base is checked first.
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
                              << "1"
                              << "Конечная система счисления должна входить в диапазон от 2 до 16!";
        // The number has eight digits, too many for base 16, yet the target base is reported
        // because the ranges are checked before the length.
        QTest::newRow("to 17 before too long")
            << "12345678"
            << "16"
            << "17"
            << "Конечная система счисления должна входить в диапазон от 2 до 16!";
        QTest::newRow("eight hex digits") << "12345678"
                                          << "16"
                                          << "10"
                                          << "Заданное число слишком длинное! (сократите до 7 знаков)";
        // The limit counts digits, not size: 10000000 in base 11 is only 11^7 = 19487171, far
        // below the nine-digit 123456789 accepted in base 10.
        QTest::newRow("eight digits of base 11") << "10000000"
                                                 << "11"
                                                 << "10"
                                                 << "Заданное число слишком длинное! (сократите до 7 знаков)";
        // F does not exist in base 11 either, but the length is checked before the digits.
        QTest::newRow("too long before digit check")
            << "FFFFFFFF"
            << "11"
            << "10"
            << "Заданное число слишком длинное! (сократите до 7 знаков)";
        // A digit must be smaller than its base. The value equal to the base is the nearest
        // failing case: 2 in base 2, and below A in base 10 and f in base 15.
        QTest::newRow("2 in base 2") << "2"
                                     << "2"
                                     << "10" << digit;
        // The first digit is valid and the second is not, so checking only the leading digit would
        // let this pass.
        QTest::newRow("9 in base 8") << "19"
                                     << "8"
                                     << "10" << digit;
        QTest::newRow("A in base 10") << "A"
                                      << "10"
                                      << "16" << digit;
        QTest::newRow("g-free but f in base 15") << "f"
                                                 << "15"
                                                 << "10" << digit;
        // Base text that is not an integer gets a message of its own that quotes the text,
        // different from the range message.
        QTest::newRow("pasted base text") << "1"
                                          << "a"
                                          << "10"
                                          << "'a' is not a valid integer value";
        QTest::newRow("pasted to-base text") << "1"
                                             << "10"
                                             << "+"
                                             << "'+' is not a valid integer value";
    }

    void convertErrors() {
        QFETCH(QString, number);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, message);
        QCOMPARE(errorOf([&]() { convert(number, from, to); }), message);
        // A failed run adds no history line, whichever check stopped it.
        QCOMPARE(history(), QStringList{kPlaceholderRu});
        QVERIFY2(!w->OutNumber->isEnabled(), "a failed run enables nothing");
    }

    // Finds the point in a run where the old result is wiped: after the empty-field checks, but
    // before the bases are turned into numbers and range-checked.
    void failedRunAfterSuccess() {
        convert(QStringLiteral("ff"), QStringLiteral("16"), QStringLiteral("10"));
        // A failure before the result is cleared keeps the previous result...
        QCOMPARE(errorOf([&]() { convert(QString(), QStringLiteral("16"), QStringLiteral("10")); }),
                 QStringLiteral("Вы не ввели число, которое вы хотите перевести!"));
        QCOMPARE(w->OutNumber->text(), QStringLiteral("255"));
        // ...a range failure and a pasted base come after it and leave it empty.
        for (const auto& [from, message] :
             {std::pair{QStringLiteral("17"),
                        QStringLiteral("Начальная система счисления должна входить в диапазон от 2 до 16!")},
              std::pair{QStringLiteral("x"), QStringLiteral("'x' is not a valid integer value")}}) {
            // Each pass begins with a good run, so the field holds "255" again and an empty field
            // afterwards can only come from the failing run.
            convert(QStringLiteral("ff"), QStringLiteral("16"), QStringLiteral("10"));
            QCOMPARE(errorOf([&]() { convert(QStringLiteral("ff"), from, QStringLiteral("10")); }), message);
            QCOMPARE(w->OutNumber->text(), QString());
            QVERIFY2(w->OutNumber->isEnabled(), "the result field stays enabled");
        }
        // The placeholder, the first success and one success in each of the two loop passes make
        // four; the three failures added nothing.
        QCOMPARE(history().size(), 4);
        QCOMPARE(w->InNumber->text(), QStringLiteral("ff"));
    }

    void keyFilters() {
        // beepCount is a running total, so the test works with differences from this starting
        // value.
        const int beeps = platform::beepCount();
        // Six of these characters are refused, each with one beep: g, minus, dot, space, Z and the
        // Cyrillic letter. Hex digits pass in either case and stay as typed.
        type(w->InNumber, QStringLiteral("1g-. aF9Zж"));
        QCOMPARE(w->InNumber->text(), QStringLiteral("1aF9"));
        QCOMPARE(platform::beepCount() - beeps, 6);
        QTest::keyClick(w->InNumber, Qt::Key_Backspace);
        QCOMPARE(w->InNumber->text(), QStringLiteral("1aF"));
        // Escape beeps like a refused character, while the Backspace before it was silent; the
        // total therefore rises from 6 to 7 and not to 8.
        QTest::keyClick(w->InNumber, Qt::Key_Escape);
        QCOMPARE(platform::beepCount() - beeps, 7);
        // The field already holds three characters, so only six of these nine digits fit under the
        // limit of nine.
        type(w->InNumber, QStringLiteral("123456789"));
        QCOMPARE(w->InNumber->text(), QStringLiteral("1aF123456"));

        // Text that arrives whole is judged whole: an input method's commit, a key carrying "1\b".
        const auto judged = [](QWidget* field, const QString& expected, const std::function<void()>& send) {
            // Counted anew for each event, because the point is one beep for the whole text
            // however many characters it holds.
            const int before = platform::beepCount();
            send();
            // Base fields are combo boxes and number fields are line edits, so the text is read in
            // the way that suits the widget. A failed comparison leaves only this lambda; the test
            // is marked failed and goes on.
            QCOMPARE(qobject_cast<QLineEdit*>(field) ? qobject_cast<QLineEdit*>(field)->text()
                                                     : qobject_cast<QComboBox*>(field)->currentText(),
                     expected);
            QCOMPARE(platform::beepCount() - before, 1);
        };
        w->InNumber->clear();
        // Four refused characters in a single commit must beep once, not four times.
        judged(w->InNumber, QString(), [&]() {
            QInputMethodEvent commit;
            commit.setCommitString(QStringLiteral("zz-Ж"));
            QApplication::sendEvent(w->InNumber, &commit);
        });
        // The commit goes to the line edit inside the combo box, which is where an input method
        // delivers text for an editable list.
        judged(w->InSistem, QString(), [&]() {
            w->InSistem->setFocus();
            QInputMethodEvent commit;
            commit.setCommitString(QStringLiteral("Ж"));
            QApplication::sendEvent(w->InSistem->lineEdit(), &commit);
        });
        // The digit 1 alone would be accepted, but the control character in the same key text
        // makes the whole text refused, so the field stays empty.
        judged(w->InNumber, QString(), [&]() {
            QTest::sendKeyEvent(QTest::Click, w->InNumber, Qt::Key_1, QStringLiteral("1\b"), {});
        });
        // The opposite case: a commit made only of hex digits is inserted whole.
        QInputMethodEvent digits;
        digits.setCommitString(QStringLiteral("ff"));
        QApplication::sendEvent(w->InNumber, &digits);
        QCOMPARE(w->InNumber->text(), QStringLiteral("ff"));
        w->InNumber->clear();
        type(w->InNumber, QStringLiteral("1aF123456"));

        // All five editable base fields follow the same rule. WhatDo is left out because its text
        // cannot be edited.
        for (QComboBox* base : {w->InSistem, w->OutSistem, w->FirstSis, w->SecondSis, w->ThirdSis}) {
            const int before = platform::beepCount();
            // Base fields take decimal digits only, so A, which is valid in a number field, is
            // refused here along with x: two beeps, and "16" remains.
            typeBase(base, QStringLiteral("1xA6"));
            QCOMPARE(base->currentText(), QStringLiteral("16"));
            QCOMPARE(platform::beepCount() - before, 2);
            QTest::keyClick(base, Qt::Key_Backspace);
            QCOMPARE(base->currentText(), QStringLiteral("1"));
            // After "1" there is room for one more character, so 3 and 4 are dropped and "12" is
            // left.
            QTest::keyClicks(base, QStringLiteral("234"));
            QCOMPARE(base->currentText(), QStringLiteral("12"));
        }
        for (QLineEdit* number : {w->FirstNum, w->SecondNum}) {
            const int before = platform::beepCount();
            // Calculator operands hold eight characters, one fewer than the converter's field. Of
            // these keys the minus and G are refused with a beep; 7, 8 and 9 no longer fit and are
            // dropped silently, so the count is 2.
            type(number, QStringLiteral("f0-G123456789"));
            QCOMPARE(number->text(), QStringLiteral("f0123456"));
            QCOMPARE(platform::beepCount() - before, 2);
        }
        // Typing alone, accepted or refused, writes nothing to the history.
        QCOMPARE(history(), QStringList{kPlaceholderRu});
    }

    void baseFieldsDoNotCompleteTypedText() {
        // "1" typed stays "1" (a range error), never completed to an offered "10".
        w->CheckBox1->click();
        // An editable combo box in Qt completes typed text from its list by default, and the lists
        // contain 10 to 16, so "1" is the text where completion would show.
        for (QComboBox* base : {w->InSistem, w->OutSistem, w->FirstSis, w->SecondSis, w->ThirdSis}) {
            typeBase(base, QStringLiteral("1"));
            QCOMPARE(base->currentText(), QStringLiteral("1"));
        }
        typeBase(w->InSistem, QStringLiteral("1"));
        QCOMPARE(w->InSistem->currentText(), QStringLiteral("1"));
        type(w->InNumber, QStringLiteral("1"));
        typeBase(w->OutSistem, QStringLiteral("1"));
        // Enter runs the converter with base 1 still in place. Had it been completed to "10",
        // there would be no range error for the starting base.
        QCOMPARE(errorOf([&]() { QTest::keyClick(w->OutSistem, Qt::Key_Return); }),
                 QStringLiteral("Начальная система счисления должна входить в диапазон от 2 до 16!"));
    }

    void enterReachesTheRunButton() {
        type(w->InNumber, QStringLiteral("ff"));
        typeBase(w->InSistem, QStringLiteral("16"));
        typeBase(w->OutSistem, QStringLiteral("10"));
        QTest::keyClick(w->OutSistem, Qt::Key_Return);
        QCOMPARE(w->OutNumber->text(), QStringLiteral("255"));
        QCOMPARE(history().size(), 2);
        // Enter in a base field has to run the converter just as the button does, with the same
        // history line.
        QCOMPARE(history().last(), QStringLiteral("ff[16] = 255[10]"));
        QCOMPARE(w->OutSistem->count(), 15); // Enter added nothing to the list

        // In a calculator field Enter still runs the converter.
        w->CheckBox1->click();
        type(w->FirstNum, QStringLiteral("1"));
        // This is the keypad's Enter, a different key code from Return; both must work.
        QTest::keyClick(w->FirstNum, Qt::Key_Enter);
        // An identical run adds its line again; repeats are not merged.
        QCOMPARE(history().size(), 3);
        QCOMPARE(history().last(), QStringLiteral("ff[16] = 255[10]"));

        // A focused button is pressed by Enter.
        w->ClearBut->setFocus();
        QTest::keyClick(w->ClearBut, Qt::Key_Return);
        // The emptied number matters for the rest of the test: from here on, a run of the
        // converter shows the "no number" error, so a key press that starts it is easy to
        // recognise.
        QCOMPARE(w->InNumber->text(), QString());
        // With the number empty, Enter reaching the converter would raise an error box. No box
        // means the footer button itself handled the key.
        QCOMPARE(errorOf([&]() { QTest::keyClick(w->BitBtn3, Qt::Key_Return); }), uitest::kNoErrorBox);
        QVERIFY2(history().size() > 3, "Enter on the footer button appends the footer");

        // In the history Enter starts a new line.
        const int lines = static_cast<int>(history().size());
        w->Memo1->setFocus();
        // The memo keeps Enter for itself: one more line appears and no conversion is started.
        QTest::keyClick(w->Memo1, Qt::Key_Return);
        QCOMPARE(history().size(), lines + 1);

        // Enter on the check box reaches the run button too.
        QCOMPARE(errorOf([&]() { QTest::keyClick(w->CheckBox1, Qt::Key_Return); }),
                 QStringLiteral("Вы не ввели число, которое вы хотите перевести!"));
    }

    // Clearing affects the four converter fields and the result's label, but not the history and
    // not the enabled state of the result field.
    void clearButton() {
        convert(QStringLiteral("ff"), QStringLiteral("16"), QStringLiteral("10"));
        w->ClearBut->click();
        QCOMPARE(w->InNumber->text(), QString());
        QCOMPARE(w->OutNumber->text(), QString());
        QCOMPARE(w->InSistem->currentText(), QString());
        QCOMPARE(w->OutSistem->currentText(), QString());
        QVERIFY2(!w->Label4->isEnabled(), "clearing disables the result's label");
        QVERIFY2(w->OutNumber->isEnabled(), "the result field keeps its state");
        QCOMPARE(history().size(), 2);
    }

    void activation() {
        // Used as a second window of the same program, so that the main window can lose activation
        // and get it back.
        auto* help = w->Form2();
        // Activation rewrites an edited placeholder and brings the window back to the corner.
        platform::setMemoLine(w->Memo1, 0, QStringLiteral("edited"));
        w->move(300, 200);
        help->show();
        help->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(help));
        // Losing activation must change nothing; the placeholder is rewritten only when the main
        // window becomes active again.
        QCOMPARE(platform::memoLine(w->Memo1, 0), QStringLiteral("edited"));
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        QCOMPARE(platform::memoLine(w->Memo1, 0), kPlaceholderRu);
        QCOMPARE(w->pos(), w->screen()->geometry().topLeft());
        // Hidden before the second half, so that the only window competing for activation there is
        // the error box.
        help->hide();

        // An error box closing hands activation back, but that is no activation of ours.
        platform::setMemoLine(w->Memo1, 0, QStringLiteral("edited again"));
        w->move(300, 200);
        // The empty number is a simple way to raise an error box and have it closed again.
        QCOMPARE(errorOf([&]() { w->BeginButton->click(); }),
                 QStringLiteral("Вы не ввели число, которое вы хотите перевести!"));
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        // Both effects of activation must be missing: the edited line stays, and the window
        // remains at (300, 200) where the user put it.
        QCOMPARE(platform::memoLine(w->Memo1, 0), QStringLiteral("edited again"));
        QCOMPARE(w->pos(), QPoint(300, 200));
    }

    void tabOrder() {
        // Sends Tab to whichever widget has the focus and notes where it lands, so the names show
        // the real path, with disabled and hidden controls left out.
        const auto tabs = [this](QWidget* start, int count) {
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
        // Shows the calculator so that its fields join the Tab order.
        w->CheckBox1->click();
        // A successful conversion enables OutNumber, which can then take its place between
        // BeginButton and ClearBut, as the last check expects. No calculation is run, so ThirdNum
        // stays disabled and is missing from the list below.
        convert(QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("2"));
        QCOMPARE(
            tabs(w->CheckBox1, 11).join(u' '),
            QStringLiteral("FirstNum FirstSis WhatDo SecondNum SecondSis ThirdSis Button4 Button5 InNumber "
                           "InSistem OutSistem"));
        QCOMPARE(tabs(w->BeginButton, 2).join(u' '), QStringLiteral("OutNumber ClearBut"));
    }

    // ---- calculator ----

    void calculate(const QString& first, const QString& firstBase, int operation, const QString& second,
                   const QString& secondBase, const QString& resultBase) {
        // Helper shared by the calculator tests; its parameters keep QtTest from running it as a
        // test. Like convert, it sets the text directly and gets past the key filters.
        w->FirstNum->setText(first);
        w->FirstSis->setEditText(firstBase);
        // An operation of -1 leaves nothing selected, which is how the missing-operation rows are
        // made.
        w->WhatDo->setCurrentIndex(operation);
        w->SecondNum->setText(second);
        w->SecondSis->setEditText(secondBase);
        w->ThirdSis->setEditText(resultBase);
        w->Button4->click();
    }

    // Results up to 7FFFFFFF (2147483647) are shown, while operands may go up to FFFFFFFF. The
    // rows with an empty result are chosen so that a sum or product cut to 32 bits would give a
    // wrong answer instead of the too-big text.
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
        // Each operand has its own base: 255 + 1 = 256, which is 100 in base 16.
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
        // Eight hex digits are accepted here, although the converter stops at seven.
        QTest::newRow("12345678[16] accepted") << "12345678"
                                               << "16" << 0 << "0"
                                               << "2"
                                               << "16"
                                               << "12345678";
        // The highest result still shown; adding 1 to it, in a later row, is already too big.
        QTest::newRow("largest result") << "7FFFFFFF"
                                        << "16" << 0 << "0"
                                        << "10"
                                        << "10"
                                        << "2147483647";
        // Both operands lie above the largest allowed result, but only the difference, 1, has to
        // fit. It is shown as "01".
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
        // ff is 255 and 12 in base 3 is 5, so the product is 1275, written 1202020 in base 3.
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
        // 65535 * 65535 = 4294836225 still fits in 32 unsigned bits but exceeds 2147483647, so the
        // limit on results has to be tested and not only overflow.
        QTest::newRow("FFFF*FFFF too big") << "FFFF"
                                           << "16" << 2 << "FFFF"
                                           << "16"
                                           << "16"
                                           << "";
        // 65536 * 65536 is exactly 2^32, whose low 32 bits are zero; a product kept in 32 bits
        // would appear as "00".
        QTest::newRow("10000*10000 too big, not 00") << "10000"
                                                     << "16" << 2 << "10000"
                                                     << "16"
                                                     << "16"
                                                     << "";
        // 4294967295 + 2 = 2^32 + 1, which would wrap to 1 in 32 bits and appear as "01".
        QTest::newRow("FFFFFFFF+2 too big, not 01") << "FFFFFFFF"
                                                    << "16" << 0 << "2"
                                                    << "10"
                                                    << "16"
                                                    << "";
        // The largest possible product, (2^32 - 1)^2, is above the signed 64-bit range but within
        // the unsigned one, so the type that holds the product matters.
        QTest::newRow("largest product") << "FFFFFFFF"
                                         << "16" << 2 << "FFFFFFFF"
                                         << "16"
                                         << "2"
                                         << "";
        // Subtracting zero leaves an operand that was accepted but is too large as a result.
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
        // A too-big answer is not an error: both outcomes must finish without a message box.
        QCOMPARE(errorOf([&]() { calculate(first, firstBase, operation, second, secondBase, resultBase); }),
                 uitest::kNoErrorBox);
        // The too-big text goes into the result field itself. In a fresh window the field stays
        // disabled, and no history line is written.
        if (result.isEmpty()) {
            QCOMPARE(w->ThirdNum->text(), QStringLiteral("Слишком большой ответ"));
            QVERIFY2(!w->ThirdNum->isEnabled() && !w->Label9->isEnabled(),
                     "a too-big answer enables nothing");
            QCOMPARE(history(), QStringList{kPlaceholderRu});
            return;
        }
        QCOMPARE(w->ThirdNum->text(), result);
        QVERIFY2(w->ThirdNum->isEnabled() && w->Label9->isEnabled(), "a result enables the result field");
        // The sign is taken from the list, so this test does not depend on its spelling;
        // calculatorHistoryLine checks a complete line literally.
        const QString op = w->WhatDo->itemText(operation);
        QCOMPARE(history().last(), first + u'[' + firstBase + u"] " + op + u' ' + second + u'[' + secondBase +
                                       u"] = " + result + u'[' + resultBase + u']');
        QCOMPARE(history().size(), 2);
    }

    void calculatorHistoryLine() {
        w->CheckBox1->click();
        calculate(QStringLiteral("1"), QStringLiteral("2"), 0, QStringLiteral("1"), QStringLiteral("2"),
                  QStringLiteral("2"));
        QCOMPARE(history().last(), QStringLiteral("1[2] + 1[2] = 10[2]"));
        // A later too-big answer keeps the field enabled and writes no line.
        calculate(QStringLiteral("FFFF"), QStringLiteral("16"), 2, QStringLiteral("FFFF"),
                  QStringLiteral("16"), QStringLiteral("16"));
        // The text replaces the earlier "10" while the field keeps the enabled state that the
        // first result gave it.
        QCOMPARE(w->ThirdNum->text(), QStringLiteral("Слишком большой ответ"));
        QVERIFY2(w->ThirdNum->isEnabled(), "enabled state kept");
        QCOMPARE(history().size(), 2);
    }

    // As in convertErrors_data, rows with several mistakes fix the order of the checks.
    // resultCleared tells whether the old result must be gone: failures for empty fields or bad
    // characters come before the wipe, those for ranges, digits and a negative difference after
    // it.
    void calculatorErrors_data() {
        QTest::addColumn<QStringList>("fields"); // first, base, second, base, result base
        QTest::addColumn<int>("operation");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("resultCleared");
        const auto row = [](const char* name, QStringList fields, int operation, const char* message,
                            bool cleared) {
            // The messages are plain char literals with Russian text, so they are decoded as UTF-8
            // before they enter the QString column.
            QTest::newRow(name) << fields << operation << QString::fromUtf8(message) << cleared;
        };
        row("all empty", {"", "", "", "", ""}, -1, "Вы не ввели первое число!", false);
        row("first base empty", {"1", "", "1", "2", "2"}, 0, "Вы не ввели систему счисления первого числа!",
            false);
        // The second number and both remaining bases are empty as well; the operation is asked for
        // before them.
        row("no operation", {"1", "2", "", "", ""}, -1, "Вы не ввели действие!", false);
        row("second empty", {"1", "2", "", "2", "2"}, 0, "Вы не ввели второе число!", false);
        row("second base empty", {"1", "2", "1", "", ""}, 0, "Вы не ввели систему счисления второго числа!",
            false);
        row("result base empty", {"1", "2", "1", "2", ""}, 0,
            "Вы не ввели систему счисления, в которой вы хотите получить результат!", false);
        // A trailing space counts as a wrong character and is not trimmed. The second number and
        // all bases are wrong too, so the first number is shown to be checked first.
        row("pasted first", {"1 ", "99", "g", "99", "99"}, 0, "Неверно введено первое число!", false);
        // A minus sign is refused as a character, so operands cannot be negative.
        row("pasted second", {"1", "99", "-1", "99", "99"}, 1, "Неверно введено второе число!", false);
        // All three bases are out of range and the first is reported. From the range checks on,
        // the old result has been wiped.
        row("first base 1", {"1", "1", "1", "17", "0"}, 0,
            "Система счисления первого числа должна входить в диапазон от 2 до 16!", true);
        row("second base 17", {"1", "2", "1", "17", "0"}, 0,
            "Система счисления второго числа должна входить в диапазон от 2 до 16!", true);
        // Both numbers hold a 2 in base 2, which is also wrong, but the three ranges are checked
        // before any digit.
        row("result base 0", {"2", "2", "2", "2", "0"}, 0,
            "Система счисления, в которой вы хотите получить ответ должна входить в диапазон от 2 до 16!",
            true);
        row("first digit", {"2", "2", "1", "2", "2"}, 0,
            "В введенной вами системе счисления не может существовать первое число!", true);
        // G is no hex digit at all, so this fails in the early character check and the old result
        // stays. In the next row A is a hex digit that is too large for base 10, which is found
        // only after the wipe.
        row("second digit", {"1", "2", "G0", "16", "2"}, 2, "Неверно введено второе число!", false);
        row("second digit too big", {"1", "2", "A", "10", "2"}, 2,
            "В введенной вами системе счисления не может существовать второе число!", true);
        // A difference below zero is refused with an error box; an equal pair such as 5-5 is
        // accepted and gives "00".
        row("3-5", {"3", "10", "5", "10", "10"}, 1, "Первое число меньше второго!", true);
        row("pasted base", {"1", "2", "1", "2", "x"}, 0, "'x' is not a valid integer value", true);
    }

    void calculatorErrors() {
        QFETCH(QStringList, fields);
        QFETCH(int, operation);
        QFETCH(QString, message);
        QFETCH(bool, resultCleared);
        w->CheckBox1->click();
        // Puts "10" into the result field first; without an old result, nothing could tell a wiped
        // field from an untouched one.
        calculate(QStringLiteral("1"), QStringLiteral("2"), 0, QStringLiteral("1"), QStringLiteral("2"),
                  QStringLiteral("2"));
        QCOMPARE(w->ThirdNum->text(), QStringLiteral("10"));
        // The operation sits between the fields in the call but has its own column, so fields[2]
        // to fields[4] follow it.
        QCOMPARE(
            errorOf([&]() { calculate(fields[0], fields[1], operation, fields[2], fields[3], fields[4]); }),
            message);
        QCOMPARE(w->ThirdNum->text(), resultCleared ? QString() : QStringLiteral("10"));
        // The placeholder and the good run's line; the failed run added none.
        QCOMPARE(history().size(), 2);
        // The faulty input is left for the user to correct, including a trailing space as in "1 ".
        QCOMPARE(w->FirstNum->text(), fields[0]);
    }

    void calculatorClear() {
        w->CheckBox1->click();
        // A real result is needed first, so that the result field and its label are enabled and
        // the effect of clearing on each can be seen.
        calculate(QStringLiteral("1"), QStringLiteral("2"), 2, QStringLiteral("1"), QStringLiteral("2"),
                  QStringLiteral("2"));
        w->Button5->click();
        for (QLineEdit* field : {w->FirstNum, w->SecondNum, w->ThirdNum})
            QCOMPARE(field->text(), QString());
        for (QComboBox* base : {w->FirstSis, w->SecondSis, w->ThirdSis})
            QCOMPARE(base->currentText(), QString());
        // -1 means no operation is chosen, the same state as at start, so a run right after
        // clearing has no operation left over.
        QCOMPARE(w->WhatDo->currentIndex(), -1);
        QVERIFY2(!w->Label9->isEnabled() && w->ThirdNum->isEnabled(), "only the label is disabled");
        QCOMPARE(history().size(), 2);
    }

    void checkBoxHeightAndTabStops() {
        QCOMPARE(w->WhatDo->count(), 3);
        QVERIFY2(!w->WhatDo->isEditable(), "the operation is chosen, not typed");
        QCOMPARE(w->WhatDo->currentIndex(), -1);
        w->FirstNum->setText(QStringLiteral("7"));
        // The check box starts unchecked, so the three clicks give on, off, on. Showing the
        // calculator twice proves that hiding it can be undone completely.
        for (const bool checked : {true, false, true}) {
            w->CheckBox1->click();
            QCOMPARE(w->CheckBox1->isChecked(), checked);
            // Showing the calculator adds 122 pixels to the framed height, and hiding it takes the
            // same amount away.
            QCOMPARE(w->frameGeometry().height(), checked ? 403 : 281);
            QCOMPARE(w->GroupBox3->isVisible(), checked);
            // The list type is spelled out because the controls have different pointer types, from
            // which no common element type could be deduced.
            for (QWidget* control : std::initializer_list<QWidget*>{w->FirstNum, w->FirstSis, w->WhatDo,
                                                                    w->SecondNum, w->SecondSis, w->ThirdSis,
                                                                    w->ThirdNum, w->Button4, w->Button5})
                QVERIFY2(
                    bool(control->focusPolicy() & Qt::TabFocus) == checked,
                    qPrintable(control->objectName() + QStringLiteral(" is a tab stop exactly while shown")));
        }
        // Hiding and showing the calculator keeps what was typed into it.
        QCOMPARE(w->FirstNum->text(), QStringLiteral("7"));
        QVERIFY2(w->GroupBox3->geometry().bottom() < w->height(),
                 "the whole calculator is inside the window");
    }

    void helpWindowHandsActivationBack() {
        // Opened so that the height check near the end can show that the calculator stays visible
        // after help closes.
        w->CheckBox1->click();
        w->move(300, 200);
        platform::setMemoLine(w->Memo1, 0, QStringLiteral("edited"));
        w->HelpBut->click();
        auto* help = w->Form2();
        // Help must not be modal, since the next steps activate the main window while help is
        // still open.
        QVERIFY2(help->isVisible() && !help->isModal(), "help opens beside the main window");
        QVERIFY(QTest::qWaitForWindowActive(help));
        // Clicking the main window while help stays open is an activation.
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        // The window was moved and its placeholder edited before help opened; both being restored
        // shows that the activation was noticed.
        QCOMPARE(w->pos(), w->screen()->geometry().topLeft());
        QCOMPARE(platform::memoLine(w->Memo1, 0), kPlaceholderRu);
        QVERIFY2(help->isVisible(), "help stays open behind");

        // Sets up the second way back: closing help with its own button instead of clicking the
        // main window.
        help->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(help));
        w->move(300, 200);
        platform::setMemoLine(w->Memo1, 0, QString());
        help->Button1->click();
        QVERIFY2(!help->isVisible(), "the close button hides help");
        // Checked before waiting for the activation, so the placeholder must already be back when
        // the click returns.
        QCOMPARE(platform::memoLine(w->Memo1, 0), kPlaceholderRu);
        QCOMPARE(w->frameGeometry().height(), 403);
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        QCOMPARE(w->pos(), w->screen()->geometry().topLeft());
    }

    void hiddenKeys() {
        w->HelpBut->setFocus();
        // onModal tells whether a modal window opened during the typing. If one did, the second
        // function closes it, so the test fails instead of hanging.
        QVERIFY2(!uitest::onModal([&]() { uitest::typeText(w->HelpBut, QStringLiteral("tжA")); },
                                  [](QWidget* modal) { modal->close(); }),
                 "only the exact hidden keys open the author window");
        QVERIFY2(!w->Form2()->isVisible(), "typing on the help button is no click");
        for (const QString& key : {QStringLiteral("T"), QStringLiteral("Ж")}) {
            // Each hidden key flips the cross, so the expected state is the opposite of this one:
            // the first pass shows it and the second hides it.
            const bool crossBefore = w->Image1->isVisible();
            w->move(300, 200);
            // Filled in while the window is open and compared with Form3 afterwards, to be sure
            // that the modal window was the right one.
            QWidget* seen = nullptr;
            // The key press does not return until the modal window closes, so everything to be
            // tried inside it happens in the second function.
            const bool opened = uitest::onModal([&]() { uitest::typeText(w->HelpBut, key); },
                                                [&](QWidget* modal) {
                                                    seen = modal;
                                                    auto* ok = w->Form3()->Button1;
                                                    // Neither an ordinary letter nor the hidden key
                                                    // itself may close the author window; the visibility
                                                    // check after Escape covers these keys too.
                                                    uitest::typeText(ok, QStringLiteral("t") + key);
                                                    QTest::keyClick(ok, Qt::Key_Escape);
                                                    QVERIFY2(modal->isVisible(), "Escape does not close it");
                                                    QTest::keyClick(ok, Qt::Key_Return);
                                                });
            QVERIFY2(opened && seen == w->Form3(), "the hidden key opens the author window modally");
            QVERIFY2(!w->Form3()->isVisible(), "Enter closes the author window");
            QCOMPARE(w->Image1->isVisible(), !crossBefore);
            QVERIFY(QTest::qWaitForWindowActive(w.get()));
            // Closing the author window counts as an activation and brings the window back to the
            // corner, unlike closing an error box.
            QCOMPARE(w->pos(), w->screen()->geometry().topLeft());
        }
        QVERIFY2(!w->Image1->isVisible(), "the second key hid the cross again");
        // The picture is 9 by 18 pixels, much smaller than the 25 by 65 area that geometry_data
        // gives the control.
        QCOMPARE(w->Image1->pixmap().size(), QSize(9, 18));
    }

    void closingTheMainWindowEndsTheProgram() {
        // Run the program's event loop: closing the main window must end it even while help is open.
        QSignalSpy lastClosed(qApp, &QGuiApplication::lastWindowClosed);
        // A timer of zero length runs its function once the event loop has started; closing the
        // window before exec would not test how the loop ends.
        QTimer act;
        act.setSingleShot(true);
        bool helpOpenAtClose = false;
        connect(&act, &QTimer::timeout, this, [this, &helpOpenAtClose]() {
            w->HelpBut->click();
            w->Button2->click();
            // Read in the same function, right after the close click, because once the loop has
            // ended it could no longer be told whether help was open at that moment.
            helpOpenAtClose = w->Form2()->isVisible() && !w->isVisible();
        });
        // Limits the wait to five seconds: if closing the main window did not end the loop, exec
        // would block the whole test run.
        QTimer giveUp;
        giveUp.setSingleShot(true);
        bool gaveUp = false;
        connect(&giveUp, &QTimer::timeout, this, [&gaveUp]() {
            gaveUp = true;
            QApplication::quit();
        });
        act.start(0);
        giveUp.start(5000);
        QApplication::exec();
        // The loop returns in either case, so the flag tells a real end from the timeout.
        QVERIFY2(!gaveUp, "the event loop ends when the main window closes");
        QVERIFY2(helpOpenAtClose, "help was still open when the main window closed");
        // Two windows were open, but the signal must come exactly once.
        QCOMPARE(lastClosed.count(), 1);
    }
};

// The class uses Q_OBJECT inside a .cpp file, so the output of moc for it has to be included here,
// after the full class definition.
TALLIREX_UI_TEST_MAIN(MainWindowTest)
#include "mainwindow_test.moc"
