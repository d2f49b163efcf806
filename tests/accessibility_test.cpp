// SPDX-License-Identifier: MIT
// What a screen reader gets from the main window: the text of every field at every offset, the names
// of the base fields and the operation list while they hold values, and what the program has spoken
// for a result, a language switch and a footer. The accessibility events are recorded in process, as
// Qt hands them to its screen-reader bridge.

#include "Unit1.h"
#include "Unit2.h"
#include "expected_texts.h"
#include "memo.h"
#include "uitest.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>

namespace {

// ---- the events Qt would hand to a screen reader ----

struct Recorded {
    QAccessible::Event type;
    QObject* object;
    // Of a shown object: its role and name at that moment.
    QAccessible::Role role = QAccessible::NoRole;
    QString name;
    QAccessible::Role parentRole = QAccessible::NoRole;
};

QList<Recorded> g_events;

void record(QAccessibleEvent* event) {
    Recorded r{event->type(), event->object(), QAccessible::NoRole, QString(), QAccessible::NoRole};
    if (event->type() == QAccessible::ObjectShow) {
        if (QAccessibleInterface* iface = event->accessibleInterface()) {
            r.role = iface->role();
            r.name = iface->text(QAccessible::Name);
            if (QAccessibleInterface* parent = iface->parent())
                r.parentRole = parent->role();
        }
    }
    g_events << r;
}

// What the program has spoken since the last call: the names of the notifications it showed.
QStringList takeSpoken() {
    QStringList spoken;
    for (const Recorded& r : std::as_const(g_events))
        if (r.type == QAccessible::ObjectShow && r.role == QAccessible::Notification)
            spoken << r.name;
    g_events.clear();
    return spoken;
}

// ---- a query that never returns cannot fail a check: this ends the run instead ----

class QueryWatchdog {
public:
    QueryWatchdog() : m_thread([this]() { watch(); }) {}
    ~QueryWatchdog() {
        {
            std::lock_guard lock(m_mutex);
            m_done = true;
        }
        m_changed.notify_one();
        m_thread.join();
    }
    QueryWatchdog(const QueryWatchdog&) = delete;
    QueryWatchdog& operator=(const QueryWatchdog&) = delete;

    // Names the query about to be asked.
    void asking(QString query) {
        {
            std::lock_guard lock(m_mutex);
            m_query = std::move(query);
            ++m_count;
        }
        m_changed.notify_one();
    }

private:
    static constexpr std::chrono::seconds kLimit{5};

    void watch() {
        std::unique_lock lock(m_mutex);
        while (!m_done) {
            const unsigned long long seen = m_count;
            if (!m_changed.wait_for(lock, kLimit, [&]() { return m_done || m_count != seen; })) {
                std::fprintf(stderr, "FAIL!  : an accessible text query did not return within %lld s: %s\n",
                             static_cast<long long>(kLimit.count()), qPrintable(m_query));
                std::fflush(stderr);
                std::_Exit(EXIT_FAILURE);
            }
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    QString m_query;
    unsigned long long m_count = 0;
    bool m_done = false;
    std::thread m_thread;
};

const char* boundaryName(QAccessible::TextBoundaryType boundary) {
    switch (boundary) {
    case QAccessible::CharBoundary:
        return "char";
    case QAccessible::WordBoundary:
        return "word";
    case QAccessible::SentenceBoundary:
        return "sentence";
    case QAccessible::ParagraphBoundary:
        return "paragraph";
    case QAccessible::LineBoundary:
        return "line";
    case QAccessible::NoBoundary:
        return "none";
    }
    return "?";
}

} // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TSistem> w;

    QWidget* control(const QString& name) const {
        if (name == u"Form2.Memo1")
            return w->Form2()->Memo1;
        return w->findChild<QWidget*>(name);
    }

    // The widget that holds a field's text: a base field's line, or the field itself.
    QWidget* textHolder(const QString& name) const {
        QWidget* widget = control(name);
        auto* combo = qobject_cast<QComboBox*>(widget);
        return combo && combo->isEditable() ? combo->lineEdit() : widget;
    }

    void put(const QString& name, const QString& text) {
        QWidget* widget = control(name);
        QVERIFY2(widget, qPrintable(QStringLiteral("no control ") + name));
        if (auto* field = qobject_cast<QLineEdit*>(widget)) {
            field->setText(text);
        } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
            if (combo->isEditable())
                combo->setEditText(text);
            else
                combo->setCurrentIndex(combo->findText(text));
            QCOMPARE(combo->currentText(), text);
        } else if (auto* memo = qobject_cast<QPlainTextEdit*>(widget)) {
            if (!text.isNull())
                memo->setPlainText(text);
        }
    }

    void showCalculator() {
        if (!w->CheckBox1->isChecked())
            uitest::click(w->CheckBox1);
        QVERIFY2(w->CheckBox1->isChecked(), "the calculator is shown");
    }

    void toEnglish() {
        uitest::click(w->Button1);
        QVERIFY2((w->language() == Language::English), "the English button switches to English");
    }

private Q_SLOTS:
    void initTestCase() {
        // What a screen reader's arrival turns on; the recorder stands in for its bridge.
        QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
        QAccessible::installUpdateHandler(record);
        QVERIFY2(QAccessible::isActive(), "accessibility is on for these tests");
    }

    void cleanupTestCase() { QAccessible::installUpdateHandler(nullptr); }

    void init() {
        w = std::make_unique<TSistem>();
        w->show();
        QVERIFY2(QTest::qWaitForWindowActive(w.get()), "the main window becomes active at start");
        g_events.clear();
    }

    void cleanup() {
        w.reset();
        g_events.clear();
        UITEST_VERIFY_NO_UNEXPECTED_MODAL();
    }

    // Every query a screen reader can make of a field's text is answered, at every offset from the
    // start to the end and at every boundary, with the field's own text: a query that loops would
    // hang the program and lose the unsaved history.
    void textAnsweredEverywhere_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        const auto row = [](const char* name, const char* field, const char* text) {
            QTest::newRow(name) << QString::fromLatin1(field) << QString::fromUtf8(text);
        };
        row("InNumber", "InNumber", "123456789");
        row("InNumber empty", "InNumber", "");
        row("InNumber one digit", "InNumber", "7");
        row("OutNumber", "OutNumber", "75BCD15");
        row("InSistem", "InSistem", "16");
        row("OutSistem", "OutSistem", "2");
        row("FirstNum", "FirstNum", "FFFFFFFF");
        row("SecondNum", "SecondNum", "ab");
        row("ThirdNum", "ThirdNum", "100");
        row("ThirdNum too big", "ThirdNum", "Слишком большой ответ");
        row("ThirdNum too big English", "ThirdNum", "Very big answer");
        row("FirstSis", "FirstSis", "10");
        row("SecondSis", "SecondSis", "8");
        row("ThirdSis", "ThirdSis", "16");
        row("WhatDo", "WhatDo", "*");
        row("Memo1", "Memo1", "Здесь будут выводиться результаты ваших подсчетов.\nff[16] = 255[10]\n");
        QTest::newRow("help text") << QStringLiteral("Form2.Memo1") << QString();
    }

    void textAnsweredEverywhere() {
        QFETCH(QString, field);
        QFETCH(QString, text);
        // The calculator's fields come with the calculator, as the check box shows it.
        if (!control(field))
            UITEST_CALL(showCalculator());
        UITEST_CALL(put(field, text));
        QWidget* holder = textHolder(field);
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(holder);
        QVERIFY2(iface && iface->textInterface(), "the field offers its text to a screen reader");
        QAccessibleTextInterface* t = iface->textInterface();
        const int length = t->characterCount();
        const QString whole = t->text(0, length);
        if (!text.isNull())
            QCOMPARE(whole, text);
        // A history or help text answers no query endlessly and every answer is its text where it says;
        // which piece lies before, at or after an offset is Qt's own reading of many lines and left to it.
        const bool singleLine = !qobject_cast<QPlainTextEdit*>(holder);

        QueryWatchdog watchdog;
        const auto where = [&](const char* query, QAccessible::TextBoundaryType boundary, int offset) {
            return QStringLiteral("%1 %2 at %3 of \"%4\"")
                .arg(QLatin1String(query), QLatin1String(boundaryName(boundary)))
                .arg(offset)
                .arg(whole);
        };
        // An answer is a piece of the text where it says it is, empty, or marked as none (-1, -1).
        const auto checkPiece = [&](const QString& where, const QString& piece, int start, int end) {
            if (start == -1 && end == -1) {
                QVERIFY2(piece.isEmpty(), qPrintable(where + QStringLiteral(": text with no place")));
                return;
            }
            QVERIFY2(
                0 <= start && start <= end && end <= length,
                qPrintable(where + QStringLiteral(": a place outside the text: %1-%2").arg(start).arg(end)));
            QVERIFY2(piece == whole.mid(start, end - start),
                     qPrintable(
                         where +
                         QStringLiteral(": \"%1\" is not the text at %2-%3").arg(piece).arg(start).arg(end)));
        };

        for (const auto boundary :
             {QAccessible::CharBoundary, QAccessible::WordBoundary, QAccessible::SentenceBoundary,
              QAccessible::ParagraphBoundary, QAccessible::LineBoundary, QAccessible::NoBoundary}) {
            for (int offset = 0; offset <= length; ++offset) {
                int start = -2;
                int end = -2;
                watchdog.asking(where("at", boundary, offset));
                const QString at = t->textAtOffset(offset, boundary, &start, &end);
                UITEST_CALL(checkPiece(where("at", boundary, offset), at, start, end));
                if (singleLine && offset < length && boundary != QAccessible::NoBoundary)
                    QVERIFY2(start <= offset && offset < end,
                             qPrintable(where("at", boundary, offset) +
                                        QStringLiteral(": the piece %1-%2").arg(start).arg(end)));
                // A number is one word from its first digit to the caret after its last.
                if (singleLine && boundary == QAccessible::WordBoundary && !whole.isEmpty() &&
                    !whole.contains(u' '))
                    QVERIFY2(at == whole,
                             qPrintable(where("at", boundary, offset) +
                                        QStringLiteral(": a number is one word, not \"") + at + u'"'));
                if (singleLine &&
                    (boundary == QAccessible::LineBoundary || boundary == QAccessible::ParagraphBoundary))
                    QVERIFY2(at == whole,
                             qPrintable(where("at", boundary, offset) +
                                        QStringLiteral(": a single line is the whole text, not \"") + at +
                                        u'"'));

                watchdog.asking(where("before", boundary, offset));
                const QString before = t->textBeforeOffset(offset, boundary, &start, &end);
                UITEST_CALL(checkPiece(where("before", boundary, offset), before, start, end));
                if (singleLine && !before.isEmpty())
                    QVERIFY2(end <= offset, qPrintable(where("before", boundary, offset) +
                                                       QStringLiteral(": ends after it, at %1").arg(end)));

                watchdog.asking(where("after", boundary, offset));
                const QString after = t->textAfterOffset(offset, boundary, &start, &end);
                UITEST_CALL(checkPiece(where("after", boundary, offset), after, start, end));
                if (singleLine && !after.isEmpty())
                    QVERIFY2(start >= offset,
                             qPrintable(where("after", boundary, offset) +
                                        QStringLiteral(": starts before it, at %1").arg(start)));
            }
        }

        // The run of equal text attributes around an offset: a screen reader speaks a field's text run by
        // run, so an empty run would drop characters (the last digit of a number).
        for (int offset = 0; offset <= length; ++offset) {
            int start = -2;
            int end = -2;
            watchdog.asking(QStringLiteral("attributes at %1 of \"%2\"").arg(offset).arg(whole));
            t->attributes(offset, &start, &end);
            QVERIFY2(start <= offset && offset <= end && (offset == length || offset < end),
                     qPrintable(QStringLiteral("attributes at %1 of \"%2\": the run %3-%4 leaves it out")
                                    .arg(offset)
                                    .arg(whole)
                                    .arg(start)
                                    .arg(end)));
            if (singleLine)
                QVERIFY2(start == 0 && end == length,
                         qPrintable(QStringLiteral("attributes at %1 of \"%2\": one run for the whole field, "
                                                   "not %3-%4")
                                        .arg(offset)
                                        .arg(whole)
                                        .arg(start)
                                        .arg(end)));
        }
    }

    // What a screen reader says for a base field or the operation list is its label (with the words
    // that tell the calculator's two alike-labelled fields apart), whatever value it holds.
    void namesWhileHoldingValues_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("russian");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("descriptionRu");
        QTest::addColumn<QString>("descriptionEn");
        const auto row = [](const char* field, const char* value, const QString& russian,
                            const QString& english, const char* descriptionRu, const char* descriptionEn) {
            QTest::newRow(field) << QString::fromLatin1(field) << QString::fromLatin1(value) << russian
                                 << english << QString::fromUtf8(descriptionRu)
                                 << QString::fromUtf8(descriptionEn);
        };
        const auto label = [](const char* key, bool english) {
            const expected::Caption caption = expected::caption(key);
            return english ? caption.english : caption.russian;
        };
        row("InSistem", "10", label("Label1", false), label("Label1", true), "", "");
        row("OutSistem", "16", label("Label3", false), label("Label3", true), "", "");
        row("FirstSis", "16", expected::kFirstBaseNameRu, expected::kFirstBaseNameEn, "первого числа",
            "of the first number");
        row("SecondSis", "10", expected::kSecondBaseNameRu, expected::kSecondBaseNameEn, "второго числа",
            "of the second number");
        row("ThirdSis", "2", label("Label13", false), label("Label13", true), "", "");
        row("WhatDo", "*", label("Label10", false), label("Label10", true), "", "");
    }

    void namesWhileHoldingValues() {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, russian);
        QFETCH(QString, english);
        QFETCH(QString, descriptionRu);
        QFETCH(QString, descriptionEn);
        UITEST_CALL(showCalculator());
        auto* combo = qobject_cast<QComboBox*>(control(field));
        QVERIFY(combo);
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(combo);
        QVERIFY(iface);
        QCOMPARE(iface->role(), QAccessible::ComboBox);

        for (const bool inEnglish : {false, true}) {
            if (inEnglish)
                UITEST_CALL(toEnglish());
            for (const QString& held : {QString(), value}) {
                UITEST_CALL(put(field, held));
                const QString when =
                    QStringLiteral(" (%1, holding \"%2\")")
                        .arg(inEnglish ? QStringLiteral("English") : QStringLiteral("Russian"), held);
                QVERIFY2(
                    iface->text(QAccessible::Name) == (inEnglish ? english : russian),
                    qPrintable(QStringLiteral("named \"") + iface->text(QAccessible::Name) + u'"' + when));
                QVERIFY2(iface->text(QAccessible::Description) == (inEnglish ? descriptionEn : descriptionRu),
                         qPrintable(QStringLiteral("described \"") + iface->text(QAccessible::Description) +
                                    u'"' + when));
                if (held.isEmpty())
                    continue;
                QVERIFY2(iface->text(QAccessible::Value) == held,
                         qPrintable(QStringLiteral("its value \"") + iface->text(QAccessible::Value) + u'"' +
                                    when));
                // A screen reader reads the value of a list without typing from its text.
                if (!combo->isEditable()) {
                    QAccessibleTextInterface* text = iface->textInterface();
                    QVERIFY2(text && text->text(0, text->characterCount()) == held,
                             qPrintable(QStringLiteral("the choice is offered as text") + when));
                }
            }
        }
    }

    // The help text is named by its window's title in both languages.
    void helpTextIsNamed() {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w->Form2()->Memo1);
        QVERIFY(iface);
        QCOMPARE(iface->text(QAccessible::Name), expected::kHelpTitle);
        UITEST_CALL(toEnglish());
        QCOMPARE(iface->text(QAccessible::Name), expected::kHelpTitle);
    }

    // After a run the result is spoken where the focus stays, in the field's label's words; an error
    // speaks through its own box only.
    void resultIsSpoken_data() {
        QTest::addColumn<bool>("english");
        QTest::addColumn<QStringList>("converter");  // number, from, to
        QTest::addColumn<QStringList>("calculator"); // first, base, operation, second, base, result base
        QTest::addColumn<QString>("error");
        QTest::addColumn<QStringList>("spoken");
        const QStringList none;
        QTest::newRow("conversion") << false << QStringList{"255", "10", "16"} << none << uitest::kNoErrorBox
                                    << QStringList{QStringLiteral("Получилось: FF")};
        QTest::newRow("conversion in English")
            << true << QStringList{"ff", "16", "2"} << none << uitest::kNoErrorBox
            << QStringList{QStringLiteral("Result: 11111111")};
        QTest::newRow("conversion error")
            << false << QStringList{"2", "2", "10"} << none << expected::msg::digit << QStringList{};
        QTest::newRow("calculation") << false << none << QStringList{"1", "2", "+", "1", "2", "2"}
                                     << uitest::kNoErrorBox << QStringList{QStringLiteral("Получилось: 10")};
        QTest::newRow("too big") << false << none << QStringList{"FFFF", "16", "*", "FFFF", "16", "10"}
                                 << uitest::kNoErrorBox
                                 << QStringList{QStringLiteral("Получилось: ") + expected::kTooBigRu};
        QTest::newRow("too big in English")
            << true << none << QStringList{"FFFF", "16", "*", "FFFF", "16", "10"} << uitest::kNoErrorBox
            << QStringList{QStringLiteral("Result: ") + expected::kTooBigEn};
        QTest::newRow("calculation error") << false << none << QStringList{"3", "10", "-", "5", "10", "10"}
                                           << expected::msg::firstSmaller << QStringList{};
    }

    void resultIsSpoken() {
        QFETCH(bool, english);
        QFETCH(QStringList, converter);
        QFETCH(QStringList, calculator);
        QFETCH(QString, error);
        QFETCH(QStringList, spoken);
        if (english)
            UITEST_CALL(toEnglish());
        QWidget* focus = nullptr;
        if (!converter.isEmpty()) {
            UITEST_CALL(put(QStringLiteral("InSistem"), converter[1]));
            UITEST_CALL(put(QStringLiteral("OutSistem"), converter[2]));
            w->InNumber->setFocus();
            uitest::typeText(w->InNumber, converter[0]);
            focus = w->InNumber;
        } else {
            UITEST_CALL(showCalculator());
            const char* fields[] = {"FirstNum", "FirstSis", "WhatDo", "SecondNum", "SecondSis", "ThirdSis"};
            for (int i = 0; i < 6; ++i)
                UITEST_CALL(put(QString::fromLatin1(fields[i]), calculator[i]));
            w->Button4->setFocus();
            focus = w->Button4;
        }
        takeSpoken();
        // Enter, as a user runs it: from the number field it presses the converter's run button, on the
        // calculator's run button it presses that one.
        QCOMPARE(uitest::errorOf([&]() { QTest::keyClick(focus, Qt::Key_Return); }), error);
        QCOMPARE(takeSpoken(), spoken);
        if (error == uitest::kNoErrorBox)
            QVERIFY2(QApplication::focusWidget() == focus,
                     "speaking the result leaves the focus where it was");
    }

    // A switch speaks the language now spoken; the footer button speaks the lines it added.
    void switchAndFooterAreSpoken() {
        uitest::click(w->Button1);
        QCOMPARE(takeSpoken(), QStringList{expected::kLanguageSpokenEn});
        uitest::click(w->BitBtn3);
        QCOMPARE(takeSpoken(), QStringList{expected::kFooterEn.mid(1).join(QStringLiteral(". "))});
        uitest::click(w->Button3);
        QCOMPARE(takeSpoken(), QStringList{expected::kLanguageSpokenRu});
        uitest::click(w->BitBtn3);
        QCOMPARE(takeSpoken(), QStringList{expected::kFooterRu.mid(1).join(QStringLiteral(". "))});
    }

    // The spoken words come from an object that shows nothing: no size, in a status line whose role
    // keeps a screen reader from announcing "notification" before every result.
    void spokenWordsShowNothing() {
        uitest::click(w->BitBtn3);
        bool found = false;
        for (const Recorded& r : std::as_const(g_events)) {
            if (r.type != QAccessible::ObjectShow || r.role != QAccessible::Notification)
                continue;
            found = true;
            QCOMPARE(r.parentRole, QAccessible::StatusBar);
            auto* widget = qobject_cast<QWidget*>(r.object);
            QVERIFY2(widget && widget->window() == w.get(), "spoken from the main window");
            for (QWidget* shown = widget; shown != w.get(); shown = shown->parentWidget())
                QVERIFY2(shown->geometry().isEmpty(), "nothing of it can be seen");
        }
        QVERIFY2(found, "the footer was spoken");
    }

    // The arrow keys in the operation list speak the new operation; a change that the user did not make
    // there (the clear button) is not spoken.
    void operationChangeIsSpoken() {
        UITEST_CALL(showCalculator());
        w->WhatDo->setFocus();
        QVERIFY(QAccessible::queryAccessibleInterface(w->WhatDo));
        takeSpoken();
        QTest::keyClick(w->WhatDo, Qt::Key_Down);
        QCOMPARE(w->WhatDo->currentText(), QStringLiteral("+"));
        QCOMPARE(takeSpoken(), QStringList{QStringLiteral("+")});
        QTest::keyClick(w->WhatDo, Qt::Key_Down);
        QCOMPARE(takeSpoken(), QStringList{QStringLiteral("-")});
        w->Button5->setFocus();
        uitest::click(w->Button5);
        QCOMPARE(w->WhatDo->currentIndex(), -1);
        QCOMPARE(takeSpoken(), QStringList{});
    }

    // Tabbing into a number field: the focus is told before the field selects its text for the keyboard,
    // or a screen reader takes the selection's caret for the focus already presented and says nothing on
    // the field's first visit. The field still selects its whole text, and a key typed at once replaces it.
    void focusComesFirst_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("after");
        QTest::newRow("FirstNum empty") << QStringLiteral("CheckBox1") << QStringLiteral("FirstNum")
                                        << QString() << QString() << QString();
        QTest::newRow("SecondNum holding a number, typed over at once")
            << QStringLiteral("WhatDo") << QStringLiteral("SecondNum") << QStringLiteral("12")
            << QStringLiteral("5") << QStringLiteral("5");
        QTest::newRow("InNumber holding a number")
            << QStringLiteral("Button5") << QStringLiteral("InNumber") << QStringLiteral("255") << QString()
            << QStringLiteral("255");
    }

    void focusComesFirst() {
        QFETCH(QString, from);
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, typed);
        QFETCH(QString, after);
        UITEST_CALL(showCalculator());
        UITEST_CALL(put(field, text));
        QWidget* start = control(from);
        auto* target = qobject_cast<QLineEdit*>(control(field));
        QVERIFY(target);
        start->setFocus();
        QCOMPARE(QApplication::focusWidget(), start);
        g_events.clear();
        QTest::keyClick(start, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), target);
        uitest::typeText(target, typed);
        QCoreApplication::processEvents();
        QCOMPARE(target->text(), after);
        if (typed.isEmpty())
            QVERIFY2(target->selectedText() == text, "the keyboard's focus selects the whole value");

        QList<QAccessible::Event> about;
        for (const Recorded& r : std::as_const(g_events))
            if (r.object == target)
                about << r.type;
        QVERIFY2(!about.isEmpty(), "the field's focus is told");
        QVERIFY2(about.first() == QAccessible::Focus,
                 qPrintable(QStringLiteral("the first event about the field is 0x%1, not the focus")
                                .arg(int(about.first()), 0, 16)));
        QVERIFY2(about.count(QAccessible::Focus) == 1, "the focus is told once");
        QVERIFY2(about.contains(QAccessible::TextSelectionChanged), "the selection is told after it");
    }
};

TALLIREX_UI_TEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
