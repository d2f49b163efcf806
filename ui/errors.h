// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <utility>

class QWidget;

// Failed platform calls and the one way they reach the user: the modal error box.
namespace platform {

// A failed platform call (a file that cannot be created, a printer that cannot start). Only the guard
// around handlers catches it.
class PlatformError {
public:
    explicit PlatformError(QString message) : m_message(std::move(message)) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

// The modal error box: critical icon, title "Error", one OK button. Its text is plain, and a long
// word in it (a path) wraps anywhere rather than widening the box past the screen.
void showErrorBox(QWidget* parent, const QString& text);

// Wraps a handler so that a PlatformError it raises ends up in the error box and the program goes on.
template <class Handler> auto guarded(QWidget* owner, Handler handler) {
    return [owner, handler]() {
        try {
            handler();
        } catch (const PlatformError& e) {
            showErrorBox(owner, e.message());
        }
    };
}

} // namespace platform
