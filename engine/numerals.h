// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Digit arithmetic for whole non-negative numbers in bases 2 to 16. No Qt here: the windows turn
// these outcomes into their own wording.
namespace numerals {

inline constexpr int kMinBase = 2;
inline constexpr int kMaxBase = 16;
// Largest value that Render writes, the largest of a signed 32-bit value, the range results were
// shown in; anything above it is the too-big outcome.
inline constexpr std::uint64_t kMaxRenderable = 2147483647;

// Characters a number field lets through: '0'-'9', 'A'-'F', 'a'-'f'.
constexpr bool IsNumberChar(char32_t ch) {
    return (ch >= U'0' && ch <= U'9') || (ch >= U'A' && ch <= U'F') || (ch >= U'a' && ch <= U'f');
}

// Characters a base field lets through: '0'-'9'.
constexpr bool IsBaseChar(char32_t ch) {
    return ch >= U'0' && ch <= U'9';
}

// Digit value of a number character; only meaningful where IsNumberChar holds.
constexpr int DigitOf(char32_t ch) {
    if (ch >= U'0' && ch <= U'9')
        return static_cast<int>(ch - U'0');
    if (ch >= U'A' && ch <= U'F')
        return static_cast<int>(ch - U'A') + 10;
    return static_cast<int>(ch - U'a') + 10;
}

// The digit for a value from 0 to 15, upper-case: the inverse of DigitOf.
constexpr char DigitChar(std::uint64_t value) {
    return "0123456789ABCDEF"[value];
}

constexpr bool isValidBase(int base) {
    return base >= kMinBase && base <= kMaxBase;
}

// Index of the first character that is not a number character, or nullopt when all are.
std::optional<std::size_t> firstNonNumberChar(std::u32string_view text);

// Index of the first character whose digit value is not smaller than base, or nullopt when all fit.
// Expects a text of number characters.
std::optional<std::size_t> firstDigitNotBelow(std::u32string_view text, int base);

// Exact value of a text of number characters whose digits fit base. Texts of up to 16 digits of
// base 16 fit; the fields hold at most 9 characters.
std::uint64_t Evaluate(std::u32string_view text, int base);

// The calculator's operations.
enum class Operation { Add, Subtract, Multiply };

// first operation second, exact. A result that 64 bits cannot hold saturates at UINT64_MAX, which Render
// reports as too big like any other value above kMaxRenderable. nullopt is the first-smaller outcome: a
// subtraction whose first value is smaller than its second.
std::optional<std::uint64_t> apply(std::uint64_t first, Operation operation, std::uint64_t second);

// Digits of value in base as a pupil writes them: upper-case, no leading zero, "0" for zero; exact for every
// 64-bit value, the too-big ones included. Expects a base of 2..16.
std::string Digits(std::uint64_t value, int base);

// Digits of value in base, upper-case, a value below the base with one leading zero ("05", "00").
// nullopt is the too-big outcome: a value above kMaxRenderable, or a base outside 2..16.
std::optional<std::string> Render(std::uint64_t value, int base);

} // namespace numerals
