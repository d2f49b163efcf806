// SPDX-License-Identifier: MIT
// Property checks of the numeral engine, driven by libFuzzer (the fuzz preset) or by the replay driver
// (every build). An input is one base byte followed by the text; a text of two numbers joined by '+', '-'
// or '*' ("FF+1") is also a calculation in that base. The same bytes are also the panels' fields, split at
// '|' and read as UTF-16 (see fieldsOf): they go through convert, calculate and readBase, and a successful
// run's working is checked step by step against the panel's result. A broken property prints the input
// and aborts, which both drivers report as a failure.

#include "historyline.h"
#include "numerals.h"
#include "panels.h"
#include "working.h"
#include "working_check.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// ---- the panels' rules over any field texts ----

// The field texts of an input: its bytes after the first, split at '|'. A byte below 0x80 is that
// character; the upper half reaches what a paste can bring and a check of bytes or code points could
// mistake: fullwidth forms, Arabic-Indic digits, characters whose low byte is an ASCII digit or letter,
// unpaired surrogates of either kind, characters beyond the BMP, and spaces and signs of other kinds.
std::vector<std::u16string> fieldsOf(const std::uint8_t* data, std::size_t size) {
    static constexpr char16_t kOddOnes[] = {0x00A0, 0x2007, 0x3000, 0xFEFF, 0x2212, 0xFF0B, 0xFF0D, 0x0000,
                                            0x0009, 0x000A, 0x00AD, 0x2024, 0xFFFD, 0x0660, 0x06F0, 0xFF21};
    std::vector<std::u16string> fields(1);
    for (std::size_t i = 1; i < size; ++i) {
        const std::uint8_t byte = data[i];
        std::u16string& field = fields.back();
        const auto low = static_cast<char16_t>(byte & 0x0F);
        switch (byte >> 4) {
        case 0x8:
            field.push_back(static_cast<char16_t>(0xFF10 + low));
            break;
        case 0x9:
            field.push_back(static_cast<char16_t>(0x0660 + low));
            break;
        case 0xA:
            field.push_back(static_cast<char16_t>(0x0130 + low));
            break;
        case 0xB:
            field.push_back(static_cast<char16_t>(0x0140 + low));
            break;
        case 0xC:
            field.push_back(static_cast<char16_t>(0xD800 + low));
            break;
        case 0xD:
            field.push_back(static_cast<char16_t>(0xDC00 + low));
            break;
        case 0xE:
            // U+10030 and on: a pair whose low unit ends like an ASCII digit.
            field.push_back(0xD800);
            field.push_back(static_cast<char16_t>(0xDC30 + low));
            break;
        case 0xF:
            field.push_back(kOddOnes[low]);
            break;
        default:
            if (byte == '|')
                fields.emplace_back();
            else
                field.push_back(byte);
        }
    }
    fields.resize(6);
    return fields;
}

// A base text read as readBase promises, by the standard parser: spaces, a sign, decimal digits, the
// whole of it, within int.
std::optional<int> referenceBase(std::u16string_view text) {
    std::string ascii;
    for (const char16_t unit : text) {
        if (unit >= 0x80)
            return std::nullopt;
        ascii.push_back(static_cast<char>(unit));
    }
    std::string_view rest = ascii;
    rest.remove_prefix(std::min(rest.find_first_not_of(' '), rest.size()));
    if (!rest.empty() && rest[0] == '+') {
        rest.remove_prefix(1);
        if (rest.empty() || rest[0] == '-')
            return std::nullopt;
    }
    int value = 0;
    const auto [ptr, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), value, 10);
    if (rest.empty() || ec != std::errc() || ptr != rest.data() + rest.size())
        return std::nullopt;
    return value;
}

bool numeral(std::u16string_view text) {
    for (const char16_t unit : text)
        if (unit >= 0x80 || !referenceDigit(unit))
            return false;
    return true;
}

bool digitsBelow(std::u16string_view text, int base) {
    for (const char16_t unit : text)
        if (*referenceDigit(unit) >= base)
            return false;
    return true;
}

std::u32string codeUnits(std::u16string_view text) {
    return {text.begin(), text.end()};
}

// What a base field gives a run that got past the texts of the numbers: its value, or the failure.
struct BaseOf {
    int value = 0;
    std::optional<panels::Outcome> failure;
};
BaseOf baseOf(std::u16string_view text, panels::Failure outOfRange) {
    const auto value = referenceBase(text);
    if (!value)
        return {0,
                panels::Outcome{true, panels::Failure::BaseNotInteger, std::u16string(text), std::nullopt}};
    if (*value < 2 || *value > 16)
        return {*value, panels::Outcome{true, outOfRange, {}, std::nullopt}};
    return {*value, std::nullopt};
}

panels::Outcome failed(panels::Failure failure, bool emptied) {
    return {emptied, failure, {}, std::nullopt};
}

// The panel's written form of an exact value: a leading zero below the base, too big above 2147483647.
std::optional<std::string> written(Wide value, int base) {
    if (value > kLargestRenderable)
        return std::nullopt;
    std::string digits = workingcheck::digitsOf(static_cast<std::uint64_t>(value), base);
    if (digits.size() == 1)
        digits.insert(digits.begin(), '0');
    return digits;
}

// The converter's outcome, each check in its turn, for a number the reference can evaluate.
std::optional<panels::Outcome> referenceConvert(const std::vector<std::u16string>& f) {
    using panels::Failure;
    if (f[0].empty())
        return failed(Failure::NumberEmpty, false);
    if (f[1].empty())
        return failed(Failure::FromBaseEmpty, false);
    if (f[2].empty())
        return failed(Failure::ToBaseEmpty, false);
    if (!numeral(f[0]))
        return failed(Failure::NumberNotNumeral, false);
    const BaseOf from = baseOf(f[1], Failure::FromBaseOutOfRange);
    if (from.failure)
        return from.failure;
    const BaseOf to = baseOf(f[2], Failure::ToBaseOutOfRange);
    if (to.failure)
        return to.failure;
    if (from.value > 10 && f[0].size() > 7)
        return failed(Failure::NumberTooLong, true);
    if (!digitsBelow(f[0], from.value))
        return failed(Failure::NumberDigitTooBig, true);
    // Longer numbers than the field holds are not the reference's to evaluate.
    const auto value =
        f[0].size() <= kFieldLength ? referenceValue(codeUnits(f[0]), from.value) : std::nullopt;
    if (!value)
        return std::nullopt;
    return panels::Outcome{true, std::nullopt, {}, written(*value, to.value)};
}

std::optional<panels::Outcome> referenceCalculate(const std::vector<std::u16string>& f,
                                                  std::optional<Operation> operation) {
    using panels::Failure;
    if (f[0].empty())
        return failed(Failure::FirstEmpty, false);
    if (f[1].empty())
        return failed(Failure::FirstBaseEmpty, false);
    if (!operation)
        return failed(Failure::NoOperation, false);
    if (f[3].empty())
        return failed(Failure::SecondEmpty, false);
    if (f[4].empty())
        return failed(Failure::SecondBaseEmpty, false);
    if (f[5].empty())
        return failed(Failure::ResultBaseEmpty, false);
    if (!numeral(f[0]))
        return failed(Failure::FirstNotNumeral, false);
    if (!numeral(f[3]))
        return failed(Failure::SecondNotNumeral, false);
    const BaseOf a = baseOf(f[1], Failure::FirstBaseOutOfRange);
    if (a.failure)
        return a.failure;
    const BaseOf b = baseOf(f[4], Failure::SecondBaseOutOfRange);
    if (b.failure)
        return b.failure;
    const BaseOf to = baseOf(f[5], Failure::ResultBaseOutOfRange);
    if (to.failure)
        return to.failure;
    if (!digitsBelow(f[0], a.value))
        return failed(Failure::FirstDigitTooBig, true);
    if (!digitsBelow(f[3], b.value))
        return failed(Failure::SecondDigitTooBig, true);
    // Sixteen digits of any base fit 64 bits; the arithmetic is done in 128.
    const auto x = referenceValue(codeUnits(f[0]), a.value);
    const auto y = referenceValue(codeUnits(f[3]), b.value);
    if (!x || !y)
        return std::nullopt;
    Wide result = 0;
    switch (*operation) {
    case Operation::Add:
        result = Wide{*x} + *y;
        break;
    case Operation::Subtract:
        if (*x < *y)
            return failed(Failure::FirstSmaller, true);
        result = Wide{*x} - *y;
        break;
    case Operation::Multiply:
        result = Wide{*x} * *y;
        break;
    }
    return panels::Outcome{true, std::nullopt, {}, written(result, to.value)};
}

[[noreturn]] void failPanels(const std::vector<std::u16string>& fields, const char* what) {
    std::fprintf(stderr, "panel property broken: %s\n  fields (UTF-16 units):", what);
    for (const auto& field : fields) {
        std::fputs(" |", stderr);
        for (const char16_t unit : field)
            std::fprintf(stderr, " %04X", static_cast<unsigned>(unit));
    }
    std::fputc('\n', stderr);
    std::abort();
}

#define REQUIRE_PANEL(cond)                                                                                  \
    do {                                                                                                     \
        if (!(cond))                                                                                         \
            failPanels(fields, #cond);                                                                       \
    } while (false)

bool within(const std::u16string& text, std::size_t length) {
    return text.size() <= length;
}

std::u16string u16(std::string_view ascii) {
    return {ascii.begin(), ascii.end()};
}

// Whether a line's texts read back as they went in: a number or result runs up to the first '[', a
// base up to the first ']'.
bool readsBack(std::initializer_list<std::u16string_view> numbers,
               std::initializer_list<std::u16string_view> bases) {
    const auto holds = [](std::u16string_view text, char16_t bracket) {
        return std::find(text.begin(), text.end(), bracket) != text.end();
    };
    return std::none_of(numbers.begin(), numbers.end(), [&](auto text) { return holds(text, u'['); }) &&
           std::none_of(bases.begin(), bases.end(), [&](auto text) { return holds(text, u']'); });
}

// Any texts written as a line read back to the same texts exactly where no bracket stands in the way.
void checkLineRoundTrip(const std::vector<std::u16string>& fields, std::optional<Operation> operation) {
    // The converter's texts, with the second number's field as its result.
    const historyline::Conversion conversion{fields[0], fields[1], fields[3], fields[2]};
    const bool converts = readsBack({fields[0], fields[3]}, {fields[1], fields[2]});
    REQUIRE_PANEL((historyline::read(historyline::write(conversion)) == historyline::Line{conversion}) ==
                  converts);
    if (!operation)
        return;
    // The calculator's texts, with the converter's second base as its result.
    const historyline::Calculation calculation{fields[0], fields[1], *operation, fields[3],
                                               fields[4], fields[2], fields[5]};
    const bool calculates = readsBack({fields[0], fields[3], fields[2]}, {fields[1], fields[4], fields[5]});
    REQUIRE_PANEL((historyline::read(historyline::write(calculation)) == historyline::Line{calculation}) ==
                  calculates);
}

// A working read back from a history line must be the working of the run that line records.
void checkLineWorking(const std::vector<std::u16string>& fields, const std::optional<working::Working>& w) {
    if (!w)
        return;
    const auto& e = w->example;
    const std::u16string first = u16(e.first.digits);
    const std::u16string firstBase = u16(std::to_string(e.first.base));
    const std::u16string resultBase = u16(std::to_string(e.resultBase));
    const panels::Outcome panel = e.calculation
                                      ? panels::calculate(first, firstBase, e.operation, u16(e.second.digits),
                                                          u16(std::to_string(e.second.base)), resultBase)
                                      : panels::convert(first, firstBase, resultBase);
    REQUIRE_PANEL(workingcheck::broken(*w, panel).empty());
}

void checkPanels(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::u16string> fields = fieldsOf(data, size);
    for (const auto& field : fields)
        REQUIRE_PANEL(panels::readBase(field) == referenceBase(field));

    // The converter: number, from, to.
    const panels::Outcome converted = panels::convert(fields[0], fields[1], fields[2]);
    if (const auto expected = referenceConvert(fields))
        REQUIRE_PANEL(converted == *expected);
    const auto conversion = working::conversion(fields[0], fields[1], fields[2]);
    const bool convertFits = within(fields[0], panels::kNumberLength) &&
                             within(fields[1], panels::kBaseLength) && within(fields[2], panels::kBaseLength);
    REQUIRE_PANEL(conversion.has_value() == (!converted.failure && convertFits));
    if (conversion) {
        REQUIRE_PANEL(workingcheck::broken(*conversion, converted).empty());
        // The line the converter appends reads back to the same working.
        const std::u16string result = u16(*converted.digits);
        const std::u16string line =
            historyline::write(historyline::Conversion{fields[0], fields[1], result, fields[2]});
        REQUIRE_PANEL(working::ofHistoryLine(line) == conversion);
    }

    // The calculator: first, its base, the operation from the first byte, second, its base, the result's.
    const int pick = (data[0] >> 5) & 3;
    const std::optional<Operation> operation =
        pick == 0 ? std::nullopt : std::optional(static_cast<Operation>(pick - 1));
    const panels::Outcome calculated =
        panels::calculate(fields[0], fields[1], operation, fields[3], fields[4], fields[5]);
    if (const auto expected = referenceCalculate(fields, operation))
        REQUIRE_PANEL(calculated == *expected);
    const auto calculation =
        working::calculation(fields[0], fields[1], operation, fields[3], fields[4], fields[5]);
    const bool calculateFits =
        within(fields[0], panels::kOperandLength) && within(fields[1], panels::kBaseLength) &&
        within(fields[3], panels::kOperandLength) && within(fields[4], panels::kBaseLength) &&
        within(fields[5], panels::kBaseLength);
    REQUIRE_PANEL(calculation.has_value() == (!calculated.failure && calculateFits));
    if (calculation) {
        REQUIRE_PANEL(workingcheck::broken(*calculation, calculated).empty());
        if (calculated.digits) {
            const std::u16string result = u16(*calculated.digits);
            const std::u16string line = historyline::write(historyline::Calculation{
                fields[0], fields[1], *operation, fields[3], fields[4], result, fields[5]});
            REQUIRE_PANEL(working::ofHistoryLine(line) == calculation);
        }
    }

    checkLineRoundTrip(fields, operation);

    // Any text as a history line: whatever reads back is the working of its own run.
    for (const auto& field : fields)
        checkLineWorking(fields, working::ofHistoryLine(field));
}

#undef REQUIRE_PANEL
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
    checkPanels(data, size);
    return 0;
}
