// SPDX-License-Identifier: MIT
#pragma once

#include "numerals.h"
#include "working.h"

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdint>
#include <string>
#include <variant>

// What the shown working (workingtext.cpp) and the spoken one (workingspeech.cpp) take alike from a
// working's steps, before each puts it in its own words; words' own files only.
namespace workingpieces {

inline QString str(const std::string& digits) {
    return QString::fromLatin1(digits.data(), static_cast<qsizetype>(digits.size()));
}

inline QString num(std::uint64_t value) {
    return QString::number(value);
}

inline QString digitText(char digit) {
    return QString(QChar::fromLatin1(digit));
}

// Whether the working goes through base 2 by groups of bits rather than through base 10.
inline bool byGroups(const working::Working& working) {
    return std::any_of(working.steps.begin(), working.steps.end(), [](const auto& step) {
        return std::holds_alternative<working::ToBinary>(step) ||
               std::holds_alternative<working::FromBinary>(step);
    });
}

// The terms whose digit is a letter, each letter once, where it first appears.
inline QList<working::Term> firstLetters(const working::Expansion& expansion) {
    QList<working::Term> named;
    QString seen;
    for (const auto& term : expansion.terms) {
        const auto letter = QChar::fromLatin1(term.digit);
        if (term.value > 9 && !seen.contains(letter)) {
            seen += letter;
            named << term;
        }
    }
    return named;
}

// What one place of a column sum adds: its digits as written and their values, the carry in last.
struct Addends {
    QStringList digits;
    QStringList values;
};

inline Addends addendsOf(const working::SumPlace& at) {
    Addends addends;
    for (const char digit : {at.first, at.second})
        if (digit != '\0') {
            addends.digits << digitText(digit);
            addends.values << QString::number(numerals::DigitOf(static_cast<unsigned char>(digit)));
        }
    if (at.carryIn) {
        addends.digits << QStringLiteral("1");
        addends.values << QStringLiteral("1");
    }
    return addends;
}

} // namespace workingpieces
