// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// Which piece of a text lies before, at or after a place in it: the character, word, sentence or line
// a screen reader asks for as it reads a field. Plain text in, places out; no widgets, so that the
// answers can be checked on their own. Every answer comes after one pass over the text.
namespace textpieces {

enum class Unit {
    Character, // what the user sees as one character (a letter with its accents is one)
    Word,      // a word, or the run of spaces and punctuation between two words
    Sentence,
    Line,  // up to and with its line break
    Whole, // the whole text
};

enum class Side { Before, At, After };

// The offset a screen reader gives for the end of the text, whatever its length (AT-SPI's -1).
inline constexpr int kEndOfText = -1;

// Where a piece lies: from start up to end, not including it. {-1, -1} is no place at all.
struct Place {
    int start = -1;
    int end = -1;
    friend bool operator==(const Place&, const Place&) = default;
};

// The piece of unit on side of offset: At is the piece that holds offset, Before and After are its
// neighbours. At the end of the text (offset == its length) the piece that holds it is the last one,
// except for a character: there is no character there, so At is empty and Before is the last
// character. Where there is no such piece (before the first, after the last, anything in an empty
// text) the answer is an empty place at offset. kEndOfText stands for the text's length; any other
// offset outside the text has no place at all.
Place pieceNear(const QString& text, int offset, Unit unit, Side side);

} // namespace textpieces
