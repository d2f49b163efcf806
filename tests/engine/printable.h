// SPDX-License-Identifier: MIT
#pragma once

// The engine's texts in failure messages.

#include <cstdio>
#include <string>
#include <string_view>

namespace printable {

// Printable form of a text: printable ASCII as is, anything else as <U+XXXX>, in quotes.
inline std::string quoted(std::u16string_view text) {
    std::string out = "\"";
    for (const char16_t unit : text) {
        if (unit >= u' ' && unit <= u'~') {
            out += static_cast<char>(unit);
        } else {
            char code[16];
            std::snprintf(code, sizeof code, "<U+%04X>", static_cast<unsigned>(unit));
            out += code;
        }
    }
    return out + '"';
}

} // namespace printable
