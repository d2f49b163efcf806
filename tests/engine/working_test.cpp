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
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace {

using numerals::Operation;
using working::Working;

// The test name of a row is its name field. GoogleTest takes only letters, digits and underscores
// there, and no name twice within one suite.
template <class Row> std::string rowName(const testing::TestParamInfo<Row>& info) {
    return std::string(info.param.name);
}

// Widens byte by byte without decoding, so it is right for ASCII only. The history lines, one of
// which has Cyrillic text, are written as UTF-16 literals instead.
std::u16string u16(std::string_view ascii) {
    return {ascii.begin(), ascii.end()};
}

// ---- a short written form of the steps, for the tables ----
// (Streams rather than string concatenation: GCC 12 warns falsely about a literal plus a string.)

std::string chars(char c) {
    // The underscore marks a place beyond a number's first digit, so that the tables tell it from
    // a written 0.
    return c == '\0' ? std::string("_") : std::string(1, c);
}

// A heading shows as a bare phrase on a line of its own, so the tables also fix where each way
// begins among the steps.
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

// The base goes with the typed digits only, since raising the letters does not change it.
void show(std::ostream& os, const working::Capitals& s) {
    os << "capitals " << s.typed.digits << "[" << s.typed.base << "] -> " << s.digits;
}

// "expand 2F[16] = 2*16^1 + F(15)*16^0 = 2*16 + 15*1 = 32 + 15 = 47"
void show(std::ostream& os, const working::Expansion& s) {
    // Three passes over the same terms, because each form of the sum is written out in full before
    // the next one begins. An empty prefix for the first term keeps the plus signs between the
    // terms.
    os << "expand " << s.number.digits << "[" << s.number.base << "] = ";
    for (std::size_t i = 0; i < s.terms.size(); ++i) {
        const auto& term = s.terms[i];
        os << (i ? " + " : "") << term.digit;
        // The value in brackets appears for letters only, so F shows as F(15) and 7 as 7.
        if (term.value > 9)
            os << "(" << term.value << ")";
        os << "*" << s.number.base << "^" << term.power;
    }
    os << " = ";
    // The second form has values and evaluated powers, such as 2*16 + 15*1.
    for (std::size_t i = 0; i < s.terms.size(); ++i)
        os << (i ? " + " : "") << s.terms[i].value << "*" << s.terms[i].weight;
    os << " = ";
    // The third form has the products alone. A number of one digit repeats itself here, so 7 in
    // base 8 ends in "= 7 = 7".
    for (std::size_t i = 0; i < s.terms.size(); ++i)
        os << (i ? " + " : "") << s.terms[i].product;
    os << " = " << s.value;
}

// Shows the digits as the step holds them, so leading zeros stay in sight: "decimal 05 = 5".
void show(std::ostream& os, const working::AlreadyDecimal& s) {
    os << "decimal " << s.number.digits << " = " << s.value;
}

// "divide 47 by 2: 47:23r1 ... 2:1r0, last 1 -> 101111"
void show(std::ostream& os, const working::Ladder& s) {
    os << "divide " << s.value << " by " << s.base << ":";
    // Each row reads dividend, quotient, remainder; the dividend of a row is the quotient of the
    // one before. A remainder above 9 is followed by its letter: 255:15r15(F).
    for (const auto& row : s.rows) {
        os << " " << row.dividend << ":" << row.quotient << "r" << row.remainder;
        if (row.remainder > 9)
            os << "(" << row.digit << ")";
    }
    // A value below the base has no division, which shows as "none" with no comma: "divide 5 by 8:
    // none last 5 -> 5".
    os << (s.rows.empty() ? " none" : ",") << " last " << s.last;
    // The last quotient is the leading digit of the result, so it gets its letter by the same rule
    // as a remainder.
    if (s.last > 9)
        os << "(" << s.lastDigit << ")";
    os << " -> " << s.digits;
}

void show(std::ostream& os, const working::ToBinary& s) {
    os << "bits of " << s.number.digits << "[" << s.number.base << "]:";
    for (const auto& g : s.groups)
        os << " " << g.digit << "=" << g.bits;
    // Both texts are shown because they differ by the leading zeros of the first group: 0010 1111
    // joins to 00101111 and is read as 101111.
    os << " -> " << s.joined << " -> " << s.binary;
}

void show(std::ostream& os, const working::FromBinary& s) {
    os << "regroup " << s.binary << " for " << s.base;
    // Padding is mentioned only where there is some: 101111 cuts into threes evenly, while 0 for
    // base 16 shows "+3 zeros".
    if (s.zerosAdded)
        os << " +" << s.zerosAdded << " zeros";
    os << ":";
    for (const auto& g : s.groups)
        os << " " << g.bits << "=" << g.digit;
    os << " -> " << s.digits;
}

// The digits before and after are both shown, as the step may drop leading zeros: "same 007[8] ->
// 7".
void show(std::ostream& os, const working::SameBase& s) {
    os << "same " << s.number.digits << "[" << s.number.base << "] -> " << s.digits;
}

void show(std::ostream& os, const working::Arithmetic& s) {
    // Whatever is neither an addition nor a subtraction shows with the multiplication sign.
    const char* sign = s.operation == Operation::Add        ? " + "
                       : s.operation == Operation::Subtract ? " - "
                                                            : " * ";
    os << s.first << sign << s.second << " = " << s.result;
}

// "sum 6543 + 666 in 7: 3+6=9:2c 4+6+c=11:4c ... _+_+c=1:1 -> 10542": each place's digits, the carry
// in (+c), the decimal total, the digit written and a carry out (c).
void show(std::ostream& os, const working::ColumnSum& s) {
    os << "sum " << s.first << " + " << s.second << " in " << s.base << ":";
    // Places are listed from the right, the order in which they are added. The carry in is shown
    // as a mark without a number, since in a sum of two it is 0 or 1.
    for (const auto& p : s.places)
        os << " " << chars(p.first) << "+" << chars(p.second) << (p.carryIn ? "+c" : "") << "=" << p.total
           << ":" << p.digit << (p.carryOut ? "c" : "");
    os << " -> " << s.result;
}

// "difference A000 - 1F in 16: 0<3=16-F=1 p15-1=14 p15-_=15 l9-_=9 -> 9FE1": each place's value when
// its turn comes (l: it lent, p: a zero passed over), a borrow from the place named (<3) and the top it
// gives, the digit subtracted, the difference.
void show(std::ostream& os, const working::ColumnDifference& s) {
    os << "difference " << s.first << " - " << s.second << " in " << s.base << ":";
    // Also from the right. The value shown is the one at the place's turn, so a zero that was
    // passed over in base 16 reads p15 and a lender of A reads l9.
    for (const auto& p : s.places) {
        os << " " << (p.lent ? "l" : "") << (p.passed ? "p" : "") << p.value;
        // The lender is given as its place counted from the right, starting with 0: "<3=16" means
        // a unit taken from the fourth place, which makes the top 16.
        if (p.borrows)
            os << "<" << p.lender << "=" << p.top;
        os << "-" << chars(p.second) << "=" << p.difference;
    }
    os << " -> " << s.result;
}

// "product FF * FF in 16: FF*F: F*F=225:1cE F*F+E=239:FcE -> EF1 | FF*F<<1: ... | sum EF10 + EF1 ..."
void show(std::ostream& os, const working::ColumnProduct& s) {
    os << "product " << s.first << " * " << s.second << " in " << s.base << ":";
    // One section for each digit of the second number, lowest first, closed by a bar.
    for (const auto& p : s.partials) {
        os << " " << s.first << "*" << p.digit;
        // The shift is left out for the first row, where it is 0.
        if (p.shift)
            os << "<<" << p.shift;
        os << ":";
        // Empty for a digit 0 or 1, which then shows only its row: "11*0<<1: -> 0".
        for (const auto& d : p.digits) {
            os << " " << d.first << "*" << p.digit;
            // Carries are shown as decimal numbers here, because they can exceed 1: F*F is
            // "225:1c14", and the next place adds "+14".
            if (d.carryIn)
                os << "+" << d.carryIn;
            os << "=" << d.total << ":" << d.digit;
            if (d.carryOut)
                os << "c" << d.carryOut;
        }
        os << " -> " << p.product << " |";
    }
    // The sums reuse the form of a column sum, which starts without a space; in the tables it
    // therefore follows the bar directly, as "|sum".
    for (const auto& sum : s.sums) {
        show(os, sum);
        os << " |";
    }
    os << " -> " << s.result;
}

void show(std::ostream& os, const working::TooBig& s) {
    os << "too big " << s.value << " > " << s.largest;
}

// Wraps the form of an expansion, so a check reads like the expansion of the result followed by
// the value it has to give back.
void show(std::ostream& os, const working::Check& s) {
    os << "check ";
    show(os, s.expansion);
    os << " == " << s.expected;
}

// "answer 5[8], field 05"
void show(std::ostream& os, const working::Answer& s) {
    // An answer without a field prints a fixed text in its place, so the tables tell a result that
    // is too big from an empty field.
    os << "answer " << s.digits << "[" << s.base << "], field " << s.field.value_or("<too big>")
       << (s.zeroAdded ? " +zero" : "");
}

// One line of text for each step, in order, so a failed comparison names the step by its wording
// and not by its members.
std::vector<std::string> shown(const Working& w) {
    std::vector<std::string> lines;
    // The generic lambda picks the show overload by the step's type. The overloads must be
    // declared above this function: the step types belong to another namespace, so one added below
    // would not be found.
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
    // The texts are views and own nothing. Whatever they point to must live as long as the row:
    // the tables use literals, and the property tests keep named strings.
    std::string_view first;
    std::string_view firstBase;
    std::optional<Operation> operation; // nullopt: the converter
    std::string_view second;
    std::string_view secondBase;
    std::string_view resultBase;
};

// Leaves the operation empty, which is the one sign by which workingOf and panelOf tell the
// converter from the calculator; the second number and its base stay empty views.
Fields converter(std::string_view number, std::string_view from, std::string_view to) {
    return {number, from, std::nullopt, {}, {}, to};
}

// Takes the fields in the order in which a calculation is read: number, base, operation, number,
// base, and then the base of the result.
Fields calculator(std::string_view first, std::string_view firstBase, Operation operation,
                  std::string_view second, std::string_view secondBase, std::string_view resultBase) {
    return {first, firstBase, operation, second, secondBase, resultBase};
}

// Runs the code under test on the fields as they would be typed. An empty optional means that the
// run has no working, which several rows expect.
std::optional<Working> workingOf(const Fields& f) {
    if (!f.operation)
        return working::conversion(u16(f.first), u16(f.firstBase), u16(f.resultBase));
    return working::calculation(u16(f.first), u16(f.firstBase), f.operation, u16(f.second), u16(f.secondBase),
                                u16(f.resultBase));
}

// The same choice and the same fields as in workingOf, but through the panel. The working is
// judged against this outcome, so the two functions have to pass on the same values.
panels::Outcome panelOf(const Fields& f) {
    if (!f.operation)
        return panels::convert(u16(f.first), u16(f.firstBase), u16(f.resultBase));
    return panels::calculate(u16(f.first), u16(f.firstBase), f.operation, u16(f.second), u16(f.secondBase),
                             u16(f.resultBase));
}

// One case of the table: the typed fields and the complete list of lines expected from shown. A
// step too many, missing or out of order fails the row just as a wrong number does.
struct WorkingRow {
    const char* name;
    Fields fields;
    std::vector<std::string> steps; // empty: no working
};
// GoogleTest finds this by its name and prints the row's name in failure messages; without it the
// row would appear as raw bytes.
void PrintTo(const WorkingRow& row, std::ostream* os) {
    *os << row.name;
}

// Needs no members; it only binds the suite to its kind of row.
class WorkingTableTest : public testing::TestWithParam<WorkingRow> {};

TEST_P(WorkingTableTest, ShowsTheseSteps) {
    const auto& row = GetParam();
    const auto w = workingOf(row.fields);
    // An empty list stands for "no working", so these rows end here. The optional must not be
    // dereferenced for them.
    if (row.steps.empty()) {
        EXPECT_FALSE(w) << "a run that fails or does not fit its fields has no working";
        return;
    }
    // Asserted and not merely expected, because the lines below dereference the optional.
    ASSERT_TRUE(w) << "a successful run has its working";
    // Pins the wording of every step to the table, number by number.
    EXPECT_EQ(shown(*w), row.steps);
    // Redoes the arithmetic of the same working, so an expected text that was copied from wrong
    // output would still fail here.
    EXPECT_EQ(workingcheck::broken(*w, panelOf(row.fields)), "");
}

// Long steps are split into adjacent literals by the formatter, which the missing-comma check takes for
// a slip.
// NOLINTBEGIN(bugprone-suspicious-missing-comma)
INSTANTIATE_TEST_SUITE_P(
    Methods, WorkingTableTest,
    testing::Values(
        // From p to 10: the expanded form, letters with their values.
        WorkingRow{
            "ToDecimalWithLetter",
            converter("2F", "16", "10"),
            {"expand 2F[16] = 2*16^1 + F(15)*16^0 = 2*16 + 15*1 = 32 + 15 = 47", "answer 47[10], field 47"}},
        WorkingRow{"ToDecimalLowerCaseAsTyped",
                   converter("ff", "16", "10"),
                   {"capitals ff[16] -> FF",
                    "expand FF[16] = F(15)*16^1 + F(15)*16^0 = 15*16 + 15*1 = 240 + 15 = 255",
                    "answer 255[10], field 255"}},
        WorkingRow{
            "ToDecimalExactPowers",
            converter("1000", "3", "10"),
            {"expand 1000[3] = 1*3^3 + 0*3^2 + 0*3^1 + 0*3^0 = 1*27 + 0*9 + 0*3 + 0*1 = 27 + 0 + 0 + 0 = 27",
             "answer 27[10], field 27"}},
        WorkingRow{"ToDecimalBelowTen",
                   converter("7", "8", "10"),
                   {"expand 7[8] = 7*8^0 = 7*1 = 7 = 7", "answer 7[10], field 07 +zero"}},
        // From 10 to q: the ladder to quotient 0, read from the last remainder.
        WorkingRow{"LadderToBinary",
                   converter("47", "10", "2"),
                   {"divide 47 by 2: 47:23r1 23:11r1 11:5r1 5:2r1 2:1r0, last 1 -> 101111",
                    "check expand 101111[2] = 1*2^5 + 0*2^4 + 1*2^3 + 1*2^2 + 1*2^1 + 1*2^0 = 1*32 + 0*16 + "
                    "1*8 + 1*4 + 1*2 + 1*1 = 32 + 0 + 8 + 4 + 2 + 1 = 47 == 47",
                    "answer 101111[2], field 101111"}},
        WorkingRow{"LadderWithLetters",
                   converter("255", "10", "16"),
                   {"divide 255 by 16: 255:15r15(F), last 15(F) -> FF",
                    "check expand FF[16] = F(15)*16^1 + F(15)*16^0 = 15*16 + 15*1 = 240 + 15 = 255 == 255",
                    "answer FF[16], field FF"}},
        WorkingRow{"LadderOfOneDigitGetsTheZero",
                   converter("5", "10", "8"),
                   {"divide 5 by 8: none last 5 -> 5", "answer 5[8], field 05 +zero"}},
        WorkingRow{"LadderOfZero",
                   converter("0", "10", "2"),
                   {"divide 0 by 2: none last 0 -> 0", "answer 0[2], field 00 +zero"}},
        WorkingRow{"LadderFromLeadingZeros",
                   converter("016", "10", "16"),
                   {"divide 16 by 16: 16:1r0, last 1 -> 10",
                    "check expand 10[16] = 1*16^1 + 0*16^0 = 1*16 + 0*1 = 16 + 0 = 16 == 16",
                    "answer 10[16], field 10"}},
        // From p to q, neither 10: both stages.
        WorkingRow{"ThroughDecimal",
                   converter("122", "3", "5"),
                   {"through 10", "expand 122[3] = 1*3^2 + 2*3^1 + 2*3^0 = 1*9 + 2*3 + 2*1 = 9 + 6 + 2 = 17",
                    "divide 17 by 5: 17:3r2, last 3 -> 32",
                    "check expand 32[5] = 3*5^1 + 2*5^0 = 3*5 + 2*1 = 15 + 2 = 17 == 17",
                    "answer 32[5], field 32"}},
        WorkingRow{"ThroughDecimalToBelowTheBase",
                   converter("11", "2", "7"),
                   {"through 10", "expand 11[2] = 1*2^1 + 1*2^0 = 1*2 + 1*1 = 2 + 1 = 3",
                    "divide 3 by 7: none last 3 -> 3", "answer 3[7], field 03 +zero"}},
        // Between 2, 4, 8 and 16: the general way, then the groups of bits.
        WorkingRow{"HexToBinaryInGroupsOfFour",
                   converter("2F", "16", "2"),
                   {"through 10", "expand 2F[16] = 2*16^1 + F(15)*16^0 = 2*16 + 15*1 = 32 + 15 = 47",
                    "divide 47 by 2: 47:23r1 23:11r1 11:5r1 5:2r1 2:1r0, last 1 -> 101111", "groups",
                    "bits of 2F[16]: 2=0010 F=1111 -> 00101111 -> 101111", "answer 101111[2], field 101111"}},
        WorkingRow{"BinaryToOctalInGroupsOfThree",
                   converter("101111", "2", "8"),
                   {"through 10",
                    "expand 101111[2] = 1*2^5 + 0*2^4 + 1*2^3 + 1*2^2 + 1*2^1 + 1*2^0 = 1*32 + 0*16 + 1*8 + "
                    "1*4 + 1*2 + 1*1 = 32 + 0 + 8 + 4 + 2 + 1 = 47",
                    "divide 47 by 8: 47:5r7, last 5 -> 57", "groups",
                    "regroup 101111 for 8: 101=5 111=7 -> 57", "answer 57[8], field 57"}},
        WorkingRow{"HexToOctalBothGroups",
                   converter("2f", "16", "8"),
                   {"capitals 2f[16] -> 2F", "through 10",
                    "expand 2F[16] = 2*16^1 + F(15)*16^0 = 2*16 + 15*1 = 32 + 15 = 47",
                    "divide 47 by 8: 47:5r7, last 5 -> 57", "groups",
                    "bits of 2F[16]: 2=0010 F=1111 -> 00101111 -> 101111",
                    "regroup 101111 for 8: 101=5 111=7 -> 57", "answer 57[8], field 57"}},
        WorkingRow{
            "BinaryWithLeadingZerosToFour",
            converter("0011", "2", "4"),
            {"through 10",
             "expand 0011[2] = 0*2^3 + 0*2^2 + 1*2^1 + 1*2^0 = 0*8 + 0*4 + 1*2 + 1*1 = 0 + 0 + 2 + 1 = 3",
             "divide 3 by 4: none last 3 -> 3", "groups", "regroup 0011 for 4: 00=0 11=3 -> 3",
             "answer 3[4], field 03 +zero"}},
        WorkingRow{"ZeroThroughGroups",
                   converter("0", "8", "16"),
                   {"through 10", "expand 0[8] = 0*8^0 = 0*1 = 0 = 0", "divide 0 by 16: none last 0 -> 0",
                    "groups", "bits of 0[8]: 0=000 -> 000 -> 0", "regroup 0 for 16 +3 zeros: 0000=0 -> 0",
                    "answer 0[16], field 00 +zero"}},
        // The same base: the value is unchanged; the panel's written form.
        WorkingRow{"SameBaseUpperCases",
                   converter("ff", "16", "16"),
                   {"capitals ff[16] -> FF", "same FF[16] -> FF", "answer FF[16], field FF"}},
        WorkingRow{"SameBaseDropsZerosKeepsOne",
                   converter("007", "8", "08"),
                   {"same 007[8] -> 7", "answer 7[8], field 07 +zero"}},
        WorkingRow{"SameBaseAsPanelWrites",
                   converter("10", "2", "2"),
                   {"same 10[2] -> 10", "answer 10[2], field 10"}},
        // The calculator: operands to 10, the operation, the result to its base.
        WorkingRow{"CalculatorMixedBases",
                   calculator("FF", "16", Operation::Add, "1", "10", "16"),
                   {"expand FF[16] = F(15)*16^1 + F(15)*16^0 = 15*16 + 15*1 = 240 + 15 = 255",
                    "decimal 1 = 1", "255 + 1 = 256", "divide 256 by 16: 256:16r0 16:1r0, last 1 -> 100",
                    "answer 100[16], field 100"}},
        WorkingRow{"CalculatorAllDecimal",
                   calculator("5", "10", Operation::Subtract, "05", "10", "10"),
                   {"decimal 5 = 5", "decimal 05 = 5", "5 - 5 = 0", "answer 0[10], field 00 +zero"}},
        // Column work where the operands and the result share a base other than 10.
        WorkingRow{
            "ColumnSumInBinary",
            calculator("1011", "2", Operation::Add, "111", "2", "2"),
            {"expand 1011[2] = 1*2^3 + 0*2^2 + 1*2^1 + 1*2^0 = 1*8 + 0*4 + 1*2 + 1*1 = 8 + 0 + 2 + 1 = 11",
             "expand 111[2] = 1*2^2 + 1*2^1 + 1*2^0 = 1*4 + 1*2 + 1*1 = 4 + 2 + 1 = 7", "11 + 7 = 18",
             "divide 18 by 2: 18:9r0 9:4r1 4:2r0 2:1r0, last 1 -> 10010", "columns",
             "sum 1011 + 111 in 2: 1+1=2:0c 1+1+c=3:1c 0+1+c=2:0c 1+_+c=2:0c _+_+c=1:1 -> 10010",
             "answer 10010[2], field 10010"}},
        WorkingRow{
            "ColumnDifferenceBorrowsThroughZeros",
            calculator("1000", "2", Operation::Subtract, "1", "2", "2"),
            {"expand 1000[2] = 1*2^3 + 0*2^2 + 0*2^1 + 0*2^0 = 1*8 + 0*4 + 0*2 + 0*1 = 8 + 0 + 0 + 0 = 8",
             "expand 1[2] = 1*2^0 = 1*1 = 1 = 1", "8 - 1 = 7", "divide 7 by 2: 7:3r1 3:1r1, last 1 -> 111",
             "columns", "difference 1000 - 1 in 2: 0<3=2-1=1 p1-_=1 p1-_=1 l0-_=0 -> 111",
             "answer 111[2], field 111"}},
        WorkingRow{"ColumnProductInHex",
                   calculator("FF", "16", Operation::Multiply, "1F", "16", "16"),
                   {"expand FF[16] = F(15)*16^1 + F(15)*16^0 = 15*16 + 15*1 = 240 + 15 = 255",
                    "expand 1F[16] = 1*16^1 + F(15)*16^0 = 1*16 + 15*1 = 16 + 15 = 31", "255 * 31 = 7905",
                    "divide 7905 by 16: 7905:494r1 494:30r14(E) 30:1r14(E), last 1 -> 1EE1", "columns",
                    "product FF * 1F in 16: FF*F: F*F=225:1c14 F*F+14=239:Fc14 -> EF1 | FF*1<<1: -> FF |sum "
                    "FF0 + EF1 in 16: 0+1=1:1 F+F=30:Ec F+E+c=30:Ec _+_+c=1:1 -> 1EE1 | -> 1EE1",
                    "answer 1EE1[16], field 1EE1"}},
        WorkingRow{"ColumnProductWithZeroDigit",
                   calculator("11", "2", Operation::Multiply, "101", "2", "2"),
                   {"expand 11[2] = 1*2^1 + 1*2^0 = 1*2 + 1*1 = 2 + 1 = 3",
                    "expand 101[2] = 1*2^2 + 0*2^1 + 1*2^0 = 1*4 + 0*2 + 1*1 = 4 + 0 + 1 = 5", "3 * 5 = 15",
                    "divide 15 by 2: 15:7r1 7:3r1 3:1r1, last 1 -> 1111", "columns",
                    "product 11 * 101 in 2: 11*1: -> 11 | 11*0<<1: -> 0 | 11*1<<2: -> 11 |sum 1100 + 11 in "
                    "2: 0+1=1:1 0+1=1:1 1+_=1:1 1+_=1:1 -> 1111 | -> 1111",
                    "answer 1111[2], field 1111"}},
        WorkingRow{"ColumnWorkToZeroGetsTheZero",
                   calculator("5", "8", Operation::Subtract, "5", "8", "8"),
                   {"expand 5[8] = 5*8^0 = 5*1 = 5 = 5", "expand 5[8] = 5*8^0 = 5*1 = 5 = 5", "5 - 5 = 0",
                    "divide 0 by 8: none last 0 -> 0", "columns", "difference 5 - 5 in 8: 5-5=0 -> 0",
                    "answer 0[8], field 00 +zero"}},
        // Too big: the value and the limit, no digits.
        WorkingRow{"TooBig",
                   calculator("FFFF", "16", Operation::Multiply, "FFFF", "16", "16"),
                   {"expand FFFF[16] = F(15)*16^3 + F(15)*16^2 + F(15)*16^1 + F(15)*16^0 = 15*4096 + 15*256 "
                    "+ 15*16 + 15*1 = 61440 + 3840 + 240 + 15 = 65535",
                    "expand FFFF[16] = F(15)*16^3 + F(15)*16^2 + F(15)*16^1 + F(15)*16^0 = 15*4096 + 15*256 "
                    "+ 15*16 + 15*1 = 61440 + 3840 + 240 + 15 = 65535",
                    "65535 * 65535 = 4294836225",
                    "divide 4294836225 by 16: 4294836225:268427264r1 268427264:16776704r0 16776704:1048544r0 "
                    "1048544:65534r0 65534:4095r14(E) 4095:255r15(F) 255:15r15(F), last 15(F) -> FFFE0001",
                    "columns",
                    "product FFFF * FFFF in 16: FFFF*F: F*F=225:1c14 F*F+14=239:Fc14 F*F+14=239:Fc14 "
                    "F*F+14=239:Fc14 -> EFFF1 | FFFF*F<<1: F*F=225:1c14 F*F+14=239:Fc14 F*F+14=239:Fc14 "
                    "F*F+14=239:Fc14 -> EFFF1 | FFFF*F<<2: F*F=225:1c14 F*F+14=239:Fc14 F*F+14=239:Fc14 "
                    "F*F+14=239:Fc14 -> EFFF1 | FFFF*F<<3: F*F=225:1c14 F*F+14=239:Fc14 F*F+14=239:Fc14 "
                    "F*F+14=239:Fc14 -> EFFF1 |sum EFFF10 + EFFF1 in 16: 0+1=1:1 1+F=16:0c F+F+c=31:Fc "
                    "F+F+c=31:Fc F+E+c=30:Ec E+_+c=15:F -> FEFF01 |sum EFFF100 + FEFF01 in 16: 0+1=1:1 "
                    "0+0=0:0 1+F=16:0c F+F+c=31:Fc F+E+c=30:Ec F+F+c=31:Fc E+_+c=15:F -> FFEF001 |sum "
                    "EFFF1000 + FFEF001 in 16: 0+1=1:1 0+0=0:0 0+0=0:0 1+F=16:0c F+E+c=30:Ec F+F+c=31:Fc "
                    "F+F+c=31:Fc E+_+c=15:F -> FFFE0001 | -> FFFE0001",
                    "too big 4294836225 > 2147483647", "answer FFFE0001[16], field <too big>"}},
        WorkingRow{"JustTooBig",
                   calculator("7FFFFFFF", "16", Operation::Add, "1", "16", "16"),
                   {"expand 7FFFFFFF[16] = 7*16^7 + F(15)*16^6 + F(15)*16^5 + F(15)*16^4 + F(15)*16^3 + "
                    "F(15)*16^2 + F(15)*16^1 + F(15)*16^0 = 7*268435456 + 15*16777216 + 15*1048576 + "
                    "15*65536 + 15*4096 + 15*256 + 15*16 + 15*1 = 1879048192 + 251658240 + 15728640 + 983040 "
                    "+ 61440 + 3840 + 240 + 15 = 2147483647",
                    "expand 1[16] = 1*16^0 = 1*1 = 1 = 1", "2147483647 + 1 = 2147483648",
                    "divide 2147483648 by 16: 2147483648:134217728r0 134217728:8388608r0 8388608:524288r0 "
                    "524288:32768r0 32768:2048r0 2048:128r0 128:8r0, last 8 -> 80000000",
                    "columns",
                    "sum 7FFFFFFF + 1 in 16: F+1=16:0c F+_+c=16:0c F+_+c=16:0c F+_+c=16:0c F+_+c=16:0c "
                    "F+_+c=16:0c F+_+c=16:0c 7+_+c=8:8 -> 80000000",
                    "too big 2147483648 > 2147483647", "answer 80000000[16], field <too big>"}},
        WorkingRow{"LargestShown",
                   calculator("7FFFFFFF", "16", Operation::Add, "0", "16", "10"),
                   {"expand 7FFFFFFF[16] = 7*16^7 + F(15)*16^6 + F(15)*16^5 + F(15)*16^4 + F(15)*16^3 + "
                    "F(15)*16^2 + F(15)*16^1 + F(15)*16^0 = 7*268435456 + 15*16777216 + 15*1048576 + "
                    "15*65536 + 15*4096 + 15*256 + 15*16 + 15*1 = 1879048192 + 251658240 + 15728640 + 983040 "
                    "+ 61440 + 3840 + 240 + 15 = 2147483647",
                    "expand 0[16] = 0*16^0 = 0*1 = 0 = 0", "2147483647 + 0 = 2147483647",
                    "answer 2147483647[10], field 2147483647"}},
        // The worked examples checked by hand.
        WorkingRow{"NothingToDivideBelowTheBase",
                   converter("5", "10", "16"),
                   {"divide 5 by 16: none last 5 -> 5", "answer 5[16], field 05 +zero"}},
        WorkingRow{"CheckOfAConversionThroughTen",
                   converter("47", "10", "8"),
                   {"divide 47 by 8: 47:5r7, last 5 -> 57",
                    "check expand 57[8] = 5*8^1 + 7*8^0 = 5*8 + 7*1 = 40 + 7 = 47 == 47",
                    "answer 57[8], field 57"}},
        WorkingRow{"ColumnSumInSeven",
                   calculator("6543", "7", Operation::Add, "666", "7", "7"),
                   {"expand 6543[7] = 6*7^3 + 5*7^2 + 4*7^1 + 3*7^0 = 6*343 + 5*49 + 4*7 + 3*1 = 2058 + 245 "
                    "+ 28 + 3 = 2334",
                    "expand 666[7] = 6*7^2 + 6*7^1 + 6*7^0 = 6*49 + 6*7 + 6*1 = 294 + 42 + 6 = 342",
                    "2334 + 342 = 2676",
                    "divide 2676 by 7: 2676:382r2 382:54r4 54:7r5 7:1r0, last 1 -> 10542", "columns",
                    "sum 6543 + 666 in 7: 3+6=9:2c 4+6+c=11:4c 5+6+c=12:5c 6+_+c=7:0c _+_+c=1:1 -> 10542",
                    "answer 10542[7], field 10542"}},
        WorkingRow{"ColumnSumInHex",
                   calculator("9AF", "16", Operation::Add, "FE7", "16", "16"),
                   {"expand 9AF[16] = 9*16^2 + A(10)*16^1 + F(15)*16^0 = 9*256 + 10*16 + 15*1 = 2304 + 160 + "
                    "15 = 2479",
                    "expand FE7[16] = F(15)*16^2 + E(14)*16^1 + 7*16^0 = 15*256 + 14*16 + 7*1 = 3840 + 224 + "
                    "7 = 4071",
                    "2479 + 4071 = 6550", "divide 6550 by 16: 6550:409r6 409:25r9 25:1r9, last 1 -> 1996",
                    "columns", "sum 9AF + FE7 in 16: F+7=22:6c A+E+c=25:9c 9+F+c=25:9c _+_+c=1:1 -> 1996",
                    "answer 1996[16], field 1996"}},
        WorkingRow{
            "ColumnSumInTwo",
            calculator("1011", "2", Operation::Add, "110", "2", "2"),
            {"expand 1011[2] = 1*2^3 + 0*2^2 + 1*2^1 + 1*2^0 = 1*8 + 0*4 + 1*2 + 1*1 = 8 + 0 + 2 + 1 = 11",
             "expand 110[2] = 1*2^2 + 1*2^1 + 0*2^0 = 1*4 + 1*2 + 0*1 = 4 + 2 + 0 = 6", "11 + 6 = 17",
             "divide 17 by 2: 17:8r1 8:4r0 4:2r0 2:1r0, last 1 -> 10001", "columns",
             "sum 1011 + 110 in 2: 1+0=1:1 1+1=2:0c 0+1+c=2:0c 1+_+c=2:0c _+_+c=1:1 -> 10001",
             "answer 10001[2], field 10001"}},
        WorkingRow{"BorrowAcrossZerosInHex",
                   calculator("A000", "16", Operation::Subtract, "1F", "16", "16"),
                   {"expand A000[16] = A(10)*16^3 + 0*16^2 + 0*16^1 + 0*16^0 = 10*4096 + 0*256 + 0*16 + 0*1 "
                    "= 40960 + 0 + 0 + 0 = 40960",
                    "expand 1F[16] = 1*16^1 + F(15)*16^0 = 1*16 + 15*1 = 16 + 15 = 31", "40960 - 31 = 40929",
                    "divide 40929 by 16: 40929:2558r1 2558:159r14(E) 159:9r15(F), last 9 -> 9FE1", "columns",
                    "difference A000 - 1F in 16: 0<3=16-F=1 p15-1=14 p15-_=15 l9-_=9 -> 9FE1",
                    "answer 9FE1[16], field 9FE1"}},
        WorkingRow{
            "BorrowAcrossZerosInTwo",
            calculator("10000000", "2", Operation::Subtract, "1", "2", "2"),
            {"expand 10000000[2] = 1*2^7 + 0*2^6 + 0*2^5 + 0*2^4 + 0*2^3 + 0*2^2 + 0*2^1 + 0*2^0 = 1*128 + "
             "0*64 + 0*32 + 0*16 + 0*8 + 0*4 + 0*2 + 0*1 = 128 + 0 + 0 + 0 + 0 + 0 + 0 + 0 = 128",
             "expand 1[2] = 1*2^0 = 1*1 = 1 = 1", "128 - 1 = 127",
             "divide 127 by 2: 127:63r1 63:31r1 31:15r1 15:7r1 7:3r1 3:1r1, last 1 -> 1111111", "columns",
             "difference 10000000 - 1 in 2: 0<7=2-1=1 p1-_=1 p1-_=1 p1-_=1 p1-_=1 p1-_=1 p1-_=1 l0-_=0 -> "
             "1111111",
             "answer 1111111[2], field 1111111"}},
        WorkingRow{"LenderBorrowsInItsTurn",
                   calculator("110", "8", Operation::Subtract, "11", "8", "8"),
                   {"expand 110[8] = 1*8^2 + 1*8^1 + 0*8^0 = 1*64 + 1*8 + 0*1 = 64 + 8 + 0 = 72",
                    "expand 11[8] = 1*8^1 + 1*8^0 = 1*8 + 1*1 = 8 + 1 = 9", "72 - 9 = 63",
                    "divide 63 by 8: 63:7r7, last 7 -> 77", "columns",
                    "difference 110 - 11 in 8: 0<1=8-1=7 l0<2=8-1=7 l0-_=0 -> 77", "answer 77[8], field 77"}},
        WorkingRow{"LongMultiplicationInHex",
                   calculator("FF", "16", Operation::Multiply, "FF", "16", "16"),
                   {"expand FF[16] = F(15)*16^1 + F(15)*16^0 = 15*16 + 15*1 = 240 + 15 = 255",
                    "expand FF[16] = F(15)*16^1 + F(15)*16^0 = 15*16 + 15*1 = 240 + 15 = 255",
                    "255 * 255 = 65025",
                    "divide 65025 by 16: 65025:4064r1 4064:254r0 254:15r14(E), last 15(F) -> FE01", "columns",
                    "product FF * FF in 16: FF*F: F*F=225:1c14 F*F+14=239:Fc14 -> EF1 | FF*F<<1: "
                    "F*F=225:1c14 F*F+14=239:Fc14 -> EF1 |sum EF10 + EF1 in 16: 0+1=1:1 1+F=16:0c "
                    "F+E+c=30:Ec E+_+c=15:F -> FE01 | -> FE01",
                    "answer FE01[16], field FE01"}},
        WorkingRow{"CapitalsSaidOnce",
                   calculator("ff", "16", Operation::Add, "a", "16", "16"),
                   {"capitals ff[16] -> FF",
                    "expand FF[16] = F(15)*16^1 + F(15)*16^0 = 15*16 + 15*1 = 240 + 15 = 255",
                    "capitals a[16] -> A", "expand A[16] = A(10)*16^0 = 10*1 = 10 = 10", "255 + 10 = 265",
                    "divide 265 by 16: 265:16r9 16:1r0, last 1 -> 109", "columns",
                    "sum FF + A in 16: F+A=25:9c F+_+c=16:0c _+_+c=1:1 -> 109", "answer 109[16], field 109"}},
        // No working: a failed run, or texts longer than their fields.
        WorkingRow{"FailedRun", converter("2", "2", "10"), {}},
        WorkingRow{"FirstSmaller", calculator("3", "10", Operation::Subtract, "5", "10", "10"), {}},
        WorkingRow{"LongerThanTheNumberField", converter("0000000001", "10", "2"), {}},
        WorkingRow{
            "LongerThanAnOperandField", calculator("000000001", "10", Operation::Add, "1", "10", "2"), {}},
        WorkingRow{"LongerThanABaseField", converter("1", "010", "2"), {}}),
    rowName<WorkingRow>);
// NOLINTEND(bugprone-suspicious-missing-comma)

// Eight partial products of base 2: added as seven running sums, each the next row over the sum so far,
// every carry 0 or 1.
TEST(WorkingColumns, ManyPartialProductsAddedAsRunningSums) {
    // 255 times 255. Every digit of the second number is 1, so none of the eight rows is 0 and
    // none drops out of the sums.
    const auto w = workingOf(calculator("11111111", "2", Operation::Multiply, "11111111", "2", "2"));
    ASSERT_TRUE(w);
    // Looks through the steps for the column product. The pointer leads into the working held by
    // w, which outlives it; a null pointer means there is no such step.
    const auto* product = [&]() -> const working::ColumnProduct* {
        for (const auto& step : w->steps)
            if (const auto* p = std::get_if<working::ColumnProduct>(&step))
                return p;
        return nullptr;
    }();
    ASSERT_TRUE(product);
    // The sizes are asserted before anything is indexed, so a shorter list ends the test here
    // instead of being read beyond its end.
    ASSERT_EQ(product->partials.size(), 8U);
    for (const auto& partial : product->partials)
        EXPECT_EQ(partial.product, "11111111") << "a digit 1 gives the number itself";
    // Eight rows take seven additions, as the first row is where the running sum starts.
    ASSERT_EQ(product->sums.size(), 7U);
    // The second row, moved one place to the left, is the upper number: 510 + 255 = 765, which is
    // 1011111101 in base 2.
    EXPECT_EQ(product->sums[0].first, "111111110");
    EXPECT_EQ(product->sums[0].second, "11111111");
    EXPECT_EQ(product->sums[0].result, "1011111101");
    // The next sum takes the third row, moved two places, over the result just checked; this is
    // the link from one sum to the next.
    EXPECT_EQ(product->sums[1].first, "1111111100");
    EXPECT_EQ(product->sums[1].second, "1011111101");
    // With two numbers in each sum, the carry cannot pass 1. Eight rows of ones added in a single
    // column could give larger ones, which this rules out.
    for (const auto& sum : product->sums)
        for (const auto& place : sum.places)
            EXPECT_LE(place.carryOut, 1);
    // 65025 = 65536 - 512 + 1, hence seven ones, eight zeros and a one.
    EXPECT_EQ(product->result, "1111111000000001");
    // The answer is reached through another step, the ladder, so this also compares the two ways.
    EXPECT_EQ(working::answerOf(*w).digits, "1111111000000001");
}

// A factor 0: every row is 0, none is added, the product is 0.
TEST(WorkingColumns, ZeroFactorGivesNoRows) {
    // The zero is the first number and the second has one digit 0 and one digit F, so both ways to
    // a row of 0 occur.
    const auto w = workingOf(calculator("0", "16", Operation::Multiply, "F0", "16", "16"));
    ASSERT_TRUE(w);
    // In this working the column product stands directly before the answer. std::get throws if
    // another kind of step is there, and the test then fails.
    const auto& product = std::get<working::ColumnProduct>(w->steps[w->steps.size() - 2]);
    ASSERT_EQ(product.partials.size(), 2U);
    // This row is 0 because the digit of F0 is 0; the next one is 0 because F is multiplied by the
    // number 0.
    EXPECT_EQ(product.partials[0].product, "0");
    EXPECT_EQ(product.partials[1].product, "0");
    // Rows of 0 are not added, and with no row left there is no sum; the product is then 0 without
    // any addition.
    EXPECT_TRUE(product.sums.empty());
    EXPECT_EQ(product.result, "0");
    // The check must accept this form too, where it starts its running sum from "0" for want of
    // rows.
    EXPECT_EQ(workingcheck::broken(*w, panelOf(calculator("0", "16", Operation::Multiply, "F0", "16", "16"))),
              "");
}

// ---- the check catches a wrong number ----

template <class S> S& stepOf(Working& w) {
    // Gives the first step of the type for changing in place. In a calculation with two
    // expansions, that is the one of the first number. The reference points into the list of
    // steps, so it must not be used after a step has been added or removed.
    for (auto& step : w.steps)
        if (auto* s = std::get_if<S>(&step))
            return *s;
    // Ends the test with a failure when a row wants to spoil a step its working does not have;
    // otherwise nothing would be changed.
    throw std::logic_error("no such step");
}

// A sound run and one change that makes it wrong, used to prove that the check notices.
struct Fault {
    const char* name;
    Fields fields;
    // A plain function pointer: a lambda given here must not capture anything.
    void (*spoil)(Working&);
};
// Same purpose as for the table's rows: a failure names the fault and does not dump bytes.
void PrintTo(const Fault& row, std::ostream* os) {
    *os << row.name;
}

class WorkingCheckTest : public testing::TestWithParam<Fault> {};

TEST_P(WorkingCheckTest, FindsTheFault) {
    const auto& row = GetParam();
    auto w = workingOf(row.fields);
    ASSERT_TRUE(w);
    // The working has to pass before it is changed. Otherwise the refusal below could come from
    // something other than the fault.
    ASSERT_EQ(workingcheck::broken(*w, panelOf(row.fields)), "") << "sound before it is spoilt";
    // Only the working is changed. The panel's outcome is computed anew from the fields and stays
    // right.
    row.spoil(*w);
    // Any message will do; which of the checks speaks first is not fixed by this test.
    EXPECT_NE(workingcheck::broken(*w, panelOf(row.fields)), "");
}

// Has a carry out of each of its four lower places, and a fifth place that consists of the carry
// alone.
const Fields kSum = calculator("6543", "7", Operation::Add, "666", "7", "7");
// The lowest place borrows from place 3 across two zeros, so lender, passed places and changed
// digit are all there to be spoilt.
const Fields kDifference = calculator("A000", "16", Operation::Subtract, "1F", "16", "16");
// Gives two rows with digit products and carries of 14, and one running sum.
const Fields kProduct = calculator("FF", "16", Operation::Multiply, "FF", "16", "16");
// A conversion from 10 with several divisions and a check step just before the answer.
const Fields kLadder = converter("47", "10", "2");

// Each row changes one idea and leaves the rest sound. Some changes keep a plausible number: a
// total of 12 is 9 written in base 7, where the decimal total is wanted; a lender of 1 is the next
// place, which is a zero and cannot lend; a value of 10 is the digit A before it lent. The check
// step is removed as the last but one, since the answer closes the list.
INSTANTIATE_TEST_SUITE_P(
    Faults, WorkingCheckTest,
    testing::Values(
        Fault{"Weight", converter("2F", "16", "10"),
              [](Working& w) { stepOf<working::Expansion>(w).terms[0].weight = 15; }},
        Fault{"LadderGoesOnToZero", kLadder,
              [](Working& w) {
                  // Carries the ladder one division further, 1:0r1, and adapts the last quotient
                  // and the digits to it. The arithmetic is right; what is wrong is that 1,
                  // already below 2, was divided.
                  auto& s = stepOf<working::Ladder>(w);
                  s.rows.push_back({1, 0, 1, '1'});
                  s.last = 0;
                  s.lastDigit = '0';
                  s.digits = "0101111";
              }},
        Fault{"DividesBelowTheBase", converter("5", "10", "16"),
              [](Working& w) {
                  // 5 = 0*16 + 5 is a correct division, yet a value below the base is to have no
                  // row.
                  stepOf<working::Ladder>(w).rows.push_back({5, 0, 5, '5'});
              }},
        Fault{"CheckMissing", kLadder, [](Working& w) { w.steps.erase(w.steps.end() - 2); }},
        Fault{"SumTotalInTheBase", kSum,
              [](Working& w) { stepOf<working::ColumnSum>(w).places[0].total = 12; }},
        Fault{"SumCarryDropped", kSum,
              [](Working& w) {
                  // Spoils the place that holds only the carry. Total and digit are changed along
                  // with it, so the place agrees with itself; the carry out of the place before
                  // still says 1.
                  auto& s = stepOf<working::ColumnSum>(w);
                  s.places[4].carryIn = 0;
                  s.places[4].total = 0;
                  s.places[4].digit = '0';
              }},
        Fault{"BorrowFromTheNextPlace", kDifference,
              [](Working& w) { stepOf<working::ColumnDifference>(w).places[0].lender = 1; }},
        Fault{"ZeroNotPassedOver", kDifference,
              [](Working& w) { stepOf<working::ColumnDifference>(w).places[1].passed = false; }},
        Fault{"LenderKeepsItsDigit", kDifference,
              [](Working& w) { stepOf<working::ColumnDifference>(w).places[3].value = 10; }},
        Fault{"DigitProductCarry", kProduct,
              [](Working& w) { stepOf<working::ColumnProduct>(w).partials[0].digits[0].carryOut = 13; }},
        Fault{"RunningSumPlace", kProduct,
              [](Working& w) { stepOf<working::ColumnProduct>(w).sums[0].places[1].carryOut = 0; }},
        Fault{"RowsAddedInOneLine", kProduct,
              [](Working& w) { stepOf<working::ColumnProduct>(w).sums.clear(); }},
        Fault{"AnswerWithItsZero", converter("5", "10", "16"),
              [](Working& w) { std::get<working::Answer>(w.steps.back()).digits = "05"; }},
        Fault{"TooBigWithoutItsValue", calculator("FFFF", "16", Operation::Multiply, "FFFF", "16", "16"),
              [](Working& w) { std::get<working::Answer>(w.steps.back()).digits = ""; }},
        Fault{"SmallLettersUnsaid", converter("ff", "16", "10"),
              [](Working& w) { w.steps.erase(w.steps.begin()); }}),
    rowName<Fault>);

// ---- the property: every pair of bases, many values ----

// The working's answer is the panel's result, and every step holds, for values written in every base
// (as the panel writes them, in lower case, with leading zeros), converted to every base.
TEST(WorkingProperty, ConversionsBetweenEveryPairOfBases) {
    // A fixed seed makes a run repeatable with the same standard library. The distributions may
    // give other numbers with another library, so no expectation rests on a particular value.
    std::mt19937_64 rng(7);
    int checked = 0;
    for (int from = 2; from <= 16; ++from) {
        // Every value the field holds in base `from` is below from^9 (from^7 above 10).
        const std::uint64_t below = workingcheck::power(from, from > 10 ? 7 : 9);
        // Three sorts of values: 0 to 69, which include the values around every base where the
        // added zero comes and goes; random ones over the whole range; and the largest.
        std::vector<std::uint64_t> values;
        for (std::uint64_t v = 0; v < 70; ++v)
            values.push_back(v);
        // In base 2 the range is only 0 to 511, so values may occur twice there, which costs time
        // but changes nothing.
        for (int i = 0; i < 60; ++i)
            values.push_back(std::uniform_int_distribution<std::uint64_t>(0, below - 1)(rng));
        // The largest value is a field full of the highest digit: 511 in base 2 is nine ones.
        values.push_back(below - 1);
        for (const std::uint64_t value : values) {
            std::string digits = workingcheck::digitsOf(value, from);
            // The first form is in capitals without leading zeros.
            std::vector<std::string> texts{digits};
            // Lower case brings the capitals step into play. For a value without letters this text
            // equals the first one and is simply run twice.
            std::string lower = digits;
            // In ASCII the capitals come after the digits, so the comparison with 'A' leaves 0 to
            // 9 as they are.
            for (char& c : lower)
                c = static_cast<char>(c >= 'A' ? c - 'A' + 'a' : c);
            texts.push_back(lower);
            // Two zeros are put in front only where they still fit in the field, seven characters
            // above base 10 and nine otherwise; a longer text would have no working, and the
            // assertion below would fail.
            if (digits.size() + 2 <= (from > 10 ? 7U : 9U))
                texts.push_back("00" + digits);
            for (const auto& text : texts) {
                // The target runs over the source's own base as well, so the same-base step is
                // covered too.
                for (int to = 2; to <= 16; ++to) {
                    // Named strings and not temporaries, because Fields keeps only views of them
                    // and they are read again by panelOf.
                    const std::string fromText = std::to_string(from);
                    const std::string toText = std::to_string(to);
                    const Fields f = converter(text, fromText, toText);
                    const auto w = workingOf(f);
                    // An assertion ends the whole test at the first failure, so the message names
                    // text and bases to find the case again.
                    ASSERT_TRUE(w) << text << " from " << from << " to " << to;
                    ASSERT_EQ(workingcheck::broken(*w, panelOf(f)), "")
                        << text << " from " << from << " to " << to;
                    ++checked;
                }
            }
        }
    }
    // Goes into the test report as a figure; the expectation after it sets the floor.
    RecordProperty("workings", checked);
    // 15 bases with 131 values, two texts at least and 15 targets make 58950 workings even before
    // the leading zeros, so a count below the floor means that a loop has been cut short.
    EXPECT_GT(checked, 50000);
}

// The same for calculations: every pair of operand bases, every result base, each operation, operands
// small, random and at the fields' largest.
TEST(WorkingProperty, CalculationsOverEveryBase) {
    // Its own generator with its own seed, so a change to the values of another test does not
    // shift the operands here.
    std::mt19937_64 rng(11);
    int checked = 0;
    for (int a = 2; a <= 16; ++a) {
        for (int b = 2; b <= 16; ++b) {
            // Rounds: zero beside a small value, two small values, two of any size, both the fields' largest.
            for (int round = 0; round < 4; ++round) {
                // Reads the round from the loop around it; base and zero are what differs between
                // the two operands.
                const auto pick = [&](int base, bool zero) -> std::uint64_t {
                    // The limit is the first value with nine digits, so everything below it fits
                    // an operand. In base 16 it is 2^32.
                    const std::uint64_t limit = workingcheck::power(base, 8); // eight digits
                    // The largest operand is eight times the highest digit; in base 2 that is
                    // 11111111, or 255.
                    if (round == 3)
                        return limit - 1;
                    // Only the first operand of the first round asks for zero. With any other
                    // second value its subtraction fails, which covers the runs without a working.
                    if (zero)
                        return 0;
                    // Up to 200 stays within eight digits in every base, as even base 2 reaches
                    // 255 with them.
                    return std::uniform_int_distribution<std::uint64_t>(0, round < 2 ? 200 : limit - 1)(rng);
                };
                // Drawn in two separate statements, so the order of the draws is fixed; inside one
                // call's arguments it would not be.
                const std::uint64_t x = pick(a, round == 0);
                const std::uint64_t y = pick(b, false);
                const std::string first = workingcheck::digitsOf(x, a);
                const std::string second = workingcheck::digitsOf(y, b);
                // All three operations get the same operands, and within one round a subtraction
                // can fail where the other two succeed.
                for (const Operation op : {Operation::Add, Operation::Subtract, Operation::Multiply}) {
                    for (int to = 2; to <= 16; ++to) {
                        // Kept in named strings for the views in Fields, which are used for both
                        // the panel and the working.
                        const std::string aText = std::to_string(a);
                        const std::string bText = std::to_string(b);
                        const std::string toText = std::to_string(to);
                        const Fields f = calculator(first, aText, op, second, bText, toText);
                        const panels::Outcome panel = panelOf(f);
                        const auto w = workingOf(f);
                        // Compares in both directions: a successful run must have a working, and a
                        // failed one must have none.
                        ASSERT_EQ(w.has_value(), !panel.failure) << first << " " << second;
                        // A failed run has been judged by the line above; there is nothing further
                        // to look at and it is not counted.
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
    RecordProperty("workings", checked);
    // The loops make 225 pairs of bases, 4 rounds, 3 operations and 15 targets, 40500 runs. Failed
    // subtractions are not counted, so the floor is set well below that.
    EXPECT_GT(checked, 20000);
}

// Column work in every base other than 10, where all three bases are one.
TEST(WorkingProperty, ColumnWorkInEveryBase) {
    std::mt19937_64 rng(13);
    int checked = 0;
    for (int base = 2; base <= 16; ++base) {
        // Base 10 is left out because no column work is shown there, and the expectation at the
        // end of the loop would fail.
        if (base == 10)
            continue;
        // One text serves for all three base fields, which is the condition for column work.
        const std::string b = std::to_string(base);
        for (int round = 0; round < 300; ++round) {
            // The first hundred rounds stay below 64, the next hundred have up to four digits and
            // the last up to eight. Small operands make borrows, zeros and short rows likely, long
            // ones the chains of carries and results that are too big.
            const std::uint64_t limit = round < 100 ? 64 : workingcheck::power(base, round < 200 ? 4 : 8);
            const std::string first =
                workingcheck::digitsOf(std::uniform_int_distribution<std::uint64_t>(0, limit - 1)(rng), base);
            const std::string second =
                workingcheck::digitsOf(std::uniform_int_distribution<std::uint64_t>(0, limit - 1)(rng), base);
            for (const Operation op : {Operation::Add, Operation::Subtract, Operation::Multiply}) {
                // The result's base is that of the operands; a different one would turn the column
                // work off.
                const Fields f = calculator(first, b, op, second, b, b);
                const panels::Outcome panel = panelOf(f);
                const auto w = workingOf(f);
                // A subtraction with the smaller number first has no working and is passed over.
                if (!w)
                    continue;
                ASSERT_EQ(workingcheck::broken(*w, panel), "") << first << " op " << second << " in " << base;
                // Looks for any of the three kinds of column step in the list, without regard to
                // which operation it belongs to.
                const bool columns =
                    std::any_of(w->steps.begin(), w->steps.end(), [](const working::Step& s) {
                        return std::holds_alternative<working::ColumnSum>(s) ||
                               std::holds_alternative<working::ColumnDifference>(s) ||
                               std::holds_alternative<working::ColumnProduct>(s);
                    });
                // The check above already demands column work here. Stated once more on the steps
                // themselves, it does not depend on the checker's own rule.
                EXPECT_TRUE(columns) << "column work in one base, a result too big to show included";
                ++checked;
            }
        }
    }
    // Reported only; unlike the two properties before, no smallest number is set here.
    RecordProperty("workings", checked);
}

// ---- history lines ----

struct LineRow {
    // One recorded line and, where it can be read back, the fields of the run it stands for.
    const char* name;
    std::u16string_view line;
    std::optional<Fields> fields; // nullopt: no working
};
// Prints the name, since the line itself may hold characters that a terminal cannot show.
void PrintTo(const LineRow& row, std::ostream* os) {
    *os << row.name;
}

// Binds the suite to its kind of row and shares no state between the tests.
class HistoryLineTest : public testing::TestWithParam<LineRow> {};

TEST_P(HistoryLineTest, IsReadBackOnlyWhereItComputesTheSame) {
    const auto& row = GetParam();
    const auto w = working::ofHistoryLine(row.line);
    // Rows without fields are lines that have to be refused, so they end before the optional is
    // dereferenced.
    if (!row.fields) {
        EXPECT_FALSE(w) << "a line that is not the program's own gets no working";
        return;
    }
    ASSERT_TRUE(w);
    // Compares whole workings, every step with all its members, and not just the answers. The
    // right-hand side is dereferenced without a test, so a row with fields must name a run that
    // succeeds.
    EXPECT_EQ(*w, *workingOf(*row.fields)) << "the working of the run the line records";
}

// The first rows are lines as the program writes them, with a base such as 08 or a space before
// the 8 kept as typed. Those after them are refused, several for a single difference: 254 for 255,
// a result in small letters, 5 where 05 is written, a space at either end. The rest are runs that
// fail, texts longer than their fields, and texts that are no result line at all.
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
