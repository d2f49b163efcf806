// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <utility>

namespace platform {

// A failed platform call (a file that cannot be created, a printer that cannot start), carrying the
// platform's message. Raised by code that knows no window; only the guard around the windows' handlers
// catches it (errorbox.h).
class PlatformError {
public:
    explicit PlatformError(QString message) : m_message(std::move(message)) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

} // namespace platform
