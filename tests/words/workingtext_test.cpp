// SPDX-License-Identifier: MIT
// The working's sentences: the text of each way of working in both languages, no window.

#include "language.h"
#include "numerals.h"
#include "working.h"
#include "workingfields.h"
#include "workingtext.h"

#include <QMap>
#include <QString>
#include <QTest>

#include <optional>
#include <string>

namespace {

using workingfields::Fields;
using workingfields::workingOf;

} // namespace

// Holds the exact wording and the drawings that a calculator's explanation of base arithmetic must
// produce. In the table-driven tests a row's fields become a working through workingOf,
// workingtext::lines turns it into a list of typed lines in one language, and the test picks the
// kinds of line it is about and compares them with the expected result. Sentences and drawings are
// compared separately, so a change in one does not disturb the rows of the other. The cell and
// HTML tests build a working directly and look at borders, boxes and reading order. The tests
// share no state, and Qt Test pairs each _data slot with its test by name.
class WorkingTextTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each way of working, as a teacher writes it: the worked examples checked by hand (2F₁₆ = 47₁₀, 47 to
    // base 2 and 8, 6543₇ + 666₇, 9AF₁₆ + FE7₁₆, A000₁₆ − 1F₁₆, FF₁₆ × FF₁₆, 1111 1111₂ × 1111 1111₂, too
    // big, 5₁₀ to base 16), in both languages. Binary numbers in sentences are grouped by U+202F.
    void textOfEachWay_data() {
        // Column names and types here have to match the QFETCH calls in textOfEachWay, because Qt
        // Test looks a value up by name and checks its type when the row runs. Fields lists the
        // first number, its base, the operation, the second number, its base and the base of the
        // answer; a conversion leaves the middle three empty.
        QTest::addColumn<Fields>("fields");
        QTest::addColumn<bool>("english");
        QTest::addColumn<QString>("expected");
        // With base 10 as the target the text ends at the expansion, 2·16 + 15·1 = 47: no division
        // stage, no check and no way through bits. The raw literal starts straight after its
        // opening bracket and its later lines stand at the left margin, because any indentation
        // would become part of the compared text.
        QTest::newRow("to 10, Russian") << Fields{"2F", "16", "", "", "", "10"} << false
                                        << QStringLiteral(R"x(Перевод 2F₁₆ в систему с основанием 10.
Из системы 16 в десятичную: каждая цифра умножается на 16 в степени своего разряда, произведения складываются.
Цифры-буквы: F (15).
2F₁₆ = 2·16¹ + 15·16⁰ = 2·16 + 15·1 = 32 + 15 = 47₁₀.
Ответ: 2F₁₆ = 47₁₀.)x");
        // From base 10 the ladder is followed by a check that expands the answer again. 255 =
        // 15·16 + 15, so a single division leaves quotient 15 and remainder 15. Both are above 9
        // and are named by digit and value, F (15), before they are joined into FF.
        QTest::newRow("division ladder, English") << Fields{"255", "10", "", "", "", "16"} << true
                                                  << QStringLiteral(R"x(Converting 255₁₀ to base 16.
Base 10 to base 16: divide by 16 while the number is at least 16; the last quotient is the first digit, then the remainders from last to first.
255 ÷ 16 = 15, remainder F (15).
15 < 16: the division stops.
The last quotient F (15), then the remainders from last to first: FF₁₆.
Check: the answer back to base 10 must give 255.
FF₁₆ = 15·16¹ + 15·16⁰ = 15·16 + 15·1 = 240 + 15 = 255₁₀ ✓.
Answer: 255₁₀ = FF₁₆.)x");
        // 5 is already below 8, so there is no ladder and no check. The sentence about the result
        // field has to explain why the field reads 05: its loop divides once in any case, 5 : 8
        // gives quotient 0 and remainder 5, and the quotient is written first. The answer line
        // itself stays without the zero.
        QTest::newRow("one division and the panel's zero")
            << Fields{"5", "10", "", "", "", "8"} << false
            << QStringLiteral(R"x(Перевод 5₁₀ в систему с основанием 8.
Из десятичной системы в систему 8: делим на 8, пока число не меньше 8; последнее частное — первая цифра, за ним остатки снизу вверх.
5 < 8: делить не нужно, число записывается одной цифрой: 5₈.
В поле «Получилось»: 05, потому что программа всегда делит хотя бы один раз (5 : 8 = 0, остаток 5) и пишет последнее частное, 0, первым.
Ответ: 5₁₀ = 5₈.)x");
        // Neither base is 10 and no way through bits is expected for 3 and 5, so the text
        // announces two stages: 9 + 6 + 2 = 17, then 17 = 3·5 + 2, which gives 32₅. The check goes
        // back only as far as the decimal 17, not to the base 3 number.
        QTest::newRow("through 10") << Fields{"122", "3", "", "", "", "5"} << false
                                    << QStringLiteral(R"x(Перевод 122₃ в систему с основанием 5.
Через десятичную систему, в два этапа.
Из системы 3 в десятичную: каждая цифра умножается на 3 в степени своего разряда, произведения складываются.
122₃ = 1·3² + 2·3¹ + 2·3⁰ = 1·9 + 2·3 + 2·1 = 9 + 6 + 2 = 17₁₀.
Из десятичной системы в систему 5: делим на 5, пока число не меньше 5; последнее частное — первая цифра, за ним остатки снизу вверх.
17 : 5 = 3, остаток 2.
3 < 5: деление закончено.
Последнее частное 3, за ним остатки снизу вверх: 32₅.
Проверка: ответ обратно в десятичную систему, должно получиться 17.
32₅ = 3·5¹ + 2·5⁰ = 3·5 + 2·1 = 15 + 2 = 17₁₀ ✓.
Ответ: 122₃ = 32₅.)x");
        // Bases 16 and 8 are both powers of two, so the text gives the way through 10 and then the
        // way through bits. The bits are grouped twice: by four when leaving base 16, 0010 1111,
        // and by three when entering base 8, 101 111. The two leading zeros have to go before the
        // second cut, and both ways must end at 57₈. No check line is expected, unlike in the rows
        // that start from base 10.
        QTest::newRow("groups of four and three, English")
            << Fields{"2F", "16", "", "", "", "8"} << true << QStringLiteral(R"x(Converting 2F₁₆ to base 8.
The general way: through base 10.
Base 16 to base 10: each digit times 16 to the power of its place, the products added up.
Letter digits: F (15).
2F₁₆ = 2·16¹ + 15·16⁰ = 2·16 + 15·1 = 32 + 15 = 47₁₀.
Base 10 to base 8: divide by 8 while the number is at least 8; the last quotient is the first digit, then the remainders from last to first.
47 ÷ 8 = 5, remainder 7.
5 < 8: the division stops.
The last quotient 5, then the remainders from last to first: 57₈.
The quicker way: through base 2, in groups of bits.
Each base-16 digit becomes a group of four bits:
2 → 0010, F → 1111.
2F₁₆ = 0010 1111₂ = 10 1111₂ (leading zeros dropped).
The bits are cut into groups of three from the right, each group one base-8 digit:
101 111: 101 → 5, 111 → 7.
10 1111₂ = 57₈.
Answer: 2F₁₆ = 57₈.)x");
        // Typed leading zeros stay in the heading and in the expansion, which therefore has four
        // terms, two of them zero. The pairs 00 and 11 give 0 and 3, and the zero is dropped only
        // at the end of the quick way. The value 3 is below 4, so the sentence about the field's
        // 03 is due here as well.
        QTest::newRow("pairs from base 2 with zeros")
            << Fields{"0011", "2", "", "", "", "4"} << false
            << QStringLiteral(R"x(Перевод 0011₂ в систему с основанием 4.
Общий способ: через десятичную систему.
Из системы 2 в десятичную: каждая цифра умножается на 2 в степени своего разряда, произведения складываются.
0011₂ = 0·2³ + 0·2² + 1·2¹ + 1·2⁰ = 0·8 + 0·4 + 1·2 + 1·1 = 0 + 0 + 2 + 1 = 3₁₀.
Из десятичной системы в систему 4: делим на 4, пока число не меньше 4; последнее частное — первая цифра, за ним остатки снизу вверх.
3 < 4: делить не нужно, число записывается одной цифрой: 3₄.
Быстрый способ: через двоичную систему, группами цифр.
Двоичные цифры делим справа налево на пары, каждая пара — одна цифра системы 4:
00 11: 00 → 0, 11 → 3.
0011₂ = 3₄ (ведущие нули отброшены).
В поле «Получилось»: 03, потому что программа всегда делит хотя бы один раз (3 : 4 = 0, остаток 3) и пишет последнее частное, 0, первым.
Ответ: 0011₂ = 3₄.)x");
        // Equal bases skip both the expansion and the division, since only the writing of the
        // number can change. Two separate remarks about zeros meet here: the typed 00 is dropped
        // from the answer, while the result field still shows one zero of its own, because 7 : 8
        // gives quotient 0.
        QTest::newRow("same base, zeros") << Fields{"007", "8", "", "", "", "8"} << false
                                          << QStringLiteral(R"x(Перевод 007₈ в систему с основанием 8.
Основание то же, 8: значение числа не меняется.
Ведущие нули отбрасываем: 007₈ = 7₈.
В поле «Получилось»: 07, потому что программа всегда делит хотя бы один раз (7 : 8 = 0, остаток 7) и пишет последнее частное, 0, первым.
Ответ: 007₈ = 7₈.)x");
        // The small letters are explained first, and the answer line still begins with ff as it
        // was typed. There is no remark about the result field, in contrast to 007 in base 8: FF
        // is not below 16, so no quotient 0 comes first.
        QTest::newRow("same base, letters, English")
            << Fields{"ff", "16", "", "", "", "16"} << true << QStringLiteral(R"x(Converting ff₁₆ to base 16.
ff₁₆ = FF₁₆: a small letter is the same digit.
The base is the same, 16: the value does not change.
Answer: ff₁₆ = FF₁₆.)x");
        // The drawing's top row holds the carries, each above the place it is carried into. Places
        // 0 to 3 all carry, so there are ones over places 4 to 1 and nothing over place 0. In base
        // 2 a sum of 2 or 3 is explained by its binary form, 2 = 10₂ or 3 = 11₂, not by
        // subtracting the base. Place 4 has no digits of its own, so the last carry is simply
        // written down.
        QTest::newRow("column sum in base 2")
            << Fields{"1011", "2", "+", "111", "2", "2"} << false
            << QStringLiteral(R"x(Вычисление 1011₂ + 111₂ с ответом в системе 2.
Первое число в десятичную систему:
1011₂ = 1·2³ + 0·2² + 1·2¹ + 1·2⁰ = 1·8 + 0·4 + 1·2 + 1·1 = 8 + 0 + 2 + 1 = 11₁₀.
Второе число в десятичную систему:
111₂ = 1·2² + 1·2¹ + 1·2⁰ = 1·4 + 1·2 + 1·1 = 4 + 2 + 1 = 7₁₀.
Действие в десятичной системе: 11 + 7 = 18.
Результат в систему 2: делим на 2, пока число не меньше 2; последнее частное — первая цифра, за ним остатки снизу вверх.
18 : 2 = 9, остаток 0.
 9 : 2 = 4, остаток 1.
 4 : 2 = 2, остаток 0.
 2 : 2 = 1, остаток 0.
1 < 2: деление закончено.
Последнее частное 1, за ним остатки снизу вверх: 1 0010₂.
Столбиком, все числа в системе 2.
  1 111
    1011
+    111
────────
  1 0010
Разряд 0: 1 + 1 = 2 = 10₂: пишем 0, 1 в уме.
Разряд 1: 1 + 1 + 1 = 3 = 11₂: пишем 1, 1 в уме.
Разряд 2: 0 + 1 + 1 = 2 = 10₂: пишем 0, 1 в уме.
Разряд 3: 1 + 1 = 2 = 10₂: пишем 0, 1 в уме.
Разряд 4: остался перенос 1: пишем 1.
Ответ: 1011₂ + 111₂ = 1 0010₂.)x");
        // The row of small digits above the drawing shows what the upper number becomes after the
        // borrow: 1000 turns into 0, 1, 1 in places 3, 2 and 1. The dot marks the digit that lent.
        // Place 0 then has 0 + 2 = 2, and 2 − 1 = 1. Place 3 is left with 0, so the columns give
        // 0111 and a closing sentence drops the zero.
        QTest::newRow("column difference in base 2, English")
            << Fields{"1000", "2", "-", "1", "2", "2"} << true
            << QStringLiteral(R"x(Calculating 1000₂ − 1₂, the answer in base 2.
The first number to base 10:
1000₂ = 1·2³ + 0·2² + 0·2¹ + 0·2⁰ = 1·8 + 0·4 + 0·2 + 0·1 = 8 + 0 + 0 + 0 = 8₁₀.
The second number to base 10:
1₂ = 1·2⁰ = 1·1 = 1₁₀.
The operation in base 10: 8 − 1 = 7.
The result to base 2: divide by 2 while the number is at least 2; the last quotient is the first digit, then the remainders from last to first.
7 ÷ 2 = 3, remainder 1.
3 ÷ 2 = 1, remainder 1.
1 < 2: the division stops.
The last quotient 1, then the remainders from last to first: 111₂.
In columns, every number in base 2.
  011
  ·
  1000
−    1
──────
   111
Place 0: 0 < 1, borrow from the nearest non-zero digit, 1 in place 3, which becomes 0; the zeros in places 2 and 1 become 1; place 0 gets 0 + 2 = 2. 2 − 1 = 1: write 1.
Place 1: nothing to subtract: write 1.
Place 2: nothing to subtract: write 1.
Place 3: nothing to subtract: write 0.
Leading zeros dropped: 111.
Answer: 1000₂ − 1₂ = 111₂.)x");
        // The two digits of 1F take different paths: F is multiplied out digit by digit with its
        // carry, while 1 copies the number in one sentence. The drawing leaves the place under the
        // shift empty, FF, but the sentences and the addition use the full FF0. In that addition
        // the shifted product stands on top: FF0 + EF1 = 1EE1, which is 4080 + 3825 = 7905.
        QTest::newRow("long multiplication in base 16")
            << Fields{"FF", "16", "*", "1F", "16", "16"} << false
            << QStringLiteral(R"x(Вычисление FF₁₆ × 1F₁₆ с ответом в системе 16.
Первое число в десятичную систему:
Цифры-буквы: F (15).
FF₁₆ = 15·16¹ + 15·16⁰ = 15·16 + 15·1 = 240 + 15 = 255₁₀.
Второе число в десятичную систему:
Цифры-буквы: F (15).
1F₁₆ = 1·16¹ + 15·16⁰ = 1·16 + 15·1 = 16 + 15 = 31₁₀.
Действие в десятичной системе: 255 · 31 = 7905.
Результат в систему 16: делим на 16, пока число не меньше 16; последнее частное — первая цифра, за ним остатки снизу вверх.
7905 : 16 = 494, остаток 1.
 494 : 16 =  30, остаток E (14).
  30 : 16 =   1, остаток E (14).
1 < 16: деление закончено.
Последнее частное 1, за ним остатки снизу вверх: 1EE1₁₆.
Столбиком, все числа в системе 16.
    FF
×   1F
──────
   EF1
+  FF
──────
  1EE1
Частичные произведения:
FF · F (15), цифра за цифрой, справа налево:
F·F = 15·15 = 225 = 14·16 + 1: пишем 1, E (14) в уме.
F·F + E = 15·15 + 14 = 225 + 14 = 239 = 14·16 + 15: пишем F (15), E (14) в уме.
Перенос E (14) пишем впереди: FF · F = EF1.
FF · 1 = FF: умножение на 1 даёт само число.
Пишем со сдвигом влево на 1: FF0.
Складываем частичные произведения столбиком:
  11
   FF0
+  EF1
──────
  1EE1
Разряд 0: 0 + 1 = 1: пишем 1.
Разряд 1: F + F = 15 + 15 = 30; 30 ≥ 16, 30 − 16 = 14: пишем E (14), 1 в уме.
Разряд 2: F + E + 1 = 15 + 14 + 1 = 30; 30 ≥ 16, 30 − 16 = 14: пишем E (14), 1 в уме.
Разряд 3: остался перенос 1: пишем 1.
Ответ: FF₁₆ × 1F₁₆ = 1EE1₁₆.)x");
        // A zero digit in the multiplier must leave no row in the drawing, yet it still counts for
        // the shift. The row for the next 1 therefore moves by 2 and becomes 1100. Adding 11 gives
        // 1111, or 12 + 3 = 15. Places 2 and 3 have a digit only in the upper number and no carry,
        // which calls for the wording that there is nothing to add.
        QTest::newRow("long multiplication with a zero digit, English")
            << Fields{"11", "2", "*", "101", "2", "2"} << true
            << QStringLiteral(R"x(Calculating 11₂ × 101₂, the answer in base 2.
The first number to base 10:
11₂ = 1·2¹ + 1·2⁰ = 1·2 + 1·1 = 2 + 1 = 3₁₀.
The second number to base 10:
101₂ = 1·2² + 0·2¹ + 1·2⁰ = 1·4 + 0·2 + 1·1 = 4 + 0 + 1 = 5₁₀.
The operation in base 10: 3 · 5 = 15.
The result to base 2: divide by 2 while the number is at least 2; the last quotient is the first digit, then the remainders from last to first.
15 ÷ 2 = 7, remainder 1.
 7 ÷ 2 = 3, remainder 1.
 3 ÷ 2 = 1, remainder 1.
1 < 2: the division stops.
The last quotient 1, then the remainders from last to first: 1111₂.
In columns, every number in base 2.
    11
×  101
──────
    11
+ 11
──────
  1111
Partial products:
11 · 1 = 11: times 1 gives the number itself.
11 · 0 = 0: a digit 0 gives no row; the next row moves one more place to the left.
11 · 1 = 11: times 1 gives the number itself.
Written shifted left by 2: 1100.
The partial products added in columns:
  1100
+   11
──────
  1111
Place 0: 0 + 1 = 1: write 1.
Place 1: 0 + 1 = 1: write 1.
Place 2: nothing to add: write 1.
Place 3: nothing to add: write 1.
Answer: 11₂ × 101₂ = 1111₂.)x");
        // The product 4294836225 is above 2147483647, the largest 32-bit signed integer, so the
        // field shows a message, while the working must still carry the whole number through
        // division, columns and answer. It is also a row with more than two partial products: four
        // of them, added through three running sums, FEFF01, FFEF001 and FFFE0001. In each
        // addition the newest product is on top and the sum so far below it.
        QTest::newRow("too big") << Fields{"FFFF", "16", "*", "FFFF", "16", "16"} << false
                                 << QStringLiteral(R"x(Вычисление FFFF₁₆ × FFFF₁₆ с ответом в системе 16.
Первое число в десятичную систему:
Цифры-буквы: F (15).
FFFF₁₆ = 15·16³ + 15·16² + 15·16¹ + 15·16⁰ = 15·4096 + 15·256 + 15·16 + 15·1 = 61440 + 3840 + 240 + 15 = 65535₁₀.
Второе число в десятичную систему:
Цифры-буквы: F (15).
FFFF₁₆ = 15·16³ + 15·16² + 15·16¹ + 15·16⁰ = 15·4096 + 15·256 + 15·16 + 15·1 = 61440 + 3840 + 240 + 15 = 65535₁₀.
Действие в десятичной системе: 65535 · 65535 = 4294836225.
Результат в систему 16: делим на 16, пока число не меньше 16; последнее частное — первая цифра, за ним остатки снизу вверх.
4294836225 : 16 = 268427264, остаток 1.
 268427264 : 16 =  16776704, остаток 0.
  16776704 : 16 =   1048544, остаток 0.
   1048544 : 16 =     65534, остаток 0.
     65534 : 16 =      4095, остаток E (14).
      4095 : 16 =       255, остаток F (15).
       255 : 16 =        15, остаток F (15).
15 < 16: деление закончено.
Последнее частное F (15), за ним остатки снизу вверх: FFFE0001₁₆.
Столбиком, все числа в системе 16.
      FFFF
×     FFFF
──────────
     EFFF1
+   EFFF1
+  EFFF1
+ EFFF1
──────────
  FFFE0001
Частичные произведения:
FFFF · F (15), цифра за цифрой, справа налево:
F·F = 15·15 = 225 = 14·16 + 1: пишем 1, E (14) в уме.
F·F + E = 15·15 + 14 = 225 + 14 = 239 = 14·16 + 15: пишем F (15), E (14) в уме.
F·F + E = 15·15 + 14 = 225 + 14 = 239 = 14·16 + 15: пишем F (15), E (14) в уме.
F·F + E = 15·15 + 14 = 225 + 14 = 239 = 14·16 + 15: пишем F (15), E (14) в уме.
Перенос E (14) пишем впереди: FFFF · F = EFFF1.
FFFF · F (15), цифра за цифрой, справа налево:
F·F = 15·15 = 225 = 14·16 + 1: пишем 1, E (14) в уме.
F·F + E = 15·15 + 14 = 225 + 14 = 239 = 14·16 + 15: пишем F (15), E (14) в уме.
F·F + E = 15·15 + 14 = 225 + 14 = 239 = 14·16 + 15: пишем F (15), E (14) в уме.
F·F + E = 15·15 + 14 = 225 + 14 = 239 = 14·16 + 15: пишем F (15), E (14) в уме.
Перенос E (14) пишем впереди: FFFF · F = EFFF1.
Пишем со сдвигом влево на 1: EFFF10.
FFFF · F (15), цифра за цифрой, справа налево:
F·F = 15·15 = 225 = 14·16 + 1: пишем 1, E (14) в уме.
F·F + E = 15·15 + 14 = 225 + 14 = 239 = 14·16 + 15: пишем F (15), E (14) в уме.
F·F + E = 15·15 + 14 = 225 + 14 = 239 = 14·16 + 15: пишем F (15), E (14) в уме.
F·F + E = 15·15 + 14 = 225 + 14 = 239 = 14·16 + 15: пишем F (15), E (14) в уме.
Перенос E (14) пишем впереди: FFFF · F = EFFF1.
Пишем со сдвигом влево на 2: EFFF100.
FFFF · F (15), цифра за цифрой, справа налево:
F·F = 15·15 = 225 = 14·16 + 1: пишем 1, E (14) в уме.
F·F + E = 15·15 + 14 = 225 + 14 = 239 = 14·16 + 15: пишем F (15), E (14) в уме.
F·F + E = 15·15 + 14 = 225 + 14 = 239 = 14·16 + 15: пишем F (15), E (14) в уме.
F·F + E = 15·15 + 14 = 225 + 14 = 239 = 14·16 + 15: пишем F (15), E (14) в уме.
Перенос E (14) пишем впереди: FFFF · F = EFFF1.
Пишем со сдвигом влево на 3: EFFF1000.
Частичных произведений больше двух: прибавляем их по одному, каждое к сумме предыдущих:
  1111
  EFFF10
+  EFFF1
────────
  FEFF01
Разряд 0: 0 + 1 = 1: пишем 1.
Разряд 1: 1 + F = 1 + 15 = 16; 16 ≥ 16, 16 − 16 = 0: пишем 0, 1 в уме.
Разряд 2: F + F + 1 = 15 + 15 + 1 = 31; 31 ≥ 16, 31 − 16 = 15: пишем F (15), 1 в уме.
Разряд 3: F + F + 1 = 15 + 15 + 1 = 31; 31 ≥ 16, 31 − 16 = 15: пишем F (15), 1 в уме.
Разряд 4: F + E + 1 = 15 + 14 + 1 = 30; 30 ≥ 16, 30 − 16 = 14: пишем E (14), 1 в уме.
Разряд 5: E + 1 = 14 + 1 = 15: пишем F (15).
  1111
  EFFF100
+  FEFF01
─────────
  FFEF001
Разряд 0: 0 + 1 = 1: пишем 1.
Разряд 1: 0 + 0 = 0: пишем 0.
Разряд 2: 1 + F = 1 + 15 = 16; 16 ≥ 16, 16 − 16 = 0: пишем 0, 1 в уме.
Разряд 3: F + F + 1 = 15 + 15 + 1 = 31; 31 ≥ 16, 31 − 16 = 15: пишем F (15), 1 в уме.
Разряд 4: F + E + 1 = 15 + 14 + 1 = 30; 30 ≥ 16, 30 − 16 = 14: пишем E (14), 1 в уме.
Разряд 5: F + F + 1 = 15 + 15 + 1 = 31; 31 ≥ 16, 31 − 16 = 15: пишем F (15), 1 в уме.
Разряд 6: E + 1 = 14 + 1 = 15: пишем F (15).
  1111
  EFFF1000
+  FFEF001
──────────
  FFFE0001
Разряд 0: 0 + 1 = 1: пишем 1.
Разряд 1: 0 + 0 = 0: пишем 0.
Разряд 2: 0 + 0 = 0: пишем 0.
Разряд 3: 1 + F = 1 + 15 = 16; 16 ≥ 16, 16 − 16 = 0: пишем 0, 1 в уме.
Разряд 4: F + E + 1 = 15 + 14 + 1 = 30; 30 ≥ 16, 30 − 16 = 14: пишем E (14), 1 в уме.
Разряд 5: F + F + 1 = 15 + 15 + 1 = 31; 31 ≥ 16, 31 − 16 = 15: пишем F (15), 1 в уме.
Разряд 6: F + F + 1 = 15 + 15 + 1 = 31; 31 ≥ 16, 31 − 16 = 15: пишем F (15), 1 в уме.
Разряд 7: E + 1 = 14 + 1 = 15: пишем F (15).
4294836225 больше 2147483647, самого большого ответа, который показывает калькулятор, поэтому в поле «Получилось» стоит «Слишком большой ответ»; здесь ответ дан полностью.
Ответ: FFFF₁₆ × FFFF₁₆ = FFFE0001₁₆.)x");
        // The same oversized product in English, which pins the English message of the result
        // field together with its curly quotation marks. The numbers, drawings and order of
        // sentences agree with the Russian row; only the words and the division sign differ. A
        // change to how running sums are told has to be made in both rows.
        QTest::newRow("too big, English")
            << Fields{"FFFF", "16", "*", "FFFF", "16", "16"} << true
            << QStringLiteral(R"x(Calculating FFFF₁₆ × FFFF₁₆, the answer in base 16.
The first number to base 10:
Letter digits: F (15).
FFFF₁₆ = 15·16³ + 15·16² + 15·16¹ + 15·16⁰ = 15·4096 + 15·256 + 15·16 + 15·1 = 61440 + 3840 + 240 + 15 = 65535₁₀.
The second number to base 10:
Letter digits: F (15).
FFFF₁₆ = 15·16³ + 15·16² + 15·16¹ + 15·16⁰ = 15·4096 + 15·256 + 15·16 + 15·1 = 61440 + 3840 + 240 + 15 = 65535₁₀.
The operation in base 10: 65535 · 65535 = 4294836225.
The result to base 16: divide by 16 while the number is at least 16; the last quotient is the first digit, then the remainders from last to first.
4294836225 ÷ 16 = 268427264, remainder 1.
 268427264 ÷ 16 =  16776704, remainder 0.
  16776704 ÷ 16 =   1048544, remainder 0.
   1048544 ÷ 16 =     65534, remainder 0.
     65534 ÷ 16 =      4095, remainder E (14).
      4095 ÷ 16 =       255, remainder F (15).
       255 ÷ 16 =        15, remainder F (15).
15 < 16: the division stops.
The last quotient F (15), then the remainders from last to first: FFFE0001₁₆.
In columns, every number in base 16.
      FFFF
×     FFFF
──────────
     EFFF1
+   EFFF1
+  EFFF1
+ EFFF1
──────────
  FFFE0001
Partial products:
FFFF · F (15), digit by digit from the right:
F·F = 15·15 = 225 = 14·16 + 1: write 1, carry E (14).
F·F + E = 15·15 + 14 = 225 + 14 = 239 = 14·16 + 15: write F (15), carry E (14).
F·F + E = 15·15 + 14 = 225 + 14 = 239 = 14·16 + 15: write F (15), carry E (14).
F·F + E = 15·15 + 14 = 225 + 14 = 239 = 14·16 + 15: write F (15), carry E (14).
The carry E (14) is written in front: FFFF · F = EFFF1.
FFFF · F (15), digit by digit from the right:
F·F = 15·15 = 225 = 14·16 + 1: write 1, carry E (14).
F·F + E = 15·15 + 14 = 225 + 14 = 239 = 14·16 + 15: write F (15), carry E (14).
F·F + E = 15·15 + 14 = 225 + 14 = 239 = 14·16 + 15: write F (15), carry E (14).
F·F + E = 15·15 + 14 = 225 + 14 = 239 = 14·16 + 15: write F (15), carry E (14).
The carry E (14) is written in front: FFFF · F = EFFF1.
Written shifted left by 1: EFFF10.
FFFF · F (15), digit by digit from the right:
F·F = 15·15 = 225 = 14·16 + 1: write 1, carry E (14).
F·F + E = 15·15 + 14 = 225 + 14 = 239 = 14·16 + 15: write F (15), carry E (14).
F·F + E = 15·15 + 14 = 225 + 14 = 239 = 14·16 + 15: write F (15), carry E (14).
F·F + E = 15·15 + 14 = 225 + 14 = 239 = 14·16 + 15: write F (15), carry E (14).
The carry E (14) is written in front: FFFF · F = EFFF1.
Written shifted left by 2: EFFF100.
FFFF · F (15), digit by digit from the right:
F·F = 15·15 = 225 = 14·16 + 1: write 1, carry E (14).
F·F + E = 15·15 + 14 = 225 + 14 = 239 = 14·16 + 15: write F (15), carry E (14).
F·F + E = 15·15 + 14 = 225 + 14 = 239 = 14·16 + 15: write F (15), carry E (14).
F·F + E = 15·15 + 14 = 225 + 14 = 239 = 14·16 + 15: write F (15), carry E (14).
The carry E (14) is written in front: FFFF · F = EFFF1.
Written shifted left by 3: EFFF1000.
More than two partial products: each is added in turn to the sum of those before it:
  1111
  EFFF10
+  EFFF1
────────
  FEFF01
Place 0: 0 + 1 = 1: write 1.
Place 1: 1 + F = 1 + 15 = 16; 16 ≥ 16, 16 − 16 = 0: write 0, carry 1.
Place 2: F + F + 1 = 15 + 15 + 1 = 31; 31 ≥ 16, 31 − 16 = 15: write F (15), carry 1.
Place 3: F + F + 1 = 15 + 15 + 1 = 31; 31 ≥ 16, 31 − 16 = 15: write F (15), carry 1.
Place 4: F + E + 1 = 15 + 14 + 1 = 30; 30 ≥ 16, 30 − 16 = 14: write E (14), carry 1.
Place 5: E + 1 = 14 + 1 = 15: write F (15).
  1111
  EFFF100
+  FEFF01
─────────
  FFEF001
Place 0: 0 + 1 = 1: write 1.
Place 1: 0 + 0 = 0: write 0.
Place 2: 1 + F = 1 + 15 = 16; 16 ≥ 16, 16 − 16 = 0: write 0, carry 1.
Place 3: F + F + 1 = 15 + 15 + 1 = 31; 31 ≥ 16, 31 − 16 = 15: write F (15), carry 1.
Place 4: F + E + 1 = 15 + 14 + 1 = 30; 30 ≥ 16, 30 − 16 = 14: write E (14), carry 1.
Place 5: F + F + 1 = 15 + 15 + 1 = 31; 31 ≥ 16, 31 − 16 = 15: write F (15), carry 1.
Place 6: E + 1 = 14 + 1 = 15: write F (15).
  1111
  EFFF1000
+  FFEF001
──────────
  FFFE0001
Place 0: 0 + 1 = 1: write 1.
Place 1: 0 + 0 = 0: write 0.
Place 2: 0 + 0 = 0: write 0.
Place 3: 1 + F = 1 + 15 = 16; 16 ≥ 16, 16 − 16 = 0: write 0, carry 1.
Place 4: F + E + 1 = 15 + 14 + 1 = 30; 30 ≥ 16, 30 − 16 = 14: write E (14), carry 1.
Place 5: F + F + 1 = 15 + 15 + 1 = 31; 31 ≥ 16, 31 − 16 = 15: write F (15), carry 1.
Place 6: F + F + 1 = 15 + 15 + 1 = 31; 31 ≥ 16, 31 − 16 = 15: write F (15), carry 1.
Place 7: E + 1 = 14 + 1 = 15: write F (15).
4294836225 is above 2147483647, the largest answer the calculator shows, so the Result field shows “Very big answer”; the answer is given here in full.
Answer: FFFF₁₆ × FFFF₁₆ = FFFE0001₁₆.)x");
        // The two numbers have different bases, so no column drawing is expected and the text goes
        // from the ladder straight to the answer. The decimal number gets one sentence in place of
        // an expansion. 256 ÷ 16 = 16 also tests the stopping rule: a quotient equal to the base
        // is divided again, which gives 1 and remainder 0 and so 100₁₆.
        QTest::newRow("a decimal number beside another base, English")
            << Fields{"FF", "16", "+", "1", "10", "16"} << true
            << QStringLiteral(R"x(Calculating FF₁₆ + 1₁₀, the answer in base 16.
The first number to base 10:
Letter digits: F (15).
FF₁₆ = 15·16¹ + 15·16⁰ = 15·16 + 15·1 = 240 + 15 = 255₁₀.
The second number is already in base 10: 1₁₀.
The operation in base 10: 255 + 1 = 256.
The result to base 16: divide by 16 while the number is at least 16; the last quotient is the first digit, then the remainders from last to first.
256 ÷ 16 = 16, remainder 0.
 16 ÷ 16 =  1, remainder 0.
1 < 16: the division stops.
The last quotient 1, then the remainders from last to first: 100₁₆.
Answer: FF₁₆ + 1₁₀ = 100₁₆.)x");
        // Outside base 2 a carry is explained by subtracting the base: 3 + 6 = 9, 9 − 7 = 2, carry
        // 1. Place 3 is the boundary case, 6 + 1 = 7, which equals the base and must write 0 and
        // carry, not write 7. The ladder meets the same boundary when its last dividend is 7.
        QTest::newRow("column sum in base 7")
            << Fields{"6543", "7", "+", "666", "7", "7"} << false
            << QStringLiteral(R"x(Вычисление 6543₇ + 666₇ с ответом в системе 7.
Первое число в десятичную систему:
6543₇ = 6·7³ + 5·7² + 4·7¹ + 3·7⁰ = 6·343 + 5·49 + 4·7 + 3·1 = 2058 + 245 + 28 + 3 = 2334₁₀.
Второе число в десятичную систему:
666₇ = 6·7² + 6·7¹ + 6·7⁰ = 6·49 + 6·7 + 6·1 = 294 + 42 + 6 = 342₁₀.
Действие в десятичной системе: 2334 + 342 = 2676.
Результат в систему 7: делим на 7, пока число не меньше 7; последнее частное — первая цифра, за ним остатки снизу вверх.
2676 : 7 = 382, остаток 2.
 382 : 7 =  54, остаток 4.
  54 : 7 =   7, остаток 5.
   7 : 7 =   1, остаток 0.
1 < 7: деление закончено.
Последнее частное 1, за ним остатки снизу вверх: 10542₇.
Столбиком, все числа в системе 7.
  1111
   6543
+   666
───────
  10542
Разряд 0: 3 + 6 = 9; 9 ≥ 7, 9 − 7 = 2: пишем 2, 1 в уме.
Разряд 1: 4 + 6 + 1 = 11; 11 ≥ 7, 11 − 7 = 4: пишем 4, 1 в уме.
Разряд 2: 5 + 6 + 1 = 12; 12 ≥ 7, 12 − 7 = 5: пишем 5, 1 в уме.
Разряд 3: 6 + 1 = 7; 7 ≥ 7, 7 − 7 = 0: пишем 0, 1 в уме.
Разряд 4: остался перенос 1: пишем 1.
Ответ: 6543₇ + 666₇ = 10542₇.)x");
        // English wording of the base 7 sum. The dividends and quotients are padded on the left to
        // the width of the longest in their column, so 382, 54, 7 and 1 end under one another. The
        // padding spaces belong to the expected text.
        QTest::newRow("column sum in base 7, English")
            << Fields{"6543", "7", "+", "666", "7", "7"} << true
            << QStringLiteral(R"x(Calculating 6543₇ + 666₇, the answer in base 7.
The first number to base 10:
6543₇ = 6·7³ + 5·7² + 4·7¹ + 3·7⁰ = 6·343 + 5·49 + 4·7 + 3·1 = 2058 + 245 + 28 + 3 = 2334₁₀.
The second number to base 10:
666₇ = 6·7² + 6·7¹ + 6·7⁰ = 6·49 + 6·7 + 6·1 = 294 + 42 + 6 = 342₁₀.
The operation in base 10: 2334 + 342 = 2676.
The result to base 7: divide by 7 while the number is at least 7; the last quotient is the first digit, then the remainders from last to first.
2676 ÷ 7 = 382, remainder 2.
 382 ÷ 7 =  54, remainder 4.
  54 ÷ 7 =   7, remainder 5.
   7 ÷ 7 =   1, remainder 0.
1 < 7: the division stops.
The last quotient 1, then the remainders from last to first: 10542₇.
In columns, every number in base 7.
  1111
   6543
+   666
───────
  10542
Place 0: 3 + 6 = 9; 9 ≥ 7, 9 − 7 = 2: write 2, carry 1.
Place 1: 4 + 6 + 1 = 11; 11 ≥ 7, 11 − 7 = 4: write 4, carry 1.
Place 2: 5 + 6 + 1 = 12; 12 ≥ 7, 12 − 7 = 5: write 5, carry 1.
Place 3: 6 + 1 = 7; 7 ≥ 7, 7 − 7 = 0: write 0, carry 1.
Place 4: only the carry 1 is left: write 1.
Answer: 6543₇ + 666₇ = 10542₇.)x");
        // The note on letter digits lists them in the order they occur in the number, not by
        // value: A, F for 9AF, but F, E for FE7. Every place carries here: 15 + 7 = 22 leaves 6,
        // then 10 + 14 + 1 and 9 + 15 + 1 both leave 9, and the last carry becomes the leading 1
        // of 1996.
        QTest::newRow("column sum in base 16")
            << Fields{"9AF", "16", "+", "FE7", "16", "16"} << false
            << QStringLiteral(R"x(Вычисление 9AF₁₆ + FE7₁₆ с ответом в системе 16.
Первое число в десятичную систему:
Цифры-буквы: A (10), F (15).
9AF₁₆ = 9·16² + 10·16¹ + 15·16⁰ = 9·256 + 10·16 + 15·1 = 2304 + 160 + 15 = 2479₁₀.
Второе число в десятичную систему:
Цифры-буквы: F (15), E (14).
FE7₁₆ = 15·16² + 14·16¹ + 7·16⁰ = 15·256 + 14·16 + 7·1 = 3840 + 224 + 7 = 4071₁₀.
Действие в десятичной системе: 2479 + 4071 = 6550.
Результат в систему 16: делим на 16, пока число не меньше 16; последнее частное — первая цифра, за ним остатки снизу вверх.
6550 : 16 = 409, остаток 6.
 409 : 16 =  25, остаток 9.
  25 : 16 =   1, остаток 9.
1 < 16: деление закончено.
Последнее частное 1, за ним остатки снизу вверх: 1996₁₆.
Столбиком, все числа в системе 16.
  111
   9AF
+  FE7
──────
  1996
Разряд 0: F + 7 = 15 + 7 = 22; 22 ≥ 16, 22 − 16 = 6: пишем 6, 1 в уме.
Разряд 1: A + E + 1 = 10 + 14 + 1 = 25; 25 ≥ 16, 25 − 16 = 9: пишем 9, 1 в уме.
Разряд 2: 9 + F + 1 = 9 + 15 + 1 = 25; 25 ≥ 16, 25 − 16 = 9: пишем 9, 1 в уме.
Разряд 3: остался перенос 1: пишем 1.
Ответ: 9AF₁₆ + FE7₁₆ = 1996₁₆.)x");
        // The first carry comes only from place 1, so the row of carries has ones over places 4, 3
        // and 2 and ends there, with no trailing spaces. Place 0 adds 1 + 0 in full, because a 0
        // that is really written in the second number counts as a digit. The total 11 + 6 = 17 is
        // one more digit long than either number.
        QTest::newRow("column sum in base 2 with a last carry, English")
            << Fields{"1011", "2", "+", "110", "2", "2"} << true
            << QStringLiteral(R"x(Calculating 1011₂ + 110₂, the answer in base 2.
The first number to base 10:
1011₂ = 1·2³ + 0·2² + 1·2¹ + 1·2⁰ = 1·8 + 0·4 + 1·2 + 1·1 = 8 + 0 + 2 + 1 = 11₁₀.
The second number to base 10:
110₂ = 1·2² + 1·2¹ + 0·2⁰ = 1·4 + 1·2 + 0·1 = 4 + 2 + 0 = 6₁₀.
The operation in base 10: 11 + 6 = 17.
The result to base 2: divide by 2 while the number is at least 2; the last quotient is the first digit, then the remainders from last to first.
17 ÷ 2 = 8, remainder 1.
 8 ÷ 2 = 4, remainder 0.
 4 ÷ 2 = 2, remainder 0.
 2 ÷ 2 = 1, remainder 0.
1 < 2: the division stops.
The last quotient 1, then the remainders from last to first: 1 0001₂.
In columns, every number in base 2.
  1 11
    1011
+    110
────────
  1 0001
Place 0: 1 + 0 = 1: write 1.
Place 1: 1 + 1 = 2 = 10₂: write 0, carry 1.
Place 2: 0 + 1 + 1 = 2 = 10₂: write 0, carry 1.
Place 3: 1 + 1 = 2 = 10₂: write 0, carry 1.
Place 4: only the carry 1 is left: write 1.
Answer: 1011₂ + 110₂ = 1 0001₂.)x");
        // The lender is three places away, so one sentence tells the whole chain: A in place 3
        // becomes 9, the zeros between become F, the highest digit of base 16, and place 0 gets
        // 16. Later places work with these changed digits: place 1 computes F − 1 = 14, not 0 − 1.
        // The top digit stays 9, so no sentence about leading zeros follows.
        QTest::newRow("borrow across zeros in base 16")
            << Fields{"A000", "16", "-", "1F", "16", "16"} << false
            << QStringLiteral(R"x(Вычисление A000₁₆ − 1F₁₆ с ответом в системе 16.
Первое число в десятичную систему:
Цифры-буквы: A (10).
A000₁₆ = 10·16³ + 0·16² + 0·16¹ + 0·16⁰ = 10·4096 + 0·256 + 0·16 + 0·1 = 40960 + 0 + 0 + 0 = 40960₁₀.
Второе число в десятичную систему:
Цифры-буквы: F (15).
1F₁₆ = 1·16¹ + 15·16⁰ = 1·16 + 15·1 = 16 + 15 = 31₁₀.
Действие в десятичной системе: 40960 − 31 = 40929.
Результат в систему 16: делим на 16, пока число не меньше 16; последнее частное — первая цифра, за ним остатки снизу вверх.
40929 : 16 = 2558, остаток 1.
 2558 : 16 =  159, остаток E (14).
  159 : 16 =    9, остаток F (15).
9 < 16: деление закончено.
Последнее частное 9, за ним остатки снизу вверх: 9FE1₁₆.
Столбиком, все числа в системе 16.
  9FF
  ·
  A000
−   1F
──────
  9FE1
Разряд 0: 0 < F (15), занимаем единицу у ближайшей ненулевой цифры, A (10) в разряде 3; она становится 9; нули в разрядах 2 и 1 становятся F (15); разряд 0 получает 0 + 16 = 16. 16 − 15 = 1: пишем 1.
Разряд 1: F − 1 = 15 − 1 = 14: пишем E (14).
Разряд 2: вычитать нечего: пишем F (15).
Разряд 3: вычитать нечего: пишем 9.
Ответ: A000₁₆ − 1F₁₆ = 9FE1₁₆.)x");
        // English form of the long borrow. Its sentence lists the lender, the digit it turns into,
        // the places of the zeros between and the value place 0 receives, in that order. The check
        // by decimals is 40960 − 31 = 40929, which the ladder turns into 9FE1 independently of the
        // columns.
        QTest::newRow("borrow across zeros in base 16, English")
            << Fields{"A000", "16", "-", "1F", "16", "16"} << true
            << QStringLiteral(R"x(Calculating A000₁₆ − 1F₁₆, the answer in base 16.
The first number to base 10:
Letter digits: A (10).
A000₁₆ = 10·16³ + 0·16² + 0·16¹ + 0·16⁰ = 10·4096 + 0·256 + 0·16 + 0·1 = 40960 + 0 + 0 + 0 = 40960₁₀.
The second number to base 10:
Letter digits: F (15).
1F₁₆ = 1·16¹ + 15·16⁰ = 1·16 + 15·1 = 16 + 15 = 31₁₀.
The operation in base 10: 40960 − 31 = 40929.
The result to base 16: divide by 16 while the number is at least 16; the last quotient is the first digit, then the remainders from last to first.
40929 ÷ 16 = 2558, remainder 1.
 2558 ÷ 16 =  159, remainder E (14).
  159 ÷ 16 =    9, remainder F (15).
9 < 16: the division stops.
The last quotient 9, then the remainders from last to first: 9FE1₁₆.
In columns, every number in base 16.
  9FF
  ·
  A000
−   1F
──────
  9FE1
Place 0: 0 < F (15), borrow from the nearest non-zero digit, A (10) in place 3, which becomes 9; the zeros in places 2 and 1 become F (15); place 0 gets 0 + 16 = 16. 16 − 15 = 1: write 1.
Place 1: F − 1 = 15 − 1 = 14: write E (14).
Place 2: nothing to subtract: write F (15).
Place 3: nothing to subtract: write 9.
Answer: A000₁₆ − 1F₁₆ = 9FE1₁₆.)x");
        // Six zeros between the lender and place 0 test the list of places: commas between the
        // numbers and the word for "and" only before the last one. The digits after the borrow are
        // grouped by place, so the row 0111 111 ends one column early, place 0 having no small
        // digit. Place 7 is left with 0, and 0111 1111 is shortened to 111 1111.
        QTest::newRow("borrow across six zeros in base 2")
            << Fields{"10000000", "2", "-", "1", "2", "2"} << false
            << QStringLiteral(R"x(Вычисление 1000 0000₂ − 1₂ с ответом в системе 2.
Первое число в десятичную систему:
1000 0000₂ = 1·2⁷ + 0·2⁶ + 0·2⁵ + 0·2⁴ + 0·2³ + 0·2² + 0·2¹ + 0·2⁰ = 1·128 + 0·64 + 0·32 + 0·16 + 0·8 + 0·4 + 0·2 + 0·1 = 128 + 0 + 0 + 0 + 0 + 0 + 0 + 0 = 128₁₀.
Второе число в десятичную систему:
1₂ = 1·2⁰ = 1·1 = 1₁₀.
Действие в десятичной системе: 128 − 1 = 127.
Результат в систему 2: делим на 2, пока число не меньше 2; последнее частное — первая цифра, за ним остатки снизу вверх.
127 : 2 = 63, остаток 1.
 63 : 2 = 31, остаток 1.
 31 : 2 = 15, остаток 1.
 15 : 2 =  7, остаток 1.
  7 : 2 =  3, остаток 1.
  3 : 2 =  1, остаток 1.
1 < 2: деление закончено.
Последнее частное 1, за ним остатки снизу вверх: 111 1111₂.
Столбиком, все числа в системе 2.
  0111 111
  ·
  1000 0000
−         1
───────────
   111 1111
Разряд 0: 0 < 1, занимаем единицу у ближайшей ненулевой цифры, 1 в разряде 7; она становится 0; нули в разрядах 6, 5, 4, 3, 2 и 1 становятся 1; разряд 0 получает 0 + 2 = 2. 2 − 1 = 1: пишем 1.
Разряд 1: вычитать нечего: пишем 1.
Разряд 2: вычитать нечего: пишем 1.
Разряд 3: вычитать нечего: пишем 1.
Разряд 4: вычитать нечего: пишем 1.
Разряд 5: вычитать нечего: пишем 1.
Разряд 6: вычитать нечего: пишем 1.
Разряд 7: вычитать нечего: пишем 0.
Ведущие нули отбрасываем: 111 1111.
Ответ: 1000 0000₂ − 1₂ = 111 1111₂.)x");
        // Two borrows in a row: place 0 takes from place 1, which falls from 1 to 0 and then has
        // to take from place 2 itself. The drawing therefore has two dots and two small zeros.
        // Neither sentence mentions zeros in between, because each lender is the next place. Both
        // places give 8 − 1 = 7, in decimals 72 − 9 = 63.
        QTest::newRow("a lender borrows in its turn, English")
            << Fields{"110", "8", "-", "11", "8", "8"} << true
            << QStringLiteral(R"x(Calculating 110₈ − 11₈, the answer in base 8.
The first number to base 10:
110₈ = 1·8² + 1·8¹ + 0·8⁰ = 1·64 + 1·8 + 0·1 = 64 + 8 + 0 = 72₁₀.
The second number to base 10:
11₈ = 1·8¹ + 1·8⁰ = 1·8 + 1·1 = 8 + 1 = 9₁₀.
The operation in base 10: 72 − 9 = 63.
The result to base 8: divide by 8 while the number is at least 8; the last quotient is the first digit, then the remainders from last to first.
63 ÷ 8 = 7, remainder 7.
7 < 8: the division stops.
The last quotient 7, then the remainders from last to first: 77₈.
In columns, every number in base 8.
  00
  ··
  110
−  11
─────
   77
Place 0: 0 < 1, borrow from the nearest non-zero digit, 1 in place 1, which becomes 0; place 0 gets 0 + 8 = 8. 8 − 1 = 7: write 7.
Place 1: 0 < 1, borrow from the nearest non-zero digit, 1 in place 2, which becomes 0; place 1 gets 0 + 8 = 8. 8 − 1 = 7: write 7.
Place 2: nothing to subtract: write 0.
Leading zeros dropped: 77.
Answer: 110₈ − 11₈ = 77₈.)x");
        // Both multiplier digits are F, and the digit-by-digit sentences are written out again for
        // the second one; nothing is shortened to a reference to the first. Exactly two products
        // call for the heading about adding them in columns, while the one about running sums is
        // for more than two. Place 3 ends with E + 1 = F, so no new place is opened.
        QTest::newRow("long multiplication, two rows")
            << Fields{"FF", "16", "*", "FF", "16", "16"} << false
            << QStringLiteral(R"x(Вычисление FF₁₆ × FF₁₆ с ответом в системе 16.
Первое число в десятичную систему:
Цифры-буквы: F (15).
FF₁₆ = 15·16¹ + 15·16⁰ = 15·16 + 15·1 = 240 + 15 = 255₁₀.
Второе число в десятичную систему:
Цифры-буквы: F (15).
FF₁₆ = 15·16¹ + 15·16⁰ = 15·16 + 15·1 = 240 + 15 = 255₁₀.
Действие в десятичной системе: 255 · 255 = 65025.
Результат в систему 16: делим на 16, пока число не меньше 16; последнее частное — первая цифра, за ним остатки снизу вверх.
65025 : 16 = 4064, остаток 1.
 4064 : 16 =  254, остаток 0.
  254 : 16 =   15, остаток E (14).
15 < 16: деление закончено.
Последнее частное F (15), за ним остатки снизу вверх: FE01₁₆.
Столбиком, все числа в системе 16.
    FF
×   FF
──────
   EF1
+ EF1
──────
  FE01
Частичные произведения:
FF · F (15), цифра за цифрой, справа налево:
F·F = 15·15 = 225 = 14·16 + 1: пишем 1, E (14) в уме.
F·F + E = 15·15 + 14 = 225 + 14 = 239 = 14·16 + 15: пишем F (15), E (14) в уме.
Перенос E (14) пишем впереди: FF · F = EF1.
FF · F (15), цифра за цифрой, справа налево:
F·F = 15·15 = 225 = 14·16 + 1: пишем 1, E (14) в уме.
F·F + E = 15·15 + 14 = 225 + 14 = 239 = 14·16 + 15: пишем F (15), E (14) в уме.
Перенос E (14) пишем впереди: FF · F = EF1.
Пишем со сдвигом влево на 1: EF10.
Складываем частичные произведения столбиком:
  11
  EF10
+  EF1
──────
  FE01
Разряд 0: 0 + 1 = 1: пишем 1.
Разряд 1: 1 + F = 1 + 15 = 16; 16 ≥ 16, 16 − 16 = 0: пишем 0, 1 в уме.
Разряд 2: F + E + 1 = 15 + 14 + 1 = 30; 30 ≥ 16, 30 − 16 = 14: пишем E (14), 1 в уме.
Разряд 3: E + 1 = 14 + 1 = 15: пишем F (15).
Ответ: FF₁₆ × FF₁₆ = FE01₁₆.)x");
        // English form of the product with two rows. The carry left after the last digit, E (14),
        // is put in front of the product, which is how two digits times one digit give the three
        // digits EF1. The shift then makes it EF10, and 61200 + 3825 = 65025.
        QTest::newRow("long multiplication, two rows, English")
            << Fields{"FF", "16", "*", "FF", "16", "16"} << true
            << QStringLiteral(R"x(Calculating FF₁₆ × FF₁₆, the answer in base 16.
The first number to base 10:
Letter digits: F (15).
FF₁₆ = 15·16¹ + 15·16⁰ = 15·16 + 15·1 = 240 + 15 = 255₁₀.
The second number to base 10:
Letter digits: F (15).
FF₁₆ = 15·16¹ + 15·16⁰ = 15·16 + 15·1 = 240 + 15 = 255₁₀.
The operation in base 10: 255 · 255 = 65025.
The result to base 16: divide by 16 while the number is at least 16; the last quotient is the first digit, then the remainders from last to first.
65025 ÷ 16 = 4064, remainder 1.
 4064 ÷ 16 =  254, remainder 0.
  254 ÷ 16 =   15, remainder E (14).
15 < 16: the division stops.
The last quotient F (15), then the remainders from last to first: FE01₁₆.
In columns, every number in base 16.
    FF
×   FF
──────
   EF1
+ EF1
──────
  FE01
Partial products:
FF · F (15), digit by digit from the right:
F·F = 15·15 = 225 = 14·16 + 1: write 1, carry E (14).
F·F + E = 15·15 + 14 = 225 + 14 = 239 = 14·16 + 15: write F (15), carry E (14).
The carry E (14) is written in front: FF · F = EF1.
FF · F (15), digit by digit from the right:
F·F = 15·15 = 225 = 14·16 + 1: write 1, carry E (14).
F·F + E = 15·15 + 14 = 225 + 14 = 239 = 14·16 + 15: write F (15), carry E (14).
The carry E (14) is written in front: FF · F = EF1.
Written shifted left by 1: EF10.
The partial products added in columns:
  11
  EF10
+  EF1
──────
  FE01
Place 0: 0 + 1 = 1: write 1.
Place 1: 1 + F = 1 + 15 = 16; 16 ≥ 16, 16 − 16 = 0: write 0, carry 1.
Place 2: F + E + 1 = 15 + 14 + 1 = 30; 30 ≥ 16, 30 − 16 = 14: write E (14), carry 1.
Place 3: E + 1 = 14 + 1 = 15: write F (15).
Answer: FF₁₆ × FF₁₆ = FE01₁₆.)x");
        // Five divisions of 47 give the remainders 1, 1, 1, 1, 0 and the last quotient 1. Read
        // from the last quotient back through the remainders this makes 101111; reading the
        // remainders in the order they arise would reverse the number. The check expands all six
        // places, the zero one included, and has to return to 47.
        QTest::newRow("repeated division to base 2 and its check")
            << Fields{"47", "10", "", "", "", "2"} << false
            << QStringLiteral(R"x(Перевод 47₁₀ в систему с основанием 2.
Из десятичной системы в систему 2: делим на 2, пока число не меньше 2; последнее частное — первая цифра, за ним остатки снизу вверх.
47 : 2 = 23, остаток 1.
23 : 2 = 11, остаток 1.
11 : 2 =  5, остаток 1.
 5 : 2 =  2, остаток 1.
 2 : 2 =  1, остаток 0.
1 < 2: деление закончено.
Последнее частное 1, за ним остатки снизу вверх: 10 1111₂.
Проверка: ответ обратно в десятичную систему, должно получиться 47.
10 1111₂ = 1·2⁵ + 0·2⁴ + 1·2³ + 1·2² + 1·2¹ + 1·2⁰ = 1·32 + 0·16 + 1·8 + 1·4 + 1·2 + 1·1 = 32 + 0 + 8 + 4 + 2 + 1 = 47₁₀ ✓.
Ответ: 47₁₀ = 10 1111₂.)x");
        // The same ladder with the English division sign and the word remainder. One-digit
        // dividends and quotients are indented by a space to stand under the two-digit ones, just
        // as in the Russian text, so the alignment must not depend on the language.
        QTest::newRow("repeated division to base 2 and its check, English")
            << Fields{"47", "10", "", "", "", "2"} << true << QStringLiteral(R"x(Converting 47₁₀ to base 2.
Base 10 to base 2: divide by 2 while the number is at least 2; the last quotient is the first digit, then the remainders from last to first.
47 ÷ 2 = 23, remainder 1.
23 ÷ 2 = 11, remainder 1.
11 ÷ 2 =  5, remainder 1.
 5 ÷ 2 =  2, remainder 1.
 2 ÷ 2 =  1, remainder 0.
1 < 2: the division stops.
The last quotient 1, then the remainders from last to first: 10 1111₂.
Check: the answer back to base 10 must give 47.
10 1111₂ = 1·2⁵ + 0·2⁴ + 1·2³ + 1·2² + 1·2¹ + 1·2⁰ = 1·32 + 0·16 + 1·8 + 1·4 + 1·2 + 1·1 = 32 + 0 + 8 + 4 + 2 + 1 = 47₁₀ ✓.
Answer: 47₁₀ = 10 1111₂.)x");
        // The target base has two digits here, but the rule is the same as for 5 in base 8: a
        // number below the base is its own single digit. The sentence on the result field has to
        // use this row's base in its sum, 5 : 16 = 0 with remainder 5.
        QTest::newRow("below the base, nothing to divide")
            << Fields{"5", "10", "", "", "", "16"} << false
            << QStringLiteral(R"x(Перевод 5₁₀ в систему с основанием 16.
Из десятичной системы в систему 16: делим на 16, пока число не меньше 16; последнее частное — первая цифра, за ним остатки снизу вверх.
5 < 16: делить не нужно, число записывается одной цифрой: 5₁₆.
В поле «Получилось»: 05, потому что программа всегда делит хотя бы один раз (5 : 16 = 0, остаток 5) и пишет последнее частное, 0, первым.
Ответ: 5₁₀ = 5₁₆.)x");
        // English form of the conversion with nothing to divide. The stage sentence about repeated
        // division still comes first, although the next line says that none is needed; the check
        // is left out because there was no ladder to verify.
        QTest::newRow("below the base, nothing to divide, English")
            << Fields{"5", "10", "", "", "", "16"} << true << QStringLiteral(R"x(Converting 5₁₀ to base 16.
Base 10 to base 16: divide by 16 while the number is at least 16; the last quotient is the first digit, then the remainders from last to first.
5 < 16: nothing to divide, the number is one digit: 5₁₆.
In the Result field: 05, because the program always divides at least once (5 ÷ 16 = 0, remainder 5) and writes the last quotient, 0, first.
Answer: 5₁₀ = 5₁₆.)x");
        // Base 8 is a power of two, but the number comes from base 10, so only the ladder and its
        // check are expected and no groups of bits. The check is 5·8 + 7 = 47, with the tick after
        // the decimal number.
        QTest::newRow("check of a conversion, English")
            << Fields{"47", "10", "", "", "", "8"} << true << QStringLiteral(R"x(Converting 47₁₀ to base 8.
Base 10 to base 8: divide by 8 while the number is at least 8; the last quotient is the first digit, then the remainders from last to first.
47 ÷ 8 = 5, remainder 7.
5 < 8: the division stops.
The last quotient 5, then the remainders from last to first: 57₈.
Check: the answer back to base 10 must give 47.
57₈ = 5·8¹ + 7·8⁰ = 5·8 + 7·1 = 40 + 7 = 47₁₀ ✓.
Answer: 47₁₀ = 57₈.)x");
        // The same bits are spaced in two ways: by four when the number is shown, 10 1111, and by
        // three when it is cut for base 8, 101 111. Six bits divide evenly into threes, so no
        // zeros are added and none are dropped. The Russian text has its own word for a group of
        // three, different from the one for a pair.
        QTest::newRow("groups of three from base 2")
            << Fields{"101111", "2", "", "", "", "8"} << false
            << QStringLiteral(R"x(Перевод 10 1111₂ в систему с основанием 8.
Общий способ: через десятичную систему.
Из системы 2 в десятичную: каждая цифра умножается на 2 в степени своего разряда, произведения складываются.
10 1111₂ = 1·2⁵ + 0·2⁴ + 1·2³ + 1·2² + 1·2¹ + 1·2⁰ = 1·32 + 0·16 + 1·8 + 1·4 + 1·2 + 1·1 = 32 + 0 + 8 + 4 + 2 + 1 = 47₁₀.
Из десятичной системы в систему 8: делим на 8, пока число не меньше 8; последнее частное — первая цифра, за ним остатки снизу вверх.
47 : 8 = 5, остаток 7.
5 < 8: деление закончено.
Последнее частное 5, за ним остатки снизу вверх: 57₈.
Быстрый способ: через двоичную систему, группами цифр.
Двоичные цифры делим справа налево на триады, каждая триада — одна цифра системы 8:
101 111: 101 → 5, 111 → 7.
10 1111₂ = 57₈.
Ответ: 10 1111₂ = 57₈.)x");
        // With base 2 as the target the quick way has only its first half: each digit becomes four
        // bits and nothing is regrouped. The 2 has to be written as 0010, full width, or the bits
        // of a digit further left would slip. Only the two zeros at the very front may be dropped
        // afterwards.
        QTest::newRow("groups of four to base 2, English")
            << Fields{"2F", "16", "", "", "", "2"} << true << QStringLiteral(R"x(Converting 2F₁₆ to base 2.
The general way: through base 10.
Base 16 to base 10: each digit times 16 to the power of its place, the products added up.
Letter digits: F (15).
2F₁₆ = 2·16¹ + 15·16⁰ = 2·16 + 15·1 = 32 + 15 = 47₁₀.
Base 10 to base 2: divide by 2 while the number is at least 2; the last quotient is the first digit, then the remainders from last to first.
47 ÷ 2 = 23, remainder 1.
23 ÷ 2 = 11, remainder 1.
11 ÷ 2 =  5, remainder 1.
 5 ÷ 2 =  2, remainder 1.
 2 ÷ 2 =  1, remainder 0.
1 < 2: the division stops.
The last quotient 1, then the remainders from last to first: 10 1111₂.
The quicker way: through base 2, in groups of bits.
Each base-16 digit becomes a group of four bits:
2 → 0010, F → 1111.
2F₁₆ = 0010 1111₂ = 10 1111₂ (leading zeros dropped).
Answer: 2F₁₆ = 10 1111₂.)x");
        // Eight products need seven additions, told one at a time, so a place never adds more than
        // two digits and a carry and the carry stays at 1. The first sum is 510 + 255 = 765, or 10
        // 1111 1101, and the last is 65025. Each digit 1 only copies the number, so the product
        // sentences differ in their shift alone. In the drawing the groups of four follow the
        // places, which makes shifted rows look unevenly spaced.
        QTest::newRow("eight partial products as running sums")
            << Fields{"11111111", "2", "*", "11111111", "2", "2"} << false
            << QStringLiteral(R"x(Вычисление 1111 1111₂ × 1111 1111₂ с ответом в системе 2.
Первое число в десятичную систему:
1111 1111₂ = 1·2⁷ + 1·2⁶ + 1·2⁵ + 1·2⁴ + 1·2³ + 1·2² + 1·2¹ + 1·2⁰ = 1·128 + 1·64 + 1·32 + 1·16 + 1·8 + 1·4 + 1·2 + 1·1 = 128 + 64 + 32 + 16 + 8 + 4 + 2 + 1 = 255₁₀.
Второе число в десятичную систему:
1111 1111₂ = 1·2⁷ + 1·2⁶ + 1·2⁵ + 1·2⁴ + 1·2³ + 1·2² + 1·2¹ + 1·2⁰ = 1·128 + 1·64 + 1·32 + 1·16 + 1·8 + 1·4 + 1·2 + 1·1 = 128 + 64 + 32 + 16 + 8 + 4 + 2 + 1 = 255₁₀.
Действие в десятичной системе: 255 · 255 = 65025.
Результат в систему 2: делим на 2, пока число не меньше 2; последнее частное — первая цифра, за ним остатки снизу вверх.
65025 : 2 = 32512, остаток 1.
32512 : 2 = 16256, остаток 0.
16256 : 2 =  8128, остаток 0.
 8128 : 2 =  4064, остаток 0.
 4064 : 2 =  2032, остаток 0.
 2032 : 2 =  1016, остаток 0.
 1016 : 2 =   508, остаток 0.
  508 : 2 =   254, остаток 0.
  254 : 2 =   127, остаток 0.
  127 : 2 =    63, остаток 1.
   63 : 2 =    31, остаток 1.
   31 : 2 =    15, остаток 1.
   15 : 2 =     7, остаток 1.
    7 : 2 =     3, остаток 1.
    3 : 2 =     1, остаток 1.
1 < 2: деление закончено.
Последнее частное 1, за ним остатки снизу вверх: 1111 1110 0000 0001₂.
Столбиком, все числа в системе 2.
            1111 1111
×           1111 1111
─────────────────────
            1111 1111
+         1 1111 111
+        11 1111 11
+       111 1111 1
+      1111 1111
+    1 1111 111
+   11 1111 11
+  111 1111 1
─────────────────────
  1111 1110 0000 0001
Частичные произведения:
1111 1111 · 1 = 1111 1111: умножение на 1 даёт само число.
1111 1111 · 1 = 1111 1111: умножение на 1 даёт само число.
Пишем со сдвигом влево на 1: 1 1111 1110.
1111 1111 · 1 = 1111 1111: умножение на 1 даёт само число.
Пишем со сдвигом влево на 2: 11 1111 1100.
1111 1111 · 1 = 1111 1111: умножение на 1 даёт само число.
Пишем со сдвигом влево на 3: 111 1111 1000.
1111 1111 · 1 = 1111 1111: умножение на 1 даёт само число.
Пишем со сдвигом влево на 4: 1111 1111 0000.
1111 1111 · 1 = 1111 1111: умножение на 1 даёт само число.
Пишем со сдвигом влево на 5: 1 1111 1110 0000.
1111 1111 · 1 = 1111 1111: умножение на 1 даёт само число.
Пишем со сдвигом влево на 6: 11 1111 1100 0000.
1111 1111 · 1 = 1111 1111: умножение на 1 даёт само число.
Пишем со сдвигом влево на 7: 111 1111 1000 0000.
Частичных произведений больше двух: прибавляем их по одному, каждое к сумме предыдущих:
  11 1111 11
   1 1111 1110
+    1111 1111
──────────────
  10 1111 1101
Разряд 0: 0 + 1 = 1: пишем 1.
Разряд 1: 1 + 1 = 2 = 10₂: пишем 0, 1 в уме.
Разряд 2: 1 + 1 + 1 = 3 = 11₂: пишем 1, 1 в уме.
Разряд 3: 1 + 1 + 1 = 3 = 11₂: пишем 1, 1 в уме.
Разряд 4: 1 + 1 + 1 = 3 = 11₂: пишем 1, 1 в уме.
Разряд 5: 1 + 1 + 1 = 3 = 11₂: пишем 1, 1 в уме.
Разряд 6: 1 + 1 + 1 = 3 = 11₂: пишем 1, 1 в уме.
Разряд 7: 1 + 1 + 1 = 3 = 11₂: пишем 1, 1 в уме.
Разряд 8: 1 + 1 = 2 = 10₂: пишем 0, 1 в уме.
Разряд 9: остался перенос 1: пишем 1.
  111 1111 1
   11 1111 1100
+  10 1111 1101
───────────────
  110 1111 1001
Разряд 0: 0 + 1 = 1: пишем 1.
Разряд 1: 0 + 0 = 0: пишем 0.
Разряд 2: 1 + 1 = 2 = 10₂: пишем 0, 1 в уме.
Разряд 3: 1 + 1 + 1 = 3 = 11₂: пишем 1, 1 в уме.
Разряд 4: 1 + 1 + 1 = 3 = 11₂: пишем 1, 1 в уме.
Разряд 5: 1 + 1 + 1 = 3 = 11₂: пишем 1, 1 в уме.
Разряд 6: 1 + 1 + 1 = 3 = 11₂: пишем 1, 1 в уме.
Разряд 7: 1 + 1 + 1 = 3 = 11₂: пишем 1, 1 в уме.
Разряд 8: 1 + 0 + 1 = 2 = 10₂: пишем 0, 1 в уме.
Разряд 9: 1 + 1 + 1 = 3 = 11₂: пишем 1, 1 в уме.
Разряд 10: остался перенос 1: пишем 1.
  1111 1111
   111 1111 1000
+  110 1111 1001
────────────────
  1110 1111 0001
Разряд 0: 0 + 1 = 1: пишем 1.
Разряд 1: 0 + 0 = 0: пишем 0.
Разряд 2: 0 + 0 = 0: пишем 0.
Разряд 3: 1 + 1 = 2 = 10₂: пишем 0, 1 в уме.
Разряд 4: 1 + 1 + 1 = 3 = 11₂: пишем 1, 1 в уме.
Разряд 5: 1 + 1 + 1 = 3 = 11₂: пишем 1, 1 в уме.
Разряд 6: 1 + 1 + 1 = 3 = 11₂: пишем 1, 1 в уме.
Разряд 7: 1 + 1 + 1 = 3 = 11₂: пишем 1, 1 в уме.
Разряд 8: 1 + 0 + 1 = 2 = 10₂: пишем 0, 1 в уме.
Разряд 9: 1 + 1 + 1 = 3 = 11₂: пишем 1, 1 в уме.
Разряд 10: 1 + 1 + 1 = 3 = 11₂: пишем 1, 1 в уме.
Разряд 11: остался перенос 1: пишем 1.
  1 1111 111
    1111 1111 0000
+   1110 1111 0001
──────────────────
  1 1110 1110 0001
Разряд 0: 0 + 1 = 1: пишем 1.
Разряд 1: 0 + 0 = 0: пишем 0.
Разряд 2: 0 + 0 = 0: пишем 0.
Разряд 3: 0 + 0 = 0: пишем 0.
Разряд 4: 1 + 1 = 2 = 10₂: пишем 0, 1 в уме.
Разряд 5: 1 + 1 + 1 = 3 = 11₂: пишем 1, 1 в уме.
Разряд 6: 1 + 1 + 1 = 3 = 11₂: пишем 1, 1 в уме.
Разряд 7: 1 + 1 + 1 = 3 = 11₂: пишем 1, 1 в уме.
Разряд 8: 1 + 0 + 1 = 2 = 10₂: пишем 0, 1 в уме.
Разряд 9: 1 + 1 + 1 = 3 = 11₂: пишем 1, 1 в уме.
Разряд 10: 1 + 1 + 1 = 3 = 11₂: пишем 1, 1 в уме.
Разряд 11: 1 + 1 + 1 = 3 = 11₂: пишем 1, 1 в уме.
Разряд 12: остался перенос 1: пишем 1.
  11 1111 11
   1 1111 1110 0000
+  1 1110 1110 0001
───────────────────
  11 1110 1100 0001
Разряд 0: 0 + 1 = 1: пишем 1.
Разряд 1: 0 + 0 = 0: пишем 0.
Разряд 2: 0 + 0 = 0: пишем 0.
Разряд 3: 0 + 0 = 0: пишем 0.
Разряд 4: 0 + 0 = 0: пишем 0.
Разряд 5: 1 + 1 = 2 = 10₂: пишем 0, 1 в уме.
Разряд 6: 1 + 1 + 1 = 3 = 11₂: пишем 1, 1 в уме.
Разряд 7: 1 + 1 + 1 = 3 = 11₂: пишем 1, 1 в уме.
Разряд 8: 1 + 0 + 1 = 2 = 10₂: пишем 0, 1 в уме.
Разряд 9: 1 + 1 + 1 = 3 = 11₂: пишем 1, 1 в уме.
Разряд 10: 1 + 1 + 1 = 3 = 11₂: пишем 1, 1 в уме.
Разряд 11: 1 + 1 + 1 = 3 = 11₂: пишем 1, 1 в уме.
Разряд 12: 1 + 1 + 1 = 3 = 11₂: пишем 1, 1 в уме.
Разряд 13: остался перенос 1: пишем 1.
  111 1111 1
   11 1111 1100 0000
+  11 1110 1100 0001
────────────────────
  111 1110 1000 0001
Разряд 0: 0 + 1 = 1: пишем 1.
Разряд 1: 0 + 0 = 0: пишем 0.
Разряд 2: 0 + 0 = 0: пишем 0.
Разряд 3: 0 + 0 = 0: пишем 0.
Разряд 4: 0 + 0 = 0: пишем 0.
Разряд 5: 0 + 0 = 0: пишем 0.
Разряд 6: 1 + 1 = 2 = 10₂: пишем 0, 1 в уме.
Разряд 7: 1 + 1 + 1 = 3 = 11₂: пишем 1, 1 в уме.
Разряд 8: 1 + 0 + 1 = 2 = 10₂: пишем 0, 1 в уме.
Разряд 9: 1 + 1 + 1 = 3 = 11₂: пишем 1, 1 в уме.
Разряд 10: 1 + 1 + 1 = 3 = 11₂: пишем 1, 1 в уме.
Разряд 11: 1 + 1 + 1 = 3 = 11₂: пишем 1, 1 в уме.
Разряд 12: 1 + 1 + 1 = 3 = 11₂: пишем 1, 1 в уме.
Разряд 13: 1 + 1 + 1 = 3 = 11₂: пишем 1, 1 в уме.
Разряд 14: остался перенос 1: пишем 1.
  1111 1111
   111 1111 1000 0000
+  111 1110 1000 0001
─────────────────────
  1111 1110 0000 0001
Разряд 0: 0 + 1 = 1: пишем 1.
Разряд 1: 0 + 0 = 0: пишем 0.
Разряд 2: 0 + 0 = 0: пишем 0.
Разряд 3: 0 + 0 = 0: пишем 0.
Разряд 4: 0 + 0 = 0: пишем 0.
Разряд 5: 0 + 0 = 0: пишем 0.
Разряд 6: 0 + 0 = 0: пишем 0.
Разряд 7: 1 + 1 = 2 = 10₂: пишем 0, 1 в уме.
Разряд 8: 1 + 0 + 1 = 2 = 10₂: пишем 0, 1 в уме.
Разряд 9: 1 + 1 + 1 = 3 = 11₂: пишем 1, 1 в уме.
Разряд 10: 1 + 1 + 1 = 3 = 11₂: пишем 1, 1 в уме.
Разряд 11: 1 + 1 + 1 = 3 = 11₂: пишем 1, 1 в уме.
Разряд 12: 1 + 1 + 1 = 3 = 11₂: пишем 1, 1 в уме.
Разряд 13: 1 + 1 + 1 = 3 = 11₂: пишем 1, 1 в уме.
Разряд 14: 1 + 1 + 1 = 3 = 11₂: пишем 1, 1 в уме.
Разряд 15: остался перенос 1: пишем 1.
Ответ: 1111 1111₂ × 1111 1111₂ = 1111 1110 0000 0001₂.)x");
        // The remark on small letters stands directly before the conversion of the number it
        // concerns, once for each number. From there on capitals are used, in the expansion and in
        // the columns, while the heading and the answer keep ff and a as typed. In the columns F +
        // A = 25 leaves 9, and F + 1 = 16 leaves 0.
        QTest::newRow("small letters said once")
            << Fields{"ff", "16", "+", "a", "16", "16"} << false
            << QStringLiteral(R"x(Вычисление ff₁₆ + a₁₆ с ответом в системе 16.
ff₁₆ = FF₁₆: маленькая буква — та же цифра.
Первое число в десятичную систему:
Цифры-буквы: F (15).
FF₁₆ = 15·16¹ + 15·16⁰ = 15·16 + 15·1 = 240 + 15 = 255₁₀.
a₁₆ = A₁₆: маленькая буква — та же цифра.
Второе число в десятичную систему:
Цифры-буквы: A (10).
A₁₆ = 10·16⁰ = 10·1 = 10₁₀.
Действие в десятичной системе: 255 + 10 = 265.
Результат в систему 16: делим на 16, пока число не меньше 16; последнее частное — первая цифра, за ним остатки снизу вверх.
265 : 16 = 16, остаток 9.
 16 : 16 =  1, остаток 0.
1 < 16: деление закончено.
Последнее частное 1, за ним остатки снизу вверх: 109₁₆.
Столбиком, все числа в системе 16.
  11
   FF
+   A
─────
  109
Разряд 0: F + A = 15 + 10 = 25; 25 ≥ 16, 25 − 16 = 9: пишем 9, 1 в уме.
Разряд 1: F + 1 = 15 + 1 = 16; 16 ≥ 16, 16 − 16 = 0: пишем 0, 1 в уме.
Разряд 2: остался перенос 1: пишем 1.
Ответ: ff₁₆ + a₁₆ = 109₁₆.)x");
        // English partner of the first row. Zero and one are powers too: the last digit is
        // multiplied by 16⁰ = 1 and the step is written out, so the pattern of places stays
        // visible in every term.
        QTest::newRow("to 10, English")
            << Fields{"2F", "16", "", "", "", "10"} << true << QStringLiteral(R"x(Converting 2F₁₆ to base 10.
Base 16 to base 10: each digit times 16 to the power of its place, the products added up.
Letter digits: F (15).
2F₁₆ = 2·16¹ + 15·16⁰ = 2·16 + 15·1 = 32 + 15 = 47₁₀.
Answer: 2F₁₆ = 47₁₀.)x");
        // Russian partner of the single division of 255. Russian uses a colon as the division sign
        // where English uses ÷, and a difference of this kind would go unnoticed if only one
        // language had the row.
        QTest::newRow("division ladder") << Fields{"255", "10", "", "", "", "16"} << false
                                         << QStringLiteral(R"x(Перевод 255₁₀ в систему с основанием 16.
Из десятичной системы в систему 16: делим на 16, пока число не меньше 16; последнее частное — первая цифра, за ним остатки снизу вверх.
255 : 16 = 15, остаток F (15).
15 < 16: деление закончено.
Последнее частное F (15), за ним остатки снизу вверх: FF₁₆.
Проверка: ответ обратно в десятичную систему, должно получиться 255.
FF₁₆ = 15·16¹ + 15·16⁰ = 15·16 + 15·1 = 240 + 15 = 255₁₀ ✓.
Ответ: 255₁₀ = FF₁₆.)x");
        // Russian text of the way from base 16 to base 2, with the special word for a group of
        // four bits. The general way comes first and the quick one second; both must arrive at 10
        // 1111₂ before the single answer line.
        QTest::newRow("groups of four to base 2") << Fields{"2F", "16", "", "", "", "2"} << false
                                                  << QStringLiteral(R"x(Перевод 2F₁₆ в систему с основанием 2.
Общий способ: через десятичную систему.
Из системы 16 в десятичную: каждая цифра умножается на 16 в степени своего разряда, произведения складываются.
Цифры-буквы: F (15).
2F₁₆ = 2·16¹ + 15·16⁰ = 2·16 + 15·1 = 32 + 15 = 47₁₀.
Из десятичной системы в систему 2: делим на 2, пока число не меньше 2; последнее частное — первая цифра, за ним остатки снизу вверх.
47 : 2 = 23, остаток 1.
23 : 2 = 11, остаток 1.
11 : 2 =  5, остаток 1.
 5 : 2 =  2, остаток 1.
 2 : 2 =  1, остаток 0.
1 < 2: деление закончено.
Последнее частное 1, за ним остатки снизу вверх: 10 1111₂.
Быстрый способ: через двоичную систему, группами цифр.
Каждая цифра системы 16 заменяется тетрадой, четырьмя двоичными цифрами:
2 → 0010, F → 1111.
2F₁₆ = 0010 1111₂ = 10 1111₂ (ведущие нули отброшены).
Ответ: 2F₁₆ = 10 1111₂.)x");
        // English text of the way from base 2 to base 8. The cut starts from the right, because
        // the places of a base 8 digit are counted from the units; for 101111 this gives 101 and
        // 111, so 5 and 7.
        QTest::newRow("groups of three from base 2, English")
            << Fields{"101111", "2", "", "", "", "8"} << true
            << QStringLiteral(R"x(Converting 10 1111₂ to base 8.
The general way: through base 10.
Base 2 to base 10: each digit times 2 to the power of its place, the products added up.
10 1111₂ = 1·2⁵ + 0·2⁴ + 1·2³ + 1·2² + 1·2¹ + 1·2⁰ = 1·32 + 0·16 + 1·8 + 1·4 + 1·2 + 1·1 = 32 + 0 + 8 + 4 + 2 + 1 = 47₁₀.
Base 10 to base 8: divide by 8 while the number is at least 8; the last quotient is the first digit, then the remainders from last to first.
47 ÷ 8 = 5, remainder 7.
5 < 8: the division stops.
The last quotient 5, then the remainders from last to first: 57₈.
The quicker way: through base 2, in groups of bits.
The bits are cut into groups of three from the right, each group one base-8 digit:
101 111: 101 → 5, 111 → 7.
10 1111₂ = 57₈.
Answer: 10 1111₂ = 57₈.)x");
        // Russian text of 47 in base 8. Here the last quotient 5 and the only remainder 7 are the
        // two digits of the answer, so swapping their order would give 75, which the check, 5·8 +
        // 7 = 47, is there to show.
        QTest::newRow("check of a conversion") << Fields{"47", "10", "", "", "", "8"} << false
                                               << QStringLiteral(R"x(Перевод 47₁₀ в систему с основанием 8.
Из десятичной системы в систему 8: делим на 8, пока число не меньше 8; последнее частное — первая цифра, за ним остатки снизу вверх.
47 : 8 = 5, остаток 7.
5 < 8: деление закончено.
Последнее частное 5, за ним остатки снизу вверх: 57₈.
Проверка: ответ обратно в десятичную систему, должно получиться 47.
57₈ = 5·8¹ + 7·8⁰ = 5·8 + 7·1 = 40 + 7 = 47₁₀ ✓.
Ответ: 47₁₀ = 57₈.)x");
        // English text of the sum with letters. Each place names the digits first and their values
        // after them, A + E + 1 = 10 + 14 + 1, and the carry stands last in both forms.
        QTest::newRow("column sum in base 16, English")
            << Fields{"9AF", "16", "+", "FE7", "16", "16"} << true
            << QStringLiteral(R"x(Calculating 9AF₁₆ + FE7₁₆, the answer in base 16.
The first number to base 10:
Letter digits: A (10), F (15).
9AF₁₆ = 9·16² + 10·16¹ + 15·16⁰ = 9·256 + 10·16 + 15·1 = 2304 + 160 + 15 = 2479₁₀.
The second number to base 10:
Letter digits: F (15), E (14).
FE7₁₆ = 15·16² + 14·16¹ + 7·16⁰ = 15·256 + 14·16 + 7·1 = 3840 + 224 + 7 = 4071₁₀.
The operation in base 10: 2479 + 4071 = 6550.
The result to base 16: divide by 16 while the number is at least 16; the last quotient is the first digit, then the remainders from last to first.
6550 ÷ 16 = 409, remainder 6.
 409 ÷ 16 =  25, remainder 9.
  25 ÷ 16 =   1, remainder 9.
1 < 16: the division stops.
The last quotient 1, then the remainders from last to first: 1996₁₆.
In columns, every number in base 16.
  111
   9AF
+  FE7
──────
  1996
Place 0: F + 7 = 15 + 7 = 22; 22 ≥ 16, 22 − 16 = 6: write 6, carry 1.
Place 1: A + E + 1 = 10 + 14 + 1 = 25; 25 ≥ 16, 25 − 16 = 9: write 9, carry 1.
Place 2: 9 + F + 1 = 9 + 15 + 1 = 25; 25 ≥ 16, 25 − 16 = 9: write 9, carry 1.
Place 3: only the carry 1 is left: write 1.
Answer: 9AF₁₆ + FE7₁₆ = 1996₁₆.)x");
        // Russian text of 11 + 6 in base 2. Place 3 has a digit only in the first number but
        // receives a carry, so it is added as 1 + 1; the wording that there is nothing to add is
        // for a place with neither a second digit nor a carry.
        QTest::newRow("column sum in base 2 with a last carry")
            << Fields{"1011", "2", "+", "110", "2", "2"} << false
            << QStringLiteral(R"x(Вычисление 1011₂ + 110₂ с ответом в системе 2.
Первое число в десятичную систему:
1011₂ = 1·2³ + 0·2² + 1·2¹ + 1·2⁰ = 1·8 + 0·4 + 1·2 + 1·1 = 8 + 0 + 2 + 1 = 11₁₀.
Второе число в десятичную систему:
110₂ = 1·2² + 1·2¹ + 0·2⁰ = 1·4 + 1·2 + 0·1 = 4 + 2 + 0 = 6₁₀.
Действие в десятичной системе: 11 + 6 = 17.
Результат в систему 2: делим на 2, пока число не меньше 2; последнее частное — первая цифра, за ним остатки снизу вверх.
17 : 2 = 8, остаток 1.
 8 : 2 = 4, остаток 0.
 4 : 2 = 2, остаток 0.
 2 : 2 = 1, остаток 0.
1 < 2: деление закончено.
Последнее частное 1, за ним остатки снизу вверх: 1 0001₂.
Столбиком, все числа в системе 2.
  1 11
    1011
+    110
────────
  1 0001
Разряд 0: 1 + 0 = 1: пишем 1.
Разряд 1: 1 + 1 = 2 = 10₂: пишем 0, 1 в уме.
Разряд 2: 0 + 1 + 1 = 2 = 10₂: пишем 0, 1 в уме.
Разряд 3: 1 + 1 = 2 = 10₂: пишем 0, 1 в уме.
Разряд 4: остался перенос 1: пишем 1.
Ответ: 1011₂ + 110₂ = 1 0001₂.)x");
        // English text of the borrow through six zeros. The list of places ends in "2 and 1"
        // without a comma before "and". Places 1 to 6 hold the ones left by the borrow and have
        // nothing beneath them, so each is simply written down.
        QTest::newRow("borrow across six zeros in base 2, English")
            << Fields{"10000000", "2", "-", "1", "2", "2"} << true
            << QStringLiteral(R"x(Calculating 1000 0000₂ − 1₂, the answer in base 2.
The first number to base 10:
1000 0000₂ = 1·2⁷ + 0·2⁶ + 0·2⁵ + 0·2⁴ + 0·2³ + 0·2² + 0·2¹ + 0·2⁰ = 1·128 + 0·64 + 0·32 + 0·16 + 0·8 + 0·4 + 0·2 + 0·1 = 128 + 0 + 0 + 0 + 0 + 0 + 0 + 0 = 128₁₀.
The second number to base 10:
1₂ = 1·2⁰ = 1·1 = 1₁₀.
The operation in base 10: 128 − 1 = 127.
The result to base 2: divide by 2 while the number is at least 2; the last quotient is the first digit, then the remainders from last to first.
127 ÷ 2 = 63, remainder 1.
 63 ÷ 2 = 31, remainder 1.
 31 ÷ 2 = 15, remainder 1.
 15 ÷ 2 =  7, remainder 1.
  7 ÷ 2 =  3, remainder 1.
  3 ÷ 2 =  1, remainder 1.
1 < 2: the division stops.
The last quotient 1, then the remainders from last to first: 111 1111₂.
In columns, every number in base 2.
  0111 111
  ·
  1000 0000
−         1
───────────
   111 1111
Place 0: 0 < 1, borrow from the nearest non-zero digit, 1 in place 7, which becomes 0; the zeros in places 6, 5, 4, 3, 2 and 1 become 1; place 0 gets 0 + 2 = 2. 2 − 1 = 1: write 1.
Place 1: nothing to subtract: write 1.
Place 2: nothing to subtract: write 1.
Place 3: nothing to subtract: write 1.
Place 4: nothing to subtract: write 1.
Place 5: nothing to subtract: write 1.
Place 6: nothing to subtract: write 1.
Place 7: nothing to subtract: write 0.
Leading zeros dropped: 111 1111.
Answer: 1000 0000₂ − 1₂ = 111 1111₂.)x");
        // English text of the longest working in the table. The heading announces running sums
        // because there are more than two products, and the first addition already uses the second
        // product, 1 1111 1110, as its upper number. Every later addition takes the result line of
        // the one before as its lower number.
        QTest::newRow("eight partial products as running sums, English")
            << Fields{"11111111", "2", "*", "11111111", "2", "2"} << true
            << QStringLiteral(R"x(Calculating 1111 1111₂ × 1111 1111₂, the answer in base 2.
The first number to base 10:
1111 1111₂ = 1·2⁷ + 1·2⁶ + 1·2⁵ + 1·2⁴ + 1·2³ + 1·2² + 1·2¹ + 1·2⁰ = 1·128 + 1·64 + 1·32 + 1·16 + 1·8 + 1·4 + 1·2 + 1·1 = 128 + 64 + 32 + 16 + 8 + 4 + 2 + 1 = 255₁₀.
The second number to base 10:
1111 1111₂ = 1·2⁷ + 1·2⁶ + 1·2⁵ + 1·2⁴ + 1·2³ + 1·2² + 1·2¹ + 1·2⁰ = 1·128 + 1·64 + 1·32 + 1·16 + 1·8 + 1·4 + 1·2 + 1·1 = 128 + 64 + 32 + 16 + 8 + 4 + 2 + 1 = 255₁₀.
The operation in base 10: 255 · 255 = 65025.
The result to base 2: divide by 2 while the number is at least 2; the last quotient is the first digit, then the remainders from last to first.
65025 ÷ 2 = 32512, remainder 1.
32512 ÷ 2 = 16256, remainder 0.
16256 ÷ 2 =  8128, remainder 0.
 8128 ÷ 2 =  4064, remainder 0.
 4064 ÷ 2 =  2032, remainder 0.
 2032 ÷ 2 =  1016, remainder 0.
 1016 ÷ 2 =   508, remainder 0.
  508 ÷ 2 =   254, remainder 0.
  254 ÷ 2 =   127, remainder 0.
  127 ÷ 2 =    63, remainder 1.
   63 ÷ 2 =    31, remainder 1.
   31 ÷ 2 =    15, remainder 1.
   15 ÷ 2 =     7, remainder 1.
    7 ÷ 2 =     3, remainder 1.
    3 ÷ 2 =     1, remainder 1.
1 < 2: the division stops.
The last quotient 1, then the remainders from last to first: 1111 1110 0000 0001₂.
In columns, every number in base 2.
            1111 1111
×           1111 1111
─────────────────────
            1111 1111
+         1 1111 111
+        11 1111 11
+       111 1111 1
+      1111 1111
+    1 1111 111
+   11 1111 11
+  111 1111 1
─────────────────────
  1111 1110 0000 0001
Partial products:
1111 1111 · 1 = 1111 1111: times 1 gives the number itself.
1111 1111 · 1 = 1111 1111: times 1 gives the number itself.
Written shifted left by 1: 1 1111 1110.
1111 1111 · 1 = 1111 1111: times 1 gives the number itself.
Written shifted left by 2: 11 1111 1100.
1111 1111 · 1 = 1111 1111: times 1 gives the number itself.
Written shifted left by 3: 111 1111 1000.
1111 1111 · 1 = 1111 1111: times 1 gives the number itself.
Written shifted left by 4: 1111 1111 0000.
1111 1111 · 1 = 1111 1111: times 1 gives the number itself.
Written shifted left by 5: 1 1111 1110 0000.
1111 1111 · 1 = 1111 1111: times 1 gives the number itself.
Written shifted left by 6: 11 1111 1100 0000.
1111 1111 · 1 = 1111 1111: times 1 gives the number itself.
Written shifted left by 7: 111 1111 1000 0000.
More than two partial products: each is added in turn to the sum of those before it:
  11 1111 11
   1 1111 1110
+    1111 1111
──────────────
  10 1111 1101
Place 0: 0 + 1 = 1: write 1.
Place 1: 1 + 1 = 2 = 10₂: write 0, carry 1.
Place 2: 1 + 1 + 1 = 3 = 11₂: write 1, carry 1.
Place 3: 1 + 1 + 1 = 3 = 11₂: write 1, carry 1.
Place 4: 1 + 1 + 1 = 3 = 11₂: write 1, carry 1.
Place 5: 1 + 1 + 1 = 3 = 11₂: write 1, carry 1.
Place 6: 1 + 1 + 1 = 3 = 11₂: write 1, carry 1.
Place 7: 1 + 1 + 1 = 3 = 11₂: write 1, carry 1.
Place 8: 1 + 1 = 2 = 10₂: write 0, carry 1.
Place 9: only the carry 1 is left: write 1.
  111 1111 1
   11 1111 1100
+  10 1111 1101
───────────────
  110 1111 1001
Place 0: 0 + 1 = 1: write 1.
Place 1: 0 + 0 = 0: write 0.
Place 2: 1 + 1 = 2 = 10₂: write 0, carry 1.
Place 3: 1 + 1 + 1 = 3 = 11₂: write 1, carry 1.
Place 4: 1 + 1 + 1 = 3 = 11₂: write 1, carry 1.
Place 5: 1 + 1 + 1 = 3 = 11₂: write 1, carry 1.
Place 6: 1 + 1 + 1 = 3 = 11₂: write 1, carry 1.
Place 7: 1 + 1 + 1 = 3 = 11₂: write 1, carry 1.
Place 8: 1 + 0 + 1 = 2 = 10₂: write 0, carry 1.
Place 9: 1 + 1 + 1 = 3 = 11₂: write 1, carry 1.
Place 10: only the carry 1 is left: write 1.
  1111 1111
   111 1111 1000
+  110 1111 1001
────────────────
  1110 1111 0001
Place 0: 0 + 1 = 1: write 1.
Place 1: 0 + 0 = 0: write 0.
Place 2: 0 + 0 = 0: write 0.
Place 3: 1 + 1 = 2 = 10₂: write 0, carry 1.
Place 4: 1 + 1 + 1 = 3 = 11₂: write 1, carry 1.
Place 5: 1 + 1 + 1 = 3 = 11₂: write 1, carry 1.
Place 6: 1 + 1 + 1 = 3 = 11₂: write 1, carry 1.
Place 7: 1 + 1 + 1 = 3 = 11₂: write 1, carry 1.
Place 8: 1 + 0 + 1 = 2 = 10₂: write 0, carry 1.
Place 9: 1 + 1 + 1 = 3 = 11₂: write 1, carry 1.
Place 10: 1 + 1 + 1 = 3 = 11₂: write 1, carry 1.
Place 11: only the carry 1 is left: write 1.
  1 1111 111
    1111 1111 0000
+   1110 1111 0001
──────────────────
  1 1110 1110 0001
Place 0: 0 + 1 = 1: write 1.
Place 1: 0 + 0 = 0: write 0.
Place 2: 0 + 0 = 0: write 0.
Place 3: 0 + 0 = 0: write 0.
Place 4: 1 + 1 = 2 = 10₂: write 0, carry 1.
Place 5: 1 + 1 + 1 = 3 = 11₂: write 1, carry 1.
Place 6: 1 + 1 + 1 = 3 = 11₂: write 1, carry 1.
Place 7: 1 + 1 + 1 = 3 = 11₂: write 1, carry 1.
Place 8: 1 + 0 + 1 = 2 = 10₂: write 0, carry 1.
Place 9: 1 + 1 + 1 = 3 = 11₂: write 1, carry 1.
Place 10: 1 + 1 + 1 = 3 = 11₂: write 1, carry 1.
Place 11: 1 + 1 + 1 = 3 = 11₂: write 1, carry 1.
Place 12: only the carry 1 is left: write 1.
  11 1111 11
   1 1111 1110 0000
+  1 1110 1110 0001
───────────────────
  11 1110 1100 0001
Place 0: 0 + 1 = 1: write 1.
Place 1: 0 + 0 = 0: write 0.
Place 2: 0 + 0 = 0: write 0.
Place 3: 0 + 0 = 0: write 0.
Place 4: 0 + 0 = 0: write 0.
Place 5: 1 + 1 = 2 = 10₂: write 0, carry 1.
Place 6: 1 + 1 + 1 = 3 = 11₂: write 1, carry 1.
Place 7: 1 + 1 + 1 = 3 = 11₂: write 1, carry 1.
Place 8: 1 + 0 + 1 = 2 = 10₂: write 0, carry 1.
Place 9: 1 + 1 + 1 = 3 = 11₂: write 1, carry 1.
Place 10: 1 + 1 + 1 = 3 = 11₂: write 1, carry 1.
Place 11: 1 + 1 + 1 = 3 = 11₂: write 1, carry 1.
Place 12: 1 + 1 + 1 = 3 = 11₂: write 1, carry 1.
Place 13: only the carry 1 is left: write 1.
  111 1111 1
   11 1111 1100 0000
+  11 1110 1100 0001
────────────────────
  111 1110 1000 0001
Place 0: 0 + 1 = 1: write 1.
Place 1: 0 + 0 = 0: write 0.
Place 2: 0 + 0 = 0: write 0.
Place 3: 0 + 0 = 0: write 0.
Place 4: 0 + 0 = 0: write 0.
Place 5: 0 + 0 = 0: write 0.
Place 6: 1 + 1 = 2 = 10₂: write 0, carry 1.
Place 7: 1 + 1 + 1 = 3 = 11₂: write 1, carry 1.
Place 8: 1 + 0 + 1 = 2 = 10₂: write 0, carry 1.
Place 9: 1 + 1 + 1 = 3 = 11₂: write 1, carry 1.
Place 10: 1 + 1 + 1 = 3 = 11₂: write 1, carry 1.
Place 11: 1 + 1 + 1 = 3 = 11₂: write 1, carry 1.
Place 12: 1 + 1 + 1 = 3 = 11₂: write 1, carry 1.
Place 13: 1 + 1 + 1 = 3 = 11₂: write 1, carry 1.
Place 14: only the carry 1 is left: write 1.
  1111 1111
   111 1111 1000 0000
+  111 1110 1000 0001
─────────────────────
  1111 1110 0000 0001
Place 0: 0 + 1 = 1: write 1.
Place 1: 0 + 0 = 0: write 0.
Place 2: 0 + 0 = 0: write 0.
Place 3: 0 + 0 = 0: write 0.
Place 4: 0 + 0 = 0: write 0.
Place 5: 0 + 0 = 0: write 0.
Place 6: 0 + 0 = 0: write 0.
Place 7: 1 + 1 = 2 = 10₂: write 0, carry 1.
Place 8: 1 + 0 + 1 = 2 = 10₂: write 0, carry 1.
Place 9: 1 + 1 + 1 = 3 = 11₂: write 1, carry 1.
Place 10: 1 + 1 + 1 = 3 = 11₂: write 1, carry 1.
Place 11: 1 + 1 + 1 = 3 = 11₂: write 1, carry 1.
Place 12: 1 + 1 + 1 = 3 = 11₂: write 1, carry 1.
Place 13: 1 + 1 + 1 = 3 = 11₂: write 1, carry 1.
Place 14: 1 + 1 + 1 = 3 = 11₂: write 1, carry 1.
Place 15: only the carry 1 is left: write 1.
Answer: 1111 1111₂ × 1111 1111₂ = 1111 1110 0000 0001₂.)x");
        // With every base equal to 10 there is neither a ladder nor a column drawing; the
        // operation is the whole working. The field's zero still has to be explained, since 8 is
        // below 10 and one division gives quotient 0 and remainder 8, shown as 08.
        QTest::newRow("all in base 10, the field's zero, English")
            << Fields{"5", "10", "+", "3", "10", "10"} << true
            << QStringLiteral(R"x(Calculating 5₁₀ + 3₁₀, the answer in base 10.
The first number is already in base 10: 5₁₀.
The second number is already in base 10: 3₁₀.
The operation in base 10: 5 + 3 = 8.
In the Result field: 08, because the program always divides at least once (8 ÷ 10 = 0, remainder 8) and writes the last quotient, 0, first.
Answer: 5₁₀ + 3₁₀ = 8₁₀.)x");
        // Russian text of the all-decimal sum. The zero in the result field depends on the answer
        // being below its base, not on a change of base, which is why this sentence appears even
        // where nothing is converted.
        QTest::newRow("all in base 10, the field's zero")
            << Fields{"5", "10", "+", "3", "10", "10"} << false
            << QStringLiteral(R"x(Вычисление 5₁₀ + 3₁₀ с ответом в системе 10.
Первое число уже в десятичной системе: 5₁₀.
Второе число уже в десятичной системе: 3₁₀.
Действие в десятичной системе: 5 + 3 = 8.
В поле «Получилось»: 08, потому что программа всегда делит хотя бы один раз (8 : 10 = 0, остаток 8) и пишет последнее частное, 0, первым.
Ответ: 5₁₀ + 3₁₀ = 8₁₀.)x");
    }

    // Runs once for each row of textOfEachWay_data. The row's fields are turned into a working,
    // the working into lines in the chosen language, and what remains without the drawings is
    // joined and compared as one string. A single changed space or sign therefore fails the row.
    void textOfEachWay() {
        QFETCH(Fields, fields);
        QFETCH(bool, english);
        QFETCH(QString, expected);
        // workingOf gives something that may be empty, so it is tested before it is dereferenced.
        // A failed QVERIFY2 leaves the test function at once, which keeps the code below from
        // reading a working that does not exist.
        const auto worked = workingOf(fields);
        QVERIFY2(worked, "the run has a working");
        // The sentences; the drawings of the divisions beside them are held below.
        QList<workingtext::Line> sentences;
        // isDrawing sorts out the pictures of the repeated division only. The column drawings of
        // sums, differences and products stay among the sentences, as the expected texts show, so
        // they are compared here and nowhere else in this class.
        for (const auto& line : workingtext::lines(*worked, english ? Language::English : Language::Russian))
            if (!workingtext::isDrawing(line))
                sentences << line;
        // The kept lines are put into one plain text before the comparison, so their order and the
        // breaks between them are tested along with their words.
        const QString text = workingtext::plainText(sentences);
        // The comparison is done by hand so that a failure prints the complete text that was
        // produced, starting on a line of its own. With texts of many lines this can be set beside
        // the expected literal, or copied from, far more easily than a shortened difference.
        QVERIFY2(text == expected, qPrintable(QStringLiteral("\n") + text));
    }

    // The repeated division drawn as the exercise book draws it, between the stage that says what it does
    // and the sentences of its divisions: as a staircase where it is narrow enough for the window, each
    // division beside the quotient of the one before; a longer one as a table of dividends, quotients and
    // remainders. The plain text lines its columns up for a fixed-width font, "│" for the bars and "─"
    // for the rules.
    void divisionDrawn_data() {
        // These columns repeat the names and types used by textOfEachWay_data, but expected now
        // holds only the drawing. A staircase has no words in it, so the language of a row should
        // make no difference to its picture.
        QTest::addColumn<Fields>("fields");
        QTest::addColumn<bool>("english");
        QTest::addColumn<QString>("expected");
        // Each division starts one row lower and one column further right, at the quotient of the
        // one before: 47 − 46 = 1, 23 − 22 = 1, 11 − 10 = 1, 5 − 4 = 1, 2 − 2 = 0. A column is as
        // wide as its widest entry, minus sign included, which explains the space before 47 and
        // the gap before the divisors. The last quotient, 1, has no divisor beside it.
        QTest::newRow("47 to base 2, a staircase")
            << Fields{"47", "10", "", "", "", "2"} << false << QStringLiteral(R"x( 47 │   2
    ├────
−46 │  23 │   2
───       ├────
  1   −22 │  11 │  2
      ───       ├───
        1   −10 │  5 │  2
            ───      ├───
              1   −4 │  2 │ 2
                  ──      ├──
                   1   −2 │ 1
                       ──
                        0)x");
        // One division only, so there is a single step: 15·16 = 240 and 255 − 240 = 15. The
        // drawing keeps both 15s in decimal, where the sentences call them F (15). The rule under
        // the product is as long as −240 with its sign.
        QTest::newRow("255 to base 16, one division")
            << Fields{"255", "10", "", "", "", "16"} << true << QStringLiteral(R"x( 255 │ 16
     ├───
−240 │ 15
────
  15)x");
        // Both numbers are decimal, so the only division to draw is that of the result, 5·3 = 15,
        // not of 5 or 3. It runs 15, 7, 3, 1 with remainder 1 each time, which gives 1111₂, and
        // the columns grow narrower as the numbers do.
        QTest::newRow("the result of a calculation")
            << Fields{"5", "10", "*", "3", "10", "2"} << false << QStringLiteral(R"x( 15 │  2
    ├───
−14 │  7 │  2
───      ├───
  1   −6 │  3 │ 2
      ──      ├──
       1   −2 │ 1
           ──
            1)x");
    }

    // Picks the staircase rows out of the complete list of lines and remembers where the first one
    // stood. Both things are needed: the rows are compared as a picture, and the position shows
    // that the picture sits between the right sentences.
    void divisionDrawn() {
        QFETCH(Fields, fields);
        QFETCH(bool, english);
        QFETCH(QString, expected);
        // As in textOfEachWay, an empty working ends the row here, before it is dereferenced.
        const auto worked = workingOf(fields);
        QVERIFY(worked);
        // The list is kept as a whole, not filtered while it is read, because the neighbours of
        // the drawing are looked up in it by index further down.
        const auto lines = workingtext::lines(*worked, english ? Language::English : Language::Russian);
        // −1 means that no staircase row has been met yet. An index cannot be negative, so it
        // cannot be confused with a row found at position 0.
        qsizetype first = -1;
        QList<workingtext::Line> drawn;
        for (qsizetype i = 0; i < lines.size(); ++i)
            if (lines[i].kind == workingtext::Line::Kind::Staircase) {
                // Only the first match sets the index; later rows leave it alone. For this, first
                // is tested for being negative and otherwise assigned to itself.
                first = first < 0 ? i : first;
                drawn << lines[i];
            }
        // The test is for above 0, not merely for found, because the line before the drawing is
        // read below. A drawing at position 0 would have no line before it, and the index would be
        // −1.
        QVERIFY2(first > 0, "a staircase");
        const QString text = workingtext::plainText(drawn);
        // The actual drawing is printed on failure, beginning on a fresh line so that its first
        // row is not pushed sideways by the message and the columns can still be compared by eye.
        QVERIFY2(text == expected, qPrintable(QStringLiteral("\n") + text));
        // Right after the stage that tells of the division, the sentences of its divisions after it.
        QCOMPARE(lines[first - 1].kind, workingtext::Line::Kind::Stage);
        // first plus the number of drawn rows is the line after the drawing only if those rows are
        // unbroken. A single foreign line among them would move this index back onto a staircase
        // row, and the comparison with Step would fail, so the check also guards against a split
        // drawing.
        QCOMPARE(lines[first + drawn.size()].kind, workingtext::Line::Kind::Step);
    }

    // The cells of 47 to base 2: the corner's bar and the rule under the divisor, the product's rule,
    // the remainders boxed and read from the last quotient up.
    void staircaseCells() {
        // Calls the conversion directly with the three texts, number, base and target, since this
        // test needs no form fields. The case is the one drawn in divisionDrawn, so the cells can
        // be followed in that picture.
        const auto worked = working::conversion(u"47", u"10", u"2");
        QVERIFY(worked);
        QList<workingtext::Line> rows;
        // The horizontal rules are lines of their own for the plain text. They are left out here
        // so that a row index counts rows of numbers only; the same rules are found again as the
        // RuleUnder flag of the cells above them.
        for (const auto& line : workingtext::lines(*worked, Language::Russian))
            if (line.kind == workingtext::Line::Kind::Staircase && !line.rule)
                rows << line;
        // The exact count is needed before any cell is indexed. With divisions counted from 0,
        // division d has its dividend at row d, column d, its divisor to the right of that, its
        // product one row below the dividend and its remainder two rows below. Five divisions thus
        // end at row 6.
        QCOMPARE(rows.size(), 7); // five divisions, the last quotient's row, the last remainder's
        using L = workingtext::Line;
        // Packs a cell's text, its edge flags and its reading number into one string, so that one
        // comparison covers all three and a failure shows them together. −1 as the reading number
        // stands for a cell that is not a digit of the answer.
        const auto cell = [&](int r, int c) -> QString {
            return rows[r].cells[c] + u'/' + QString::number(rows[r].edges[c]) + u'/' +
                   QString::number(rows[r].reading[c]);
        };
        // The first dividend has no edges at all: the bar between it and the divisor belongs to
        // the divisor's cell, as the edge before it. If both cells carried the bar, it could be
        // drawn twice.
        QCOMPARE(cell(0, 0), QStringLiteral("47/0/-1"));
        // The divisor has both lines of the corner, the bar on its left and the rule beneath. The
        // expected number is built from the flags themselves, so the test holds whatever values
        // they are given.
        QCOMPARE(cell(0, 1), QStringLiteral("2/%1/-1").arg(L::BarBefore | L::RuleUnder));
        // The product carries the subtraction rule under it. Its minus is the typographic sign,
        // part of the cell's text, so a plain hyphen would not compare equal.
        QCOMPARE(cell(1, 0), QStringLiteral("−46/%1/-1").arg(L::RuleUnder));
        // 23 is both the quotient of the first division and the dividend of the second. It has the
        // bar on its left from the first, no rule under it, and no box, since only the last
        // quotient is a digit of the answer.
        QCOMPARE(cell(1, 1), QStringLiteral("23/%1/-1").arg(L::BarBefore));
        // The remainder of the first division is the units digit, so it is read last: number 5 of
        // the six digits 0 to 5. In general the remainder of division d has reading number 5 − d
        // here.
        QCOMPARE(cell(2, 0), QStringLiteral("1/%1/5").arg(L::Boxed));
        // The last quotient is the leading digit of the answer and gets reading number 0. It is
        // the one boxed cell that also has a bar, because it still stands to the right of its
        // division's corner.
        QCOMPARE(cell(5, 5), QStringLiteral("1/%1/0").arg(L::BarBefore | L::Boxed));
        // The last remainder, 2 − 2 = 0, is read directly after the last quotient. A zero is a
        // digit of the answer like any other and must be boxed too.
        QCOMPARE(cell(6, 4), QStringLiteral("0/%1/1").arg(L::Boxed));
        // Read in order, the boxed digits give the answer: 101111.
        QMap<int, QString> read;
        // The rows are scanned from top to bottom, which meets the digits in nearly the opposite
        // order to the answer. The map sorts them by their reading number, so the order of the
        // scan does not matter. Two cells with the same number would overwrite each other and
        // leave the result a digit short.
        for (const auto& row : rows)
            for (qsizetype c = 0; c < row.cells.size(); ++c)
                if (row.reading[c] >= 0) {
                    // A bit test and not an equality, because the last quotient has the bar flag
                    // beside the box flag. The box and the reading number have to agree, or the
                    // picture would mark other digits than the answer uses.
                    QVERIFY2(row.edges[c] & L::Boxed, "a digit read is boxed");
                    read[row.reading[c]] = row.cells[c];
                }
        // QMap returns its values in the order of their keys: 0 gives the last quotient 1, 1 gives
        // the last remainder 0, and 2 to 5 give the four ones above it.
        QCOMPARE(read.values().join(QString()), QStringLiteral("101111"));
    }

    // Too wide for a staircase: 29 and 27 divisions, a table with its headings, every remainder boxed and
    // read from the bottom up after the last quotient, its columns lined up in the plain text.
    void longDivisionAsTable_data() {
        // Besides the fields and the language, a row gives the number of divisions, the heading
        // line, the first line of numbers and the answer's digits without spaces. The table
        // between these is not spelled out; it is covered by the row count, the position of the
        // bars and the digits read back.
        QTest::addColumn<Fields>("fields");
        QTest::addColumn<bool>("english");
        QTest::addColumn<int>("divisions");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("firstRow");
        QTest::addColumn<QString>("answer");
        // 999999999 lies between 2²⁹ and 2³⁰, so its binary form has 30 digits, and 29 divisions
        // are needed before the quotient falls below 2. The first is 2·499999999 + 1. The columns
        // are as wide as the longer of heading and numbers: nine characters for the first two,
        // seven for the remainder.
        QTest::newRow("999999999 to base 2") << Fields{"999999999", "10", "", "", "", "2"} << false << 29
                                             << QStringLiteral("Делимое   │ Частное   │ Остаток")
                                             << QStringLiteral("999999999 │ 499999999 │       1")
                                             << QStringLiteral("111011100110101100100111111111");
        // FFFFFFF is 2²⁸ − 1 = 268435455, which takes 27 divisions and gives 28 ones. The table
        // belongs to the decimal stage of the working, since the way through groups of bits has no
        // divisions to draw. The English heading for the remainder is nine letters long, so its
        // column is wider than in Russian.
        QTest::newRow("FFFFFFF₁₆ to base 2, through 10, English")
            << Fields{"FFFFFFF", "16", "", "", "", "2"} << true << 27
            << QStringLiteral("Dividend  │ Quotient  │ Remainder")
            << QStringLiteral("268435455 │ 134217727 │         1")
            << QStringLiteral("1111111111111111111111111111");
    }

    // Checks the table in three ways: its shape through the number of rows and the bars, its text
    // through the heading and first row, and its meaning by putting the answer together again from
    // the cells marked for reading.
    void longDivisionAsTable() {
        QFETCH(Fields, fields);
        QFETCH(bool, english);
        QFETCH(int, divisions);
        QFETCH(QString, heading);
        QFETCH(QString, firstRow);
        QFETCH(QString, answer);
        // The fields pass through the same entry point as in the other table-driven tests, so the
        // choice of a table over a staircase is tested on a complete working and not on a list of
        // divisions made for the purpose.
        const auto worked = workingOf(fields);
        QVERIFY(worked);
        QList<workingtext::Line> drawn;
        for (const auto& line :
             workingtext::lines(*worked, english ? Language::English : Language::Russian)) {
            // Tested for every line and not only for the table's, so that a working which drew the
            // division both ways would fail.
            QVERIFY2(line.kind != workingtext::Line::Kind::Staircase, "no staircase");
            if (line.kind == workingtext::Line::Kind::DivisionTable)
                drawn << line;
        }
        // The headings, their rule, a row a division.
        QCOMPARE(drawn.size(), divisions + 2);
        QCOMPARE(drawn[0].text, heading);
        // The second row has to be flagged as a rule and also contain the crossing sign, which is
        // what joins the bars above and below it in plain text.
        QVERIFY2(drawn[1].rule && drawn[1].text.contains(u'┼'), qPrintable(drawn[1].text));
        // The numbers begin at index 2, after the heading and the rule. They are aligned to the
        // right of their columns, while the headings start at the left, so the padding differs
        // between the two lines.
        QCOMPARE(drawn[2].text, firstRow);
        // Each row's bars stand under the headings'.
        const auto bars = [](const QString& text) {
            // Collects the positions of the bars in a line. The crossing sign counts as a bar, so
            // that the rule can be measured by the same function as the headings and the numbers.
            // Positions are counted in QChar units, of which the letters, digits and line signs
            // used here take one each.
            QList<qsizetype> at;
            for (qsizetype i = 0; i < text.size(); ++i)
                if (text[i] == u'│' || text[i] == u'┼')
                    at << i;
            return at;
        };
        // Comparing whole lists of positions also compares how many bars there are, so a row with
        // a column missing or added fails as well as one that is shifted. The heading from the
        // test data serves as the measure for all rows.
        for (const auto& row : drawn)
            QCOMPARE(bars(row.text), bars(heading));
        QMap<int, QString> read;
        // All rows are visited, the heading and the rule included. value(c, -1) answers −1 where a
        // row has no reading number for a cell, so such rows are passed over without an index
        // outside the list.
        for (const auto& row : drawn)
            for (qsizetype c = 0; c < row.cells.size(); ++c)
                if (row.reading.value(c, -1) >= 0)
                    read[row.reading[c]] = row.cells[c];
        // One digit for each remainder and one for the last quotient: 29 + 1 = 30 and 27 + 1 = 28.
        // The map keeps one entry for a number, so this also shows that no reading number was
        // given twice.
        QCOMPARE(read.size(), divisions + 1);
        // The values come out in key order, the leading digit first, and are joined without the
        // spaces that group binary numbers in the sentences.
        QCOMPARE(read.values().join(QString()), answer);
        // Column 1 is the quotient, between dividend and remainder. In the last row it is the
        // quotient below the base, which never becomes a dividend and so has to be read from here.
        QCOMPARE(read.value(0), drawn.last().cells[1]); // the last quotient first
    }

    // The copy's HTML keeps each drawing as a table: a cell a number, the bars and rules as borders, the
    // answer's digits boxed.
    void drawingCopiedAsHtmlTable() {
        // 255 in base 16 needs one division, which keeps the table small enough to name its cells
        // in full. Its quotient and remainder are both 15, a fact the count of boxed numbers below
        // relies on.
        const auto worked = working::conversion(u"255", u"10", u"16");
        QVERIFY(worked);
        const auto lines = workingtext::lines(*worked, Language::Russian);
        // html and, further down, copiedText are given the same list of lines, so both forms of
        // the copy are tested on one working.
        const QString page = workingtext::html(lines);
        // Exactly one table means that the rows of the drawing were gathered together and not
        // wrapped one by one. It also ensures that the search for the table in the next step finds
        // something.
        QCOMPARE(page.count(QStringLiteral("<table")), 1);
        // Keeps the page from the table's start to its end, sentences after the table included.
        // What stood before it, the heading and the stage sentence, can no longer satisfy the
        // checks by accident.
        const QString table = page.mid(page.indexOf(QStringLiteral("<table")));
        // The two cells are matched as one piece, so 16 must follow 255 directly in the same row.
        // 255 has no border, while 16 has the left and lower ones, the HTML form of BarBefore and
        // RuleUnder. The order of the style properties is part of the match.
        QVERIFY2(
            table.contains(QStringLiteral("<td style=\"text-align: right\">255</td><td style=\"text-align: "
                                          "right; border-left: 1px solid black; border-bottom: 1px solid "
                                          "black\">16</td>")),
            qPrintable(table));
        // The rule under the product becomes a lower border of its cell. Only the end of the style
        // is matched, just before the number, so what comes earlier in the style is left open
        // here.
        QVERIFY2(table.contains(QStringLiteral("border-bottom: 1px solid black\">−240</td>")),
                 qPrintable(table));
        // Two boxes are expected, one for the last quotient and one for the remainder, the two
        // digits F of the answer in decimal. The box is a span inside the cell and not a border of
        // the cell, which leaves the cell's own borders free for the bar and the rules.
        QCOMPARE(table.count(
                     QStringLiteral("<span style=\"border: 1px solid black; font-weight: bold\">15</span>")),
                 2);
        // The copied text keeps plain spaces: no character a plain editor would show oddly.
        const QString copied = workingtext::copiedText(lines);
        // U+00A0, the no-break space, and U+2060, the word joiner, keep parts of a line together
        // on screen. Neither can be told apart by eye in a failed comparison, so the text is
        // searched for their codes.
        QVERIFY2(!copied.contains(QChar(QChar::Nbsp)) && !copied.contains(QChar(0x2060)), qPrintable(copied));
    }
};

// The guiless main creates a QCoreApplication, so the tests run without a display; nothing here
// may come to need a window or widget. The moc file has to be included after the class because
// Q_OBJECT is used in a source file, not in a header, and the generated code needs to see the full
// class.
QTEST_GUILESS_MAIN(WorkingTextTest)
#include "workingtext_test.moc"
