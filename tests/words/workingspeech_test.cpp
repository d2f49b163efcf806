// SPDX-License-Identifier: MIT
// The working as a screen reader says it: the sentences of the worked examples in both languages, and
// over many workings no symbol a speech engine reads by name, a full stop at every line's end, one
// sentence for every item shown.

#include "language.h"
#include "numerals.h"
#include "working.h"
#include "workingfields.h"
#include "workingspeech.h"
#include "workingtext.h"

#include <QString>
#include <QStringList>
#include <QTest>

#include <optional>
#include <string>

namespace {

using workingfields::Fields;
using workingfields::workingOf;

// The sentences a line each, a heading's marked "# ".
QString said(const QList<workingspeech::Sentence>& sentences) {
    // Collecting the pieces first and joining them afterwards leaves a newline between sentences
    // and none after the last, so n sentences give n-1 line breaks. The expected texts in the
    // table are laid out the same way: each raw literal opens directly with its first sentence and
    // closes directly after the last full stop. An empty list of sentences gives an empty string,
    // which would match no row of the table.
    QStringList lines;
    // The brackets around the choice matter, since + binds tighter than ?: and the text would
    // otherwise be added to the second branch only. The + in turn binds tighter than <<, so mark
    // and text are one entry of the list. A plain sentence gets an empty mark, and so a sentence
    // that wrongly became a heading, or stopped being one, changes the joined text and fails the
    // comparison even when its words are right.
    for (const auto& sentence : sentences)
        lines << (sentence.heading ? QStringLiteral("# ") : QString()) + sentence.text;
    // One string instead of a list lets a single QCOMPARE cover the words, the order, the number
    // of sentences and the heading marks together. The price is that one changed sentence fails
    // the whole row.
    return lines.join(u'\n');
}

// value in base, in capitals.
QString digitsIn(std::uint64_t value, int base) {
    // QString::number writes the digits above 9 as small letters, hence the toUpper: 47 in base 16
    // comes out as "2f" and is returned as "2F", the form the hand-written rows of the table use.
    // Zero gives "0", not an empty text, so the value 0 in the sweeps is still a typed digit. The
    // bases passed in here run from 2 to 16, within the 2 to 36 that QString::number takes.
    return QString::number(value, base).toUpper();
}

} // namespace

// Three tests share the path from typed fields through workingOf to a working and then to
// workingspeech::sentences, and they hold no state between them. The table test fixes the exact
// wording of chosen examples. The sweep gives up exact wording for breadth and checks rules that
// hold for any working. The last test looks at workingspeech::items alone, on which the sweep
// relies when it matches sentences to the lines of workingtext, so if both fail, the grouping is
// the place to look first.
class WorkingSpeechTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The worked examples as they are heard: signs as words, numbers of other bases digit by digit with
    // their base, a column layout one sentence and a line a place, the headings marked.
    void sentencesOfEachExample_data() {
        // The columns have to be declared before the first row, and every row streams its values
        // in this order: fields, language flag, text. A value of another type in a column stops
        // the test at run time, not at compile time. Fields can be a column because
        // workingfields.h declares it as a metatype.
        QTest::addColumn<Fields>("fields");
        // True asks for English and false for Russian. Each example therefore takes two rows with
        // equal fields, which differ in this flag and in the expected text. A change in the
        // wording of one language should touch only the rows of that language, while a change in
        // the arithmetic or in the choice of steps touches both.
        QTest::addColumn<bool>("english");
        // The whole speech of one working, written as a raw literal so that its line breaks are
        // the real newlines that said() puts in. For that reason the continuation lines start at
        // the left edge: any indentation, or a space before a line's end, would become part of the
        // expected text and fail the row.
        QTest::addColumn<QString>("expected");
        // The empty operation sends this through working::conversion, which is not handed the
        // second number or its base. With base 10 as the target the expanded form is already the
        // answer: 2 times 16 plus 15 times 1 is 32 plus 15, that is 47. There is hence no division
        // and no check back to base 10. The letter F gets a sentence with its value before the
        // expansion, because the products that follow speak of 15 and not of F.
        QTest::newRow("expanded form")
            << Fields{"2F", "16", "", "", "", "10"} << false
            << QStringLiteral(R"x(# Перевод 2 F по основанию 16 в систему с основанием 10.
Из системы 16 в десятичную, каждая цифра умножается на 16 в степени своего разряда, произведения складываются.
Цифры-буквы, F, то есть 15.
2 F по основанию 16 равно 2 умножить на 16 в степени 1 плюс 15 умножить на 16 в степени 0, равно 2 умножить на 16 плюс 15 умножить на 1, равно 32 плюс 15, равно 47 по основанию 10.
# Ответ, 2 F по основанию 16 равно 47 по основанию 10.)x");
        // The same steps in the same order as the Russian row. The wording differs in one point
        // that is easy to lose: Russian joins all the equalities of a chain with one word, while
        // English says "is" for the first and "equals" for those after it, as in "2 F in base 16
        // is 2 times 16 to the power of 1 ..., equals 32 plus 15, equals 47". The answer is a
        // single equality and has "is".
        QTest::newRow("expanded form, English") << Fields{"2F", "16", "", "", "", "10"} << true
                                                << QStringLiteral(R"x(# Converting 2 F in base 16 to base 10.
Base 16 to base 10, each digit times 16 to the power of its place, the products added up.
Letter digits, F, that is 15.
2 F in base 16 is 2 times 16 to the power of 1 plus 15 times 16 to the power of 0, equals 2 times 16 plus 15 times 1, equals 32 plus 15, equals 47 in base 10.
# Answer, 2 F in base 16 is 47 in base 10.)x");
        // From base 10 the working is a division: 47, 23, 11, 5, 2 leave remainders 1, 1, 1, 1, 0,
        // and the loop ends at 1, which is below 2. The digits are that last quotient and then the
        // remainders upwards, 1 0 1 1 1 1. Stopping at 1 and not at 0 is what makes the quotient
        // the first digit. The check then expands the answer, 32 plus 0 plus 8 plus 4 plus 2 plus
        // 1, and zero digits keep their terms in it.
        QTest::newRow("repeated division to base 2")
            << Fields{"47", "10", "", "", "", "2"} << false
            << QStringLiteral(R"x(# Перевод 47 по основанию 10 в систему с основанием 2.
Из десятичной системы в систему 2, делим на 2, пока число не меньше 2, последнее частное первая цифра, за ним остатки снизу вверх.
Деление на 2 записано по шагам, каждый шаг ниже.
47 разделить на 2 равно 23, остаток 1.
23 разделить на 2 равно 11, остаток 1.
11 разделить на 2 равно 5, остаток 1.
5 разделить на 2 равно 2, остаток 1.
2 разделить на 2 равно 1, остаток 0.
1 меньше 2, деление закончено.
Последнее частное 1, за ним остатки снизу вверх, 1 0 1 1 1 1 по основанию 2.
Проверка, ответ обратно в десятичную систему, должно получиться 47.
1 0 1 1 1 1 по основанию 2 равно 1 умножить на 2 в степени 5 плюс 0 умножить на 2 в степени 4 плюс 1 умножить на 2 в степени 3 плюс 1 умножить на 2 в степени 2 плюс 1 умножить на 2 в степени 1 плюс 1 умножить на 2 в степени 0, равно 1 умножить на 32 плюс 0 умножить на 16 плюс 1 умножить на 8 плюс 1 умножить на 4 плюс 1 умножить на 2 плюс 1 умножить на 1, равно 32 плюс 0 плюс 8 плюс 4 плюс 2 плюс 1, равно 47 по основанию 10, верно.
# Ответ, 47 по основанию 10 равно 1 0 1 1 1 1 по основанию 2.)x");
        // Numbers in base 10 are left whole for the speech engine, "47" and "23", while the base 2
        // answer is split by spaces so that it is heard digit by digit and not as a number above a
        // hundred thousand. The written-out division gets one sentence that announces it, and its
        // steps follow as sentences of their own. The last sentence of the check ends in the word
        // "correct" where a reader of the screen might expect a tick.
        QTest::newRow("repeated division to base 2, English")
            << Fields{"47", "10", "", "", "", "2"} << true
            << QStringLiteral(R"x(# Converting 47 in base 10 to base 2.
Base 10 to base 2, divide by 2 while the number is at least 2, the last quotient is the first digit, then the remainders from last to first.
The division by 2 written out, each step below.
47 divided by 2 is 23, remainder 1.
23 divided by 2 is 11, remainder 1.
11 divided by 2 is 5, remainder 1.
5 divided by 2 is 2, remainder 1.
2 divided by 2 is 1, remainder 0.
1 is less than 2, the division stops.
The last quotient 1, then the remainders from last to first, 1 0 1 1 1 1 in base 2.
Check, the answer back to base 10 must give 47.
1 0 1 1 1 1 in base 2 is 1 times 2 to the power of 5 plus 0 times 2 to the power of 4 plus 1 times 2 to the power of 3 plus 1 times 2 to the power of 2 plus 1 times 2 to the power of 1 plus 1 times 2 to the power of 0, equals 1 times 32 plus 0 times 16 plus 1 times 8 plus 1 times 4 plus 1 times 2 plus 1 times 1, equals 32 plus 0 plus 8 plus 4 plus 2 plus 1, equals 47 in base 10, correct.
# Answer, 47 in base 10 is 1 0 1 1 1 1 in base 2.)x");
        // One division is enough here: 255 divided by 16 is 15, remainder 15, and 15 is below 16.
        // The row fixes the two orders in which a letter digit and its value are spoken. A
        // remainder comes out of the arithmetic as a number, so the value is first and the digit
        // second, "15, digit F" in the English row. The last quotient is named as the digit it
        // becomes, so there the letter is first, "F, that is 15".
        QTest::newRow("division to base 16")
            << Fields{"255", "10", "", "", "", "16"} << false
            << QStringLiteral(R"x(# Перевод 255 по основанию 10 в систему с основанием 16.
Из десятичной системы в систему 16, делим на 16, пока число не меньше 16, последнее частное первая цифра, за ним остатки снизу вверх.
Деление на 16 записано по шагам, каждый шаг ниже.
255 разделить на 16 равно 15, остаток 15, цифра F.
15 меньше 16, деление закончено.
Последнее частное F, то есть 15, за ним остатки снизу вверх, F F по основанию 16.
Проверка, ответ обратно в десятичную систему, должно получиться 255.
F F по основанию 16 равно 15 умножить на 16 в степени 1 плюс 15 умножить на 16 в степени 0, равно 15 умножить на 16 плюс 15 умножить на 1, равно 240 плюс 15, равно 255 по основанию 10, верно.
# Ответ, 255 по основанию 10 равно F F по основанию 16.)x");
        // The answer F F is expanded again in the check, 15 times 16 plus 15 is 240 plus 15 is
        // 255. Unlike the "expanded form" rows, no sentence about letter digits comes before it,
        // since the value of F has been spoken in the division just above. Anyone who moves that
        // sentence into code shared by both expansions will see this row fail.
        QTest::newRow("division to base 16, English")
            << Fields{"255", "10", "", "", "", "16"} << true
            << QStringLiteral(R"x(# Converting 255 in base 10 to base 16.
Base 10 to base 16, divide by 16 while the number is at least 16, the last quotient is the first digit, then the remainders from last to first.
The division by 16 written out, each step below.
255 divided by 16 is 15, remainder 15, digit F.
15 is less than 16, the division stops.
The last quotient F, that is 15, then the remainders from last to first, F F in base 16.
Check, the answer back to base 10 must give 255.
F F in base 16 is 15 times 16 to the power of 1 plus 15 times 16 to the power of 0, equals 15 times 16 plus 15 times 1, equals 240 plus 15, equals 255 in base 10, correct.
# Answer, 255 in base 10 is F F in base 16.)x");
        // Neither base is 10 and both are powers of two, so two ways are told, each under its own
        // heading, which makes four headings with the title and the answer. The general way goes
        // 2F to 47 to 1 0 1 1 1 1. The quick way replaces 2 by 0 0 1 0 and F by 1 1 1 1; the
        // joined eight bits start with two zeros, and a last equality drops them. The two ways
        // confirm one another, and no check sentence follows.
        QTest::newRow("groups of four")
            << Fields{"2F", "16", "", "", "", "2"} << false
            << QStringLiteral(R"x(# Перевод 2 F по основанию 16 в систему с основанием 2.
# Общий способ, через десятичную систему.
Из системы 16 в десятичную, каждая цифра умножается на 16 в степени своего разряда, произведения складываются.
Цифры-буквы, F, то есть 15.
2 F по основанию 16 равно 2 умножить на 16 в степени 1 плюс 15 умножить на 16 в степени 0, равно 2 умножить на 16 плюс 15 умножить на 1, равно 32 плюс 15, равно 47 по основанию 10.
Из десятичной системы в систему 2, делим на 2, пока число не меньше 2, последнее частное первая цифра, за ним остатки снизу вверх.
Деление на 2 записано по шагам, каждый шаг ниже.
47 разделить на 2 равно 23, остаток 1.
23 разделить на 2 равно 11, остаток 1.
11 разделить на 2 равно 5, остаток 1.
5 разделить на 2 равно 2, остаток 1.
2 разделить на 2 равно 1, остаток 0.
1 меньше 2, деление закончено.
Последнее частное 1, за ним остатки снизу вверх, 1 0 1 1 1 1 по основанию 2.
# Быстрый способ, через двоичную систему, группами цифр.
Каждая цифра системы 16 заменяется тетрадой, четырьмя двоичными цифрами.
2 это 0 0 1 0, F это 1 1 1 1.
2 F по основанию 16 равно 0 0 1 0 1 1 1 1 по основанию 2, равно 1 0 1 1 1 1 по основанию 2, ведущие нули отброшены.
# Ответ, 2 F по основанию 16 равно 1 0 1 1 1 1 по основанию 2.)x");
        // A group is spoken with all its four bits, "2 is 0 0 1 0", for without the padding the
        // groups would not join to the right number: 1 0 and 1 1 1 1 happen to work at the front,
        // but a 2 further right would shift everything before it. The sentence on dropped zeros
        // appears because the joined form, 0 0 1 0 1 1 1 1, differs from the answer. "Base-16"
        // also shows that a plain hyphen inside a word is accepted in speech.
        QTest::newRow("groups of four, English") << Fields{"2F", "16", "", "", "", "2"} << true
                                                 << QStringLiteral(R"x(# Converting 2 F in base 16 to base 2.
# The general way, through base 10.
Base 16 to base 10, each digit times 16 to the power of its place, the products added up.
Letter digits, F, that is 15.
2 F in base 16 is 2 times 16 to the power of 1 plus 15 times 16 to the power of 0, equals 2 times 16 plus 15 times 1, equals 32 plus 15, equals 47 in base 10.
Base 10 to base 2, divide by 2 while the number is at least 2, the last quotient is the first digit, then the remainders from last to first.
The division by 2 written out, each step below.
47 divided by 2 is 23, remainder 1.
23 divided by 2 is 11, remainder 1.
11 divided by 2 is 5, remainder 1.
5 divided by 2 is 2, remainder 1.
2 divided by 2 is 1, remainder 0.
1 is less than 2, the division stops.
The last quotient 1, then the remainders from last to first, 1 0 1 1 1 1 in base 2.
# The quicker way, through base 2, in groups of bits.
Each base-16 digit becomes a group of four bits.
2 is 0 0 1 0, F is 1 1 1 1.
2 F in base 16 is 0 0 1 0 1 1 1 1 in base 2, equals 1 0 1 1 1 1 in base 2, leading zeros dropped.
# Answer, 2 F in base 16 is 1 0 1 1 1 1 in base 2.)x");
        // The reverse of the grouping above: bits are cut into threes from the right, 1 0 1 and 1
        // 1 1, which read as 5 and 7. Six bits divide evenly by three, so no group is padded and
        // nothing is said about leading zeros. The general way gives the same digits by one
        // division, 47 by 8 is 5, remainder 7. Base 2 has no letters, so the sentence about letter
        // digits is left out and not spoken with an empty list.
        QTest::newRow("groups of three")
            << Fields{"101111", "2", "", "", "", "8"} << false
            << QStringLiteral(R"x(# Перевод 1 0 1 1 1 1 по основанию 2 в систему с основанием 8.
# Общий способ, через десятичную систему.
Из системы 2 в десятичную, каждая цифра умножается на 2 в степени своего разряда, произведения складываются.
1 0 1 1 1 1 по основанию 2 равно 1 умножить на 2 в степени 5 плюс 0 умножить на 2 в степени 4 плюс 1 умножить на 2 в степени 3 плюс 1 умножить на 2 в степени 2 плюс 1 умножить на 2 в степени 1 плюс 1 умножить на 2 в степени 0, равно 1 умножить на 32 плюс 0 умножить на 16 плюс 1 умножить на 8 плюс 1 умножить на 4 плюс 1 умножить на 2 плюс 1 умножить на 1, равно 32 плюс 0 плюс 8 плюс 4 плюс 2 плюс 1, равно 47 по основанию 10.
Из десятичной системы в систему 8, делим на 8, пока число не меньше 8, последнее частное первая цифра, за ним остатки снизу вверх.
Деление на 8 записано по шагам, каждый шаг ниже.
47 разделить на 8 равно 5, остаток 7.
5 меньше 8, деление закончено.
Последнее частное 5, за ним остатки снизу вверх, 5 7 по основанию 8.
# Быстрый способ, через двоичную систему, группами цифр.
Двоичные цифры делим справа налево на триады, каждая триада одна цифра системы 8.
1 0 1 это 5, 1 1 1 это 7.
1 0 1 1 1 1 по основанию 2 равно 5 7 по основанию 8.
# Ответ, 1 0 1 1 1 1 по основанию 2 равно 5 7 по основанию 8.)x");
        // The long expansion is a single sentence with three stages: powers spoken in words,
        // powers worked out, products worked out. Each stage keeps all six terms, including the
        // one for the zero bit, so that a listener can follow place by place. The last stage adds
        // up to 47, the number which the division then starts from.
        QTest::newRow("groups of three, English")
            << Fields{"101111", "2", "", "", "", "8"} << true
            << QStringLiteral(R"x(# Converting 1 0 1 1 1 1 in base 2 to base 8.
# The general way, through base 10.
Base 2 to base 10, each digit times 2 to the power of its place, the products added up.
1 0 1 1 1 1 in base 2 is 1 times 2 to the power of 5 plus 0 times 2 to the power of 4 plus 1 times 2 to the power of 3 plus 1 times 2 to the power of 2 plus 1 times 2 to the power of 1 plus 1 times 2 to the power of 0, equals 1 times 32 plus 0 times 16 plus 1 times 8 plus 1 times 4 plus 1 times 2 plus 1 times 1, equals 32 plus 0 plus 8 plus 4 plus 2 plus 1, equals 47 in base 10.
Base 10 to base 8, divide by 8 while the number is at least 8, the last quotient is the first digit, then the remainders from last to first.
The division by 8 written out, each step below.
47 divided by 8 is 5, remainder 7.
5 is less than 8, the division stops.
The last quotient 5, then the remainders from last to first, 5 7 in base 8.
# The quicker way, through base 2, in groups of bits.
The bits are cut into groups of three from the right, each group one base-8 digit.
1 0 1 is 5, 1 1 1 is 7.
1 0 1 1 1 1 in base 2 is 5 7 in base 8.
# Answer, 1 0 1 1 1 1 in base 2 is 5 7 in base 8.)x");
        // From base 10 there is one way only, even though 8 is a power of two, since the source
        // digits cannot be turned into bits one at a time. The working is therefore shorter than
        // for 101111 in base 2, although the number and the target base are equal: two headings
        // and not four, and in place of a second way a check, 5 times 8 plus 7 times 1 is 40 plus
        // 7 is 47.
        QTest::newRow("check of a conversion")
            << Fields{"47", "10", "", "", "", "8"} << false
            << QStringLiteral(R"x(# Перевод 47 по основанию 10 в систему с основанием 8.
Из десятичной системы в систему 8, делим на 8, пока число не меньше 8, последнее частное первая цифра, за ним остатки снизу вверх.
Деление на 8 записано по шагам, каждый шаг ниже.
47 разделить на 8 равно 5, остаток 7.
5 меньше 8, деление закончено.
Последнее частное 5, за ним остатки снизу вверх, 5 7 по основанию 8.
Проверка, ответ обратно в десятичную систему, должно получиться 47.
5 7 по основанию 8 равно 5 умножить на 8 в степени 1 плюс 7 умножить на 8 в степени 0, равно 5 умножить на 8 плюс 7 умножить на 1, равно 40 плюс 7, равно 47 по основанию 10, верно.
# Ответ, 47 по основанию 10 равно 5 7 по основанию 8.)x");
        // The announcement of the check names the number it has to reach, "must give 47", before
        // the expansion starts, so that a listener knows what to wait for. The expansion then ends
        // with "equals 47 in base 10, correct". The source number has to agree in three places,
        // the title, the check and the answer.
        QTest::newRow("check of a conversion, English")
            << Fields{"47", "10", "", "", "", "8"} << true
            << QStringLiteral(R"x(# Converting 47 in base 10 to base 8.
Base 10 to base 8, divide by 8 while the number is at least 8, the last quotient is the first digit, then the remainders from last to first.
The division by 8 written out, each step below.
47 divided by 8 is 5, remainder 7.
5 is less than 8, the division stops.
The last quotient 5, then the remainders from last to first, 5 7 in base 8.
Check, the answer back to base 10 must give 47.
5 7 in base 8 is 5 times 8 to the power of 1 plus 7 times 8 to the power of 0, equals 5 times 8 plus 7 times 1, equals 40 plus 7, equals 47 in base 10, correct.
# Answer, 47 in base 10 is 5 7 in base 8.)x");
        // An operation tells every number through base 10 first: 2334 plus 342 is 2676, and the
        // division gives 1 0 5 4 2. As both numbers and the answer share base 7, a column working
        // follows. Places count from 0 at the right, as the powers do. Place 3 of the sum is the
        // edge case: 6 plus the carry is exactly 7, which still carries and leaves 0. The shorter
        // number has no digit there, and none is spoken. Place 4 holds nothing but the carry.
        QTest::newRow("column sum in base 7")
            << Fields{"6543", "7", "+", "666", "7", "7"} << false
            << QStringLiteral(
                   R"x(# Вычисление 6 5 4 3 по основанию 7 плюс 6 6 6 по основанию 7, ответ в системе 7.
Первое число в десятичную систему.
6 5 4 3 по основанию 7 равно 6 умножить на 7 в степени 3 плюс 5 умножить на 7 в степени 2 плюс 4 умножить на 7 в степени 1 плюс 3 умножить на 7 в степени 0, равно 6 умножить на 343 плюс 5 умножить на 49 плюс 4 умножить на 7 плюс 3 умножить на 1, равно 2058 плюс 245 плюс 28 плюс 3, равно 2334 по основанию 10.
Второе число в десятичную систему.
6 6 6 по основанию 7 равно 6 умножить на 7 в степени 2 плюс 6 умножить на 7 в степени 1 плюс 6 умножить на 7 в степени 0, равно 6 умножить на 49 плюс 6 умножить на 7 плюс 6 умножить на 1, равно 294 плюс 42 плюс 6, равно 342 по основанию 10.
Действие в десятичной системе, 2334 плюс 342 равно 2676.
Результат в систему 7, делим на 7, пока число не меньше 7, последнее частное первая цифра, за ним остатки снизу вверх.
Деление на 7 записано по шагам, каждый шаг ниже.
2676 разделить на 7 равно 382, остаток 2.
382 разделить на 7 равно 54, остаток 4.
54 разделить на 7 равно 7, остаток 5.
7 разделить на 7 равно 1, остаток 0.
1 меньше 7, деление закончено.
Последнее частное 1, за ним остатки снизу вверх, 1 0 5 4 2 по основанию 7.
# Столбиком, все числа в системе 7.
Столбиком по основанию 7, 6 5 4 3 плюс 6 6 6, получается 1 0 5 4 2.
Разряд 0, 3 плюс 6 равно 9, 9 больше или равно 7, 9 минус 7 равно 2, пишем 2, 1 в уме.
Разряд 1, 4 плюс 6 плюс 1 равно 11, 11 больше или равно 7, 11 минус 7 равно 4, пишем 4, 1 в уме.
Разряд 2, 5 плюс 6 плюс 1 равно 12, 12 больше или равно 7, 12 минус 7 равно 5, пишем 5, 1 в уме.
Разряд 3, 6 плюс 1 равно 7, 7 больше или равно 7, 7 минус 7 равно 0, пишем 0, 1 в уме.
Разряд 4, остался перенос 1, пишем 1.
# Ответ, 6 5 4 3 по основанию 7 плюс 6 6 6 по основанию 7 равно 1 0 5 4 2 по основанию 7.)x");
        // The comparison in a column step is spoken as "is at least", which covers equality: "7 is
        // at least 7, 7 minus 7 is 0, write 0, carry 1". A wording such as "is more than" would be
        // false in just this step. The layout as a whole is summed up in one sentence, "6 5 4 3
        // plus 6 6 6 gives 1 0 5 4 2", and its places follow as a sentence each.
        QTest::newRow("column sum in base 7, English")
            << Fields{"6543", "7", "+", "666", "7", "7"} << true
            << QStringLiteral(R"x(# Calculating 6 5 4 3 in base 7 plus 6 6 6 in base 7, the answer in base 7.
The first number to base 10.
6 5 4 3 in base 7 is 6 times 7 to the power of 3 plus 5 times 7 to the power of 2 plus 4 times 7 to the power of 1 plus 3 times 7 to the power of 0, equals 6 times 343 plus 5 times 49 plus 4 times 7 plus 3 times 1, equals 2058 plus 245 plus 28 plus 3, equals 2334 in base 10.
The second number to base 10.
6 6 6 in base 7 is 6 times 7 to the power of 2 plus 6 times 7 to the power of 1 plus 6 times 7 to the power of 0, equals 6 times 49 plus 6 times 7 plus 6 times 1, equals 294 plus 42 plus 6, equals 342 in base 10.
The operation in base 10, 2334 plus 342 is 2676.
The result to base 7, divide by 7 while the number is at least 7, the last quotient is the first digit, then the remainders from last to first.
The division by 7 written out, each step below.
2676 divided by 7 is 382, remainder 2.
382 divided by 7 is 54, remainder 4.
54 divided by 7 is 7, remainder 5.
7 divided by 7 is 1, remainder 0.
1 is less than 7, the division stops.
The last quotient 1, then the remainders from last to first, 1 0 5 4 2 in base 7.
# In columns, every number in base 7.
In columns in base 7, 6 5 4 3 plus 6 6 6 gives 1 0 5 4 2.
Place 0, 3 plus 6 is 9, 9 is at least 7, 9 minus 7 is 2, write 2, carry 1.
Place 1, 4 plus 6 plus 1 is 11, 11 is at least 7, 11 minus 7 is 4, write 4, carry 1.
Place 2, 5 plus 6 plus 1 is 12, 12 is at least 7, 12 minus 7 is 5, write 5, carry 1.
Place 3, 6 plus 1 is 7, 7 is at least 7, 7 minus 7 is 0, write 0, carry 1.
Place 4, only the carry 1 is left, write 1.
# Answer, 6 5 4 3 in base 7 plus 6 6 6 in base 7 is 1 0 5 4 2 in base 7.)x");
        // Letters in a column are spoken twice: first the digits as they stand, then their values,
        // as a sum cannot be heard from letters. In place 1, A plus E plus 1 is 10 plus 14 plus 1
        // is 25, less 16 is 9. Digits below 10 would sound alike in both forms, so the base 7 rows
        // have no second form. Each of the two numbers has its own sentence on letter digits, in
        // the order the letters stand: A and F for the first, F and E for the second.
        QTest::newRow("column sum in base 16")
            << Fields{"9AF", "16", "+", "FE7", "16", "16"} << false
            << QStringLiteral(
                   R"x(# Вычисление 9 A F по основанию 16 плюс F E 7 по основанию 16, ответ в системе 16.
Первое число в десятичную систему.
Цифры-буквы, A, то есть 10, и F, то есть 15.
9 A F по основанию 16 равно 9 умножить на 16 в степени 2 плюс 10 умножить на 16 в степени 1 плюс 15 умножить на 16 в степени 0, равно 9 умножить на 256 плюс 10 умножить на 16 плюс 15 умножить на 1, равно 2304 плюс 160 плюс 15, равно 2479 по основанию 10.
Второе число в десятичную систему.
Цифры-буквы, F, то есть 15, и E, то есть 14.
F E 7 по основанию 16 равно 15 умножить на 16 в степени 2 плюс 14 умножить на 16 в степени 1 плюс 7 умножить на 16 в степени 0, равно 15 умножить на 256 плюс 14 умножить на 16 плюс 7 умножить на 1, равно 3840 плюс 224 плюс 7, равно 4071 по основанию 10.
Действие в десятичной системе, 2479 плюс 4071 равно 6550.
Результат в систему 16, делим на 16, пока число не меньше 16, последнее частное первая цифра, за ним остатки снизу вверх.
Деление на 16 записано по шагам, каждый шаг ниже.
6550 разделить на 16 равно 409, остаток 6.
409 разделить на 16 равно 25, остаток 9.
25 разделить на 16 равно 1, остаток 9.
1 меньше 16, деление закончено.
Последнее частное 1, за ним остатки снизу вверх, 1 9 9 6 по основанию 16.
# Столбиком, все числа в системе 16.
Столбиком по основанию 16, 9 A F плюс F E 7, получается 1 9 9 6.
Разряд 0, F плюс 7 равно 15 плюс 7 равно 22, 22 больше или равно 16, 22 минус 16 равно 6, пишем 6, 1 в уме.
Разряд 1, A плюс E плюс 1 равно 10 плюс 14 плюс 1 равно 25, 25 больше или равно 16, 25 минус 16 равно 9, пишем 9, 1 в уме.
Разряд 2, 9 плюс F плюс 1 равно 9 плюс 15 плюс 1 равно 25, 25 больше или равно 16, 25 минус 16 равно 9, пишем 9, 1 в уме.
Разряд 3, остался перенос 1, пишем 1.
# Ответ, 9 A F по основанию 16 плюс F E 7 по основанию 16 равно 1 9 9 6 по основанию 16.)x");
        // Several values are joined with "and" after a comma, "A, that is 10, and F, that is 15",
        // where a single one needs no joining. The 9 and the 7 are not listed, being their own
        // values. The answer has no letters at all although both numbers do, so the written digits
        // 6, 9 and 9 are spoken without "that is". The subtraction in a carrying step uses values
        // throughout: 22 minus 16 is 6.
        QTest::newRow("column sum in base 16, English")
            << Fields{"9AF", "16", "+", "FE7", "16", "16"} << true
            << QStringLiteral(R"x(# Calculating 9 A F in base 16 plus F E 7 in base 16, the answer in base 16.
The first number to base 10.
Letter digits, A, that is 10, and F, that is 15.
9 A F in base 16 is 9 times 16 to the power of 2 plus 10 times 16 to the power of 1 plus 15 times 16 to the power of 0, equals 9 times 256 plus 10 times 16 plus 15 times 1, equals 2304 plus 160 plus 15, equals 2479 in base 10.
The second number to base 10.
Letter digits, F, that is 15, and E, that is 14.
F E 7 in base 16 is 15 times 16 to the power of 2 plus 14 times 16 to the power of 1 plus 7 times 16 to the power of 0, equals 15 times 256 plus 14 times 16 plus 7 times 1, equals 3840 plus 224 plus 7, equals 4071 in base 10.
The operation in base 10, 2479 plus 4071 is 6550.
The result to base 16, divide by 16 while the number is at least 16, the last quotient is the first digit, then the remainders from last to first.
The division by 16 written out, each step below.
6550 divided by 16 is 409, remainder 6.
409 divided by 16 is 25, remainder 9.
25 divided by 16 is 1, remainder 9.
1 is less than 16, the division stops.
The last quotient 1, then the remainders from last to first, 1 9 9 6 in base 16.
# In columns, every number in base 16.
In columns in base 16, 9 A F plus F E 7 gives 1 9 9 6.
Place 0, F plus 7 is 15 plus 7 is 22, 22 is at least 16, 22 minus 16 is 6, write 6, carry 1.
Place 1, A plus E plus 1 is 10 plus 14 plus 1 is 25, 25 is at least 16, 25 minus 16 is 9, write 9, carry 1.
Place 2, 9 plus F plus 1 is 9 plus 15 plus 1 is 25, 25 is at least 16, 25 minus 16 is 9, write 9, carry 1.
Place 3, only the carry 1 is left, write 1.
# Answer, 9 A F in base 16 plus F E 7 in base 16 is 1 9 9 6 in base 16.)x");
        // Base 2 has its own wording for a carry. Instead of comparing with the base and
        // subtracting it, the step names the sum in base 2 and takes its two digits apart: 1 plus
        // 1 is 2, which is 1 0, so 0 is written and 1 carried. In place 0 the sum 1 plus 0 stays
        // below 2, and nothing is said about a carry. By way of base 10 the same sum is 11 plus 6
        // is 17, divided down to 1 0 0 0 1.
        QTest::newRow("column sum in base 2")
            << Fields{"1011", "2", "+", "110", "2", "2"} << false
            << QStringLiteral(
                   R"x(# Вычисление 1 0 1 1 по основанию 2 плюс 1 1 0 по основанию 2, ответ в системе 2.
Первое число в десятичную систему.
1 0 1 1 по основанию 2 равно 1 умножить на 2 в степени 3 плюс 0 умножить на 2 в степени 2 плюс 1 умножить на 2 в степени 1 плюс 1 умножить на 2 в степени 0, равно 1 умножить на 8 плюс 0 умножить на 4 плюс 1 умножить на 2 плюс 1 умножить на 1, равно 8 плюс 0 плюс 2 плюс 1, равно 11 по основанию 10.
Второе число в десятичную систему.
1 1 0 по основанию 2 равно 1 умножить на 2 в степени 2 плюс 1 умножить на 2 в степени 1 плюс 0 умножить на 2 в степени 0, равно 1 умножить на 4 плюс 1 умножить на 2 плюс 0 умножить на 1, равно 4 плюс 2 плюс 0, равно 6 по основанию 10.
Действие в десятичной системе, 11 плюс 6 равно 17.
Результат в систему 2, делим на 2, пока число не меньше 2, последнее частное первая цифра, за ним остатки снизу вверх.
Деление на 2 записано по шагам, каждый шаг ниже.
17 разделить на 2 равно 8, остаток 1.
8 разделить на 2 равно 4, остаток 0.
4 разделить на 2 равно 2, остаток 0.
2 разделить на 2 равно 1, остаток 0.
1 меньше 2, деление закончено.
Последнее частное 1, за ним остатки снизу вверх, 1 0 0 0 1 по основанию 2.
# Столбиком, все числа в системе 2.
Столбиком по основанию 2, 1 0 1 1 плюс 1 1 0, получается 1 0 0 0 1.
Разряд 0, 1 плюс 0 равно 1, пишем 1.
Разряд 1, 1 плюс 1 равно 2, равно 1 0 по основанию 2, пишем 0, 1 в уме.
Разряд 2, 0 плюс 1 плюс 1 равно 2, равно 1 0 по основанию 2, пишем 0, 1 в уме.
Разряд 3, 1 плюс 1 равно 2, равно 1 0 по основанию 2, пишем 0, 1 в уме.
Разряд 4, остался перенос 1, пишем 1.
# Ответ, 1 0 1 1 по основанию 2 плюс 1 1 0 по основанию 2 равно 1 0 0 0 1 по основанию 2.)x");
        // Place 2 adds three terms, the digits 0 and 1 and the carry from place 1, and a digit 0
        // that is really there is spoken. Place 3 has two terms, as the shorter number ends at
        // place 2 and its absent digit is not read as a zero. The difference tells a listener how
        // long the second number is. The last carry has a sentence of its own, "only the carry 1
        // is left, write 1".
        QTest::newRow("column sum in base 2, English")
            << Fields{"1011", "2", "+", "110", "2", "2"} << true
            << QStringLiteral(R"x(# Calculating 1 0 1 1 in base 2 plus 1 1 0 in base 2, the answer in base 2.
The first number to base 10.
1 0 1 1 in base 2 is 1 times 2 to the power of 3 plus 0 times 2 to the power of 2 plus 1 times 2 to the power of 1 plus 1 times 2 to the power of 0, equals 1 times 8 plus 0 times 4 plus 1 times 2 plus 1 times 1, equals 8 plus 0 plus 2 plus 1, equals 11 in base 10.
The second number to base 10.
1 1 0 in base 2 is 1 times 2 to the power of 2 plus 1 times 2 to the power of 1 plus 0 times 2 to the power of 0, equals 1 times 4 plus 1 times 2 plus 0 times 1, equals 4 plus 2 plus 0, equals 6 in base 10.
The operation in base 10, 11 plus 6 is 17.
The result to base 2, divide by 2 while the number is at least 2, the last quotient is the first digit, then the remainders from last to first.
The division by 2 written out, each step below.
17 divided by 2 is 8, remainder 1.
8 divided by 2 is 4, remainder 0.
4 divided by 2 is 2, remainder 0.
2 divided by 2 is 1, remainder 0.
1 is less than 2, the division stops.
The last quotient 1, then the remainders from last to first, 1 0 0 0 1 in base 2.
# In columns, every number in base 2.
In columns in base 2, 1 0 1 1 plus 1 1 0 gives 1 0 0 0 1.
Place 0, 1 plus 0 is 1, write 1.
Place 1, 1 plus 1 is 2, equals 1 0 in base 2, write 0, carry 1.
Place 2, 0 plus 1 plus 1 is 2, equals 1 0 in base 2, write 0, carry 1.
Place 3, 1 plus 1 is 2, equals 1 0 in base 2, write 0, carry 1.
Place 4, only the carry 1 is left, write 1.
# Answer, 1 0 1 1 in base 2 plus 1 1 0 in base 2 is 1 0 0 0 1 in base 2.)x");
        // A borrow that has to pass over zeros is told in one sentence at the place that needs it.
        // Place 0 has 0 and must give F, the nearest digit that is not zero is A in place 3, it
        // falls to 9, and the zeros between turn into F. Place 0 then has 0 plus 16, less 15 is 1.
        // Later places use the changed digits: place 1 is F minus 1, not 0 minus 1. Through base
        // 10 the same result comes from 40960 minus 31, 40929.
        QTest::newRow("borrow across zeros in base 16")
            << Fields{"A000", "16", "-", "1F", "16", "16"} << false
            << QStringLiteral(
                   R"x(# Вычисление A 0 0 0 по основанию 16 минус 1 F по основанию 16, ответ в системе 16.
Первое число в десятичную систему.
Цифры-буквы, A, то есть 10.
A 0 0 0 по основанию 16 равно 10 умножить на 16 в степени 3 плюс 0 умножить на 16 в степени 2 плюс 0 умножить на 16 в степени 1 плюс 0 умножить на 16 в степени 0, равно 10 умножить на 4096 плюс 0 умножить на 256 плюс 0 умножить на 16 плюс 0 умножить на 1, равно 40960 плюс 0 плюс 0 плюс 0, равно 40960 по основанию 10.
Второе число в десятичную систему.
Цифры-буквы, F, то есть 15.
1 F по основанию 16 равно 1 умножить на 16 в степени 1 плюс 15 умножить на 16 в степени 0, равно 1 умножить на 16 плюс 15 умножить на 1, равно 16 плюс 15, равно 31 по основанию 10.
Действие в десятичной системе, 40960 минус 31 равно 40929.
Результат в систему 16, делим на 16, пока число не меньше 16, последнее частное первая цифра, за ним остатки снизу вверх.
Деление на 16 записано по шагам, каждый шаг ниже.
40929 разделить на 16 равно 2558, остаток 1.
2558 разделить на 16 равно 159, остаток 14, цифра E.
159 разделить на 16 равно 9, остаток 15, цифра F.
9 меньше 16, деление закончено.
Последнее частное 9, за ним остатки снизу вверх, 9 F E 1 по основанию 16.
# Столбиком, все числа в системе 16.
Столбиком по основанию 16, A 0 0 0 минус 1 F, получается 9 F E 1.
Разряд 0, 0 меньше F, то есть 15, занимаем единицу у ближайшей ненулевой цифры, A, то есть 10, в разряде 3, она становится 9, нули в разрядах 2 и 1 становятся F, то есть 15, разряд 0 получает 0 плюс 16 равно 16, 16 минус 15 равно 1, пишем 1.
Разряд 1, F минус 1 равно 15 минус 1 равно 14, пишем E, то есть 14.
Разряд 2, вычитать нечего, пишем F, то есть 15.
Разряд 3, вычитать нечего, пишем 9.
# Ответ, A 0 0 0 по основанию 16 минус 1 F по основанию 16 равно 9 F E 1 по основанию 16.)x");
        // The number taken away has two digits, so places 2 and 3 say "nothing to subtract" and
        // write what the borrow left there, F and 9. A written letter is spoken with its value,
        // "write E, that is 14", but 9 without one. The front digit fell from A to 9 and not to 0,
        // so the result keeps four digits and the sentence about dropped zeros does not appear.
        QTest::newRow("borrow across zeros in base 16, English")
            << Fields{"A000", "16", "-", "1F", "16", "16"} << true
            << QStringLiteral(
                   R"x(# Calculating A 0 0 0 in base 16 minus 1 F in base 16, the answer in base 16.
The first number to base 10.
Letter digits, A, that is 10.
A 0 0 0 in base 16 is 10 times 16 to the power of 3 plus 0 times 16 to the power of 2 plus 0 times 16 to the power of 1 plus 0 times 16 to the power of 0, equals 10 times 4096 plus 0 times 256 plus 0 times 16 plus 0 times 1, equals 40960 plus 0 plus 0 plus 0, equals 40960 in base 10.
The second number to base 10.
Letter digits, F, that is 15.
1 F in base 16 is 1 times 16 to the power of 1 plus 15 times 16 to the power of 0, equals 1 times 16 plus 15 times 1, equals 16 plus 15, equals 31 in base 10.
The operation in base 10, 40960 minus 31 is 40929.
The result to base 16, divide by 16 while the number is at least 16, the last quotient is the first digit, then the remainders from last to first.
The division by 16 written out, each step below.
40929 divided by 16 is 2558, remainder 1.
2558 divided by 16 is 159, remainder 14, digit E.
159 divided by 16 is 9, remainder 15, digit F.
9 is less than 16, the division stops.
The last quotient 9, then the remainders from last to first, 9 F E 1 in base 16.
# In columns, every number in base 16.
In columns in base 16, A 0 0 0 minus 1 F gives 9 F E 1.
Place 0, 0 is less than F, that is 15, borrow from the nearest non-zero digit, A, that is 10, in place 3, which becomes 9, the zeros in places 2 and 1 become F, that is 15, place 0 gets 0 plus 16 is 16, 16 minus 15 is 1, write 1.
Place 1, F minus 1 is 15 minus 1 is 14, write E, that is 14.
Place 2, nothing to subtract, write F, that is 15.
Place 3, nothing to subtract, write 9.
# Answer, A 0 0 0 in base 16 minus 1 F in base 16 is 9 F E 1 in base 16.)x");
        // The longest borrow of the table, over six zeros. The places it crosses are listed from
        // the left, 6, 5, 4, 3, 2 and 1, with a word only before the last, which tests the joining
        // of a long list. In base 2 each of those zeros becomes 1. The leading 1 becomes 0, so
        // place 7 writes a 0 at the front, and an extra sentence drops it: eight columns, but an
        // answer of seven digits, 1 1 1 1 1 1 1, which is 127.
        QTest::newRow("borrow across six zeros in base 2")
            << Fields{"10000000", "2", "-", "1", "2", "2"} << false
            << QStringLiteral(
                   R"x(# Вычисление 1 0 0 0 0 0 0 0 по основанию 2 минус 1 по основанию 2, ответ в системе 2.
Первое число в десятичную систему.
1 0 0 0 0 0 0 0 по основанию 2 равно 1 умножить на 2 в степени 7 плюс 0 умножить на 2 в степени 6 плюс 0 умножить на 2 в степени 5 плюс 0 умножить на 2 в степени 4 плюс 0 умножить на 2 в степени 3 плюс 0 умножить на 2 в степени 2 плюс 0 умножить на 2 в степени 1 плюс 0 умножить на 2 в степени 0, равно 1 умножить на 128 плюс 0 умножить на 64 плюс 0 умножить на 32 плюс 0 умножить на 16 плюс 0 умножить на 8 плюс 0 умножить на 4 плюс 0 умножить на 2 плюс 0 умножить на 1, равно 128 плюс 0 плюс 0 плюс 0 плюс 0 плюс 0 плюс 0 плюс 0, равно 128 по основанию 10.
Второе число в десятичную систему.
1 по основанию 2 равно 1 умножить на 2 в степени 0, равно 1 умножить на 1, равно 1 по основанию 10.
Действие в десятичной системе, 128 минус 1 равно 127.
Результат в систему 2, делим на 2, пока число не меньше 2, последнее частное первая цифра, за ним остатки снизу вверх.
Деление на 2 записано по шагам, каждый шаг ниже.
127 разделить на 2 равно 63, остаток 1.
63 разделить на 2 равно 31, остаток 1.
31 разделить на 2 равно 15, остаток 1.
15 разделить на 2 равно 7, остаток 1.
7 разделить на 2 равно 3, остаток 1.
3 разделить на 2 равно 1, остаток 1.
1 меньше 2, деление закончено.
Последнее частное 1, за ним остатки снизу вверх, 1 1 1 1 1 1 1 по основанию 2.
# Столбиком, все числа в системе 2.
Столбиком по основанию 2, 1 0 0 0 0 0 0 0 минус 1, получается 1 1 1 1 1 1 1.
Разряд 0, 0 меньше 1, занимаем единицу у ближайшей ненулевой цифры, 1, в разряде 7, она становится 0, нули в разрядах 6, 5, 4, 3, 2 и 1 становятся 1, разряд 0 получает 0 плюс 2 равно 2, 2 минус 1 равно 1, пишем 1.
Разряд 1, вычитать нечего, пишем 1.
Разряд 2, вычитать нечего, пишем 1.
Разряд 3, вычитать нечего, пишем 1.
Разряд 4, вычитать нечего, пишем 1.
Разряд 5, вычитать нечего, пишем 1.
Разряд 6, вычитать нечего, пишем 1.
Разряд 7, вычитать нечего, пишем 0.
Ведущие нули отбрасываем, 1 1 1 1 1 1 1.
# Ответ, 1 0 0 0 0 0 0 0 по основанию 2 минус 1 по основанию 2 равно 1 1 1 1 1 1 1 по основанию 2.)x");
        // The second number has a single digit, so its expansion has one term, "1 times 2 to the
        // power of 0, equals 1 times 1, equals 1", and no "plus" is left hanging. All places from
        // 1 to 7 have nothing to subtract, yet each has its own sentence; they are not folded into
        // one, because a line of the working stays a line in speech. "Place 7, write 0" has to
        // come before the sentence that drops the zero.
        QTest::newRow("borrow across six zeros in base 2, English")
            << Fields{"10000000", "2", "-", "1", "2", "2"} << true
            << QStringLiteral(
                   R"x(# Calculating 1 0 0 0 0 0 0 0 in base 2 minus 1 in base 2, the answer in base 2.
The first number to base 10.
1 0 0 0 0 0 0 0 in base 2 is 1 times 2 to the power of 7 plus 0 times 2 to the power of 6 plus 0 times 2 to the power of 5 plus 0 times 2 to the power of 4 plus 0 times 2 to the power of 3 plus 0 times 2 to the power of 2 plus 0 times 2 to the power of 1 plus 0 times 2 to the power of 0, equals 1 times 128 plus 0 times 64 plus 0 times 32 plus 0 times 16 plus 0 times 8 plus 0 times 4 plus 0 times 2 plus 0 times 1, equals 128 plus 0 plus 0 plus 0 plus 0 plus 0 plus 0 plus 0, equals 128 in base 10.
The second number to base 10.
1 in base 2 is 1 times 2 to the power of 0, equals 1 times 1, equals 1 in base 10.
The operation in base 10, 128 minus 1 is 127.
The result to base 2, divide by 2 while the number is at least 2, the last quotient is the first digit, then the remainders from last to first.
The division by 2 written out, each step below.
127 divided by 2 is 63, remainder 1.
63 divided by 2 is 31, remainder 1.
31 divided by 2 is 15, remainder 1.
15 divided by 2 is 7, remainder 1.
7 divided by 2 is 3, remainder 1.
3 divided by 2 is 1, remainder 1.
1 is less than 2, the division stops.
The last quotient 1, then the remainders from last to first, 1 1 1 1 1 1 1 in base 2.
# In columns, every number in base 2.
In columns in base 2, 1 0 0 0 0 0 0 0 minus 1 gives 1 1 1 1 1 1 1.
Place 0, 0 is less than 1, borrow from the nearest non-zero digit, 1, in place 7, which becomes 0, the zeros in places 6, 5, 4, 3, 2 and 1 become 1, place 0 gets 0 plus 2 is 2, 2 minus 1 is 1, write 1.
Place 1, nothing to subtract, write 1.
Place 2, nothing to subtract, write 1.
Place 3, nothing to subtract, write 1.
Place 4, nothing to subtract, write 1.
Place 5, nothing to subtract, write 1.
Place 6, nothing to subtract, write 1.
Place 7, nothing to subtract, write 0.
Leading zeros dropped, 1 1 1 1 1 1 1.
# Answer, 1 0 0 0 0 0 0 0 in base 2 minus 1 in base 2 is 1 1 1 1 1 1 1 in base 2.)x");
        // A product is told in two parts, the partial products and their sum. A step of the first
        // part can carry more than 1, so it splits the value by division, not by one subtraction:
        // 15 times 15 is 225, which is 14 times 16 plus 1, so 1 is written and E carried. The next
        // is 225 plus 14 is 239, 14 times 16 plus 15. The final carry goes in front and gives E F
        // 1. Shifted by one place and added to the first, it gives F E 0 1.
        QTest::newRow("long multiplication in base 16")
            << Fields{"FF", "16", "*", "FF", "16", "16"} << false
            << QStringLiteral(
                   R"x(# Вычисление F F по основанию 16 умножить на F F по основанию 16, ответ в системе 16.
Первое число в десятичную систему.
Цифры-буквы, F, то есть 15.
F F по основанию 16 равно 15 умножить на 16 в степени 1 плюс 15 умножить на 16 в степени 0, равно 15 умножить на 16 плюс 15 умножить на 1, равно 240 плюс 15, равно 255 по основанию 10.
Второе число в десятичную систему.
Цифры-буквы, F, то есть 15.
F F по основанию 16 равно 15 умножить на 16 в степени 1 плюс 15 умножить на 16 в степени 0, равно 15 умножить на 16 плюс 15 умножить на 1, равно 240 плюс 15, равно 255 по основанию 10.
Действие в десятичной системе, 255 умножить на 255 равно 65025.
Результат в систему 16, делим на 16, пока число не меньше 16, последнее частное первая цифра, за ним остатки снизу вверх.
Деление на 16 записано по шагам, каждый шаг ниже.
65025 разделить на 16 равно 4064, остаток 1.
4064 разделить на 16 равно 254, остаток 0.
254 разделить на 16 равно 15, остаток 14, цифра E.
15 меньше 16, деление закончено.
Последнее частное F, то есть 15, за ним остатки снизу вверх, F E 0 1 по основанию 16.
# Столбиком, все числа в системе 16.
Столбиком по основанию 16, F F умножить на F F, получается F E 0 1.
Частичные произведения.
F F умножить на F, то есть 15, цифра за цифрой, справа налево.
F умножить на F равно 15 умножить на 15 равно 225, равно 14 умножить на 16 плюс 1, пишем 1, E, то есть 14 в уме.
F умножить на F плюс E равно 15 умножить на 15 плюс 14 равно 225 плюс 14 равно 239, равно 14 умножить на 16 плюс 15, пишем F, то есть 15, E, то есть 14 в уме.
Перенос E, то есть 14 пишем впереди, F F умножить на F равно E F 1.
F F умножить на F, то есть 15, цифра за цифрой, справа налево.
F умножить на F равно 15 умножить на 15 равно 225, равно 14 умножить на 16 плюс 1, пишем 1, E, то есть 14 в уме.
F умножить на F плюс E равно 15 умножить на 15 плюс 14 равно 225 плюс 14 равно 239, равно 14 умножить на 16 плюс 15, пишем F, то есть 15, E, то есть 14 в уме.
Перенос E, то есть 14 пишем впереди, F F умножить на F равно E F 1.
Пишем со сдвигом влево на 1, E F 1 0.
Складываем частичные произведения столбиком.
Столбиком по основанию 16, E F 1 0 плюс E F 1, получается F E 0 1.
Разряд 0, 0 плюс 1 равно 1, пишем 1.
Разряд 1, 1 плюс F равно 1 плюс 15 равно 16, 16 больше или равно 16, 16 минус 16 равно 0, пишем 0, 1 в уме.
Разряд 2, F плюс E плюс 1 равно 15 плюс 14 плюс 1 равно 30, 30 больше или равно 16, 30 минус 16 равно 14, пишем E, то есть 14, 1 в уме.
Разряд 3, E плюс 1 равно 14 плюс 1 равно 15, пишем F, то есть 15.
# Ответ, F F по основанию 16 умножить на F F по основанию 16 равно F E 0 1 по основанию 16.)x");
        // The two partial products are alike, as both digits of the second number are F, and the
        // steps are spoken in full for both. Only the second has a sentence on its shift, since
        // the first is shifted by nothing. In the sum the shifted product is named first, "E F 1 0
        // plus E F 1", with the longer number on top. With two products there is just one
        // addition, announced by "The partial products added in columns".
        QTest::newRow("long multiplication in base 16, English")
            << Fields{"FF", "16", "*", "FF", "16", "16"} << true
            << QStringLiteral(R"x(# Calculating F F in base 16 times F F in base 16, the answer in base 16.
The first number to base 10.
Letter digits, F, that is 15.
F F in base 16 is 15 times 16 to the power of 1 plus 15 times 16 to the power of 0, equals 15 times 16 plus 15 times 1, equals 240 plus 15, equals 255 in base 10.
The second number to base 10.
Letter digits, F, that is 15.
F F in base 16 is 15 times 16 to the power of 1 plus 15 times 16 to the power of 0, equals 15 times 16 plus 15 times 1, equals 240 plus 15, equals 255 in base 10.
The operation in base 10, 255 times 255 is 65025.
The result to base 16, divide by 16 while the number is at least 16, the last quotient is the first digit, then the remainders from last to first.
The division by 16 written out, each step below.
65025 divided by 16 is 4064, remainder 1.
4064 divided by 16 is 254, remainder 0.
254 divided by 16 is 15, remainder 14, digit E.
15 is less than 16, the division stops.
The last quotient F, that is 15, then the remainders from last to first, F E 0 1 in base 16.
# In columns, every number in base 16.
In columns in base 16, F F times F F gives F E 0 1.
Partial products.
F F times F, that is 15, digit by digit from the right.
F times F is 15 times 15 is 225, equals 14 times 16 plus 1, write 1, carry E, that is 14.
F times F plus E is 15 times 15 plus 14 is 225 plus 14 is 239, equals 14 times 16 plus 15, write F, that is 15, carry E, that is 14.
The carry E, that is 14 is written in front, F F times F is E F 1.
F F times F, that is 15, digit by digit from the right.
F times F is 15 times 15 is 225, equals 14 times 16 plus 1, write 1, carry E, that is 14.
F times F plus E is 15 times 15 plus 14 is 225 plus 14 is 239, equals 14 times 16 plus 15, write F, that is 15, carry E, that is 14.
The carry E, that is 14 is written in front, F F times F is E F 1.
Written shifted left by 1, E F 1 0.
The partial products added in columns.
In columns in base 16, E F 1 0 plus E F 1 gives F E 0 1.
Place 0, 0 plus 1 is 1, write 1.
Place 1, 1 plus F is 1 plus 15 is 16, 16 is at least 16, 16 minus 16 is 0, write 0, carry 1.
Place 2, F plus E plus 1 is 15 plus 14 plus 1 is 30, 30 is at least 16, 30 minus 16 is 14, write E, that is 14, carry 1.
Place 3, E plus 1 is 14 plus 1 is 15, write F, that is 15.
# Answer, F F in base 16 times F F in base 16 is F E 0 1 in base 16.)x");
        // Eight partial products need seven additions, and each is a column layout with its own
        // places. A digit 1 skips the steps by digit, since the product is the number itself. The
        // sums run 765, 1785, 3825, 7905, 16065, 32385 and 65025 in base 10, that is 255 times 3,
        // 7, 15, 31, 63, 127 and 255, which is a quick way to check a layout by hand. A place can
        // hold 1 plus 1 plus 1, which is 3 or 1 1 in base 2: 1 is written and 1 carried.
        QTest::newRow("eight partial products in base 2")
            << Fields{"11111111", "2", "*", "11111111", "2", "2"} << false
            << QStringLiteral(
                   R"x(# Вычисление 1 1 1 1 1 1 1 1 по основанию 2 умножить на 1 1 1 1 1 1 1 1 по основанию 2, ответ в системе 2.
Первое число в десятичную систему.
1 1 1 1 1 1 1 1 по основанию 2 равно 1 умножить на 2 в степени 7 плюс 1 умножить на 2 в степени 6 плюс 1 умножить на 2 в степени 5 плюс 1 умножить на 2 в степени 4 плюс 1 умножить на 2 в степени 3 плюс 1 умножить на 2 в степени 2 плюс 1 умножить на 2 в степени 1 плюс 1 умножить на 2 в степени 0, равно 1 умножить на 128 плюс 1 умножить на 64 плюс 1 умножить на 32 плюс 1 умножить на 16 плюс 1 умножить на 8 плюс 1 умножить на 4 плюс 1 умножить на 2 плюс 1 умножить на 1, равно 128 плюс 64 плюс 32 плюс 16 плюс 8 плюс 4 плюс 2 плюс 1, равно 255 по основанию 10.
Второе число в десятичную систему.
1 1 1 1 1 1 1 1 по основанию 2 равно 1 умножить на 2 в степени 7 плюс 1 умножить на 2 в степени 6 плюс 1 умножить на 2 в степени 5 плюс 1 умножить на 2 в степени 4 плюс 1 умножить на 2 в степени 3 плюс 1 умножить на 2 в степени 2 плюс 1 умножить на 2 в степени 1 плюс 1 умножить на 2 в степени 0, равно 1 умножить на 128 плюс 1 умножить на 64 плюс 1 умножить на 32 плюс 1 умножить на 16 плюс 1 умножить на 8 плюс 1 умножить на 4 плюс 1 умножить на 2 плюс 1 умножить на 1, равно 128 плюс 64 плюс 32 плюс 16 плюс 8 плюс 4 плюс 2 плюс 1, равно 255 по основанию 10.
Действие в десятичной системе, 255 умножить на 255 равно 65025.
Результат в систему 2, делим на 2, пока число не меньше 2, последнее частное первая цифра, за ним остатки снизу вверх.
Деление на 2 записано по шагам, каждый шаг ниже.
65025 разделить на 2 равно 32512, остаток 1.
32512 разделить на 2 равно 16256, остаток 0.
16256 разделить на 2 равно 8128, остаток 0.
8128 разделить на 2 равно 4064, остаток 0.
4064 разделить на 2 равно 2032, остаток 0.
2032 разделить на 2 равно 1016, остаток 0.
1016 разделить на 2 равно 508, остаток 0.
508 разделить на 2 равно 254, остаток 0.
254 разделить на 2 равно 127, остаток 0.
127 разделить на 2 равно 63, остаток 1.
63 разделить на 2 равно 31, остаток 1.
31 разделить на 2 равно 15, остаток 1.
15 разделить на 2 равно 7, остаток 1.
7 разделить на 2 равно 3, остаток 1.
3 разделить на 2 равно 1, остаток 1.
1 меньше 2, деление закончено.
Последнее частное 1, за ним остатки снизу вверх, 1 1 1 1 1 1 1 0 0 0 0 0 0 0 0 1 по основанию 2.
# Столбиком, все числа в системе 2.
Столбиком по основанию 2, 1 1 1 1 1 1 1 1 умножить на 1 1 1 1 1 1 1 1, получается 1 1 1 1 1 1 1 0 0 0 0 0 0 0 0 1.
Частичные произведения.
1 1 1 1 1 1 1 1 умножить на 1 равно 1 1 1 1 1 1 1 1, умножение на 1 даёт само число.
1 1 1 1 1 1 1 1 умножить на 1 равно 1 1 1 1 1 1 1 1, умножение на 1 даёт само число.
Пишем со сдвигом влево на 1, 1 1 1 1 1 1 1 1 0.
1 1 1 1 1 1 1 1 умножить на 1 равно 1 1 1 1 1 1 1 1, умножение на 1 даёт само число.
Пишем со сдвигом влево на 2, 1 1 1 1 1 1 1 1 0 0.
1 1 1 1 1 1 1 1 умножить на 1 равно 1 1 1 1 1 1 1 1, умножение на 1 даёт само число.
Пишем со сдвигом влево на 3, 1 1 1 1 1 1 1 1 0 0 0.
1 1 1 1 1 1 1 1 умножить на 1 равно 1 1 1 1 1 1 1 1, умножение на 1 даёт само число.
Пишем со сдвигом влево на 4, 1 1 1 1 1 1 1 1 0 0 0 0.
1 1 1 1 1 1 1 1 умножить на 1 равно 1 1 1 1 1 1 1 1, умножение на 1 даёт само число.
Пишем со сдвигом влево на 5, 1 1 1 1 1 1 1 1 0 0 0 0 0.
1 1 1 1 1 1 1 1 умножить на 1 равно 1 1 1 1 1 1 1 1, умножение на 1 даёт само число.
Пишем со сдвигом влево на 6, 1 1 1 1 1 1 1 1 0 0 0 0 0 0.
1 1 1 1 1 1 1 1 умножить на 1 равно 1 1 1 1 1 1 1 1, умножение на 1 даёт само число.
Пишем со сдвигом влево на 7, 1 1 1 1 1 1 1 1 0 0 0 0 0 0 0.
Частичных произведений больше двух, прибавляем их по одному, каждое к сумме предыдущих.
Столбиком по основанию 2, 1 1 1 1 1 1 1 1 0 плюс 1 1 1 1 1 1 1 1, получается 1 0 1 1 1 1 1 1 0 1.
Разряд 0, 0 плюс 1 равно 1, пишем 1.
Разряд 1, 1 плюс 1 равно 2, равно 1 0 по основанию 2, пишем 0, 1 в уме.
Разряд 2, 1 плюс 1 плюс 1 равно 3, равно 1 1 по основанию 2, пишем 1, 1 в уме.
Разряд 3, 1 плюс 1 плюс 1 равно 3, равно 1 1 по основанию 2, пишем 1, 1 в уме.
Разряд 4, 1 плюс 1 плюс 1 равно 3, равно 1 1 по основанию 2, пишем 1, 1 в уме.
Разряд 5, 1 плюс 1 плюс 1 равно 3, равно 1 1 по основанию 2, пишем 1, 1 в уме.
Разряд 6, 1 плюс 1 плюс 1 равно 3, равно 1 1 по основанию 2, пишем 1, 1 в уме.
Разряд 7, 1 плюс 1 плюс 1 равно 3, равно 1 1 по основанию 2, пишем 1, 1 в уме.
Разряд 8, 1 плюс 1 равно 2, равно 1 0 по основанию 2, пишем 0, 1 в уме.
Разряд 9, остался перенос 1, пишем 1.
Столбиком по основанию 2, 1 1 1 1 1 1 1 1 0 0 плюс 1 0 1 1 1 1 1 1 0 1, получается 1 1 0 1 1 1 1 1 0 0 1.
Разряд 0, 0 плюс 1 равно 1, пишем 1.
Разряд 1, 0 плюс 0 равно 0, пишем 0.
Разряд 2, 1 плюс 1 равно 2, равно 1 0 по основанию 2, пишем 0, 1 в уме.
Разряд 3, 1 плюс 1 плюс 1 равно 3, равно 1 1 по основанию 2, пишем 1, 1 в уме.
Разряд 4, 1 плюс 1 плюс 1 равно 3, равно 1 1 по основанию 2, пишем 1, 1 в уме.
Разряд 5, 1 плюс 1 плюс 1 равно 3, равно 1 1 по основанию 2, пишем 1, 1 в уме.
Разряд 6, 1 плюс 1 плюс 1 равно 3, равно 1 1 по основанию 2, пишем 1, 1 в уме.
Разряд 7, 1 плюс 1 плюс 1 равно 3, равно 1 1 по основанию 2, пишем 1, 1 в уме.
Разряд 8, 1 плюс 0 плюс 1 равно 2, равно 1 0 по основанию 2, пишем 0, 1 в уме.
Разряд 9, 1 плюс 1 плюс 1 равно 3, равно 1 1 по основанию 2, пишем 1, 1 в уме.
Разряд 10, остался перенос 1, пишем 1.
Столбиком по основанию 2, 1 1 1 1 1 1 1 1 0 0 0 плюс 1 1 0 1 1 1 1 1 0 0 1, получается 1 1 1 0 1 1 1 1 0 0 0 1.
Разряд 0, 0 плюс 1 равно 1, пишем 1.
Разряд 1, 0 плюс 0 равно 0, пишем 0.
Разряд 2, 0 плюс 0 равно 0, пишем 0.
Разряд 3, 1 плюс 1 равно 2, равно 1 0 по основанию 2, пишем 0, 1 в уме.
Разряд 4, 1 плюс 1 плюс 1 равно 3, равно 1 1 по основанию 2, пишем 1, 1 в уме.
Разряд 5, 1 плюс 1 плюс 1 равно 3, равно 1 1 по основанию 2, пишем 1, 1 в уме.
Разряд 6, 1 плюс 1 плюс 1 равно 3, равно 1 1 по основанию 2, пишем 1, 1 в уме.
Разряд 7, 1 плюс 1 плюс 1 равно 3, равно 1 1 по основанию 2, пишем 1, 1 в уме.
Разряд 8, 1 плюс 0 плюс 1 равно 2, равно 1 0 по основанию 2, пишем 0, 1 в уме.
Разряд 9, 1 плюс 1 плюс 1 равно 3, равно 1 1 по основанию 2, пишем 1, 1 в уме.
Разряд 10, 1 плюс 1 плюс 1 равно 3, равно 1 1 по основанию 2, пишем 1, 1 в уме.
Разряд 11, остался перенос 1, пишем 1.
Столбиком по основанию 2, 1 1 1 1 1 1 1 1 0 0 0 0 плюс 1 1 1 0 1 1 1 1 0 0 0 1, получается 1 1 1 1 0 1 1 1 0 0 0 0 1.
Разряд 0, 0 плюс 1 равно 1, пишем 1.
Разряд 1, 0 плюс 0 равно 0, пишем 0.
Разряд 2, 0 плюс 0 равно 0, пишем 0.
Разряд 3, 0 плюс 0 равно 0, пишем 0.
Разряд 4, 1 плюс 1 равно 2, равно 1 0 по основанию 2, пишем 0, 1 в уме.
Разряд 5, 1 плюс 1 плюс 1 равно 3, равно 1 1 по основанию 2, пишем 1, 1 в уме.
Разряд 6, 1 плюс 1 плюс 1 равно 3, равно 1 1 по основанию 2, пишем 1, 1 в уме.
Разряд 7, 1 плюс 1 плюс 1 равно 3, равно 1 1 по основанию 2, пишем 1, 1 в уме.
Разряд 8, 1 плюс 0 плюс 1 равно 2, равно 1 0 по основанию 2, пишем 0, 1 в уме.
Разряд 9, 1 плюс 1 плюс 1 равно 3, равно 1 1 по основанию 2, пишем 1, 1 в уме.
Разряд 10, 1 плюс 1 плюс 1 равно 3, равно 1 1 по основанию 2, пишем 1, 1 в уме.
Разряд 11, 1 плюс 1 плюс 1 равно 3, равно 1 1 по основанию 2, пишем 1, 1 в уме.
Разряд 12, остался перенос 1, пишем 1.
Столбиком по основанию 2, 1 1 1 1 1 1 1 1 0 0 0 0 0 плюс 1 1 1 1 0 1 1 1 0 0 0 0 1, получается 1 1 1 1 1 0 1 1 0 0 0 0 0 1.
Разряд 0, 0 плюс 1 равно 1, пишем 1.
Разряд 1, 0 плюс 0 равно 0, пишем 0.
Разряд 2, 0 плюс 0 равно 0, пишем 0.
Разряд 3, 0 плюс 0 равно 0, пишем 0.
Разряд 4, 0 плюс 0 равно 0, пишем 0.
Разряд 5, 1 плюс 1 равно 2, равно 1 0 по основанию 2, пишем 0, 1 в уме.
Разряд 6, 1 плюс 1 плюс 1 равно 3, равно 1 1 по основанию 2, пишем 1, 1 в уме.
Разряд 7, 1 плюс 1 плюс 1 равно 3, равно 1 1 по основанию 2, пишем 1, 1 в уме.
Разряд 8, 1 плюс 0 плюс 1 равно 2, равно 1 0 по основанию 2, пишем 0, 1 в уме.
Разряд 9, 1 плюс 1 плюс 1 равно 3, равно 1 1 по основанию 2, пишем 1, 1 в уме.
Разряд 10, 1 плюс 1 плюс 1 равно 3, равно 1 1 по основанию 2, пишем 1, 1 в уме.
Разряд 11, 1 плюс 1 плюс 1 равно 3, равно 1 1 по основанию 2, пишем 1, 1 в уме.
Разряд 12, 1 плюс 1 плюс 1 равно 3, равно 1 1 по основанию 2, пишем 1, 1 в уме.
Разряд 13, остался перенос 1, пишем 1.
Столбиком по основанию 2, 1 1 1 1 1 1 1 1 0 0 0 0 0 0 плюс 1 1 1 1 1 0 1 1 0 0 0 0 0 1, получается 1 1 1 1 1 1 0 1 0 0 0 0 0 0 1.
Разряд 0, 0 плюс 1 равно 1, пишем 1.
Разряд 1, 0 плюс 0 равно 0, пишем 0.
Разряд 2, 0 плюс 0 равно 0, пишем 0.
Разряд 3, 0 плюс 0 равно 0, пишем 0.
Разряд 4, 0 плюс 0 равно 0, пишем 0.
Разряд 5, 0 плюс 0 равно 0, пишем 0.
Разряд 6, 1 плюс 1 равно 2, равно 1 0 по основанию 2, пишем 0, 1 в уме.
Разряд 7, 1 плюс 1 плюс 1 равно 3, равно 1 1 по основанию 2, пишем 1, 1 в уме.
Разряд 8, 1 плюс 0 плюс 1 равно 2, равно 1 0 по основанию 2, пишем 0, 1 в уме.
Разряд 9, 1 плюс 1 плюс 1 равно 3, равно 1 1 по основанию 2, пишем 1, 1 в уме.
Разряд 10, 1 плюс 1 плюс 1 равно 3, равно 1 1 по основанию 2, пишем 1, 1 в уме.
Разряд 11, 1 плюс 1 плюс 1 равно 3, равно 1 1 по основанию 2, пишем 1, 1 в уме.
Разряд 12, 1 плюс 1 плюс 1 равно 3, равно 1 1 по основанию 2, пишем 1, 1 в уме.
Разряд 13, 1 плюс 1 плюс 1 равно 3, равно 1 1 по основанию 2, пишем 1, 1 в уме.
Разряд 14, остался перенос 1, пишем 1.
Столбиком по основанию 2, 1 1 1 1 1 1 1 1 0 0 0 0 0 0 0 плюс 1 1 1 1 1 1 0 1 0 0 0 0 0 0 1, получается 1 1 1 1 1 1 1 0 0 0 0 0 0 0 0 1.
Разряд 0, 0 плюс 1 равно 1, пишем 1.
Разряд 1, 0 плюс 0 равно 0, пишем 0.
Разряд 2, 0 плюс 0 равно 0, пишем 0.
Разряд 3, 0 плюс 0 равно 0, пишем 0.
Разряд 4, 0 плюс 0 равно 0, пишем 0.
Разряд 5, 0 плюс 0 равно 0, пишем 0.
Разряд 6, 0 плюс 0 равно 0, пишем 0.
Разряд 7, 1 плюс 1 равно 2, равно 1 0 по основанию 2, пишем 0, 1 в уме.
Разряд 8, 1 плюс 0 плюс 1 равно 2, равно 1 0 по основанию 2, пишем 0, 1 в уме.
Разряд 9, 1 плюс 1 плюс 1 равно 3, равно 1 1 по основанию 2, пишем 1, 1 в уме.
Разряд 10, 1 плюс 1 плюс 1 равно 3, равно 1 1 по основанию 2, пишем 1, 1 в уме.
Разряд 11, 1 плюс 1 плюс 1 равно 3, равно 1 1 по основанию 2, пишем 1, 1 в уме.
Разряд 12, 1 плюс 1 плюс 1 равно 3, равно 1 1 по основанию 2, пишем 1, 1 в уме.
Разряд 13, 1 плюс 1 плюс 1 равно 3, равно 1 1 по основанию 2, пишем 1, 1 в уме.
Разряд 14, 1 плюс 1 плюс 1 равно 3, равно 1 1 по основанию 2, пишем 1, 1 в уме.
Разряд 15, остался перенос 1, пишем 1.
# Ответ, 1 1 1 1 1 1 1 1 по основанию 2 умножить на 1 1 1 1 1 1 1 1 по основанию 2 равно 1 1 1 1 1 1 1 0 0 0 0 0 0 0 0 1 по основанию 2.)x");
        // With more than two products a different sentence opens the addition and says that each
        // is added in turn to the sum of those before it. The newest product stands first and the
        // running sum second, so in the second layout it is 1 1 1 1 1 1 1 1 0 0 plus 1 0 1 1 1 1 1
        // 1 0 1. Low places where the shifted product ends in zeros are still spoken, "0 plus 0 is
        // 0, write 0", and the places of each layout start again from 0.
        QTest::newRow("eight partial products in base 2, English")
            << Fields{"11111111", "2", "*", "11111111", "2", "2"} << true
            << QStringLiteral(
                   R"x(# Calculating 1 1 1 1 1 1 1 1 in base 2 times 1 1 1 1 1 1 1 1 in base 2, the answer in base 2.
The first number to base 10.
1 1 1 1 1 1 1 1 in base 2 is 1 times 2 to the power of 7 plus 1 times 2 to the power of 6 plus 1 times 2 to the power of 5 plus 1 times 2 to the power of 4 plus 1 times 2 to the power of 3 plus 1 times 2 to the power of 2 plus 1 times 2 to the power of 1 plus 1 times 2 to the power of 0, equals 1 times 128 plus 1 times 64 plus 1 times 32 plus 1 times 16 plus 1 times 8 plus 1 times 4 plus 1 times 2 plus 1 times 1, equals 128 plus 64 plus 32 plus 16 plus 8 plus 4 plus 2 plus 1, equals 255 in base 10.
The second number to base 10.
1 1 1 1 1 1 1 1 in base 2 is 1 times 2 to the power of 7 plus 1 times 2 to the power of 6 plus 1 times 2 to the power of 5 plus 1 times 2 to the power of 4 plus 1 times 2 to the power of 3 plus 1 times 2 to the power of 2 plus 1 times 2 to the power of 1 plus 1 times 2 to the power of 0, equals 1 times 128 plus 1 times 64 plus 1 times 32 plus 1 times 16 plus 1 times 8 plus 1 times 4 plus 1 times 2 plus 1 times 1, equals 128 plus 64 plus 32 plus 16 plus 8 plus 4 plus 2 plus 1, equals 255 in base 10.
The operation in base 10, 255 times 255 is 65025.
The result to base 2, divide by 2 while the number is at least 2, the last quotient is the first digit, then the remainders from last to first.
The division by 2 written out, each step below.
65025 divided by 2 is 32512, remainder 1.
32512 divided by 2 is 16256, remainder 0.
16256 divided by 2 is 8128, remainder 0.
8128 divided by 2 is 4064, remainder 0.
4064 divided by 2 is 2032, remainder 0.
2032 divided by 2 is 1016, remainder 0.
1016 divided by 2 is 508, remainder 0.
508 divided by 2 is 254, remainder 0.
254 divided by 2 is 127, remainder 0.
127 divided by 2 is 63, remainder 1.
63 divided by 2 is 31, remainder 1.
31 divided by 2 is 15, remainder 1.
15 divided by 2 is 7, remainder 1.
7 divided by 2 is 3, remainder 1.
3 divided by 2 is 1, remainder 1.
1 is less than 2, the division stops.
The last quotient 1, then the remainders from last to first, 1 1 1 1 1 1 1 0 0 0 0 0 0 0 0 1 in base 2.
# In columns, every number in base 2.
In columns in base 2, 1 1 1 1 1 1 1 1 times 1 1 1 1 1 1 1 1 gives 1 1 1 1 1 1 1 0 0 0 0 0 0 0 0 1.
Partial products.
1 1 1 1 1 1 1 1 times 1 is 1 1 1 1 1 1 1 1, times 1 gives the number itself.
1 1 1 1 1 1 1 1 times 1 is 1 1 1 1 1 1 1 1, times 1 gives the number itself.
Written shifted left by 1, 1 1 1 1 1 1 1 1 0.
1 1 1 1 1 1 1 1 times 1 is 1 1 1 1 1 1 1 1, times 1 gives the number itself.
Written shifted left by 2, 1 1 1 1 1 1 1 1 0 0.
1 1 1 1 1 1 1 1 times 1 is 1 1 1 1 1 1 1 1, times 1 gives the number itself.
Written shifted left by 3, 1 1 1 1 1 1 1 1 0 0 0.
1 1 1 1 1 1 1 1 times 1 is 1 1 1 1 1 1 1 1, times 1 gives the number itself.
Written shifted left by 4, 1 1 1 1 1 1 1 1 0 0 0 0.
1 1 1 1 1 1 1 1 times 1 is 1 1 1 1 1 1 1 1, times 1 gives the number itself.
Written shifted left by 5, 1 1 1 1 1 1 1 1 0 0 0 0 0.
1 1 1 1 1 1 1 1 times 1 is 1 1 1 1 1 1 1 1, times 1 gives the number itself.
Written shifted left by 6, 1 1 1 1 1 1 1 1 0 0 0 0 0 0.
1 1 1 1 1 1 1 1 times 1 is 1 1 1 1 1 1 1 1, times 1 gives the number itself.
Written shifted left by 7, 1 1 1 1 1 1 1 1 0 0 0 0 0 0 0.
More than two partial products, each is added in turn to the sum of those before it.
In columns in base 2, 1 1 1 1 1 1 1 1 0 plus 1 1 1 1 1 1 1 1 gives 1 0 1 1 1 1 1 1 0 1.
Place 0, 0 plus 1 is 1, write 1.
Place 1, 1 plus 1 is 2, equals 1 0 in base 2, write 0, carry 1.
Place 2, 1 plus 1 plus 1 is 3, equals 1 1 in base 2, write 1, carry 1.
Place 3, 1 plus 1 plus 1 is 3, equals 1 1 in base 2, write 1, carry 1.
Place 4, 1 plus 1 plus 1 is 3, equals 1 1 in base 2, write 1, carry 1.
Place 5, 1 plus 1 plus 1 is 3, equals 1 1 in base 2, write 1, carry 1.
Place 6, 1 plus 1 plus 1 is 3, equals 1 1 in base 2, write 1, carry 1.
Place 7, 1 plus 1 plus 1 is 3, equals 1 1 in base 2, write 1, carry 1.
Place 8, 1 plus 1 is 2, equals 1 0 in base 2, write 0, carry 1.
Place 9, only the carry 1 is left, write 1.
In columns in base 2, 1 1 1 1 1 1 1 1 0 0 plus 1 0 1 1 1 1 1 1 0 1 gives 1 1 0 1 1 1 1 1 0 0 1.
Place 0, 0 plus 1 is 1, write 1.
Place 1, 0 plus 0 is 0, write 0.
Place 2, 1 plus 1 is 2, equals 1 0 in base 2, write 0, carry 1.
Place 3, 1 plus 1 plus 1 is 3, equals 1 1 in base 2, write 1, carry 1.
Place 4, 1 plus 1 plus 1 is 3, equals 1 1 in base 2, write 1, carry 1.
Place 5, 1 plus 1 plus 1 is 3, equals 1 1 in base 2, write 1, carry 1.
Place 6, 1 plus 1 plus 1 is 3, equals 1 1 in base 2, write 1, carry 1.
Place 7, 1 plus 1 plus 1 is 3, equals 1 1 in base 2, write 1, carry 1.
Place 8, 1 plus 0 plus 1 is 2, equals 1 0 in base 2, write 0, carry 1.
Place 9, 1 plus 1 plus 1 is 3, equals 1 1 in base 2, write 1, carry 1.
Place 10, only the carry 1 is left, write 1.
In columns in base 2, 1 1 1 1 1 1 1 1 0 0 0 plus 1 1 0 1 1 1 1 1 0 0 1 gives 1 1 1 0 1 1 1 1 0 0 0 1.
Place 0, 0 plus 1 is 1, write 1.
Place 1, 0 plus 0 is 0, write 0.
Place 2, 0 plus 0 is 0, write 0.
Place 3, 1 plus 1 is 2, equals 1 0 in base 2, write 0, carry 1.
Place 4, 1 plus 1 plus 1 is 3, equals 1 1 in base 2, write 1, carry 1.
Place 5, 1 plus 1 plus 1 is 3, equals 1 1 in base 2, write 1, carry 1.
Place 6, 1 plus 1 plus 1 is 3, equals 1 1 in base 2, write 1, carry 1.
Place 7, 1 plus 1 plus 1 is 3, equals 1 1 in base 2, write 1, carry 1.
Place 8, 1 plus 0 plus 1 is 2, equals 1 0 in base 2, write 0, carry 1.
Place 9, 1 plus 1 plus 1 is 3, equals 1 1 in base 2, write 1, carry 1.
Place 10, 1 plus 1 plus 1 is 3, equals 1 1 in base 2, write 1, carry 1.
Place 11, only the carry 1 is left, write 1.
In columns in base 2, 1 1 1 1 1 1 1 1 0 0 0 0 plus 1 1 1 0 1 1 1 1 0 0 0 1 gives 1 1 1 1 0 1 1 1 0 0 0 0 1.
Place 0, 0 plus 1 is 1, write 1.
Place 1, 0 plus 0 is 0, write 0.
Place 2, 0 plus 0 is 0, write 0.
Place 3, 0 plus 0 is 0, write 0.
Place 4, 1 plus 1 is 2, equals 1 0 in base 2, write 0, carry 1.
Place 5, 1 plus 1 plus 1 is 3, equals 1 1 in base 2, write 1, carry 1.
Place 6, 1 plus 1 plus 1 is 3, equals 1 1 in base 2, write 1, carry 1.
Place 7, 1 plus 1 plus 1 is 3, equals 1 1 in base 2, write 1, carry 1.
Place 8, 1 plus 0 plus 1 is 2, equals 1 0 in base 2, write 0, carry 1.
Place 9, 1 plus 1 plus 1 is 3, equals 1 1 in base 2, write 1, carry 1.
Place 10, 1 plus 1 plus 1 is 3, equals 1 1 in base 2, write 1, carry 1.
Place 11, 1 plus 1 plus 1 is 3, equals 1 1 in base 2, write 1, carry 1.
Place 12, only the carry 1 is left, write 1.
In columns in base 2, 1 1 1 1 1 1 1 1 0 0 0 0 0 plus 1 1 1 1 0 1 1 1 0 0 0 0 1 gives 1 1 1 1 1 0 1 1 0 0 0 0 0 1.
Place 0, 0 plus 1 is 1, write 1.
Place 1, 0 plus 0 is 0, write 0.
Place 2, 0 plus 0 is 0, write 0.
Place 3, 0 plus 0 is 0, write 0.
Place 4, 0 plus 0 is 0, write 0.
Place 5, 1 plus 1 is 2, equals 1 0 in base 2, write 0, carry 1.
Place 6, 1 plus 1 plus 1 is 3, equals 1 1 in base 2, write 1, carry 1.
Place 7, 1 plus 1 plus 1 is 3, equals 1 1 in base 2, write 1, carry 1.
Place 8, 1 plus 0 plus 1 is 2, equals 1 0 in base 2, write 0, carry 1.
Place 9, 1 plus 1 plus 1 is 3, equals 1 1 in base 2, write 1, carry 1.
Place 10, 1 plus 1 plus 1 is 3, equals 1 1 in base 2, write 1, carry 1.
Place 11, 1 plus 1 plus 1 is 3, equals 1 1 in base 2, write 1, carry 1.
Place 12, 1 plus 1 plus 1 is 3, equals 1 1 in base 2, write 1, carry 1.
Place 13, only the carry 1 is left, write 1.
In columns in base 2, 1 1 1 1 1 1 1 1 0 0 0 0 0 0 plus 1 1 1 1 1 0 1 1 0 0 0 0 0 1 gives 1 1 1 1 1 1 0 1 0 0 0 0 0 0 1.
Place 0, 0 plus 1 is 1, write 1.
Place 1, 0 plus 0 is 0, write 0.
Place 2, 0 plus 0 is 0, write 0.
Place 3, 0 plus 0 is 0, write 0.
Place 4, 0 plus 0 is 0, write 0.
Place 5, 0 plus 0 is 0, write 0.
Place 6, 1 plus 1 is 2, equals 1 0 in base 2, write 0, carry 1.
Place 7, 1 plus 1 plus 1 is 3, equals 1 1 in base 2, write 1, carry 1.
Place 8, 1 plus 0 plus 1 is 2, equals 1 0 in base 2, write 0, carry 1.
Place 9, 1 plus 1 plus 1 is 3, equals 1 1 in base 2, write 1, carry 1.
Place 10, 1 plus 1 plus 1 is 3, equals 1 1 in base 2, write 1, carry 1.
Place 11, 1 plus 1 plus 1 is 3, equals 1 1 in base 2, write 1, carry 1.
Place 12, 1 plus 1 plus 1 is 3, equals 1 1 in base 2, write 1, carry 1.
Place 13, 1 plus 1 plus 1 is 3, equals 1 1 in base 2, write 1, carry 1.
Place 14, only the carry 1 is left, write 1.
In columns in base 2, 1 1 1 1 1 1 1 1 0 0 0 0 0 0 0 plus 1 1 1 1 1 1 0 1 0 0 0 0 0 0 1 gives 1 1 1 1 1 1 1 0 0 0 0 0 0 0 0 1.
Place 0, 0 plus 1 is 1, write 1.
Place 1, 0 plus 0 is 0, write 0.
Place 2, 0 plus 0 is 0, write 0.
Place 3, 0 plus 0 is 0, write 0.
Place 4, 0 plus 0 is 0, write 0.
Place 5, 0 plus 0 is 0, write 0.
Place 6, 0 plus 0 is 0, write 0.
Place 7, 1 plus 1 is 2, equals 1 0 in base 2, write 0, carry 1.
Place 8, 1 plus 0 plus 1 is 2, equals 1 0 in base 2, write 0, carry 1.
Place 9, 1 plus 1 plus 1 is 3, equals 1 1 in base 2, write 1, carry 1.
Place 10, 1 plus 1 plus 1 is 3, equals 1 1 in base 2, write 1, carry 1.
Place 11, 1 plus 1 plus 1 is 3, equals 1 1 in base 2, write 1, carry 1.
Place 12, 1 plus 1 plus 1 is 3, equals 1 1 in base 2, write 1, carry 1.
Place 13, 1 plus 1 plus 1 is 3, equals 1 1 in base 2, write 1, carry 1.
Place 14, 1 plus 1 plus 1 is 3, equals 1 1 in base 2, write 1, carry 1.
Place 15, only the carry 1 is left, write 1.
# Answer, 1 1 1 1 1 1 1 1 in base 2 times 1 1 1 1 1 1 1 1 in base 2 is 1 1 1 1 1 1 1 0 0 0 0 0 0 0 0 1 in base 2.)x");
        // 65535 times 65535 is 4294836225, above 2147483647, the largest value of a signed 32-bit
        // number. The working is nevertheless told to the end, and one sentence before the answer
        // explains why the result field shows a message instead. Its place matters, as a listener
        // meets it just before hearing an answer that differs from that field. The four equal
        // products E F F F 1 add up by way of F E F F 0 1 and F F E F 0 0 1 to F F F E 0 0 0 1.
        QTest::newRow("too big")
            << Fields{"FFFF", "16", "*", "FFFF", "16", "16"} << false
            << QStringLiteral(
                   R"x(# Вычисление F F F F по основанию 16 умножить на F F F F по основанию 16, ответ в системе 16.
Первое число в десятичную систему.
Цифры-буквы, F, то есть 15.
F F F F по основанию 16 равно 15 умножить на 16 в степени 3 плюс 15 умножить на 16 в степени 2 плюс 15 умножить на 16 в степени 1 плюс 15 умножить на 16 в степени 0, равно 15 умножить на 4096 плюс 15 умножить на 256 плюс 15 умножить на 16 плюс 15 умножить на 1, равно 61440 плюс 3840 плюс 240 плюс 15, равно 65535 по основанию 10.
Второе число в десятичную систему.
Цифры-буквы, F, то есть 15.
F F F F по основанию 16 равно 15 умножить на 16 в степени 3 плюс 15 умножить на 16 в степени 2 плюс 15 умножить на 16 в степени 1 плюс 15 умножить на 16 в степени 0, равно 15 умножить на 4096 плюс 15 умножить на 256 плюс 15 умножить на 16 плюс 15 умножить на 1, равно 61440 плюс 3840 плюс 240 плюс 15, равно 65535 по основанию 10.
Действие в десятичной системе, 65535 умножить на 65535 равно 4294836225.
Результат в систему 16, делим на 16, пока число не меньше 16, последнее частное первая цифра, за ним остатки снизу вверх.
Деление на 16 записано по шагам, каждый шаг ниже.
4294836225 разделить на 16 равно 268427264, остаток 1.
268427264 разделить на 16 равно 16776704, остаток 0.
16776704 разделить на 16 равно 1048544, остаток 0.
1048544 разделить на 16 равно 65534, остаток 0.
65534 разделить на 16 равно 4095, остаток 14, цифра E.
4095 разделить на 16 равно 255, остаток 15, цифра F.
255 разделить на 16 равно 15, остаток 15, цифра F.
15 меньше 16, деление закончено.
Последнее частное F, то есть 15, за ним остатки снизу вверх, F F F E 0 0 0 1 по основанию 16.
# Столбиком, все числа в системе 16.
Столбиком по основанию 16, F F F F умножить на F F F F, получается F F F E 0 0 0 1.
Частичные произведения.
F F F F умножить на F, то есть 15, цифра за цифрой, справа налево.
F умножить на F равно 15 умножить на 15 равно 225, равно 14 умножить на 16 плюс 1, пишем 1, E, то есть 14 в уме.
F умножить на F плюс E равно 15 умножить на 15 плюс 14 равно 225 плюс 14 равно 239, равно 14 умножить на 16 плюс 15, пишем F, то есть 15, E, то есть 14 в уме.
F умножить на F плюс E равно 15 умножить на 15 плюс 14 равно 225 плюс 14 равно 239, равно 14 умножить на 16 плюс 15, пишем F, то есть 15, E, то есть 14 в уме.
F умножить на F плюс E равно 15 умножить на 15 плюс 14 равно 225 плюс 14 равно 239, равно 14 умножить на 16 плюс 15, пишем F, то есть 15, E, то есть 14 в уме.
Перенос E, то есть 14 пишем впереди, F F F F умножить на F равно E F F F 1.
F F F F умножить на F, то есть 15, цифра за цифрой, справа налево.
F умножить на F равно 15 умножить на 15 равно 225, равно 14 умножить на 16 плюс 1, пишем 1, E, то есть 14 в уме.
F умножить на F плюс E равно 15 умножить на 15 плюс 14 равно 225 плюс 14 равно 239, равно 14 умножить на 16 плюс 15, пишем F, то есть 15, E, то есть 14 в уме.
F умножить на F плюс E равно 15 умножить на 15 плюс 14 равно 225 плюс 14 равно 239, равно 14 умножить на 16 плюс 15, пишем F, то есть 15, E, то есть 14 в уме.
F умножить на F плюс E равно 15 умножить на 15 плюс 14 равно 225 плюс 14 равно 239, равно 14 умножить на 16 плюс 15, пишем F, то есть 15, E, то есть 14 в уме.
Перенос E, то есть 14 пишем впереди, F F F F умножить на F равно E F F F 1.
Пишем со сдвигом влево на 1, E F F F 1 0.
F F F F умножить на F, то есть 15, цифра за цифрой, справа налево.
F умножить на F равно 15 умножить на 15 равно 225, равно 14 умножить на 16 плюс 1, пишем 1, E, то есть 14 в уме.
F умножить на F плюс E равно 15 умножить на 15 плюс 14 равно 225 плюс 14 равно 239, равно 14 умножить на 16 плюс 15, пишем F, то есть 15, E, то есть 14 в уме.
F умножить на F плюс E равно 15 умножить на 15 плюс 14 равно 225 плюс 14 равно 239, равно 14 умножить на 16 плюс 15, пишем F, то есть 15, E, то есть 14 в уме.
F умножить на F плюс E равно 15 умножить на 15 плюс 14 равно 225 плюс 14 равно 239, равно 14 умножить на 16 плюс 15, пишем F, то есть 15, E, то есть 14 в уме.
Перенос E, то есть 14 пишем впереди, F F F F умножить на F равно E F F F 1.
Пишем со сдвигом влево на 2, E F F F 1 0 0.
F F F F умножить на F, то есть 15, цифра за цифрой, справа налево.
F умножить на F равно 15 умножить на 15 равно 225, равно 14 умножить на 16 плюс 1, пишем 1, E, то есть 14 в уме.
F умножить на F плюс E равно 15 умножить на 15 плюс 14 равно 225 плюс 14 равно 239, равно 14 умножить на 16 плюс 15, пишем F, то есть 15, E, то есть 14 в уме.
F умножить на F плюс E равно 15 умножить на 15 плюс 14 равно 225 плюс 14 равно 239, равно 14 умножить на 16 плюс 15, пишем F, то есть 15, E, то есть 14 в уме.
F умножить на F плюс E равно 15 умножить на 15 плюс 14 равно 225 плюс 14 равно 239, равно 14 умножить на 16 плюс 15, пишем F, то есть 15, E, то есть 14 в уме.
Перенос E, то есть 14 пишем впереди, F F F F умножить на F равно E F F F 1.
Пишем со сдвигом влево на 3, E F F F 1 0 0 0.
Частичных произведений больше двух, прибавляем их по одному, каждое к сумме предыдущих.
Столбиком по основанию 16, E F F F 1 0 плюс E F F F 1, получается F E F F 0 1.
Разряд 0, 0 плюс 1 равно 1, пишем 1.
Разряд 1, 1 плюс F равно 1 плюс 15 равно 16, 16 больше или равно 16, 16 минус 16 равно 0, пишем 0, 1 в уме.
Разряд 2, F плюс F плюс 1 равно 15 плюс 15 плюс 1 равно 31, 31 больше или равно 16, 31 минус 16 равно 15, пишем F, то есть 15, 1 в уме.
Разряд 3, F плюс F плюс 1 равно 15 плюс 15 плюс 1 равно 31, 31 больше или равно 16, 31 минус 16 равно 15, пишем F, то есть 15, 1 в уме.
Разряд 4, F плюс E плюс 1 равно 15 плюс 14 плюс 1 равно 30, 30 больше или равно 16, 30 минус 16 равно 14, пишем E, то есть 14, 1 в уме.
Разряд 5, E плюс 1 равно 14 плюс 1 равно 15, пишем F, то есть 15.
Столбиком по основанию 16, E F F F 1 0 0 плюс F E F F 0 1, получается F F E F 0 0 1.
Разряд 0, 0 плюс 1 равно 1, пишем 1.
Разряд 1, 0 плюс 0 равно 0, пишем 0.
Разряд 2, 1 плюс F равно 1 плюс 15 равно 16, 16 больше или равно 16, 16 минус 16 равно 0, пишем 0, 1 в уме.
Разряд 3, F плюс F плюс 1 равно 15 плюс 15 плюс 1 равно 31, 31 больше или равно 16, 31 минус 16 равно 15, пишем F, то есть 15, 1 в уме.
Разряд 4, F плюс E плюс 1 равно 15 плюс 14 плюс 1 равно 30, 30 больше или равно 16, 30 минус 16 равно 14, пишем E, то есть 14, 1 в уме.
Разряд 5, F плюс F плюс 1 равно 15 плюс 15 плюс 1 равно 31, 31 больше или равно 16, 31 минус 16 равно 15, пишем F, то есть 15, 1 в уме.
Разряд 6, E плюс 1 равно 14 плюс 1 равно 15, пишем F, то есть 15.
Столбиком по основанию 16, E F F F 1 0 0 0 плюс F F E F 0 0 1, получается F F F E 0 0 0 1.
Разряд 0, 0 плюс 1 равно 1, пишем 1.
Разряд 1, 0 плюс 0 равно 0, пишем 0.
Разряд 2, 0 плюс 0 равно 0, пишем 0.
Разряд 3, 1 плюс F равно 1 плюс 15 равно 16, 16 больше или равно 16, 16 минус 16 равно 0, пишем 0, 1 в уме.
Разряд 4, F плюс E плюс 1 равно 15 плюс 14 плюс 1 равно 30, 30 больше или равно 16, 30 минус 16 равно 14, пишем E, то есть 14, 1 в уме.
Разряд 5, F плюс F плюс 1 равно 15 плюс 15 плюс 1 равно 31, 31 больше или равно 16, 31 минус 16 равно 15, пишем F, то есть 15, 1 в уме.
Разряд 6, F плюс F плюс 1 равно 15 плюс 15 плюс 1 равно 31, 31 больше или равно 16, 31 минус 16 равно 15, пишем F, то есть 15, 1 в уме.
Разряд 7, E плюс 1 равно 14 плюс 1 равно 15, пишем F, то есть 15.
4294836225 больше 2147483647, самого большого ответа, который показывает калькулятор, поэтому в поле Получилось стоит Слишком большой ответ, здесь ответ дан полностью.
# Ответ, F F F F по основанию 16 умножить на F F F F по основанию 16 равно F F F E 0 0 0 1 по основанию 16.)x");
        // The sentence about the limit quotes the name of the field and its message as plain
        // words, without quotation marks, because these are among the symbols the sweep forbids.
        // Both texts belong to the language of the row, "Result" and "Very big answer" here, so a
        // change of either has to be carried into this row. The limit and the product are spoken
        // as whole base 10 numbers, with no space or comma between groups of digits.
        QTest::newRow("too big, English")
            << Fields{"FFFF", "16", "*", "FFFF", "16", "16"} << true
            << QStringLiteral(
                   R"x(# Calculating F F F F in base 16 times F F F F in base 16, the answer in base 16.
The first number to base 10.
Letter digits, F, that is 15.
F F F F in base 16 is 15 times 16 to the power of 3 plus 15 times 16 to the power of 2 plus 15 times 16 to the power of 1 plus 15 times 16 to the power of 0, equals 15 times 4096 plus 15 times 256 plus 15 times 16 plus 15 times 1, equals 61440 plus 3840 plus 240 plus 15, equals 65535 in base 10.
The second number to base 10.
Letter digits, F, that is 15.
F F F F in base 16 is 15 times 16 to the power of 3 plus 15 times 16 to the power of 2 plus 15 times 16 to the power of 1 plus 15 times 16 to the power of 0, equals 15 times 4096 plus 15 times 256 plus 15 times 16 plus 15 times 1, equals 61440 plus 3840 plus 240 plus 15, equals 65535 in base 10.
The operation in base 10, 65535 times 65535 is 4294836225.
The result to base 16, divide by 16 while the number is at least 16, the last quotient is the first digit, then the remainders from last to first.
The division by 16 written out, each step below.
4294836225 divided by 16 is 268427264, remainder 1.
268427264 divided by 16 is 16776704, remainder 0.
16776704 divided by 16 is 1048544, remainder 0.
1048544 divided by 16 is 65534, remainder 0.
65534 divided by 16 is 4095, remainder 14, digit E.
4095 divided by 16 is 255, remainder 15, digit F.
255 divided by 16 is 15, remainder 15, digit F.
15 is less than 16, the division stops.
The last quotient F, that is 15, then the remainders from last to first, F F F E 0 0 0 1 in base 16.
# In columns, every number in base 16.
In columns in base 16, F F F F times F F F F gives F F F E 0 0 0 1.
Partial products.
F F F F times F, that is 15, digit by digit from the right.
F times F is 15 times 15 is 225, equals 14 times 16 plus 1, write 1, carry E, that is 14.
F times F plus E is 15 times 15 plus 14 is 225 plus 14 is 239, equals 14 times 16 plus 15, write F, that is 15, carry E, that is 14.
F times F plus E is 15 times 15 plus 14 is 225 plus 14 is 239, equals 14 times 16 plus 15, write F, that is 15, carry E, that is 14.
F times F plus E is 15 times 15 plus 14 is 225 plus 14 is 239, equals 14 times 16 plus 15, write F, that is 15, carry E, that is 14.
The carry E, that is 14 is written in front, F F F F times F is E F F F 1.
F F F F times F, that is 15, digit by digit from the right.
F times F is 15 times 15 is 225, equals 14 times 16 plus 1, write 1, carry E, that is 14.
F times F plus E is 15 times 15 plus 14 is 225 plus 14 is 239, equals 14 times 16 plus 15, write F, that is 15, carry E, that is 14.
F times F plus E is 15 times 15 plus 14 is 225 plus 14 is 239, equals 14 times 16 plus 15, write F, that is 15, carry E, that is 14.
F times F plus E is 15 times 15 plus 14 is 225 plus 14 is 239, equals 14 times 16 plus 15, write F, that is 15, carry E, that is 14.
The carry E, that is 14 is written in front, F F F F times F is E F F F 1.
Written shifted left by 1, E F F F 1 0.
F F F F times F, that is 15, digit by digit from the right.
F times F is 15 times 15 is 225, equals 14 times 16 plus 1, write 1, carry E, that is 14.
F times F plus E is 15 times 15 plus 14 is 225 plus 14 is 239, equals 14 times 16 plus 15, write F, that is 15, carry E, that is 14.
F times F plus E is 15 times 15 plus 14 is 225 plus 14 is 239, equals 14 times 16 plus 15, write F, that is 15, carry E, that is 14.
F times F plus E is 15 times 15 plus 14 is 225 plus 14 is 239, equals 14 times 16 plus 15, write F, that is 15, carry E, that is 14.
The carry E, that is 14 is written in front, F F F F times F is E F F F 1.
Written shifted left by 2, E F F F 1 0 0.
F F F F times F, that is 15, digit by digit from the right.
F times F is 15 times 15 is 225, equals 14 times 16 plus 1, write 1, carry E, that is 14.
F times F plus E is 15 times 15 plus 14 is 225 plus 14 is 239, equals 14 times 16 plus 15, write F, that is 15, carry E, that is 14.
F times F plus E is 15 times 15 plus 14 is 225 plus 14 is 239, equals 14 times 16 plus 15, write F, that is 15, carry E, that is 14.
F times F plus E is 15 times 15 plus 14 is 225 plus 14 is 239, equals 14 times 16 plus 15, write F, that is 15, carry E, that is 14.
The carry E, that is 14 is written in front, F F F F times F is E F F F 1.
Written shifted left by 3, E F F F 1 0 0 0.
More than two partial products, each is added in turn to the sum of those before it.
In columns in base 16, E F F F 1 0 plus E F F F 1 gives F E F F 0 1.
Place 0, 0 plus 1 is 1, write 1.
Place 1, 1 plus F is 1 plus 15 is 16, 16 is at least 16, 16 minus 16 is 0, write 0, carry 1.
Place 2, F plus F plus 1 is 15 plus 15 plus 1 is 31, 31 is at least 16, 31 minus 16 is 15, write F, that is 15, carry 1.
Place 3, F plus F plus 1 is 15 plus 15 plus 1 is 31, 31 is at least 16, 31 minus 16 is 15, write F, that is 15, carry 1.
Place 4, F plus E plus 1 is 15 plus 14 plus 1 is 30, 30 is at least 16, 30 minus 16 is 14, write E, that is 14, carry 1.
Place 5, E plus 1 is 14 plus 1 is 15, write F, that is 15.
In columns in base 16, E F F F 1 0 0 plus F E F F 0 1 gives F F E F 0 0 1.
Place 0, 0 plus 1 is 1, write 1.
Place 1, 0 plus 0 is 0, write 0.
Place 2, 1 plus F is 1 plus 15 is 16, 16 is at least 16, 16 minus 16 is 0, write 0, carry 1.
Place 3, F plus F plus 1 is 15 plus 15 plus 1 is 31, 31 is at least 16, 31 minus 16 is 15, write F, that is 15, carry 1.
Place 4, F plus E plus 1 is 15 plus 14 plus 1 is 30, 30 is at least 16, 30 minus 16 is 14, write E, that is 14, carry 1.
Place 5, F plus F plus 1 is 15 plus 15 plus 1 is 31, 31 is at least 16, 31 minus 16 is 15, write F, that is 15, carry 1.
Place 6, E plus 1 is 14 plus 1 is 15, write F, that is 15.
In columns in base 16, E F F F 1 0 0 0 plus F F E F 0 0 1 gives F F F E 0 0 0 1.
Place 0, 0 plus 1 is 1, write 1.
Place 1, 0 plus 0 is 0, write 0.
Place 2, 0 plus 0 is 0, write 0.
Place 3, 1 plus F is 1 plus 15 is 16, 16 is at least 16, 16 minus 16 is 0, write 0, carry 1.
Place 4, F plus E plus 1 is 15 plus 14 plus 1 is 30, 30 is at least 16, 30 minus 16 is 14, write E, that is 14, carry 1.
Place 5, F plus F plus 1 is 15 plus 15 plus 1 is 31, 31 is at least 16, 31 minus 16 is 15, write F, that is 15, carry 1.
Place 6, F plus F plus 1 is 15 plus 15 plus 1 is 31, 31 is at least 16, 31 minus 16 is 15, write F, that is 15, carry 1.
Place 7, E plus 1 is 14 plus 1 is 15, write F, that is 15.
4294836225 is above 2147483647, the largest answer the calculator shows, so the Result field shows Very big answer, the answer is given here in full.
# Answer, F F F F in base 16 times F F F F in base 16 is F F F E 0 0 0 1 in base 16.)x");
        // 5 is already below 16, so there is no division to write out, and neither steps nor a
        // check follow. The extra sentence explains a difference a listener could take for an
        // error: the field holds 0 5, as the program divides at least once, 5 by 16 is 0,
        // remainder 5, and puts that last quotient in front. The answer of the working itself is
        // 5, without the zero.
        QTest::newRow("below the base")
            << Fields{"5", "10", "", "", "", "16"} << false
            << QStringLiteral(R"x(# Перевод 5 по основанию 10 в систему с основанием 16.
Из десятичной системы в систему 16, делим на 16, пока число не меньше 16, последнее частное первая цифра, за ним остатки снизу вверх.
5 меньше 16, делить не нужно, число записывается одной цифрой, 5 по основанию 16.
В поле Получилось 0 5, потому что программа всегда делит хотя бы один раз, 5 разделить на 16 равно 0, остаток 5, и пишет последнее частное, 0, первым.
# Ответ, 5 по основанию 10 равно 5 по основанию 16.)x");
        // The content of the field is spoken digit by digit, "0 5", so that the zero in front is
        // heard. The opening sentence still describes the general method, "divide by 16 while the
        // number is at least 16", and the next one says why the method has no step to make here.
        // The rule and its exception stay two sentences, each with its own full stop.
        QTest::newRow("below the base, English") << Fields{"5", "10", "", "", "", "16"} << true
                                                 << QStringLiteral(R"x(# Converting 5 in base 10 to base 16.
Base 10 to base 16, divide by 16 while the number is at least 16, the last quotient is the first digit, then the remainders from last to first.
5 is less than 16, nothing to divide, the number is one digit, 5 in base 16.
In the Result field 0 5, because the program always divides at least once, 5 divided by 16 is 0, remainder 5, and writes the last quotient, 0, first.
# Answer, 5 in base 10 is 5 in base 16.)x");
    }

    // Runs once for each row of the data function, which Qt Test finds by the name with _data
    // added, so renaming one of the two needs the other renamed as well. A failed row does not
    // stop those after it, and the name of the row in the report tells the example and, by its
    // ending, the language.
    void sentencesOfEachExample() {
        // The name given to QFETCH is both the variable and the column looked up, and the type has
        // to be that of addColumn. A mismatch is not found until the test runs.
        QFETCH(Fields, fields);
        // A plain bool keeps the rows short and is turned into a Language only at the call below,
        // so a third language would need another column type and not just more rows.
        QFETCH(bool, english);
        // Fetched as it was written in the row, with no trimming, so a stray space at the end of a
        // sentence counts as a difference.
        QFETCH(QString, expected);
        // workingOf chooses by the operation: an empty one goes to working::conversion, "+" and
        // "-" to their own operations, and any other text is taken as a multiplication. A mistyped
        // operation in a row would therefore show up as a wrong text, not as an absent working.
        // The result is an optional, and it is empty when the fields yield no working.
        const auto working = workingOf(fields);
        // Has to stand before the value is taken out below, for reading an empty optional is
        // undefined behaviour. QVERIFY leaves the function when it fails, so fields without a
        // working are reported here as such and not as a text that does not match.
        QVERIFY(working);
        // The spoken text is made from the working itself and not from the lines shown on screen,
        // which are not used in this test. The sweep below is what ties the two together. said()
        // flattens the list, so the comparison takes in the marks of the headings and the order of
        // the sentences at once.
        QCOMPARE(said(workingspeech::sentences(*working, english ? Language::English : Language::Russian)),
                 expected);
    }

    // Over conversions between every two bases and the calculator's operations in many bases: no line
    // holds a symbol a speech engine would read by its name, every line ends with a full stop, and
    // there is one sentence for every item that shows, a heading for a heading.
    void everyWorkingSpeaksWordsOnly() {
        // Holds the operators, arrows, brackets, quotation marks, dashes, raised and lowered
        // digits and the narrow no-break space U+202F. The ordinary hyphen is left out on purpose
        // of the rule: words such as "base-16", "non-zero" and "Цифры-буквы" need it. Comma and
        // full stop are absent too, as they make the pauses of the speech. A symbol newly used on
        // screen has to be added here, or the sweep will not notice it in a sentence.
        const QString forbidden = QStringLiteral("·×−:÷✓→≥≤<>=+*/()[]«»“”\";—–─₀₁₂₃₄₅₆₇₈₉⁰¹²³⁴⁵⁶⁷⁸⁹\u202F");
        // The workings are gathered first and checked afterwards, so that the number of them can
        // be tested before any sentence is looked at, and each can be spoken in both languages
        // without being worked out twice.
        QList<working::Working> workings;
        // 15 bases by 15 by 9 values make 2025 attempts, equal bases included. The values sit at
        // edges: 0 and 1 are below every base, 5 is below some and above others, 15 and 16 lie on
        // both sides of base 16, 47 has a letter in it, and 255, 4095 and 65535 are F F, F F F and
        // F F F F. The empty operation makes each a conversion. Attempts that give no working are
        // passed over, so this loop does not claim that a pair of bases has one.
        for (int from = 2; from <= 16; ++from)
            for (int to = 2; to <= 16; ++to)
                for (const std::uint64_t value : {0U, 1U, 5U, 15U, 16U, 47U, 255U, 4095U, 65535U})
                    if (auto w = workingOf(
                            {digitsIn(value, from), QString::number(from), {}, {}, {}, QString::number(to)}))
                        workings << *w;
        // 6 bases, 3 operations, 6 by 5 numbers and 3 answer bases make 1620 attempts. An answer
        // in the same base as the numbers is the case that has a column working; 10 and 16 bring
        // in answers in another base. For the bases 10 and 16 the list holds a base twice, which
        // only repeats a working. The pairs include a first number smaller than the second, zeros
        // on either side, and 65535 times 65535, which passes the calculator's limit as in the
        // "too big" rows.
        for (const int base : {2, 3, 7, 8, 10, 16})
            for (const QString& op : {QStringLiteral("+"), QStringLiteral("-"), QStringLiteral("*")})
                for (const std::uint64_t a : {0U, 1U, 9U, 100U, 4095U, 65535U})
                    for (const std::uint64_t b : {0U, 1U, 7U, 255U, 65535U})
                        for (const int result : {base, 10, 16})
                            if (auto w = workingOf({digitsIn(a, base), QString::number(base), op,
                                                    digitsIn(b, base), QString::number(base),
                                                    QString::number(result)}))
                                workings << *w;
        // Without this floor the test could pass while checking nothing: attempts without a
        // working are dropped silently, so a fault that refused all fields would leave the list
        // empty and the loop below with no work. The two sweeps can give at most 2025 plus 1620,
        // that is 3645, so 1000 leaves room for fields that have no working and still notices a
        // large loss.
        QVERIFY(workings.size() > 1000);
        // Both languages are checked on the same working, because each has its own wording and a
        // symbol or an absent full stop can slip into one of them alone.
        for (const working::Working& w : workings)
            for (const Language language : {Language::Russian, Language::English}) {
                // The sentences and the lines come from two separate calls on one working and one
                // language. Nothing but their order links them, and that is why the checks below
                // compare them position by position.
                const auto sentences = workingspeech::sentences(w, language);
                // The lines as shown, in which a column layout or the drawing of a division takes
                // several rows. This makes the list longer than that of the sentences whenever
                // there is a layout, so it cannot be indexed by the number of a sentence.
                const auto lines = workingtext::lines(w, language);
                const auto items = workingspeech::items(lines);
                // Comes before the loop, as the loop runs over the sentences and reads items at
                // the same index; with fewer items than sentences it would read past the end.
                // QCOMPARE returns on failure, so the loop starts only with equal sizes. It also
                // states the rule itself: no item is left silent and none is spoken twice.
                QCOMPARE(sentences.size(), items.size());
                // Runs by index, and not over the sentences directly, since the number is needed
                // to find the item, and through it the line, for the check of the heading.
                for (qsizetype i = 0; i < sentences.size(); ++i) {
                    // A reference into a const list, so nothing is copied for the many sentences
                    // of the sweep, and it stays valid for the whole body.
                    const QString& text = sentences[i].text;
                    // Goes through the text by UTF-16 units. That is enough because each forbidden
                    // symbol is a single unit, so none can hide as half of a pair. The first hit
                    // ends the test, and the message gives the symbol and the whole sentence, from
                    // which the faulty wording can be found without knowing which of the workings
                    // was being checked.
                    for (const QChar c : text)
                        if (forbidden.contains(c))
                            QFAIL(qPrintable(QStringLiteral("«%1» in: %2").arg(c).arg(text)));
                    // A full stop makes the speech engine pause between sentences. The second half
                    // guards against a stop added to a text that already had one, "..", which
                    // would pass the first half. An empty sentence fails here too, since it does
                    // not end with a stop. QVERIFY2 prints the sentence, where a plain QVERIFY
                    // would show only the condition.
                    QVERIFY2(text.endsWith(u'.') && !text.endsWith(QStringLiteral("..")), qPrintable(text));
                    // Goes through items to the first line of the item, and compares both ways: a
                    // heading spoken as a plain sentence fails, and so does a plain line spoken as
                    // a heading. Using i directly as the index of a line would be right only up to
                    // the first layout, after which the rows of that layout put the two lists out
                    // of step.
                    QCOMPARE(sentences[i].heading, lines[items[i]].kind == workingtext::Line::Kind::Heading);
                }
            }
    }

    // A column layout's rows are one item, and so are a drawing's of the division; each other line is
    // one.
    void itemsJoinALayoutsRows() {
        // The fields of the base 7 column sum of the table, picked because its working has both
        // things that take several rows: the division of 2676 by 7, drawn out, and the sum in
        // columns. A conversion would have no column layout, so it could not test both groupings
        // at once.
        const auto working = workingOf({"6543", "7", "+", "666", "7", "7"});
        // Ends the test before the working is read, so an empty result is reported here and is not
        // dereferenced.
        QVERIFY(working);
        // One language is enough in this test, as it looks at the kinds of the lines and at how
        // they are grouped, not at their words; the sweep compares the number of items in both
        // languages.
        const auto lines = workingtext::lines(*working, Language::Russian);
        // Works from the lines alone, without the working, so the grouping depends only on what
        // each line says of itself and on the order they stand in.
        const auto items = workingspeech::items(lines);
        // States independently of items() which lines may stand in a group: a row of a column
        // layout by its kind, a row of a drawing by isDrawing. Having the rule here a second time
        // is what gives the comparison below its worth. A new kind of line that takes several rows
        // has to be added to it.
        const auto grouped = [](const workingtext::Line& line) {
            return line.kind == workingtext::Line::Kind::Column || workingtext::isDrawing(line);
        };
        // Counts the items of more than one line. It is needed because the checks in the loop
        // judge each item by itself, and so would also hold for a working that had no layout
        // whatever.
        int layouts = 0;
        // Each item is treated as the half-open range of lines from its own start to the start of
        // the next, so the list of starts is all that is needed to know its length.
        for (qsizetype i = 0; i < items.size(); ++i) {
            // The last item has no next start and runs to the end of the lines; the test on i + 1
            // keeps items from being read beyond its end. With starts 0, 1, 4 and six lines the
            // ranges are 0 to 1, 1 to 4 and 4 to 6, the upper bound left out, which are 1, 3 and 2
            // lines long.
            const qsizetype end = i + 1 < items.size() ? items[i + 1] : lines.size();
            // The first line stands for the whole item: its kind decides what the length should be
            // and what the rows after it have to match.
            const workingtext::Line& first = lines[items[i]];
            // Compares two truths, so it fails both ways: when ordinary lines have been joined
            // into one item, and when a layout has been broken up into items of a single row. A
            // layout that had only one row would fail here as well, so the example has to be one
            // whose layouts have several.
            QCOMPARE(end - items[i] > 1, grouped(first));
            // Uses the same test of length as the comparison above, so at this point it counts
            // exactly the items that have passed as layouts.
            layouts += end - items[i] > 1 ? 1 : 0;
            // Goes over the rows of the item, its first one included, which trivially matches
            // itself. The rule stops a layout from taking in the plain line after it, which the
            // test of length cannot see: a layout of four rows and one of five lines, the last of
            // them foreign, are both longer than 1.
            for (qsizetype line = items[i]; line < end; ++line)
                QCOMPARE(lines[line].kind, first.kind);
        }
        // The drawing of the division to base 7, and the column sum.
        QCOMPARE(layouts, 2);
    }
};

// Makes a main function that runs the private slots without creating an application object, so
// nothing reached from these tests may depend on one. The class is declared in a source file and
// not in a header, and for that reason the output of moc is included at the very end, after the
// full declaration it refers to.
QTEST_APPLESS_MAIN(WorkingSpeechTest)
#include "workingspeech_test.moc"
