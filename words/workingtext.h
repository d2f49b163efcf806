// SPDX-License-Identifier: MIT
#pragma once

#include "language.h"
#include "working.h"

#include <QList>
#include <QString>
#include <QStringList>

// The working of a result (engine/working.h) put into words in the interface language: one line a step,
// each a sentence a screen reader reads in order, the ladders and the columns laid out to line up in a
// fixed-width font. Bases are written as subscripts and powers as superscripts with the characters made
// for them (2F₁₆, 16¹), so that the same text reads right on the screen, in a plain editor and aloud.
namespace workingtext {

struct Line {
    enum class Kind {
        Step,
        Stage,   // what the steps below it do: set a little apart
        Heading, // the title, a way of working, the answer: set apart and in bold
    };
    QString text;
    Kind kind = Kind::Step;
    bool operator==(const Line&) const = default;
};

QList<Line> lines(const working::Working& working, Language language);

// The lines as plain text, one a line.
QString plainText(const QList<Line>& lines);

// The number with its base as a subscript: "2F₁₆"; binary in groups of four, "10 1111₂".
QString numeral(const QString& digits, int base);
QString subscript(int number);
QString superscript(int number);

} // namespace workingtext
