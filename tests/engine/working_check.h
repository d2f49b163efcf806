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

namespace workingcheck {

// Upper-case digits of value in base, no leading zero: the standard library's, not the engine's.
inline std::string digitsOf(std::uint64_t value, int base) {
    char buffer[72];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, base).ptr;
    std::string digits(buffer, end);
    for (char& c : digits)
        if (c >= 'a' && c <= 'f')
            c = static_cast<char>(c - 'a' + 'A');
    return digits;
}

inline std::optional<std::uint64_t> valueOf(std::string_view digits, int base) {
    std::uint64_t value = 0;
    const auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
    if (digits.empty() || ec != std::errc() || ptr != digits.data() + digits.size())
        return std::nullopt;
    return value;
}

inline int digitValue(char digit) {
    return static_cast<int>(valueOf(std::string_view(&digit, 1), 16).value_or(99));
}

inline std::string upper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'f')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}

inline std::uint64_t power(int base, int exponent) {
    std::uint64_t result = 1;
    for (int i = 0; i < exponent; ++i)
        result *= static_cast<std::uint64_t>(base);
    return result;
}

class Checker {
public:
    // What broke first, or an empty text when every step holds.
    std::string broken(const working::Working& w, const panels::Outcome& panel) {
        const auto& example = w.example;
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
        if (w.steps.empty() || !std::holds_alternative<working::Answer>(w.steps.back()))
            return "the working does not end with its answer";
        m_value = m_first;
        for (const auto& step : w.steps) {
            std::string what = std::visit([&](const auto& s) { return check(example, s); }, step);
            if (!what.empty())
                return what;
        }
        const auto& answer = std::get<working::Answer>(w.steps.back());
        if (panel.failure || answer.digits != panel.digits)
            return "the answer is not the panel's result";
        return {};
    }

private:
    std::string check(const working::Example&, const working::Heading&) { return {}; }

    std::string check(const working::Example& example, const working::Expansion& s) {
        const working::Numeral& expected = s.of == working::Of::Second ? example.second : example.first;
        if (s.number != expected || s.number.base == 10)
            return "an expansion of the wrong number";
        if (s.terms.size() != s.number.digits.size())
            return "an expansion without a term for each digit";
        std::uint64_t sum = 0;
        for (std::size_t i = 0; i < s.terms.size(); ++i) {
            const auto& term = s.terms[i];
            const int place = static_cast<int>(s.terms.size() - 1 - i);
            if (term.digit != s.number.digits[i] || term.value != digitValue(term.digit) ||
                term.power != place ||
                term.product != static_cast<std::uint64_t>(term.value) * power(s.number.base, place))
                return "a wrong term in an expansion";
            sum += term.product;
        }
        const auto value = valueOf(s.number.digits, s.number.base);
        if (sum != s.value || s.value != value)
            return "an expansion's sum is not the number's value";
        if (!example.calculation)
            m_method = std::to_string(s.value);
        return {};
    }

    std::string check(const working::Example& example, const working::AlreadyDecimal& s) {
        const working::Numeral& expected = s.of == working::Of::Second ? example.second : example.first;
        if (!example.calculation || s.number != expected || s.number.base != 10 ||
            s.value != valueOf(s.number.digits, 10))
            return "a number taken as decimal that is not";
        return {};
    }

    std::string check(const working::Example& example, const working::Ladder& s) {
        if (s.value != m_value || s.base != example.resultBase)
            return "a ladder of the wrong value or base";
        std::uint64_t dividend = s.value;
        std::string digits;
        for (std::size_t i = 0; i < s.rows.size(); ++i) {
            const auto& row = s.rows[i];
            if (row.dividend != dividend || row.remainder < 0 || row.remainder >= s.base ||
                row.quotient * static_cast<std::uint64_t>(s.base) +
                        static_cast<std::uint64_t>(row.remainder) !=
                    dividend ||
                row.digit != digitsOf(static_cast<std::uint64_t>(row.remainder), 16)[0])
                return "a wrong division in a ladder";
            if ((row.quotient == 0) != (i + 1 == s.rows.size()))
                return "a ladder that does not stop at quotient 0";
            digits.insert(digits.begin(), row.digit);
            dividend = row.quotient;
        }
        if (s.rows.empty() || s.digits != digits || s.digits != digitsOf(s.value, s.base))
            return "a ladder's remainders are not the value's digits";
        m_method = s.digits;
        return {};
    }

    std::string check(const working::Example& example, const working::ToBinary& s) {
        if (s.number != example.first || s.number.base == 2 ||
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
        if (s.groups.size() != s.number.digits.size() || s.binary != digitsOf(m_first, 2))
            return "the groups of bits are not the value";
        m_binary = s.binary;
        return {};
    }

    std::string check(const working::Example& example, const working::FromBinary& s) {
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
        const std::size_t padding = joined.size() - s.binary.size();
        if (joined.size() < s.binary.size() || padding >= std::size_t(s.bitsPerDigit) ||
            joined.substr(padding) != s.binary ||
            joined.substr(0, padding).find_first_not_of('0') != std::string::npos)
            return "the groups are not the binary number cut from the right";
        if (s.digits != digitsOf(m_first, s.base))
            return "the regrouped digits are not the value's";
        m_method = s.digits;
        return {};
    }

    std::string check(const working::Example& example, const working::SameBase& s) {
        if (s.number != example.first || s.number.base != example.resultBase)
            return "a same-base step between different bases";
        m_method = s.number.digits;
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
            if (m_first < m_second)
                return "a subtraction of the larger number";
            exact = m_first - m_second;
            break;
        case numerals::Operation::Multiply:
            exact = m_first * m_second;
            break;
        }
        if (s.result != exact)
            return "a wrong result of the operation";
        m_value = exact;
        m_method = std::to_string(exact);
        return {};
    }

    // The operands and the result of column work, all written in the one base.
    std::string columns(const working::Example& example, int base, const std::string& first,
                        const std::string& second, const std::string& result) {
        if (base != example.resultBase || base != example.first.base || base != example.second.base ||
            base == 10)
            return "column work outside one base";
        if (first != digitsOf(m_first, base) || second != digitsOf(m_second, base) ||
            result != digitsOf(m_value, base))
            return "column work on the wrong numbers";
        return {};
    }

    std::string check(const working::Example& example, const working::ColumnSum& s) {
        if (auto what = columns(example, s.base, s.first, s.second, s.result); !what.empty())
            return what;
        bool carry = false;
        std::string written;
        for (std::size_t place = 0; place < s.places.size(); ++place) {
            const auto& at = s.places[place];
            const char a = place < s.first.size() ? s.first[s.first.size() - 1 - place] : '\0';
            const char b = place < s.second.size() ? s.second[s.second.size() - 1 - place] : '\0';
            const int total = (a ? digitValue(a) : 0) + (b ? digitValue(b) : 0) + (carry ? 1 : 0);
            if (at.first != a || at.second != b || at.carryIn != carry || at.carryOut != (total >= s.base) ||
                valueOf(at.total, s.base) != std::uint64_t(total) || at.digit != at.total.back())
                return "a wrong place in a column sum";
            carry = at.carryOut;
            written.insert(written.begin(), at.digit);
        }
        if (carry)
            written.insert(written.begin(), '1');
        if (written != s.result)
            return "a column sum whose places do not give its result";
        return {};
    }

    std::string check(const working::Example& example, const working::ColumnDifference& s) {
        if (auto what = columns(example, s.base, s.first, s.second, s.result); !what.empty())
            return what;
        bool borrow = false;
        std::string written;
        for (std::size_t place = 0; place < s.places.size(); ++place) {
            const auto& at = s.places[place];
            const char a = s.first[s.first.size() - 1 - place];
            const char b = place < s.second.size() ? s.second[s.second.size() - 1 - place] : '\0';
            const int difference = digitValue(a) - (borrow ? 1 : 0) - (b ? digitValue(b) : 0);
            const int top = digitValue(a) + (difference < 0 ? s.base : 0);
            const int digit = difference + (difference < 0 ? s.base : 0);
            if (at.first != a || at.second != b || at.borrowIn != borrow ||
                at.borrowOut != (difference < 0) || valueOf(at.top, s.base) != std::uint64_t(top) ||
                at.digit != digitsOf(static_cast<std::uint64_t>(digit), 16)[0])
                return "a wrong place in a column difference";
            borrow = at.borrowOut;
            written.insert(written.begin(), at.digit);
        }
        if (borrow || s.places.size() != s.first.size() ||
            digitsOf(valueOf(written, s.base).value_or(0), s.base) != s.result)
            return "a column difference whose places do not give its result";
        return {};
    }

    std::string check(const working::Example& example, const working::ColumnProduct& s) {
        if (auto what = columns(example, s.base, s.first, s.second, s.result); !what.empty())
            return what;
        if (s.partials.size() != s.second.size())
            return "a column product without a partial product for each digit";
        std::uint64_t sum = 0;
        for (std::size_t i = 0; i < s.partials.size(); ++i) {
            const auto& partial = s.partials[i];
            const char digit = s.second[s.second.size() - 1 - i];
            if (partial.digit != digit || partial.shift != int(i) ||
                partial.product != digitsOf(m_first * std::uint64_t(digitValue(digit)), s.base))
                return "a wrong partial product";
            sum += m_first * std::uint64_t(digitValue(digit)) * power(s.base, partial.shift);
        }
        if (sum != m_value)
            return "partial products that do not add up to the product";
        return {};
    }

    std::string check(const working::Example&, const working::TooBig& s) {
        if (s.value != m_value || s.value <= 2147483647 || s.largest != 2147483647)
            return "a too-big step for a value that is not too big";
        m_tooBig = true;
        return {};
    }

    std::string check(const working::Example& example, const working::Answer& s) {
        if (s.base != example.resultBase)
            return "an answer in the wrong base";
        if (m_tooBig)
            return s.digits ? "a too-big result with digits" : "";
        if (!s.digits || s.method != m_method)
            return "an answer that does not come from the working's digits";
        // The panel's written form, from the method's digits: upper case, no leading zeros, one zero
        // in front of a value below the base.
        std::string form = upper(s.method);
        form.erase(0, std::min(form.find_first_not_of('0'), form.size() - 1));
        const bool below = m_value < std::uint64_t(s.base);
        if (below)
            form.insert(form.begin(), '0');
        if (*s.digits != form || s.zeroAdded != below || s.upperCased != (upper(s.method) != s.method) ||
            s.zerosDropped != (s.method.size() > 1 && s.method[0] == '0'))
            return "an answer whose written form does not follow from its digits";
        return {};
    }

    std::uint64_t m_first = 0;
    std::uint64_t m_second = 0;
    std::uint64_t m_value = 0; // the value the steps carry on
    std::string m_binary;
    std::string m_method;
    bool m_tooBig = false;
};

// What broke first in w against the panel's outcome, or an empty text when everything holds.
inline std::string broken(const working::Working& w, const panels::Outcome& panel) {
    return Checker().broken(w, panel);
}

} // namespace workingcheck
