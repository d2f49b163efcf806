// SPDX-License-Identifier: MIT
#include "numerals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <cstdint>
#include <iomanip>
#include <limits>
#include <optional>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using numerals::apply;
using numerals::DigitOf;
using numerals::Evaluate;
using numerals::firstDigitNotBelow;
using numerals::firstNonNumberChar;
using numerals::IsBaseChar;
using numerals::IsNumberChar;
using numerals::kMaxBase;
using numerals::kMaxRenderable;
using numerals::kMinBase;
using numerals::Operation;
using numerals::Render;

// Checks the number functions of numerals: character classes, digit checks, evaluation, arithmetic
// and rendering. The first part is table-driven: rows of inputs and expected results feed
// parameterised tests, with rowName labelling each case and PrintTo describing it when it fails.
// CalculationTest then chains evaluation, arithmetic and rendering. The last part compares results
// with std::from_chars and std::to_chars over exhaustive ranges and random draws, through helpers
// that return false on a mismatch so the calling test can stop. The tests share constants but no
// mutable state, so they can run in any order.
constexpr std::u32string_view kNumberChars = U"0123456789ABCDEFabcdef";

// Turns a row's name field into the test name suffix. GoogleTest accepts just letters, digits and
// underscores there and needs names unique within a suite, which is why rows say "MinusOne" rather
// than "-1". The explicit std::string lets one template serve rows holding a const char* and rows
// holding a std::string.
template <class Row> std::string rowName(const testing::TestParamInfo<Row>& info) {
    return std::string(info.param.name);
}

// Only ever called on texts of number characters, which are ASCII.
std::string asciiOf(std::u32string_view text) {
    std::string out;
    // The cast keeps the low byte alone, so a character beyond ASCII would silently become a
    // different one; callers must pass number characters.
    for (char32_t ch : text)
        out.push_back(static_cast<char>(ch));
    return out;
}

// Printable form of a text for failure messages: printable ASCII as is, anything else as <U+XXXX>.
std::string printable(std::u32string_view text) {
    std::ostringstream out;
    out << '"';
    // U+0430 comes out as <U+0430> and a newline as <U+000A>. The width set by setw lasts for one
    // output, so it has to be set again for each character, and the cast to an integer makes the
    // stream write the code rather than a character.
    for (char32_t ch : text) {
        if (ch >= U' ' && ch <= U'~')
            out << static_cast<char>(ch);
        else
            out << "<U+" << std::hex << std::uppercase << std::setw(4) << std::setfill('0')
                << static_cast<std::uint32_t>(ch) << std::dec << '>';
    }
    out << '"';
    return out.str();
}

// ---- character classes and digit values ----

struct NumberCharRow {
    // Becomes the test name suffix through rowName, so it must stay unique within the suite.
    const char* name;
    char32_t ch;
    // Value expected from DigitOf, 0 to 15; the upper and lower case of a letter share it.
    int digit;
};
// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of the row type. Without it a failing case would show the raw bytes of the struct.
void PrintTo(const NumberCharRow& row, std::ostream* os) {
    *os << printable(std::u32string(1, row.ch));
}

class NumberCharTest : public testing::TestWithParam<NumberCharRow> {};

TEST_P(NumberCharTest, IsAcceptedWithItsDigitValue) {
    const auto& row = GetParam();
    EXPECT_TRUE(IsNumberChar(row.ch));
    // The expectation compares two booleans, so it works in both directions: the ten decimal
    // digits must be accepted as base characters, and the twelve letter rows must be refused
    // although they are number characters.
    EXPECT_EQ(IsBaseChar(row.ch), row.ch >= U'0' && row.ch <= U'9')
        << "only decimal digits go into a base field";
    EXPECT_EQ(DigitOf(row.ch), row.digit);
}

// Ten digits plus six letters in two cases make the twenty-two characters of kNumberChars. A
// character added to that set needs a row here as well, since the sweep below checks its class but
// not its digit value.
INSTANTIATE_TEST_SUITE_P(AllTwentyTwo, NumberCharTest,
                         testing::Values(NumberCharRow{"Digit0", U'0', 0}, NumberCharRow{"Digit1", U'1', 1},
                                         NumberCharRow{"Digit2", U'2', 2}, NumberCharRow{"Digit3", U'3', 3},
                                         NumberCharRow{"Digit4", U'4', 4}, NumberCharRow{"Digit5", U'5', 5},
                                         NumberCharRow{"Digit6", U'6', 6}, NumberCharRow{"Digit7", U'7', 7},
                                         NumberCharRow{"Digit8", U'8', 8}, NumberCharRow{"Digit9", U'9', 9},
                                         NumberCharRow{"UpperA", U'A', 10}, NumberCharRow{"UpperB", U'B', 11},
                                         NumberCharRow{"UpperC", U'C', 12}, NumberCharRow{"UpperD", U'D', 13},
                                         NumberCharRow{"UpperE", U'E', 14}, NumberCharRow{"UpperF", U'F', 15},
                                         NumberCharRow{"LowerA", U'a', 10}, NumberCharRow{"LowerB", U'b', 11},
                                         NumberCharRow{"LowerC", U'c', 12}, NumberCharRow{"LowerD", U'd', 13},
                                         NumberCharRow{"LowerE", U'e', 14},
                                         NumberCharRow{"LowerF", U'f', 15}),
                         rowName<NumberCharRow>);

struct RejectedCharRow {
    const char* name;
    char32_t ch;
};
void PrintTo(const RejectedCharRow& row, std::ostream* os) {
    *os << printable(std::u32string(1, row.ch));
}

class RejectedCharTest : public testing::TestWithParam<RejectedCharRow> {};

// Both predicates are checked because they are separate functions: a character wrongly let into
// the base field would not show up in IsNumberChar.
TEST_P(RejectedCharTest, IsNeitherNumberNorBaseChar) {
    const auto& row = GetParam();
    EXPECT_FALSE(IsNumberChar(row.ch));
    EXPECT_FALSE(IsBaseChar(row.ch));
}

// The punctuation rows sit directly beside the accepted ranges, so an off-by-one bound shows: '/'
// is 0x2F and '0' is 0x30, ':' follows '9', '@' precedes 'A' and the backtick precedes 'a'. The
// Cyrillic and fullwidth rows look like accepted characters but have other codes.
INSTANTIATE_TEST_SUITE_P(
    Samples, RejectedCharTest,
    testing::Values(
        RejectedCharRow{"LowerG", U'g'}, RejectedCharRow{"UpperG", U'G'}, RejectedCharRow{"Minus", U'-'},
        RejectedCharRow{"Plus", U'+'}, RejectedCharRow{"Space", U' '}, RejectedCharRow{"Dot", U'.'},
        RejectedCharRow{"SlashBeforeZero", U'/'}, RejectedCharRow{"ColonAfterNine", U':'},
        RejectedCharRow{"AtBeforeUpperA", U'@'}, RejectedCharRow{"BacktickBeforeLowerA", U'`'},
        RejectedCharRow{"Nul", U'\0'},
        // Backspace passes the key filter as an edit key, never as part of a number.
        RejectedCharRow{"Backspace", U'\b'}, RejectedCharRow{"Tab", U'\t'},
        RejectedCharRow{"CarriageReturn", U'\r'}, RejectedCharRow{"Delete", U'\x7f'},
        RejectedCharRow{"NoBreakSpace", U'\u00A0'}, RejectedCharRow{"CyrillicSmallA", U'\u0430'},
        RejectedCharRow{"CyrillicCapitalA", U'\u0410'},
        // Low byte equals '0' or 'A': caught only if nothing narrows the character first.
        RejectedCharRow{"LowByteIsZero", U'\u0130'}, RejectedCharRow{"LowByteIsUpperA", U'\u0141'},
        RejectedCharRow{"FullwidthDigitZero", U'\uFF10'}, RejectedCharRow{"FullwidthUpperA", U'\uFF21'},
        RejectedCharRow{"MathBoldDigitZero", U'\U0001D7CE'}),
    rowName<RejectedCharRow>);

TEST(CharClassSweep, NoOtherCodePointIsAccepted) {
    // Runs through the whole Unicode range, surrogate values included, because the predicates take
    // any char32_t. FAIL leaves the test at once, so a wrong range gives one message instead of up
    // to a million.
    for (char32_t ch = 0; ch <= 0x10FFFF; ++ch) {
        // The view's length excludes the literal's terminator, so code point 0 is not found and
        // counts as a character to reject.
        const bool number = kNumberChars.find(ch) != std::u32string_view::npos;
        const bool base = ch >= U'0' && ch <= U'9';
        if (IsNumberChar(ch) != number || IsBaseChar(ch) != base)
            FAIL() << "wrong class for " << printable(std::u32string(1, ch));
    }
}

// ---- whole-text checks ----

struct FirstNonNumberRow {
    const char* name;
    // A view is enough here because the rows are built from string literals, which live as long as
    // the program.
    std::u32string_view text;
    // Zero-based index of the first character that is not a number character, or nullopt when
    // there is none. Index 0 and nullopt are different results: "-5" expects 0, an empty text
    // expects nullopt.
    std::optional<std::size_t> expected;
};
void PrintTo(const FirstNonNumberRow& row, std::ostream* os) {
    *os << printable(row.text);
}

class FirstNonNumberCharTest : public testing::TestWithParam<FirstNonNumberRow> {};

TEST_P(FirstNonNumberCharTest, FindsFirstForeignCharacter) {
    EXPECT_EQ(firstNonNumberChar(GetParam().text), GetParam().expected);
}

// In "ab.c-" the letters a and b are number characters, so the dot at index 2 is the answer and
// the later minus must not replace it. The no-break space row puts the foreign character after
// eight digits, at index 8.
INSTANTIATE_TEST_SUITE_P(Texts, FirstNonNumberCharTest,
                         testing::Values(FirstNonNumberRow{"Empty", U"", std::nullopt},
                                         FirstNonNumberRow{"AllKinds", U"09AFaf", std::nullopt},
                                         FirstNonNumberRow{"NineChars", U"ffffFFFF9", std::nullopt},
                                         FirstNonNumberRow{"LeadingMinus", U"-5", 0},
                                         FirstNonNumberRow{"TrailingG", U"12g", 2},
                                         FirstNonNumberRow{"InnerSpace", U"1 2", 1},
                                         FirstNonNumberRow{"FirstOfSeveral", U"ab.c-", 2},
                                         FirstNonNumberRow{"PastedCyrillicA", U"12\u0430", 2},
                                         FirstNonNumberRow{"PastedNoBreakSpace", U"99999999\u00A0", 8},
                                         FirstNonNumberRow{"PastedNewline", U"7\n", 1}),
                         rowName<FirstNonNumberRow>);

struct DigitCheckRow {
    const char* name;
    std::u32string_view text;
    int base;
    // Index of the first digit whose value is equal to or greater than the base, or nullopt when
    // the whole text fits.
    std::optional<std::size_t> expected;
};
void PrintTo(const DigitCheckRow& row, std::ostream* os) {
    *os << printable(row.text) << " in base " << row.base;
}

class FirstDigitNotBelowTest : public testing::TestWithParam<DigitCheckRow> {};

TEST_P(FirstDigitNotBelowTest, FindsFirstDigitTooBigForBase) {
    EXPECT_EQ(firstDigitNotBelow(GetParam().text, GetParam().base), GetParam().expected);
}

// The limit is exclusive: 2 in base 2 is already too big, and f (15) fits base 16 but not base 15.
// In "1293" with base 3 the digits 1 and 2 fit, so the answer is index 2 (the 9), although the 3
// after it does not fit either.
INSTANTIATE_TEST_SUITE_P(Texts, FirstDigitNotBelowTest,
                         testing::Values(DigitCheckRow{"Empty", U"", 2, std::nullopt},
                                         DigitCheckRow{"BinaryFits", U"1010", 2, std::nullopt},
                                         DigitCheckRow{"DigitEqualToBase", U"2", 2, 0},
                                         DigitCheckRow{"LastDigitTooBig", U"1012", 2, 3},
                                         DigitCheckRow{"FirstOfSeveral", U"1293", 3, 2},
                                         DigitCheckRow{"NineInTen", U"999999999", 10, std::nullopt},
                                         DigitCheckRow{"UpperAInTen", U"1A", 10, 1},
                                         DigitCheckRow{"LowerAInTen", U"1a", 10, 1},
                                         DigitCheckRow{"UpperBInTwelve", U"B", 12, std::nullopt},
                                         DigitCheckRow{"UpperCInTwelve", U"C", 12, 0},
                                         DigitCheckRow{"LowerCInTwelve", U"c", 12, 0},
                                         DigitCheckRow{"UpperFInSixteen", U"FF", 16, std::nullopt},
                                         DigitCheckRow{"LowerFInSixteen", U"ff", 16, std::nullopt},
                                         DigitCheckRow{"LowerFInFifteen", U"0f", 15, 1}),
                         rowName<DigitCheckRow>);

// ---- Evaluate ----

struct EvaluateRow {
    // An owning string, unlike the const char* of the rows above, because evaluateRows builds some
    // names at run time, such as "ZeroInBase7".
    std::string name;
    std::u32string_view text;
    int base;
    // Unsigned 64-bit, so the rows above the 32-bit range can state their exact value.
    std::uint64_t expected;
};
void PrintTo(const EvaluateRow& row, std::ostream* os) {
    *os << printable(row.text) << " in base " << row.base;
}

class EvaluateTest : public testing::TestWithParam<EvaluateRow> {};

// The rows hold just texts whose digits fit their base; what happens to other digits is the
// subject of FirstDigitNotBelowTest.
TEST_P(EvaluateTest, GivesExactValue) {
    EXPECT_EQ(Evaluate(GetParam().text, GetParam().base), GetParam().expected);
}

// A function rather than an inline list, so a loop can add one zero row per base to the
// hand-written ones. Worked values: "1000" in base 3 is 3^3 = 27, nine 2s in base 3 are 3^9 - 1 =
// 19682, and sixteen Fs fill all 64 bits.
std::vector<EvaluateRow> evaluateRows() {
    std::vector<EvaluateRow> rows = {
        {"LowerFF", U"ff", 16, 255},
        {"UpperFF", U"FF", 16, 255},
        {"MixedCaseFF", U"fF", 16, 255},
        {"TenInThirteen", U"10", 13, 13},
        {"ThousandInThree", U"1000", 3, 27},
        {"EightOnesInTwo", U"11111111", 2, 255},
        {"LeadingZeros", U"000000010", 2, 2},
        {"NineDigitsInTen", U"999999999", 10, 999999999},
        {"NineDigitsInThree", U"222222222", 3, 19682},
        {"LargestRenderable", U"7FFFFFFF", 16, 2147483647},
        // Above the 32-bit signed range: exact, never wrapped.
        {"TopBitOnly", U"80000000", 16, 2147483648},
        {"EightFs", U"FFFFFFFF", 16, 4294967295},
        {"TwoToThe32", U"100000000", 16, 4294967296},
        {"NineFs", U"fffffffff", 16, 68719476735},
        {"SixteenFs", U"FFFFFFFFFFFFFFFF", 16, std::numeric_limits<std::uint64_t>::max()},
    };
    // Follows kMinBase and kMaxBase, so a change of the supported range changes the cases with it.
    for (int base = kMinBase; base <= kMaxBase; ++base)
        rows.push_back({"ZeroInBase" + std::to_string(base), U"0", base, 0});
    return rows;
}

INSTANTIATE_TEST_SUITE_P(Texts, EvaluateTest, testing::ValuesIn(evaluateRows()), rowName<EvaluateRow>);

// ---- Render ----

struct RenderRow {
    std::string name;
    std::uint64_t value;
    int base;
    // The digits as written, or nullopt when the value cannot be shown in that base.
    std::optional<std::string> expected;
};
void PrintTo(const RenderRow& row, std::ostream* os) {
    *os << row.value << " in base " << row.base;
}

class RenderTest : public testing::TestWithParam<RenderRow> {};

TEST_P(RenderTest, WritesDigitsOrTooBig) {
    EXPECT_EQ(Render(GetParam().value, GetParam().base), GetParam().expected);
}

// The expected texts fix the format: upper-case letters and at least two digits. So 5 in base 16
// is "05" and 15 is "0F", while 2 in base 2 is already "10" and gets no padding. The largest
// renderable value, 2147483647, is 2^31 - 1 and so takes 31 ones in base 2.
std::vector<RenderRow> renderRows() {
    std::vector<RenderRow> rows = {
        {"FiveInSixteen", 5, 16, "05"},
        {"OneInTwo", 1, 2, "01"},
        {"NineInTen", 9, 10, "09"},
        {"FifteenInSixteen", 15, 16, "0F"},
        {"TwoInTwo", 2, 2, "10"},
        {"TenInTen", 10, 10, "10"},
        {"SixteenInSixteen", 16, 16, "10"},
        {"TwoFiftyFiveInSixteen", 255, 16, "FF"},
        {"TwoFiftyFiveInTwo", 255, 2, "11111111"},
        {"TwoFiftySixInSixteen", 256, 16, "100"},
        {"LargestInTwo", kMaxRenderable, 2, std::string(31, '1')},
        {"LargestInThree", kMaxRenderable, 3, "12112122212110202101"},
        {"LargestInTen", kMaxRenderable, 10, "2147483647"},
        {"LargestInSixteen", kMaxRenderable, 16, "7FFFFFFF"},
        // The bit patterns of -1 and of the smallest 64-bit signed value: too big, never negative.
        {"AllBitsSet", std::numeric_limits<std::uint64_t>::max(), 10, std::nullopt},
        {"TopBitOnly", std::uint64_t{1} << 63, 2, std::nullopt},
        {"JustAboveLargest", kMaxRenderable + 1, 16, std::nullopt},
        {"TwoToThe32MinusOne", 4294967295, 2, std::nullopt},
        {"Int64Max", std::numeric_limits<std::int64_t>::max(), 16, std::nullopt},
    };
    // Zero is the edge case of digit-by-digit output: a loop that runs while the value is above
    // zero would write nothing, yet two zeros are expected in each base.
    for (int base = kMinBase; base <= kMaxBase; ++base)
        rows.push_back({"ZeroInBase" + std::to_string(base), 0, base, "00"});
    // A base outside 2..16 has no digits to write with: too big, for a small value as for zero.
    const std::pair<const char*, int> badBases[] = {
        {"Zero", 0},      {"One", 1},          {"Seventeen", 17},   {"Eighteen", 18},
        {"MinusOne", -1}, {"IntMax", INT_MAX}, {"IntMin", INT_MIN},
    };
    for (const auto& [name, base] : badBases) {
        // The std::string comes first because two const char* values cannot be joined with +.
        rows.push_back({std::string("FiveInBase") + name, 5, base, std::nullopt});
        rows.push_back({std::string("ZeroInBase") + name, 0, base, std::nullopt});
    }
    return rows;
}

INSTANTIATE_TEST_SUITE_P(Values, RenderTest, testing::ValuesIn(renderRows()), rowName<RenderRow>);

// ---- Apply ----

const char* sign(Operation operation) {
    // With no default label, compilers that check switches over enums can warn when an operation
    // is added without a sign. The "?" after the switch covers a value outside the enumerators.
    switch (operation) {
    case Operation::Add:
        return "+";
    case Operation::Subtract:
        return "-";
    case Operation::Multiply:
        return "*";
    }
    return "?";
}

constexpr std::uint64_t kUint64Max = std::numeric_limits<std::uint64_t>::max();
// The 1 has to be 64 bits wide before the shift, since shifting a 32-bit int by 32 is undefined.
constexpr std::uint64_t kTwoToThe32 = std::uint64_t{1} << 32;

struct ApplyRow {
    const char* name;
    std::uint64_t first;
    Operation operation;
    std::uint64_t second;
    std::optional<std::uint64_t> expected; // nullopt: the first number is smaller
};
void PrintTo(const ApplyRow& row, std::ostream* os) {
    *os << row.first << ' ' << sign(row.operation) << ' ' << row.second;
}

class ApplyTest : public testing::TestWithParam<ApplyRow> {};

// Comparing optionals tells the outcomes apart: nullopt is not equal to any number, zero included.
// A saturated result looks the same as an exact kUint64Max, which does not matter when it is
// shown, as both are above kMaxRenderable.
TEST_P(ApplyTest, GivesExactValueSaturatedOrFirstSmaller) {
    const auto& row = GetParam();
    EXPECT_EQ(apply(row.first, row.operation, row.second), row.expected);
}

// The multiplication rows close in on the 64-bit limit from both sides: (2^32 + 1) * (2^32 - 1) is
// 2^64 - 1 and just fits, while (2^32 + 1) * 2^32 is 2^64 + 2^32 and must saturate. For
// subtraction, kUint64Max - 1 minus kUint64Max would wrap round to kUint64Max, so nullopt is
// expected instead.
INSTANTIATE_TEST_SUITE_P(
    Values, ApplyTest,
    testing::Values(
        ApplyRow{"AddZeros", 0, Operation::Add, 0, 0}, ApplyRow{"AddFFAndOne", 255, Operation::Add, 1, 256},
        // Above 32 bits: exact, never wrapped to a small or negative number.
        ApplyRow{"AddEightFsAndTwo", 0xFFFFFFFF, Operation::Add, 2, 0x100000001},
        ApplyRow{"AddReachesMax", kUint64Max - 1, Operation::Add, 1, kUint64Max},
        ApplyRow{"AddSaturates", kUint64Max, Operation::Add, 1, kUint64Max},
        ApplyRow{"AddMaxToMaxSaturates", kUint64Max, Operation::Add, kUint64Max, kUint64Max},
        ApplyRow{"SubtractEqual", 5, Operation::Subtract, 5, 0},
        ApplyRow{"SubtractFirstSmaller", 3, Operation::Subtract, 5, std::nullopt},
        ApplyRow{"SubtractOneFromZero", 0, Operation::Subtract, 1, std::nullopt},
        ApplyRow{"SubtractSmallerByOne", kUint64Max - 1, Operation::Subtract, kUint64Max, std::nullopt},
        ApplyRow{"SubtractOneFromTopBit", 0x80000000, Operation::Subtract, 1, 0x7FFFFFFF},
        ApplyRow{"SubtractZeroFromMax", kUint64Max, Operation::Subtract, 0, kUint64Max},
        ApplyRow{"MultiplyByZero", kUint64Max, Operation::Multiply, 0, 0},
        ApplyRow{"MultiplyZeroBy", 0, Operation::Multiply, kUint64Max, 0},
        ApplyRow{"MultiplyByOne", kUint64Max, Operation::Multiply, 1, kUint64Max},
        ApplyRow{"MultiplyFFFFSquared", 0xFFFF, Operation::Multiply, 0xFFFF, 0xFFFE0001},
        ApplyRow{"MultiplyTo2To32", 0x10000, Operation::Multiply, 0x10000, kTwoToThe32},
        ApplyRow{"MultiplyEightFsSquared", 0xFFFFFFFF, Operation::Multiply, 0xFFFFFFFF, 0xFFFFFFFE00000001},
        ApplyRow{"MultiplyReachesMax", kTwoToThe32 + 1, Operation::Multiply, kTwoToThe32 - 1, kUint64Max},
        ApplyRow{"MultiplyJustFits", kTwoToThe32, Operation::Multiply, kTwoToThe32 - 1,
                 kUint64Max - (kTwoToThe32 - 1)},
        ApplyRow{"MultiplyJustSaturates", kTwoToThe32 + 1, Operation::Multiply, kTwoToThe32, kUint64Max},
        ApplyRow{"Multiply2To32Squared", kTwoToThe32, Operation::Multiply, kTwoToThe32, kUint64Max},
        // The product wraps to a small number in 64 bits (3 * 0x5555555555555556 = 2^64 + 2).
        ApplyRow{"MultiplyWouldWrapToTwo", 3, Operation::Multiply, 0x5555555555555556, kUint64Max}),
    rowName<ApplyRow>);

// The calculator's whole path as the window takes it: evaluate both texts, apply, write in the result
// base. Expected is the digits, or one of the two outcomes that the window turns into its own words.
constexpr std::string_view kTooBig = "<too big>";
// The angle brackets keep both outcome texts from being equal to any rendered digits.
constexpr std::string_view kFirstSmaller = "<first smaller>";

struct CalculationRow {
    const char* name;
    std::u32string_view first;
    int firstBase;
    Operation operation;
    std::u32string_view second;
    int secondBase;
    int resultBase;
    // Digits in resultBase, or one of the two outcome constants above.
    std::string_view expected;
};
void PrintTo(const CalculationRow& row, std::ostream* os) {
    *os << printable(row.first) << '[' << row.firstBase << "] " << sign(row.operation) << ' '
        << printable(row.second) << '[' << row.secondBase << "] in base " << row.resultBase;
}

class CalculationTest : public testing::TestWithParam<CalculationRow> {};

TEST_P(CalculationTest, ShowsDigitsOrOutcome) {
    const auto& row = GetParam();
    // Each operand is evaluated in its own base and the operation sees plain values, so the bases
    // may all differ: "7" in base 8 times "6" in base 7 is 42, shown in base 10.
    const auto value =
        apply(Evaluate(row.first, row.firstBase), row.operation, Evaluate(row.second, row.secondBase));
    // The two failures arise at different stages: an empty value comes from apply and means the
    // first number was smaller, while an empty result from Render means too big. Render must not
    // be reached in the first case, as there is no value to pass on.
    const std::string shown =
        value ? Render(*value, row.resultBase).value_or(std::string(kTooBig)) : std::string(kFirstSmaller);
    EXPECT_EQ(shown, row.expected);
}

// Picks cases where narrower arithmetic would give a believable wrong answer. LargestRenderable
// and JustAboveLargest differ by one, 2147483647 against 2147483648, and mark where digits give
// way to the too big outcome.
INSTANTIATE_TEST_SUITE_P(
    Facts, CalculationTest,
    testing::Values(
        CalculationRow{"FFPlusOne", U"FF", 16, Operation::Add, U"1", 10, 10, "256"},
        CalculationRow{"FivePlusFiveInTwo", U"5", 10, Operation::Add, U"101", 2, 2, "1010"},
        CalculationRow{"FiveMinusFive", U"5", 10, Operation::Subtract, U"5", 10, 10, "00"},
        CalculationRow{"ThreeMinusFive", U"3", 10, Operation::Subtract, U"5", 10, 10, kFirstSmaller},
        CalculationRow{"TopBitMinusOne", U"80000000", 16, Operation::Subtract, U"1", 10, 16, "7FFFFFFF"},
        CalculationRow{"SevenTimesSix", U"7", 8, Operation::Multiply, U"6", 7, 10, "42"},
        // 0xFFFE0001 is above 2147483647: too big to show, although 64 bits hold it.
        CalculationRow{"FFFFTimesFFFF", U"FFFF", 16, Operation::Multiply, U"FFFF", 16, 16, kTooBig},
        // 2^32 is 0 in 32 bits: a wrapping calculator would show "00".
        CalculationRow{"TwoToThe32", U"10000", 16, Operation::Multiply, U"10000", 16, 16, kTooBig},
        // 0x100000001 is 1 in 32 bits.
        CalculationRow{"EightFsPlusTwo", U"FFFFFFFF", 16, Operation::Add, U"2", 10, 10, kTooBig},
        CalculationRow{"LargestRenderable", U"7FFFFFFE", 16, Operation::Add, U"1", 2, 10, "2147483647"},
        CalculationRow{"JustAboveLargest", U"7FFFFFFF", 16, Operation::Add, U"1", 2, 10, kTooBig},
        CalculationRow{"LargestFieldsSquared", U"ffffffff", 16, Operation::Multiply, U"FFFFFFFF", 16, 2,
                       kTooBig}),
    rowName<CalculationRow>);

// ---- cross-checks against the standard library ----

// The standard parser accepts both letter cases, so mixed-case texts go in as they are.
struct Parsed {
    // Number of leading characters that are digits of the base. For "1293" in base 3 it is 2.
    std::size_t fitting;
    // Value of those leading characters alone, so it stands for the whole text just when fitting
    // equals the text's length.
    std::uint64_t value;
};
// The base must be 2 to 36 for from_chars. The texts used here have at most nine characters, so
// the largest value is 16^9 - 1 = 2^36 - 1 and the parse cannot run out of range.
Parsed parseWithStd(const std::string& text, int base) {
    std::uint64_t value = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    // Reported when not even the first character is a digit of the base, as with "2" in base 2: no
    // characters fit.
    if (ec == std::errc::invalid_argument)
        return {0, 0};
    return {static_cast<std::size_t>(ptr - text.data()), value};
}

// Checks the digit check and Evaluate of one text in every base; false after the first mismatch.
bool matchesStdInEveryBase(const std::u32string& text) {
    const std::string narrow = asciiOf(text);
    for (int base = kMinBase; base <= kMaxBase; ++base) {
        const Parsed want = parseWithStd(narrow, base);
        // Turns the index of the first misfit into a count of fitting characters, so it can be
        // compared with the point where from_chars stops; a text without a misfit counts in full.
        const std::size_t fitting = firstDigitNotBelow(text, base).value_or(text.size());
        if (fitting != want.fitting) {
            // ADD_FAILURE records the failure and carries on, and unlike FAIL it may be used in a
            // function that returns a value; hence the separate return.
            ADD_FAILURE() << "firstDigitNotBelow(\"" << narrow << "\", " << base << ") = " << fitting
                          << ", from_chars stops at " << want.fitting;
            return false;
        }
        // For a text that fits in part, want.value covers just the prefix, so the values are
        // compared when the whole text fits.
        if (fitting == text.size() && Evaluate(text, base) != want.value) {
            ADD_FAILURE() << "Evaluate(\"" << narrow << "\", " << base << ") = " << Evaluate(text, base)
                          << ", from_chars gives " << want.value;
            return false;
        }
    }
    return true;
}

// There are 22 + 484 + 10648 + 234256 = 245410 such texts, each tried in every base. A fifth
// character would multiply the work by about 22, so longer texts are sampled at random instead.
TEST(EvaluateCrossCheck, EveryTextUpToFourCharsInEveryBase) {
    std::u32string text;
    // Walks every text of length 1 to 4 as an odometer over the 22 number characters.
    for (std::size_t length = 1; length <= 4; ++length) {
        // One index into kNumberChars per position; text mirrors these indices and both have to be
        // changed together.
        std::vector<std::size_t> idx(length, 0);
        text.assign(length, kNumberChars[0]);
        while (true) {
            if (!matchesStdInEveryBase(text))
                return;
            std::size_t pos = length;
            // Advances the last position and carries to the left while a position runs past its
            // last character. From "0f" the second index reaches 22 and returns to 0, then the
            // first becomes 1, giving "10". Testing pos > 0 first keeps idx[pos - 1] inside the
            // vector.
            while (pos > 0 && ++idx[pos - 1] == kNumberChars.size()) {
                idx[pos - 1] = 0;
                text[pos - 1] = kNumberChars[0];
                --pos;
            }
            // The carry ran off the left end, so the text just checked was the last of this
            // length, such as "ff".
            if (pos == 0)
                break;
            // The loop condition raised the index but not the character, so the text is brought
            // back in step here.
            text[pos - 1] = kNumberChars[idx[pos - 1]];
        }
    }
}

TEST(EvaluateCrossCheck, RandomTextsUpToNineChars) {
    // A fixed seed makes a failing run repeatable with the same standard library; the
    // distributions may give other numbers with another one.
    std::mt19937_64 rng(20240611);
    std::uniform_int_distribution<int> pickBase(kMinBase, kMaxBase);
    std::uniform_int_distribution<std::size_t> pickLength(1, 9);
    std::uniform_int_distribution<int> pickCase(0, 1);
    for (int i = 0; i < 100000; ++i) {
        // Digits are drawn below a random base so long texts fit it; the others still run in every base.
        const int base = pickBase(rng);
        std::uniform_int_distribution<int> pickDigit(0, base - 1);
        std::u32string text(pickLength(rng), U'0');
        for (char32_t& ch : text) {
            const int d = pickDigit(rng);
            // Values 10 to 15 become letters of a case drawn for each one, so a text can mix
            // cases: 15 gives F or f.
            ch = d < 10 ? U'0' + d : (pickCase(rng) ? U'A' : U'a') + (d - 10);
        }
        if (!matchesStdInEveryBase(text))
            return;
    }
}

// Builds the text expected from Render out of std::to_chars, adding the rules that to_chars lacks:
// the upper limit, capital letters and the two-digit minimum. The base must be 2 to 36, so
// unsupported bases are left to the table rows.
std::optional<std::string> renderWithStd(std::uint64_t value, int base) {
    if (value > kMaxRenderable)
        return std::nullopt;
    // A 64-bit value needs at most 64 digits, in base 2. to_chars writes no terminator, so the
    // string is made from the range up to ptr.
    char buf[64];
    const auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, value, base);
    std::string out(buf, ptr);
    // to_chars writes lower-case letters and Render capitals. The parameter is unsigned char
    // because toupper is undefined for negative values other than EOF.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::toupper(c); });
    // Pads 5 to "05" and 0 to "00"; to_chars gives one digit for zero, so there is no empty text
    // to handle.
    if (out.size() == 1)
        out.insert(out.begin(), '0');
    return out;
}

// False after the first mismatch, so a fault reports once rather than millions of times.
bool rendersLikeStd(std::uint64_t value, int base) {
    // Both sides are optionals, so two empty ones count as agreement that the value is too big.
    const auto got = Render(value, base);
    const auto want = renderWithStd(value, base);
    if (got == want)
        return true;
    ADD_FAILURE() << "Render(" << value << ", " << base << ") = " << got.value_or("<too big>")
                  << ", expected " << want.value_or("<too big>");
    return false;
}

// The range runs past 65536, which is 2^16 and 16^4, so it includes texts from one digit up to 17
// binary digits.
TEST(RenderCrossCheck, EveryValueUpTo70000InEveryBase) {
    for (int base = kMinBase; base <= kMaxBase; ++base)
        for (std::uint64_t v = 0; v <= 70000; ++v)
            if (!rendersLikeStd(v, base))
                return;
}

TEST(RenderCrossCheck, AroundEveryPowerOfEveryBase) {
    // The digit count grows at a power of the base, as from 99 to 100 in base 10, so the two
    // values on either side are checked too. For power 1 the start is set to 0, because 1 - 2
    // would wrap to a huge unsigned number and the loop would not run. The bound includes
    // kMaxRenderable + 1, which is 2^31 and so a power of 2.
    for (int base = kMinBase; base <= kMaxBase; ++base)
        for (std::uint64_t power = 1; power <= kMaxRenderable + 1; power *= base)
            for (std::uint64_t v = power < 2 ? 0 : power - 2; v <= power + 2; ++v)
                if (!rendersLikeStd(v, base))
                    return;
}

TEST(RenderCrossCheck, RandomValuesInAndOutOfRange) {
    std::mt19937_64 rng(20240611);
    std::uniform_int_distribution<std::uint64_t> inRange(0, kMaxRenderable);
    // Without bounds the distribution covers the full 64-bit range, so nearly every draw is above
    // kMaxRenderable and expects the too big outcome; inRange supplies the values that have
    // digits.
    std::uniform_int_distribution<std::uint64_t> anyValue;
    std::uniform_int_distribution<int> pickBase(kMinBase, kMaxBase);
    for (int i = 0; i < 100000; ++i) {
        const std::uint64_t small = inRange(rng);
        const std::uint64_t any = anyValue(rng);
        const int base = pickBase(rng);
        if (!rendersLikeStd(small, base) || !rendersLikeStd(any, base))
            return;
    }
}

TEST(RenderCrossCheck, EveryValueAroundTheLimitInEveryBase) {
    // In each base, the 1001 values up to and including kMaxRenderable must give digits and the
    // 1000 after it none, so a limit that is off by one fails here.
    for (int base = kMinBase; base <= kMaxBase; ++base)
        for (std::uint64_t v = kMaxRenderable - 1000; v <= kMaxRenderable + 1000; ++v)
            if (!rendersLikeStd(v, base))
                return;
}

} // namespace
