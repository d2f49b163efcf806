// SPDX-License-Identifier: MIT
#pragma once

// Shared helpers for the UI tests: the offscreen platform, catching every modal window an action opens
// (the real error box included), and a watchdog that closes a modal window no test expected; context
// menus answered from the keyboard, printing to PDF files and reading them back. Nothing here waits for
// a window or a menu that nobody closes: a test fails instead of hanging.

#include "safesave.h"
#include "testfiles.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QMap>
#include <QMessageBox>
#include <QPalette>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QTest>

#include <functional>
#include <optional>

class QAbstractButton;
class QAction;
class QMenu;
class QPrinter;

namespace uitest {

// Runs before QApplication exists: the offscreen platform unless one was chosen.
void useOffscreenPlatform();

// Starts the watchdog once; it polls for modal windows that no catcher below is answering.
void startWatchdog();
// Modal windows the watchdog had to close since the last call, by title and text; empties the list.
QStringList takeUnexpectedModals();

// Fails the running test when the watchdog had to close a modal window that no test expected.
#define UITEST_VERIFY_NO_UNEXPECTED_MODAL()                                                                  \
    do {                                                                                                     \
        const QStringList unexpectedModals = uitest::takeUnexpectedModals();                                 \
        QVERIFY2(unexpectedModals.isEmpty(),                                                                 \
                 qPrintable(QStringLiteral("unexpected modal: ") + unexpectedModals.join(u'|')));            \
    } while (false)

// One modal window that an action opened, as it was when it came up.
struct Modal {
    QString kind;  // its class: "QMessageBox", "QFileDialog", "TForm3"...
    QString title; // window title
    // Message boxes only.
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString text;
    int buttonCount = 0;
    bool okButton = false;
    // Its handler left it open, so the harness closed it and failed the test.
    bool leftOpen = false;

    bool isErrorBox() const;
    // The title in quotes, then ": " and the text if it has one; for failure messages.
    QString describe() const;
};

using Modals = QList<Modal>;

// Runs action; every modal window it opens, in order (one opened by a handler too), is recorded and
// handed to handle, which reads and answers it. A window that handle leaves open is closed by the
// harness (as answer() does), marked leftOpen, and the test fails at once; so does a check that fails
// inside handle, which then only leaves handle: run onModal through UITEST_CALL. Returns the records.
Modals onModal(const std::function<void()>& action, const std::function<void(QWidget*)>& handle);

// Runs action; every modal window it opens is recorded and answered (see answer()).
Modals catchModals(const std::function<void()>& action);

// The harness's answer to a modal window: OK on a message box, reject on a dialog, close on others.
void answer(QWidget* modal);

// What errorOf gives when action shows no box at all.
inline const QString kNoErrorBox = QStringLiteral("<no error box>");

// The text of the only error box that action shows, kNoErrorBox when it shows none, or a marker that
// names every window when it shows anything else: another modal window, or more than one.
QString errorOf(const std::function<void()>& action);

// While one lives, the harness's own failure reports (a window left open by its handler) are
// collected here instead of failing the running test; for testing the harness itself.
class CapturedFailures {
public:
    CapturedFailures();
    ~CapturedFailures();
    CapturedFailures(const CapturedFailures&) = delete;
    CapturedFailures& operator=(const CapturedFailures&) = delete;

    QStringList messages;

private:
    CapturedFailures* m_outer;
};

// Types text into widget one key press at a time, as a keyboard would; characters beyond ASCII
// arrive as key presses carrying that text (QTest::keyClicks knows only ASCII).
void typeText(QWidget* widget, const QString& text);

// A left click in the middle of widget, as a user clicks.
void click(QWidget* widget);

// What button shows while its picture is swapped for a blank one of the same size, as grab gives it:
// the button's face where its picture lies, and its caption.
QImage withBlankPicture(QAbstractButton* button, const std::function<QImage()>& grab);

// ---- context menus ----

// An item's text as its menu draws it, with the key the menu shows after a tab.
QString shownText(const QMenu& menu, const QAction& action);

// Runs open, which opens a context menu, and chooses from the keyboard the first of its items that
// choose accepts (asked of each item in order until one is accepted); a menu with no such item is
// closed. Returns the texts of the menu's items as the menu draws them, each with its key after a tab
// where it shows one, or nothing when no menu opened; spoken, if given, receives what a screen reader
// is told of each item ("<silent>" for one it cannot reach).
std::optional<QStringList> fromMenu(const std::function<void()>& open,
                                    const std::function<bool(const QAction&)>& choose,
                                    QStringList* spoken = nullptr);
// The same, choosing the item whose text (its key aside) is item, if any.
std::optional<QStringList> fromMenu(const std::function<void()>& open, const QString& item,
                                    QStringList* spoken = nullptr);

// A right click at `at` in target, delivered to its window as the platform delivers it (that is where a
// right click becomes a context menu request), choosing item from the menu that opens (see fromMenu).
std::optional<QStringList> rightClick(QWidget* target, QPoint at, const QString& item = QString(),
                                      QStringList* spoken = nullptr);

// ---- palettes and printed pages ----

// Light text on dark ground, as Qt's GTK platform theme reports GTK's dark Adwaita.
QPalette darkPalette();

// The palettes a printout is tried under, as the rows of a test's data: the desktop's (GTK's dark
// Adwaita in the run under that theme) and a dark one set while the program runs.
void addPrintPalettes();
// Runs print under the palette of the running row of addPrintPalettes, and gives the desktop's palette
// back. Fails the running test, without running print, when the run under GTK's dark theme did not get
// a dark palette from it.
void inPrintPalette(const std::function<void()>& print);

// The print dialog's stand-in: chooses the PDF file at pdf and accepts, or is cancelled when there is
// none. Returns whether it was accepted.
bool printToPdf(QPrinter& printer, const std::optional<QString>& pdf);

// The first page of a PDF file rendered in grey at 50 dots per inch (pdftoppm): how many of its
// pixels are darker than mid-grey, and how many it has; failure says why when it could not be rendered.
struct Ink {
    qsizetype dark = 0;
    qsizetype all = 0;
    QString failure;
};
Ink inkOf(const QString& pdf);

// Fails the running test unless the printed page at pdf reads dark on white: text in dark ink, and
// the paper light (run it through UITEST_CALL).
void verifyBlackOnWhite(const QString& pdf);

// What program writes on its standard output, or a marker that says it failed.
QString outputOf(const QString& program, const QStringList& arguments);

} // namespace uitest

// QTEST_MAIN with the offscreen platform and the watchdog.
#define TALLIREX_UI_TEST_MAIN(TestObject)                                                                    \
    int main(int argc, char** argv) {                                                                        \
        save::ignoreFileSizeLimitSignal(); /* as the program's main() does */                                \
        uitest::useOffscreenPlatform();                                                                      \
        QApplication app(argc, argv);                                                                        \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                             \
        uitest::startWatchdog();                                                                             \
        TestObject test;                                                                                     \
        QTEST_SET_MAIN_SOURCE_PATH                                                                           \
        return QTest::qExec(&test, argc, argv);                                                              \
    }
