// SPDX-License-Identifier: MIT
#include "historyline.h"

namespace historyline {

namespace {

using numerals::Operation;

// Between the example and its result.
constexpr std::u16string_view kEquals = u" = ";

constexpr Operation kOperations[] = {Operation::Add, Operation::Subtract, Operation::Multiply};

// A number and its base in brackets: "ff[16]".
void appendNumeral(std::u16string& out, std::u16string_view number, std::u16string_view base) {
    out += number;
    out += u'[';
    out += base;
    out += u']';
}

// Reads a line from its start, piece by piece.
class LineReader {
public:
    explicit LineReader(std::u16string_view line) : m_rest(line) {}

    bool take(std::u16string_view expected) {
        if (m_rest.substr(0, expected.size()) != expected)
            return false;
        m_rest.remove_prefix(expected.size());
        return true;
    }

    // A number, then its base in brackets: "ff[16]".
    bool numeral(std::u16string_view& number, std::u16string_view& base) {
        const auto n = until(u'[');
        if (!n || !take(u"["))
            return false;
        const auto b = until(u']');
        if (!b || !take(u"]"))
            return false;
        number = *n;
        base = *b;
        return true;
    }

    // The operation between two numbers, its sign with a space either side: " + ".
    std::optional<Operation> operation() {
        if (!take(u" "))
            return std::nullopt;
        for (const Operation candidate : kOperations)
            if (take(sign(candidate)))
                return take(u" ") ? std::optional(candidate) : std::nullopt;
        return std::nullopt;
    }

    bool atEnd() const { return m_rest.empty(); }

private:
    // Everything up to the next stop character (not taken), or nullopt where there is none.
    std::optional<std::u16string_view> until(char16_t stop) {
        const auto at = m_rest.find(stop);
        if (at == std::u16string_view::npos)
            return std::nullopt;
        const std::u16string_view piece = m_rest.substr(0, at);
        m_rest.remove_prefix(at);
        return piece;
    }

    std::u16string_view m_rest;
};

// The rest of a line after its first numeral and " = ": the result and the end.
std::optional<Line> readConversion(LineReader& reader, std::u16string_view number, std::u16string_view from) {
    Conversion line{number, from, {}, {}};
    if (!reader.numeral(line.result, line.to) || !reader.atEnd())
        return std::nullopt;
    return line;
}

// The rest of a line after its first numeral: the operation, the second numeral, the result.
std::optional<Line> readCalculation(LineReader& reader, std::u16string_view first,
                                    std::u16string_view firstBase) {
    const auto operation = reader.operation();
    if (!operation)
        return std::nullopt;
    Calculation line{first, firstBase, *operation, {}, {}, {}, {}};
    if (!reader.numeral(line.second, line.secondBase) || !reader.take(kEquals) ||
        !reader.numeral(line.result, line.resultBase) || !reader.atEnd())
        return std::nullopt;
    return line;
}

} // namespace

std::u16string_view sign(Operation operation) {
    switch (operation) {
    case Operation::Add:
        return u"+";
    case Operation::Subtract:
        return u"-";
    case Operation::Multiply:
        return u"*";
    }
    // Only reached through a value cast into Operation that names none of its members.
    return {};
}

std::u16string write(const Conversion& line) {
    std::u16string out;
    appendNumeral(out, line.number, line.from);
    out += kEquals;
    appendNumeral(out, line.result, line.to);
    return out;
}

std::u16string write(const Calculation& line) {
    std::u16string out;
    appendNumeral(out, line.first, line.firstBase);
    out += u' ';
    out += sign(line.operation);
    out += u' ';
    appendNumeral(out, line.second, line.secondBase);
    out += kEquals;
    appendNumeral(out, line.result, line.resultBase);
    return out;
}

std::optional<Line> read(std::u16string_view line) {
    LineReader reader(line);
    std::u16string_view first;
    std::u16string_view firstBase;
    if (!reader.numeral(first, firstBase))
        return std::nullopt;
    if (reader.take(kEquals))
        return readConversion(reader, first, firstBase);
    return readCalculation(reader, first, firstBase);
}

} // namespace historyline
