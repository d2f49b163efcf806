// SPDX-License-Identifier: MIT
// Loaded with LD_PRELOAD by bench/instructions.sh: ends the program when its first window is about to
// be exposed (the map), or with MAP_PROBE_PAINT set right after that first exposure was handled (the
// first paint), so that callgrind counts the start-up of any Qt program up to there, nothing after.
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWindow>

#include <cstdlib>

namespace {

class EndAtFirstExpose final : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Expose || !watched->isWindowType() ||
            !static_cast<QWindow*>(watched)->isVisible())
            return false;
        if (!qEnvironmentVariableIsSet("MAP_PROBE_PAINT"))
            std::_Exit(EXIT_SUCCESS);
        // Widgets paint while they handle the exposure; what is queued after it comes later.
        QTimer::singleShot(0, []() { std::_Exit(EXIT_SUCCESS); });
        return false;
    }
};

void install() {
    QCoreApplication::instance()->installEventFilter(new EndAtFirstExpose(QCoreApplication::instance()));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(install)
