// SPDX-License-Identifier: MIT
#pragma once

// An independent check of a working: every step's arithmetic redone with the standard library
// (std::from_chars, std::to_chars, plain integer operations), each step fed by the one before, and the
// answer against the panel's own outcome. Shared by the engine's tests and the fuzz target.

#include "panels.h"
#include "working.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace workingcheck {

// Upper-case digits of value in base, no leading zero: the standard library's, not the engine's.
inline std::string digitsOf(std::uint64_t value, int base) {
    // A 64-bit value takes at most 64 digits, in base 2, so 72 characters hold every result and
    // the error code of to_chars needs no test.
    char buffer[72];
    // to_chars writes no terminating zero; the returned pointer is the only mark of where the
    // digits end.
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, base).ptr;
    std::string digits(buffer, end);
    // to_chars gives letters in lower case, while the steps are compared in capitals: 255 in base
    // 16 comes out as ff and leaves as FF.
    for (char& c : digits)
        if (c >= 'a' && c <= 'f')
            c = static_cast<char>(c - 'a' + 'A');
    return digits;
}

// Reads the whole text or nothing. Letters count in either case, so capitals have to be checked
// apart from the value.
inline std::optional<std::uint64_t> valueOf(std::string_view digits, int base) {
    std::uint64_t value = 0;
    const auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
    // from_chars stops at the first character that is no digit of the base and still reports
    // success, so the end pointer must be tested too: "12" in base 2 reads 1 and stops at the 2.
    // The error code covers a value beyond 64 bits.
    if (digits.empty() || ec != std::errc() || ptr != digits.data() + digits.size())
        return std::nullopt;
    return value;
}

// The digit is read in base 16 whatever the number's own base. Anything that is no digit gives 99,
// above every digit value, so a comparison with it fails. '\0' gives 99 as well, which is why
// placeValue tests for it first.
inline int digitValue(char digit) {
    return static_cast<int>(valueOf(std::string_view(&digit, 1), 16).value_or(99));
}

inline std::string upper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'f')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}

// Plain repeated multiplication, 1 for exponent 0. Nothing stops an overflow, which would wrap
// modulo 2^64; the largest power the tests ask for as a limit is 16^8 = 2^32.
inline std::uint64_t power(int base, int exponent) {
    std::uint64_t result = 1;
    for (int i = 0; i < exponent; ++i)
        result *= static_cast<std::uint64_t>(base);
    return result;
}

inline bool hasSmallLetters(std::string_view digits) {
    return digits.find_first_of("abcdef") != std::string_view::npos;
}

// Expects 0 to 15. Only the first digit is kept, so 16, which is "10", would give '1'.
inline char digitChar(int value) {
    return digitsOf(static_cast<std::uint64_t>(value), 16)[0];
}

// The digit of a number at a place counted from the right, '\0' beyond its first digit.
inline char placeDigit(std::string_view digits, std::size_t place) {
    // The bound is tested before the subtraction, which is unsigned and would wrap. For "2F",
    // place 0 is F, place 1 is 2 and place 2 is '\0'.
    return place < digits.size() ? digits[digits.size() - 1 - place] : '\0';
}

// A place beyond the first digit counts as 0 in the arithmetic, while placeDigit keeps it apart
// from a written 0.
inline int placeValue(std::string_view digits, std::size_t place) {
    const char digit = placeDigit(digits, place);
    return digit == '\0' ? 0 : digitValue(digit);
}

// Two numbers added in columns: every place's decimal sum, its carry in and out (0 or 1) and the
// digit written, a place for a last carry of its own, and the result the sum of the two.
inline std::string brokenSum(const working::ColumnSum& s) {
    // A last carry has a place of its own, so places and result digits are equal in number: 6543 +
    // 666 in base 7 has five places for 10542.
    if (s.places.size() != s.result.size() || s.result.empty())
        return "a column sum without a place for each digit of its result";
    int carry = 0;
    for (std::size_t place = 0; place < s.places.size(); ++place) {
        const auto& at = s.places[place];
        // The total is taken from the two numbers and the redone carry, not from the fields of the
        // place, so a wrong field cannot feed the next one.
        const int total = placeValue(s.first, place) + placeValue(s.second, place) + carry;
        // In base 7, the second place of 6543 + 666 is 4 + 6 + 1 = 11: carry 1, digit 11 - 7 = 4.
        // A total of twice the base or more would need a carry above 1 and is refused.
        if (at.first != placeDigit(s.first, place) || at.second != placeDigit(s.second, place) ||
            at.carryIn != carry || at.total != total || at.carryOut != (total >= s.base ? 1 : 0) ||
            total >= 2 * s.base || at.digit != digitChar(total - at.carryOut * s.base) ||
            at.digit != placeDigit(s.result, place))
            return "a wrong place in a column sum";
        carry = at.carryOut;
    }
    // The places agree among themselves by now; this compares them with the plain sum. The
    // optionals are tested before they are dereferenced, so the order of the conditions matters.
    // The comparison of texts also refuses a leading zero, which valueOf would let through.
    const auto a = valueOf(s.first, s.base);
    const auto b = valueOf(s.second, s.base);
    if (carry != 0 || !a || !b || valueOf(s.result, s.base) != *a + *b ||
        s.result != digitsOf(*a + *b, s.base))
        return "a column sum whose places do not give the sum";
    return {};
}

// The school's borrow redone: a place too small takes one unit from the nearest place above whose
// digit, as it stands then, is not zero; that digit gets one less, the zeros between base − 1.
inline std::string brokenDifference(const working::ColumnDifference& s) {
    // The first number sets the number of places. The second may be shorter, and the result may
    // have fewer digits than there are places.
    const std::size_t width = s.first.size();
    if (s.places.size() != width || s.second.size() > width)
        return "a column difference without a place for each digit";
    // The first number's digits, lowest place first, as the borrows so far have left them.
    std::vector<int> now(width);
    std::vector<char> mark(width, ' '); // 'l' lent, 'p' a zero passed over
    for (std::size_t place = 0; place < width; ++place)
        now[place] = placeValue(s.first, place);
    std::string written;
    for (std::size_t place = 0; place < width; ++place) {
        const auto& at = s.places[place];
        const int below = placeValue(s.second, place);
        // The value is compared with the digit as it stands at its turn, not as written: in A000 -
        // 1F the second place has become 15 and the first digit A has become 9.
        if (at.first != placeDigit(s.first, place) || at.second != placeDigit(s.second, place) ||
            at.value != now[place] || at.borrows != (now[place] < below))
            return "a wrong place in a column difference";
        int top = now[place];
        if (at.borrows) {
            // The width itself serves as "no lender found", since it is no valid place.
            std::size_t lender = width;
            // Runs from the highest place down to the one above the borrower and overwrites the
            // lender at each non-zero digit, so the last one kept is the nearest.
            for (std::size_t up = width; up-- > place + 1;)
                if (now[up] != 0)
                    lender = up;
            if (lender == width || at.lender != lender)
                return "a borrow from another place than the nearest non-zero digit";
            // The value stays the same over the three changes: in base 16, one unit of place 3 is
            // 4096 = 15*256 + 15*16 + 16. The places passed over are left at the highest digit and
            // never have to borrow, so no place gets two marks.
            now[lender] -= 1;
            mark[lender] = 'l';
            for (std::size_t zero = place + 1; zero < lender; ++zero) {
                now[zero] = s.base - 1;
                mark[zero] = 'p';
            }
            top += s.base;
        }
        if (at.top != top || at.difference != top - below || at.difference < 0 || at.difference >= s.base ||
            at.digit != digitChar(at.difference))
            return "a wrong decimal step in a column difference";
        // Places come from the right, so each digit goes in front. Leading zeros stay: 1000 - 1 in
        // base 2 gives 0111.
        written.insert(written.begin(), at.digit);
    }
    // Marks are set on places above the borrower, so they are complete only after the whole pass.
    for (std::size_t place = 0; place < width; ++place)
        if (s.places[place].lent != (mark[place] == 'l') || s.places[place].passed != (mark[place] == 'p'))
            return "a lending mark on the wrong place";
    // The digits written are compared by value because of their leading zeros; the result itself
    // must be without them. The first number must not be the smaller, as the unsigned difference
    // would wrap.
    const auto a = valueOf(s.first, s.base);
    const auto b = valueOf(s.second, s.base);
    if (!a || !b || *a < *b || valueOf(written, s.base) != *a - *b || s.result != digitsOf(*a - *b, s.base))
        return "a column difference whose places do not give the difference";
    return {};
}

// One partial product: digit by digit with its carries where the digit is above 1.
inline std::string brokenPartial(const working::PartialProduct& p, const std::string& first, int base) {
    // Only the digit and its value are matched here; that the digit is the right one of the second
    // number is for the caller to check.
    if (p.value != digitValue(p.digit))
        return "a partial product of the wrong digit";
    // Times 0 or 1 takes no digit products: the row is "0" or the number as it is, and the list of
    // digit products must be empty.
    if (p.value <= 1) {
        if (!p.digits.empty() || p.product != (p.value == 0 ? std::string("0") : first))
            return "a partial product of 0 or 1 that is not 0 or the number";
        return {};
    }
    if (p.digits.size() != first.size())
        return "a partial product without a digit product for each digit";
    int carry = 0;
    std::string written;
    for (std::size_t place = 0; place < p.digits.size(); ++place) {
        const auto& at = p.digits[place];
        // Unlike in a sum, the carry can exceed 1. FF times F in base 16: 15*15 = 225 gives digit
        // 1, carry 14; then 225 + 14 = 239 gives F, carry 14.
        const int total = placeValue(first, place) * p.value + carry;
        if (at.first != placeDigit(first, place) || at.value != digitValue(at.first) || at.carryIn != carry ||
            at.total != total || at.carryOut != total / base || at.digit != digitChar(total % base))
            return "a wrong digit product";
        carry = at.carryOut;
        written.insert(written.begin(), at.digit);
    }
    // The last carry has no digit product of its own; it becomes the leading digit, as the E of
    // EF1.
    if (carry != 0)
        written.insert(written.begin(), digitChar(carry));
    // The product is matched twice, with the digits just written and with the plain
    // multiplication, so a slip common to the row's fields still shows.
    const auto a = valueOf(first, base);
    if (!a || p.product != written || p.product != digitsOf(*a * std::uint64_t(p.value), base))
        return "a partial product that is not the number times the digit";
    return {};
}

// Walks one working from its first step to its answer. The check overloads, chosen by the step's
// type, test a step against the values redone so far and then leave in the members what later
// steps must start from. Nothing is reset, so an object serves for a single working.
class Checker {
public:
    // What broke first, or an empty text when every step holds.
    std::string broken(const working::Working& w, const panels::Outcome& panel) {
        const auto& example = w.example;
        // The typed digits are the only source of the operand values; no value stated by a step is
        // taken over before it has been compared.
        const auto first = valueOf(example.first.digits, example.first.base);
        if (!first)
            return "the first number is no number of its base";
        m_first = *first;
        if (example.calculation) {
            const auto second = valueOf(example.second.digits, example.second.base);
            if (!second)
                return "the second number is no number of its base";
            m_second = *second;
        }
        // Comes before the loop because the answer is fetched from the last step below: back()
        // needs a step to be there, and std::get would throw on another type.
        if (w.steps.empty() || !std::holds_alternative<working::Answer>(w.steps.back()))
            return "the working does not end with its answer";
        // A conversion carries the first number to the end; in a calculation the arithmetic step
        // replaces it by the result.
        m_value = m_first;
        // Order counts: each check relies on what the steps before it have left, so the walk stops
        // at the first fault.
        for (const auto& step : w.steps) {
            std::string what = std::visit([&](const auto& s) { return check(example, s); }, step);
            if (!what.empty())
                return what;
        }
        // The answer's field and the panel's digits come from two separate computations. A failed
        // panel run is refused whatever the working says.
        const auto& answer = std::get<working::Answer>(w.steps.back());
        if (panel.failure || answer.field != panel.digits)
            return "the answer's field is not the panel's result";
        // Last, because the flags it reads are complete only after every step has been visited.
        return wholeness(example);
    }

private:
    // What a working must hold besides its steps being right.
    std::string wholeness(const working::Example& example) const {
        // Tested for equality, so both a missing capitals step and one without need are found. The
        // second number counts only in a calculation.
        if (hasSmallLetters(example.first.digits) != m_capitals[0] ||
            (example.calculation && hasSmallLetters(example.second.digits) != m_capitals[1]))
            return "small letters not said once, or said where there are none";
        const int target = example.resultBase;
        // Column work is due exactly when both operands and the result share one base other than
        // 10.
        const bool oneBase = example.calculation && example.first.base == target &&
                             example.second.base == target && target != 10;
        if (oneBase != m_columns)
            return "column work missing, or where the bases differ";
        // A conversion is checked back only between different bases, with a target other than 10,
        // without groups and with a result of two digits or more. So 47 to base 2 needs a check,
        // while 5 to base 8 must have none.
        const bool checked = !example.calculation && example.first.base != target && target != 10 &&
                             !m_groups && m_first >= std::uint64_t(target);
        if (checked != m_checked)
            return "the check of a conversion missing, or where it does not belong";
        return {};
    }

    const working::Numeral& numberOf(const working::Example& example, working::Of of) const {
        return of == working::Of::Second ? example.second : example.first;
    }

    // Remembers that groups were announced, however many headings follow; wholeness then expects
    // no check step.
    std::string check(const working::Example&, const working::Heading& s) {
        m_groups = m_groups || s.way == working::Way::Groups;
        return {};
    }

    // The typed number must match with its small letters, and each operand may be raised once.
    std::string check(const working::Example& example, const working::Capitals& s) {
        const std::size_t which = s.of == working::Of::Second ? 1 : 0;
        if (s.typed != numberOf(example, s.of) || !hasSmallLetters(s.typed.digits) ||
            s.digits != upper(s.typed.digits) || m_capitals[which])
            return "capitals of the wrong number, or said twice";
        m_capitals[which] = true;
        return {};
    }

    // Every term: the digit, its value, the power, the power evaluated and the product; the sum.
    static std::string brokenExpansion(const working::Expansion& s, const working::Numeral& expected) {
        // Base 10 is refused because a decimal number is taken over by AlreadyDecimal instead of
        // being expanded.
        if (s.number != expected || s.number.base == 10)
            return "an expansion of the wrong number";
        if (s.terms.size() != s.number.digits.size())
            return "an expansion without a term for each digit";
        std::uint64_t sum = 0;
        // Terms stand in reading order, so powers fall from size - 1 to 0: 2F gives 2*16 and then
        // 15*1, together 47.
        for (std::size_t i = 0; i < s.terms.size(); ++i) {
            const auto& term = s.terms[i];
            const int place = static_cast<int>(s.terms.size() - 1 - i);
            if (term.digit != s.number.digits[i] || term.value != digitValue(term.digit) ||
                term.power != place || term.weight != power(s.number.base, place) ||
                term.product != static_cast<std::uint64_t>(term.value) * term.weight)
                return "a wrong term in an expansion";
            sum += term.product;
        }
        const auto value = valueOf(s.number.digits, s.number.base);
        if (sum != s.value || s.value != value)
            return "an expansion's sum is not the number's value";
        return {};
    }

    std::string check(const working::Example& example, const working::Expansion& s) {
        // An expansion of the result is accepted only inside a Check step, which calls
        // brokenExpansion itself.
        if (s.of == working::Of::Result)
            return "the answer expanded outside its check";
        const auto& typed = numberOf(example, s.of);
        if (auto what = brokenExpansion(s, {upper(typed.digits), typed.base}); !what.empty())
            return what;
        // For a conversion to 10 this decimal text is the answer. With another target a later step
        // overwrites it. In a calculation an operand's value is no result, so nothing is kept.
        if (!example.calculation)
            m_method = std::to_string(s.value);
        return {};
    }

    std::string check(const working::Example& example, const working::AlreadyDecimal& s) {
        if (!example.calculation || s.number != numberOf(example, s.of) || s.number.base != 10 ||
            s.value != valueOf(s.number.digits, 10))
            return "a number taken as decimal that is not";
        return {};
    }

    std::string check(const working::Example& example, const working::Ladder& s) {
        // Starts from the value carried so far, so in a calculation the arithmetic step has to
        // come before.
        if (s.value != m_value || s.base != example.resultBase)
            return "a ladder of the wrong value or base";
        const auto base = static_cast<std::uint64_t>(s.base);
        std::uint64_t dividend = s.value;
        std::string digits;
        for (const auto& row : s.rows) {
            // The ladder ends at the first quotient below the base and not at 0; a value that is
            // already below it has no rows at all.
            if (dividend < base)
                return "a division of a number below the base";
            // The range of the remainder is what makes quotient and remainder unique; without it
            // 47 = 22*2 + 3 would pass.
            if (row.dividend != dividend || row.remainder < 0 || row.remainder >= s.base ||
                row.quotient * base + static_cast<std::uint64_t>(row.remainder) != dividend ||
                row.digit != digitChar(row.remainder))
                return "a wrong division in a ladder";
            // The first remainder is the lowest digit, so each later one goes in front, and the
            // last quotient in front of them all.
            digits.insert(digits.begin(), row.digit);
            dividend = row.quotient;
        }
        if (dividend >= base || s.last != dividend || s.lastDigit != digitsOf(dividend, 16)[0])
            return "a ladder that does not stop at its last quotient below the base";
        digits.insert(digits.begin(), s.lastDigit);
        if (s.digits != digits || s.digits != digitsOf(s.value, s.base))
            return "a ladder's last quotient and remainders are not the value's digits";
        m_method = s.digits;
        return {};
    }

    std::string check(const working::Example& example, const working::ToBinary& s) {
        const working::Numeral expected{upper(example.first.digits), example.first.base};
        // The power test ties the group width to the base: 2 bits for 4, 3 for 8, 4 for 16.
        if (s.number != expected || s.number.base == 2 ||
            power(2, s.bitsPerDigit) != std::uint64_t(s.number.base))
            return "digit groups of the wrong number";
        std::string joined;
        for (std::size_t i = 0; i < s.groups.size(); ++i) {
            const auto& group = s.groups[i];
            if (group.digit != s.number.digits[i] || group.bits.size() != std::size_t(s.bitsPerDigit) ||
                valueOf(group.bits, 2) != std::uint64_t(digitValue(group.digit)))
                return "a wrong group of bits";
            joined += group.bits;
        }
        // The joined bits keep the leading zeros of the first group, the binary number does not:
        // 2F gives 00101111 and then 101111.
        if (s.groups.size() != s.number.digits.size() || s.joined != joined ||
            s.binary != digitsOf(m_first, 2))
            return "the groups of bits are not the value";
        m_binary = s.binary;
        return {};
    }

    std::string check(const working::Example& example, const working::FromBinary& s) {
        // A number typed in base 2 is regrouped as typed, leading zeros included; any other needs
        // a ToBinary step before it to fill m_binary.
        const std::string& binary = example.first.base == 2 ? example.first.digits : m_binary;
        if (s.binary != binary || s.base != example.resultBase ||
            power(2, s.bitsPerDigit) != std::uint64_t(s.base))
            return "regrouping of the wrong binary number";
        std::string joined;
        std::string digits;
        for (const auto& group : s.groups) {
            if (group.bits.size() != std::size_t(s.bitsPerDigit) ||
                digitsOf(valueOf(group.bits, 2).value_or(99), 16) != std::string(1, group.digit))
                return "a wrong group regrouped";
            joined += group.bits;
            digits += group.digit;
        }
        // If the groups hold fewer bits than the number, this unsigned difference wraps; the size
        // test stands first in the condition so that the value is not used then. For 0 regrouped
        // to base 16, the padding is 3.
        const std::size_t padding = joined.size() - s.binary.size();
        if (joined.size() < s.binary.size() || padding >= std::size_t(s.bitsPerDigit) ||
            padding != std::size_t(s.zerosAdded) || joined.substr(padding) != s.binary ||
            joined.substr(0, padding).find_first_not_of('0') != std::string::npos)
            return "the groups are not the binary number cut from the right";
        if (s.digits != digitsOf(m_first, s.base))
            return "the regrouped digits are not the value's";
        m_method = s.digits;
        return {};
    }

    std::string check(const working::Example& example, const working::SameBase& s) {
        // The value stays, the written form may not: 007 in base 8 becomes 7.
        if (s.number != working::Numeral{upper(example.first.digits), example.first.base} ||
            s.number.base != example.resultBase || s.digits != digitsOf(m_first, s.number.base))
            return "a same-base step between different bases, or with other digits";
        m_method = s.digits;
        return {};
    }

    std::string check(const working::Example& example, const working::Arithmetic& s) {
        if (s.first != m_first || s.second != m_second || s.operation != example.operation)
            return "an operation on the wrong values";
        std::uint64_t exact = 0;
        switch (s.operation) {
        case numerals::Operation::Add:
            exact = m_first + m_second;
            break;
        case numerals::Operation::Subtract:
            // The values are unsigned, so a smaller first number has to be refused before the
            // subtraction.
            if (m_first < m_second)
                return "a subtraction of the larger number";
            exact = m_first - m_second;
            break;
        case numerals::Operation::Multiply:
            // Exact for operands of up to eight digits in any base to 16, whose product is below
            // 2^64.
            exact = m_first * m_second;
            break;
        }
        if (s.result != exact)
            return "a wrong result of the operation";
        // From here on the result is the value carried. Its decimal text stands as the answer's
        // digits unless a ladder replaces it.
        m_value = exact;
        m_method = std::to_string(exact);
        return {};
    }

    // The operands and the result of column work, all written in the one base.
    std::string columns(const working::Example& example, int base, const std::string& first,
                        const std::string& second, const std::string& result) {
        // Shared by the three kinds of column work. The flag makes a second one in the same
        // working a fault.
        if (base != example.resultBase || base != example.first.base || base != example.second.base ||
            base == 10 || m_columns)
            return "column work outside one base, or twice";
        // The operands are compared in capitals without leading zeros, and the result with the
        // carried value, so the arithmetic step must have come first.
        if (first != digitsOf(m_first, base) || second != digitsOf(m_second, base) ||
            result != digitsOf(m_value, base))
            return "column work on the wrong numbers";
        m_columns = true;
        return {};
    }

    std::string check(const working::Example& example, const working::ColumnSum& s) {
        if (auto what = columns(example, s.base, s.first, s.second, s.result); !what.empty())
            return what;
        return brokenSum(s);
    }

    std::string check(const working::Example& example, const working::ColumnDifference& s) {
        if (auto what = columns(example, s.base, s.first, s.second, s.result); !what.empty())
            return what;
        return brokenDifference(s);
    }

    std::string check(const working::Example& example, const working::ColumnProduct& s) {
        if (auto what = columns(example, s.base, s.first, s.second, s.result); !what.empty())
            return what;
        // One row for each digit of the second number, lowest digit first, rows of 0 included.
        if (s.partials.size() != s.second.size())
            return "a column product without a partial product for each digit";
        std::vector<std::string> rows; // the rows that are not 0, with their shifts' zeros
        for (std::size_t i = 0; i < s.partials.size(); ++i) {
            // Row i is moved i places to the left, which the added zeros stand for: EF1 at shift 1
            // becomes EF10.
            const auto& partial = s.partials[i];
            if (partial.digit != placeDigit(s.second, i) || partial.shift != int(i))
                return "a partial product of the wrong digit or shift";
            if (auto what = brokenPartial(partial, s.first, s.base); !what.empty())
                return what;
            if (partial.product != "0")
                rows.push_back(partial.product + std::string(i, '0'));
        }
        // n rows that are not 0 take n - 1 sums; one row or none takes no sum.
        if (s.sums.size() != (rows.size() > 1 ? rows.size() - 1 : 0))
            return "partial products not added one row at a time";
        std::string sum = rows.empty() ? std::string("0") : rows[0];
        for (std::size_t k = 0; k < s.sums.size(); ++k) {
            // The next row is written above the sum so far, so it is the first number of each
            // addition and the running sum the second.
            if (s.sums[k].base != s.base || s.sums[k].first != rows[k + 1] || s.sums[k].second != sum)
                return "a running sum of the wrong rows";
            if (auto what = brokenSum(s.sums[k]); !what.empty())
                return what;
            sum = s.sums[k].result;
        }
        if (sum != s.result)
            return "partial products that do not add up to the product";
        return {};
    }

    std::string check(const working::Example&, const working::TooBig& s) {
        // The step is accepted only above 2147483647, the same limit the answer's check uses.
        if (s.value != m_value || s.value <= 2147483647 || s.largest != 2147483647)
            return "a too-big step for a value that is not too big";
        m_tooBig = true;
        return {};
    }

    std::string check(const working::Example& example, const working::Check& s) {
        // The check must lead back to the typed number's value, in a conversion and once.
        if (example.calculation || m_checked || s.expected != m_first)
            return "a check of the wrong value";
        // What is expanded is the digits the last method left, so the check has to come after the
        // ladder.
        if (auto what = brokenExpansion(s.expansion, {m_method, example.resultBase}); !what.empty())
            return what;
        if (s.expansion.of != working::Of::Result || s.expansion.value != s.expected)
            return "a check that does not give the value";
        m_checked = true;
        return {};
    }

    std::string check(const working::Example& example, const working::Answer& s) {
        if (s.base != example.resultBase || s.value != m_value)
            return "an answer in the wrong base or of the wrong value";
        // The digits must be those the last method step arrived at, besides being right.
        if (s.digits != m_method || s.digits != digitsOf(m_value, s.base))
            return "an answer that does not come from the working's digits";
        // Too big and shown exclude each other: the field is empty exactly when the too-big step
        // was there.
        if (m_tooBig != (m_value > 2147483647) || s.field.has_value() == m_tooBig)
            return "a too-big answer not said, or said of one that is shown";
        // The field's form: the digits, with one zero in front of a value below the base.
        const bool below = m_value < std::uint64_t(s.base);
        // 5 in base 8 must show as 05 with the zero reported, 47 in base 2 as 101111 without. An
        // answer with no field must not report a zero.
        if (s.field ? *s.field != (below ? "0" : "") + s.digits || s.zeroAdded != below : s.zeroAdded)
            return "an answer whose field form does not follow from its digits";
        return {};
    }

    std::uint64_t m_first = 0;
    std::uint64_t m_second = 0;
    std::uint64_t m_value = 0; // the value the steps carry on
    // Left by ToBinary for the regrouping after it.
    std::string m_binary;
    // The digits the latest method step ended with, from which the answer must be taken.
    std::string m_method;
    // Index 0 is the first number, 1 the second.
    bool m_capitals[2] = {false, false};
    bool m_groups = false;
    bool m_columns = false;
    bool m_checked = false;
    bool m_tooBig = false;
};

// What broke first in w against the panel's outcome, or an empty text when everything holds.
inline std::string broken(const working::Working& w, const panels::Outcome& panel) {
    // A fresh checker for each call, so no flag or value of an earlier working carries over.
    return Checker().broken(w, panel);
}

} // namespace workingcheck
