// The Russian/English switch of the main window, driven through its buttons on the offscreen platform.

#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "memo.h"
#include "uitest.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <memory>

using uitest::errorOf;

namespace {

// While English is on, this stands in front of the help's title line and of the author text's
// first line, neither of which is translated.
const QString kNotice = QStringLiteral("only russian version...");
// The leading spaces belong to the line, and the tests compare whole lines.
const QString kHelpTitle = QString(60, u' ') + QStringLiteral("-=Tallirex 2=-");
// The history line for ff from base 16 to base 10: 15 * 16 + 15 = 255.
const QString kConversion = QStringLiteral("ff[16] = 255[10]");

// Works on its own copy, so the caller's list stays as the reference for later comparisons. The
// index must exist in the list.
QStringList replaced(QStringList list, int index, const QString& text) {
    list[index] = text;
    return list;
}

} // namespace

// Drives a real main window through its language buttons and compares what it shows with fixed
// texts. Each data row gets a new window, which starts in Russian. The private helpers click, and
// check the result of the click; caption() turns a name from the tables into the text now on
// screen.
class LanguageTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TSistem> w;

    // The text a row of the caption table names: a window's title, a control's caption, or the
    // placeholder line ("Memo1"); "Form2.Button1" is a side window's control.
    QString caption(const QString& key) const {
        // Keys that are not plain controls of the main window are settled first. "Form2.Button1"
        // needs its own branch because the main window has a Button1 too.
        if (key == u"Sistem")
            return w->windowTitle();
        if (key == u"Memo1")
            return platform::memoLine(w->Memo1, 0);
        if (key == u"Form2")
            return w->Form2()->windowTitle();
        if (key == u"Form3")
            return w->Form3()->windowTitle();
        if (key == u"Form2.Button1")
            return w->Form2()->Button1->text();
        if (key == u"Form3.Button1")
            return w->Form3()->Button1->text();
        // An unknown name gives null, and qobject_cast passes null through, so it ends at the last
        // return.
        auto* control = w->findChild<QWidget*>(key);
        if (auto* box = qobject_cast<QGroupBox*>(control))
            return box->title();
        if (auto* label = qobject_cast<QLabel*>(control))
            return label->text();
        // QAbstractButton covers push buttons and check boxes alike.
        if (auto* button = qobject_cast<QAbstractButton*>(control))
            return button->text();
        // No caption equals this text, so a renamed or removed control fails the comparison with
        // its name in the log.
        return QStringLiteral("<no captioned control ") + key + u'>';
    }

    // A failed QVERIFY2 in a helper returns from the helper only; the test is marked as failed but
    // its next lines still run.
    void toEnglish() {
        uitest::click(w->Button1);
        QVERIFY2(w->english(), "the English button switches to English");
    }

    void toRussian() {
        uitest::click(w->Button3);
        QVERIFY2(!w->english(), "the Russian button switches back");
    }

    // Clicks only when the language differs, because the button of the current language is hidden.
    void setLanguage(bool english) {
        if (english != w->english())
            english ? toEnglish() : toRussian();
    }

    // Exactly one of the two is shown, the one that leads to the other language. isVisibleTo asks
    // about the button's state within the window, whether or not the window itself is on screen.
    void buttonsShow(bool english) {
        QCOMPARE(w->Button1->isVisibleTo(w.get()), !english);
        QCOMPARE(w->Button3->isVisibleTo(w.get()), english);
    }

    // FFFF[16] * FFFF[16] is past the largest result, whatever the result's base.
    void multiplyTooBig(const QString& resultBase) {
        // A click toggles the box, so it is clicked only when the calculator is off; a second call
        // in the same test would otherwise hide it.
        if (!w->CheckBox1->isChecked())
            uitest::click(w->CheckBox1);
        w->FirstNum->setFocus();
        // Without clearing, a repeated call would type after the digits of the previous one.
        w->FirstNum->clear();
        uitest::typeText(w->FirstNum, QStringLiteral("FFFF"));
        w->SecondNum->setFocus();
        w->SecondNum->clear();
        uitest::typeText(w->SecondNum, QStringLiteral("FFFF"));
        w->FirstSis->setEditText(QStringLiteral("16"));
        w->SecondSis->setEditText(QStringLiteral("16"));
        w->ThirdSis->setEditText(resultBase);
        w->WhatDo->setCurrentIndex(w->WhatDo->findText(QStringLiteral("*")));
        // The product, 4294836225, is refused without an error box; the callers look for the text
        // in ThirdNum instead.
        QCOMPARE(errorOf([this]() { uitest::click(w->Button4); }), uitest::kNoErrorBox);
    }

private Q_SLOTS:
    // Waiting for activation matters because keyboard focus and accelerators work only in the
    // active window.
    void init() {
        w = std::make_unique<TSistem>();
        w->show();
        QVERIFY2(QTest::qWaitForWindowActive(w.get()), "the main window becomes active at start");
    }

    void cleanup() {
        // The window goes first, so the check for leftover dialogs also covers any that appear
        // while it closes.
        w.reset();
        UITEST_VERIFY_NO_UNEXPECTED_MODAL();
    }

    // Texts are compared character for character, including '&' marks, padding and trailing
    // spaces.
    void captions_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("russian");
        QTest::addColumn<QString>("english");
        // The key also names the data row, so a failure tells which control is wrong.
        const auto row = [](const char* key, const QString& russian, const QString& english) {
            QTest::newRow(key) << QString::fromLatin1(key) << russian << english;
        };
        row("Sistem", QStringLiteral("Таллирекс") + QString(57, u' ') + QStringLiteral("Версия 2.0"),
            QStringLiteral("Tallirex") + QString(64, u' ') + QStringLiteral("ver2.0"));
        row("GroupBox1", "КОНВЕРТОР", "TRANSFORMATION");
        row("Label2", "Какое число:", "What number:");
        row("Label1", "Из какой системы:", "From what sistem:");
        row("Label3", "В какую систему:", "In what sistem");
        row("Label4", "Получилось:", "Result:");
        // In English this takes Alt+E, the key of the English button, which is hidden by then.
        row("ClearBut", "&Очистить", "Cl&ear");
        row("GroupBox2", "ИСТОРИЯ", "HISTORY");
        // The first history line. It is translated in place, while conversion results below it
        // stay as they are.
        row("Memo1", "Здесь будут выводиться результаты ваших подсчетов.", "Here will be show your results.");
        row("BitBtn1", "&Сохранить", "&Save");
        row("BitBtn2", "&Шрифт", "&Font");
        row("BitBtn3", "&Печать", "&Print");
        row("CheckBox1", "Отображать КАЛЬКУЛЯТОР", "Show CALCULATOR");
        row("GroupBox3", "КАЛЬКУЛЯТОР", "CALCULATOR");
        row("Label5", "Первое число:", "First number:");
        row("Label6", "Второе число:", "Second number:");
        row("Label9", "Получилось:", "Result:");
        row("Label10", "Действие", "What do");
        row("Label11", "Какой системы:", "Which sistem:");
        row("Label12", "Какой системы:", "Which sistem:");
        row("Label13", "В какую систему:", "In what sistem:");
        row("Button5", "О&чистить", "Cle&ar");
        row("Button2", "&Выход", "&Close");
        row("Form2.Button1", "&Закрыть", "&Close");
        // Texts the switch leaves alone.
        row("Button1", "&Enlish ", "&Enlish ");
        row("Button3", "&Русский", "&Русский");
        row("Form2", "Помошь", "Помошь");
        row("Form3", "Ещё кое-что...", "Ещё кое-что...");
        row("Form3.Button1", "&Ok", "&Ok");
    }

    void captions() {
        QFETCH(QString, key);
        QFETCH(QString, russian);
        QFETCH(QString, english);
        QCOMPARE(caption(key), russian);
        // Twice round, so that a switch that only works once shows.
        for (int round = 0; round < 2; ++round) {
            toEnglish();
            QCOMPARE(caption(key), english);
            toRussian();
            QCOMPARE(caption(key), russian);
        }
    }

    // Qt takes a button's shortcut from the letter after '&'. With the same letter on both, the
    // key would be ambiguous and would click neither. The pairs are О and ч in Russian, e and a in
    // English.
    void clearButtonsKeepDistinctAccelerators() {
        for (const bool english : {false, true}) {
            setLanguage(english);
            QVERIFY2(w->ClearBut->shortcut() != w->Button5->shortcut(), "each clear button has its own key");
        }
    }

    void noticeOnHelpAndAuthorTexts() {
        QPlainTextEdit* help = w->Form2()->Memo1;
        QPlainTextEdit* note = w->Form3()->Memo1;
        // Kept as one string besides the list of lines, so the way back to Russian is checked for
        // the entire help text.
        const QString helpAtStart = help->toPlainText();
        const QStringList helpLines = platform::memoLines(help);
        const QStringList noteLines = platform::memoLines(note);
        // value() gives an empty string when the line is missing, so a short text fails the
        // comparison instead of stopping the program.
        QCOMPARE(helpLines.value(1), kHelpTitle);
        QCOMPARE(noteLines.value(0), QString(5, u' '));

        toEnglish();
        QCOMPARE(platform::memoLines(help), replaced(helpLines, 1, kNotice + kHelpTitle));
        QCOMPARE(platform::memoLines(note), replaced(noteLines, 0, kNotice + QString(5, u' ')));
        toRussian();
        QCOMPARE(help->toPlainText(), helpAtStart);
        // The two texts return differently: the help gets its title line back, while the author
        // text's first line ends up empty, without its five spaces.
        QCOMPARE(platform::memoLines(note), replaced(noteLines, 0, QString()));

        // The second time round the note's first line is already empty; nothing piles up.
        toEnglish();
        QCOMPARE(platform::memoLines(help), replaced(helpLines, 1, kNotice + kHelpTitle));
        // The line starts empty this time, so the notice stands alone, without the five spaces of
        // the first round.
        QCOMPARE(platform::memoLines(note), replaced(noteLines, 0, kNotice));
        toRussian();
        QCOMPARE(help->toPlainText(), helpAtStart);
        QCOMPARE(platform::memoLines(note), replaced(noteLines, 0, QString()));
    }

    // The help and author windows are built when first needed; a switch made before anyone looked at
    // them still reaches them.
    void sideWindowsFirstReachedAfterASwitch() {
        // Nothing may call Form2() or Form3() before this click, or the windows would already
        // exist and the test would repeat the previous one.
        toEnglish();
        QCOMPARE(w->Form2()->Button1->text(), QStringLiteral("&Close"));
        QCOMPARE(platform::memoLine(w->Form2()->Memo1, 1), kNotice + kHelpTitle);
        QCOMPARE(platform::memoLine(w->Form3()->Memo1, 0), kNotice + QString(5, u' '));
        toRussian();
        QCOMPARE(w->Form2()->Button1->text(), QStringLiteral("&Закрыть"));
        QCOMPARE(platform::memoLine(w->Form2()->Memo1, 1), kHelpTitle);
        QCOMPARE(platform::memoLine(w->Form3()->Memo1, 0), QString());
    }

    void buttonsSwapAndHistoryKeepsItsLines() {
        w->InNumber->setText(QStringLiteral("ff"));
        w->InSistem->setEditText(QStringLiteral("16"));
        w->OutSistem->setEditText(QStringLiteral("10"));
        uitest::click(w->BeginButton);
        // The placeholder is read before the switch, to be compared with the line that comes back
        // at the end.
        const QString ru = caption(QStringLiteral("Memo1"));
        buttonsShow(false);

        toEnglish();
        buttonsShow(true);
        // Both buttons occupy the same place, so the swap looks like one button changing its
        // caption.
        QCOMPARE(w->Button3->geometry(), w->Button1->geometry());
        QCOMPARE(platform::memoLines(w->Memo1),
                 (QStringList{QStringLiteral("Here will be show your results."), kConversion}));
        toRussian();
        buttonsShow(false);
        QCOMPARE(platform::memoLines(w->Memo1), (QStringList{ru, kConversion}));
    }

    void switchByAccelerator() {
        // Alt+E on the English button, Alt+Р on the Russian one; the click follows a short animation.
        QTest::keyClick(w->InNumber, Qt::Key_E, Qt::AltModifier);
        QTRY_VERIFY2(w->english(), "Alt+E switches to English");
        // Qt has no named key for Cyrillic letters, so the key code is the letter's Unicode value.
        // The event goes to whichever widget has the focus after the first switch.
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), static_cast<Qt::Key>(u'Р'),
                            QStringLiteral("р"), Qt::AltModifier);
        QTRY_VERIFY2(!w->english(), "Alt+Р switches back");
        // Neither accelerator may leave its letter in the number field.
        QCOMPARE(w->InNumber->text(), QString());
    }

    void tooBigTextFollowsLanguage_data() {
        QTest::addColumn<QString>("base");
        QTest::newRow("base 2") << "2";
        QTest::newRow("base 10") << "10";
        QTest::newRow("base 16") << "16";
    }

    void tooBigTextFollowsLanguage() {
        QFETCH(QString, base);
        const QString ru = QStringLiteral("Слишком большой ответ");
        const QString en = QStringLiteral("Very big answer");
        // Taken in Russian and compared in Russian at the end, since the placeholder line changes
        // with the language. The equality then shows that refused products add nothing to the
        // history.
        const QStringList history = platform::memoLines(w->Memo1);
        multiplyTooBig(base);
        QCOMPARE(w->ThirdNum->text(), ru);
        // A text already shown stays in the language it was written in.
        toEnglish();
        // The switch translates captions, not results; only the next calculation writes the text
        // in the new language.
        QCOMPARE(w->ThirdNum->text(), ru);
        multiplyTooBig(base);
        QCOMPARE(w->ThirdNum->text(), en);
        toRussian();
        QCOMPARE(w->ThirdNum->text(), en);
        multiplyTooBig(base);
        QCOMPARE(w->ThirdNum->text(), ru);
        QCOMPARE(platform::memoLines(w->Memo1), history);
    }

    void errorBoxesStayRussian() {
        toEnglish();
        // The number field of a new window is empty, which is the first thing this click complains
        // about.
        QCOMPARE(errorOf([this]() { uitest::click(w->BeginButton); }),
                 QStringLiteral("Вы не ввели число, которое вы хотите перевести!"));
        // Opens the calculator, whose empty first field then gives the second message.
        uitest::click(w->CheckBox1);
        QCOMPARE(errorOf([this]() { uitest::click(w->Button4); }),
                 QStringLiteral("Вы не ввели первое число!"));
    }

    void accessibleNamesFollowLabels_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("label");
        const auto row = [](const char* field, const char* label) {
            QTest::newRow(field) << QString::fromLatin1(field) << QString::fromLatin1(label);
        };
        row("InNumber", "Label2");
        row("InSistem", "Label1");
        row("OutSistem", "Label3");
        row("OutNumber", "Label4");
        // The history has no label of its own and takes its name from the title of the group box.
        row("Memo1", "GroupBox2");
        row("FirstNum", "Label5");
        row("WhatDo", "Label10");
        row("SecondNum", "Label6");
        row("ThirdNum", "Label9");
        row("FirstSis", "Label11");
        row("SecondSis", "Label12");
        row("ThirdSis", "Label13");
    }

    void accessibleNamesFollowLabels() {
        QFETCH(QString, field);
        QFETCH(QString, label);
        auto* control = w->findChild<QWidget*>(field);
        QVERIFY(control);
        const QString russian = caption(label);
        QCOMPARE(control->accessibleName(), russian);
        toEnglish();
        // Without this, a label that never changed would let the next comparison pass without
        // showing that the name follows it.
        QVERIFY2(caption(label) != russian, "the label has an English text");
        QCOMPARE(control->accessibleName(), caption(label));
        toRussian();
        QCOMPARE(control->accessibleName(), russian);
    }

    // Compares with fixed texts, where the table test above compares two controls with each other.
    void accessibleNameOfTheNumberField() {
        QCOMPARE(w->InNumber->accessibleName(), QStringLiteral("Какое число:"));
        toEnglish();
        QCOMPARE(w->InNumber->accessibleName(), QStringLiteral("What number:"));
    }

    void labelsHoldTheirTexts() {
        // The third pass checks the layout again after a return to Russian.
        for (const bool english : {false, true, false}) {
            setLanguage(english);
            const QList<QLabel*> labels = w->findChildren<QLabel*>();
            int checked = 0;
            for (QLabel* label : labels) {
                if (label->text().isEmpty())
                    continue; // the picture
                ++checked;
                const QString what = label->objectName() + QStringLiteral(" \"") + label->text() + u'"';
                // Measured in the label's own font, so the result depends on the fonts of the
                // machine running the test.
                QVERIFY2(label->width() >= label->fontMetrics().horizontalAdvance(label->text()),
                         qPrintable(what + QStringLiteral(" is clipped")));
                // A text measured as zero wide would fit any label, so the check above proves
                // something only together with this one.
                QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) > 0, qPrintable(what));
                // A widget's geometry is in its parent's coordinates, so it is compared with the
                // parent's rect, which starts at 0,0.
                QVERIFY2(label->parentWidget()->rect().contains(label->geometry()),
                         qPrintable(what + QStringLiteral(" leaves its group box")));
                // Only labels with the same parent are compared, as their coordinates share an
                // origin. Labels without text still count as the other side, so a caption may not
                // run into the picture.
                for (QLabel* other : labels)
                    QVERIFY2(other == label || other->parentWidget() != label->parentWidget() ||
                                 !other->geometry().intersects(label->geometry()),
                             qPrintable(what + QStringLiteral(" overlaps ") + other->objectName()));
            }
            // Label1 to Label6 and Label9 to Label13. The count fails when a label loses its text,
            // which the loop would otherwise skip silently.
            QCOMPARE(checked, 11);
        }
    }
};

TALLIREX_UI_TEST_MAIN(LanguageTest)
#include "language_test.moc"
