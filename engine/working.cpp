// SPDX-License-Identifier: MIT
#include "working.h"

#include "historyline.h"
#include "panels.h"

#include <algorithm>
#include <utility>

namespace working {

namespace {

using numerals::Operation;

using numerals::DigitChar;

// The digits of value in base as a pupil writes them: no leading zero, "0" for zero.
std::string digitsIn(std::uint64_t value, int base) {
    const auto divisor = static_cast<std::uint64_t>(base);
    std::string reversed;
    do {
        reversed.push_back(DigitChar(value % divisor));
        value /= divisor;
    } while (value != 0);
    return {reversed.rbegin(), reversed.rend()};
}

std::string withoutLeadingZeros(std::string_view digits) {
    const auto first = digits.find_first_not_of('0');
    return first == std::string_view::npos ? std::string("0") : std::string(digits.substr(first));
}

// A field's text known to be number characters (ASCII) as a narrow string.
std::string narrow(std::u16string_view text) {
    return {text.begin(), text.end()};
}

std::u32string wide(std::string_view digits) {
    return {digits.begin(), digits.end()};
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
        return 0;
    }
}

Expansion expansion(Of of, const Numeral& number) {
    Expansion step{of, number, {}, 0};
    const auto base = static_cast<std::uint64_t>(number.base);
    int power = static_cast<int>(number.digits.size());
    for (const char digit : number.digits) {
        --power;
        std::uint64_t weight = 1;
        for (int i = 0; i < power; ++i)
            weight *= base;
        const int value = numerals::DigitOf(static_cast<unsigned char>(digit));
        step.terms.push_back({digit, value, power, static_cast<std::uint64_t>(value) * weight});
        step.value += step.terms.back().product;
    }
    return step;
}

Ladder ladder(Of of, std::uint64_t value, int base) {
    Ladder step{of, value, base, {}, {}};
    const auto divisor = static_cast<std::uint64_t>(base);
    std::uint64_t dividend = value;
    do {
        const std::uint64_t quotient = dividend / divisor;
        const auto remainder = static_cast<int>(dividend % divisor);
        step.rows.push_back(
            {dividend, quotient, remainder, DigitChar(static_cast<std::uint64_t>(remainder))});
        dividend = quotient;
    } while (dividend != 0);
    for (auto row = step.rows.rbegin(); row != step.rows.rend(); ++row)
        step.digits.push_back(row->digit);
    return step;
}

ToBinary toBinary(const Numeral& number, int bits) {
    ToBinary step{number, bits, {}, {}};
    std::string joined;
    for (const char digit : number.digits) {
        const int value = numerals::DigitOf(static_cast<unsigned char>(digit));
        std::string group;
        for (int bit = bits - 1; bit >= 0; --bit)
            group.push_back((value >> bit) & 1 ? '1' : '0');
        joined += group;
        step.groups.push_back({digit, std::move(group)});
    }
    step.binary = withoutLeadingZeros(joined);
    return step;
}

FromBinary fromBinary(const std::string& binary, int base, int bits) {
    FromBinary step{binary, base, bits, {}, {}};
    const std::size_t width = static_cast<std::size_t>(bits);
    std::string padded(binary);
    padded.insert(0, (width - binary.size() % width) % width, '0');
    std::string joined;
    for (std::size_t at = 0; at < padded.size(); at += width) {
        std::string group = padded.substr(at, width);
        int value = 0;
        for (const char bit : group)
            value = value * 2 + (bit - '0');
        joined.push_back(DigitChar(static_cast<std::uint64_t>(value)));
        step.groups.push_back({joined.back(), std::move(group)});
    }
    step.digits = withoutLeadingZeros(joined);
    return step;
}

// The digit of a number at a place counted from the right, '\0' beyond its first digit.
char digitAt(const std::string& digits, std::size_t place) {
    return place < digits.size() ? digits[digits.size() - 1 - place] : '\0';
}

int valueOf(char digit) {
    return digit == '\0' ? 0 : numerals::DigitOf(static_cast<unsigned char>(digit));
}

ColumnSum columnSum(std::uint64_t first, std::uint64_t second, int base) {
    ColumnSum step{base, digitsIn(first, base), digitsIn(second, base), {}, {}};
    const std::size_t width = std::max(step.first.size(), step.second.size());
    bool carry = false;
    std::string reversed;
    for (std::size_t place = 0; place < width; ++place) {
        SumPlace at{digitAt(step.first, place), digitAt(step.second, place), carry, {}, '0', false};
        const int total = valueOf(at.first) + valueOf(at.second) + (carry ? 1 : 0);
        at.carryOut = total >= base;
        at.digit = DigitChar(static_cast<std::uint64_t>(total % base));
        at.total = at.carryOut ? std::string{'1', at.digit} : std::string{at.digit};
        carry = at.carryOut;
        reversed.push_back(at.digit);
        step.places.push_back(std::move(at));
    }
    if (carry)
        reversed.push_back('1');
    step.result = std::string(reversed.rbegin(), reversed.rend());
    return step;
}

ColumnDifference columnDifference(std::uint64_t first, std::uint64_t second, int base) {
    ColumnDifference step{base, digitsIn(first, base), digitsIn(second, base), {}, {}};
    bool borrow = false;
    std::string reversed;
    for (std::size_t place = 0; place < step.first.size(); ++place) {
        DifferencePlace at{digitAt(step.first, place), digitAt(step.second, place), borrow, false, {}, '0'};
        int difference = valueOf(at.first) - (borrow ? 1 : 0) - valueOf(at.second);
        at.borrowOut = difference < 0;
        if (at.borrowOut)
            difference += base;
        at.top = at.borrowOut ? std::string{'1', at.first} : std::string{at.first};
        at.digit = DigitChar(static_cast<std::uint64_t>(difference));
        borrow = at.borrowOut;
        reversed.push_back(at.digit);
        step.places.push_back(std::move(at));
    }
    step.result = withoutLeadingZeros(std::string(reversed.rbegin(), reversed.rend()));
    return step;
}

ColumnProduct columnProduct(std::uint64_t first, std::uint64_t second, std::uint64_t result, int base) {
    ColumnProduct step{base, digitsIn(first, base), digitsIn(second, base), {}, digitsIn(result, base)};
    int shift = 0;
    for (auto digit = step.second.rbegin(); digit != step.second.rend(); ++digit, ++shift) {
        const auto value = static_cast<std::uint64_t>(valueOf(*digit));
        step.partials.push_back({*digit, shift, digitsIn(first * value, base)});
    }
    return step;
}

// The panel's digits, and how they come from the digits the working reached.
Answer answer(std::optional<std::string> digits, int base, std::string method, std::uint64_t value) {
    Answer step{std::move(digits), base, std::move(method), false, false, false};
    step.upperCased = std::any_of(step.method.begin(), step.method.end(), [](char c) { return c >= 'a'; });
    step.zerosDropped = step.method.size() > 1 && step.method.front() == '0';
    step.zeroAdded = value < static_cast<std::uint64_t>(base);
    return step;
}

bool fits(std::u16string_view text, std::size_t length) {
    return text.size() <= length;
}

} // namespace

const Answer& answerOf(const Working& working) {
    return std::get<Answer>(working.steps.back());
}

std::optional<Working> conversion(std::u16string_view number, std::u16string_view from,
                                  std::u16string_view to) {
    if (!fits(number, panels::kNumberLength) || !fits(from, panels::kBaseLength) ||
        !fits(to, panels::kBaseLength))
        return std::nullopt;
    const panels::Outcome outcome = panels::convert(number, from, to);
    if (outcome.failure || !outcome.digits)
        return std::nullopt;
    // The run's checks passed: the texts are number characters and whole numbers.
    const Numeral numeral{narrow(number), *panels::readBase(from)};
    const int target = *panels::readBase(to);
    Working working{{false, numeral, Operation::Add, {}, target}, {}};
    auto& steps = working.steps;
    const std::uint64_t value = numerals::Evaluate(wide(numeral.digits), numeral.base);

    std::string method;
    if (numeral.base == target) {
        steps.emplace_back(SameBase{numeral});
        method = numeral.digits;
    } else {
        const bool throughDecimal = numeral.base != 10 && target != 10;
        if (throughDecimal)
            steps.emplace_back(Heading{Way::ThroughDecimal});
        if (numeral.base != 10)
            steps.emplace_back(expansion(Of::Number, numeral));
        if (target != 10) {
            Ladder divisions = ladder(Of::Number, value, target);
            method = divisions.digits;
            steps.emplace_back(std::move(divisions));
        } else {
            method = std::to_string(value);
        }
        const int fromBits = bitsPerDigit(numeral.base);
        const int toBits = bitsPerDigit(target);
        if (throughDecimal && fromBits > 0 && toBits > 0) {
            steps.emplace_back(Heading{Way::Groups});
            std::string binary = numeral.digits;
            if (numeral.base != 2) {
                ToBinary groups = toBinary(numeral, fromBits);
                binary = groups.binary;
                steps.emplace_back(std::move(groups));
            }
            if (target != 2)
                steps.emplace_back(fromBinary(binary, target, toBits));
        }
    }
    steps.emplace_back(answer(outcome.digits, target, std::move(method), value));
    return working;
}

std::optional<Working> calculation(std::u16string_view first, std::u16string_view firstBase,
                                   std::optional<numerals::Operation> operation, std::u16string_view second,
                                   std::u16string_view secondBase, std::u16string_view resultBase) {
    if (!fits(first, panels::kOperandLength) || !fits(second, panels::kOperandLength) ||
        !fits(firstBase, panels::kBaseLength) || !fits(secondBase, panels::kBaseLength) ||
        !fits(resultBase, panels::kBaseLength))
        return std::nullopt;
    const panels::Outcome outcome =
        panels::calculate(first, firstBase, operation, second, secondBase, resultBase);
    if (outcome.failure)
        return std::nullopt;
    const Numeral a{narrow(first), *panels::readBase(firstBase)};
    const Numeral b{narrow(second), *panels::readBase(secondBase)};
    const int target = *panels::readBase(resultBase);
    Working working{{true, a, *operation, b, target}, {}};
    auto& steps = working.steps;

    // Eight digits of base 16 stay below 2^32, so neither the values nor their sum or product leave
    // 64 bits: the arithmetic below is exact.
    const std::uint64_t aValue = numerals::Evaluate(wide(a.digits), a.base);
    const std::uint64_t bValue = numerals::Evaluate(wide(b.digits), b.base);
    if (a.base != 10)
        steps.emplace_back(expansion(Of::First, a));
    else
        steps.emplace_back(AlreadyDecimal{Of::First, a, aValue});
    if (b.base != 10)
        steps.emplace_back(expansion(Of::Second, b));
    else
        steps.emplace_back(AlreadyDecimal{Of::Second, b, bValue});
    const std::uint64_t result = *numerals::apply(aValue, *operation, bValue);
    steps.emplace_back(Arithmetic{aValue, *operation, bValue, result});
    if (!outcome.digits) {
        steps.emplace_back(TooBig{result});
        steps.emplace_back(answer(std::nullopt, target, {}, result));
        return working;
    }

    std::string method = std::to_string(result);
    if (target != 10) {
        Ladder divisions = ladder(Of::Result, result, target);
        method = divisions.digits;
        steps.emplace_back(std::move(divisions));
    }
    if (a.base == target && b.base == target && target != 10) {
        steps.emplace_back(Heading{Way::Columns});
        switch (*operation) {
        case Operation::Add:
            steps.emplace_back(columnSum(aValue, bValue, target));
            break;
        case Operation::Subtract:
            steps.emplace_back(columnDifference(aValue, bValue, target));
            break;
        case Operation::Multiply:
            steps.emplace_back(columnProduct(aValue, bValue, result, target));
            break;
        }
    }
    steps.emplace_back(answer(outcome.digits, target, std::move(method), result));
    return working;
}

// ---- history lines -----------------------------------------------------------------------------

namespace {

bool sameAnswer(const std::optional<Working>& working, std::u16string_view shown) {
    if (!working)
        return false;
    const auto& digits = answerOf(*working).digits;
    return digits && std::equal(digits->begin(), digits->end(), shown.begin(), shown.end());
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
    return std::visit([](const auto& read) { return ofLine(read); }, *fields);
}

} // namespace working
