// SPDX-License-Identifier: MIT
// The history line: the exact line the main window appends for each form, the same fields read back
// from it, and what the reader makes of lines the program never writes.

#include "historyline.h"

#include "printable.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <variant>

namespace {

using historyline::Calculation;
using historyline::Conversion;
using historyline::Line;
using numerals::Operation;

} // namespace

namespace historyline {
// Read by GoogleTest when fields differ.
void PrintTo(const Conversion& line, std::ostream* os) {
    *os << printable::quoted(line.number) << " from " << printable::quoted(line.from) << " is "
        << printable::quoted(line.result) << " in " << printable::quoted(line.to);
}
// GoogleTest finds this overload by argument-dependent lookup, so it has to sit in the namespace
// of Calculation. The operation comes out as its enumerator's number, not as the sign used in the
// line.
void PrintTo(const Calculation& line, std::ostream* os) {
    *os << printable::quoted(line.first) << " in " << printable::quoted(line.firstBase) << " operation "
        << static_cast<int>(line.operation) << ' ' << printable::quoted(line.second) << " in "
        << printable::quoted(line.secondBase) << " is " << printable::quoted(line.result) << " in "
        << printable::quoted(line.resultBase);
}
} // namespace historyline

namespace {

// Gives each row's own name to GoogleTest as the last part of the test name, as in
// Forms/WrittenLineTest.IsWrittenExactly/Converter. Names must therefore be unique within a table
// and hold no spaces or punctuation.
template <class Row> std::string rowName(const testing::TestParamInfo<Row>& info) {
    return std::string(info.param.name);
}

// The generic lambda is compiled once for each form Line can hold, so overload resolution picks
// the matching write. A form added to Line without a write that takes it stops the build here.
std::u16string written(const Line& line) {
    return std::visit([](const auto& form) { return historyline::write(form); }, line);
}

// ---- the program's own lines ----

struct LineRow {
    const char* name;
    Line fields;
    // A view is enough because the rows point at string literals, which live as long as the
    // program.
    std::u16string_view line;
};
void PrintTo(const LineRow& row, std::ostream* os) {
    *os << printable::quoted(row.line);
}

class WrittenLineTest : public testing::TestWithParam<LineRow> {};

// Pins the text character by character. The round trip below would still pass if writer and reader
// changed their format together; this test would not.
TEST_P(WrittenLineTest, IsWrittenExactly) {
    EXPECT_EQ(written(GetParam().fields), GetParam().line);
}

// Feeds the writer's own output to the reader. An empty optional never equals a Line, so a line
// the reader refuses fails here just as a wrong field does.
TEST_P(WrittenLineTest, ReadsBackItsFields) {
    EXPECT_EQ(historyline::read(written(GetParam().fields)), GetParam().fields);
}

// Bases are texts, not numbers: "08" and " 8" must come out and read back as typed, so 7 from "08"
// gives 7[08] = 111[2]. The same holds for the zero in 05[8] and the letter case of ff.
INSTANTIATE_TEST_SUITE_P(
    Forms, WrittenLineTest,
    testing::Values(
        LineRow{"Converter", Conversion{u"ff", u"16", u"255", u"10"}, u"ff[16] = 255[10]"},
        LineRow{"ConverterLeadingZero", Conversion{u"5", u"10", u"05", u"8"}, u"5[10] = 05[8]"},
        LineRow{"ConverterBaseAsTyped", Conversion{u"7", u"08", u"111", u"2"}, u"7[08] = 111[2]"},
        LineRow{"ConverterBaseWithSpace", Conversion{u"7", u" 8", u"111", u"2"}, u"7[ 8] = 111[2]"},
        LineRow{"ConverterLongest", Conversion{u"123456789", u"10", u"75BCD15", u"16"},
                u"123456789[10] = 75BCD15[16]"},
        LineRow{"CalculatorAdd", Calculation{u"1", u"2", Operation::Add, u"1", u"2", u"10", u"2"},
                u"1[2] + 1[2] = 10[2]"},
        LineRow{"CalculatorSubtract",
                Calculation{u"FF", u"16", Operation::Subtract, u"1", u"10", u"FE", u"16"},
                u"FF[16] - 1[10] = FE[16]"},
        LineRow{"CalculatorMultiply",
                Calculation{u"ff", u"16", Operation::Multiply, u"1f", u"16", u"1EE1", u"16"},
                u"ff[16] * 1f[16] = 1EE1[16]"},
        LineRow{"CalculatorLeadingZero",
                Calculation{u"3", u"10", Operation::Subtract, u"3", u"10", u"00", u"2"},
                u"3[10] - 3[10] = 00[2]"},
        LineRow{"CalculatorLongestResult",
                Calculation{u"7FFFFFFF", u"16", Operation::Add, u"0", u"16", u"2147483647", u"10"},
                u"7FFFFFFF[16] + 0[16] = 2147483647[10]"}),
    rowName<LineRow>);

// ---- any line ----

struct ReadRow {
    const char* name;
    std::u16string_view line;
    // Holds the form as well as the texts: a Conversion and a Calculation never compare equal,
    // whatever their fields.
    std::optional<Line> expected; // nullopt: in neither form
};
void PrintTo(const ReadRow& row, std::ostream* os) {
    *os << printable::quoted(row.line);
}

class ReadLineTest : public testing::TestWithParam<ReadRow> {};

// One comparison covers both kinds of row, since two empty optionals are equal and an empty one
// differs from any Line.
TEST_P(ReadLineTest, GivesItsFieldsOrNothing) {
    EXPECT_EQ(historyline::read(GetParam().line), GetParam().expected);
}

// In "1[2] +  1[2] = 10[2]" the sign takes one space on each side, so the extra space stays in the
// second number as " 1". The line must also end at its last ']': one trailing space is enough to
// give nothing.
INSTANTIATE_TEST_SUITE_P(
    Lines, ReadLineTest,
    testing::Values(
        // The reader takes the texts as they stand; whether they compute is the working's to say.
        ReadRow{"WrongResult", u"ff[16] = 254[10]", Conversion{u"ff", u"16", u"254", u"10"}},
        ReadRow{"EmptyTexts", u"[] = []", Conversion{}},
        ReadRow{"CalculationWrongResult", u"1[2] + 1[2] = 11[2]",
                Calculation{u"1", u"2", Operation::Add, u"1", u"2", u"11", u"2"}},
        // A number runs to the first '[', a base to the first ']'.
        ReadRow{"BracketInNumber", u"a]b[16] = 1[2]", Conversion{u"a]b", u"16", u"1", u"2"}},
        ReadRow{"BracketInBase", u"1[1[6] = 1[2]", Conversion{u"1", u"1[6", u"1", u"2"}},
        ReadRow{"SpaceBeforeSecondNumber", u"1[2] +  1[2] = 10[2]",
                Calculation{u"1", u"2", Operation::Add, u" 1", u"2", u"10", u"2"}},
        ReadRow{"Empty", u"", std::nullopt},
        ReadRow{"Placeholder", u"Здесь будут выводиться результаты ваших подсчетов.", std::nullopt},
        ReadRow{"Footer", u"Tallirex - ver2.0", std::nullopt},
        ReadRow{"Unclosed", u"ff[16] = 255[10", std::nullopt}, ReadRow{"NoResult", u"ff[16]", std::nullopt},
        ReadRow{"TrailingSpace", u"ff[16] = 255[10] ", std::nullopt},
        ReadRow{"NoSpacesAroundEquals", u"ff[16]=255[10]", std::nullopt},
        ReadRow{"UnknownOperation", u"3[10] / 5[10] = 00[10]", std::nullopt},
        ReadRow{"NoSpacesAroundSign", u"1[2]+1[2] = 10[2]", std::nullopt},
        ReadRow{"CalculationWithoutResult", u"1[2] + 1[2]", std::nullopt},
        ReadRow{"ConversionWithSecondResult", u"1[2] = 1[2] = 1[2]", std::nullopt}),
    rowName<ReadRow>);

} // namespace
