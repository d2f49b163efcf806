// SPDX-License-Identifier: MIT
// The panels' rules: fields in, outcome out. The rows follow each panel's checks in their order, and
// each order case pairs a failing field with a later one that would fail too, so that a check run out
// of turn shows.

#include "panels.h"

#include "printable.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

namespace {

using numerals::Operation;
using panels::Failure;
using panels::Outcome;

} // namespace

namespace panels {
// Read by GoogleTest when an outcome differs.
void PrintTo(const Outcome& outcome, std::ostream* os) {
    *os << (outcome.emptiesResult ? "emptied, " : "kept, ");
    // The failure is tested first because a missing digits value has two meanings: with a failure
    // nothing was computed, without one the value was too big to show. The notInteger text is
    // printed for every failure, and is empty for all but BaseNotInteger.
    if (outcome.failure)
        *os << "failure " << static_cast<int>(*outcome.failure) << ' '
            << printable::quoted(outcome.notInteger);
    else
        *os << "digits " << outcome.digits.value_or("<too big>");
}
} // namespace panels

namespace {

// The outcomes as the table spells them.
Outcome kept(Failure failure) {
    // The outcome is filled by position: whether the result is emptied, the failure, the base text
    // that was no whole number, the digits. A field added or moved in Outcome has to be followed
    // in all these helpers. This one stands for the early checks, on empty fields, a missing
    // operation and foreign characters, which leave the old result in place.
    return {false, failure, {}, std::nullopt};
}
// For the checks that come after the result has been emptied: base range, length, digits too big
// for their base, and a first number smaller than the second.
Outcome emptied(Failure failure) {
    return {true, failure, {}, std::nullopt};
}
// The offending base text travels with the outcome exactly as typed, so "5 " keeps its trailing
// space. The result has been emptied by then, as with a range failure.
Outcome notInteger(std::u16string_view text) {
    return {true, Failure::BaseNotInteger, std::u16string(text), std::nullopt};
}
Outcome result(std::string digits) {
    return {true, std::nullopt, {}, std::move(digits)};
}
// Too big is not a failure: the result is emptied, failure is unset and digits are missing.
// 7FFFFFFF + 1 in base 16 ends here, being 2147483648, one above the largest value shown.
const Outcome kTooBig{true, std::nullopt, {}, std::nullopt};

// Supplies the suffix of the test name, so names must differ within one table; the same name may
// return in another table, as AllEmpty does.
template <class Row> std::string rowName(const testing::TestParamInfo<Row>& info) {
    return std::string(info.param.name);
}

// ---- reading a base ----

struct ReadBaseRow {
    const char* name;
    std::u16string_view text;
    // Empty when the text is no whole number or lies outside int. A number that is no usable base,
    // such as 0 or -1, still counts as read; the range is judged by the panels.
    std::optional<int> expected;
};
void PrintTo(const ReadBaseRow& row, std::ostream* os) {
    *os << printable::quoted(row.text);
}

class ReadBaseTest : public testing::TestWithParam<ReadBaseRow> {};

// Compares the optionals themselves, so a row expecting nothing fails if any number comes back, 0
// included.
TEST_P(ReadBaseTest, GivesWholeNumberOrNothing) {
    EXPECT_EQ(panels::readBase(GetParam().text), GetParam().expected);
}

// The accepted shape is leading spaces, at most one sign, then ASCII digits up to the end of the
// text: " -3" gives -3, while "- 1", "+-1" and "5 " give nothing. Tabs, no-break spaces and digits
// of other scripts are refused too. The limits are uneven: 2147483648 is one too many, yet with a
// minus it is INT_MIN and must be read, so negating an int built from the digits would not do.
INSTANTIATE_TEST_SUITE_P(
    Texts, ReadBaseTest,
    testing::Values(
        ReadBaseRow{"Sixteen", u"16", 16}, ReadBaseRow{"LeadingZero", u"08", 8}, ReadBaseRow{"Zero", u"0", 0},
        ReadBaseRow{"LeadingSpaces", u"  5", 5}, ReadBaseRow{"Plus", u"+7", 7},
        ReadBaseRow{"Minus", u"-1", -1}, ReadBaseRow{"SpaceThenSign", u" -3", -3},
        ReadBaseRow{"IntMax", u"2147483647", INT_MAX}, ReadBaseRow{"IntMin", u"-2147483648", INT_MIN},
        ReadBaseRow{"Empty", u"", std::nullopt}, ReadBaseRow{"SpacesOnly", u"  ", std::nullopt},
        ReadBaseRow{"Letter", u"a", std::nullopt}, ReadBaseRow{"TrailingSpace", u"5 ", std::nullopt},
        ReadBaseRow{"SignAlone", u"-", std::nullopt}, ReadBaseRow{"SignThenSpace", u"- 1", std::nullopt},
        ReadBaseRow{"TwoSigns", u"+-1", std::nullopt}, ReadBaseRow{"HexPrefix", u"0x1", std::nullopt},
        ReadBaseRow{"Tab", u"\t5", std::nullopt}, ReadBaseRow{"NoBreakSpace", u"\u00A05", std::nullopt},
        ReadBaseRow{"ArabicIndicDigit", u"\u0665", std::nullopt},
        ReadBaseRow{"FullwidthDigit", u"\uFF15", std::nullopt},
        ReadBaseRow{"OverIntMax", u"2147483648", std::nullopt},
        ReadBaseRow{"UnderIntMin", u"-2147483649", std::nullopt},
        ReadBaseRow{"FarOver", u"99999999999999999999", std::nullopt}),
    rowName<ReadBaseRow>);

// ---- converter ----

struct ConvertRow {
    const char* name;
    std::u16string_view number;
    // The bases stay as typed, because a text that is no whole number has an outcome of its own
    // and must reach the panel unread.
    std::u16string_view from;
    std::u16string_view to;
    Outcome expected;
};
void PrintTo(const ConvertRow& row, std::ostream* os) {
    *os << printable::quoted(row.number) << " from " << printable::quoted(row.from) << " to "
        << printable::quoted(row.to);
}

class ConvertTest : public testing::TestWithParam<ConvertRow> {};

// The whole outcome is compared, so a row fails when the right failure comes with the wrong
// decision to keep or empty the result.
TEST_P(ConvertTest, EndsInOutcome) {
    const auto& row = GetParam();
    EXPECT_EQ(panels::convert(row.number, row.from, row.to), row.expected);
}

// The order pinned here is: empty fields from left to right, foreign characters, source base,
// target base, length, digits. FFFFFFFF in base 11 therefore fails as too long, although F is no
// digit there. The length limit depends on the base: nine digits pass in base ten and seven in
// base sixteen, but eight are too many from base eleven up. A one-digit result gains a leading
// zero: "10" from base " +8" is 8 and comes out as "08".
INSTANTIATE_TEST_SUITE_P(
    Fields, ConvertTest,
    testing::Values(
        // Results: digits as Render writes them, letters of either case read alike.
        ConvertRow{"FFToTen", u"FF", u"16", u"10", result("255")},
        ConvertRow{"LowerFfToTen", u"ff", u"16", u"10", result("255")},
        ConvertRow{"TwoFiftyFiveToSixteen", u"255", u"10", u"16", result("FF")},
        ConvertRow{"FiveToTwo", u"5", u"10", u"2", result("101")},
        ConvertRow{"OneToTwo", u"1", u"10", u"2", result("01")},
        ConvertRow{"ZeroKeepsALeadingZero", u"0", u"7", u"13", result("00")},
        ConvertRow{"SevenHexDigits", u"1234567", u"16", u"10", result("19088743")},
        ConvertRow{"NineDecimalDigits", u"123456789", u"10", u"16", result("75BCD15")},
        ConvertRow{"EightDigitsOfBaseTen", u"12345678", u"10", u"16", result("BC614E")},
        ConvertRow{"BaseWithLeadingZero", u"10", u"08", u"8", result("10")},
        ConvertRow{"BaseWithSpaceAndSign", u"10", u" +8", u"10", result("08")},
        // Each check in turn, with a later field that would fail as well.
        ConvertRow{"AllEmpty", u"", u"", u"", kept(Failure::NumberEmpty)},
        ConvertRow{"NumberEmptyBeforeBases", u"", u"99", u"x", kept(Failure::NumberEmpty)},
        ConvertRow{"FromEmptyBeforeTo", u"g", u"", u"", kept(Failure::FromBaseEmpty)},
        ConvertRow{"ToEmptyBeforeCharacters", u"g", u"1", u"", kept(Failure::ToBaseEmpty)},
        ConvertRow{"ForeignCharacterBeforeBases", u"1 2", u"a", u"99", kept(Failure::NumberNotNumeral)},
        ConvertRow{"PastedMinus", u"-5", u"10", u"10", kept(Failure::NumberNotNumeral)},
        ConvertRow{"PastedCyrillicA", u"1\u0430", u"16", u"10", kept(Failure::NumberNotNumeral)},
        ConvertRow{"PastedLoneSurrogate", u"1\xD800", u"16", u"10", kept(Failure::NumberNotNumeral)},
        ConvertRow{"FromOne", u"1", u"1", u"10", emptied(Failure::FromBaseOutOfRange)},
        ConvertRow{"FromZeroBeforeTo", u"1", u"0", u"99", emptied(Failure::FromBaseOutOfRange)},
        ConvertRow{"FromSeventeenBeforeTo", u"1", u"17", u"1", emptied(Failure::FromBaseOutOfRange)},
        ConvertRow{"FromRangeBeforeToText", u"1", u"-1", u"x", emptied(Failure::FromBaseOutOfRange)},
        ConvertRow{"ToOnceFromIsValid", u"1", u"10", u"17", emptied(Failure::ToBaseOutOfRange)},
        ConvertRow{"ToRangeBeforeLength", u"FFFFFFFF", u"16", u"1", emptied(Failure::ToBaseOutOfRange)},
        ConvertRow{"EightDigitsAboveTen", u"12345678", u"16", u"10", emptied(Failure::NumberTooLong)},
        ConvertRow{"EightDigitsOfBaseEleven", u"10000000", u"11", u"2", emptied(Failure::NumberTooLong)},
        ConvertRow{"LengthBeforeDigits", u"FFFFFFFF", u"11", u"10", emptied(Failure::NumberTooLong)},
        ConvertRow{"TwoInTwo", u"2", u"2", u"10", emptied(Failure::NumberDigitTooBig)},
        ConvertRow{"NineInEight", u"9", u"8", u"10", emptied(Failure::NumberDigitTooBig)},
        ConvertRow{"AInTen", u"A", u"10", u"16", emptied(Failure::NumberDigitTooBig)},
        ConvertRow{"NineDigitsInTwo", u"111111112", u"2", u"10", emptied(Failure::NumberDigitTooBig)},
        // A base text that is no whole number stands where its range check stands.
        ConvertRow{"FromNotInteger", u"1", u"a", u"99", notInteger(u"a")},
        ConvertRow{"FromTrailingSpace", u"1", u"5 ", u"10", notInteger(u"5 ")},
        ConvertRow{"ToNotInteger", u"FFFFFFFF", u"16", u"+", notInteger(u"+")},
        ConvertRow{"ToCyrillic", u"1", u"10", u"\u0430", notInteger(u"\u0430")}),
    rowName<ConvertRow>);

// ---- calculator ----

struct CalculateRow {
    const char* name;
    std::u16string_view first;
    std::u16string_view firstBase;
    // Empty when no operation is chosen. That is a failure of its own, reported after an empty
    // first base and before an empty second number.
    std::optional<Operation> operation;
    std::u16string_view second;
    std::u16string_view secondBase;
    std::u16string_view resultBase;
    Outcome expected;
};
// A missing operation is printed as -1, so that the row can be told from one with an operation
// when it fails.
void PrintTo(const CalculateRow& row, std::ostream* os) {
    *os << printable::quoted(row.first) << '[' << printable::quoted(row.firstBase) << "] operation "
        << (row.operation ? static_cast<int>(*row.operation) : -1) << ' ' << printable::quoted(row.second)
        << '[' << printable::quoted(row.secondBase) << "] in " << printable::quoted(row.resultBase);
}

class CalculateTest : public testing::TestWithParam<CalculateRow> {};

TEST_P(CalculateTest, EndsInOutcome) {
    // Taken by reference, since the row belongs to GoogleTest and outlives the test body. Five of
    // the six arguments are texts of one type, so the compiler would not notice two of them
    // swapped.
    const auto& row = GetParam();
    EXPECT_EQ(panels::calculate(row.first, row.firstBase, row.operation, row.second, row.secondBase,
                                row.resultBase),
              row.expected);
}

constexpr auto kAdd = Operation::Add;
constexpr auto kSubtract = Operation::Subtract;
constexpr auto kMultiply = Operation::Multiply;
// Default-constructed and so holds no operation; unlike the three constants above it is an
// optional, as there is no enumerator to name here.
constexpr std::optional<Operation> kNone;

// All six fields are checked for emptiness first, then both numbers for foreign characters, then
// the three bases, then the digits, and the comparison for subtraction comes last. Unlike the
// converter, eight hex digits are accepted, so operands can exceed int: FFFFFFFF - FFFFFFFE must
// give 01. Only the final value is held to 2147483647. 10000 * 10000 in base 16 is 2 to the 32nd,
// which would wrap to 0 in 32 bits and pass for a result. FirstSmaller compares values, not texts:
// "10" in base 2 is 2, less than 3.
INSTANTIATE_TEST_SUITE_P(
    Fields, CalculateTest,
    testing::Values(
        // Results: exact values, too big above 2147483647, never wrapped around 32 bits.
        CalculateRow{"OnePlusOneInTwo", u"1", u"2", kAdd, u"1", u"2", u"2", result("10")},
        CalculateRow{"FFPlusOne", u"FF", u"16", kAdd, u"1", u"10", u"16", result("100")},
        CalculateRow{"FiveMinusFive", u"5", u"10", kSubtract, u"5", u"10", u"10", result("00")},
        CalculateRow{"SevenTimesSix", u"7", u"8", kMultiply, u"6", u"7", u"10", result("42")},
        CalculateRow{"EightFsMinusFE", u"FFFFFFFF", u"16", kSubtract, u"FFFFFFFE", u"16", u"16",
                     result("01")},
        CalculateRow{"TopBitMinusOne", u"80000000", u"16", kSubtract, u"1", u"10", u"16", result("7FFFFFFF")},
        CalculateRow{"EightHexDigitsAccepted", u"12345678", u"16", kAdd, u"0", u"2", u"16",
                     result("12345678")},
        CalculateRow{"LargestShown", u"7FFFFFFE", u"16", kAdd, u"1", u"2", u"10", result("2147483647")},
        CalculateRow{"JustAboveLargest", u"7FFFFFFF", u"16", kAdd, u"1", u"16", u"10", kTooBig},
        CalculateRow{"FFFFSquared", u"FFFF", u"16", kMultiply, u"FFFF", u"16", u"16", kTooBig},
        CalculateRow{"TwoToThe32", u"10000", u"16", kMultiply, u"10000", u"16", u"16", kTooBig},
        // Each check in turn, with a later field that would fail as well.
        CalculateRow{"AllEmpty", u"", u"", kNone, u"", u"", u"", kept(Failure::FirstEmpty)},
        CalculateRow{"FirstBaseEmpty", u"g", u"", kNone, u"", u"", u"", kept(Failure::FirstBaseEmpty)},
        CalculateRow{"NoOperation", u"g", u"1", kNone, u"", u"", u"", kept(Failure::NoOperation)},
        CalculateRow{"SecondEmpty", u"g", u"1", kAdd, u"", u"", u"", kept(Failure::SecondEmpty)},
        CalculateRow{"SecondBaseEmpty", u"g", u"1", kAdd, u"g", u"", u"", kept(Failure::SecondBaseEmpty)},
        CalculateRow{"ResultBaseEmpty", u"g", u"1", kAdd, u"g", u"1", u"", kept(Failure::ResultBaseEmpty)},
        CalculateRow{"FirstForeign", u"g", u"1", kAdd, u"g", u"1", u"x", kept(Failure::FirstNotNumeral)},
        CalculateRow{"SecondForeign", u"1", u"a", kAdd, u"g", u"1", u"x", kept(Failure::SecondNotNumeral)},
        CalculateRow{"FirstBaseRange", u"9", u"1", kAdd, u"9", u"a", u"x",
                     emptied(Failure::FirstBaseOutOfRange)},
        CalculateRow{"SecondBaseRange", u"9", u"2", kAdd, u"9", u"17", u"x",
                     emptied(Failure::SecondBaseOutOfRange)},
        CalculateRow{"ResultBaseRange", u"9", u"2", kAdd, u"9", u"2", u"0",
                     emptied(Failure::ResultBaseOutOfRange)},
        CalculateRow{"FirstDigit", u"2", u"2", kAdd, u"2", u"2", u"2", emptied(Failure::FirstDigitTooBig)},
        CalculateRow{"SecondDigit", u"1", u"2", kAdd, u"2", u"2", u"2", emptied(Failure::SecondDigitTooBig)},
        CalculateRow{"ThreeMinusFive", u"3", u"10", kSubtract, u"5", u"10", u"10",
                     emptied(Failure::FirstSmaller)},
        CalculateRow{"FirstSmallerAcrossBases", u"10", u"2", kSubtract, u"3", u"10", u"16",
                     emptied(Failure::FirstSmaller)},
        // A base text that is no whole number stands where its range check stands.
        CalculateRow{"FirstBaseNotInteger", u"2", u"a", kAdd, u"9", u"1", u"x", notInteger(u"a")},
        CalculateRow{"SecondBaseNotInteger", u"2", u"3", kAdd, u"9", u"-", u"1", notInteger(u"-")},
        CalculateRow{"ResultBaseNotInteger", u"2", u"3", kAdd, u"9", u"10", u" x", notInteger(u" x")},
        CalculateRow{"RangeBeforeLaterText", u"2", u"99", kAdd, u"9", u"x", u"x",
                     emptied(Failure::FirstBaseOutOfRange)}),
    rowName<CalculateRow>);

} // namespace
