// SPDX-License-Identifier: MIT
// What a screen reader gets from the main window: the text of every field at every offset, the names
// of the base fields and the operation list while they hold values, and what the program has spoken
// for a result, a language switch and a footer. The accessibility events are recorded in process, as
// Qt hands them to its screen-reader bridge.

#include "Unit1.h"
#include "Unit2.h"
#include "expected_texts.h"
#include "historydialogs.h"
#include "input.h"
#include "memotext.h"
#include "qtfaults.h"
#include "screenreader.h"
#include "textpieces.h"
#include "uitest.h"
#include "windows.h"
#include "working.h"
#include "workingplaces.h"
#include "workingspeech.h"
#include "workingtext.h"
#include "workingwindow.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <qpa/qwindowsysteminterface.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

namespace {

// ---- the events Qt would hand to a screen reader ----

struct Recorded {
    QAccessible::Event type = QAccessible::InvalidEvent;
    QObject* object = nullptr;
    // Of a shown object: its role and name at that moment; of a changed description, the description.
    QAccessible::Role role = QAccessible::NoRole;
    QString name;
    QAccessible::Role parentRole = QAccessible::NoRole;
    // The event's child (a menu's item), -1 for the object itself.
    int child = -1;
    // Of a text removed or replaced: where, and the text that went.
    int position = -1;
    QString removed;
    // The object's window when the event was sent (the object may be gone since), and whether it was
    // on the screen.
    const QWidget* window = nullptr;
    bool onScreen = false;
};

QList<Recorded> g_events;

void record(QAccessibleEvent* event) {
    Recorded r;
    r.type = event->type();
    r.object = event->object();
    r.child = event->child();
    if (auto* widget = qobject_cast<QWidget*>(event->object())) {
        r.window = widget->window();
        r.onScreen = r.window->windowHandle() && r.window->windowHandle()->isExposed();
    }
    if (event->type() == QAccessible::TextRemoved) {
        const auto* removed = static_cast<QAccessibleTextRemoveEvent*>(event);
        r.position = removed->changePosition();
        r.removed = removed->textRemoved();
    } else if (event->type() == QAccessible::TextUpdated) {
        const auto* updated = static_cast<QAccessibleTextUpdateEvent*>(event);
        r.position = updated->changePosition();
        r.removed = updated->textRemoved();
    }
    if (event->type() == QAccessible::DescriptionChanged)
        if (QAccessibleInterface* iface = event->accessibleInterface())
            r.name = iface->text(QAccessible::Description);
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

// ---- a stand-in for a Qt whose own text lookups answer ----

int g_standInAsked = 0;

QString standInLookup(const QAccessibleTextInterface& text, qtfaults::Side side, int offset,
                      QAccessible::TextBoundaryType, int* startOffset, int* endOffset) {
    ++g_standInAsked;
    const auto place =
        textpieces::pieceNear(text.text(0, text.characterCount()), offset, textpieces::Unit::Whole,
                              side == qtfaults::Side::At ? textpieces::Side::At : textpieces::Side::Before);
    *startOffset = place.start;
    *endOffset = place.end;
    return QStringLiteral("stand-in");
}

} // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TSistem> w;
    // What the stand-ins for the save and print dialogs answer: nothing, cancelled.
    std::optional<QString> m_savePath;
    std::optional<QString> m_printTo;

    // In place of the platform's save and print dialogs: a modal dialog of the program's that takes
    // the focus away from the window (the test answers it), then the answer set here. The focus comes
    // back to the window a moment after the dialog has gone, as a window manager hands it back.
    void useDialogStandIns() {
        const auto passThrough = [](QWidget* parent) {
            QDialog dialog(parent);
            dialog.setObjectName(QStringLiteral("StandInDialog"));
            auto* field = new QLineEdit(&dialog);
            (new QVBoxLayout(&dialog))->addWidget(field);
            dialog.exec();
            QTimer::singleShot(100, parent, [parent]() { parent->window()->activateWindow(); });
        };
        HistoryDialogs dialogs;
        dialogs.askSavePath = [this, passThrough](QWidget* parent) {
            passThrough(parent);
            return m_savePath;
        };
        dialogs.askFont = [](QWidget*, const QFont&) { return std::optional<QFont>(); };
        dialogs.askPrinter = [this, passThrough](QWidget* parent, QPrinter& printer) {
            passThrough(parent);
            if (!m_printTo)
                return false;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(*m_printTo);
            return true;
        };
        w->setHistoryDialogs(std::move(dialogs));
    }

    QWidget* control(const QString& name) const {
        if (name == u"Form2.Memo1")
            return w->Form2()->Memo1;
        if (name == u"WorkingText") {
            // Many lines, sub- and superscripts, a ladder, groups of bits and a heading in bold.
            if (!w->workings()->window())
                w->workings()->open(
                    std::make_shared<const working::Working>(*working::conversion(u"2F", u"16", u"8")));
            return w->workings()->window()->text();
        }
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

    // What a context menu showed once it was on the screen, and what a screen reader was told of it. (The
    // menu and its items are gone by the time this is read.)
    struct ShownMenu {
        bool opened = false;
        QString firstEnabled;          // the text of the first item that can be chosen
        int firstEnabledIndex = -1;    // its place among the menu's items, as a screen reader counts them
        std::optional<QString> active; // the text of the active item
        QList<Recorded> focus;         // the focus told on the menu's items
    };

    // Opens the context menu of control, which has the focus: with Shift+F10, the Menu key (as the
    // platform delivers it, to the window) or a right click; reads it once it is on the screen and has
    // had its moment to settle (an item active, or 300 ms), then closes it.
    ShownMenu openMenu(QWidget* control, const QString& how) {
        ShownMenu shown;
        QElapsedTimer onScreen;
        QTimer poll;
        poll.setInterval(10);
        connect(&poll, &QTimer::timeout, this, [&]() {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu || shown.opened || !menu->windowHandle() || !menu->windowHandle()->isExposed())
                return;
            if (!onScreen.isValid())
                onScreen.start();
            if (!menu->activeAction() && onScreen.elapsed() < 300)
                return;
            shown.opened = true;
            const QList<QAction*> items = menu->actions();
            for (qsizetype i = 0; i < items.size() && shown.firstEnabledIndex < 0; ++i)
                if (!items[i]->isSeparator() && items[i]->isVisible() && items[i]->isEnabled()) {
                    shown.firstEnabled = items[i]->text();
                    shown.firstEnabledIndex = int(i);
                }
            if (menu->activeAction())
                shown.active = menu->activeAction()->text();
            for (const Recorded& r : std::as_const(g_events))
                if (r.object == menu && r.type == QAccessible::Focus)
                    shown.focus << r;
            menu->close();
        });
        poll.start();
        QWidget* window = control->window();
        QWidget* target = control;
        if (auto* area = qobject_cast<QAbstractScrollArea*>(control))
            target = area->viewport();
        const QPoint at = target->rect().center();
        if (how == u"shift+f10") {
            QTest::keyClick(control, Qt::Key_F10, Qt::ShiftModifier);
        } else if (how == u"menu key") {
            const QPoint pointer = target->mapTo(window, at);
            QWindowSystemInterface::handleContextMenuEvent(window->windowHandle(), false, pointer,
                                                           window->mapToGlobal(pointer), Qt::NoModifier);
            QWindowSystemInterface::flushWindowSystemEvents();
        } else {
            QTest::mouseClick(window->windowHandle(), Qt::RightButton, Qt::NoModifier,
                              target->mapTo(window, at));
        }
        // A line edit's own menu does not wait for its choice.
        if (!QTest::qWaitFor([&shown]() { return shown.opened; }, 2000))
            qWarning("no context menu showed");
        poll.stop();
        return shown;
    }

private Q_SLOTS:
    void initTestCase() {
        // The recorder stands in for the screen reader's bridge.
        UITEST_CALL(screenreader::arrive(record));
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
        QTest::newRow("working") << QStringLiteral("WorkingText") << QString();
    }

    void textAnsweredEverywhere() {
        QFETCH(QString, field);
        QFETCH(QString, text);
        // The calculator's fields come with the calculator, as the check box shows it.
        if (!control(field))
            UITEST_CALL(windows::showCalculator(*w));
        UITEST_CALL(put(field, text));
        QWidget* holder = control(field);
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(holder);
        QVERIFY2(iface && iface->textInterface(), "the field offers its text to a screen reader");
        QAccessibleTextInterface* t = iface->textInterface();
        const int length = t->characterCount();
        const QString whole = t->text(0, length);
        if (!text.isNull())
            QCOMPARE(whole, text);
        // A history or help text answers no query endlessly and every answer is its text where it says;
        // which piece lies before, at or after an offset is Qt's own reading of many lines and left to it.
        const bool singleLine = !qobject_cast<QAbstractScrollArea*>(holder);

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

        // A screen reader's special offsets: -1 is the end of the text, -2 the caret (set inside the text).
        if (singleLine) {
            t->setCursorPosition(length / 2);
            for (const auto boundary : {QAccessible::CharBoundary, QAccessible::WordBoundary}) {
                int start = 0;
                int end = 0;
                int wantedStart = 0;
                int wantedEnd = 0;
                QCOMPARE(t->textBeforeOffset(-1, boundary, &start, &end),
                         t->textBeforeOffset(length, boundary, &wantedStart, &wantedEnd));
                QCOMPARE(std::pair(start, end), std::pair(wantedStart, wantedEnd));
                QCOMPARE(t->textAtOffset(-2, boundary, &start, &end),
                         t->textAtOffset(t->cursorPosition(), boundary, &wantedStart, &wantedEnd));
                QCOMPARE(std::pair(start, end), std::pair(wantedStart, wantedEnd));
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
        UITEST_CALL(windows::showCalculator(*w));
        auto* combo = qobject_cast<QComboBox*>(control(field));
        QVERIFY(combo);
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(combo);
        QVERIFY(iface);
        QCOMPARE(iface->role(), QAccessible::ComboBox);

        for (const bool inEnglish : {false, true}) {
            if (inEnglish)
                UITEST_CALL(windows::toEnglish(*w));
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
                // The value is the field's text, for a list without typing its choice.
                QAccessibleTextInterface* text = iface->textInterface();
                QVERIFY2(text && text->text(0, text->characterCount()) == held,
                         qPrintable(QStringLiteral("the value is offered as text") + when));
                // A base field's line is its child after the list: an editable text, named by what it
                // holds, which is where a screen reader reads the value from; its text is the field's to
                // offer.
                QCOMPARE(iface->childCount(), combo->isEditable() ? 2 : 1);
                if (combo->isEditable()) {
                    QAccessibleInterface* line = iface->child(1);
                    QVERIFY2(line && line->object() == combo->lineEdit() &&
                                 line->role() == QAccessible::EditableText && line->state().editable &&
                                 line->text(QAccessible::Name) == held && !line->textInterface(),
                             qPrintable(QStringLiteral("the line of the field") + when));
                    QCOMPARE(iface->indexOfChild(line), 1);
                }
            }
        }
    }

    // The help text is named by its window's title in both languages.
    void helpTextIsNamed() {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w->Form2()->Memo1);
        QVERIFY(iface);
        QCOMPARE(iface->text(QAccessible::Name), expected::kHelpTitle);
        UITEST_CALL(windows::toEnglish(*w));
        QCOMPARE(iface->text(QAccessible::Name), expected::kHelpTitle);
    }

    // The working window and its text are named; on opening the focus comes to the text at its first
    // step, a sentence a screen reader reads as the line it is on, and the other steps follow line by line.
    void workingIsNamedAndReadFromItsFirstStep() {
        w->InNumber->setText(QStringLiteral("255"));
        w->InSistem->setEditText(QStringLiteral("10"));
        w->OutSistem->setEditText(QStringLiteral("16"));
        w->BeginButton->click();
        g_events.clear();
        QTest::keyClick(w->InNumber, Qt::Key_F2);
        WorkingWindow* window = w->workings()->window();
        QVERIFY2(window && window->isVisible(), "F2 opens the working");
        QVERIFY(QTest::qWaitForWindowActive(window));
        QAccessibleInterface* named = QAccessible::queryAccessibleInterface(window);
        QVERIFY(named);
        QCOMPARE(named->text(QAccessible::Name), QStringLiteral("Решение"));
        QAccessibleInterface* text = QAccessible::queryAccessibleInterface(window->text());
        QVERIFY(text && text->textInterface());
        QCOMPARE(text->text(QAccessible::Name), QStringLiteral("Решение"));
        QVERIFY2(text->state().readOnly && text->state().focused, "the text is read-only and has the focus");
        bool focusTold = false;
        for (const Recorded& r : std::as_const(g_events))
            focusTold |= r.type == QAccessible::Focus && r.object == window->text();
        QVERIFY2(focusTold, "the focus on the text is told to a screen reader");
        QAccessibleTextInterface* t = text->textInterface();
        QCOMPARE(t->cursorPosition(), 0);
        // The text is the steps said for the ear, a line a step.
        QStringList steps;
        for (const auto& sentence :
             workingspeech::sentences(*working::conversion(u"255", u"10", u"16"), Language::Russian))
            steps << sentence.text;
        QCOMPARE(steps.first(), QStringLiteral("Перевод 255 по основанию 10 в систему с основанием 16."));
        QCOMPARE(t->text(0, t->characterCount()), steps.join(u'\n'));
        // Down reads the next step whole, however the screen wraps it, to the answer.
        for (qsizetype i = 0; i < steps.size(); ++i) {
            int start = -1;
            int end = -1;
            const QString line =
                t->textAtOffset(t->cursorPosition(), QAccessible::LineBoundary, &start, &end);
            QCOMPARE(line.chopped(line.endsWith(u'\n') ? 1 : 0), steps[i]);
            QCOMPARE(start, t->cursorPosition());
            QTest::keyClick(window->text(), Qt::Key_Down);
        }
        QCOMPARE(t->cursorPosition(), t->characterCount());
    }

    // The caret and the selection a screen reader moves over the steps it reads move over the steps
    // on screen: the text's cursor into the step's blocks, a highlight over them, the step's rectangle
    // its place; the screen's caret and selection tell the steps they are on. A heading is bold, the
    // first Ctrl+Right on every line speaks a word, the language switch brings the other language's
    // sentences, and no query, at any offset, warns.
    void workingStepsFollowTheCaret() {
        QTest::failOnWarning(QRegularExpression(QStringLiteral("setPosition|out of range")));
        const auto working = std::make_shared<const working::Working>(
            *working::calculation(u"FF", u"16", numerals::Operation::Multiply, u"FF", u"16", u"16"));
        w->workings()->open(working);
        WorkingWindow* window = w->workings()->window();
        QVERIFY(window && QTest::qWaitForWindowActive(window));
        QTextEdit* edit = window->text();
        QAccessibleTextInterface* t = QAccessible::queryAccessibleInterface(edit)->textInterface();
        QVERIFY(t);
        const auto sentences = workingspeech::sentences(*working, Language::Russian);
        const auto items = workingspeech::items(workingtext::lines(*working, Language::Russian));
        QList<int> starts;
        int at = 0;
        for (const auto& sentence : sentences) {
            starts << at;
            at += static_cast<int>(sentence.text.size()) + 1;
        }
        QCOMPARE(t->characterCount(), at - 1);
        // The item a block of the screen shows.
        const auto itemOf = [&](const QTextBlock& block) {
            for (qsizetype i = items.size(); i-- > 0;)
                if (block.userState() >= items[i])
                    return static_cast<int>(i);
            return -1;
        };
        for (int line = 0; line < sentences.size(); ++line) {
            const QString where = QStringLiteral("line %1: %2").arg(line).arg(sentences[line].text);
            t->setCursorPosition(starts[line]);
            QCOMPARE(t->cursorPosition(), starts[line]);
            QVERIFY2(itemOf(edit->textCursor().block()) == line, qPrintable(where));
            const auto highlight = edit->extraSelections();
            QVERIFY2(highlight.size() == 1, qPrintable(where));
            const QTextCursor over = highlight.first().cursor;
            QVERIFY2(itemOf(edit->document()->findBlock(over.selectionStart())) == line &&
                         itemOf(edit->document()->findBlock(over.selectionEnd())) == line,
                     qPrintable(where));
            const QRect rect = t->characterRect(starts[line] + 1);
            const QRect caret(edit->viewport()->mapToGlobal(edit->cursorRect().topLeft()),
                              edit->cursorRect().size());
            QVERIFY2(rect.contains(caret.center()), qPrintable(where));
            QCOMPARE(t->offsetAtPoint(rect.center()), starts[line]);
            int start = -1;
            int end = -1;
            QCOMPARE(t->attributes(starts[line], &start, &end),
                     sentences[line].heading ? QStringLiteral("font-weight:700;") : QString());
            QCOMPARE(start, starts[line]);
            QCOMPARE(end, std::min(t->characterCount(),
                                   starts[line] + static_cast<int>(sentences[line].text.size()) + 1));
            // Ctrl+Right from the line's start lands at the end of its first word, which is the word a
            // screen reader speaks: the one that ends at the caret.
            QTest::keyClick(edit, Qt::Key_Right, Qt::ControlModifier);
            const int caretAt = t->cursorPosition();
            const QString word = t->textAtOffset(caretAt - 1, QAccessible::WordBoundary, &start, &end);
            QVERIFY2(caretAt > starts[line] && end == caretAt && start == starts[line] && !word.isEmpty() &&
                         word.front().isLetterOrNumber(),
                     qPrintable(where + QStringLiteral(": \"") + word + u'"'));
        }
        // Shift+Down selects whole lines; the screen's selection covers their steps.
        t->setCursorPosition(starts[1]);
        QTest::keyClick(edit, Qt::Key_Down, Qt::ShiftModifier);
        QTest::keyClick(edit, Qt::Key_Down, Qt::ShiftModifier);
        int start = -1;
        int end = -1;
        QCOMPARE(t->selectionCount(), 1);
        t->selection(0, &start, &end);
        QCOMPARE(std::pair(start, end), std::pair(starts[1], starts[3]));
        QCOMPARE(itemOf(edit->document()->findBlock(edit->textCursor().selectionStart())), 1);
        QCOMPARE(itemOf(edit->document()->findBlock(edit->textCursor().selectionEnd())), 3);
        // The screen's caret and selection, as the mouse puts them, come back as the lines they are on.
        const auto blockOf = [&](int item) {
            for (QTextBlock block = edit->document()->begin(); block.isValid(); block = block.next())
                if (itemOf(block) == item)
                    return block;
            return QTextBlock();
        };
        QTextCursor screen(blockOf(5));
        edit->setTextCursor(screen);
        QCOMPARE(t->cursorPosition(), starts[5]);
        QCOMPARE(t->selectionCount(), 0);
        screen.setPosition(blockOf(7).position() + 1, QTextCursor::KeepAnchor);
        edit->setTextCursor(screen);
        t->selection(0, &start, &end);
        QCOMPARE(std::pair(start, end),
                 std::pair(starts[5], starts[7] + static_cast<int>(sentences[7].text.size())));
        // Every query at every offset, the end included, and the caret put at the end, as say-all does.
        const int length = t->characterCount();
        for (const auto boundary : {QAccessible::CharBoundary, QAccessible::WordBoundary,
                                    QAccessible::SentenceBoundary, QAccessible::LineBoundary})
            for (int offset = 0; offset <= length; ++offset) {
                t->textAtOffset(offset, boundary, &start, &end);
                t->textBeforeOffset(offset, boundary, &start, &end);
                t->textAfterOffset(offset, boundary, &start, &end);
            }
        t->setCursorPosition(length);
        QCOMPARE(t->cursorPosition(), length);
        // The other language, from its first line.
        UITEST_CALL(windows::toEnglish(*w));
        QStringList english;
        for (const auto& sentence : workingspeech::sentences(*working, Language::English))
            english << sentence.text;
        QCOMPARE(t->text(0, t->characterCount()), english.join(u'\n'));
        QCOMPARE(t->cursorPosition(), 0);
    }

    // After a run the result is spoken where the focus stays, in the field's label's words; an error
    // speaks through its own box only.
    void resultIsSpoken_data() {
        QTest::addColumn<bool>("english");
        QTest::addColumn<QStringList>("converter"); // number, from, to
        // first, base, operation, second, base, result base; six more: a run before that one
        QTest::addColumn<QStringList>("calculator");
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
        // The first result too big leaves its field greyed, out of Tab's reach, where its description
        // would tell how to open the working: the result tells it instead.
        QTest::newRow("too big") << false << none << QStringList{"FFFF", "16", "*", "FFFF", "16", "10"}
                                 << uitest::kNoErrorBox
                                 << QStringList{QStringLiteral("Получилось: ") + expected::kTooBigRu +
                                                QStringLiteral(". Решение: F2")};
        QTest::newRow("too big in English")
            << true << none << QStringList{"FFFF", "16", "*", "FFFF", "16", "10"} << uitest::kNoErrorBox
            << QStringList{QStringLiteral("Result: ") + expected::kTooBigEn +
                           QStringLiteral(". The working: F2")};
        QTest::newRow("too big after a result")
            << false << none
            << QStringList{"1", "2", "+", "1", "2", "2", "FFFF", "16", "*", "FFFF", "16", "10"}
            << uitest::kNoErrorBox << QStringList{QStringLiteral("Получилось: ") + expected::kTooBigRu};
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
            UITEST_CALL(windows::toEnglish(*w));
        QWidget* focus = nullptr;
        if (!converter.isEmpty()) {
            UITEST_CALL(put(QStringLiteral("InSistem"), converter[1]));
            UITEST_CALL(put(QStringLiteral("OutSistem"), converter[2]));
            w->InNumber->setFocus();
            uitest::typeText(w->InNumber, converter[0]);
            focus = w->InNumber;
        } else {
            UITEST_CALL(windows::showCalculator(*w));
            const char* fields[] = {"FirstNum", "FirstSis", "WhatDo", "SecondNum", "SecondSis", "ThirdSis"};
            for (qsizetype run = 0; run < calculator.size(); run += 6) {
                if (run > 0)
                    w->Button4->click();
                for (int i = 0; i < 6; ++i)
                    UITEST_CALL(put(QString::fromLatin1(fields[i]), calculator[run + i]));
            }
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

    // While a first result too big to show leaves its field greyed, out of Tab's reach, the calculator's
    // run button tells how to open the working. Pressed from the keyboard, it takes that description once
    // the focus has left it, not at once: a screen reader would speak the focused button's new
    // description after the result that has just said it.
    void runButtonTellsOfAGreyedResult() {
        UITEST_CALL(windows::showCalculator(*w));
        const auto fill = [this](const char* first, const char* operation, const char* second) {
            const char* fields[] = {"FirstNum", "FirstSis", "WhatDo", "SecondNum", "SecondSis", "ThirdSis"};
            const char* values[] = {first, "16", operation, second, "16", "10"};
            for (int i = 0; i < 6; ++i)
                UITEST_CALL(put(QString::fromLatin1(fields[i]), QString::fromLatin1(values[i])));
        };
        QAccessibleInterface* run = QAccessible::queryAccessibleInterface(w->Button4);
        QVERIFY(run);
        const auto description = [run]() { return run->text(QAccessible::Description); };
        const QString hint = QStringLiteral("Решение: F2");
        const QString before = description();
        QVERIFY2(before != hint, "no hint before a run");
        UITEST_CALL(fill("FFFF", "*", "FFFF"));
        w->Button4->setFocus(Qt::TabFocusReason);
        g_events.clear();
        QTest::keyClick(w->Button4, Qt::Key_Return);
        QCOMPARE(w->ThirdNum->text(), expected::kTooBigRu);
        QVERIFY2(!w->ThirdNum->isEnabled(), "the result field stays greyed");
        for (const Recorded& r : std::as_const(g_events))
            QVERIFY2(r.object != w->Button4 || r.type != QAccessible::DescriptionChanged,
                     "the focused button's description is not changed under it");
        QCOMPARE(description(), before);
        QTest::keyClick(w->Button4, Qt::Key_Tab);
        QVERIFY(!w->Button4->hasFocus());
        QCOMPARE(description(), hint);
        UITEST_CALL(windows::toEnglish(*w));
        QCOMPARE(description(), QStringLiteral("The working: F2"));
        // Clear drops the working; a run too big again brings it back; a result shown ends it.
        uitest::click(w->Button5);
        QVERIFY2(!description().contains(QStringLiteral("F2")), qPrintable(description()));
        UITEST_CALL(fill("FFFF", "*", "FFFF"));
        w->Button4->click();
        QCOMPARE(description(), QStringLiteral("The working: F2"));
        UITEST_CALL(fill("1", "+", "1"));
        w->Button4->click();
        QVERIFY2(w->ThirdNum->isEnabled(), "a result shown enables the field");
        QVERIFY2(!description().contains(QStringLiteral("F2")), qPrintable(description()));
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
    // there (the clear button) is not spoken: the clear button says only its own word.
    void operationChangeIsSpoken() {
        UITEST_CALL(windows::showCalculator(*w));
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
        QCOMPARE(takeSpoken(), QStringList{QStringLiteral("Очищено")});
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
        QTest::newRow("InSistem holding a base") << QStringLiteral("InNumber") << QStringLiteral("InSistem")
                                                 << QStringLiteral("10") << QString() << QStringLiteral("10");
        QTest::newRow("SecondSis holding a base, typed over at once")
            << QStringLiteral("SecondNum") << QStringLiteral("SecondSis") << QStringLiteral("16")
            << QStringLiteral("8") << QStringLiteral("8");
    }

    void focusComesFirst() {
        QFETCH(QString, from);
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, typed);
        QFETCH(QString, after);
        UITEST_CALL(windows::showCalculator(*w));
        UITEST_CALL(put(field, text));
        QWidget* start = control(from);
        QWidget* target = control(field);
        auto* line = qobject_cast<QLineEdit*>(textHolder(field));
        QVERIFY(target && line);
        start->setFocus();
        QCOMPARE(QApplication::focusWidget(), start);
        g_events.clear();
        QTest::keyClick(start, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), target);
        QAccessibleTextInterface* told = QAccessible::queryAccessibleInterface(target)->textInterface();
        QVERIFY2(told, "the field offers its text");
        if (typed.isEmpty()) {
            QCoreApplication::processEvents();
            QVERIFY2(line->selectedText() == text, "the keyboard's focus selects the whole value");
            int selectedFrom = -1;
            int selectedTo = -1;
            told->selection(0, &selectedFrom, &selectedTo);
            QVERIFY2(told->text(selectedFrom, selectedTo) == text, "the selection is offered with the field");
        }
        uitest::typeText(target, typed);
        QCoreApplication::processEvents();
        QCOMPARE(line->text(), after);

        // What a screen reader hears of the field, and of a base field's line, which it never meets
        // on its own: everything is told of the field itself, the focus first.
        QList<QAccessible::Event> about;
        for (const Recorded& r : std::as_const(g_events)) {
            if (r.object == target)
                about << r.type;
            else if (r.object == line &&
                     (r.type == QAccessible::Focus || r.type == QAccessible::TextSelectionChanged))
                QVERIFY2(!QAccessible::queryAccessibleInterface(line)->textInterface(),
                         "a base field's line offers no text of its own, so its selection is heard once");
        }
        QVERIFY2(!about.isEmpty(), "the field's focus is told");
        QVERIFY2(about.first() == QAccessible::Focus,
                 qPrintable(QStringLiteral("the first event about the field is 0x%1, not the focus")
                                .arg(int(about.first()), 0, 16)));
        QVERIFY2(about.count(QAccessible::Focus) == 1, "the focus is told once");
        QVERIFY2(!about.contains(QAccessible::TextSelectionChanged) || !typed.isEmpty(),
                 "the selection the focus makes is no change of the user's: it is read with the focus");
    }

    // The lookups of a field's text are Qt's own where the build found that they answer, and ours only
    // where they loop. This Qt's lookups loop (qt_lookup_check tells), so ours answer; a stand-in for a
    // Qt that answers shows that the fields then hand every lookup to it, the end of a text included.
    void textLookupsAreQtsWhereTheyAnswer() {
        QVERIFY2((qtfaults::textLookup() == nullptr) == qtfaults::textLookupLoops(),
                 "our lookups answer exactly where Qt's loop");
        w->InNumber->setText(QStringLiteral("255"));
        UITEST_CALL(windows::showCalculator(*w));
        UITEST_CALL(put(QStringLiteral("WhatDo"), QStringLiteral("*")));
        const qtfaults::TextLookup found = qtfaults::textLookup();
        qtfaults::setTextLookup(standInLookup);
        for (QWidget* field : {static_cast<QWidget*>(w->InNumber), static_cast<QWidget*>(w->InSistem),
                               static_cast<QWidget*>(w->WhatDo)}) {
            QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(field)->textInterface();
            const int end = text->characterCount();
            int start = -2;
            int stop = -2;
            g_standInAsked = 0;
            QCOMPARE(text->textAtOffset(end, QAccessible::WordBoundary, &start, &stop),
                     QStringLiteral("stand-in"));
            QCOMPARE(text->textBeforeOffset(end, QAccessible::SentenceBoundary, &start, &stop),
                     QStringLiteral("stand-in"));
            QCOMPARE(text->textAfterOffset(0, QAccessible::CharBoundary, &start, &stop),
                     QStringLiteral("stand-in"));
            QVERIFY2(g_standInAsked == 3,
                     qPrintable(field->objectName() + QStringLiteral(": Qt's lookups asked")));
        }
        qtfaults::setTextLookup(nullptr);
        int start = -2;
        int stop = -2;
        g_standInAsked = 0;
        QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(w->InNumber)->textInterface();
        QCOMPARE(text->textAtOffset(3, QAccessible::WordBoundary, &start, &stop), QStringLiteral("255"));
        QCOMPARE(g_standInAsked, 0);
        qtfaults::setTextLookup(found);
    }

    // What a screen reader puts into a field is taken as a paste is: whole where the field takes it,
    // else refused whole with the beep; one step of undo. A field that takes no typing takes none.
    void screenReaderEditsAsAPaste_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("edit"); // value, insert, replace, delete
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("beeps");
        const auto row = [](const char* name, const char* field, const char* before, const char* edit,
                            int from, int to, const char* text, const char* after, bool beeps) {
            QTest::newRow(name) << QString::fromLatin1(field) << QString::fromLatin1(before)
                                << QString::fromLatin1(edit) << from << to << QString::fromLatin1(text)
                                << QString::fromLatin1(after) << beeps;
        };
        row("insert up to the length", "InNumber", "12345", "insert", 5, 5, "6789", "123456789", false);
        row("insert past the length", "InNumber", "12345", "insert", 5, 5, "67890", "12345", true);
        row("replace a part", "InNumber", "12345", "replace", 0, 2, "ab", "ab345", false);
        row("replace past the length", "FirstNum", "1234567", "replace", 6, 7, "890", "1234567", true);
        row("delete a part", "InNumber", "12345", "delete", 1, 3, "", "145", false);
        row("outside the text", "InNumber", "12345", "delete", 4, 9, "", "12345", false);
        row("base field value", "InSistem", "2", "value", 0, 0, "16", "16", false);
        row("base field value too long", "InSistem", "2", "value", 0, 0, "160", "2", true);
        row("read-only result", "OutNumber", "FF", "insert", 0, 0, "1", "FF", false);
        row("list without typing", "WhatDo", "+", "value", 0, 0, "-", "+", false);
    }

    void screenReaderEditsAsAPaste() {
        QFETCH(QString, field);
        QFETCH(QString, before);
        QFETCH(QString, edit);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QString, text);
        QFETCH(QString, after);
        QFETCH(bool, beeps);
        if (!control(field))
            UITEST_CALL(windows::showCalculator(*w));
        UITEST_CALL(put(field, before));
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(control(field));
        QAccessibleEditableTextInterface* editable = iface->editableTextInterface();
        const bool takesTyping = field != u"OutNumber" && field != u"WhatDo";
        QCOMPARE(editable != nullptr, takesTyping);
        const int beepsBefore = input::beepCount();
        if (edit == u"value")
            iface->setText(QAccessible::Value, text);
        else if (editable && edit == u"insert")
            editable->insertText(from, text);
        else if (editable && edit == u"replace")
            editable->replaceText(from, to, text);
        else if (editable)
            editable->deleteText(from, to);
        QCOMPARE(iface->text(QAccessible::Value), after);
        QCOMPARE(input::beepCount() - beepsBefore, beeps ? 1 : 0);
        if (after != before) {
            auto* line = qobject_cast<QLineEdit*>(textHolder(field));
            line->undo();
            QVERIFY2(line->text() == before, "the edit is one step of undo");
        }
    }

    // A digit typed into a full field is refused with the beep a refused character gets: a user who
    // cannot see the field learns that the number stopped there. Typing over a selection still fits.
    void digitPastTheLimitBeeps_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("full");
        QTest::newRow("InNumber") << QStringLiteral("InNumber") << QStringLiteral("123456789");
        QTest::newRow("InSistem") << QStringLiteral("InSistem") << QStringLiteral("16");
        QTest::newRow("FirstNum") << QStringLiteral("FirstNum") << QStringLiteral("FFFFFFFF");
        QTest::newRow("ThirdSis") << QStringLiteral("ThirdSis") << QStringLiteral("10");
    }

    void digitPastTheLimitBeeps() {
        QFETCH(QString, field);
        QFETCH(QString, full);
        if (!control(field))
            UITEST_CALL(windows::showCalculator(*w));
        QWidget* target = control(field);
        auto* line = qobject_cast<QLineEdit*>(textHolder(field));
        QVERIFY(target && line);
        target->setFocus();
        const int beeps = input::beepCount();
        uitest::typeText(target, full);
        QCOMPARE(line->text(), full);
        QVERIFY2(input::beepCount() == beeps, "typing up to the length is silent");
        uitest::typeText(target, QStringLiteral("1"));
        QCOMPARE(line->text(), full);
        QVERIFY2(input::beepCount() == beeps + 1, "a digit past the length beeps");
        line->setSelection(0, 1);
        uitest::typeText(target, QStringLiteral("1"));
        QCOMPARE(line->text(), u'1' + full.mid(1));
        QVERIFY2(input::beepCount() == beeps + 1, "a digit typed over a selection fits, silently");
    }

    // A pressed language button gives way to the other one, and the focus goes to it: a screen reader
    // speaks the button now under the focus, not a control further on.
    void languageButtonHandsTheFocusOn() {
        struct Press {
            QPushButton* pressed;
            QPushButton* replacing;
            bool english;
        };
        for (const Press& press :
             {Press{w->Button1, w->Button3, true}, Press{w->Button3, w->Button1, false}}) {
            const QString which = press.pressed->objectName();
            press.pressed->setFocus(Qt::TabFocusReason);
            QCOMPARE(QApplication::focusWidget(), press.pressed);
            g_events.clear();
            QTest::keyClick(press.pressed, Qt::Key_Space);
            QCOMPARE(w->language(), press.english ? Language::English : Language::Russian);
            QVERIFY2(press.pressed->isHidden() && press.replacing->isVisible(), qPrintable(which));
            QVERIFY2(QApplication::focusWidget() == press.replacing,
                     qPrintable(which + QStringLiteral(": the focus is on ") +
                                (QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                                             : QStringLiteral("nothing"))));
            for (const Recorded& r : std::as_const(g_events))
                if (r.type == QAccessible::Focus)
                    QVERIFY2(r.object == press.replacing,
                             qPrintable(which + QStringLiteral(": the focus was told on ") +
                                        r.object->objectName()));
        }
    }

    // A menu opened from the keyboard, any context menu of the program, starts on its first item that can
    // be chosen, told to a screen reader once the menu is on the screen, so that it is spoken without a
    // Down; a menu opened with the mouse starts on none, as ever.
    void keyboardMenuStartsOnItsFirstItem_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("how");
        for (const char* name : {"Memo1", "OutNumber", "ThirdNum", "FirstSis", "WorkingText"})
            for (const char* how : {"shift+f10", "menu key", "mouse"})
                QTest::addRow("%s, %s", name, how) << QString::fromLatin1(name) << QString::fromLatin1(how);
    }

    void keyboardMenuStartsOnItsFirstItem() {
        QFETCH(QString, name);
        QFETCH(QString, how);
        // Results to explain, so that the result fields are enabled and the menus offer their working.
        UITEST_CALL(put(QStringLiteral("InNumber"), QStringLiteral("ff")));
        UITEST_CALL(put(QStringLiteral("InSistem"), QStringLiteral("16")));
        UITEST_CALL(put(QStringLiteral("OutSistem"), QStringLiteral("10")));
        w->BeginButton->click();
        UITEST_CALL(windows::showCalculator(*w));
        const char* fields[] = {"FirstNum", "FirstSis", "WhatDo", "SecondNum", "SecondSis", "ThirdSis"};
        const char* values[] = {"1", "2", "+", "1", "2", "2"};
        for (int i = 0; i < 6; ++i)
            UITEST_CALL(put(QString::fromLatin1(fields[i]), QString::fromLatin1(values[i])));
        w->Button4->click();
        QWidget* target = control(name);
        QVERIFY(target);
        QVERIFY2(QTest::qWaitForWindowActive(target->window()), "the control's window is active");
        target->setFocus(Qt::TabFocusReason);
        if (name == u"Memo1")
            w->Memo1->setTextCursor(QTextCursor(w->Memo1->document()->findBlockByNumber(1)));
        QCoreApplication::processEvents();
        QCOMPARE(QApplication::focusWidget(), target);
        g_events.clear();

        const ShownMenu shown = openMenu(target, how);
        QVERIFY2(shown.opened, "the menu opens");
        QVERIFY2(shown.firstEnabledIndex >= 0, "the menu has an item to choose");
        if (how == u"mouse") {
            QVERIFY2(!shown.active, qPrintable(QStringLiteral("a menu opened with the mouse starts on \"") +
                                               shown.active.value_or(QString()) + u'"'));
            QVERIFY2(shown.focus.isEmpty(), "no item's focus is told");
            return;
        }
        QVERIFY2(shown.active == shown.firstEnabled,
                 qPrintable(QStringLiteral("the menu starts on \"%1\", not on \"%2\"")
                                .arg(shown.active.value_or(QStringLiteral("nothing")), shown.firstEnabled)));
        QVERIFY2(!shown.focus.isEmpty(), "the item's focus is told to a screen reader");
        for (const Recorded& told : shown.focus)
            QVERIFY2(told.onScreen, "the focus is told once the menu is on the screen, not before");
        QCOMPARE(shown.focus.first().child, shown.firstEnabledIndex);
    }

    // The caret moved onto a history line that has a working speaks the hint, once for the line and after
    // the caret's move, so that it follows the line; moving along the line, or onto a line without one,
    // says nothing. (A screen reader reads the history's description only as the focus comes.) A line
    // the program adds while the focus is elsewhere says nothing either, the caret on it or not.
    void historyHintFollowsTheCaret() {
        UITEST_CALL(put(QStringLiteral("InSistem"), QStringLiteral("16")));
        UITEST_CALL(put(QStringLiteral("OutSistem"), QStringLiteral("10")));
        for (const QString& number : {QStringLiteral("ff"), QStringLiteral("7")}) {
            w->InNumber->setText(number);
            w->BeginButton->click();
        }
        memotext::appendMemoLine(w->Memo1, QStringLiteral("edited"));
        w->Memo1->setFocus(Qt::TabFocusReason);
        w->Memo1->setTextCursor(QTextCursor(w->Memo1->document()->firstBlock()));
        QCoreApplication::processEvents();
        const QStringList hint{QStringLiteral("Решение: F2")};
        struct Move {
            Qt::Key key;
            int line;  // where the caret comes
            bool told; // the hint spoken
        };
        for (const Move& move :
             {Move{Qt::Key_Down, 1, true}, Move{Qt::Key_Right, 1, false}, Move{Qt::Key_Down, 2, true},
              Move{Qt::Key_Down, 3, false}, Move{Qt::Key_Up, 2, true}}) {
            g_events.clear();
            QTest::keyClick(w->Memo1, move.key);
            QCOMPARE(w->Memo1->textCursor().blockNumber(), move.line);
            qsizetype caretMoved = -1;
            qsizetype spoken = -1;
            for (qsizetype i = 0; i < g_events.size(); ++i) {
                if (g_events[i].object == w->Memo1 && g_events[i].type == QAccessible::TextCaretMoved &&
                    caretMoved < 0)
                    caretMoved = i;
                if (g_events[i].type == QAccessible::ObjectShow &&
                    g_events[i].role == QAccessible::Notification && spoken < 0)
                    spoken = i;
            }
            const QString where = QStringLiteral("onto line %1: ").arg(move.line);
            if (move.told)
                QVERIFY2(caretMoved >= 0 && caretMoved < spoken,
                         qPrintable(where + QStringLiteral("the hint is spoken after the caret's move")));
            QCOMPARE(takeSpoken(), move.told ? hint : QStringList());
        }
        // The caret at the end, the focus in the number field: a run adds its line, which takes the caret
        // with it, and only the result is spoken.
        w->Memo1->moveCursor(QTextCursor::End);
        w->InNumber->setFocus();
        takeSpoken();
        w->BeginButton->click();
        QCOMPARE(w->Memo1->textCursor().blockNumber(), 4);
        QCOMPARE(takeSpoken(), QStringList{QStringLiteral("Получилось: 07")});
    }

    // The drop-down lists of Qt's own dialogs, which no label of ours names, are named by the label whose
    // buddy they are, else by Qt's own name for them, never left unnamed; a list of ours keeps its name.
    void dialogListsAreNamed_data() {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<int>("labelled"); // lists that a label names
        QTest::newRow("save, no list with a label") << QStringLiteral("save") << 0;
        QTest::newRow("print") << QStringLiteral("print") << 1;
        QTest::newRow("a label away from its list") << QStringLiteral("apart") << 1;
    }

    void dialogListsAreNamed() {
        QFETCH(QString, dialog);
        QFETCH(int, labelled);
        std::unique_ptr<QDialog> shown;
        if (dialog == u"save") {
            auto file = std::make_unique<QFileDialog>(w.get());
            file->setOption(QFileDialog::DontUseNativeDialog);
            file->setAcceptMode(QFileDialog::AcceptSave);
            file->setNameFilters({QStringLiteral("All files (*)"), QStringLiteral("Text files (*.txt)")});
            shown = std::move(file);
        } else if (dialog == u"print") {
            static QPrinter printer;
            shown = std::make_unique<QPrintDialog>(&printer, w.get());
        } else {
            shown = std::make_unique<QDialog>(w.get());
            auto* label = new QLabel(QStringLiteral("&Kind && sort:"), shown.get());
            auto* frame = new QWidget(shown.get());
            auto* combo = new QComboBox(frame);
            combo->addItems({QStringLiteral("first"), QStringLiteral("second")});
            label->setBuddy(combo);
            auto* layout = new QVBoxLayout(shown.get());
            layout->addWidget(label);
            layout->addWidget(frame);
        }
        shown->show();
        QVERIFY(QTest::qWaitForWindowExposed(shown.get()));
        const QList<QComboBox*> combos = shown->findChildren<QComboBox*>();
        QVERIFY(!combos.isEmpty());
        int byLabel = 0;
        for (QComboBox* combo : combos) {
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(combo);
            QVERIFY2(iface && iface->textInterface(), "every list has our interface");
            QString label;
            for (const QLabel* candidate : shown->findChildren<QLabel*>())
                if (candidate->buddy() == combo)
                    label = candidate->text()
                                .replace(QStringLiteral("&&"), QStringLiteral("\x01"))
                                .remove(u'&')
                                .replace(u'\x01', u'&');
            const QString name = iface->text(QAccessible::Name);
            const QString what = combo->objectName() + QStringLiteral(" is named \"") + name + u'"';
            QVERIFY2(!name.isEmpty(), qPrintable(what));
            if (!label.isEmpty()) {
                ++byLabel;
                QVERIFY2(name == label,
                         qPrintable(what + QStringLiteral(", its label says \"") + label + u'"'));
            }
        }
        QCOMPARE(byLabel, labelled);
        // Ours keep the names of our labels.
        QCOMPARE(QAccessible::queryAccessibleInterface(w->InSistem)->text(QAccessible::Name),
                 QStringLiteral("Из какой системы:"));
    }

    // A drop-down list gives a screen reader that walks the tree its items, as Qt's own does: the list
    // first, a base field's line second. The list is made only when a screen reader first asks for it,
    // and a base field stays one text: its line has none of its own.
    void comboBoxGivesItsList_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("editable");
        QTest::newRow("the operation list") << QStringLiteral("WhatDo") << false;
        QTest::newRow("a base field") << QStringLiteral("FirstSis") << true;
    }

    void comboBoxGivesItsList() {
        QFETCH(QString, name);
        QFETCH(bool, editable);
        UITEST_CALL(windows::showCalculator(*w));
        auto* combo = w->findChild<QComboBox*>(name);
        QVERIFY(combo);
        QCOMPARE(combo->isEditable(), editable);
        combo->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(combo);
        QVERIFY(iface);
        QCOMPARE(iface->childCount(), editable ? 2 : 1);
        QVERIFY2(!combo->findChild<QAbstractItemView*>(), "the list is made only when a screen reader asks");
        QAccessibleInterface* list = iface->child(0);
        QVERIFY2(list && list->role() == QAccessible::List, "the first child is the list");
        QCOMPARE(iface->indexOfChild(list), 0);
        QVERIFY(list->parent());
        QCOMPARE(list->parent()->object(), combo);
        QCOMPARE(list->childCount(), combo->count());
        for (int i = 0; i < combo->count(); ++i) {
            QAccessibleInterface* item = list->child(i);
            QVERIFY(item);
            QCOMPARE(item->role(), QAccessible::ListItem);
            QCOMPARE(item->text(QAccessible::Name), combo->itemText(i));
        }
        QAccessibleInterface* line = iface->child(1);
        if (editable) {
            QVERIFY2(line && line->object() == combo->lineEdit(), "the second child is the line");
            QCOMPARE(iface->indexOfChild(line), 1);
            QVERIFY2(!line->textInterface(), "the line offers no text of its own");
            QVERIFY2(iface->textInterface(), "the base field is the text");
        } else {
            QVERIFY2(!line, "a list that takes no typing has no second child");
        }
        QCOMPARE(iface->child(2), nullptr);
    }

    // A screen reader is told of a change of a selection once for each the user makes, and of none that
    // the program or the focus makes; an edit gives the same events each time, whether the key comes at
    // once after the focus or later.
    void selectionChangesAreTheUsers_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("doing");
        QTest::addColumn<int>("told"); // selection changes told of the field
        const auto row = [](const char* field, const char* doing, int told) {
            QTest::newRow(
                qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(field), QLatin1String(doing))))
                << QString::fromLatin1(field) << QString::fromLatin1(doing) << told;
        };
        row("InNumber", "tab in", 0);
        row("InNumber", "tab out", 0);
        row("InNumber", "the program sets its text", 0);
        row("InNumber", "the program sets another's text", 0);
        row("InNumber", "shift+left", 1);
        row("InNumber", "typed over at once", 1);
        row("InNumber", "typed over later", 1);
        row("FirstSis", "tab in", 0);
        row("FirstSis", "tab out", 0);
        row("FirstSis", "shift+left", 1);
        row("FirstSis", "typed over at once", 1);
        row("FirstSis", "typed over later", 1);
        row("Memo1", "the program adds a line", 0);
        row("Memo1", "shift+down", 1);
        row("Memo1", "shift+down, the program adds a line", 1);
    }

    void selectionChangesAreTheUsers() {
        QFETCH(QString, field);
        QFETCH(QString, doing);
        QFETCH(int, told);
        UITEST_CALL(windows::showCalculator(*w));
        QWidget* target = control(field);
        QVERIFY(target);
        if (field != u"Memo1")
            UITEST_CALL(put(field, QStringLiteral("12")));
        QWidget* before = target->previousInFocusChain();
        while (!(before->focusPolicy() & Qt::TabFocus) || !before->isVisible())
            before = before->previousInFocusChain();
        before->setFocus();
        QCoreApplication::processEvents();
        if (doing != u"tab in") {
            QTest::keyClick(before, Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), target);
            if (!doing.endsWith(u"at once"))
                QCoreApplication::processEvents();
        }
        const bool once = doing.endsWith(u"at once");
        if (!once)
            g_events.clear();
        if (doing == u"tab in") {
            QTest::keyClick(before, Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), target);
        } else if (doing == u"tab out") {
            QTest::keyClick(target, Qt::Key_Tab);
            QVERIFY(QApplication::focusWidget() != target);
        } else if (doing == u"the program sets its text") {
            w->InNumber->setText(QStringLiteral("377"));
        } else if (doing == u"the program sets another's text") {
            w->OutNumber->setText(QStringLiteral("377"));
        } else if (doing == u"shift+left") {
            QTest::keyClick(target, Qt::Key_Left, Qt::ShiftModifier);
        } else if (doing.startsWith(u"typed over")) {
            if (once) {
                // The held focus-in meets the key: what the focus did is not told after the fact.
                g_events.erase(std::remove_if(g_events.begin(), g_events.end(),
                                              [](const Recorded& r) { return r.type != QAccessible::Focus; }),
                               g_events.end());
            }
            QTest::keyClick(target, Qt::Key_5);
        } else if (doing.startsWith(u"shift+down")) {
            QTest::keyClick(target, Qt::Key_Down, Qt::ShiftModifier);
        }
        if (doing.endsWith(u"the program adds a line"))
            memotext::appendMemoLine(w->Memo1, QStringLiteral("added"));
        QCoreApplication::processEvents();
        int selections = 0;
        QList<QAccessible::Event> events;
        for (const Recorded& r : std::as_const(g_events)) {
            if (r.type == QAccessible::TextSelectionChanged) {
                QVERIFY2(r.object == target || (doing == u"tab out" && r.object != before),
                         "a selection is told of the field the user is on only");
                selections += r.object == target;
            }
            if (r.object == target && r.type != QAccessible::Focus)
                events << r.type;
        }
        QCOMPARE(selections, told);
        if (doing.startsWith(u"typed over")) {
            QCOMPARE(QAccessible::queryAccessibleInterface(target)->text(QAccessible::Value),
                     QStringLiteral("5"));
            // The replacement (a line edit of Qt's tells it as a removal and an insertion; either reaches
            // a screen reader as both), then the selection gone, then the caret: the same each time.
            QList<QAccessible::Event> edit{QAccessible::TextSelectionChanged, QAccessible::TextCaretMoved};
            if (field == u"FirstSis")
                edit.prepend(QAccessible::TextUpdated);
            else
                edit = QList{QAccessible::TextRemoved, QAccessible::TextInserted} + edit;
            QCOMPARE(events, edit);
        }
    }

    // The save dialog opens with its file name selected by the dialog itself, no change of the user's: a
    // screen reader hears the name once, with the field's focus, and not as a selection before the
    // dialog's window comes.
    void saveDialogTellsItsFileNameOnce() {
        QLineEdit* name = nullptr;
        int selections = -1;
        int focus = -1;
        const uitest::Modals opened = uitest::onModal(
            [this]() {
                w->BitBtn1->setFocus();
                g_events.clear();
                QTest::keyClick(w->BitBtn1, Qt::Key_S, Qt::ControlModifier);
            },
            [&](QWidget* modal) {
                name = modal->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                QTest::qWait(200);
                selections = focus = 0;
                for (const Recorded& r : std::as_const(g_events)) {
                    selections += r.object == name && r.type == QAccessible::TextSelectionChanged;
                    focus += r.object == name && r.type == QAccessible::Focus;
                }
                if (name)
                    QVERIFY2(name->hasSelectedText(), "the dialog selects its file name");
                uitest::answer(modal);
            });
        QVERIFY2(opened.size() == 1 && opened.first().kind == u"QFileDialog" && name,
                 "Ctrl+S opens the save dialog");
        QCOMPARE(focus, 1);
        QCOMPARE(selections, 0);
    }

    // What goes from the history, by the keys or a screen reader, is told as the characters that went
    // (Qt's text control no longer has them and tells as many spaces), the second deletion as the first.
    void historyDeletionTellsWhatWent_data() {
        QTest::addColumn<int>("caret");
        QTest::addColumn<int>("anchor");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QStringList>("removed");
        QTest::addColumn<QString>("after");
        const QString line = QStringLiteral("255[10] = FF[16]");
        QTest::newRow("two backspaces at the line's end")
            << 16 << 16 << QStringLiteral("\b\b") << QStringList{QStringLiteral("]"), QStringLiteral("6")}
            << QStringLiteral("255[10] = FF[1\nдва");
        QTest::newRow("delete at the start")
            << 0 << 0 << QStringLiteral("\x7f") << QStringList{QStringLiteral("2")}
            << QStringLiteral("55[10] = FF[16]\nдва");
        QTest::newRow("the line break")
            << 17 << 17 << QStringLiteral("\b") << QStringList{QStringLiteral("\n")}
            << QStringLiteral("255[10] = FF[16]два");
        QTest::newRow("a selected word typed over")
            << 12 << 10 << QStringLiteral("x") << QStringList{QStringLiteral("FF")}
            << QStringLiteral("255[10] = x[16]\nдва");
        QTest::newRow("a screen reader deletes") << 0 << 0 << QString() << QStringList{QStringLiteral("[10]")}
                                                 << QStringLiteral("255 = FF[16]\nдва");
        // The history changed while no screen reader listened, to a text as long: told as it is now.
        QTest::newRow("after a screen reader was away")
            << 16 << 16 << QStringLiteral("away\b") << QStringList{QStringLiteral(")")}
            << QStringLiteral("255(10) = FF(16\nдва");
    }

    void historyDeletionTellsWhatWent() {
        QFETCH(int, caret);
        QFETCH(int, anchor);
        QFETCH(QString, keys);
        QFETCH(QStringList, removed);
        QFETCH(QString, after);
        w->Memo1->setPlainText(QStringLiteral("255[10] = FF[16]\nдва"));
        w->Memo1->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        QTextCursor cursor(w->Memo1->document());
        cursor.setPosition(anchor);
        cursor.setPosition(caret, QTextCursor::KeepAnchor);
        w->Memo1->setTextCursor(cursor);
        g_events.clear();
        if (keys.startsWith(u"away")) {
            keys.remove(0, 4);
            QPlatformAccessibility* bridge = QGuiApplicationPrivate::platformIntegration()->accessibility();
            bridge->setActive(false);
            w->Memo1->setPlainText(QStringLiteral("255(10) = FF(16)\nдва"));
            bridge->setActive(true);
            QTextCursor again(w->Memo1->document());
            again.setPosition(caret);
            w->Memo1->setTextCursor(again);
            g_events.clear();
        }
        if (keys.isEmpty()) {
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w->Memo1);
            QVERIFY(iface && iface->editableTextInterface());
            iface->editableTextInterface()->deleteText(3, 7);
        }
        for (const QChar key : std::as_const(keys)) {
            if (key == u'\b')
                QTest::keyClick(w->Memo1, Qt::Key_Backspace);
            else if (key == u'\x7f')
                QTest::keyClick(w->Memo1, Qt::Key_Delete);
            else
                QTest::keyClicks(w->Memo1, QString(key));
        }
        QCOMPARE(w->Memo1->toPlainText(), after);
        QStringList told;
        for (const Recorded& r : std::as_const(g_events))
            if (r.object == w->Memo1 &&
                (r.type == QAccessible::TextRemoved || r.type == QAccessible::TextUpdated))
                told << r.removed;
        QCOMPARE(told, removed);
    }

    // A command whose outcome a blind user would not hear says one word, spoken only: Clear, a save that
    // needed no box, a print sent, F2 where there is no working (with its beep), in the interface
    // language. Where a dialog was open, the word comes once the focus is back in the window and its
    // control has been told, so that a screen reader's speech of the focus does not cut it.
    void commandsSayWhatTheyDid_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("english");
        QTest::addColumn<QStringList>("spoken");
        const QStringList none;
        QTest::newRow("Clear") << "clear" << false << QStringList{QStringLiteral("Очищено")};
        QTest::newRow("Clear in English") << "clear" << true << QStringList{QStringLiteral("Cleared")};
        QTest::newRow("the calculator's Clear")
            << "clear calculator" << false << QStringList{QStringLiteral("Очищено")};
        QTest::newRow("save") << "save" << false << QStringList{QStringLiteral("Сохранено")};
        QTest::newRow("save in English") << "save" << true << QStringList{QStringLiteral("Saved")};
        QTest::newRow("save that tells in a box") << "save with a note" << false << none;
        QTest::newRow("save failed") << "save failed" << false << none;
        QTest::newRow("save cancelled") << "save cancelled" << false << none;
        // Another program holds the file: the box that says the save waits is answered, which gives up.
        QTest::newRow("save given up while it waited") << "save given up" << false << none;
        QTest::newRow("print") << "print" << false << QStringList{QStringLiteral("Отправлено на печать")};
        QTest::newRow("print in English") << "print" << true << QStringList{QStringLiteral("Sent to print")};
        QTest::newRow("print cancelled") << "print cancelled" << false << none;
        QTest::newRow("the working printed")
            << "print working" << false << QStringList{QStringLiteral("Отправлено на печать")};
        QTest::newRow("F2, no working") << "F2 none" << false << QStringList{QStringLiteral("Решения нет")};
        QTest::newRow("F2, no working, English")
            << "F2 none" << true << QStringList{QStringLiteral("No working")};
        QTest::newRow("F2 with a working") << "F2" << false << none;
    }

    void commandsSayWhatTheyDid() {
        QFETCH(QString, command);
        QFETCH(bool, english);
        QFETCH(QStringList, spoken);
        if (english)
            UITEST_CALL(windows::toEnglish(*w));
        const QTemporaryDir dir;
        QVERIFY(dir.isValid());
        useDialogStandIns();
        m_savePath = dir.filePath(command == u"save failed" ? QStringLiteral("missing/K.txt")
                                                            : QStringLiteral("K.txt"));
        m_printTo = dir.filePath(QStringLiteral("history.pdf"));
        if (command.endsWith(u"cancelled"))
            m_savePath = m_printTo = std::nullopt;
        if (command == u"save with a note")
            memotext::appendMemoLine(w->Memo1, QStringLiteral("\U0001F600"));
        int holder = -1;
        const auto letGo = qScopeGuard([&holder]() {
            if (holder >= 0)
                ::close(holder);
        });
        if (command == u"save given up") {
            UITEST_CALL(testfiles::writeRaw(*m_savePath, "old"));
            holder = ::open(QFile::encodeName(*m_savePath).constData(), O_RDWR | O_CLOEXEC);
            struct flock whole {};
            whole.l_type = F_WRLCK;
            whole.l_whence = SEEK_SET;
            QCOMPARE(::fcntl(holder, F_OFD_SETLK, &whole), 0);
        }
        if (command != u"F2 none") {
            UITEST_CALL(put(QStringLiteral("InNumber"), QStringLiteral("ff")));
            UITEST_CALL(put(QStringLiteral("InSistem"), QStringLiteral("16")));
            UITEST_CALL(put(QStringLiteral("OutSistem"), QStringLiteral("10")));
            w->BeginButton->click();
        }
        UITEST_CALL(windows::showCalculator(*w));
        QWidget* focus = w->InNumber;
        if (command == u"print working") {
            w->InNumber->setFocus();
            QTest::keyClick(w->InNumber, Qt::Key_F2);
            QVERIFY(w->workings()->window() && QTest::qWaitForWindowActive(w->workings()->window()));
            focus = w->workings()->window()->text();
        } else if (command == u"clear") {
            focus = w->ClearBut;
        } else if (command == u"clear calculator") {
            focus = w->Button5;
        }
        focus->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        takeSpoken();
        const int beeps = input::beepCount();

        bool dialogShown = false;
        const uitest::Modals modals = uitest::onModal(
            [&]() {
                if (command.startsWith(u"clear"))
                    QTest::keyClick(focus, Qt::Key_Space);
                else if (command.startsWith(u"save"))
                    QTest::keyClick(focus, Qt::Key_S, Qt::ControlModifier);
                else if (command.startsWith(u"print"))
                    QTest::keyClick(focus, Qt::Key_P, Qt::ControlModifier);
                else
                    QTest::keyClick(focus, Qt::Key_F2);
            },
            [&](QWidget* modal) {
                // The stand-in takes the focus before it is answered, as a real dialog does.
                if (modal->objectName() == u"StandInDialog") {
                    dialogShown = true;
                    QVERIFY2(QTest::qWaitForWindowActive(modal), "the dialog takes the focus");
                }
                uitest::answer(modal);
            });
        // The word may wait for the focus to come back.
        const auto spokenSoFar = []() {
            qsizetype count = 0;
            for (const Recorded& r : std::as_const(g_events))
                count += r.type == QAccessible::ObjectShow && r.role == QAccessible::Notification;
            return count;
        };
        if (!QTest::qWaitFor([&]() { return spokenSoFar() >= spoken.size(); }, 3000))
            qWarning("fewer words than expected");
        // A word that should not come would come once the focus is back in the window.
        QVERIFY2(QTest::qWaitForWindowActive(focus->window()), "the command's window is active again");
        QTest::qWait(200);
        QCOMPARE(dialogShown, !command.startsWith(u"clear") && !command.startsWith(u"F2"));
        QCOMPARE(modals.size(),
                 (dialogShown ? 1 : 0) + (command == u"save with a note" || command == u"save failed" ||
                                          command == u"save given up"));
        if (dialogShown && !spoken.isEmpty()) {
            // The last focus told before the word is in the window, back from the dialog.
            const QWidget* lastFocus = nullptr;
            for (const Recorded& r : std::as_const(g_events)) {
                if (r.type == QAccessible::ObjectShow && r.role == QAccessible::Notification)
                    break;
                if (r.type == QAccessible::Focus)
                    lastFocus = r.window;
            }
            QVERIFY2(lastFocus == focus->window(),
                     "the word comes after the focus is told back in the window");
        }
        QCOMPARE(takeSpoken(), spoken);
        QCOMPARE(input::beepCount() - beeps, command == u"F2 none" ? 1 : 0);
    }

    // A result wider than its field has its whole text as a tooltip for the eye; a screen reader reads
    // the text from the field and is not told it a second time as a description.
    void resultTextIsNotItsDescription() {
        UITEST_CALL(put(QStringLiteral("InSistem"), QStringLiteral("16")));
        UITEST_CALL(put(QStringLiteral("OutSistem"), QStringLiteral("2")));
        w->InNumber->setText(QStringLiteral("FFFFFFF"));
        uitest::click(w->BeginButton);
        UITEST_CALL(windows::showCalculator(*w));
        const char* fields[] = {"FirstNum", "FirstSis", "WhatDo", "SecondNum", "SecondSis", "ThirdSis"};
        const char* values[] = {"FFFF", "16", "*", "FFFF", "16", "10"};
        for (int i = 0; i < 6; ++i)
            UITEST_CALL(put(QString::fromLatin1(fields[i]), QString::fromLatin1(values[i])));
        uitest::click(w->Button4);
        QCOMPARE(w->ThirdNum->text(), expected::kTooBigRu);
        for (QLineEdit* result : {w->OutNumber, w->ThirdNum}) {
            QVERIFY2(result->toolTip() == result->text(),
                     qPrintable(result->objectName() + QStringLiteral(": the tooltip shows the whole text")));
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(result);
            QCOMPARE(iface->text(QAccessible::Value), result->text());
            // It may be described otherwise (how to open its working), never by its own text.
            QVERIFY2(!iface->text(QAccessible::Description).contains(result->text()),
                     qPrintable(result->objectName() + QStringLiteral(": described as \"") +
                                iface->text(QAccessible::Description) + u'"'));
        }
    }
};

TALLIREX_UI_TEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
