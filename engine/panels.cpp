// SPDX-License-Identifier: MIT
#include "panels.h"

#include <limits>

namespace panels {

namespace {

// Code points of a UTF-16 text; an unpaired surrogate becomes U+FFFD, which is no number character
// either.
std::u32string codePoints(std::u16string_view text) {
    std::u32string out;
    // A pair of units becomes one code point, so the result never has more elements than the text.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        const bool high = unit >= 0xD800 && unit <= 0xDBFF;
        const bool low = unit >= 0xDC00 && unit <= 0xDFFF;
        // The bound on i + 1 is tested before the next unit is read. For D83D DE00 the high half
        // gives 0x3D << 10 = 0xF400 and the low half 0x200, which with 0x10000 makes U+1F600.
        if (high && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            out.push_back(0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00));
            ++i;
        } else {
            out.push_back(high || low ? U'\uFFFD' : char32_t(unit));
        }
    }
    return out;
}

// For the failures that carry no text: notInteger stays empty and digits stays nullopt.
Outcome failed(Failure failure, bool emptiesResult) {
    return {emptiesResult, failure, {}, std::nullopt};
}

// A base read for a run that has emptied the result: its value, or the failure that ends the run.
struct Base {
    // Fit for use as a base only while failure is empty; an unreadable text leaves 0 here, and an
    // out-of-range one leaves the number that was read.
    int value = 0;
    std::optional<Outcome> failure;
};

// The caller passes the range failure of its own field, while an unreadable text gives
// BaseNotInteger for whichever field it came from, with the text itself to tell them apart.
Base base(std::u16string_view text, Failure outOfRange) {
    const auto value = readBase(text);
    if (!value)
        return {0, Outcome{true, Failure::BaseNotInteger, std::u16string(text), std::nullopt}};
    if (!numerals::isValidBase(*value))
        return {*value, failed(outOfRange, true)};
    return {*value, std::nullopt};
}

// Bases above 10 take at most this many digits: seven of base 16 stay below 2^28, well inside the
// largest result, while eight could pass it. Bases up to 10 fill the field's nine characters.
constexpr std::size_t kLongestAboveTen = 7;

} // namespace

std::optional<int> readBase(std::u16string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    // Catches an empty text, spaces alone and a sign with no digit after it.
    if (i == text.size())
        return std::nullopt;
    // One past int's largest value still fits: the most negative int.
    constexpr long long kLimit = static_cast<long long>(std::numeric_limits<int>::max()) + 1;
    long long value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < u'0' || text[i] > u'9')
            return std::nullopt;
        value = value * 10 + (text[i] - u'0');
        // Checked after each digit, so value is at most 2^31 before the next multiplication and
        // long long can't overflow, however long the text is.
        if (value > kLimit)
            return std::nullopt;
    }
    value = negative ? -value : value;
    // Only +2147483648 is stopped here; the same digits after a minus sign are int's lowest value
    // and pass.
    if (value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(value);
}

Outcome convert(std::u16string_view number, std::u16string_view from, std::u16string_view to) {
    if (number.empty())
        return failed(Failure::NumberEmpty, false);
    if (from.empty())
        return failed(Failure::FromBaseEmpty, false);
    if (to.empty())
        return failed(Failure::ToBaseEmpty, false);
    const std::u32string digits = codePoints(number);
    // Has to come before firstDigitNotBelow and Evaluate, because DigitOf gives meaningful values
    // for number characters only.
    if (numerals::firstNonNumberChar(digits))
        return failed(Failure::NumberNotNumeral, false);

    const Base fromBase = base(from, Failure::FromBaseOutOfRange);
    if (fromBase.failure)
        return *fromBase.failure;
    const Base toBase = base(to, Failure::ToBaseOutOfRange);
    if (toBase.failure)
        return *toBase.failure;
    // Counts characters, leading zeros included: "00000001" in base 16 is refused although its
    // value is 1.
    if (fromBase.value > 10 && digits.size() > kLongestAboveTen)
        return failed(Failure::NumberTooLong, true);
    // "19" in base 8 stops here, since 9 is not below 8.
    if (numerals::firstDigitNotBelow(digits, fromBase.value))
        return failed(Failure::NumberDigitTooBig, true);

    const auto value = numerals::Evaluate(digits, fromBase.value);
    // The checks above keep the value far below the too-big limit.
    return {true, std::nullopt, {}, numerals::Render(value, toBase.value).value_or(std::string())};
}

Outcome calculate(std::u16string_view first, std::u16string_view firstBase,
                  std::optional<numerals::Operation> operation, std::u16string_view second,
                  std::u16string_view secondBase, std::u16string_view resultBase) {
    // The empty fields are reported one at a time in this order, and up to the numeral checks a
    // failure leaves the old result standing.
    if (first.empty())
        return failed(Failure::FirstEmpty, false);
    if (firstBase.empty())
        return failed(Failure::FirstBaseEmpty, false);
    if (!operation)
        return failed(Failure::NoOperation, false);
    if (second.empty())
        return failed(Failure::SecondEmpty, false);
    if (secondBase.empty())
        return failed(Failure::SecondBaseEmpty, false);
    if (resultBase.empty())
        return failed(Failure::ResultBaseEmpty, false);
    const std::u32string a = codePoints(first);
    const std::u32string b = codePoints(second);
    if (numerals::firstNonNumberChar(a))
        return failed(Failure::FirstNotNumeral, false);
    if (numerals::firstNonNumberChar(b))
        return failed(Failure::SecondNotNumeral, false);

    // All three bases are settled before any digit is compared with one, so a bad result base is
    // reported ahead of a digit too big for its number's base.
    const Base aBase = base(firstBase, Failure::FirstBaseOutOfRange);
    if (aBase.failure)
        return *aBase.failure;
    const Base bBase = base(secondBase, Failure::SecondBaseOutOfRange);
    if (bBase.failure)
        return *bBase.failure;
    const Base toBase = base(resultBase, Failure::ResultBaseOutOfRange);
    if (toBase.failure)
        return *toBase.failure;
    if (numerals::firstDigitNotBelow(a, aBase.value))
        return failed(Failure::FirstDigitTooBig, true);
    if (numerals::firstDigitNotBelow(b, bBase.value))
        return failed(Failure::SecondDigitTooBig, true);

    const auto result =
        numerals::apply(numerals::Evaluate(a, aBase.value), *operation, numerals::Evaluate(b, bBase.value));
    // Only a subtraction gives nullopt; sums and products that overflow come back saturated.
    if (!result)
        return failed(Failure::FirstSmaller, true);
    // The base has passed its check, so nullopt from Render can only mean a value above
    // kMaxRenderable. It is handed on as a success without digits: FFFF * FFFF in base 16 is
    // 4294836225, too big to show.
    return {true, std::nullopt, {}, numerals::Render(*result, toBase.value)};
}

} // namespace panels
