// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// The interface language: Russian at start. The main window holds it, switches it with its language
// buttons and tells the side windows, which retranslate themselves.
enum class Language { Russian, English };

// Put in front of a text that exists in Russian only (the help text, the author's note) while the
// interface is English.
inline QString russianOnlyNotice() {
    return QStringLiteral("only russian version...");
}
