// SPDX-License-Identifier: MIT
#include "windowing.h"

#include "accessibility.h"

#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <initializer_list>
#include <utility>
#include <vector>

namespace windowing {

// ---- activation -------------------------------------------------------------------------------

class ActivationTracker final : public QObject {
public:
    ActivationTracker(QWidget* main, std::function<void()> onActivate)
        : QObject(main), m_main(main), m_onActivate(std::move(onActivate)) {
        m_windows.emplace_back(main);
        connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &ActivationTracker::focusChanged);
    }

    void add(QWidget* window) { m_windows.emplace_back(window); }

private:
    void focusChanged(QWindow* focused) {
        if (!focused)
            return;
        QWidget* ours = nullptr;
        for (const auto& w : m_windows)
            if (w && w->windowHandle() == focused)
                ours = w;
        if (!ours)
            return; // a message box or a dialog: not one of our three windows
        const bool activated = ours == m_main && m_last != m_main;
        m_last = ours;
        if (activated)
            m_onActivate();
    }

    QWidget* m_main;
    std::vector<QPointer<QWidget>> m_windows;
    QPointer<QWidget> m_last;
    std::function<void()> m_onActivate;
};

ActivationTracker* trackActivation(QWidget* main, std::function<void()> onActivate) {
    return new ActivationTracker(main, std::move(onActivate));
}

void trackAlso(ActivationTracker* tracker, QWidget* window) {
    tracker->add(window);
}

int execModal(QDialog& dialog) {
    const int result = dialog.exec();
    if (QWidget* opener = dialog.parentWidget())
        opener->window()->activateWindow();
    return result;
}

void whenFocused(QWidget* window, std::function<void()> call) {
    QWidget* top = window->window();
    if (QGuiApplication::focusWindow() && QGuiApplication::focusWindow() == top->windowHandle()) {
        call();
        return;
    }
    // Long enough for a window manager to hand the focus back from a dialog under load.
    constexpr int kPatience = 5000;
    auto* waiting = new QObject(top);
    QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, waiting,
                     [waiting, top, call = std::move(call)](QWindow* focused) {
                         if (focused != top->windowHandle())
                             return;
                         QObject::disconnect(qGuiApp, &QGuiApplication::focusWindowChanged, waiting, nullptr);
                         // Once the event loop turns: the control's focus-in, and what a screen reader
                         // is told of it, come after this signal.
                         QMetaObject::invokeMethod(
                             waiting,
                             [waiting, call]() {
                                 call();
                                 waiting->deleteLater();
                             },
                             Qt::QueuedConnection);
                     });
    QTimer::singleShot(kPatience, waiting, &QObject::deleteLater);
}

void announceWhenFocused(QWidget* window, const QString& words) {
    whenFocused(window, [window, words]() { accessibility::announce(window, words); });
}

// ---- window rules -----------------------------------------------------------------------------

void makeFixedToolWindow(QWidget* window) {
    window->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint);
    refuseMaximize(window);
}

namespace {

class CentreOnFirstShow final : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        // The show event comes before the window is mapped, so it never appears elsewhere first.
        if (event->type() != QEvent::Show)
            return false;
        auto* window = static_cast<QWidget*>(watched);
        if (const QScreen* screen = window->screen()) {
            QRect frame(QPoint(), window->size());
            frame.moveCenter(screen->availableGeometry().center());
            window->move(frame.topLeft());
        }
        deleteLater();
        window->removeEventFilter(this);
        return false;
    }
};

} // namespace

void centreOnFirstShow(QWidget* window) {
    window->installEventFilter(new CentreOnFirstShow(window));
}

void setOuterHeight(QWidget* window, int outerHeight) {
    // Zero where no window manager draws a frame.
    const int frame =
        window->isVisible() ? window->frameGeometry().height() - window->geometry().height() : 0;
    window->setFixedHeight(outerHeight - frame);
}

namespace {

// Calls a function for every event of some types that reach a window.
class OnEvents final : public QObject {
public:
    OnEvents(QWidget* window, std::initializer_list<QEvent::Type> types, std::function<void()> call)
        : QObject(window), m_types(types), m_call(std::move(call)) {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override {
        if (std::find(m_types.begin(), m_types.end(), event->type()) != m_types.end())
            m_call();
        return false;
    }

private:
    std::vector<QEvent::Type> m_types;
    std::function<void()> m_call;
};

} // namespace

void refuseMaximize(QWidget* window) {
    static constexpr Qt::WindowStates kRefused = Qt::WindowMaximized | Qt::WindowFullScreen;
    new OnEvents(window, {QEvent::WindowStateChange}, [window]() {
        if (!(window->windowState() & kRefused))
            return;
        // Once the state change has been handled; a minimized state stays.
        QMetaObject::invokeMethod(
            window, [window]() { window->setWindowState(window->windowState() & ~kRefused); },
            Qt::QueuedConnection);
    });
}

void onFrameChange(QWidget* window, std::function<void()> apply) {
    // Under X the frame comes only after the window is mapped, and asking for it when the window is
    // shown would cost two round trips to the server before the map, for a frame that is not there yet.
    if (QGuiApplication::platformName() == u"xcb")
        new OnEvents(window, {QEvent::Move}, std::move(apply));
    else
        new OnEvents(window, {QEvent::ShowToParent, QEvent::Move}, std::move(apply));
}

} // namespace windowing
