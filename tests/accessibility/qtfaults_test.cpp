// SPDX-License-Identifier: MIT
// The faults of Qt's own accessibility that ours answers, seen in Qt's own interfaces: this test never
// installs ours. While Qt has them, our answers stay; the day a check here fails, the Qt in use has
// mended that fault and the comment that names it in accessibility/qtfaults.h no longer holds. (The
// loop of Qt's text lookups is the build's to find: qt_lookup_check.)

#include "screenreader.h"

#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QVBoxLayout>

namespace {

struct Told {
    QAccessible::Event type;
    QObject* object;
    QString removed; // of a removal: the text told as gone
};

QList<Told> g_told;

void record(QAccessibleEvent* event) {
    const QString removed = event->type() == QAccessible::TextRemoved
                                ? static_cast<QAccessibleTextRemoveEvent*>(event)->textRemoved()
                                : QString();
    g_told << Told{event->type(), event->object(), removed};
}

} // namespace

class QtFaultsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        // The recorder stands in for the screen reader's bridge.
        screenreader::arrive(record);
    }

    void cleanupTestCase() { QAccessible::installUpdateHandler(nullptr); }

    // Asked for the run of equal text attributes around a place, Qt's line edit gives an empty run, and
    // a screen reader that speaks a field run by run drops its last digit.
    void lineEditGivesAnEmptyAttributeRun() {
        QLineEdit field;
        field.setText(QStringLiteral("255"));
        QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(&field)->textInterface();
        QVERIFY(text);
        int start = -2;
        int end = -2;
        text->attributes(1, &start, &end);
        QVERIFY2(!(start <= 1 && 1 < end),
                 qPrintable(QStringLiteral("the run %1-%2 holds offset 1").arg(start).arg(end)));
    }

    // Qt's combo box is named by its value, whatever name it was given.
    void comboBoxIsNamedByItsValue() {
        QComboBox combo;
        combo.addItems({QStringLiteral("10"), QStringLiteral("16")});
        combo.setCurrentIndex(1);
        combo.setAccessibleName(QStringLiteral("Из какой системы:"));
        QCOMPARE(QAccessible::queryAccessibleInterface(&combo)->text(QAccessible::Name),
                 QStringLiteral("16"));
    }

    // Qt's multi-line text tells what Backspace deleted as as many spaces: its text control no longer has
    // the text.
    void multiLineTextTellsSpacesForWhatWent() {
        QPlainTextEdit memo;
        memo.setPlainText(QStringLiteral("FF[16]"));
        memo.show();
        QVERIFY(QTest::qWaitForWindowActive(&memo));
        memo.moveCursor(QTextCursor::End);
        g_told.clear();
        QTest::keyClick(&memo, Qt::Key_Backspace);
        QCOMPARE(memo.toPlainText(), QStringLiteral("FF[16"));
        QStringList removed;
        for (const Told& told : std::as_const(g_told))
            if (told.object == &memo && told.type == QAccessible::TextRemoved)
                removed << told.removed;
        QCOMPARE(removed, QStringList{QStringLiteral(" ")});
    }

    // Tabbing into a line edit, Qt tells the selection the field makes before it tells the focus.
    void focusIsToldAfterTheSelection() {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* first = new QLineEdit(&window);
        auto* second = new QLineEdit(&window);
        layout->addWidget(first);
        layout->addWidget(second);
        second->setText(QStringLiteral("255"));
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        first->setFocus();
        QCOMPARE(QApplication::focusWidget(), first);
        g_told.clear();
        QTest::keyClick(first, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), second);
        qsizetype focus = -1;
        qsizetype selection = -1;
        for (qsizetype i = 0; i < g_told.size(); ++i) {
            if (g_told[i].object != second)
                continue;
            if (g_told[i].type == QAccessible::Focus && focus < 0)
                focus = i;
            if (g_told[i].type == QAccessible::TextSelectionChanged && selection < 0)
                selection = i;
        }
        QVERIFY2(focus >= 0 && selection >= 0, "the focus and the selection are told");
        QVERIFY2(selection < focus, "the selection is told before the focus");
    }
};

QTEST_MAIN(QtFaultsTest)
#include "qtfaults_test.moc"
