// SPDX-License-Identifier: MIT
#include "working.h"

#include "historyline.h"
#include "panels.h"

#include <algorithm>
#include <utility>

namespace working {

namespace {

using numerals::DigitChar;
using numerals::Operation;

// Cuts at the first character that isn't '0' but leaves one digit standing: "007" gives "7", while
// "000" and an empty text both give "0", as neither has such a character.
std::string withoutLeadingZeros(std::string_view digits) {
    const auto first = digits.find_first_not_of('0');
    return first == std::string_view::npos ? std::string("0") : std::string(digits.substr(first));
}

// Works on its own copy, so the caller keeps the text as typed. Only a to f change; digits and
// capitals pass through.
std::string capitals(std::string digits) {
    for (char& c : digits)
        if (c >= 'a' && c <= 'f')
            c = static_cast<char>(c - 'a' + 'A');
    return digits;
}

// A field's text known to be number characters (ASCII) as a narrow string.
std::string narrow(std::u16string_view text) {
    return {text.begin(), text.end()};
}

// Evaluate is called with UTF-32 text here; each ASCII character keeps its value when widened.
std::u32string wide(std::string_view digits) {
    return {digits.begin(), digits.end()};
}

// '\0' marks a place the number doesn't reach (see digitAt) and counts as 0, so the column loops
// need no case for numbers of unequal length.
int valueOf(char digit) {
    return digit == '\0' ? 0 : numerals::DigitOf(static_cast<unsigned char>(digit));
}

// Callers pass a value from 0 to base − 1: a remainder, a group's value, a carry or a difference.
// A negative value would become a huge one in the cast.
char digitOf(int value) {
    return DigitChar(static_cast<std::uint64_t>(value));
}

// 2 to 1, 4 to 2, 8 to 3, 16 to 4; 0 for a base that is no power of two.
int bitsPerDigit(int base) {
    switch (base) {
    case 2:
        return 1;
    case 4:
        return 2;
    case 8:
        return 3;
    case 16:
        return 4;
    default:
        // conversion() reads 0 as "no groups possible" and tests for it before calling groupsWay.
        return 0;
    }
}

// The number in capitals, with the step that says so where it was typed with small letters.
Numeral inCapitals(Of of, const Numeral& typed, std::vector<Step>& steps) {
    Numeral upper{capitals(typed.digits), typed.base};
    // The bases are equal by construction, so the letters alone decide: "ff" adds a step, "FF"
    // adds none.
    if (upper != typed)
        steps.emplace_back(Capitals{of, typed, upper.digits});
    return upper;
}

// Walks from the first digit to the last; power starts at the digit count and drops before use, so
// the last digit gets power 0. "1F" in base 16 gives 1 · 16 + 15 · 1 = 31.
Expansion expansion(Of of, const Numeral& number) {
    Expansion step{of, number, {}, 0};
    const auto base = static_cast<std::uint64_t>(number.base);
    int power = static_cast<int>(number.digits.size());
    for (const char digit : number.digits) {
        --power;
        // Worked out in whole numbers rather than with a floating-point power, so it stays exact
        // while base^power fits 64 bits. For power 0 the loop doesn't run and the weight is 1.
        std::uint64_t weight = 1;
        for (int i = 0; i < power; ++i)
            weight *= base;
        const int value = valueOf(digit);
        step.terms.push_back({digit, value, power, weight, static_cast<std::uint64_t>(value) * weight});
        step.value += step.terms.back().product;
    }
    return step;
}

// step.last starts as the value itself and shrinks to the first digit. 300 in base 16: 300 = 18 ·
// 16 + 12, 18 = 1 · 16 + 2, last is 1, so the digits read "12C".
Ladder ladder(Of of, std::uint64_t value, int base) {
    Ladder step{of, value, base, {}, value, '0', {}};
    const auto divisor = static_cast<std::uint64_t>(base);
    // Needs a base of at least 2: dividing by 1 would leave last unchanged and the loop would not
    // end.
    while (step.last >= divisor) {
        const std::uint64_t quotient = step.last / divisor;
        const auto remainder = static_cast<int>(step.last % divisor);
        step.rows.push_back({step.last, quotient, remainder, digitOf(remainder)});
        step.last = quotient;
    }
    step.lastDigit = DigitChar(step.last);
    step.digits.push_back(step.lastDigit);
    // The rows hold the lowest place first, so they are read backwards to write the highest first.
    for (auto row = step.rows.rbegin(); row != step.rows.rend(); ++row)
        step.digits.push_back(row->digit);
    return step;
}

// Writes each digit with exactly `bits` bits, inner zeros included, or the joined groups would
// lose their places. "2F" with 4 bits gives 0010 and 1111, joined "00101111", binary "101111".
ToBinary toBinary(const Numeral& number, int bits) {
    ToBinary step{number, bits, {}, {}, {}};
    for (const char digit : number.digits) {
        const int value = valueOf(digit);
        std::string group;
        for (int bit = bits - 1; bit >= 0; --bit)
            group.push_back((value >> bit) & 1 ? '1' : '0');
        step.joined += group;
        step.groups.push_back({digit, std::move(group)});
    }
    step.binary = withoutLeadingZeros(step.joined);
    return step;
}

// "1011" to base 8 has 4 bits and a width of 3, so 2 zeros go in front: 001 and 011 give 1 and 3,
// the digits "13".
FromBinary fromBinary(const std::string& binary, int base, int bits) {
    // bits is 1 to 4 here: the target is a power of two.
    const auto width = static_cast<std::size_t>(std::max(bits, 1));
    // The outer remainder turns a full width into 0, so a length that already divides evenly gets
    // no extra group of zeros.
    const std::size_t zeros = (width - binary.size() % width) % width;
    FromBinary step{binary, base, bits, static_cast<int>(zeros), {}, {}};
    const std::string padded = std::string(zeros, '0') + binary;
    std::string joined;
    for (std::size_t at = 0; at < padded.size(); at += width) {
        std::string group = padded.substr(at, width);
        int value = 0;
        for (const char bit : group)
            value = value * 2 + (bit - '0');
        // The digit is appended first because the group below takes it back from joined.back().
        joined.push_back(digitOf(value));
        step.groups.push_back({joined.back(), std::move(group)});
    }
    // A number typed in base 2 arrives with its leading zeros: "000001" to base 8 joins to "01"
    // and ends as "1".
    step.digits = withoutLeadingZeros(joined);
    return step;
}

// The digit of a number at a place counted from the right, '\0' beyond its first digit.
char digitAt(const std::string& digits, std::size_t place) {
    return place < digits.size() ? digits[digits.size() - 1 - place] : '\0';
}

// Two numbers of one base added in columns, place by place from the right.
ColumnSum columnSum(std::string first, std::string second, int base) {
    ColumnSum step{base, std::move(first), std::move(second), {}, {}};
    // The sizes come from the step, as the parameters have been moved from.
    const std::size_t width = std::max(step.first.size(), step.second.size());
    int carry = 0;
    // A carry left after the last digits keeps the loop going for one more place. "F" + "1" in
    // base 16: total 16 writes 0 and carries 1, then a place with both digits missing writes 1,
    // giving "10".
    for (std::size_t place = 0; place < width || carry != 0; ++place) {
        SumPlace at{digitAt(step.first, place), digitAt(step.second, place), carry, 0, '0', 0};
        at.total = valueOf(at.first) + valueOf(at.second) + carry;
        at.carryOut = at.total / base;
        at.digit = digitOf(at.total % base);
        carry = at.carryOut;
        step.result.insert(step.result.begin(), at.digit);
        step.places.push_back(at);
    }
    return step;
}

// The place that lends to `place`: the nearest above with a non-zero digit; the zeros between become
// base − 1. The first number is the larger, so there always is one.
std::size_t borrow(std::vector<DifferencePlace>& places, std::size_t place, int base) {
    std::size_t lender = place + 1;
    // The search has no bound of its own. It relies on first being no smaller than second, and on
    // every place's value having been filled in before the first borrow.
    while (places[lender].value == 0)
        ++lender;
    places[lender].value -= 1;
    places[lender].lent = true;
    for (std::size_t zero = place + 1; zero < lender; ++zero) {
        places[zero].value = base - 1;
        places[zero].passed = true;
    }
    return lender;
}

// first must not be below second: there is one place for each digit of first, and the top place
// has nobody to borrow from. "100" − "1" in base 2: place 0 borrows from place 2, which drops to
// 0, place 1 becomes 1, and "011" is written, giving "11".
ColumnDifference columnDifference(std::uint64_t first, std::uint64_t second, int base) {
    ColumnDifference step{base, numerals::Digits(first, base), numerals::Digits(second, base), {}, {}};
    // All values are set in a pass of their own, since a borrow reads and changes places above the
    // current one.
    for (std::size_t place = 0; place < step.first.size(); ++place) {
        DifferencePlace at;
        at.first = digitAt(step.first, place);
        at.second = digitAt(step.second, place);
        at.value = valueOf(at.first);
        step.places.push_back(at);
    }
    std::string written;
    for (std::size_t place = 0; place < step.places.size(); ++place) {
        auto& at = step.places[place];
        // Compares the value as earlier borrows left it, not the digit as written, so a place that
        // has lent may need to borrow in turn.
        at.borrows = at.value < valueOf(at.second);
        if (at.borrows)
            at.lender = borrow(step.places, place, base);
        at.top = at.value + (at.borrows ? base : 0);
        at.difference = at.top - valueOf(at.second);
        at.digit = digitOf(at.difference);
        written.insert(written.begin(), at.digit);
    }
    step.result = withoutLeadingZeros(written);
    return step;
}

// "1A" times C in base 16: 10 · 12 = 120 writes 8 and carries 7, then 1 · 12 + 7 = 19 writes 3 and
// carries 1, and the carry goes in front: "138".
PartialProduct partialProduct(const std::string& first, char digit, int shift, int base) {
    PartialProduct row{digit, valueOf(digit), shift, {}, {}};
    // The single "0", whatever the length of first, is what addRows looks for to skip the row.
    if (row.value == 0) {
        row.product = "0";
        return row;
    }
    if (row.value == 1) {
        row.product = first;
        return row;
    }
    int carry = 0;
    for (auto it = first.rbegin(); it != first.rend(); ++it) {
        DigitProduct at{*it, valueOf(*it), carry, 0, '0', 0};
        at.total = at.value * row.value + carry;
        at.carryOut = at.total / base;
        at.digit = digitOf(at.total % base);
        carry = at.carryOut;
        row.product.insert(row.product.begin(), at.digit);
        row.digits.push_back(at);
    }
    // The last carry is below the base, so it always fits one digit.
    if (carry != 0)
        row.product.insert(row.product.begin(), digitOf(carry));
    return row;
}

// The rows that are not 0 added up, each written with its shift's zeros: the later row over the sum
// so far.
void addRows(ColumnProduct& step) {
    std::string sum;
    for (const auto& row : step.partials) {
        // Catches a multiplier digit of 0 and also a first number of 0, whose rows all come out as
        // "0".
        if (row.product == "0")
            continue;
        std::string shifted = row.product + std::string(static_cast<std::size_t>(row.shift), '0');
        // The first row kept only starts the sum. One such row therefore leaves sums empty, and
        // three give two column sums.
        if (sum.empty()) {
            sum = std::move(shifted);
            continue;
        }
        step.sums.push_back(columnSum(std::move(shifted), sum, step.base));
        sum = step.sums.back().result;
    }
    // No row was kept, so one of the factors is 0.
    step.result = sum.empty() ? std::string("0") : sum;
}

// "11" times "101" in base 2 gives the rows "11", "0" and "11" with shifts 0, 1 and 2; addRows
// then sets "1100" over "11" for "1111".
ColumnProduct columnProduct(std::uint64_t first, std::uint64_t second, int base) {
    ColumnProduct step{base, numerals::Digits(first, base), numerals::Digits(second, base), {}, {}, {}};
    int shift = 0;
    for (auto digit = step.second.rbegin(); digit != step.second.rend(); ++digit, ++shift)
        step.partials.push_back(partialProduct(step.first, *digit, shift, base));
    addRows(step);
    return step;
}

// The sum works on digit texts, the other two on values that they write out themselves. Multiply
// leaves the switch for the final return, so every path returns a step.
Step columns(Operation operation, std::uint64_t first, std::uint64_t second, int base) {
    switch (operation) {
    case Operation::Add:
        return columnSum(numerals::Digits(first, base), numerals::Digits(second, base), base);
    case Operation::Subtract:
        return columnDifference(first, second, base);
    case Operation::Multiply:
        break;
    }
    return columnProduct(first, second, base);
}

Answer answer(std::string digits, int base, std::uint64_t value, std::optional<std::string> field) {
    // Read before digits is moved into the answer below. A field "07" beside the digits "7" sets
    // it; without a field it is false.
    const bool zeroAdded = field && field->size() > digits.size();
    return {std::move(digits), base, value, std::move(field), zeroAdded};
}

bool fits(std::u16string_view text, std::size_t length) {
    return text.size() <= length;
}

// ---- the converter's ways ----

// The groups of bits, where both bases are powers of two.
void groupsWay(const Numeral& number, int target, std::vector<Step>& steps) {
    steps.emplace_back(Heading{Way::Groups});
    // A base 2 number is taken as typed, leading zeros included; fromBinary drops them at the end.
    std::string binary = number.digits;
    if (number.base != 2) {
        ToBinary groups = toBinary(number, bitsPerDigit(number.base));
        binary = groups.binary;
        steps.emplace_back(std::move(groups));
    }
    // For target 2 the ToBinary step has already reached the result.
    if (target != 2)
        steps.emplace_back(fromBinary(binary, target, bitsPerDigit(target)));
}

// To base 10 and on to the target: the digits reached.
std::string throughDecimal(const Numeral& number, std::uint64_t value, int target, std::vector<Step>& steps) {
    // A base 10 number needs no expansion, so its working starts with the divisions.
    if (number.base != 10)
        steps.emplace_back(expansion(Of::Number, number));
    if (target == 10)
        return std::to_string(value);
    Ladder divisions = ladder(Of::Number, value, target);
    // Copied out before the ladder is moved into the steps.
    std::string digits = divisions.digits;
    steps.emplace_back(std::move(divisions));
    return digits;
}

} // namespace

// Relies on the Answer being the last step; std::get throws for any other kind. The reference
// points into working and must not outlive it.
const Answer& answerOf(const Working& working) {
    return std::get<Answer>(working.steps.back());
}

// Lets the panel's own run decide whether there is a result, then works the same texts again as
// steps. The order of the steps is the order on the board: capitals, the way or ways to the
// target, a check where one applies, the answer.
std::optional<Working> conversion(std::u16string_view number, std::u16string_view from,
                                  std::u16string_view to) {
    if (!fits(number, panels::kNumberLength) || !fits(from, panels::kBaseLength) ||
        !fits(to, panels::kBaseLength))
        return std::nullopt;
    const panels::Outcome outcome = panels::convert(number, from, to);
    if (outcome.failure || !outcome.digits)
        return std::nullopt;
    // The run's checks passed: the texts are number characters and whole numbers.
    const Numeral typed{narrow(number), *panels::readBase(from)};
    const int target = *panels::readBase(to);
    // The example keeps the number as typed; the steps after this work on the capitals.
    Working working{{false, typed, Operation::Add, {}, target}, {}};
    auto& steps = working.steps;
    const Numeral numeral = inCapitals(Of::Number, typed, steps);
    const std::uint64_t value = numerals::Evaluate(wide(numeral.digits), numeral.base);

    std::string digits;
    if (numeral.base == target) {
        digits = withoutLeadingZeros(numeral.digits);
        steps.emplace_back(SameBase{numeral, digits});
    } else {
        // With 10 on either side there is one stage and no heading.
        const bool bothOther = numeral.base != 10 && target != 10;
        if (bothOther)
            steps.emplace_back(Heading{Way::ThroughDecimal});
        digits = throughDecimal(numeral, value, target, steps);
        // "FF" from 16 to 2 gets the groups as its second way. From 3 to 16 there are none, so the
        // answer is expanded back instead. A target of 10 or a one-digit answer gets no check.
        if (bothOther && bitsPerDigit(numeral.base) > 0 && bitsPerDigit(target) > 0)
            groupsWay(numeral, target, steps);
        else if (target != 10 && value >= static_cast<std::uint64_t>(target))
            steps.emplace_back(Check{expansion(Of::Result, {digits, target}), value});
    }
    steps.emplace_back(answer(std::move(digits), target, value, outcome.digits));
    return working;
}

namespace {

// A calculator's number: in capitals, then to base 10 unless it is there already.
std::uint64_t toDecimal(Of of, const Numeral& typed, std::vector<Step>& steps) {
    const Numeral number = inCapitals(of, typed, steps);
    const std::uint64_t value = numerals::Evaluate(wide(number.digits), number.base);
    // Each operand leaves exactly one of these two steps, whatever its base.
    if (number.base != 10)
        steps.emplace_back(expansion(of, number));
    else
        steps.emplace_back(AlreadyDecimal{of, number, value});
    return value;
}

} // namespace

// Brings both operands to base 10, calculates there and divides down to the result base. "FF" +
// "1" in base 16: 255 + 1 = 256, divided down to "100", and then column work reaches "100" again.
std::optional<Working> calculation(std::u16string_view first, std::u16string_view firstBase,
                                   std::optional<numerals::Operation> operation, std::u16string_view second,
                                   std::u16string_view secondBase, std::u16string_view resultBase) {
    if (!fits(first, panels::kOperandLength) || !fits(second, panels::kOperandLength) ||
        !fits(firstBase, panels::kBaseLength) || !fits(secondBase, panels::kBaseLength) ||
        !fits(resultBase, panels::kBaseLength))
        return std::nullopt;
    const panels::Outcome outcome =
        panels::calculate(first, firstBase, operation, second, secondBase, resultBase);
    // Unlike in conversion(), an outcome without digits is no reason to stop: it is the too-big
    // result, worked to the end.
    if (outcome.failure)
        return std::nullopt;
    const Numeral a{narrow(first), *panels::readBase(firstBase)};
    const Numeral b{narrow(second), *panels::readBase(secondBase)};
    const int target = *panels::readBase(resultBase);
    // A run without failure is taken to mean that an operation was given, so the optional is read
    // without a test.
    Working working{{true, a, *operation, b, target}, {}};
    auto& steps = working.steps;

    // Eight digits of base 16 stay below 2^32, so neither the values nor their sum or product leave
    // 64 bits: the arithmetic below is exact, the too-big results included.
    const std::uint64_t aValue = toDecimal(Of::First, a, steps);
    const std::uint64_t bValue = toDecimal(Of::Second, b, steps);
    const std::uint64_t result = *numerals::apply(aValue, *operation, bValue);
    steps.emplace_back(Arithmetic{aValue, *operation, bValue, result});

    std::string digits = std::to_string(result);
    // In base 10 the decimal text is already the answer, so no ladder is added.
    if (target != 10) {
        Ladder divisions = ladder(Of::Result, result, target);
        digits = divisions.digits;
        steps.emplace_back(std::move(divisions));
    }
    // Column work needs both operands and the result in one base; in base 10 it is left out.
    if (a.base == target && b.base == target && target != 10) {
        steps.emplace_back(Heading{Way::Columns});
        steps.push_back(columns(*operation, aValue, bValue, target));
    }
    // Goes in before the answer, which must stay last for answerOf.
    if (!outcome.digits)
        steps.emplace_back(TooBig{result});
    steps.emplace_back(answer(std::move(digits), target, result, outcome.digits));
    return working;
}

// ---- history lines -----------------------------------------------------------------------------

namespace {

// A too-big answer has no field and so matches no line. The four-iterator std::equal also compares
// lengths, so a shown text that is only the start of the field doesn't match.
bool sameAnswer(const std::optional<Working>& working, std::u16string_view shown) {
    if (!working)
        return false;
    const auto& field = answerOf(*working).field;
    return field && std::equal(field->begin(), field->end(), shown.begin(), shown.end());
}

std::optional<Working> ofLine(const historyline::Conversion& line) {
    auto working = conversion(line.number, line.from, line.to);
    return sameAnswer(working, line.result) ? working : std::nullopt;
}

std::optional<Working> ofLine(const historyline::Calculation& line) {
    auto working = calculation(line.first, line.firstBase, line.operation, line.second, line.secondBase,
                               line.resultBase);
    return sameAnswer(working, line.result) ? working : std::nullopt;
}

} // namespace

std::optional<Working> ofHistoryLine(std::u16string_view line) {
    const auto fields = historyline::read(line);
    if (!fields)
        return std::nullopt;
    // The type of line read picks the ofLine overload, so a new kind of line won't compile until
    // it has one.
    return std::visit([](const auto& read) { return ofLine(read); }, *fields);
}

} // namespace working
