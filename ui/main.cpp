#include "Unit1.h"

#include <QApplication>
#include <QByteArray>

#include <cstdio>
#include <cstdlib>

namespace {

void noDisplay() {
    std::fputs(
        "tallirex: cannot open a display (is DISPLAY set?); to run it headless use: xvfb-run tallirex\n",
        stderr);
    std::_Exit(EXIT_FAILURE);
}

// Turns Qt's platform-plugin abort into our one clear line.
void startupMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtFatalMsg)
        noDisplay();
    std::fprintf(stderr, "%s\n", qPrintable(message));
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

    qInstallMessageHandler(startupMessages);
    QApplication app(qtArgc, qtArgv);
    qInstallMessageHandler(nullptr);
    QApplication::setStyle(QStringLiteral("Fusion"));

    TSistem Sistem;
    Sistem.show();
    return QApplication::exec();
}
