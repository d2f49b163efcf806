// SPDX-License-Identifier: MIT
#pragma once

#include "platform.h"

#include <QString>

class QWidget;

// The one way failures reach the user: the modal error box, and the guard that shows a failed
// platform call in it.
namespace errorbox {

// The modal error box: critical icon, title "Error", one OK button. Its text is plain, and a long
// word in it (a path) wraps anywhere rather than widening the box past the screen.
void showErrorBox(QWidget* parent, const QString& text);

// Wraps a handler so that a PlatformError it raises ends up in the error box and the program goes on.
template <class Handler> auto guarded(QWidget* owner, Handler handler) {
    return [owner, handler]() {
        try {
            handler();
        } catch (const platform::PlatformError& e) {
            showErrorBox(owner, e.message());
        }
    };
}

} // namespace errorbox
