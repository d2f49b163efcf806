#include "Unit1.h"

#include <QApplication>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

void noDisplay() {
    std::fputs(
        "tallirex: cannot open a display (is DISPLAY set?); to run it headless use: xvfb-run tallirex\n",
        stderr);
    std::_Exit(EXIT_FAILURE);
}

// While the platform starts, Qt's messages are held back: a platform-plugin abort becomes our one clear
// line, and anything else is printed once the start succeeded.
QStringList g_heldMessages;

void startupMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtFatalMsg)
        noDisplay();
    g_heldMessages << message;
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
    for (const QString& message : std::as_const(g_heldMessages))
        std::fprintf(stderr, "%s\n", qPrintable(message));
    QApplication::setStyle(QStringLiteral("Fusion"));

    TSistem Sistem;
    Sistem.show();
    return QApplication::exec();
}
