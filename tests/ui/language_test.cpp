// SPDX-License-Identifier: MIT
// The Russian/English switch of the main window, driven through its buttons on the offscreen platform.

#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "expected_texts.h"
#include "historyfile.h"
#include "memotext.h"
#include "texts.h"
#include "uitest.h"
#include "windows.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>

#include <memory>

using uitest::errorOf;

namespace {

const QString kNotice = expected::kRussianOnlyNotice;
const QString kHelpTitle = expected::kHelpTitleLine;
const QString kConversion = QStringLiteral("ff[16] = 255[10]");

// Takes the list by value, so the caller's lines stay untouched and one set of starting lines
// serves several comparisons. The index must already exist: operator[] does not grow a
// QStringList.
QStringList replaced(QStringList list, int index, const QString& text) {
    list[index] = text;
    return list;
}

} // namespace

// Each slot, and each row of a slot with a _data partner, runs against its own newly built main
// window in w, which starts in Russian. A QCOMPARE that fails in a helper leaves only that helper,
// which is why checking helpers are run through UITEST_CALL. Side windows and the calculator come
// into being when first asked for, so the order in which a test touches them and switches the
// language is part of what it checks.
class LanguageTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TSistem> w;

    // The text a row of the caption table names: a window's title, a control's caption, or the
    // placeholder line ("Memo1"); "Form2.Button1" is a side window's control.
    QString caption(const QString& key) const {
        // Window titles and dotted keys are settled before the lookup by object name, because a
        // plain Button1 means the main window's own button while both side windows have a Button1
        // too.
        if (key == u"Sistem")
            return w->windowTitle();
        if (key == u"Memo1")
            return memotext::memoLine(w->Memo1, 0);
        if (key == u"Form2")
            return w->Form2()->windowTitle();
        if (key == u"Form3")
            return w->Form3()->windowTitle();
        if (key == u"Form2.Button1")
            return w->Form2()->Button1->text();
        if (key == u"Form3.Button1")
            return w->Form3()->Button1->text();
        w->buildCalculator(); // built when first needed, in the language of the moment
        // An unknown key gives a null control, and qobject_cast turns null into null, so the three
        // casts fall through to the marker text at the end. The comparison then fails with the key
        // in its message.
        auto* control = w->findChild<QWidget*>(key);
        if (auto* box = qobject_cast<QGroupBox*>(control))
            return box->title();
        if (auto* label = qobject_cast<QLabel*>(control))
            return label->text();
        if (auto* button = qobject_cast<QAbstractButton*>(control))
            return button->text();
        return QStringLiteral("<no captioned control ") + key + u'>';
    }

    // Does nothing when the window already has the wanted language. Called with false on a new
    // window it switches nothing, so a caller that starts with false checks the starting state as
    // well.
    void setLanguage(bool english) {
        if (english != (w->language() == Language::English))
            english ? windows::toEnglish(*w) : windows::toRussian(*w);
    }

    // Button1 leads to English and shows while the window is Russian; Button3 leads back. Exactly
    // one of the two may be on show at a time.
    void buttonsShow(bool english) {
        QCOMPARE(w->Button1->isVisibleTo(w.get()), !english);
        QCOMPARE(w->Button3->isVisibleTo(w.get()), english);
    }

    // FFFF[16] * FFFF[16] is past the largest result, whatever the result's base.
    void multiplyTooBig(const QString& resultBase) {
        // A second click on the check box would hide the calculator again, so it is clicked only
        // when unchecked; one test comes through here three times. The number fields are cleared
        // for the same reason: they still hold the FFFF of the run before.
        if (!w->CheckBox1->isChecked())
            uitest::click(w->CheckBox1);
        w->FirstNum->setFocus();
        w->FirstNum->clear();
        uitest::typeText(w->FirstNum, QStringLiteral("FFFF"));
        w->SecondNum->setFocus();
        w->SecondNum->clear();
        uitest::typeText(w->SecondNum, QStringLiteral("FFFF"));
        w->FirstSis->setEditText(QStringLiteral("16"));
        w->SecondSis->setEditText(QStringLiteral("16"));
        w->ThirdSis->setEditText(resultBase);
        w->WhatDo->setCurrentIndex(w->WhatDo->findText(QStringLiteral("*")));
        // A product past the limit is an answer, not an error: 65535 * 65535 = 4294836225 puts the
        // too-big text into ThirdNum and opens no box.
        QCOMPARE(errorOf([this]() { uitest::click(w->Button4); }), uitest::kNoErrorBox);
    }

private Q_SLOTS:
    // QtTest calls this before each test function and each data row, so no text, language or side
    // window carries over. The wait matters to the tests that send keys and rely on the focus.
    void init() {
        w = std::make_unique<TSistem>();
        w->show();
        QVERIFY2(QTest::qWaitForWindowActive(w.get()), "the main window becomes active at start");
    }

    void cleanup() {
        w.reset();
        UITEST_VERIFY_NO_UNEXPECTED_MODAL();
    }

    void captions_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("russian");
        QTest::addColumn<QString>("english");
        for (const expected::Caption& row : expected::kCaptions)
            QTest::newRow(row.key) << QString::fromLatin1(row.key) << row.russian << row.english;
    }

    void captions() {
        QFETCH(QString, key);
        QFETCH(QString, russian);
        QFETCH(QString, english);
        // This first read already builds whatever side window or calculator the key belongs to, so
        // the switches below act on controls that exist. Building after a switch is left to the
        // tests further down.
        QCOMPARE(caption(key), russian);
        // Twice round, so that a switch that only works once shows.
        for (int round = 0; round < 2; ++round) {
            UITEST_CALL(windows::toEnglish(*w));
            QCOMPARE(caption(key), english);
            UITEST_CALL(windows::toRussian(*w));
            QCOMPARE(caption(key), russian);
        }
    }

    void clearButtonsKeepDistinctAccelerators() {
        w->buildCalculator();
        // A button takes its shortcut from the letter after & in its caption, so a new language
        // can bring a clash, and Qt clicks neither of two buttons that share a shortcut. Two
        // captions without an accelerator fail here as well, because empty shortcuts are equal.
        for (const bool english : {false, true}) {
            UITEST_CALL(setLanguage(english));
            QVERIFY2(w->ClearBut->shortcut() != w->Button5->shortcut(), "each clear button has its own key");
        }
    }

    void noticeOnHelpAndAuthorTexts() {
        // Asking for both windows before the first switch builds them in Russian, so the lines
        // saved here are true starting lines. The notice goes in front of the help's second line
        // but the note's first.
        QPlainTextEdit* help = w->Form2()->Memo1;
        QPlainTextEdit* note = w->Form3()->Memo1;
        const QString helpAtStart = help->toPlainText();
        const QStringList helpLines = memotext::memoLines(help);
        const QStringList noteLines = memotext::memoLines(note);
        QCOMPARE(helpLines.value(1), kHelpTitle);
        QCOMPARE(noteLines.value(0), QString(5, u' '));

        UITEST_CALL(windows::toEnglish(*w));
        QCOMPARE(memotext::memoLines(help), replaced(helpLines, 1, kNotice + kHelpTitle));
        QCOMPARE(memotext::memoLines(note), replaced(noteLines, 0, kNotice + QString(5, u' ')));
        UITEST_CALL(windows::toRussian(*w));
        QCOMPARE(help->toPlainText(), helpAtStart);
        // The way back differs: the help text returns to its exact start, while the note's first
        // line, five spaces at first, comes back empty. That is why the second round expects the
        // bare notice in the note.
        QCOMPARE(memotext::memoLines(note), replaced(noteLines, 0, QString()));

        // The second time round the note's first line is already empty; nothing piles up.
        UITEST_CALL(windows::toEnglish(*w));
        QCOMPARE(memotext::memoLines(help), replaced(helpLines, 1, kNotice + kHelpTitle));
        QCOMPARE(memotext::memoLines(note), replaced(noteLines, 0, kNotice));
        UITEST_CALL(windows::toRussian(*w));
        QCOMPARE(help->toPlainText(), helpAtStart);
        QCOMPARE(memotext::memoLines(note), replaced(noteLines, 0, QString()));
    }

    // The help and author windows are built when first needed; a switch made before anyone looked at
    // them still reaches them.
    void sideWindowsFirstReachedAfterASwitch() {
        UITEST_CALL(windows::toEnglish(*w));
        QCOMPARE(w->Form2()->Button1->text(), QStringLiteral("&Close"));
        QCOMPARE(memotext::memoLine(w->Form2()->Memo1, 1), kNotice + kHelpTitle);
        QCOMPARE(memotext::memoLine(w->Form3()->Memo1, 0), kNotice + QString(5, u' '));
        UITEST_CALL(windows::toRussian(*w));
        QCOMPARE(w->Form2()->Button1->text(), QStringLiteral("&Закрыть"));
        QCOMPARE(memotext::memoLine(w->Form2()->Memo1, 1), kHelpTitle);
        QCOMPARE(memotext::memoLine(w->Form3()->Memo1, 0), QString());
    }

    // A switch builds no side window; one built after a round trip shows what it would show had it been
    // there all along, and setting a language again changes nothing.
    void sideWindowsFirstBuiltAfterARoundTrip() {
        // Counts the side windows without calling Form2() or Form3(), which would build them. The
        // help window is looked for by name among the top-level widgets, the author window by type
        // among the main window's children.
        const auto built = [this]() {
            int count = 0;
            for (QWidget* top : QApplication::topLevelWidgets())
                count += top->objectName() == u"Form2";
            return count + int(w->findChildren<TForm3*>().size());
        };
        UITEST_CALL(windows::toEnglish(*w));
        UITEST_CALL(windows::toRussian(*w));
        QCOMPARE(built(), 0);
        QCOMPARE(w->Form2()->Button1->text(), QStringLiteral("&Закрыть"));
        QCOMPARE(memotext::memoLine(w->Form2()->Memo1, 1), kHelpTitle);
        // The five spaces are gone although this window never saw English: a note present through
        // the round trip would have ended with an empty line, so one built later has to start with
        // it.
        QCOMPARE(memotext::memoLine(w->Form3()->Memo1, 0), QString());

        w->Form2()->setLanguage(Language::English);
        w->Form2()->setLanguage(Language::English);
        QCOMPARE(memotext::memoLine(w->Form2()->Memo1, 1), kNotice + kHelpTitle);
        // With false as the second argument the English line has its five spaces again, though it
        // was empty just before. The repeated call must not put a second notice in front.
        w->Form3()->setLanguage(Language::English, false);
        w->Form3()->setLanguage(Language::English, false);
        QCOMPARE(memotext::memoLine(w->Form3()->Memo1, 0), kNotice + QString(5, u' '));
    }

    // The calculator is built when the check box first shows it; a switch made before reaches it too.
    void calculatorFirstBuiltAfterASwitch() {
        UITEST_CALL(windows::toEnglish(*w));
        uitest::click(w->CheckBox1);
        // Checked before the loop, because caption() calls buildCalculator itself and would hide a
        // check box that built nothing.
        QVERIFY(w->GroupBox3);
        for (const char* key : {"GroupBox3", "Label5", "Label6", "Label9", "Label10", "Label11", "Label12",
                                "Label13", "Button5"})
            QCOMPARE(caption(QString::fromLatin1(key)), expected::caption(key).english);
        QCOMPARE(w->FirstNum->accessibleName(), expected::caption("Label5").english);
        QCOMPARE(w->Button4->toolTip(), QStringLiteral("Calculate"));
        QCOMPARE(w->SecondSis->accessibleDescription(), QStringLiteral("of the second number"));
        UITEST_CALL(windows::toRussian(*w));
        for (const char* key : {"GroupBox3", "Label5", "Label13", "Button5"})
            QCOMPARE(caption(QString::fromLatin1(key)), expected::caption(key).russian);
        QCOMPARE(w->Button4->toolTip(), QStringLiteral("Вычислить"));
    }

    void buttonsSwapAndHistoryKeepsItsLines() {
        w->InNumber->setText(QStringLiteral("ff"));
        w->InSistem->setEditText(QStringLiteral("16"));
        w->OutSistem->setEditText(QStringLiteral("10"));
        uitest::click(w->BeginButton);
        UITEST_CALL(buttonsShow(false));

        UITEST_CALL(windows::toEnglish(*w));
        UITEST_CALL(buttonsShow(true));
        QCOMPARE(w->Button3->geometry(), w->Button1->geometry());
        QCOMPARE(memotext::memoLines(w->Memo1), (QStringList{expected::kPlaceholderEn, kConversion}));
        UITEST_CALL(windows::toRussian(*w));
        UITEST_CALL(buttonsShow(false));
        QCOMPARE(memotext::memoLines(w->Memo1), (QStringList{expected::kPlaceholderRu, kConversion}));
    }

    void switchByAccelerator() {
        // Alt+E on the English button, Alt+Р on the Russian one; the click follows a short animation.
        QTest::keyClick(w->InNumber, Qt::Key_E, Qt::AltModifier);
        QTRY_VERIFY2((w->language() == Language::English), "Alt+E switches to English");
        // The letter is the Cyrillic one, not a Latin P, so key code and text are both given
        // outright. It goes to whatever widget holds the focus after the first switch.
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), static_cast<Qt::Key>(u'Р'),
                            QStringLiteral("р"), Qt::AltModifier);
        QTRY_VERIFY2(w->language() == Language::Russian, "Alt+Р switches back");
        // "e" is a hexadecimal digit that this field accepts, so an accelerator that also typed
        // its letter would leave a trace here.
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
        const QString ru = expected::kTooBigRu;
        const QString en = expected::kTooBigEn;
        // Saved in Russian and compared in Russian again at the end, so the placeholder matches
        // and the three too-big runs must not have written a line.
        const QStringList history = memotext::memoLines(w->Memo1);
        UITEST_CALL(multiplyTooBig(base));
        QCOMPARE(w->ThirdNum->text(), ru);
        // A text already shown stays in the language it was written in.
        UITEST_CALL(windows::toEnglish(*w));
        QCOMPARE(w->ThirdNum->text(), ru);
        UITEST_CALL(multiplyTooBig(base));
        QCOMPARE(w->ThirdNum->text(), en);
        UITEST_CALL(windows::toRussian(*w));
        QCOMPARE(w->ThirdNum->text(), en);
        UITEST_CALL(multiplyTooBig(base));
        QCOMPARE(w->ThirdNum->text(), ru);
        QCOMPARE(memotext::memoLines(w->Memo1), history);
    }

    void errorBoxesStayRussian() {
        UITEST_CALL(windows::toEnglish(*w));
        QCOMPARE(errorOf([this]() { uitest::click(w->BeginButton); }), expected::msg::numberEmpty);
        uitest::click(w->CheckBox1);
        QCOMPARE(errorOf([this]() { uitest::click(w->Button4); }), expected::msg::firstEmpty);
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
        w->buildCalculator();
        auto* control = w->findChild<QWidget*>(field);
        QVERIFY(control);
        const QString russian = caption(label);
        QCOMPARE(control->accessibleName(), russian);
        UITEST_CALL(windows::toEnglish(*w));
        // Without this check a label that kept its Russian text would agree with a field that kept
        // its own, and the comparison below would pass although nothing was switched.
        QVERIFY2(caption(label) != russian, "the label has an English text");
        QCOMPARE(control->accessibleName(), caption(label));
        UITEST_CALL(windows::toRussian(*w));
        QCOMPARE(control->accessibleName(), russian);
    }

    void accessibleNameOfTheNumberField() {
        // The test above only compares a field with its label. Holding one field to the table's
        // words catches the case where both agree on a wrong text.
        QCOMPARE(w->InNumber->accessibleName(), expected::caption("Label2").russian);
        UITEST_CALL(windows::toEnglish(*w));
        QCOMPARE(w->InNumber->accessibleName(), expected::caption("Label2").english);
    }

    void wordsOfPictureButtonsAndBaseFields_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<QString>("russian");
        QTest::addColumn<QString>("english");
        const auto row = [](const char* control, const char* property, const char* russian,
                            const char* english) {
            QTest::addRow("%s %s", control, property)
                << QString::fromLatin1(control) << QByteArray(property) << QString::fromUtf8(russian)
                << QString::fromUtf8(english);
        };
        row("BeginButton", "toolTip", "Перевести", "Convert");
        row("Button4", "toolTip", "Вычислить", "Calculate");
        row("HelpBut", "toolTip", "Справка", "Help");
        row("BeginButton", "accessibleName", "Перевести", "Convert");
        row("Button4", "accessibleName", "Вычислить", "Calculate");
        row("HelpBut", "accessibleName", "Справка", "Help");
        // The two calculator base fields share their labels' caption; the description tells them apart.
        row("FirstSis", "accessibleDescription", "первого числа", "of the first number");
        row("SecondSis", "accessibleDescription", "второго числа", "of the second number");
    }

    void wordsOfPictureButtonsAndBaseFields() {
        QFETCH(QString, control);
        QFETCH(QByteArray, property);
        QFETCH(QString, russian);
        QFETCH(QString, english);
        w->buildCalculator();
        auto* widget = w->findChild<QWidget*>(control);
        QVERIFY(widget);
        // Reading by property name lets one test cover tooltips, accessible names and
        // descriptions. A property the widget does not have gives an empty string and so fails
        // against the expected words.
        const auto words = [&]() { return widget->property(property.constData()).toString(); };
        QCOMPARE(words(), russian);
        for (int round = 0; round < 2; ++round) {
            UITEST_CALL(windows::toEnglish(*w));
            QCOMPARE(words(), english);
            UITEST_CALL(windows::toRussian(*w));
            QCOMPARE(words(), russian);
        }
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            QVERIFY2(button->text().isEmpty(), "a picture-only button: the words are not its caption");
    }

    void oneYearEverywhere() {
        const QStringList texts = texts::footer(Language::Russian) + texts::footer(Language::English) +
                                  QStringList{w->Form2()->Label2->text(), w->Form2()->Memo1->toPlainText(),
                                              w->Form3()->Label1->text(), w->Form3()->Memo1->toPlainText()};
        static const QRegularExpression year(QStringLiteral("\\b(19|20)\\d\\d\\b"));
        QSet<QString> years;
        for (const QString& text : texts)
            for (const auto& match : year.globalMatch(text))
                years << match.captured();
        // The set folds repeats together, so this holds only if each year found in the texts is
        // the same one. It does not tell which text had it, hence the separate look at the credit
        // line.
        QCOMPARE(years, QSet<QString>{QStringLiteral("2026")});
        QVERIFY2(w->Form2()->Label2->text().contains(QStringLiteral("2026")), "the credit line has the year");
    }

    void qtDialogsFollowLanguage() {
        if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) +
                           QStringLiteral("/qtbase_ru.qm")))
            QSKIP("Qt's Russian translation (qt6-translations-l10n) is not installed");
        // The menu's copy item: the one that shows the copy key after its text.
        const auto copyText = [this]() {
            // The caller owns the menu that createStandardContextMenu returns. A new one is made
            // for each call, so its texts are those of the language now in force. Finding the item
            // by its key and not by its words works in either language.
            std::unique_ptr<QMenu> menu(w->InNumber->createStandardContextMenu());
            const QString key = QKeySequence(QKeySequence::Copy).toString(QKeySequence::NativeText);
            for (const QAction* action : menu->actions())
                if (action->text().endsWith(u'\t' + key))
                    return action->text();
            return QStringLiteral("<no copy item>");
        };
        const auto saveButtonText = [this]() {
            // Three outcomes stay apart in a failure message: no dialog, no accept button, and the
            // button's real caption. The callback closes the dialog itself, so that the click that
            // opened it can return.
            QString text = QStringLiteral("<no save dialog>");
            uitest::onModal([this]() { uitest::click(w->BitBtn1); },
                            [&text](QWidget* modal) {
                                if (auto* box = modal->findChild<QDialogButtonBox*>()) {
                                    text = QStringLiteral("<no accept button>");
                                    for (QAbstractButton* b : box->buttons())
                                        if (box->buttonRole(b) == QDialogButtonBox::AcceptRole)
                                            text = b->text();
                                }
                                modal->close();
                            });
            return text;
        };
        const auto russian = [](const QString& text) {
            return text.contains(QRegularExpression(QStringLiteral("[А-Яа-я]")));
        };
        for (int round = 0; round < 2; ++round) {
            QVERIFY2(russian(copyText()), qPrintable(copyText()));
            QVERIFY2(russian(saveButtonText()), qPrintable(saveButtonText()));
            UITEST_CALL(windows::toEnglish(*w));
            QVERIFY2(copyText().startsWith(QStringLiteral("&Copy")), qPrintable(copyText()));
            QCOMPARE(saveButtonText(), QStringLiteral("Save"));
            UITEST_CALL(windows::toRussian(*w));
        }
    }

    void labelsHoldTheirTexts() {
        w->buildCalculator();
        for (const bool english : {false, true, false}) {
            UITEST_CALL(setLanguage(english));
            // The author window, a dialog of the main window, holds labels of its own.
            const QList<QLabel*> labels = w->findChildren<QLabel*>();
            int checked = 0;
            for (QLabel* label : labels) {
                if (label == w->Image1 || label->window() != w.get())
                    continue; // the picture, the one label without a text; the author window's own
                ++checked;
                const QString what = label->objectName() + QStringLiteral(" \"") + label->text() + u'"';
                QVERIFY2(!label->text().isEmpty(), qPrintable(what + QStringLiteral(" has lost its text")));
                QVERIFY2(label->width() >= label->fontMetrics().horizontalAdvance(label->text()),
                         qPrintable(what + QStringLiteral(" is clipped")));
                // A font that draws nothing would give a width of 0, and the clipping check above
                // would then pass for any label.
                QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) > 0, qPrintable(what));
                // A label's geometry is in its parent's coordinates, so it is held against the
                // parent's own rectangle. For the same reason the overlap check below compares
                // only labels with the same parent.
                QVERIFY2(label->parentWidget()->rect().contains(label->geometry()),
                         qPrintable(what + QStringLiteral(" leaves its group box")));
                for (QLabel* other : labels)
                    QVERIFY2(other == label || other->parentWidget() != label->parentWidget() ||
                                 !other->geometry().intersects(label->geometry()),
                             qPrintable(what + QStringLiteral(" overlaps ") + other->objectName()));
            }
            // Keeps the loop from passing on too few labels: four belong to the converter and
            // seven to the calculator, which is why the panel is built first.
            QCOMPARE(checked, 11);
        }
    }
};

TALLIREX_UI_TEST_MAIN(LanguageTest)
#include "language_test.moc"
