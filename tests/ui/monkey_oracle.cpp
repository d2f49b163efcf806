// SPDX-License-Identifier: MIT
#include "monkey_oracle.h"

#include "expected_texts.h"

#include <QList>
#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>

namespace oracle {

namespace {

// The error a base text raises, if any.
std::optional<QString> baseError(const QString& text, const QString& rangeMessage) {
    // A text that is no whole number gets a message quoting it, while a whole number outside 2 to
    // 16 gets the field's own range message: "x" gives notInteger("x"), "17" gives rangeMessage.
    // The order matters, since acceptedBase() returns nothing in both cases.
    if (!wholeNumber(text))
        return expected::msg::notInteger(text);
    if (!acceptedBase(text))
        return rangeMessage;
    return std::nullopt;
}

Outcome error(const QString& message) {
    return {Outcome::Error, message, 0};
}

} // namespace

std::optional<int> wholeNumber(const QString& text) {
    // At most nine digits match, so the largest value, 999999999, fits an int and toInt() below
    // cannot overflow. Spaces may lead but not trail: " 08" matches, "8 " does not.
    static const QRegularExpression form(
        QRegularExpression::anchoredPattern(QStringLiteral(" *[+-]?[0-9]{1,9}")));
    if (!form.match(text).hasMatch())
        return std::nullopt;
    return QString(text).remove(u' ').toInt();
}

std::optional<int> acceptedBase(const QString& text) {
    const auto base = wholeNumber(text);
    // The range is tested on the number and not on the text, so " 08" and "+8" both name base 8.
    return base && *base >= 2 && *base <= 16 ? base : std::nullopt;
}

bool passesFilter(char32_t c, bool baseField) {
    // The comparisons are against ASCII ranges, so digits of other scripts, full-width digits and
    // Cyrillic look-alikes of A to F fail. A base field takes no letters, and no sign or space
    // either.
    return (c >= '0' && c <= '9') || (!baseField && ((c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f')));
}

bool isNumberText(const QString& text) {
    // Working in code points makes a surrogate pair one character. An empty text passes, as all_of
    // holds for an empty range, so callers test for emptiness themselves.
    const QList<uint> chars = text.toUcs4();
    return std::all_of(chars.begin(), chars.end(), [](uint c) { return passesFilter(c, false); });
}

std::optional<quint64> valueOf(const QString& digits, int base) {
    // Digit by digit: QString::toULongLong would read "0b1" in base 2 as a prefixed number.
    if (digits.isEmpty() || !isNumberText(digits))
        return std::nullopt;
    quint64 value = 0;
    for (const QChar ch : digits) {
        // isNumberText() has left just 0-9 and A-F in either case, so a character that is no digit
        // must be a letter: 'f' gives 102 - 97 + 10 = 15.
        const int digit = ch.isDigit() ? ch.digitValue() : ch.toLower().unicode() - u'a' + 10;
        if (digit >= base)
            return std::nullopt;
        // "ff" in base 16 goes 0, 15, 15 * 16 + 15 = 255. Up to 16 digits fit 64 bits in any base
        // up to 16; both outcome functions are used with far shorter texts.
        value = value * quint64(base) + quint64(digit);
    }
    return value;
}

QString rendered(quint64 value, int base) {
    const QString digits = QString::number(value, base).toUpper();
    // A value below the base has a single digit, and that is the case that gets the zero: 5 in
    // base 10 is "05", 10 is "10", and 0 is "00".
    return value < quint64(base) ? u'0' + digits : digits;
}

std::optional<quint64> exactResult(quint64 a, QStringView operation, quint64 b) {
    // Operands of up to eight hex digits cannot wrap here: FFFFFFFF * FFFFFFFF is
    // 18446744065119617025, still below 2^64. Subtraction is unsigned, hence its comparison first.
    // Any other operation text multiplies, so the caller must have ruled out an empty one.
    if (operation == u"+")
        return a + b;
    if (operation == u"-")
        return a < b ? std::nullopt : std::optional(a - b);
    return a * b;
}

Outcome converterOutcome(const ConverterFields& f) {
    namespace msg = expected::msg;
    // The first check that fails decides the outcome, so the order is part of the expected
    // behaviour: empty fields, then the number's characters, the two bases, the length, and last
    // the digits against the base.
    if (f.number.isEmpty())
        return error(msg::numberEmpty);
    if (f.from.isEmpty())
        return error(msg::fromEmpty);
    if (f.to.isEmpty())
        return error(msg::toEmpty);
    if (!isNumberText(f.number))
        return error(msg::numberWrong);
    if (const auto message = baseError(f.from, msg::fromRange))
        return error(*message);
    if (const auto message = baseError(f.to, msg::toRange))
        return error(*message);
    const int from = *acceptedBase(f.from);
    // Seven digits are the limit from base 11 up, so "12345678" is too long in base 16 but fine in
    // base 10. As this precedes valueOf(), "FFFFFFFF" in base 11 is reported as too long, not as a
    // wrong digit.
    if (from >= 11 && f.number.size() > 7)
        return error(msg::tooLong);
    // Emptiness and foreign characters are ruled out by now, so a missing value can just mean a
    // digit not below the base.
    const auto value = valueOf(f.number, from);
    if (!value)
        return error(msg::digit);
    return {Outcome::Result, rendered(*value, *acceptedBase(f.to)), *value};
}

Outcome calculatorOutcome(const CalculatorFields& f) {
    namespace msg = expected::msg;
    if (f.first.isEmpty())
        return error(msg::firstEmpty);
    if (f.firstBase.isEmpty())
        return error(msg::firstBaseEmpty);
    // The missing operation is reported after the first number and its base but before the second
    // number, following the fields from left to right.
    if (f.operation.isEmpty())
        return error(msg::noOperation);
    if (f.second.isEmpty())
        return error(msg::secondEmpty);
    if (f.secondBase.isEmpty())
        return error(msg::secondBaseEmpty);
    if (f.resultBase.isEmpty())
        return error(msg::resultBaseEmpty);
    if (!isNumberText(f.first))
        return error(msg::firstWrong);
    if (!isNumberText(f.second))
        return error(msg::secondWrong);
    if (const auto message = baseError(f.firstBase, msg::firstBaseRange))
        return error(*message);
    if (const auto message = baseError(f.secondBase, msg::secondBaseRange))
        return error(*message);
    if (const auto message = baseError(f.resultBase, msg::resultBaseRange))
        return error(*message);
    // Dereferencing acceptedBase() is valid here because baseError() has already returned for each
    // base text outside 2 to 16.
    const auto a = valueOf(f.first, *acceptedBase(f.firstBase));
    if (!a)
        return error(msg::firstDigit);
    const auto b = valueOf(f.second, *acceptedBase(f.secondBase));
    if (!b)
        return error(msg::secondDigit);
    const auto exact = exactResult(*a, f.operation, *b);
    if (!exact)
        return error(msg::firstSmaller);
    // The limit applies to the result, not to the operands: 80000000 - 1 in base 16 gives
    // 2147483647 and is shown, while 7FFFFFFF + 0 passes and 7FFFFFFF + 1 does not.
    if (*exact > kLargestResult)
        return {Outcome::TooBig, QString(), *exact};
    return {Outcome::Result, rendered(*exact, *acceptedBase(f.resultBase)), *exact};
}

QString conversionLine(const ConverterFields& f, const QString& result) {
    // The fields go in as typed, so lower-case digits or a space in a base text appear in the line
    // unchanged.
    return f.number + u'[' + f.from + QStringLiteral("] = ") + result + u'[' + f.to + u']';
}

QString calculationLine(const CalculatorFields& f, const QString& result) {
    return f.first + u'[' + f.firstBase + QStringLiteral("] ") + f.operation + u' ' + f.second + u'[' +
           f.secondBase + QStringLiteral("] = ") + result + u'[' + f.resultBase + u']';
}

bool isCorrectConversion(const QString& line) {
    static const QRegularExpression form(QRegularExpression::anchoredPattern(
        QStringLiteral(R"(([0-9A-Fa-f]{1,9})\[([^\]]{1,2})\] = ([0-9A-F]+)\[([^\]]{1,2})\])")));
    const auto match = form.match(line);
    if (!match.hasMatch())
        return false;
    // The line is taken apart into the fields it claims, the run is worked out again, and group 3,
    // the printed result, must equal the recomputed digits. "1[10] = 1[2]" fails because the
    // result should read "01".
    const ConverterFields fields{match.captured(1), match.captured(2), match.captured(4)};
    const Outcome outcome = converterOutcome(fields);
    return outcome.kind == Outcome::Result && match.captured(3) == outcome.text;
}

bool isCorrectCalculation(const QString& line) {
    static const QRegularExpression form(QRegularExpression::anchoredPattern(
        QStringLiteral(R"(([0-9A-Fa-f]{1,8})\[([^\]]{1,2})\] ([-+*]) ([0-9A-Fa-f]{1,8})\[([^\]]{1,2})\])"
                       R"( = ([0-9A-F]+)\[([^\]]{1,2})\])")));
    const auto match = form.match(line);
    if (!match.hasMatch())
        return false;
    // Group 6 is the printed result and is left out of the fields; group 7 is the result's base.
    const CalculatorFields fields{match.captured(1), match.captured(2), match.captured(3),
                                  match.captured(4), match.captured(5), match.captured(7)};
    const Outcome outcome = calculatorOutcome(fields);
    return outcome.kind == Outcome::Result && match.captured(6) == outcome.text;
}

bool isKnownError(const QString& text, const QStringList& baseTexts, const QString& savePath) {
    if (expected::kConverterMessages.contains(text) || expected::kCalculatorMessages.contains(text))
        return true;
    if (!savePath.isEmpty() && text == expected::msg::cannotCreate(savePath))
        return true;
    // A pasted base text that is no whole number; the fields are as the failed run left them.
    for (const QString& base : baseTexts)
        if (base.size() <= 2 && !wholeNumber(base) && text == expected::msg::notInteger(base))
            return true;
    return false;
}

qsizetype questionMarksFor(const QByteArray& bytes, const QStringList& lines) {
    const QString decoded = QStringDecoder("windows-1251").decode(bytes);
    // A line or paragraph separator inside a line is a line break in the file as well.
    const QList<uint> expectedChars = lines.join(QStringLiteral("\r\n"))
                                          .replace(QChar::LineSeparator, QStringLiteral("\r\n"))
                                          .replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"))
                                          .toUcs4();
    // Windows-1251 gives one character per byte, so the lengths must agree in code points. An
    // emoji counts once here although it takes two UTF-16 units.
    if (decoded.size() != expectedChars.size())
        return -1;
    qsizetype replaced = 0;
    for (qsizetype i = 0; i < decoded.size(); ++i) {
        const uint want = expectedChars[i];
        const char16_t got = decoded[i].unicode();
        const bool keptAsIs =
            want < 0x80 || (want >= 0x410 && want <= 0x44F) || want == 0x401 || want == 0x451;
        // ASCII and Russian letters, Ё and ё included, must come back as themselves. Any other
        // character may be itself or '?', and a '?' that stands where the history has '?' is equal
        // and so not counted.
        if (got != want && (keptAsIs || got != u'?'))
            return -1;
        if (got != want)
            ++replaced;
    }
    return replaced;
}

bool savedAsHistory(const QByteArray& bytes, const QStringList& lines) {
    return questionMarksFor(bytes, lines) >= 0;
}

} // namespace oracle
