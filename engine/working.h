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

// ---- from base p to 10 -------------------------------------------------------------------------

// One digit of the expanded form: digit · base^power = product.
struct Term {
    char digit = '0'; // as typed
    int value = 0;    // its value, 10 to 15 for A to F
    int power = 0;
    std::uint64_t product = 0;
    bool operator==(const Term&) const = default;
};

// The expanded form: every digit times the power of the base for its place, the products summed.
struct Expansion {
    Of of = Of::Number;
    Numeral number;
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

// Repeated division by the base until the quotient is 0; the remainders, read from the last to the
// first, are the digits.
struct Ladder {
    Of of = Of::Number;
    std::uint64_t value = 0;
    int base = 10;
    std::vector<Division> rows;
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
    Numeral number;
    int bitsPerDigit = 1;
    std::vector<Group> groups;
    std::string binary; // "0" for zero
    bool operator==(const ToBinary&) const = default;
};

// A binary number cut into groups from the right (the first group filled with zeros in front), each
// group written as one digit of base 4, 8 or 16, leading zeros dropped.
struct FromBinary {
    std::string binary;
    int base = 2;
    int bitsPerDigit = 1;
    std::vector<Group> groups;
    std::string digits; // "0" for zero
    bool operator==(const FromBinary&) const = default;
};

// ---- the same base in and out ------------------------------------------------------------------

struct SameBase {
    Numeral number;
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
// right, from 0; a digit that a number lacks at a place is '\0'.
struct SumPlace {
    char first = '\0';
    char second = '\0';
    bool carryIn = false;
    std::string total; // first + second + carry in the base: one digit, or "1" and one
    char digit = '0';  // written at this place
    bool carryOut = false;
    bool operator==(const SumPlace&) const = default;
};

struct ColumnSum {
    int base = 2;
    std::string first;
    std::string second;
    std::vector<SumPlace> places; // from place 0
    std::string result;
    bool operator==(const ColumnSum&) const = default;
};

struct DifferencePlace {
    char first = '0';
    char second = '\0';
    bool borrowIn = false;  // this place lent 1 to the place below
    bool borrowOut = false; // this place borrowed 1 from the place above
    std::string top;        // what is subtracted from: first, or "1" and first after a borrow
    char digit = '0';
    bool operator==(const DifferencePlace&) const = default;
};

struct ColumnDifference {
    int base = 2;
    std::string first;
    std::string second;
    std::vector<DifferencePlace> places;
    std::string result; // leading zeros dropped
    bool operator==(const ColumnDifference&) const = default;
};

// first · digit, written shift places to the left.
struct PartialProduct {
    char digit = '0';
    int shift = 0;
    std::string product; // "0" where the digit is 0
    bool operator==(const PartialProduct&) const = default;
};

struct ColumnProduct {
    int base = 2;
    std::string first;
    std::string second;
    std::vector<PartialProduct> partials; // from the second number's last digit to its first
    std::string result;
    bool operator==(const ColumnProduct&) const = default;
};

// A result above the largest the calculator shows.
struct TooBig {
    std::uint64_t value = 0;
    std::uint64_t largest = numerals::kMaxRenderable;
    bool operator==(const TooBig&) const = default;
};

// ---- the answer --------------------------------------------------------------------------------

// The result exactly as the panel writes it, and how it comes from the digits the working reached
// (method): upper case, no leading zeros, and one leading zero for a value below the base.
struct Answer {
    std::optional<std::string> digits; // the panel's result; nullopt for too big
    int base = 10;
    std::string method;
    bool upperCased = false;   // the method's digits had lower-case letters
    bool zerosDropped = false; // the method's digits had leading zeros
    bool zeroAdded = false;    // the value is below the base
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

using Step = std::variant<Heading, Expansion, AlreadyDecimal, Ladder, ToBinary, FromBinary, SameBase,
                          Arithmetic, ColumnSum, ColumnDifference, ColumnProduct, TooBig, Answer>;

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
