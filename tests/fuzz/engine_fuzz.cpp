// SPDX-License-Identifier: MIT
// Property checks of the numeral engine, driven by libFuzzer (the fuzz preset) or by the replay driver
// (every build). An input is one base byte followed by the text; a text of two numbers joined by '+', '-'
// or '*' ("FF+1") is also a calculation in that base. A broken property prints the input and aborts, which
// both drivers report as a failure.

#include "numerals.h"

#include <charconv>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

using numerals::apply;
using numerals::DigitOf;
using numerals::Evaluate;
using numerals::firstDigitNotBelow;
using numerals::firstNonNumberChar;
using numerals::IsBaseChar;
using numerals::IsNumberChar;
using numerals::isValidBase;
using numerals::kMaxBase;
using numerals::kMinBase;
using numerals::Operation;
using numerals::Render;

// The longest text a number field holds.
constexpr std::size_t kFieldLength = 9;
// The longest operand of a calculation: 16 digits of any base fit 64 bits, so Evaluate is exact.
constexpr std::size_t kOperandLength = 16;
// Largest value Render writes, spelled out rather than taken from the engine.
constexpr std::uint64_t kLargestRenderable = 2147483647;
constexpr std::uint64_t kLargestValue = 0xFFFFFFFFFFFFFFFF;

// The reference arithmetic is done in 128 bits, where no sum or product of two 64-bit values overflows.
__extension__ typedef unsigned __int128 Wide;

// Bytes below 0x80 are the ASCII characters themselves. The upper half reaches look-alikes that a
// narrowing or locale-dependent check would let through: low byte or low 16 bits equal to an ASCII
// digit or letter, fullwidth digits and letters, Arabic-Indic digits.
char32_t charOf(std::uint8_t byte) {
    if (byte < 0x80)
        return byte;
    static constexpr char32_t kBlocks[] = {0x0120, 0xFF10, 0x10020, 0x0660};
    return kBlocks[(byte >> 5) & 3] + (byte & 0x1F);
}

// Reference character classes, written independently of the engine: plain ASCII lookups.
constexpr std::string_view kDigits = "0123456789abcdef";

std::optional<int> referenceDigit(char32_t ch) {
    if (ch >= 0x80)
        return std::nullopt;
    char c = static_cast<char>(ch);
    if (c >= 'A' && c <= 'F')
        c = static_cast<char>(c - 'A' + 'a');
    const auto pos = kDigits.find(c);
    if (pos == std::string_view::npos)
        return std::nullopt;
    return static_cast<int>(pos);
}

std::string asciiOf(std::u32string_view text) {
    std::string out;
    for (char32_t ch : text)
        out.push_back(static_cast<char>(ch));
    return out;
}

struct Input {
    int base;
    std::u32string text;
};

[[noreturn]] void fail(const Input& in, const char* what) {
    std::fprintf(stderr, "engine property broken: %s\n  base %d, text (code points):", what, in.base);
    for (char32_t ch : in.text)
        std::fprintf(stderr, " U+%04X", static_cast<unsigned>(ch));
    std::fputc('\n', stderr);
    std::abort();
}

#define REQUIRE(cond)                                                                                        \
    do {                                                                                                     \
        if (!(cond))                                                                                         \
            fail(in, #cond);                                                                                 \
    } while (false)

void checkCharClasses(const Input& in) {
    for (char32_t ch : in.text) {
        const auto digit = referenceDigit(ch);
        REQUIRE(IsNumberChar(ch) == digit.has_value());
        REQUIRE(IsBaseChar(ch) == (digit.has_value() && *digit < 10));
        if (digit)
            REQUIRE(DigitOf(ch) == *digit);
    }
}

// Bases outside 2..16 that Render must refuse; the value itself taken as a base adds any 32-bit base.
constexpr int kForeignBases[] = {INT_MIN, -17, -16, -2, -1, 0, 1, 17, 18, 36, 255, INT_MAX};

void checkRender(const Input& in, std::uint64_t value) {
    for (int target : kForeignBases)
        REQUIRE(!Render(value, target).has_value());
    const auto anyBase = static_cast<int>(static_cast<std::uint32_t>(value));
    if (anyBase < 2 || anyBase > 16)
        REQUIRE(!Render(value, anyBase).has_value());

    for (int target = kMinBase; target <= kMaxBase; ++target) {
        REQUIRE(Render(~value, target).has_value() == (~value <= kLargestRenderable));

        const auto text = Render(value, target);
        REQUIRE(text.has_value() == (value <= kLargestRenderable));
        if (!text)
            continue;
        REQUIRE(text->size() >= 2);
        // One leading zero for a value below the base, none otherwise.
        REQUIRE((text->front() == '0') == (text->size() == 2 && value < static_cast<std::uint64_t>(target)));

        std::u32string back;
        for (char c : *text) {
            REQUIRE((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'));
            back.push_back(static_cast<unsigned char>(c));
        }
        REQUIRE(!firstDigitNotBelow(back, target).has_value());
        REQUIRE(Evaluate(back, target) == value);
    }
}

// The value of a text of digits below base, by the standard parser; nullopt for anything else.
std::optional<std::uint64_t> referenceValue(std::u32string_view text, int base) {
    if (text.empty() || text.size() > kOperandLength)
        return std::nullopt;
    for (char32_t ch : text) {
        const auto digit = referenceDigit(ch);
        if (!digit || *digit >= base)
            return std::nullopt;
    }
    const std::string narrow = asciiOf(text);
    std::uint64_t value = 0;
    const auto [ptr, ec] = std::from_chars(narrow.data(), narrow.data() + narrow.size(), value, base);
    if (ec != std::errc() || ptr != narrow.data() + narrow.size())
        return std::nullopt;
    return value;
}

// "a+b", "a-b", "a*b": the engine's result agrees with arithmetic in 128 bits, cut to the largest 64-bit
// value, and a subtraction of a larger number is the first-smaller outcome.
void checkCalculation(const Input& in) {
    if (!isValidBase(in.base))
        return;
    const auto sign = in.text.find_first_of(U"+-*");
    if (sign == std::u32string::npos)
        return;
    const std::u32string_view text = in.text;
    const auto a = referenceValue(text.substr(0, sign), in.base);
    const auto b = referenceValue(text.substr(sign + 1), in.base);
    if (!a || !b)
        return;
    REQUIRE(Evaluate(text.substr(0, sign), in.base) == *a);
    REQUIRE(Evaluate(text.substr(sign + 1), in.base) == *b);

    Operation operation = Operation::Add;
    std::optional<Wide> exact;
    switch (text[sign]) {
    case U'+':
        exact = Wide{*a} + *b;
        break;
    case U'-':
        operation = Operation::Subtract;
        if (*a >= *b)
            exact = Wide{*a} - *b;
        break;
    default:
        operation = Operation::Multiply;
        exact = Wide{*a} * *b;
    }
    const auto result = apply(*a, operation, *b);
    REQUIRE(result.has_value() == exact.has_value());
    if (!exact)
        return;
    REQUIRE(*result == (*exact > kLargestValue ? kLargestValue : static_cast<std::uint64_t>(*exact)));
    checkRender(in, *result);
}

void checkText(const Input& in) {
    std::optional<std::size_t> foreign;
    for (std::size_t i = 0; i < in.text.size() && !foreign; ++i)
        if (!referenceDigit(in.text[i]))
            foreign = i;
    REQUIRE(firstNonNumberChar(in.text) == foreign);
    if (foreign)
        return;

    std::optional<std::size_t> tooBig;
    for (std::size_t i = 0; i < in.text.size() && !tooBig; ++i)
        if (*referenceDigit(in.text[i]) >= in.base)
            tooBig = i;
    REQUIRE(firstDigitNotBelow(in.text, in.base) == tooBig);
    if (tooBig || !isValidBase(in.base) || in.text.empty() || in.text.size() > kFieldLength)
        return;

    // The standard parser takes both letter cases; nine digits of base 16 cannot overflow it.
    const std::string narrow = asciiOf(in.text);
    std::uint64_t expected = 0;
    const auto [ptr, ec] = std::from_chars(narrow.data(), narrow.data() + narrow.size(), expected, in.base);
    REQUIRE(ec == std::errc() && ptr == narrow.data() + narrow.size());
    const std::uint64_t value = Evaluate(in.text, in.base);
    REQUIRE(value == expected);

    checkRender(in, value);
}

#undef REQUIRE

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    // Modulo 32 keeps bytes 2..16 as the bases they spell and leaves about half of all bytes invalid.
    Input in{data[0] % 32, {}};
    for (std::size_t i = 1; i < size; ++i)
        in.text.push_back(charOf(data[i]));
    checkCharClasses(in);
    checkText(in);
    checkCalculation(in);
    return 0;
}
