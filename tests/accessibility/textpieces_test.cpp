// SPDX-License-Identifier: MIT
// The pieces of a text a screen reader asks for, one row per case: text, offset, unit and side in, the
// place of the piece out. Then every offset of a few texts: the pieces tile the text.

#include "textpieces.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

using textpieces::Place;
using textpieces::Side;
using textpieces::Unit;

namespace {

struct Case {
    const char* name;
    const char* text; // UTF-8
    int offset;
    Unit unit;
    Side side;
    Place expected;
};

std::ostream& operator<<(std::ostream& out, const Case& c) {
    return out << c.name;
}

constexpr Place kNone{-1, -1};

} // namespace

namespace textpieces {
void PrintTo(const Place& place, std::ostream* out) {
    *out << place.start << ".." << place.end;
}
} // namespace textpieces

namespace {

// clang-format off
const Case kCases[] = {
    // A number is one word, also from the place after its last digit, where the caret stands after typing.
    {"number_word_at_start",          "255",        0, Unit::Word,      Side::At,     {0, 3}},
    {"number_word_inside",            "255",        2, Unit::Word,      Side::At,     {0, 3}},
    {"number_word_at_end",            "255",        3, Unit::Word,      Side::At,     {0, 3}},
    {"number_nothing_before_word",    "255",        3, Unit::Word,      Side::Before, {3, 3}},
    {"number_nothing_after_word",     "255",        3, Unit::Word,      Side::After,  {3, 3}},
    {"number_sentence_at_end",        "255",        3, Unit::Sentence,  Side::At,     {0, 3}},
    {"number_line_at_end",            "255",        3, Unit::Line,      Side::At,     {0, 3}},
    {"number_whole",                  "255",        1, Unit::Whole,     Side::At,     {0, 3}},
    {"number_nothing_before_whole",   "255",        1, Unit::Whole,     Side::Before, {1, 1}},
    // Characters: none at the end, the last one before it.
    {"character_first",               "255",        0, Unit::Character, Side::At,     {0, 1}},
    {"character_nothing_before_first","255",        0, Unit::Character, Side::Before, {0, 0}},
    {"character_after",               "255",        0, Unit::Character, Side::After,  {1, 2}},
    {"character_none_at_end",         "255",        3, Unit::Character, Side::At,     {3, 3}},
    {"character_last_before_end",     "255",        3, Unit::Character, Side::Before, {2, 3}},
    {"character_nothing_after_last",  "255",        2, Unit::Character, Side::After,  {2, 2}},
    {"accent_one_character",          "e\u0301x",   0, Unit::Character, Side::At,     {0, 2}},
    {"accent_inside_its_character",   "e\u0301x",   1, Unit::Character, Side::At,     {0, 2}},
    {"emoji_one_character",           "a\U0001F600b", 1, Unit::Character, Side::At,   {1, 3}},
    // Words and what lies between them.
    {"first_word",                    "Very big answer", 2, Unit::Word, Side::At,     {0, 4}},
    {"space_between_words",           "Very big answer", 4, Unit::Word, Side::At,     {4, 5}},
    {"word_after_space",              "Very big answer", 4, Unit::Word, Side::After,  {5, 8}},
    {"space_before_word",             "Very big answer", 6, Unit::Word, Side::Before, {4, 5}},
    {"last_word_at_end",              "Very big answer", 15, Unit::Word, Side::At,    {9, 15}},
    {"punctuation_and_space_one_piece","ab, cd",    2, Unit::Word,      Side::At,     {2, 4}},
    {"cyrillic_word",                 "Слишком большой ответ", 16, Unit::Word, Side::At, {16, 21}},
    // Sentences and lines.
    {"second_sentence",               "One. Two.",  6, Unit::Sentence,  Side::At,     {5, 9}},
    {"first_sentence_before",         "One. Two.",  6, Unit::Sentence,  Side::Before, {0, 5}},
    {"line_takes_its_break",          "ab\ncd",     1, Unit::Line,      Side::At,     {0, 3}},
    {"line_after_break",              "ab\ncd",     3, Unit::Line,      Side::At,     {3, 5}},
    {"line_after",                    "ab\ncd",     0, Unit::Line,      Side::After,  {3, 5}},
    {"last_line_at_end",              "ab\ncd\n",   6, Unit::Line,      Side::At,     {3, 6}},
    // Empty texts and places outside.
    {"empty_word",                    "",           0, Unit::Word,      Side::At,     {0, 0}},
    {"empty_character",               "",           0, Unit::Character, Side::Before, {0, 0}},
    {"before_the_text",               "255",       -3, Unit::Word,      Side::At,     kNone},
    // A screen reader's -1 is the end of the text: the character before it is the last one.
    {"end_of_text_character_before",  "255",       -1, Unit::Character, Side::Before, {2, 3}},
    {"end_of_text_word",              "ab cd",     -1, Unit::Word,      Side::At,     {3, 5}},
    {"past_the_text",                 "255",        4, Unit::Character, Side::After,  kNone},
};
// clang-format on

class PieceNear : public testing::TestWithParam<Case> {};

TEST_P(PieceNear, IsWhereItLies) {
    const Case& c = GetParam();
    const Place got = textpieces::pieceNear(QString::fromUtf8(c.text), c.offset, c.unit, c.side);
    EXPECT_EQ(got, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, PieceNear, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });

// Every offset of every text, every unit: the piece at an offset holds it, and the pieces before and
// after it are its neighbours, so that reading piece by piece covers the text once, in order.
class PiecesTile : public testing::TestWithParam<const char*> {};

TEST_P(PiecesTile, EveryOffset) {
    const QString text = QString::fromUtf8(GetParam());
    const int length = static_cast<int>(text.size());
    for (const Unit unit : {Unit::Character, Unit::Word, Unit::Sentence, Unit::Line, Unit::Whole}) {
        for (int offset = 0; offset <= length; ++offset) {
            SCOPED_TRACE(testing::Message() << "unit " << int(unit) << " offset " << offset);
            const Place at = textpieces::pieceNear(text, offset, unit, Side::At);
            const Place before = textpieces::pieceNear(text, offset, unit, Side::Before);
            const Place after = textpieces::pieceNear(text, offset, unit, Side::After);
            if (offset < length) {
                EXPECT_TRUE(at.start <= offset && offset < at.end);
                // Nothing before the first piece and after the last: an empty place at offset.
                const Place none{offset, offset};
                if (at.start == 0) {
                    EXPECT_EQ(before, none);
                } else {
                    EXPECT_EQ(before.end, at.start);
                    EXPECT_LT(before.start, before.end);
                }
                if (at.end == length) {
                    EXPECT_EQ(after, none);
                } else {
                    EXPECT_EQ(after.start, at.end);
                    EXPECT_LT(after.start, after.end);
                }
            }
            for (const Place& p : {at, before, after})
                EXPECT_TRUE(0 <= p.start && p.start <= p.end && p.end <= length);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, PiecesTile,
                         testing::Values("", "7", "FFFFFFFF", "Very big answer", "Слишком большой ответ",
                                         "a, b. C d!\nsecond line\n", "e\u0301\U0001F600 x"));

} // namespace
