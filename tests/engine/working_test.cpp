// SPDX-License-Identifier: MIT
// The working of a result: a table of expected workings for each way of converting and calculating, a
// property over every pair of bases and many values (each step's arithmetic redone by working_check.h,
// the answer against the panel's), and history lines read back.

#include "panels.h"
#include "working.h"
#include "working_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace {

using numerals::Operation;
using working::Working;

template <class Row> std::string rowName(const testing::TestParamInfo<Row>& info) {
    return std::string(info.param.name);
}

std::u16string u16(std::string_view ascii) {
    return {ascii.begin(), ascii.end()};
}

// ---- a short written form of the steps, for the tables ----
// (Streams rather than string concatenation: GCC 12 warns falsely about a literal plus a string.)

std::string chars(char c) {
    return c == '\0' ? std::string("_") : std::string(1, c);
}

void show(std::ostream& os, const working::Heading& s) {
    switch (s.way) {
    case working::Way::ThroughDecimal:
        os << "through 10";
        break;
    case working::Way::Groups:
        os << "groups";
        break;
    case working::Way::Columns:
        os << "columns";
        break;
    }
}

// "expand 2F[16] = 2*16^1 + F(15)*16^0 = 32 + 15 = 47"
void show(std::ostream& os, const working::Expansion& s) {
    os << "expand " << s.number.digits << "[" << s.number.base << "] = ";
    for (std::size_t i = 0; i < s.terms.size(); ++i) {
        const auto& term = s.terms[i];
        os << (i ? " + " : "") << term.digit;
        if (term.value > 9)
            os << "(" << term.value << ")";
        os << "*" << s.number.base << "^" << term.power;
    }
    os << " = ";
    for (std::size_t i = 0; i < s.terms.size(); ++i)
        os << (i ? " + " : "") << s.terms[i].product;
    os << " = " << s.value;
}

// "divide 47 by 2: 47:23r1 23:11r1 ... -> 101111"
void show(std::ostream& os, const working::AlreadyDecimal& s) {
    os << "decimal " << s.number.digits << " = " << s.value;
}

void show(std::ostream& os, const working::Ladder& s) {
    os << "divide " << s.value << " by " << s.base << ":";
    for (const auto& row : s.rows) {
        os << " " << row.dividend << ":" << row.quotient << "r" << row.remainder;
        if (row.remainder > 9)
            os << "(" << row.digit << ")";
    }
    os << " -> " << s.digits;
}

void show(std::ostream& os, const working::ToBinary& s) {
    os << "bits of " << s.number.digits << "[" << s.number.base << "]:";
    for (const auto& g : s.groups)
        os << " " << g.digit << "=" << g.bits;
    os << " -> " << s.binary;
}

void show(std::ostream& os, const working::FromBinary& s) {
    os << "regroup " << s.binary << " for " << s.base << ":";
    for (const auto& g : s.groups)
        os << " " << g.bits << "=" << g.digit;
    os << " -> " << s.digits;
}

void show(std::ostream& os, const working::SameBase& s) {
    os << "same " << s.number.digits << "[" << s.number.base << "]";
}

void show(std::ostream& os, const working::Arithmetic& s) {
    const char* sign = s.operation == Operation::Add        ? " + "
                       : s.operation == Operation::Subtract ? " - "
                                                            : " * ";
    os << s.first << sign << s.second << " = " << s.result;
}

// "sum 1011 + 111 in 2: 1+1=10 1+1+c=11 ... -> 10010"
void show(std::ostream& os, const working::ColumnSum& s) {
    os << "sum " << s.first << " + " << s.second << " in " << s.base << ":";
    for (const auto& p : s.places)
        os << " " << chars(p.first) << "+" << chars(p.second) << (p.carryIn ? "+c" : "") << "=" << p.total;
    os << " -> " << s.result;
}

// "difference 1000 - 1 in 2: 10-1=1 b10-_=1 ... -> 111": b, a place that lent to the one below.
void show(std::ostream& os, const working::ColumnDifference& s) {
    os << "difference " << s.first << " - " << s.second << " in " << s.base << ":";
    for (const auto& p : s.places)
        os << " " << (p.borrowIn ? "b" : "") << p.top << "-" << chars(p.second) << "=" << p.digit;
    os << " -> " << s.result;
}

void show(std::ostream& os, const working::ColumnProduct& s) {
    os << "product " << s.first << " * " << s.second << " in " << s.base << ":";
    for (const auto& p : s.partials) {
        os << " " << s.first << "*" << p.digit << "=" << p.product;
        if (p.shift)
            os << "<<" << p.shift;
    }
    os << " -> " << s.result;
}

void show(std::ostream& os, const working::TooBig& s) {
    os << "too big " << s.value << " > " << s.largest;
}

// "answer 05[8] from 5 +zero"
void show(std::ostream& os, const working::Answer& s) {
    os << "answer " << s.digits.value_or("<too big>") << "[" << s.base << "] from " << s.method
       << (s.upperCased ? " +upper" : "") << (s.zerosDropped ? " -zeros" : "")
       << (s.zeroAdded ? " +zero" : "");
}

std::vector<std::string> shown(const Working& w) {
    std::vector<std::string> lines;
    for (const auto& step : w.steps)
        lines.push_back(std::visit(
            [](const auto& s) {
                std::ostringstream os;
                show(os, s);
                return os.str();
            },
            step));
    return lines;
}

// ---- the table: fields in, steps out ----

struct Fields {
    std::string_view first;
    std::string_view firstBase;
    std::optional<Operation> operation; // nullopt: the converter
    std::string_view second;
    std::string_view secondBase;
    std::string_view resultBase;
};

Fields converter(std::string_view number, std::string_view from, std::string_view to) {
    return {number, from, std::nullopt, {}, {}, to};
}

Fields calculator(std::string_view first, std::string_view firstBase, Operation operation,
                  std::string_view second, std::string_view secondBase, std::string_view resultBase) {
    return {first, firstBase, operation, second, secondBase, resultBase};
}

std::optional<Working> workingOf(const Fields& f) {
    if (!f.operation)
        return working::conversion(u16(f.first), u16(f.firstBase), u16(f.resultBase));
    return working::calculation(u16(f.first), u16(f.firstBase), f.operation, u16(f.second), u16(f.secondBase),
                                u16(f.resultBase));
}

panels::Outcome panelOf(const Fields& f) {
    if (!f.operation)
        return panels::convert(u16(f.first), u16(f.firstBase), u16(f.resultBase));
    return panels::calculate(u16(f.first), u16(f.firstBase), f.operation, u16(f.second), u16(f.secondBase),
                             u16(f.resultBase));
}

// The expansions of FFFF₁₆ and 7FFFFFFF₁₆, too long for one line of the table.
constexpr const char* kFfffExpanded = "expand FFFF[16] = F(15)*16^3 + F(15)*16^2 + F(15)*16^1 + F(15)*16^0 = "
                                      "61440 + 3840 + 240 + 15 = 65535";
constexpr const char* kLargestExpanded =
    "expand 7FFFFFFF[16] = 7*16^7 + F(15)*16^6 + F(15)*16^5 + F(15)*16^4 + F(15)*16^3 + F(15)*16^2 + "
    "F(15)*16^1 + F(15)*16^0 = 1879048192 + 251658240 + 15728640 + 983040 + 61440 + 3840 + 240 + 15 = "
    "2147483647";

struct WorkingRow {
    const char* name;
    Fields fields;
    std::vector<std::string> steps; // empty: no working
};
void PrintTo(const WorkingRow& row, std::ostream* os) {
    *os << row.name;
}

class WorkingTableTest : public testing::TestWithParam<WorkingRow> {};

TEST_P(WorkingTableTest, ShowsTheseSteps) {
    const auto& row = GetParam();
    const auto w = workingOf(row.fields);
    if (row.steps.empty()) {
        EXPECT_FALSE(w) << "a run that fails or does not fit its fields has no working";
        return;
    }
    ASSERT_TRUE(w) << "a successful run has its working";
    EXPECT_EQ(shown(*w), row.steps);
    EXPECT_EQ(workingcheck::broken(*w, panelOf(row.fields)), "");
}

INSTANTIATE_TEST_SUITE_P(
    Methods, WorkingTableTest,
    testing::Values(
        // From p to 10: the expanded form, letters with their values.
        WorkingRow{"ToDecimalWithLetter",
                   converter("2F", "16", "10"),
                   {"expand 2F[16] = 2*16^1 + F(15)*16^0 = 32 + 15 = 47", "answer 47[10] from 47"}},
        WorkingRow{"ToDecimalLowerCaseAsTyped",
                   converter("ff", "16", "10"),
                   {"expand ff[16] = f(15)*16^1 + f(15)*16^0 = 240 + 15 = 255", "answer 255[10] from 255"}},
        WorkingRow{"ToDecimalExactPowers",
                   converter("1000", "3", "10"),
                   {"expand 1000[3] = 1*3^3 + 0*3^2 + 0*3^1 + 0*3^0 = 27 + 0 + 0 + 0 = 27",
                    "answer 27[10] from 27"}},
        WorkingRow{"ToDecimalBelowTen",
                   converter("7", "8", "10"),
                   {"expand 7[8] = 7*8^0 = 7 = 7", "answer 07[10] from 7 +zero"}},
        // From 10 to q: the ladder to quotient 0, read from the last remainder.
        WorkingRow{"LadderToBinary",
                   converter("47", "10", "2"),
                   {"divide 47 by 2: 47:23r1 23:11r1 11:5r1 5:2r1 2:1r0 1:0r1 -> 101111",
                    "answer 101111[2] from 101111"}},
        WorkingRow{"LadderWithLetters",
                   converter("255", "10", "16"),
                   {"divide 255 by 16: 255:15r15(F) 15:0r15(F) -> FF", "answer FF[16] from FF"}},
        WorkingRow{"LadderOfOneDigitGetsTheZero",
                   converter("5", "10", "8"),
                   {"divide 5 by 8: 5:0r5 -> 5", "answer 05[8] from 5 +zero"}},
        WorkingRow{"LadderOfZero",
                   converter("0", "10", "2"),
                   {"divide 0 by 2: 0:0r0 -> 0", "answer 00[2] from 0 +zero"}},
        WorkingRow{"LadderFromLeadingZeros",
                   converter("016", "10", "16"),
                   {"divide 16 by 16: 16:1r0 1:0r1 -> 10", "answer 10[16] from 10"}},
        // From p to q, neither 10: both stages.
        WorkingRow{"ThroughDecimal",
                   converter("122", "3", "5"),
                   {"through 10", "expand 122[3] = 1*3^2 + 2*3^1 + 2*3^0 = 9 + 6 + 2 = 17",
                    "divide 17 by 5: 17:3r2 3:0r3 -> 32", "answer 32[5] from 32"}},
        WorkingRow{"ThroughDecimalToBelowTheBase",
                   converter("11", "2", "7"),
                   {"through 10", "expand 11[2] = 1*2^1 + 1*2^0 = 2 + 1 = 3", "divide 3 by 7: 3:0r3 -> 3",
                    "answer 03[7] from 3 +zero"}},
        // Between 2, 4, 8 and 16: the general way, then the groups of bits.
        WorkingRow{"HexToBinaryInGroupsOfFour",
                   converter("2F", "16", "2"),
                   {"through 10", "expand 2F[16] = 2*16^1 + F(15)*16^0 = 32 + 15 = 47",
                    "divide 47 by 2: 47:23r1 23:11r1 11:5r1 5:2r1 2:1r0 1:0r1 -> 101111", "groups",
                    "bits of 2F[16]: 2=0010 F=1111 -> 101111", "answer 101111[2] from 101111"}},
        WorkingRow{
            "BinaryToOctalInGroupsOfThree",
            converter("101111", "2", "8"),
            {"through 10",
             "expand 101111[2] = 1*2^5 + 0*2^4 + 1*2^3 + 1*2^2 + 1*2^1 + 1*2^0 = 32 + 0 + 8 + 4 + 2 + 1 = 47",
             "divide 47 by 8: 47:5r7 5:0r5 -> 57", "groups", "regroup 101111 for 8: 101=5 111=7 -> 57",
             "answer 57[8] from 57"}},
        WorkingRow{"HexToOctalBothGroups",
                   converter("2f", "16", "8"),
                   {"through 10", "expand 2f[16] = 2*16^1 + f(15)*16^0 = 32 + 15 = 47",
                    "divide 47 by 8: 47:5r7 5:0r5 -> 57", "groups", "bits of 2f[16]: 2=0010 f=1111 -> 101111",
                    "regroup 101111 for 8: 101=5 111=7 -> 57", "answer 57[8] from 57"}},
        WorkingRow{"BinaryWithLeadingZerosToFour",
                   converter("0011", "2", "4"),
                   {"through 10", "expand 0011[2] = 0*2^3 + 0*2^2 + 1*2^1 + 1*2^0 = 0 + 0 + 2 + 1 = 3",
                    "divide 3 by 4: 3:0r3 -> 3", "groups", "regroup 0011 for 4: 00=0 11=3 -> 3",
                    "answer 03[4] from 3 +zero"}},
        WorkingRow{"ZeroThroughGroups",
                   converter("0", "8", "16"),
                   {"through 10", "expand 0[8] = 0*8^0 = 0 = 0", "divide 0 by 16: 0:0r0 -> 0", "groups",
                    "bits of 0[8]: 0=000 -> 0", "regroup 0 for 16: 0000=0 -> 0",
                    "answer 00[16] from 0 +zero"}},
        // The same base: the value is unchanged; the panel's written form.
        WorkingRow{"SameBaseUpperCases",
                   converter("ff", "16", "16"),
                   {"same ff[16]", "answer FF[16] from ff +upper"}},
        WorkingRow{"SameBaseDropsZerosKeepsOne",
                   converter("007", "8", "08"),
                   {"same 007[8]", "answer 07[8] from 007 -zeros +zero"}},
        WorkingRow{
            "SameBaseAsPanelWrites", converter("10", "2", "2"), {"same 10[2]", "answer 10[2] from 10"}},
        // The calculator: operands to 10, the operation, the result to its base.
        WorkingRow{"CalculatorMixedBases",
                   calculator("FF", "16", Operation::Add, "1", "10", "16"),
                   {"expand FF[16] = F(15)*16^1 + F(15)*16^0 = 240 + 15 = 255", "decimal 1 = 1",
                    "255 + 1 = 256", "divide 256 by 16: 256:16r0 16:1r0 1:0r1 -> 100",
                    "answer 100[16] from 100"}},
        WorkingRow{"CalculatorAllDecimal",
                   calculator("5", "10", Operation::Subtract, "05", "10", "10"),
                   {"decimal 5 = 5", "decimal 05 = 5", "5 - 5 = 0", "answer 00[10] from 0 +zero"}},
        // Column work where the operands and the result share a base other than 10.
        WorkingRow{"ColumnSumInBinary",
                   calculator("1011", "2", Operation::Add, "111", "2", "2"),
                   {"expand 1011[2] = 1*2^3 + 0*2^2 + 1*2^1 + 1*2^0 = 8 + 0 + 2 + 1 = 11",
                    "expand 111[2] = 1*2^2 + 1*2^1 + 1*2^0 = 4 + 2 + 1 = 7", "11 + 7 = 18",
                    "divide 18 by 2: 18:9r0 9:4r1 4:2r0 2:1r0 1:0r1 -> 10010", "columns",
                    "sum 1011 + 111 in 2: 1+1=10 1+1+c=11 0+1+c=10 1+_+c=10 -> 10010",
                    "answer 10010[2] from 10010"}},
        WorkingRow{"ColumnDifferenceBorrowsThroughZeros",
                   calculator("1000", "2", Operation::Subtract, "1", "2", "2"),
                   {"expand 1000[2] = 1*2^3 + 0*2^2 + 0*2^1 + 0*2^0 = 8 + 0 + 0 + 0 = 8",
                    "expand 1[2] = 1*2^0 = 1 = 1", "8 - 1 = 7", "divide 7 by 2: 7:3r1 3:1r1 1:0r1 -> 111",
                    "columns", "difference 1000 - 1 in 2: 10-1=1 b10-_=1 b10-_=1 b1-_=0 -> 111",
                    "answer 111[2] from 111"}},
        WorkingRow{"ColumnProductInHex",
                   calculator("FF", "16", Operation::Multiply, "1F", "16", "16"),
                   {"expand FF[16] = F(15)*16^1 + F(15)*16^0 = 240 + 15 = 255",
                    "expand 1F[16] = 1*16^1 + F(15)*16^0 = 16 + 15 = 31", "255 * 31 = 7905",
                    "divide 7905 by 16: 7905:494r1 494:30r14(E) 30:1r14(E) 1:0r1 -> 1EE1", "columns",
                    "product FF * 1F in 16: FF*F=EF1 FF*1=FF<<1 -> 1EE1", "answer 1EE1[16] from 1EE1"}},
        WorkingRow{"ColumnProductWithZeroDigit",
                   calculator("11", "2", Operation::Multiply, "101", "2", "2"),
                   {"expand 11[2] = 1*2^1 + 1*2^0 = 2 + 1 = 3",
                    "expand 101[2] = 1*2^2 + 0*2^1 + 1*2^0 = 4 + 0 + 1 = 5", "3 * 5 = 15",
                    "divide 15 by 2: 15:7r1 7:3r1 3:1r1 1:0r1 -> 1111", "columns",
                    "product 11 * 101 in 2: 11*1=11 11*0=0<<1 11*1=11<<2 -> 1111",
                    "answer 1111[2] from 1111"}},
        WorkingRow{"ColumnWorkToZeroGetsTheZero",
                   calculator("5", "8", Operation::Subtract, "5", "8", "8"),
                   {"expand 5[8] = 5*8^0 = 5 = 5", "expand 5[8] = 5*8^0 = 5 = 5", "5 - 5 = 0",
                    "divide 0 by 8: 0:0r0 -> 0", "columns", "difference 5 - 5 in 8: 5-5=0 -> 0",
                    "answer 00[8] from 0 +zero"}},
        // Too big: the value and the limit, no digits.
        WorkingRow{"TooBig",
                   calculator("FFFF", "16", Operation::Multiply, "FFFF", "16", "16"),
                   {kFfffExpanded, kFfffExpanded, "65535 * 65535 = 4294836225",
                    "too big 4294836225 > 2147483647", "answer <too big>[16] from "}},
        WorkingRow{"JustTooBig",
                   calculator("7FFFFFFF", "16", Operation::Add, "1", "16", "16"),
                   {kLargestExpanded, "expand 1[16] = 1*16^0 = 1 = 1", "2147483647 + 1 = 2147483648",
                    "too big 2147483648 > 2147483647", "answer <too big>[16] from "}},
        WorkingRow{"LargestShown",
                   calculator("7FFFFFFF", "16", Operation::Add, "0", "16", "10"),
                   {kLargestExpanded, "expand 0[16] = 0*16^0 = 0 = 0", "2147483647 + 0 = 2147483647",
                    "answer 2147483647[10] from 2147483647"}},
        // No working: a failed run, or texts longer than their fields.
        WorkingRow{"FailedRun", converter("2", "2", "10"), {}},
        WorkingRow{"FirstSmaller", calculator("3", "10", Operation::Subtract, "5", "10", "10"), {}},
        WorkingRow{"LongerThanTheNumberField", converter("0000000001", "10", "2"), {}},
        WorkingRow{
            "LongerThanAnOperandField", calculator("000000001", "10", Operation::Add, "1", "10", "2"), {}},
        WorkingRow{"LongerThanABaseField", converter("1", "010", "2"), {}}),
    rowName<WorkingRow>);

// ---- the property: every pair of bases, many values ----

// The working's answer is the panel's result, and every step holds, for values written in every base
// (as the panel writes them, in lower case, with leading zeros), converted to every base.
TEST(WorkingProperty, ConversionsBetweenEveryPairOfBases) {
    std::mt19937_64 rng(7);
    int checked = 0;
    for (int from = 2; from <= 16; ++from) {
        // Every value the field holds in base `from` is below from^9 (from^7 above 10).
        const std::uint64_t below = workingcheck::power(from, from > 10 ? 7 : 9);
        std::vector<std::uint64_t> values;
        for (std::uint64_t v = 0; v < 70; ++v)
            values.push_back(v);
        for (int i = 0; i < 60; ++i)
            values.push_back(std::uniform_int_distribution<std::uint64_t>(0, below - 1)(rng));
        values.push_back(below - 1);
        for (const std::uint64_t value : values) {
            std::string digits = workingcheck::digitsOf(value, from);
            std::vector<std::string> texts{digits};
            std::string lower = digits;
            for (char& c : lower)
                c = static_cast<char>(c >= 'A' ? c - 'A' + 'a' : c);
            texts.push_back(lower);
            if (digits.size() + 2 <= (from > 10 ? 7U : 9U))
                texts.push_back("00" + digits);
            for (const auto& text : texts) {
                for (int to = 2; to <= 16; ++to) {
                    const std::string fromText = std::to_string(from);
                    const std::string toText = std::to_string(to);
                    const Fields f = converter(text, fromText, toText);
                    const auto w = workingOf(f);
                    ASSERT_TRUE(w) << text << " from " << from << " to " << to;
                    ASSERT_EQ(workingcheck::broken(*w, panelOf(f)), "")
                        << text << " from " << from << " to " << to;
                    ++checked;
                }
            }
        }
    }
    EXPECT_GT(checked, 50000);
}

// The same for calculations: every pair of operand bases, every result base, each operation, operands
// small, random and at the fields' largest.
TEST(WorkingProperty, CalculationsOverEveryBase) {
    std::mt19937_64 rng(11);
    int checked = 0;
    for (int a = 2; a <= 16; ++a) {
        for (int b = 2; b <= 16; ++b) {
            // Rounds: zero beside a small value, two small values, two of any size, both the fields' largest.
            for (int round = 0; round < 4; ++round) {
                const auto pick = [&](int base, bool zero) -> std::uint64_t {
                    const std::uint64_t limit = workingcheck::power(base, 8); // eight digits
                    if (round == 3)
                        return limit - 1;
                    if (zero)
                        return 0;
                    return std::uniform_int_distribution<std::uint64_t>(0, round < 2 ? 200 : limit - 1)(rng);
                };
                const std::uint64_t x = pick(a, round == 0);
                const std::uint64_t y = pick(b, false);
                const std::string first = workingcheck::digitsOf(x, a);
                const std::string second = workingcheck::digitsOf(y, b);
                for (const Operation op : {Operation::Add, Operation::Subtract, Operation::Multiply}) {
                    for (int to = 2; to <= 16; ++to) {
                        const std::string aText = std::to_string(a);
                        const std::string bText = std::to_string(b);
                        const std::string toText = std::to_string(to);
                        const Fields f = calculator(first, aText, op, second, bText, toText);
                        const panels::Outcome panel = panelOf(f);
                        const auto w = workingOf(f);
                        ASSERT_EQ(w.has_value(), !panel.failure) << first << " " << second;
                        if (!w)
                            continue;
                        ASSERT_EQ(workingcheck::broken(*w, panel), "")
                            << first << "[" << a << "] op " << second << "[" << b << "] to " << to;
                        ++checked;
                    }
                }
            }
        }
    }
    EXPECT_GT(checked, 20000);
}

// Column work in every base other than 10, where all three bases are one.
TEST(WorkingProperty, ColumnWorkInEveryBase) {
    std::mt19937_64 rng(13);
    for (int base = 2; base <= 16; ++base) {
        if (base == 10)
            continue;
        const std::string b = std::to_string(base);
        for (int round = 0; round < 300; ++round) {
            const std::uint64_t limit = round < 100 ? 64 : workingcheck::power(base, round < 200 ? 4 : 8);
            const std::string first =
                workingcheck::digitsOf(std::uniform_int_distribution<std::uint64_t>(0, limit - 1)(rng), base);
            const std::string second =
                workingcheck::digitsOf(std::uniform_int_distribution<std::uint64_t>(0, limit - 1)(rng), base);
            for (const Operation op : {Operation::Add, Operation::Subtract, Operation::Multiply}) {
                const Fields f = calculator(first, b, op, second, b, b);
                const panels::Outcome panel = panelOf(f);
                const auto w = workingOf(f);
                if (!w)
                    continue;
                ASSERT_EQ(workingcheck::broken(*w, panel), "") << first << " op " << second << " in " << base;
                const bool columns =
                    std::any_of(w->steps.begin(), w->steps.end(), [](const working::Step& s) {
                        return std::holds_alternative<working::ColumnSum>(s) ||
                               std::holds_alternative<working::ColumnDifference>(s) ||
                               std::holds_alternative<working::ColumnProduct>(s);
                    });
                EXPECT_EQ(columns, panel.digits.has_value())
                    << "column work exactly where the result is shown";
            }
        }
    }
}

// ---- history lines ----

struct LineRow {
    const char* name;
    std::u16string_view line;
    std::optional<Fields> fields; // nullopt: no working
};
void PrintTo(const LineRow& row, std::ostream* os) {
    *os << row.name;
}

class HistoryLineTest : public testing::TestWithParam<LineRow> {};

TEST_P(HistoryLineTest, IsReadBackOnlyWhereItComputesTheSame) {
    const auto& row = GetParam();
    const auto w = working::ofHistoryLine(row.line);
    if (!row.fields) {
        EXPECT_FALSE(w) << "a line that is not the program's own gets no working";
        return;
    }
    ASSERT_TRUE(w);
    EXPECT_EQ(*w, *workingOf(*row.fields)) << "the working of the run the line records";
}

INSTANTIATE_TEST_SUITE_P(
    Lines, HistoryLineTest,
    testing::Values(
        LineRow{"Converter", u"ff[16] = 255[10]", converter("ff", "16", "10")},
        LineRow{"ConverterLeadingZero", u"5[10] = 05[8]", converter("5", "10", "8")},
        LineRow{"ConverterBaseAsTyped", u"7[08] = 111[2]", converter("7", "08", "2")},
        LineRow{"ConverterBaseWithSpace", u"7[ 8] = 111[2]", converter("7", " 8", "2")},
        LineRow{"Calculator", u"1[2] + 1[2] = 10[2]", calculator("1", "2", Operation::Add, "1", "2", "2")},
        LineRow{"CalculatorSubtract", u"FF[16] - 1[10] = FE[16]",
                calculator("FF", "16", Operation::Subtract, "1", "10", "16")},
        LineRow{"CalculatorMultiply", u"FF[16] * 1F[16] = 1EE1[16]",
                calculator("FF", "16", Operation::Multiply, "1F", "16", "16")},
        LineRow{"ChangedResult", u"ff[16] = 254[10]", std::nullopt},
        LineRow{"ResultInLowerCase", u"255[10] = ff[16]", std::nullopt},
        LineRow{"ResultWithoutItsZero", u"5[10] = 5[8]", std::nullopt},
        LineRow{"TrailingSpace", u"ff[16] = 255[10] ", std::nullopt},
        LineRow{"LeadingSpace", u" ff[16] = 255[10]", std::nullopt},
        LineRow{"FailingRun", u"2[2] = 02[10]", std::nullopt},
        LineRow{"FirstSmaller", u"3[10] - 5[10] = 00[10]", std::nullopt},
        LineRow{"UnknownOperation", u"3[10] / 5[10] = 00[10]", std::nullopt},
        LineRow{"NumberLongerThanItsField", u"0000000001[10] = 01[2]", std::nullopt},
        LineRow{"BaseLongerThanItsField", u"1[010] = 01[2]", std::nullopt},
        LineRow{"Placeholder", u"Здесь будут выводиться результаты ваших подсчетов.", std::nullopt},
        LineRow{"Footer", u"Tallirex - ver2.0", std::nullopt}, LineRow{"Empty", u"", std::nullopt},
        LineRow{"Brackets", u"[] = []", std::nullopt}, LineRow{"Unclosed", u"ff[16] = 255[10", std::nullopt}),
    rowName<LineRow>);

} // namespace
