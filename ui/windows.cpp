/*
 * Watches Qt's focus window to report when the main window takes over from another tracked window,
 * and sets flags, first position and height on top-level widgets. The tracker and the centring
 * filter are QObjects parented to the window they serve, so callers free neither.
 */
#include "windows.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <utility>
#include <vector>

namespace platform {

// ---- activation -------------------------------------------------------------------------------

class ActivationTracker final : public QObject {
public:
    ActivationTracker(QWidget* main, std::initializer_list<QWidget*> others, std::function<void()> onActivate)
        : QObject(main), m_main(main), m_onActivate(std::move(onActivate)) {
        m_windows.emplace_back(main);
        for (auto* w : others)
            m_windows.emplace_back(w);
        connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &ActivationTracker::focusChanged);
    }

    void add(QWidget* window) { m_windows.emplace_back(window); }

private:
    void focusChanged(QWindow* focused) {
        if (!focused)
            return;
        QWidget* ours = nullptr;
        // Handles are compared afresh at each change because a widget has no QWindow until its
        // native window is created.
        for (const auto& w : m_windows)
            if (w && w->windowHandle() == focused)
                ours = w;
        if (!ours)
            return; // a message box or a dialog: not one of our three windows
        const bool activated = ours == m_main && m_last != m_main;
        // Stored before the callback, so a focus change it causes is judged against the new
        // window. Losing focus to another program returned earlier and left this alone, so main,
        // helper, main fires, but main, other program, main does not.
        m_last = ours;
        if (activated)
            m_onActivate();
    }

    QWidget* m_main;
    std::vector<QPointer<QWidget>> m_windows;
    QPointer<QWidget> m_last;
    std::function<void()> m_onActivate;
};

ActivationTracker* trackActivation(QWidget* main, std::initializer_list<QWidget*> others,
                                   std::function<void()> onActivate) {
    return new ActivationTracker(main, others, std::move(onActivate));
}

void trackAlso(ActivationTracker* tracker, QWidget* window) {
    tracker->add(window);
}

// ---- window rules -----------------------------------------------------------------------------

void makeFixedToolWindow(QWidget* window) {
    // Changing the flags hides a visible window, so call this before showing it.
    // CustomizeWindowHint drops the default buttons, which leaves out maximize.
    window->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint);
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
            // A 400x300 window on a 1920x1040 area at the origin lands at (760, 370).
            frame.moveCenter(screen->availableGeometry().center());
            window->move(frame.topLeft());
        }
        // Deferred, since this object's own method is still running; removing the filter at once
        // keeps a second show from centring again.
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
    // With a 30 pixel frame, an outer height of 300 fixes the contents at 270.
    window->setFixedHeight(outerHeight - frame);
}

} // namespace platform
