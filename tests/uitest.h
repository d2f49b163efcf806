#pragma once

// Shared helpers for the UI tests: the offscreen platform, catching the real modal error box, and a
// watchdog that closes a modal window no test expected (so a test fails instead of hanging).

#include <QByteArray>
#include <QMap>
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <QTest>

#include <functional>
#include <optional>

namespace uitest {

// Runs before QApplication exists: the offscreen platform unless one was chosen.
void useOffscreenPlatform();

// Starts the watchdog once; it polls for modal windows that no handler below expected.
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

struct Box {
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString text;
    int buttonCount = 0;
    bool okButton = false;
};

// Runs action; the first modal message box it opens is read and answered with OK. Returns that box,
// or nothing when none appeared.
std::optional<Box> catchBox(const std::function<void()>& action);

// Runs action; the first modal window it opens is handed to handle (which must close it).
// Returns whether one appeared.
bool onModal(const std::function<void()>& action, const std::function<void(QWidget*)>& handle);

// Types text into widget one key press at a time, as a keyboard would; characters beyond ASCII
// arrive as key presses carrying that text (QTest::keyClicks knows only ASCII).
void typeText(QWidget* widget, const QString& text);

// What errorOf gives when action shows no box at all.
inline const QString kNoErrorBox = QStringLiteral("<no error box>");

// The text of the only error box that action shows, or kNoErrorBox when it shows none.
QString errorOf(const std::function<void()>& action);

// A left click in the middle of widget, as a user clicks.
void click(QWidget* widget);

// ---- files ----

// The bytes of a file, or a marker when it cannot be read.
QByteArray fileBytes(const QString& path);
// Writes bytes to a file as a fixture (fails the test when it cannot).
void writeRaw(const QString& path, const QByteArray& bytes);
// Everything below root, relative path to contents, folders marked: shows any file that a save
// created, removed or changed, temporary files included.
QMap<QString, QByteArray> snapshot(const QString& root);

// Makes folder read-only for this user, root included: where permission bits do not stop root, the
// immutable attribute does. False when neither can be had here.
bool makeReadOnly(const QString& folder);
// Undoes makeReadOnly, so that the folder can be written and removed again.
void makeWritable(const QString& folder);

} // namespace uitest

// QTEST_MAIN with the offscreen platform and the watchdog.
#define TALLIREX_UI_TEST_MAIN(TestObject)                                                                    \
    int main(int argc, char** argv) {                                                                        \
        uitest::useOffscreenPlatform();                                                                      \
        QApplication app(argc, argv);                                                                        \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                             \
        uitest::startWatchdog();                                                                             \
        TestObject test;                                                                                     \
        QTEST_SET_MAIN_SOURCE_PATH                                                                           \
        return QTest::qExec(&test, argc, argv);                                                              \
    }
