#pragma once

#include <functional>
#include <initializer_list>

class QWidget;

// How our windows come and go: the activation event, the fixed border, first placement, the height.
namespace platform {

class ActivationTracker;

// Calls onActivate whenever `main` becomes the active window after none or another of `windows`
// was last active. Dialogs and message boxes are not counted, nor is returning from another
// program. The tracker belongs to main; a window created later joins it with trackAlso.
ActivationTracker* trackActivation(QWidget* main, std::initializer_list<QWidget*> others,
                                   std::function<void()> onActivate);
void trackAlso(ActivationTracker* tracker, QWidget* window);

// Fixed border, system menu and minimize only.
void makeFixedToolWindow(QWidget* window);

// Centres the window on its screen when it is first shown; later showings keep wherever it was left.
void centreOnFirstShow(QWidget* window);

// Sets the window's outer height (frame included, where a window manager draws one).
void setOuterHeight(QWidget* window, int outerHeight);

} // namespace platform
