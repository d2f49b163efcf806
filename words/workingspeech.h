// SPDX-License-Identifier: MIT
#pragma once

#include "language.h"
#include "working.h"
#include "workingtext.h"

#include <QList>
#include <QString>

// The working of a result as a screen reader says it: the same steps as the shown lines
// (workingtext.h), written for the ear in the interface language. Every sign is a word ("плюс",
// "times"), a number of a base other than 10 is spelled digit by digit and named with its base
// ("1 0 1 1 по основанию 2"), a column layout is one sentence of what it adds up, its places each a
// line of their own. No symbol a speech engine reads by its name: no sub- or superscripts, no "·",
// "×", ":", "→" or quotes. Every line ends with a full stop.
namespace workingspeech {

struct Sentence {
    QString text;
    bool heading = false; // the title, a way of working, the answer
    bool operator==(const Sentence&) const = default;
};

// One sentence for each item that shows (see items): sentence i says item i.
QList<Sentence> sentences(const working::Working& working, Language language);

// Where the items of the shown lines start: an item is a line, or a whole column layout or drawing of
// the division (its rows together), which is what a sentence stands for on the screen. The indexes
// into lines, rising.
QList<qsizetype> items(const QList<workingtext::Line>& lines);

} // namespace workingspeech
