// SPDX-License-Identifier: MIT
// The small platform layer: how base texts are read and worded, the error box, the multi-line text
// helpers.

#include "errorbox.h"
#include "expected_texts.h"
#include "input.h"
#include "memotext.h"
#include "messages.h"
#include "panels.h"
#include "programstate.h"
#include "qtinternals.h"
#include "uitest.h"
#include "widgets.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionFrame>
#include <QVBoxLayout>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <memory>

namespace {

// The first column from `from` on in which image has a dark pixel, -1 when none has.
int firstDarkColumn(const QImage& image, int from) {
    // Columns form the outer loop, so the first hit is the leftmost dark pixel at any height. Dark
    // means a grey value below 128.
    for (int x = from; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (qGray(image.pixel(x, y)) < 128)
                return x;
    return -1;
}

// A spin box that hands out the line it edits its value in, which QAbstractSpinBox keeps protected.
template <class SpinBox> struct OpenSpinBox : SpinBox { using SpinBox::lineEdit; };

// A shown window with a button, and a combo box that takes typing or a line edit, each holding "255".
struct FocusWindow {
    // Declared before button, whose initialiser already takes its address. It is the parent of the
    // other widgets and deletes them with itself.
    QWidget window;
    QPushButton* button = new QPushButton(QStringLiteral("before"), &window);
    QWidget* field = nullptr;
    // The line edit whose selection a test reads: the inner editor of the combo box, or the same
    // widget as field.
    QLineEdit* line = nullptr;

    explicit FocusWindow(const QString& kind) {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(button);
        if (kind == u"combo box taking typing") {
            auto* combo = new QComboBox(&window);
            // Has to come before lineEdit() is asked for, which is null on a combo box that takes
            // no typing. The first item added becomes the current one, so the line then shows
            // "255".
            combo->setEditable(true);
            combo->addItem(QStringLiteral("255"));
            field = combo;
            line = combo->lineEdit();
        } else {
            line = new QLineEdit(QStringLiteral("255"), &window);
            // The plain and the read-only line edit differ in this flag alone; any kind other than
            // the combo box lands in this branch.
            line->setReadOnly(kind == u"read-only line edit");
            field = line;
        }
        layout->addWidget(field);
    }
};

} // namespace

// Qt Test calls the private slots as tests; a slot whose name ends in _data supplies the rows for
// the test of the same name. Several tests compare an assumption held in qtinternals with what the
// running Qt does, and their failure messages name the function or constant to adapt.
class PlatformTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this after each test function and each data row, so a stray modal window fails
    // the row that opened it and does not carry over to the next.
    void cleanup() { UITEST_VERIFY_NO_UNEXPECTED_MODAL(); }

    // Valid rows carry the number the text must give. In the refused rows the 0 is a filler that
    // baseTexts does not compare.
    void baseTexts_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("value");
        QTest::newRow("16") << "16" << true << 16;
        QTest::newRow("08") << "08" << true << 8;
        QTest::newRow("0") << "0" << true << 0;
        QTest::newRow("leading space") << " 5" << true << 5;
        QTest::newRow("plus") << "+7" << true << 7;
        QTest::newRow("minus") << "-1" << true << -1;
        QTest::newRow("int max") << "2147483647" << true << 2147483647;
        // Written as a subtraction because 2147483648 does not fit an int: the literal -2147483648
        // would be a wider type with a minus applied to it.
        QTest::newRow("int min") << "-2147483648" << true << -2147483647 - 1;
        QTest::newRow("empty") << "" << false << 0;
        QTest::newRow("letter") << "a" << false << 0;
        // Spaces are treated differently by side: " 5" above reads as 5, while "5 " is refused.
        QTest::newRow("trailing space") << "5 " << false << 0;
        QTest::newRow("sign alone") << "-" << false << 0;
        QTest::newRow("hex prefix") << "0x1" << false << 0;
        // U+0665 counts as a digit in Unicode, so this row pins down that such digits are refused
        // and not read as 5.
        QTest::newRow("Arabic-Indic digit") << QString(QChar(0x0665)) << false << 0;
        // One more than the "int max" row, so the two rows together fix the exact upper limit.
        QTest::newRow("over int max") << "2147483648" << false << 0;
        QTest::newRow("far over") << "99999999999999999999" << false << 0;
    }

    void baseTexts() {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(int, value);
        const std::u16string field = text.toStdU16String();
        const std::optional<int> got = panels::readBase(field);
        if (got) {
            QVERIFY2(valid, "an invalid text was accepted");
            QCOMPARE(*got, value);
        } else {
            // A refused text must also be worded correctly: it goes into an Outcome unchanged, and
            // the message built from that must quote the very text of the row, spaces included.
            QVERIFY2(!valid, "a valid text was refused");
            // What a run that reads it as a base shows.
            const panels::Outcome outcome{true, panels::Failure::BaseNotInteger, field, std::nullopt};
            QCOMPARE(messages::errorText(outcome), expected::msg::notInteger(text));
        }
    }

    void guardShowsThePlatformErrorAndGoesOn() {
        QWidget owner;
        bool after = false;
        // guarded only wraps the body here; nothing is thrown until the returned handler is
        // called.
        const auto handler = errorbox::guarded(&owner, [&after]() {
            // As a failed platform call raises it.
            throw platform::PlatformError(expected::msg::notInteger(QStringLiteral("x")));
            after = true;
        });
        const uitest::Modals modals = uitest::catchModals(handler);
        QVERIFY2(modals.size() == 1, "the guard shows one error box");
        const uitest::Modal& box = modals[0];
        QCOMPARE(box.title, expected::kErrorTitle);
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(box.text, expected::msg::notInteger(QStringLiteral("x")));
        QCOMPARE(box.buttonCount, 1);
        QVERIFY(box.okButton);
        // The flag is set after the throw, so it stays false only if the exception left the body.
        // The guard goes on after the handler, not inside it.
        QVERIFY2(!after, "the handler stops where the error was raised");
    }

    // What qtinternals assumes of Qt's private workings, checked against the Qt we run on.
    void qtInternalsHold() {
        // The box is built but not shown: its label already exists after construction, so no modal
        // loop starts and the watchdog has nothing to close.
        QMessageBox box(QMessageBox::Critical, QStringLiteral("Error"), QStringLiteral("a message"),
                        QMessageBox::Ok);
        const QLabel* label = qtinternals::messageBoxLabel(box);
        QVERIFY2(label, "this Qt names the message box's label otherwise: mend qtinternals::messageBoxLabel");
        QCOMPARE(label->text(), box.text());

        // Where a line edit draws its text, against the same text drawn by hand at x = 0: the glyphs'
        // own side bearing drops out.
        QFont font = widgets::uiFont(20, false);
        QLineEdit field;
        field.setFont(font);
        field.setText(QStringLiteral("HH"));
        field.resize(200, 40);
        // setText leaves the cursor at the end; at position 0 the text is sure to start
        // unscrolled, which the measurement relies on.
        field.setCursorPosition(0);
        // Rebuilds the option a line edit gives its style, so that the contents rectangle asked
        // for below is the one the field itself draws into.
        QStyleOptionFrame option;
        option.initFrom(&field);
        option.rect = field.contentsRect();
        option.lineWidth = field.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &field);
        const QRect contents = field.style()
                                   ->subElementRect(QStyle::SE_LineEditContents, &option, &field)
                                   .marginsRemoved(field.textMargins());
        // grab renders the widget even though it is not shown, and limits the picture to the
        // contents, so column 0 is the left edge of that rectangle.
        const QImage shown = field.grab(contents).toImage();
        // Sized in device pixels and given the same ratio as the grabbed picture, so that column
        // numbers in the two images can be subtracted directly.
        QImage alone(contents.size() * shown.devicePixelRatio(), QImage::Format_ARGB32);
        alone.setDevicePixelRatio(shown.devicePixelRatio());
        // A new QImage holds undefined pixels, which firstDarkColumn could take for text.
        alone.fill(Qt::white);
        {
            QPainter painter(&alone);
            painter.setFont(font);
            painter.setPen(Qt::black);
            // drawText takes the baseline, so the ascent is added to bring the top of the glyphs
            // into the image.
            painter.drawText(QPointF(0, QFontMetricsF(font).ascent()), field.text());
        }
        // Both scans meet the left stem of the first H, and its side bearing is in both numbers.
        // With a pixel ratio of 2, columns 10 and 4 would differ by 6 device pixels, which makes a
        // margin of 3.
        const int drawnAt = firstDarkColumn(shown, 0);
        const int handAt = firstDarkColumn(alone, 0);
        QVERIFY2(drawnAt >= 0 && handAt >= 0, "both texts show");
        QVERIFY2(
            qRound((drawnAt - handAt) / shown.devicePixelRatio()) == qtinternals::kLineEditTextMargin,
            qPrintable(QStringLiteral("this Qt draws a line edit's text %1 pixels into its contents, not "
                                      "%2: mend qtinternals::kLineEditTextMargin")
                           .arg((drawnAt - handAt) / shown.devicePixelRatio())
                           .arg(qtinternals::kLineEditTextMargin)));
    }

    // The room a push button makes for its icon beside its caption, from the width it asks for with the
    // icon and without, in plain Fusion (our style widens it); a caption wide enough for no minimum width.
    void pushButtonIconGapHolds() {
        // setStyle does not take ownership, so this pointer has to outlive the buttons that use
        // the style; they are local to widthOf and gone when it returns.
        const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
        QVERIFY(fusion);
        QPixmap square(18, 18);
        square.fill(Qt::red);
        // Builds a fresh button for each call, so the two measurements differ in nothing but the
        // icon.
        const auto widthOf = [&](const QIcon& icon) {
            QPushButton button(QStringLiteral("&Сохранить историю"));
            button.setStyle(fusion.get());
            button.setFont(widgets::uiFont(11, false));
            button.setIconSize(square.size());
            button.setIcon(icon);
            return button.sizeHint().width();
        };
        // What remains after the icon's own width is the gap. If the button asked for 180 pixels
        // with the icon and 158 without, 180 - 158 - 18 would leave 4.
        const int gap = widthOf(QIcon(square)) - widthOf(QIcon()) - square.width();
        QVERIFY2(
            gap == qtinternals::kPushButtonIconGap,
            qPrintable(QStringLiteral("this Qt leaves %1 pixels between a button's icon and its caption, "
                                      "not %2: mend qtinternals::kPushButtonIconGap")
                           .arg(gap)
                           .arg(qtinternals::kPushButtonIconGap)));
    }

    void resetForgetsTheBeeps() {
        input::beep();
        // Only checked to be above zero, because the count is shared by the whole program and
        // earlier tests may have added to it.
        QVERIFY(input::beepCount() > 0);
        programstate::resetState();
        QCOMPARE(input::beepCount(), 0);
        // A second beep after the reset must give exactly 1, which shows that counting goes on
        // from zero and the old total does not return.
        input::beep();
        QCOMPARE(input::beepCount(), 1);
    }

    void uiFontIsNarrowSansSerif() {
        for (const bool bold : {false, true}) {
            const QFont font = widgets::uiFont(11, bold);
            QCOMPARE(font.pixelSize(), 11);
            QCOMPARE(font.bold(), bold);
            // QFont keeps the family that was asked for, while QFontInfo tells which one was
            // really found. Only the latter reveals a substitute with wider letters, which would
            // upset text widths.
            const QString shown = QFontInfo(font).family();
            QVERIFY2((QStringList{QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"),
                                  QStringLiteral("Arimo"), QStringLiteral("Nimbus Sans")}
                          .contains(shown)),
                     qPrintable(QStringLiteral("a wide font was substituted: ") + shown));
        }
    }

    void memoLines() {
        QPlainTextEdit memo;
        QCOMPARE(memotext::memoLines(&memo), QStringList{QString()});
        memotext::setMemoLine(&memo, 0, QStringLiteral("first"));
        memotext::appendMemoLine(&memo, QStringLiteral("second"));
        // An empty line appended at the end has to survive as a line of its own. It shows up as
        // the final newline in the plain text compared below.
        memotext::appendMemoLine(&memo, QString());
        memotext::setMemoLine(&memo, 1, QStringLiteral("2nd"));
        memotext::setMemoLine(&memo, 7, QStringLiteral("never added"));
        QCOMPARE(memotext::memoLines(&memo),
                 (QStringList{QStringLiteral("first"), QStringLiteral("2nd"), QString()}));
        QCOMPARE(memotext::memoLine(&memo, 1), QStringLiteral("2nd"));
        QCOMPARE(memo.toPlainText(), QStringLiteral("first\n2nd\n"));
    }

    // The line a spin box edits its value in is told from every other line edit by the name Qt gives it.
    void spinBoxLineIsKnown() {
        // The wrapper makes the protected lineEdit() reachable. Three classes are tried because
        // each builds on QAbstractSpinBox but is a different widget to the user.
        OpenSpinBox<QSpinBox> spin;
        OpenSpinBox<QDoubleSpinBox> decimal;
        OpenSpinBox<QDateTimeEdit> date;
        for (const auto& [kind, line] :
             {std::pair{"spin box", spin.lineEdit()}, std::pair{"decimal spin box", decimal.lineEdit()},
              std::pair{"date field", date.lineEdit()}})
            QVERIFY2(line && qtinternals::isSpinBoxLine(*line),
                     qPrintable(QStringLiteral(
                                    "this Qt names a %1's line otherwise: mend qtinternals::isSpinBoxLine")
                                    .arg(QLatin1String(kind))));
        // The opposite cases: a line edit with no parent and one that belongs to a combo box must
        // both be told apart from a spin box's line.
        const QLineEdit alone;
        QComboBox combo;
        combo.setEditable(true);
        QVERIFY2(!qtinternals::isSpinBoxLine(alone), "a line edit of its own is no spin box's");
        QVERIFY2(!qtinternals::isSpinBoxLine(*combo.lineEdit()), "a combo box's line is no spin box's");
    }

    void comboBoxListShownIsFound_data() {
        QTest::addColumn<bool>("editable");
        QTest::newRow("drop-down list") << false;
        QTest::newRow("taking typing") << true;
    }

    // Whether a combo box's list is open, found without building the list.
    void comboBoxListShownIsFound() {
        QFETCH(bool, editable);
        QWidget window;
        auto* combo = new QComboBox(&window);
        combo->setEditable(editable);
        combo->addItems({QStringLiteral("2"), QStringLiteral("8"), QStringLiteral("16")});
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // Counts all descendants before the question is asked. Building the list would add
        // children, so an equal count afterwards shows that nothing was created.
        const qsizetype parts = combo->findChildren<QObject*>().size();
        QVERIFY2(!qtinternals::comboBoxListShown(*combo), "a list never opened is not shown");
        QVERIFY2(combo->findChildren<QObject*>().size() == parts, "asking builds nothing");
        combo->showPopup();
        // view() creates the list's container if there is none, so it must not be called before
        // the count above has been compared.
        QVERIFY(combo->view()->isVisible());
        QVERIFY2(qtinternals::comboBoxListShown(*combo),
                 "this Qt keeps a combo box's list elsewhere: mend qtinternals::comboBoxListShown");
        // Hiding keeps the list in existence, so the last check tells a list that is merely there
        // from one that is open.
        combo->hidePopup();
        QVERIFY(!combo->view()->isVisible());
        QVERIFY2(!qtinternals::comboBoxListShown(*combo), "a closed list is not shown");
    }

    // The key a screen reader is told opens a combo box's list opens it.
    void comboBoxListKeyOpensTheList() {
        QWidget window;
        auto* combo = new QComboBox(&window);
        combo->addItems({QStringLiteral("+"), QStringLiteral("-")});
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        combo->setFocus();
        // Sends the key together with its modifiers, both taken from the constant, so the test
        // follows whatever combination is given there.
        QTest::keyClick(combo, qtinternals::kComboBoxListKey.key(),
                        qtinternals::kComboBoxListKey.keyboardModifiers());
        QVERIFY2(combo->view()->isVisible(),
                 "this Qt opens a combo box's list on another key: mend qtinternals::kComboBoxListKey");
        combo->hidePopup();
    }

    // Crosses three kinds of field with eight focus reasons, which makes 24 rows. The reason
    // travels as an int, the type of its column, and the test casts it back.
    void focusInSelectsText_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("reason");
        struct Reason {
            const char* name;
            Qt::FocusReason reason;
        };
        const Reason reasons[] = {
            {"Tab", Qt::TabFocusReason},
            {"Backtab", Qt::BacktabFocusReason},
            {"shortcut", Qt::ShortcutFocusReason},
            {"mouse", Qt::MouseFocusReason},
            {"active window", Qt::ActiveWindowFocusReason},
            {"popup", Qt::PopupFocusReason},
            {"menu bar", Qt::MenuBarFocusReason},
            {"other", Qt::OtherFocusReason},
        };
        for (const QString& kind : {QStringLiteral("line edit"), QStringLiteral("read-only line edit"),
                                    QStringLiteral("combo box taking typing")})
            for (const Reason& r : reasons)
                QTest::newRow(qPrintable(kind + u", " + QLatin1String(r.name))) << kind << int(r.reason);
    }

    // Qt's own line edit reads the caret offset as its caret.
    void caretOffsetIsTheCaret() {
        QLineEdit edit(QStringLiteral("Very big answer"));
        // The caret stands before character 6 of "Very big answer". Counting from 0, "Very " fills
        // 0 to 4 and "b" is 5, so the character at the caret is "i", spanning 6 to 7.
        edit.setCursorPosition(6);
        // The interface belongs to Qt's accessibility cache and must not be deleted here.
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&edit);
        QVERIFY(iface && iface->textInterface());
        int start = 0;
        int end = 0;
        const QString at = iface->textInterface()->textAtOffset(qtinternals::kCaretOffset,
                                                                QAccessible::CharBoundary, &start, &end);
        QVERIFY2(at == QStringLiteral("i") && start == 6 && end == 7,
                 qPrintable(QStringLiteral("this Qt answers \"%1\" at %2-%3 for the caret offset: mend "
                                           "qtinternals::kCaretOffset")
                                .arg(at)
                                .arg(start)
                                .arg(end)));
    }

    // The bridge qtinternals::passToBridge hands events to is the one QAccessible itself serves: the one
    // whose activity QAccessible::isActive() reports. (Qt's offscreen platform has a bridge that tells
    // nobody, so the event itself only has to arrive without harm.)
    void passToBridgeFindsQtsBridge() {
        QPlatformIntegration* platform = QGuiApplicationPrivate::platformIntegration();
        QVERIFY(platform);
        QPlatformAccessibility* bridge = platform->accessibility();
        QVERIFY2(bridge, "this Qt's platform has no accessibility bridge: mend qtinternals::passToBridge");
        const bool wasActive = bridge->isActive();
        // A failing QVERIFY2 returns from the test at once, so the guard is what puts the bridge's
        // earlier state back on each way out.
        const auto restore = qScopeGuard([&]() { bridge->setActive(wasActive); });
        // Both states are tried, because a single one could agree by chance with a bridge that
        // QAccessible does not use.
        for (const bool active : {true, false}) {
            bridge->setActive(active);
            QVERIFY2(QAccessible::isActive() == active,
                     "QAccessible serves another bridge in this Qt: mend qtinternals::passToBridge");
        }
        // The loop ends with the bridge switched off, so it is turned on again before an event is
        // passed.
        bridge->setActive(true);
        QLineEdit edit(QStringLiteral("12"));
        QAccessibleTextRemoveEvent removed(&edit, 0, QStringLiteral("1"));
        qtinternals::passToBridge(&removed);
    }

    // A field given the focus for a reason selects its whole text exactly when qtinternals says so.
    void focusInSelectsText() {
        QFETCH(QString, kind);
        QFETCH(int, reason);
        // Each row gets its own window, so no selection left from another row can count as a
        // result.
        FocusWindow shown(kind);
        shown.window.show();
        QVERIFY(QTest::qWaitForWindowActive(&shown.window));
        // Focus must start elsewhere: setFocus on a widget that already has it sends no focus-in
        // event, and the reason under test would go unused.
        shown.button->setFocus();
        QVERIFY(shown.button->hasFocus());
        shown.field->setFocus(Qt::FocusReason(reason));
        QVERIFY(shown.field->hasFocus());
        // Compares both ways, so it fails when Qt selects without being predicted to and also when
        // it leaves text alone that should be selected.
        QVERIFY2(shown.line->hasSelectedText() ==
                     qtinternals::focusInSelectsText(*shown.field, Qt::FocusReason(reason)),
                 qPrintable(QStringLiteral("this Qt %1 the text of a %2 for this focus: mend "
                                           "qtinternals::focusInSelectsText")
                                .arg(shown.line->hasSelectedText() ? QStringLiteral("selects")
                                                                   : QStringLiteral("does not select"),
                                     kind)));
    }
};

// Supplies main, which creates the application before the test object. The moc output is included
// below because the class with Q_OBJECT is declared in a source file, not a header.
TALLIREX_UI_TEST_MAIN(PlatformTest)
#include "platform_test.moc"
