// SPDX-License-Identifier: MIT
#pragma once

// The working of what a user types in the fields, for the tables of the working's text and speech tests.

#include "numerals.h"
#include "working.h"

#include <QMetaType>
#include <QString>

#include <optional>
#include <string>

namespace workingfields {

struct Fields {
    QString first;
    QString firstBase;
    QString operation; // "+", "-", "*"; empty: the converter
    QString second;
    QString secondBase;
    QString resultBase;
};

inline std::optional<working::Working> workingOf(const Fields& f) {
    const auto u16 = [](const QString& text) { return text.toStdU16String(); };
    if (f.operation.isEmpty())
        return working::conversion(u16(f.first), u16(f.firstBase), u16(f.resultBase));
    const numerals::Operation operation = f.operation == u"+"   ? numerals::Operation::Add
                                          : f.operation == u"-" ? numerals::Operation::Subtract
                                                                : numerals::Operation::Multiply;
    return working::calculation(u16(f.first), u16(f.firstBase), operation, u16(f.second), u16(f.secondBase),
                                u16(f.resultBase));
}

} // namespace workingfields

Q_DECLARE_METATYPE(workingfields::Fields)
