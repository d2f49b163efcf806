// SPDX-License-Identifier: MIT
#pragma once

#include "numerals.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// The working of a result, as a teacher writes it on the board: the steps from the fields of a
// successful run to the very result the panel showed. Values and digits only, no words: the windows
// put the steps into the interface language. Every value is the engine's own (numerals, panels).
namespace working {

// A number as its field held it (number characters, letters in the case typed) and its base.
struct Numeral {
    std::string digits;
    int base = 10;
    bool operator==(const Numeral&) const = default;
};

// Which number of the example a step works on.
enum class Of { Number, First, Second, Result };

// A number typed with small letters: the same digits in capitals, said once before it is worked on.
struct Capitals {
    Of of = Of::Number;
    Numeral typed;
    std::string digits; // in capitals
    bool operator==(const Capitals&) const = default;
};

// ---- from base p to 10 -------------------------------------------------------------------------

// One digit of the expanded form: digit · base^power = digit · weight = product.
struct Term {
    char digit = '0'; // in capitals
    int value = 0;    // its value, 10 to 15 for A to F
    int power = 0;
    std::uint64_t weight = 1; // base^power, evaluated
    std::uint64_t product = 0;
    bool operator==(const Term&) const = default;
};

// The expanded form: every digit times the power of the base for its place, the powers evaluated, the
// products summed. Of::Result: the check of a conversion, the answer expanded again.
struct Expansion {
    Of of = Of::Number;
    Numeral number;          // letters in capitals
    std::vector<Term> terms; // from the first digit (highest power) to the last
    std::uint64_t value = 0;
    bool operator==(const Expansion&) const = default;
};

// A calculator's number already written in base 10: nothing to convert.
struct AlreadyDecimal {
    Of of = Of::First;
    Numeral number;
    std::uint64_t value = 0;
    bool operator==(const AlreadyDecimal&) const = default;
};

// ---- from 10 to base q -------------------------------------------------------------------------

// dividend : base = quotient, remainder remainder.
struct Division {
    std::uint64_t dividend = 0;
    std::uint64_t quotient = 0;
    int remainder = 0;
    char digit = '0'; // the remainder as a digit of the base, a letter from 10 on
    bool operator==(const Division&) const = default;
};

// Repeated division by the base while the number is at least the base; the last quotient is the first
// digit, then the remainders from the last to the first. A value below the base needs no division: it
// is its own digit (rows empty, last the value).
struct Ladder {
    Of of = Of::Number;
    std::uint64_t value = 0;
    int base = 10;
    std::vector<Division> rows;
    std::uint64_t last = 0; // the last quotient, below the base
    char lastDigit = '0';
    std::string digits;
    bool operator==(const Ladder&) const = default;
};

// ---- between 2, 4, 8 and 16 --------------------------------------------------------------------

struct Group {
    char digit = '0';
    std::string bits; // as many as the base takes: 1, 2, 3 or 4
    bool operator==(const Group&) const = default;
};

// Each digit of base 4, 8 or 16 written as its group of bits, the groups joined, leading zeros
// dropped.
struct ToBinary {
    Numeral number; // letters in capitals
    int bitsPerDigit = 1;
    std::vector<Group> groups;
    std::string joined; // the groups side by side
    std::string binary; // leading zeros dropped, "0" for zero
    bool operator==(const ToBinary&) const = default;
};

// A binary number cut into groups from the right (the first group filled with zeros in front), each
// group written as one digit of base 4, 8 or 16, leading zeros dropped.
struct FromBinary {
    std::string binary;
    int base = 2;
    int bitsPerDigit = 1;
    int zerosAdded = 0; // written in front of the first group to fill it
    std::vector<Group> groups;
    std::string digits; // "0" for zero
    bool operator==(const FromBinary&) const = default;
};

// ---- the same base in and out ------------------------------------------------------------------

struct SameBase {
    Numeral number;     // letters in capitals
    std::string digits; // leading zeros dropped
    bool operator==(const SameBase&) const = default;
};

// ---- the calculator ----------------------------------------------------------------------------

// The operation on the values, in base 10.
struct Arithmetic {
    std::uint64_t first = 0;
    numerals::Operation operation = numerals::Operation::Add;
    std::uint64_t second = 0;
    std::uint64_t result = 0;
    bool operator==(const Arithmetic&) const = default;
};

// Column work, every number in one base, written without leading zeros. A place is numbered from the
// right, from 0; a digit that a number lacks at a place is '\0'. Every sum and product of a place is
// also given in decimal.

// first + second + carryIn = total (decimal); total = carryOut · base + digit.
struct SumPlace {
    char first = '\0';
    char second = '\0';
    int carryIn = 0; // 0 or 1
    int total = 0;
    char digit = '0'; // written at this place
    int carryOut = 0; // 0 or 1
    bool operator==(const SumPlace&) const = default;
};

struct ColumnSum {
    int base = 2;
    std::string first;
    std::string second;
    // From place 0, one for every digit of the result: a carry out of the first digits gets a place of
    // its own, where only the carry is written.
    std::vector<SumPlace> places;
    std::string result;
    bool operator==(const ColumnSum&) const = default;
};

// The school's borrow: a place whose digit is too small takes one unit from the nearest place above
// with a non-zero digit (the lender, its digit one less), every zero between becomes base − 1, and the
// place gets its value plus the base.
struct DifferencePlace {
    char first = '0';   // the digit as written
    char second = '\0'; // the digit subtracted
    int value = 0; // what the place holds when its turn comes, after lending (the digit, d − 1, q − 1)
    bool borrows = false;
    std::size_t lender = 0; // where borrows: the place that lent
    int top = 0;            // value, or value + base after a borrow
    int difference = 0;     // top − second
    char digit = '0';
    // For the layout's marks above the digit: it lent one unit (a dot), or it was a zero passed over
    // (it became base − 1); either way value is what stands above it.
    bool lent = false;
    bool passed = false;
    bool operator==(const DifferencePlace&) const = default;
};

struct ColumnDifference {
    int base = 2;
    std::string first;
    std::string second;
    std::vector<DifferencePlace> places; // one for every digit of first
    std::string result;                  // leading zeros dropped
    bool operator==(const ColumnDifference&) const = default;
};

// One digit of the first number times the multiplier's digit, with the carry from the place before:
// value · multiplier + carryIn = total = carryOut · base + digit.
struct DigitProduct {
    char first = '0';
    int value = 0;
    int carryIn = 0;
    int total = 0;
    char digit = '0';
    int carryOut = 0;
    bool operator==(const DigitProduct&) const = default;
};

// first · digit, written shift places to the left. Worked digit by digit where the digit is above 1;
// 1 gives first itself, 0 gives no row.
struct PartialProduct {
    char digit = '0';
    int value = 0;
    int shift = 0;
    std::vector<DigitProduct> digits; // from first's last digit to its first
    std::string product;              // the last carry, if any, then the digits written; "0" for 0
    bool operator==(const PartialProduct&) const = default;
};

struct ColumnProduct {
    int base = 2;
    std::string first;
    std::string second;
    std::vector<PartialProduct> partials; // from the second number's last digit to its first
    // The rows that are not 0 added up: two in one column sum (the later row, shifted, over the
    // earlier); more than two as running sums, each the next row over the sum so far.
    std::vector<ColumnSum> sums;
    std::string result;
    bool operator==(const ColumnProduct&) const = default;
};

// A result above the largest the calculator shows: the field shows the too-big text.
struct TooBig {
    std::uint64_t value = 0;
    std::uint64_t largest = numerals::kMaxRenderable;
    bool operator==(const TooBig&) const = default;
};

// ---- the answer --------------------------------------------------------------------------------

// The check of a conversion done only through base 10: the answer expanded again (Of::Result) gives
// the decimal value of the first stage.
struct Check {
    Expansion expansion;
    std::uint64_t expected = 0;
    bool operator==(const Check&) const = default;
};

// The answer in its canonical form (no leading zero, capitals), the true value in the asked base even
// where it is too big to show; beside it what the result field shows.
struct Answer {
    std::string digits;
    int base = 10;
    std::uint64_t value = 0;
    std::optional<std::string> field; // nullopt: the too-big text
    bool zeroAdded = false;           // the field has one leading zero: the value is below the base
    bool operator==(const Answer&) const = default;
};

// Marks where a second way of reaching the same result begins.
enum class Way {
    ThroughDecimal, // between two bases, neither of them 10: to 10, then from 10
    Groups,         // between 2, 4, 8 and 16: the quicker way, through groups of bits
    Columns,        // the calculator, all in one base other than 10: column work in that base
};
struct Heading {
    Way way = Way::ThroughDecimal;
    bool operator==(const Heading&) const = default;
};

using Step =
    std::variant<Heading, Capitals, Expansion, AlreadyDecimal, Ladder, ToBinary, FromBinary, SameBase,
                 Arithmetic, ColumnSum, ColumnDifference, ColumnProduct, TooBig, Check, Answer>;

// The example as the run saw it.
struct Example {
    bool calculation = false;
    Numeral first; // the converter's number, or the calculator's first number
    numerals::Operation operation = numerals::Operation::Add;
    Numeral second;      // the calculator's second number
    int resultBase = 10; // the converter's target base, or the calculator's result base
    bool operator==(const Example&) const = default;
};

struct Working {
    Example example;
    std::vector<Step> steps; // the last is always the Answer
    bool operator==(const Working&) const = default;
};

const Answer& answerOf(const Working& working);

// A working is given only for texts the fields can hold (panels::kNumberLength, kOperandLength,
// kBaseLength), where every value of it is exact.

// The working of the converter's run over these field texts, or nullopt where the run fails or a
// text is longer than its field.
std::optional<Working> conversion(std::u16string_view number, std::u16string_view from,
                                  std::u16string_view to);

// The working of the calculator's run over these field texts, the too-big result included, or
// nullopt where the run fails or a text is longer than its field.
std::optional<Working> calculation(std::u16string_view first, std::u16string_view firstBase,
                                   std::optional<numerals::Operation> operation, std::u16string_view second,
                                   std::u16string_view secondBase, std::u16string_view resultBase);

// A line of the history ("ff[16] = 255[10]", "1[2] + 1[2] = 10[2]"), read by historyline::read and
// computed again: its working where the run gives exactly the result the line shows, nullopt for any
// other line.
std::optional<Working> ofHistoryLine(std::u16string_view line);

} // namespace working
