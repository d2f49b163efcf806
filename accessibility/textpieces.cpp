// SPDX-License-Identifier: MIT
#include "textpieces.h"

#include <QTextBoundaryFinder>

#include <vector>

namespace textpieces {

namespace {

// Where unit breaks text: 0, every break inside it in rising order, and its length; an empty text has
// the one break 0 and so no piece.
std::vector<int> breaksOf(const QString& text, Unit unit) {
    const int length = static_cast<int>(text.size());
    std::vector<int> breaks{0};
    const auto keep = [&](qsizetype at) {
        if (at > breaks.back() && at < length)
            breaks.push_back(static_cast<int>(at));
    };
    switch (unit) {
    case Unit::Character:
    case Unit::Sentence: {
        QTextBoundaryFinder finder(
            unit == Unit::Character ? QTextBoundaryFinder::Grapheme : QTextBoundaryFinder::Sentence, text);
        for (qsizetype at = finder.toNextBoundary(); at > 0 && at < length; at = finder.toNextBoundary())
            keep(at);
        break;
    }
    case Unit::Word: {
        // The finder breaks between any two kinds of character ("1," "," " "); only a word's own edges
        // end a piece, so punctuation and spaces between two words are one piece.
        QTextBoundaryFinder finder(QTextBoundaryFinder::Word, text);
        for (qsizetype at = finder.toNextBoundary(); at > 0 && at < length; at = finder.toNextBoundary())
            if (finder.boundaryReasons() &
                (QTextBoundaryFinder::StartOfItem | QTextBoundaryFinder::EndOfItem))
                keep(at);
        break;
    }
    case Unit::Line:
        for (qsizetype at = text.indexOf(u'\n'); at >= 0; at = text.indexOf(u'\n', at + 1))
            keep(at + 1);
        break;
    case Unit::Whole:
        break;
    }
    if (length > 0)
        breaks.push_back(length);
    return breaks;
}

} // namespace

Place pieceNear(const QString& text, int offset, Unit unit, Side side) {
    const int length = static_cast<int>(text.size());
    if (offset == kEndOfText)
        offset = length;
    if (offset < 0 || offset > length)
        return {};
    const std::vector<int> breaks = breaksOf(text, unit);
    const int pieces = static_cast<int>(breaks.size()) - 1;
    // The piece that holds offset: the last one that starts at or before it. At the end of the text
    // that is the last piece, or for a character none (the place after the last one).
    int holding = 0;
    while (holding + 1 < pieces && breaks[holding + 1] <= offset)
        ++holding;
    if (unit == Unit::Character && offset == length)
        holding = pieces;
    const int wanted = side == Side::Before ? holding - 1 : side == Side::After ? holding + 1 : holding;
    if (wanted < 0 || wanted >= pieces)
        return {offset, offset};
    return {breaks[wanted], breaks[wanted + 1]};
}

} // namespace textpieces
