// SPDX-License-Identifier: MIT
#pragma once

#include "numerals.h"

#include <optional>
#include <string>
#include <string_view>
#include <variant>

// The line the history gets for every solved example, "ff[16] = 255[10]" or "1[2] + 1[2] = 10[2]":
// written here for the main window and read back here for the working, so that the two never drift
// apart. The texts are the fields' own, after the run: letters in the case typed, the result as the
// panel wrote it (with its leading zero), the bases as typed ("08", " 8").
namespace historyline {

// A converter's line: number[from] = result[to].
struct Conversion {
    std::u16string_view number;
    std::u16string_view from;
    std::u16string_view result;
    std::u16string_view to;
    bool operator==(const Conversion&) const = default;
};

// A calculator's line: first[firstBase] sign second[secondBase] = result[resultBase].
struct Calculation {
    std::u16string_view first;
    std::u16string_view firstBase;
    numerals::Operation operation = numerals::Operation::Add;
    std::u16string_view second;
    std::u16string_view secondBase;
    std::u16string_view result;
    std::u16string_view resultBase;
    bool operator==(const Calculation&) const = default;
};

using Line = std::variant<Conversion, Calculation>;

// The operation as the operation list shows it and the line writes it: "+", "-", "*".
std::u16string_view sign(numerals::Operation operation);

std::u16string write(const Conversion& line);
std::u16string write(const Calculation& line);

// The fields of a line in either form, as views into line, or nullopt for a line in neither form.
// A number or result runs up to the first '[' and a base up to the first ']', so a line reads back
// to the fields it was written from wherever no number or result holds a '[' and no base a ']'.
std::optional<Line> read(std::u16string_view line);

} // namespace historyline
