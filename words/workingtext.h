// SPDX-License-Identifier: MIT
#pragma once

#include "language.h"
#include "working.h"

#include <QList>
#include <QString>
#include <QStringList>

// The working of a result (engine/working.h) put into words in the interface language: one line a step,
// each a sentence a screen reader reads in order, the ladders laid out to line up in a fixed-width font,
// the column work as the exercise book draws it, a row a line. Bases are written as subscripts and powers
// as superscripts with the characters made for them (2F₁₆, 16¹), so that the same text reads right on
// the screen, in a plain editor and aloud.
namespace workingtext {

struct Line {
    enum class Kind {
        Step,
        Stage,   // what the steps below it do: set a little apart
        Heading, // the title, a way of working, the answer: set apart and in bold
        Column,  // a row of a column layout, or the rule line under its rows
        // A row of a drawing of the repeated division, or a rule line under it: the staircase (each
        // division beside the quotient of the one before), or the table of dividends, quotients and
        // remainders that a longer one takes.
        Staircase,
        DivisionTable,
    };
    // What a drawing's cell has drawn with it.
    enum Edge : int {
        BarBefore = 1, // a vertical bar on its left
        RuleUnder = 2, // a rule line under it
        Boxed = 4,     // a digit of the answer, boxed
        Title = 8,     // a column's heading
    };
    // As a plain editor shows it: a column row in a fixed-width font's cells, its sign on the left, a
    // rule drawn with "─".
    QString text;
    Kind kind = Kind::Step;
    // A column row's cells, one a place from the highest down, every row of a layout as many (an empty
    // cell where the row has no digit), and its sign; none for a rule.
    QStringList cells{};
    QString sign{};
    bool small = false; // the carries, or the borrows' marks, small above their places
    bool rule = false;  // the rule line under the rows above it
    int group = 0;      // the cells go in groups of this many places from the right (binary); 0: none
    // A drawing's row (cells, one a column, a number or a heading each): Edge flags for each cell, and
    // each cell's place in the order the answer's digits are read (from 0, the last quotient), -1 for
    // a cell that is no digit of the answer. A drawing's rule line has neither.
    QList<int> edges{};
    QList<int> reading{};
    bool operator==(const Line&) const = default;
};

QList<Line> lines(const working::Working& working, Language language);

// Whether a line is a row or a rule of a drawing of the repeated division.
bool isDrawing(const Line& line);

// The lines as plain text, one a line.
QString plainText(const QList<Line>& lines);

// The lines as they are copied: plain text with a blank line before every stage and heading but the
// first line.
QString copiedText(const QList<Line>& lines);
// The same as HTML, for a word processor: the headings in <b>, the bases in <sub> and the powers in
// <sup> with plain digits, every column layout a <table> of one cell a place with its rule lines, every
// drawing of a division a <table> of one cell a number with its bars, rules and boxed digits.
QString html(const QList<Line>& lines);

// Where text, as a line holds it, has a run of subscript or superscript characters: the runs in
// order, each with the plain digits it stands for.
struct ScriptRun {
    qsizetype start = 0;
    qsizetype length = 0;
    bool sub = true;
    QString digits;
};
QList<ScriptRun> scriptRuns(const QString& text);

// The number with its base as a subscript: "2F₁₆"; binary in groups of four, "10 1111₂".
QString numeral(const QString& digits, int base);
QString subscript(int number);
QString superscript(int number);

} // namespace workingtext
