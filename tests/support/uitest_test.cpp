// SPDX-License-Identifier: MIT
// The UI test harness itself: every modal window an action opens is caught, in order, and answered,
// and nothing a handler does or fails to do makes a test hang instead of failing; a context menu is
// answered too.

#include "uitest.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// Far above the milliseconds an answer takes, far below the ctest timeout.
constexpr qint64 kPromptMs = 5000;

// A dialog that, like the author window, refuses Escape and its close box.
class StubbornDialog : public QDialog {
public:
    StubbornDialog() { setWindowTitle(QStringLiteral("stubborn")); }
    // Together with the ignored close event below, this leaves done() as the way to end exec()
    // from outside: Escape, reject() and close() all have no effect. rescue() calls done() for
    // that reason.
    void reject() override {}

protected:
    void closeEvent(QCloseEvent* event) override { event->ignore(); }
};

// Blocks in a nested event loop until something answers the box, then returns the button chosen.
// The title matters: handlers and the expected marker texts below match on "Error".
int criticalBox(const QString& text) {
    return QMessageBox::critical(nullptr, QStringLiteral("Error"), text);
}

// Tests by actually creating a file rather than by reading permission bits. remove() also closes
// the probe, so a writable folder ends up as it was.
bool canWriteIn(const QString& folder) {
    QFile probe(QDir(folder).filePath(QStringLiteral("probe")));
    const bool opened = probe.open(QIODevice::WriteOnly);
    probe.remove();
    return opened;
}

} // namespace

class UiTestTest : public QObject {
    Q_OBJECT

    // Independent of the harness: shuts every modal window once the bound has passed, so that a
    // harness that would hang fails these tests instead.
    QTimer m_rescue;
    // Restarted by init() for each test function and data row. Checks compare it with the same
    // bound that m_rescue uses, so an elapsed time below kPromptMs also shows that the rescue did
    // not do the answering.
    QElapsedTimer m_clock;

    // Loops because modal windows can be nested: ending the top one makes the next one active.
    // done() is used since StubbornDialog swallows reject() and close(). Popups come second and
    // are closed by the same kind of loop.
    static void rescue() {
        while (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            dialog->done(QDialog::Rejected);
        while (QWidget* menu = QApplication::activePopupWidget())
            menu->close();
    }

private Q_SLOTS:
    void initTestCase() {
        m_rescue.setSingleShot(true);
        m_rescue.setInterval(int(kPromptMs));
        connect(&m_rescue, &QTimer::timeout, this, &UiTestTest::rescue);
    }

    void init() {
        m_rescue.start();
        m_clock.start();
    }

    // Runs after every test function and data row. A modal window the watchdog had to close fails
    // the test here, unless the test has already taken it from the list, as
    // watchdogClosesAWindowNoTestExpected does.
    void cleanup() {
        m_rescue.stop();
        UITEST_VERIFY_NO_UNEXPECTED_MODAL();
    }

    void everyModalOfAnActionIsRecordedAndAnswered() {
        QList<int> results;
        bool finished = false;
        const uitest::Modals modals = uitest::catchModals([&]() {
            // The operands of << are evaluated left to right since C++17, so "first" is opened and
            // answered before "second" appears. The order of the records relies on this.
            results << criticalBox(QStringLiteral("first")) << criticalBox(QStringLiteral("second"));
            QDialog dialog;
            dialog.setWindowTitle(QStringLiteral("dialog"));
            results << dialog.exec();
            finished = true;
        });
        QVERIFY2(m_clock.elapsed() < kPromptMs, "two boxes and a dialog in a row are answered promptly");
        QVERIFY2(finished, "the action ran to its end");
        // Must come before the indexed checks: a failed QCOMPARE returns from the test, so
        // modals[0] to modals[2] are in range afterwards.
        QCOMPARE(modals.size(), 3);
        QCOMPARE(modals[0].text, QStringLiteral("first"));
        QCOMPARE(modals[1].text, QStringLiteral("second"));
        QVERIFY2(modals[0].isErrorBox() && modals[1].isErrorBox(), "both boxes are read as error boxes");
        QCOMPARE(modals[2].kind, QStringLiteral("QDialog"));
        QCOMPARE(modals[2].title, QStringLiteral("dialog"));
        QVERIFY2(!modals[2].isErrorBox(), "a dialog is no error box");
        for (const uitest::Modal& modal : modals)
            QVERIFY2(!modal.leftOpen, "the harness's own answer closes every window");
        // The values prove how each window was ended, not just that it closed: answer() presses OK
        // on the two boxes, and rejects the dialog, whose exec() then returns Rejected.
        QCOMPARE(results, (QList<int>{QMessageBox::Ok, QMessageBox::Ok, QDialog::Rejected}));
    }

    void errorOfNamesWhatElseAppeared_data() {
        QTest::addColumn<QStringList>("boxes"); // texts of error boxes shown one after the other
        QTest::addColumn<bool>("otherWindow");  // then a plain dialog
        QTest::addColumn<QString>("result");
        QTest::newRow("none") << QStringList{} << false << uitest::kNoErrorBox;
        QTest::newRow("one box") << QStringList{"only"} << false << "only";
        // The marker joins the describe() text of each window with " | " after the count: title
        // "Error" and text "first" give "Error" in quotes, a colon and first. A plain dialog has
        // no text, so only its quoted title appears in the rows below.
        QTest::newRow("two boxes") << QStringList{"first", "second"} << false
                                   << "<2 modal windows: \"Error\": first | \"Error\": second>";
        QTest::newRow("a dialog") << QStringList{} << true << "<not an error box: \"dialog\">";
        QTest::newRow("a box and a dialog")
            << QStringList{"first"} << true << "<2 modal windows: \"Error\": first | \"dialog\">";
    }

    void errorOfNamesWhatElseAppeared() {
        QFETCH(QStringList, boxes);
        QFETCH(bool, otherWindow);
        QFETCH(QString, result);
        QCOMPARE(uitest::errorOf([&]() {
                     for (const QString& text : boxes)
                         criticalBox(text);
                     if (otherWindow) {
                         QDialog dialog;
                         dialog.setWindowTitle(QStringLiteral("dialog"));
                         dialog.exec();
                     }
                 }),
                 result);
        QVERIFY2(m_clock.elapsed() < kPromptMs, "answered promptly");
    }

    void windowOpenedInsideAHandlerIsCaughtToo() {
        QStringList handled;
        const uitest::Modals modals = uitest::onModal([]() { criticalBox(QStringLiteral("outer")); },
                                                      [&](QWidget* modal) {
                                                          // A QVERIFY that fails in here returns from the
                                                          // lambda only, not from the test; the box would then
                                                          // count as left open.
                                                          auto* box = qobject_cast<QMessageBox*>(modal);
                                                          QVERIFY(box);
                                                          handled << box->text();
                                                          // This call does not return until the nested run of
                                                          // this same handler has answered "inner". So "outer"
                                                          // is handled first but closed last, and the records
                                                          // follow the order of opening.
                                                          if (box->text() == u"outer")
                                                              criticalBox(QStringLiteral("inner"));
                                                          uitest::answer(box);
                                                      });
        QVERIFY2(m_clock.elapsed() < kPromptMs, "a box opened by a handler does not block it");
        QCOMPARE(handled, (QStringList{"outer", "inner"}));
        QCOMPARE(modals.size(), 2);
        QCOMPARE(modals[0].text, QStringLiteral("outer"));
        QCOMPARE(modals[1].text, QStringLiteral("inner"));
        QVERIFY2(!modals[0].leftOpen && !modals[1].leftOpen, "the handler answered both");
    }

    void handlerThatLeavesItsWindowOpenDoesNotHang_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("does nothing") << "nothing";
        QTest::newRow("a check fails before the answer") << "failed check";
        QTest::newRow("a dialog refuses close()") << "stubborn";
    }

    void handlerThatLeavesItsWindowOpenDoesNotHang() {
        QFETCH(QString, how);
        // Has to be alive before onModal runs: the harness reports the window left open, and
        // without this object that report would fail the running test instead of landing in
        // messages.
        uitest::CapturedFailures failures;
        bool finished = false;
        // Differs from QMessageBox::Ok, so a second box that never ran or was not answered with OK
        // shows up in the comparison below.
        int secondResult = -1;
        const uitest::Modals modals = uitest::onModal(
            [&]() {
                if (how == u"stubborn") {
                    StubbornDialog dialog;
                    dialog.exec();
                } else {
                    criticalBox(QStringLiteral("left open"));
                }
                // A second window after the first was left open is still caught and answered.
                secondResult = criticalBox(QStringLiteral("next"));
                finished = true;
            },
            [&](QWidget* modal) {
                // The title is tested first on purpose. The stubborn dialog is no QMessageBox, so
                // the cast would give null for it, and the short circuit keeps text() from being
                // called on that.
                if (modal->windowTitle() == u"Error" &&
                    qobject_cast<QMessageBox*>(modal)->text() == u"next") {
                    uitest::answer(modal);
                    return;
                }
                if (how == u"failed check") {
                    // Turns the failure below into an expected one, while Abort still makes
                    // QVERIFY2 return from the lambda, so answer() is never reached for this
                    // window.
                    QEXPECT_FAIL("", "a check of the handler fails on purpose and leaves it", Abort);
                    QVERIFY2(false, "the check that fails");
                }
                // The dialog ignores this close(), so the handler returns with the window still
                // open. In the "nothing" row no branch applies and the box is left untouched.
                if (how == u"stubborn")
                    modal->close();
            });
        QVERIFY2(m_clock.elapsed() < kPromptMs, "the action ends promptly");
        QVERIFY2(finished, "the action ran to its end");
        QCOMPARE(secondResult, int(QMessageBox::Ok));
        QCOMPARE(modals.size(), 2);
        QVERIFY2(modals[0].leftOpen, "the first window is recorded as left open");
        QVERIFY2(!modals[1].leftOpen, "the second was answered by the handler");
        QCOMPARE(failures.messages.size(), 1);
        QVERIFY2(failures.messages[0].contains(modals[0].describe()),
                 qPrintable(QStringLiteral("the report names the window: ") + failures.messages[0]));
    }

    void watchdogClosesAWindowNoTestExpected() {
        // Fires from the event loop that the QTRY wait below spins, outside onModal and
        // catchModals, so no catcher answers the box and the watchdog has to.
        QTimer::singleShot(0, this, []() { criticalBox(QStringLiteral("late")); });
        QStringList unexpected;
        // Collected, not assigned: QTRY evaluates its condition once more at the end.
        QTRY_VERIFY_WITH_TIMEOUT(!(unexpected += uitest::takeUnexpectedModals()).isEmpty(), int(kPromptMs));
        // The list was emptied by taking it, so cleanup() finds nothing left and does not fail
        // this test for the box it provoked.
        QCOMPARE(unexpected, QStringList{"\"Error\": late"});
        QVERIFY2(!QApplication::activeModalWidget(), "the watchdog closed it");
    }

    // The item asked for is chosen from the keyboard; a menu without it is closed, not left waiting.
    // Either way the items are told as the menu shows them, a key after a tab, separators left out.
    void contextMenuIsAnsweredAndClosed_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QStringList>("triggered");
        QTest::newRow("an item with its key") << QStringLiteral("Second") << QStringList{"Second"};
        QTest::newRow("the first item") << QStringLiteral("First") << QStringList{"First"};
        QTest::newRow("no such item") << QStringLiteral("Third") << QStringList{};
    }

    void contextMenuIsAnsweredAndClosed() {
        QFETCH(QString, item);
        QFETCH(QStringList, triggered);
        QWidget window;
        window.resize(200, 100);
        window.setContextMenuPolicy(Qt::ActionsContextMenu);
        QStringList seen;
        auto* first = new QAction(QStringLiteral("First"), &window);
        auto* separator = new QAction(&window);
        separator->setSeparator(true);
        auto* second = new QAction(QStringLiteral("Second"), &window);
        second->setShortcut(Qt::Key_F2);
        // Without this the platform may hide shortcuts in context menus, and the expected
        // "Second\tF2" would read just "Second".
        second->setShortcutVisibleInContextMenu(true);
        window.addActions({first, separator, second});
        for (QAction* action : {first, second})
            connect(action, &QAction::triggered, &window, [&seen, action]() { seen << action->text(); });
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        const std::optional<QStringList> items = uitest::rightClick(&window, QPoint(50, 50), item);
        QVERIFY2(items, "the menu is seen");
        QCOMPARE(*items, (QStringList{"First", "Second\tF2"}));
        QCOMPARE(seen, triggered);
        QVERIFY2(!QApplication::activePopupWidget(), "the menu is gone");
        QVERIFY2(m_clock.elapsed() < kPromptMs, "answered at once, not by the rescue");
    }

    void noMenuGivesNothing() {
        QWidget window;
        window.resize(200, 100);
        window.setContextMenuPolicy(Qt::NoContextMenu);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY2(!uitest::rightClick(&window, QPoint(50, 50), QStringLiteral("First")), "no menu opened");
    }

    void readOnlyLeftoversOfAGoneRunAreSwept() {
        // A scratch folder named after a process that has ended, a read-only folder in it: what a
        // crash between makeReadOnly and makeWritable leaves.
        QProcess gone;
        gone.start(QStringLiteral("true"));
        QVERIFY(gone.waitForStarted());
        // Read between start and finish, because processId() gives 0 once the process has ended.
        const qint64 pid = gone.processId();
        QVERIFY(gone.waitForFinished());
        const QString parent = QFileInfo(testfiles::readOnlyScratchTemplate()).absolutePath();
        const QString leftover = QDir(parent).filePath(QStringLiteral("%1-crashed").arg(pid));
        const QString locked = QDir(leftover).filePath(QStringLiteral("locked"));
        QVERIFY(QDir().mkpath(locked));
        // Written before the folder is locked, since afterwards it could not be. It also makes the
        // leftover non-empty, so the sweep has to delete content inside a read-only folder.
        UITEST_CALL(testfiles::writeRaw(QDir(locked).filePath(QStringLiteral("kept.txt")), "kept"));
        // This process's own scratch folder is in use and stays.
        const QTemporaryDir live(testfiles::readOnlyScratchTemplate());
        const QString liveLocked = live.filePath(QStringLiteral("locked"));
        QVERIFY(QDir().mkpath(liveLocked));
        // Set up before anything is locked, so a skip or failed check still restores the folders.
        // Being declared after live, it runs before live's destructor, which needs liveLocked
        // writable to delete it. The existence test covers locked, which the sweep normally
        // removes.
        const auto restore = qScopeGuard([&]() {
            for (const QString& folder : {locked, liveLocked})
                if (QFileInfo::exists(folder))
                    testfiles::makeWritable(folder);
            QDir(leftover).removeRecursively();
        });
        if (!testfiles::makeReadOnly(locked) || !testfiles::makeReadOnly(liveLocked))
            QSKIP("no way to make a folder read-only for this user here");

        testfiles::sweepReadOnlyLeftovers();
        QVERIFY2(!QFileInfo::exists(leftover), "the leftover of a run that is gone is removed");
        // Existence alone would not do: a sweep that unlocked the folder but failed to delete it
        // would pass. The write probe shows it is still read-only.
        QVERIFY2(QFileInfo::exists(liveLocked) && !canWriteIn(liveLocked),
                 "the read-only folder of a run still going is left alone");
    }
};

TALLIREX_UI_TEST_MAIN(UiTestTest)
#include "uitest_test.moc"
