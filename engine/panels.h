// SPDX-License-Identifier: MIT
#pragma once

#include "numerals.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The converter's and the calculator's rules: the fields' texts go in as the fields hold them (UTF-16),
// the checks run in their fixed order, and what comes out is an outcome for the window to put into
// words. No Qt here either.
namespace panels {

// The longest texts the fields hold: the converter's number, each calculator number, each base.
inline constexpr std::size_t kNumberLength = 9;
inline constexpr std::size_t kOperandLength = 8;
inline constexpr std::size_t kBaseLength = 2;

// A base field's text read as a decimal whole number: leading spaces, an optional sign, then one or more
// digits '0'-'9' and nothing after, within int. nullopt for anything else ("", "a", "5 ", "-", "0x1").
std::optional<int> readBase(std::u16string_view text);

// The checks that can stop a run, named after what they find; each panel meets its own in the order
// listed.
enum class Failure {
    // converter
    NumberEmpty,
    FromBaseEmpty,
    ToBaseEmpty,
    NumberNotNumeral, // a character that is no digit of any base
    FromBaseOutOfRange,
    ToBaseOutOfRange,
    NumberTooLong, // more than seven characters in a base above 10
    NumberDigitTooBig,
    // calculator
    FirstEmpty,
    FirstBaseEmpty,
    NoOperation,
    SecondEmpty,
    SecondBaseEmpty,
    ResultBaseEmpty,
    FirstNotNumeral,
    SecondNotNumeral,
    FirstBaseOutOfRange,
    SecondBaseOutOfRange,
    ResultBaseOutOfRange,
    FirstDigitTooBig,
    SecondDigitTooBig,
    FirstSmaller, // a subtraction whose first number is the smaller
    // either panel, in place of a base's range check: a base text that is no whole number
    BaseNotInteger,
};

// How a run ends.
struct Outcome {
    // The run got past the checks of the numbers' texts, where the old result is emptied: the failures
    // from the bases' checks on, and the result itself, come after that.
    bool emptiesResult = false;
    // The first check that failed; nullopt when the run succeeded.
    std::optional<Failure> failure;
    // BaseNotInteger: the base text that is no whole number, as its field holds it.
    std::u16string notInteger;
    // Success: the result's digits, or nullopt for a result too big to show.
    std::optional<std::string> digits;

    bool operator==(const Outcome&) const = default;
};

// A conversion of number from base `from` to base `to`. Its checks keep the value below the too-big
// limit, so a successful conversion always has digits.
Outcome convert(std::u16string_view number, std::u16string_view from, std::u16string_view to);

// first (in firstBase) operation second (in secondBase), written in resultBase; operation is nullopt
// while none is chosen.
Outcome calculate(std::u16string_view first, std::u16string_view firstBase,
                  std::optional<numerals::Operation> operation, std::u16string_view second,
                  std::u16string_view secondBase, std::u16string_view resultBase);

} // namespace panels
