// SPDX-License-Identifier: MIT
#pragma once

// The monkey test's independent checker: what a converter or calculator run must end in, worked out
// from the fields' texts with exact arithmetic and the panels' order of checks, and whether a history
// line or a saved file is right. It uses neither the engine nor the windows it checks, only Qt's
// strings and the expected texts; monkey_oracle_test holds it to a table, since a wrong checker would
// hide failures.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace oracle {

// The largest result the calculator shows; above it comes the too-big text.
inline constexpr quint64 kLargestResult = 2147483647;

// A base text read as the program reads it: leading spaces, an optional sign, decimal digits.
std::optional<int> wholeNumber(const QString& text);
// The base a base text names when it is a whole number from 2 to 16.
std::optional<int> acceptedBase(const QString& text);

// The characters the key filters let into a number field, or into a base field.
bool passesFilter(char32_t c, bool baseField);
// Every character is one a number field takes.
bool isNumberText(const QString& text);

// The value of a number text in a base; nothing when a character is no digit of that base.
std::optional<quint64> valueOf(const QString& digits, int base);
// Upper-case digits; a value below the base keeps one leading zero ("05", "00").
QString rendered(quint64 value, int base);
// The exact result of "+", "-" or "*"; nothing for a subtraction whose first number is the smaller.
std::optional<quint64> exactResult(quint64 a, QStringView operation, quint64 b);

// What a run must end in: the error box's text, the result's digits, or the too-big text.
struct Outcome {
    enum Kind { Error, Result, TooBig };
    Kind kind = Error;
    QString text;      // Error: the message; Result: the digits shown; TooBig: empty
    quint64 value = 0; // Result and TooBig: the exact value
};

struct ConverterFields {
    QString number;
    QString from;
    QString to;
};

struct CalculatorFields {
    QString first;
    QString firstBase;
    QString operation; // "+", "-", "*", or empty while none is chosen
    QString second;
    QString secondBase;
    QString resultBase;
};

Outcome converterOutcome(const ConverterFields& fields);
Outcome calculatorOutcome(const CalculatorFields& fields);

// The history line that a successful run appends, with the result digits it showed.
QString conversionLine(const ConverterFields& fields, const QString& result);
QString calculationLine(const CalculatorFields& fields, const QString& result);

// A history line that only a correct conversion or calculation could have written.
bool isCorrectConversion(const QString& line);
bool isCorrectCalculation(const QString& line);

// A text that some error box may show: a panel's message, the conversion error for one of
// baseTexts (the base fields' texts, which only a paste makes other than whole numbers), or the file
// error for savePath (empty: no save was tried).
bool isKnownError(const QString& text, const QStringList& baseTexts, const QString& savePath);

// The bytes of a saved history: one byte per character, CR LF between lines, ASCII and the Russian
// alphabet as their Windows-1251 bytes, anything else either as itself or as '?'.
bool savedAsHistory(const QByteArray& bytes, const QStringList& lines);
// How many characters of lines a saved history holds as '?' (a '?' of the history's own not counted);
// -1 when the bytes are not the history (see savedAsHistory).
qsizetype questionMarksFor(const QByteArray& bytes, const QStringList& lines);

} // namespace oracle
