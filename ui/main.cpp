// SPDX-License-Identifier: MIT
#include "Unit1.h"
#include "codepage.h"
#include "programstate.h"
#include "safesave.h"
#include "texts.h"
#include "widgets.h"

#include <QApplication>
#include <QFont>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

void printHint() {
    std::fprintf(stderr, "%s\n", qPrintable(texts::fixed(texts::Text::NoDisplay)));
}

[[noreturn]] void noDisplay() {
    printHint();
    std::_Exit(EXIT_FAILURE);
}

// While the platform starts, Qt's messages are held back. A platform-plugin abort prints our hint first
// and then what Qt said, which names the real cause (a misspelt QT_QPA_PLATFORM, an unreachable display,
// a missing xcb library); once the start succeeded, anything held is printed as it came.
void printHeldMessages() {
    for (const QString& message : std::as_const(programstate::state().heldMessages))
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

void startupMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    programstate::state().heldMessages << qFormatLogMessage(type, context, message);
    if (type == QtFatalMsg) {
        printHint();
        printHeldMessages();
        std::_Exit(EXIT_FAILURE);
    }
}

// Where an X display exists (an X11 session, or XWayland beside a Wayland compositor), use it: only
// there can the window put itself at the top-left corner and take the activation it asks for. A
// Wayland-only session runs natively and the compositor places the window; a platform chosen with
// QT_QPA_PLATFORM is left alone.
void preferX11() {
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || qEnvironmentVariableIsEmpty("DISPLAY"))
        return;
    // Wayland stays the fallback when the X display cannot be reached.
    qputenv("QT_QPA_PLATFORM", qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ? "xcb" : "xcb;wayland");
}

} // namespace

int main(int argc, char** argv) {
    save::ignoreFileSizeLimitSignal();
    // No command line: Qt sees the program name only.
    (void)argc;
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};

    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        noDisplay();
    preferX11();

    qInstallMessageHandler(startupMessages);
    QApplication app(qtArgc, qtArgv);
    qInstallMessageHandler(nullptr);
    printHeldMessages();

    // Saving the history needs this converter; a C library without it fails here, before anything is
    // typed.
    if (!codepage::available()) {
        std::fprintf(stderr, "%s\n", qPrintable(texts::fixed(texts::Text::NoCodePage)));
        return EXIT_FAILURE;
    }

    // Qt lays out every new line edit once in the application's font before it takes its own. With the
    // fields' font as the application's while the window is built, the desktop's font, which nothing in
    // the window shows, is never loaded: one font engine less before the first paint. Dialogs, menus and
    // tooltips keep the desktop's font, but no longer follow a change of it while the program runs.
    const QFont desktopFont = QApplication::font();
    QApplication::setFont(widgets::uiFont(11, false));
    TSistem Sistem;
    QApplication::setFont(desktopFont);
    Sistem.show();
    return QApplication::exec();
}
