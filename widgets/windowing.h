// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <functional>

class QDialog;
class QWidget;

// How our windows come and go: the activation event, the fixed border, first placement, the height.
namespace windowing {

class ActivationTracker;

// Calls onActivate whenever `main` becomes the active window after none or another of the windows
// it tracks was last active: main, and each window that joins with trackAlso when it is created.
// Dialogs and message boxes are not counted, nor is returning from another program. The tracker
// belongs to main.
ActivationTracker* trackActivation(QWidget* main, std::function<void()> onActivate);
void trackAlso(ActivationTracker* tracker, QWidget* window);

// Runs dialog modally, then hands activation back to the window that opened it (its parent's
// window): where no window manager runs, the focus would otherwise fall to the root window. That
// window's activation handler does not run for it (see trackActivation).
int execModal(QDialog& dialog);

// Calls call once window holds the focus and the control that has it has been told so: at once where
// it holds it already, else once it has it back (from a dialog that closed; under a window manager
// that comes after the dialog is gone). Words spoken for a command that went through a dialog wait
// for this, or a screen reader's speech of the returning focus would cut them. Dropped where the focus
// does not come back within a few seconds: the user has gone elsewhere.
void whenFocused(QWidget* window, std::function<void()> call);

// Has a screen reader speak words from window once it holds the focus again (whenFocused): what a
// command that went through a dialog did.
void announceWhenFocused(QWidget* window, const QString& words);

// Fixed border, system menu and minimize only; no maximized state (see refuseMaximize).
void makeFixedToolWindow(QWidget* window);

// Undoes a maximized or full-screen state as soon as it is asked for. Flags and a fixed size keep
// window managers and compositors from offering it, but a title bar that the program draws itself
// (Qt's own on Wayland) shows a maximize button whatever the flags say.
void refuseMaximize(QWidget* window);

// Centres the window on its screen when it is first shown; later showings keep wherever it was left.
void centreOnFirstShow(QWidget* window);

// Sets the window's outer height (frame included, where a window manager draws one).
void setOuterHeight(QWidget* window, int outerHeight);

// Calls apply whenever the window's frame may have changed: when it is shown (Qt's own title bar
// on Wayland is known from then on; not under X, where no frame exists before the map) and when it
// moves (an X window manager moves the window into its frame). A rule that depends on the frame then
// holds without waiting for an activation.
void onFrameChange(QWidget* window, std::function<void()> apply);

} // namespace windowing
