// SPDX-License-Identifier: MIT
// The working's sentences: the text of each way of working in both languages, no window.

#include "language.h"
#include "numerals.h"
#include "working.h"
#include "workingtext.h"

#include <QString>
#include <QTest>

#include <optional>
#include <string>

namespace {

std::u16string u16(const QString& text) {
    return text.toStdU16String();
}

struct Fields {
    QString first;
    QString firstBase;
    QString operation; // "+", "-", "*"; empty: the converter
    QString second;
    QString secondBase;
    QString resultBase;
};

std::optional<working::Working> workingOf(const Fields& f) {
    if (f.operation.isEmpty())
        return working::conversion(u16(f.first), u16(f.firstBase), u16(f.resultBase));
    const numerals::Operation operation = f.operation == u"+"   ? numerals::Operation::Add
                                          : f.operation == u"-" ? numerals::Operation::Subtract
                                                                : numerals::Operation::Multiply;
    return working::calculation(u16(f.first), u16(f.firstBase), operation, u16(f.second), u16(f.secondBase),
                                u16(f.resultBase));
}

} // namespace

Q_DECLARE_METATYPE(Fields)

class WorkingTextTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each way of working, as a teacher writes it: the worked examples every pupil meets (2F₁₆ = 47₁₀,
    // 47 to base 2 and 8, 1011₂ + 111₂, 1000₂ − 1₂, FF₁₆ · 1F₁₆), checked by hand, in both languages.
    void textOfEachWay_data() {
        QTest::addColumn<Fields>("fields");
        QTest::addColumn<bool>("english");
        QTest::addColumn<QString>("expected");
        QTest::newRow("to 10, Russian") << Fields{"2F", "16", "", "", "", "10"} << false
                                        << QStringLiteral(R"(Перевод 2F₁₆ в систему с основанием 10.
Из системы 16 в десятичную: каждая цифра умножается на 16 в степени своего разряда, произведения складываются.
Цифры-буквы: F (15).
2F₁₆ = 2·16¹ + 15·16⁰ = 32 + 15 = 47₁₀.
Ответ: 2F₁₆ = 47₁₀.)");
        QTest::newRow("division ladder, English")
            << Fields{"255", "10", "", "", "", "16"} << true << QStringLiteral(R"(Converting 255₁₀ to base 16.
Base 10 to base 16: divide by 16 until the quotient is 0.
255 : 16 = 15, remainder 15 (F)
 15 : 16 =  0, remainder 15 (F)
The remainders read from last to first: FF₁₆.
Answer: 255₁₀ = FF₁₆.)");
        QTest::newRow("one division and the panel's zero")
            << Fields{"5", "10", "", "", "", "8"} << false
            << QStringLiteral(R"(Перевод 5₁₀ в систему с основанием 8.
Из десятичной системы в систему 8: делим на 8, пока частное не станет равным 0.
5 : 8 = 0, остаток 5
Остатки записываем в обратном порядке, снизу вверх: 5₈.
Число меньше основания 8, поэтому панель пишет его с ведущим нулём: 05.
Ответ: 5₁₀ = 05₈.)");
        QTest::newRow("through 10") << Fields{"122", "3", "", "", "", "5"} << false
                                    << QStringLiteral(R"(Перевод 122₃ в систему с основанием 5.
Через десятичную систему, в два этапа.
Из системы 3 в десятичную: каждая цифра умножается на 3 в степени своего разряда, произведения складываются.
122₃ = 1·3² + 2·3¹ + 2·3⁰ = 9 + 6 + 2 = 17₁₀.
Из десятичной системы в систему 5: делим на 5, пока частное не станет равным 0.
17 : 5 = 3, остаток 2
 3 : 5 = 0, остаток 3
Остатки записываем в обратном порядке, снизу вверх: 32₅.
Ответ: 122₃ = 32₅.)");
        QTest::newRow("groups of four and three, English")
            << Fields{"2F", "16", "", "", "", "8"} << true << QStringLiteral(R"(Converting 2F₁₆ to base 8.
The general way: through base 10.
Base 16 to base 10: each digit times 16 to the power of its place, the products added up.
Letter digits: F (15).
2F₁₆ = 2·16¹ + 15·16⁰ = 32 + 15 = 47₁₀.
Base 10 to base 8: divide by 8 until the quotient is 0.
47 : 8 = 5, remainder 7
 5 : 8 = 0, remainder 5
The remainders read from last to first: 57₈.
The quicker way: through base 2, in groups of bits.
Each base-16 digit becomes a group of four bits:
2 → 0010, F → 1111
2F₁₆ = 0010 1111₂ = 101111₂ (leading zeros dropped).
The bits are cut into groups of three from the right, each group one base-8 digit:
101 111: 101 → 5, 111 → 7
101111₂ = 57₈.
Answer: 2F₁₆ = 57₈.)");
        QTest::newRow("pairs from base 2 with zeros")
            << Fields{"0011", "2", "", "", "", "4"} << false
            << QStringLiteral(R"(Перевод 0011₂ в систему с основанием 4.
Общий способ: через десятичную систему.
Из системы 2 в десятичную: каждая цифра умножается на 2 в степени своего разряда, произведения складываются.
0011₂ = 0·2³ + 0·2² + 1·2¹ + 1·2⁰ = 0 + 0 + 2 + 1 = 3₁₀.
Из десятичной системы в систему 4: делим на 4, пока частное не станет равным 0.
3 : 4 = 0, остаток 3
Остатки записываем в обратном порядке, снизу вверх: 3₄.
Быстрый способ: через двоичную систему, группами цифр.
Двоичные цифры делим справа налево на пары, каждая пара — одна цифра системы 4:
00 11: 00 → 0, 11 → 3
0011₂ = 3₄ (ведущие нули отброшены).
Число меньше основания 4, поэтому панель пишет его с ведущим нулём: 03.
Ответ: 0011₂ = 03₄.)");
        QTest::newRow("same base, zeros") << Fields{"007", "8", "", "", "", "8"} << false
                                          << QStringLiteral(R"(Перевод 007₈ в систему с основанием 8.
Основание то же, 8: значение числа не меняется.
Панель отбрасывает ведущие нули: 7.
Число меньше основания 8, поэтому панель пишет его с ведущим нулём: 07.
Ответ: 007₈ = 07₈.)");
        QTest::newRow("same base, letters, English")
            << Fields{"ff", "16", "", "", "", "16"} << true << QStringLiteral(R"(Converting ff₁₆ to base 16.
The base is the same, 16: the value does not change.
The panel writes letter digits in upper case: FF.
Answer: ff₁₆ = FF₁₆.)");
        QTest::newRow("column sum in base 2")
            << Fields{"1011", "2", "+", "111", "2", "2"} << false
            << QStringLiteral(R"(Вычисление 1011₂ + 111₂ с ответом в системе 2.
Первое число в десятичную систему:
1011₂ = 1·2³ + 0·2² + 1·2¹ + 1·2⁰ = 8 + 0 + 2 + 1 = 11₁₀.
Второе число в десятичную систему:
111₂ = 1·2² + 1·2¹ + 1·2⁰ = 4 + 2 + 1 = 7₁₀.
Действие в десятичной системе: 11 + 7 = 18.
Результат в систему 2: делим на 2, пока частное не станет равным 0.
18 : 2 = 9, остаток 0
 9 : 2 = 4, остаток 1
 4 : 2 = 2, остаток 0
 2 : 2 = 1, остаток 0
 1 : 2 = 0, остаток 1
Остатки записываем в обратном порядке, снизу вверх: 10010₂.
Столбиком, все числа в системе 2.
переносы:   1111
             1011
          +   111
          = 10010
Разряд 0: 1 + 1 = 10, пишем 0, 1 переносим в разряд 1.
Разряд 1: 1 + 1 + 1 (перенос) = 11, пишем 1, 1 переносим в разряд 2.
Разряд 2: 0 + 1 + 1 (перенос) = 10, пишем 0, 1 переносим в разряд 3.
Разряд 3: 1 + 1 (перенос) = 10, это последний разряд: пишем 10.
Ответ: 1011₂ + 111₂ = 10010₂.)");
        QTest::newRow("column difference in base 2, English")
            << Fields{"1000", "2", "-", "1", "2", "2"} << true
            << QStringLiteral(R"(Calculating 1000₂ − 1₂, the answer in base 2.
The first number to base 10:
1000₂ = 1·2³ + 0·2² + 0·2¹ + 0·2⁰ = 8 + 0 + 0 + 0 = 8₁₀.
The second number to base 10:
1₂ = 1·2⁰ = 1₁₀.
The operation in base 10: 8 − 1 = 7.
The result to base 2: divide by 2 until the quotient is 0.
7 : 2 = 3, remainder 1
3 : 2 = 1, remainder 1
1 : 2 = 0, remainder 1
The remainders read from last to first: 111₂.
In columns, every number in base 2.
borrows:   111
           1000
         −    1
         =  111
Place 0: 0 − 1 is short, borrow 1 from place 1: 10 − 1 = 1.
Place 1: 0 − 1 (lent) is short, borrow 1 from place 2: 10 − 1 (lent) = 1.
Place 2: 0 − 1 (lent) is short, borrow 1 from place 3: 10 − 1 (lent) = 1.
Place 3: 1 − 1 (lent) = 0.
Leading zeros dropped: 111.
Answer: 1000₂ − 1₂ = 111₂.)");
        QTest::newRow("long multiplication in base 16")
            << Fields{"FF", "16", "*", "1F", "16", "16"} << false
            << QStringLiteral(R"(Вычисление FF₁₆ · 1F₁₆ с ответом в системе 16.
Первое число в десятичную систему:
Цифры-буквы: F (15).
FF₁₆ = 15·16¹ + 15·16⁰ = 240 + 15 = 255₁₀.
Второе число в десятичную систему:
Цифры-буквы: F (15).
1F₁₆ = 1·16¹ + 15·16⁰ = 16 + 15 = 31₁₀.
Действие в десятичной системе: 255 · 31 = 7905.
Результат в систему 16: делим на 16, пока частное не станет равным 0.
7905 : 16 = 494, остаток 1
 494 : 16 =  30, остаток 14 (E)
  30 : 16 =   1, остаток 14 (E)
   1 : 16 =   0, остаток 1
Остатки записываем в обратном порядке, снизу вверх: 1EE1₁₆.
Столбиком, все числа в системе 16.
        FF
    ·   1F
       EF1
    +  FF
    = 1EE1
Частичные произведения:
FF · F = EF1.
FF · 1 = FF, сдвиг влево на 1: FF0.
Их сумма: EF1 + FF0 = 1EE1.
Ответ: FF₁₆ · 1F₁₆ = 1EE1₁₆.)");
        QTest::newRow("long multiplication with a zero digit, English")
            << Fields{"11", "2", "*", "101", "2", "2"} << true
            << QStringLiteral(R"(Calculating 11₂ · 101₂, the answer in base 2.
The first number to base 10:
11₂ = 1·2¹ + 1·2⁰ = 2 + 1 = 3₁₀.
The second number to base 10:
101₂ = 1·2² + 0·2¹ + 1·2⁰ = 4 + 0 + 1 = 5₁₀.
The operation in base 10: 3 · 5 = 15.
The result to base 2: divide by 2 until the quotient is 0.
15 : 2 = 7, remainder 1
 7 : 2 = 3, remainder 1
 3 : 2 = 1, remainder 1
 1 : 2 = 0, remainder 1
The remainders read from last to first: 1111₂.
In columns, every number in base 2.
        11
    ·  101
        11
    + 11
    = 1111
Partial products:
11 · 1 = 11.
11 · 0 = 0.
11 · 1 = 11, shifted left by 2: 1100.
Their sum: 11 + 1100 = 1111.
Answer: 11₂ · 101₂ = 1111₂.)");
        QTest::newRow("too big") << Fields{"FFFF", "16", "*", "FFFF", "16", "16"} << false
                                 << QStringLiteral(R"(Вычисление FFFF₁₆ · FFFF₁₆ с ответом в системе 16.
Первое число в десятичную систему:
Цифры-буквы: F (15).
FFFF₁₆ = 15·16³ + 15·16² + 15·16¹ + 15·16⁰ = 61440 + 3840 + 240 + 15 = 65535₁₀.
Второе число в десятичную систему:
Цифры-буквы: F (15).
FFFF₁₆ = 15·16³ + 15·16² + 15·16¹ + 15·16⁰ = 61440 + 3840 + 240 + 15 = 65535₁₀.
Действие в десятичной системе: 65535 · 65535 = 4294836225.
4294836225 больше 2147483647, самого большого ответа, который показывает калькулятор.
Ответ: «Слишком большой ответ».)");
        QTest::newRow("too big, English")
            << Fields{"FFFF", "16", "*", "FFFF", "16", "16"} << true
            << QStringLiteral(R"(Calculating FFFF₁₆ · FFFF₁₆, the answer in base 16.
The first number to base 10:
Letter digits: F (15).
FFFF₁₆ = 15·16³ + 15·16² + 15·16¹ + 15·16⁰ = 61440 + 3840 + 240 + 15 = 65535₁₀.
The second number to base 10:
Letter digits: F (15).
FFFF₁₆ = 15·16³ + 15·16² + 15·16¹ + 15·16⁰ = 61440 + 3840 + 240 + 15 = 65535₁₀.
The operation in base 10: 65535 · 65535 = 4294836225.
4294836225 is above 2147483647, the largest answer the calculator shows.
Answer: “Very big answer”.)");
        QTest::newRow("a decimal number beside another base, English")
            << Fields{"FF", "16", "+", "1", "10", "16"} << true
            << QStringLiteral(R"(Calculating FF₁₆ + 1₁₀, the answer in base 16.
The first number to base 10:
Letter digits: F (15).
FF₁₆ = 15·16¹ + 15·16⁰ = 240 + 15 = 255₁₀.
The second number is already in base 10: 1₁₀.
The operation in base 10: 255 + 1 = 256.
The result to base 16: divide by 16 until the quotient is 0.
256 : 16 = 16, remainder 0
 16 : 16 =  1, remainder 0
  1 : 16 =  0, remainder 1
The remainders read from last to first: 100₁₆.
Answer: FF₁₆ + 1₁₀ = 100₁₆.)");
    }

    void textOfEachWay() {
        QFETCH(Fields, fields);
        QFETCH(bool, english);
        QFETCH(QString, expected);
        const auto worked = workingOf(fields);
        QVERIFY2(worked, "the run has a working");
        const QString text = workingtext::plainText(
            workingtext::lines(*worked, english ? Language::English : Language::Russian));
        QVERIFY2(text == expected, qPrintable(QStringLiteral("\n") + text));
    }
};

QTEST_GUILESS_MAIN(WorkingTextTest)
#include "workingtext_test.moc"
