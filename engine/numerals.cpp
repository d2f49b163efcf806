// SPDX-License-Identifier: MIT
#include "numerals.h"

#include <array>
#include <limits>

namespace numerals {

std::optional<std::size_t> firstNonNumberChar(std::u32string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!IsNumberChar(text[i]))
            return i;
    return std::nullopt;
}

std::optional<std::size_t> firstDigitNotBelow(std::u32string_view text, int base) {
    for (std::size_t i = 0; i < text.size(); ++i)
        if (DigitOf(text[i]) >= base)
            return i;
    return std::nullopt;
}

std::uint64_t Evaluate(std::u32string_view text, int base) {
    // Position 0 is the last character; weights are exact integer powers.
    std::uint64_t sum = 0;
    std::uint64_t weight = 1;
    for (auto it = text.rbegin(); it != text.rend(); ++it) {
        sum += static_cast<std::uint64_t>(DigitOf(*it)) * weight;
        weight *= static_cast<std::uint64_t>(base);
    }
    return sum;
}

std::optional<std::uint64_t> apply(std::uint64_t first, Operation operation, std::uint64_t second) {
    constexpr std::uint64_t kSaturated = std::numeric_limits<std::uint64_t>::max();
    switch (operation) {
    case Operation::Add:
        return second > kSaturated - first ? kSaturated : first + second;
    case Operation::Subtract:
        if (first < second)
            return std::nullopt;
        return first - second;
    case Operation::Multiply:
        return first != 0 && second > kSaturated / first ? kSaturated : first * second;
    }
    // Only reached through a value cast into Operation that names none of its members.
    return kSaturated;
}

std::string Digits(std::uint64_t value, int base) {
    const auto divisor = static_cast<std::uint64_t>(base);
    std::array<char, 64> reversed{};
    std::size_t n = 0;
    do {
        reversed[n++] = DigitChar(value % divisor);
        value /= divisor;
    } while (value != 0);
    return std::string(reversed.rend() - static_cast<std::ptrdiff_t>(n), reversed.rend());
}

std::optional<std::string> Render(std::uint64_t value, int base) {
    // A base outside 2..16 would divide by zero (0), never end the loop (1) or read past the digits (17+).
    if (!isValidBase(base) || value > kMaxRenderable)
        return std::nullopt;
    const auto divisor = static_cast<std::uint64_t>(base);
    // Divide at least once and always keep the last quotient, so a value below the base keeps one
    // leading zero and every larger value has none.
    std::array<char, 32> reversed{};
    std::size_t n = 0;
    std::uint64_t q = value;
    do {
        reversed[n++] = DigitChar(q % divisor);
        q /= divisor;
    } while (q >= divisor);
    reversed[n++] = DigitChar(q);
    return std::string(reversed.rend() - static_cast<std::ptrdiff_t>(n), reversed.rend());
}

} // namespace numerals
