// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>

#include <algorithm>
#include <cmath>

// The tests' own measure of how far apart two colours look, written here apart from the program's, and the
// published figures both are held to.
namespace uitest {

// WCAG 2 contrast ratio of two colours, 1 (none) to 21 (black on white).
inline double contrast(const QColor& a, const QColor& b) {
    const auto luminance = [](const QColor& c) {
        const auto linear = [](double v) {
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Contrast ratios of colour pairs as they are published (WebAIM's contrast checker, WCAG 2; #767676 is the
// lightest grey with 4.5:1 on white, #949494 the lightest with 3:1), rounded to two decimals: what the
// measure above, and the program's own, must give.
struct KnownContrast {
    const char* foreground;
    const char* background;
    double ratio;
};
inline constexpr KnownContrast kKnownContrasts[] = {
    {"#000000", "#ffffff", 21.0},  {"#767676", "#ffffff", 4.54}, {"#777777", "#ffffff", 4.48},
    {"#949494", "#ffffff", 3.03},  {"#595959", "#ffffff", 7.0},  {"#808080", "#ffffff", 3.95},
    {"#ff0000", "#ffffff", 4.0},   {"#0000ff", "#ffffff", 8.59}, {"#008000", "#ffffff", 5.14},
    {"#ffff00", "#000000", 19.56}, {"#0000ff", "#000000", 2.44}, {"#ff0000", "#000000", 5.25},
};

} // namespace uitest
