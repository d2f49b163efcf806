// SPDX-License-Identifier: MIT
#include "workingspeech.h"

#include "texts.h"
#include "workingpieces.h"

#include <algorithm>
#include <variant>

namespace workingspeech {

namespace {

using numerals::Operation;
using workingpieces::addendsOf;
using workingpieces::digitText;
using workingpieces::firstLetters;
using workingpieces::num;
using workingpieces::str;

// The digits one by one, so that "101111" is not heard as a hundred and one thousand.
QString spelled(const QString& digits) {
    // Joining leaves no space before the first digit or after the last, so the comma or full stop
    // that follows closes up to it. Empty input gives an empty string.
    QStringList one;
    for (const QChar digit : digits)
        one << QString(digit);
    return one.join(u' ');
}

// Turns one working into sentences: the title first, then each step through the speak overload for
// its type. Sentences pile up in m_sentences and are never cleared, so an object is good for one
// call of the public speak().
class Speaker {
public:
    // The steps are searched for groups before anything is said, because the heading of the way
    // through base 10 is worded by whether the working also has group steps.
    Speaker(const working::Working& working, Language language)
        : m_working(working), m_russian(language == Language::Russian),
          m_groups(workingpieces::byGroups(working)) {}

    // The title comes from the example, not from a step, so it is said even when the list of steps
    // is empty.
    QList<Sentence> speak() {
        const auto& e = m_working.example;
        if (e.calculation)
            heading(say(u"Вычисление %1, ответ в системе %2", u"Calculating %1, the answer in base %2")
                        .arg(exampleText(), QString::number(e.resultBase)));
        else
            heading(say(u"Перевод %1 в систему с основанием %2", u"Converting %1 to base %2")
                        .arg(numeral(e.first), QString::number(e.resultBase)));
        // The overload is picked at compile time from the step's type, so a new kind of step needs
        // its own speak here before the build passes.
        for (const auto& step : m_working.steps)
            std::visit([this](const auto& s) { speak(s); }, step);
        return m_sentences;
    }

private:
    // Callers fill the placeholders after the language is chosen, so both wordings must use the
    // same %1, %2 and so on. The order within the sentence may differ.
    QString say(const char16_t* russian, const char16_t* english) const {
        return QString::fromUtf16(m_russian ? russian : english);
    }
    // Each sentence ends with a full stop, whatever its last words.
    void line(const QString& text) { m_sentences.append({text + u'.', false}); }
    // The second field of a Sentence is true for a heading and false for a plain line.
    void heading(const QString& text) { m_sentences.append({text + u'.', true}); }

    // The spaces belong to these words, so callers join them to numbers directly and lists can use
    // them as separators.
    QString plus() const { return say(u" плюс ", u" plus "); }
    QString minus() const { return say(u" минус ", u" minus "); }
    QString times() const { return say(u" умножить на ", u" times "); }
    QString is() const { return say(u" равно ", u" is "); }
    // Opens the next stage of a chain with a comma, where is() joins two sides without a pause:
    // "is 2 times 16, equals 32".
    QString equals() const { return say(u", равно ", u", equals "); }

    // There is no default case, so a compiler that warns of unhandled enumerators points here if
    // Operation grows. The empty string after the switch serves only values outside the three.
    QString operation(Operation op) const {
        switch (op) {
        case Operation::Add:
            return plus();
        case Operation::Subtract:
            return minus();
        case Operation::Multiply:
            return times();
        }
        return {};
    }

    // A number with its base, spelled where the base is not 10: "2 F по основанию 16".
    QString numeral(const QString& digits, int base) const {
        // 47 in base 10 stays "47 in base 10" and is heard as a whole number, while 101 in base 2
        // becomes "1 0 1 in base 2".
        return (base == 10 ? digits : spelled(digits)) + say(u" по основанию ", u" in base ") +
               QString::number(base);
    }
    QString numeral(const working::Numeral& number) const { return numeral(str(number.digits), number.base); }
    // A number of the column work, whose base the layout's sentence named.
    static QString digitsOf(const std::string& digits, int base) {
        // Spelling follows the same rule as numeral(), so a column in base 10 is read as whole
        // numbers too.
        return base == 10 ? str(digits) : spelled(str(digits));
    }

    // A digit of value 0 to 15, a letter with its value: "F, то есть 15".
    QString valued(int value) const {
        // 7 gives just "7", and 12 gives "C, that is 12". The value must be a single digit's, so
        // sums and products not yet reduced by the base are not passed here.
        const QString digit = digitText(numerals::DigitChar(static_cast<std::uint64_t>(value)));
        return value > 9 ? digit + say(u", то есть ", u", that is ") + QString::number(value) : digit;
    }

    // For a conversion the example is its one number; the operation and the second number are read
    // only when calculation is set.
    QString exampleText() const {
        const auto& e = m_working.example;
        if (!e.calculation)
            return numeral(e.first);
        return numeral(e.first) + operation(e.operation) + numeral(e.second);
    }

    void speak(const working::Heading& s) {
        switch (s.way) {
        case working::Way::ThroughDecimal:
            // With group steps in the working this way stands beside a quicker one and is called
            // the general way. Without them it is simply the way through base 10, in two stages.
            heading(m_groups
                        ? say(u"Общий способ, через десятичную систему", u"The general way, through base 10")
                        : say(u"Через десятичную систему, в два этапа", u"Through base 10, in two stages"));
            break;
        case working::Way::Groups:
            heading(say(u"Быстрый способ, через двоичную систему, группами цифр",
                        u"The quicker way, through base 2, in groups of bits"));
            break;
        case working::Way::Columns:
            heading(say(u"Столбиком, все числа в системе %1", u"In columns, every number in base %1")
                        .arg(m_working.example.resultBase));
            break;
        }
    }

    void speak(const working::Capitals& s) {
        // Only the digits differ between the two numbers, so the capitals borrow the typed
        // number's base: "2 f in base 16 is 2 F in base 16".
        line(say(u"%1 это %2, маленькая буква та же цифра", u"%1 is %2, a small letter is the same digit")
                 .arg(numeral(s.typed), numeral(str(s.digits), s.typed.base)));
    }

    // "2 умножить на 16 в степени 1 плюс 15 умножить на 16 в степени 0, равно 2 умножить на 16 …"
    QString expanded(const working::Expansion& s) const {
        const QString base = QString::number(s.number.base);
        // Three lists grow side by side, one entry a term, and become the stages of one chain. For
        // 2F in base 16 they are "2 times 16 to the power of 1 plus 15 times 16 to the power of
        // 0", "2 times 16 plus 15 times 1" and "32 plus 15", ending in 47.
        QStringList powers;
        QStringList weights;
        QStringList products;
        for (const auto& term : s.terms) {
            powers << QString::number(term.value) + times() + base +
                          say(u" в степени ", u" to the power of ") + QString::number(term.power);
            weights << QString::number(term.value) + times() + num(term.weight);
            products << num(term.product);
        }
        QString text = numeral(s.number) + is() + powers.join(plus()) + equals() + weights.join(plus());
        // With one term the product is already the value, so this stage would say the same number
        // twice: 7 in base 16 goes from "7 times 1" straight to "7 in base 10".
        if (s.terms.size() > 1)
            text += equals() + products.join(plus());
        return text + equals() + numeral(num(s.value), 10);
    }

    void speak(const working::Expansion& s) {
        // In a calculation the sentence only tells which operand is converted. A conversion has
        // one number, so the rule itself is explained instead, and one arg fills both places where
        // %1 stands.
        if (s.of == working::Of::First)
            line(say(u"Первое число в десятичную систему", u"The first number to base 10"));
        else if (s.of == working::Of::Second)
            line(say(u"Второе число в десятичную систему", u"The second number to base 10"));
        else
            line(say(u"Из системы %1 в десятичную, каждая цифра умножается на %1 в степени своего разряда, "
                     u"произведения складываются",
                     u"Base %1 to base 10, each digit times %1 to the power of its place, the products added "
                     u"up")
                     .arg(s.number.base));
        // A letter is explained once however often it occurs, so FF names F a single time. A
        // number without letters gets no sentence at all.
        QStringList named;
        for (const auto& term : firstLetters(s))
            named << valued(term.value);
        if (!named.isEmpty())
            line(say(u"Цифры-буквы, %1", u"Letter digits, %1").arg(named.join(say(u", и ", u", and "))));
        line(expanded(s));
    }

    void speak(const working::AlreadyDecimal& s) {
        // Only Second is tested; any other origin is worded as the first number.
        line((s.of == working::Of::Second ? say(u"Второе число уже в десятичной системе, %1",
                                                u"The second number is already in base 10, %1")
                                          : say(u"Первое число уже в десятичной системе, %1",
                                                u"The first number is already in base 10, %1"))
                 .arg(numeral(s.number)));
    }

    void speak(const working::Ladder& s) {
        const QString base = QString::number(s.base);
        // A calculation's result and a plain conversion open differently but share the rule. The
        // single arg puts the base into each %1 of the chosen wording.
        line(
            (s.of == working::Of::Result
                 ? say(u"Результат в систему %1, делим на %1, пока число не меньше %1, последнее частное "
                       u"первая цифра, за ним остатки снизу вверх",
                       u"The result to base %1, divide by %1 while the number is at least %1, the last "
                       u"quotient "
                       u"is the first digit, then the remainders from last to first")
                 : say(u"Из десятичной системы в систему %1, делим на %1, пока число не меньше %1, последнее "
                       u"частное первая цифра, за ним остатки снизу вверх",
                       u"Base 10 to base %1, divide by %1 while the number is at least %1, the last quotient "
                       u"is "
                       u"the first digit, then the remainders from last to first"))
                .arg(base));
        const QString digits = numeral(str(s.digits), s.base);
        // A value below the base has no divisions: 7 to base 16 is "7 is less than 16, nothing to
        // divide". The return keeps the sentences about the last quotient and remainders from
        // following.
        if (s.rows.empty()) {
            line(say(u"%1 меньше %2, делить не нужно, число записывается одной цифрой, %3",
                     u"%1 is less than %2, nothing to divide, the number is one digit, %3")
                     .arg(num(s.value), base, digits));
            return;
        }
        // The drawing of the divisions, which the sentences below say one by one.
        line(say(u"Деление на %1 записано по шагам, каждый шаг ниже",
                 u"The division by %1 written out, each step below")
                 .arg(base));
        // For 47 to base 16 there is one row, "47 divided by 16 is 2, remainder 15, digit F". Then
        // 2 is less than 16, the division stops, and the answer reads 2 F.
        for (const auto& row : s.rows) {
            QString text =
                say(u"%1 разделить на %2 равно %3, остаток %4", u"%1 divided by %2 is %3, remainder %4")
                    .arg(num(row.dividend), base, num(row.quotient), QString::number(row.remainder));
            // The remainder is spoken in decimal, so above 9 the letter that goes into the answer
            // has to be added.
            if (row.remainder > 9)
                text += say(u", цифра ", u", digit ") + digitText(row.digit);
            line(text);
        }
        line(say(u"%1 меньше %2, деление закончено", u"%1 is less than %2, the division stops")
                 .arg(num(s.last), base));
        // The last quotient is below the base, as the sentence before says, so it is one digit and
        // fits the int that valued() takes.
        line(say(u"Последнее частное %1, за ним остатки снизу вверх, %2",
                 u"The last quotient %1, then the remainders from last to first, %2")
                 .arg(valued(static_cast<int>(s.last)), digits));
    }

    // digitFirst sets the direction of reading: true gives "F is 1 1 1 1" on the way to base 2,
    // false gives "1 1 1 1 is F" on the way back.
    QString groupsOf(const std::vector<working::Group>& groups, bool digitFirst) const {
        QStringList said;
        for (const auto& group : groups) {
            const QString digit = digitText(group.digit);
            const QString bits = spelled(str(group.bits));
            said << (digitFirst ? digit : bits) + say(u" это ", u" is ") + (digitFirst ? bits : digit);
        }
        return said.join(u", ");
    }

    // A tail for a sentence already begun, hence the leading comma.
    QString dropped() const { return say(u", ведущие нули отброшены", u", leading zeros dropped"); }

    void speak(const working::ToBinary& s) {
        // Only 2 and 3 bits are tested; any other width is spoken as four bits and base 16.
        line(s.bitsPerDigit == 2 ? say(u"Каждая цифра системы 4 заменяется парой двоичных цифр",
                                       u"Each base-4 digit becomes a pair of bits")
             : s.bitsPerDigit == 3
                 ? say(u"Каждая цифра системы 8 заменяется триадой, тремя двоичными цифрами",
                       u"Each base-8 digit becomes a group of three bits")
                 : say(u"Каждая цифра системы 16 заменяется тетрадой, четырьмя двоичными цифрами",
                       u"Each base-16 digit becomes a group of four bits"));
        line(groupsOf(s.groups, true));
        // The joined groups may start with zeros that the binary number lacks. 2F gives 00101111
        // and then 101111, so both are said and the dropped zeros mentioned. When the two are
        // equal the number is said once.
        QString text = numeral(s.number) + is();
        if (s.joined != s.binary)
            text += numeral(str(s.joined), 2) + equals();
        text += numeral(str(s.binary), 2);
        if (s.joined != s.binary)
            text += dropped();
        line(text);
    }

    void speak(const working::FromBinary& s) {
        line(s.bitsPerDigit == 2
                 ? say(u"Двоичные цифры делим справа налево на пары, каждая пара одна цифра системы 4",
                       u"The bits are cut into pairs from the right, each pair one base-4 digit")
             : s.bitsPerDigit == 3
                 ? say(u"Двоичные цифры делим справа налево на триады, каждая триада одна цифра "
                       u"системы 8",
                       u"The bits are cut into groups of three from the right, each group one "
                       u"base-8 digit")
                 : say(u"Двоичные цифры делим справа налево на тетрады, каждая тетрада одна цифра "
                       u"системы 16",
                       u"The bits are cut into groups of four from the right, each group one "
                       u"base-16 digit"));
        // The groups are read out here only if zeros were added: 101111 cut into fours becomes
        // 0010 and 1111.
        if (s.zerosAdded > 0) {
            QStringList groups;
            for (const auto& group : s.groups)
                groups << spelled(str(group.bits));
            line(say(u"Слева дописываем нули, чтобы первая группа была полной, %1",
                     u"Zeros written in front fill the first group, %1")
                     .arg(groups.join(u", ")));
        }
        line(groupsOf(s.groups, false));
        // The digits are put together again from the groups to see whether the answer lost any.
        // 00001111 in fours gives 0F against the answer F, and only then are the dropped zeros
        // mentioned.
        QString digits;
        for (const auto& group : s.groups)
            digits += digitText(group.digit);
        QString text = numeral(str(s.binary), 2) + is() + numeral(str(s.digits), s.base);
        if (digits != str(s.digits))
            text += dropped();
        line(text);
    }

    void speak(const working::SameBase& s) {
        line(say(u"Основание то же, %1, значение числа не меняется",
                 u"The base is the same, %1, the value does not change")
                 .arg(s.number.base));
        // Digits that differ in an unchanged base mean that leading zeros went: 0047 is 47.
        // Otherwise the sentence about the base is enough.
        if (s.number.digits != s.digits)
            line(say(u"Ведущие нули отбрасываем, %1 равно %2", u"Leading zeros dropped, %1 is %2")
                     .arg(numeral(s.number), numeral(str(s.digits), s.number.base)));
    }

    void speak(const working::Arithmetic& s) {
        // The numbers carry no base of their own because the sentence names base 10 at its start.
        line(say(u"Действие в десятичной системе, %1", u"The operation in base 10, %1")
                 .arg(num(s.first) + operation(s.operation) + num(s.second) + is() + num(s.result)));
    }

    // ---- column work: the layout one sentence, then a line a place ----

    void layout(const std::string& first, Operation op, const std::string& second, const std::string& result,
                int base) {
        // Names the base once for the whole layout, so the digits after it go without one: "In
        // columns in base 16, 2 F plus 7 gives 3 6". The operation brings its own spaces, which is
        // why %2%3%4 stand close together.
        line(say(u"Столбиком по основанию %1, %2%3%4, получается %5",
                 u"In columns in base %1, %2%3%4 gives %5")
                 .arg(QString::number(base), digitsOf(first, base), operation(op), digitsOf(second, base),
                      digitsOf(result, base)));
    }

    // Places count from 0 at the right, matching the index in the steps' places. The text ends in
    // a comma without a space, so what follows must begin with one.
    QString place(std::size_t at) const { return say(u"Разряд ", u"Place ") + QString::number(at) + u','; }
    QString write(const QString& digit) const { return say(u", пишем ", u", write ") + digit; }
    QString carry(const QString& digit) const {
        // The languages put the digit on different sides of the word, so say() does not fit. Both
        // branches are made QString explicitly, as concatenations may have types of their own that
        // a conditional cannot join.
        return m_russian ? QString(u", " + digit + u" в уме") : QString(u", carry " + digit);
    }

    // "F плюс 7 равно 15 плюс 7 равно 22, 22 больше или равно 16, 22 минус 16 равно 6"
    QString placeSum(const working::SumPlace& at, int base) const {
        const auto [digits, values] = addendsOf(at);
        QString text = digits.join(plus());
        // The two lists differ only when a letter is among the digits. For 3 plus 4 they are
        // equal, and repeating them would say the same thing twice.
        if (values != digits)
            text += is() + values.join(plus());
        if (digits.size() > 1)
            text += is() + QString::number(at.total);
        // Without a carry the total is itself the digit to write, so nothing has to be taken off.
        if (!at.carryOut)
            return text;
        // In base 2 the total is shown as two bits, the carry 1 before the written digit: 1 plus 1
        // is 2, equals 1 0 in base 2.
        if (base == 2)
            return text + equals() + numeral(u'1' + digitText(at.digit), 2);
        const QString total = QString::number(at.total);
        const QString q = QString::number(base);
        // Taking the base off once is enough, since two digits and a carry of 1 come to at most
        // twice the base less one: in base 16, 15 plus 15 plus 1 is 31, and 31 minus 16 is 15.
        return text + u", " + total + say(u" больше или равно ", u" is at least ") + q + u", " + total +
               minus() + q + is() + QString::number(at.total - base);
    }

    // Kept apart from speak() because a multiplication also uses it, for adding up its partial
    // products.
    void columnSum(const working::ColumnSum& s) {
        layout(s.first, Operation::Add, s.second, s.result, s.base);
        for (std::size_t at = 0; at < s.places.size(); ++at) {
            const auto& p = s.places[at];
            // The digit written is what is left of the total after the carry: 22 in base 16 leaves
            // 6.
            const QString digit = valued(p.total % s.base);
            // Counts the operands that have a digit in this place, '\0' meaning none. Zero leaves
            // only the carry, as at the front of 9 plus 9. One with no carry in has nothing to add
            // to it. Anything else is a real sum.
            const int digits = (p.first != '\0') + (p.second != '\0');
            if (digits == 0)
                line(place(at) + say(u" остался перенос 1, пишем 1", u" only the carry 1 is left, write 1"));
            else if (digits == 1 && !p.carryIn)
                line(place(at) + say(u" прибавлять нечего", u" nothing to add") + write(digit));
            else
                line(place(at) + u' ' + placeSum(p, s.base) + write(digit) +
                     (p.carryOut ? carry(QStringLiteral("1")) : QString()));
        }
    }

    void speak(const working::ColumnSum& s) { columnSum(s); }

    QString placeDifference(int top, const working::DifferencePlace& at, bool borrowed) const {
        // A missing lower digit counts as 0.
        const int second = at.second == '\0' ? 0 : numerals::DigitOf(static_cast<unsigned char>(at.second));
        QString text;
        // The form with letters, "F minus 7 is 15 minus 7 is 8", is left out after a borrow,
        // because top may then be 16 or more and has no digit character. It also writes out the
        // lower digit, so a place without one must not come this far; the caller handles that case
        // first.
        if (!borrowed && (top > 9 || second > 9))
            text = digitText(numerals::DigitChar(static_cast<std::uint64_t>(top))) + minus() +
                   digitText(at.second) + is();
        return text + QString::number(top) + minus() + QString::number(second) + is() +
               QString::number(at.difference);
    }

    QString placesList(std::size_t from, std::size_t to) const {
        QStringList places;
        // Lists the places strictly between the two, highest first: from 0 to 4 gives "3, 2 and
        // 1". The index is compared before it is lowered, so the unsigned value does not wrap.
        for (std::size_t p = to; p-- > from + 1;)
            places << QString::number(p);
        // A single place has nothing to put "and" before.
        if (places.size() < 2)
            return places.join(QString());
        const QString last = places.takeLast();
        return places.join(u", ") + say(u" и ", u" and ") + last;
    }

    // Says a whole borrow in one sentence. For 1000 minus 1 in base 10, place 0 borrows from place
    // 3, where 1 becomes 0; places 2 and 1 become 9; place 0 gets 0 plus 10 is 10, and 10 minus 1
    // is 9.
    void borrowPlace(const working::ColumnDifference& s, std::size_t at) {
        const auto& p = s.places[at];
        const auto& lender = s.places[p.lender];
        const int second = numerals::DigitOf(static_cast<unsigned char>(p.second));
        // The lender's value is already lowered by the loan, so one is added back to name the
        // digit it was before.
        QString text =
            place(at) + u' ' + valued(p.value) + say(u" меньше ", u" is less than ") + valued(second) +
            say(u", занимаем единицу у ближайшей ненулевой цифры, %1, в разряде %2, она становится %3",
                u", borrow from the nearest non-zero digit, %1, in place %2, which becomes %3")
                .arg(valued(lender.value + 1), QString::number(p.lender), valued(lender.value));
        // The lender must lie to the left of this place, or the unsigned subtraction wraps. The
        // places between hold zeros, each of which passes the borrow on and is left with the base
        // less one.
        const std::size_t zeros = p.lender - at - 1;
        if (zeros == 1)
            text += say(u", ноль в разряде %1 становится %2", u", the zero in place %1 becomes %2")
                        .arg(QString::number(at + 1), valued(s.base - 1));
        else if (zeros > 1)
            text += say(u", нули в разрядах %1 становятся %2", u", the zeros in places %1 become %2")
                        .arg(placesList(at, p.lender), valued(s.base - 1));
        text += say(u", разряд %1 получает %2", u", place %1 gets %2")
                    .arg(QString::number(at), QString::number(p.value) + plus() + QString::number(s.base) +
                                                  is() + QString::number(p.top));
        // The flag tells placeDifference() that top already includes the base, so it is said as a
        // decimal number only.
        text += u", " + placeDifference(p.top, p, true) + write(valued(p.difference));
        line(text);
    }

    void speak(const working::ColumnDifference& s) {
        layout(s.first, Operation::Subtract, s.second, s.result, s.base);
        // Collects the digits as the places go from right to left, hence the prepend, to compare
        // them with the result at the end.
        QString written;
        for (std::size_t at = 0; at < s.places.size(); ++at) {
            const auto& p = s.places[at];
            written.prepend(QChar::fromLatin1(p.digit));
            // Borrowing is tested first, and borrowPlace() takes the lower digit as present. A
            // place without one is caught by the next branch before placeDifference() is reached.
            if (p.borrows)
                borrowPlace(s, at);
            else if (p.second == '\0')
                line(place(at) + say(u" вычитать нечего", u" nothing to subtract") +
                     write(valued(p.difference)));
            else
                line(place(at) + u' ' + placeDifference(p.top, p, false) + write(valued(p.difference)));
        }
        // For 100 minus 99 the columns write 001 and the result is 1, so the dropped zeros get a
        // sentence of their own.
        if (written != str(s.result))
            line(say(u"Ведущие нули отбрасываем, %1", u"Leading zeros dropped, %1")
                     .arg(digitsOf(s.result, s.base)));
    }

    // "F умножить на F плюс E равно 15 умножить на 15 плюс 14 равно 225 плюс 14 равно 239, равно 14
    // умножить на 16 плюс 15"
    QString digitProduct(const working::DigitProduct& at, const working::PartialProduct& row,
                         int base) const {
        // One letter among the two digits and the carry is enough to have the whole product said
        // again in decimal.
        const bool letters = at.value > 9 || row.value > 9 || at.carryIn > 9;
        QString text = digitText(at.first) + times() + digitText(row.digit);
        if (at.carryIn)
            text += plus() + digitText(numerals::DigitChar(static_cast<std::uint64_t>(at.carryIn)));
        if (letters) {
            text += is() + QString::number(at.value) + times() + QString::number(row.value);
            if (at.carryIn)
                text += plus() + QString::number(at.carryIn);
        }
        // Shows the product before the carry is added: in base 10, 3 times 4 plus 2 is 12 plus 2
        // is 14.
        if (at.carryIn)
            text += is() + QString::number(at.value * row.value) + plus() + QString::number(at.carryIn);
        // Small products stop short of the total, because the caller's "write" gives it next: "2
        // times 3, write 6".
        if (letters || at.carryIn || at.carryOut)
            text += is() + QString::number(at.total);
        // Splits the total into the carry and the digit to write: 14 in base 10 equals 1 times 10
        // plus 4.
        if (at.carryOut)
            text += equals() + QString::number(at.carryOut) + times() + QString::number(base) + plus() +
                    QString::number(at.total % base);
        return text;
    }

    void partialProduct(const working::PartialProduct& row, const working::ColumnProduct& s) {
        const QString first = digitsOf(s.first, s.base);
        // A zero digit leaves after one sentence, with neither digit work nor a shift of its own.
        // The gap shows up in the shift of the next row.
        if (row.value == 0) {
            line(
                say(u"%1 умножить на 0 равно 0, цифра 0 строки не даёт, следующая строка сдвигается ещё на "
                    u"один "
                    u"разряд",
                    u"%1 times 0 is 0, a digit 0 gives no row, the next row moves one more place to the left")
                    .arg(first));
            return;
        }
        if (row.value == 1) {
            line(say(u"%1 умножить на 1 равно %1, умножение на 1 даёт само число",
                     u"%1 times 1 is %1, times 1 gives the number itself")
                     .arg(first));
        } else {
            line(say(u"%1 умножить на %2, цифра за цифрой, справа налево",
                     u"%1 times %2, digit by digit from the right")
                     .arg(first, valued(row.value)));
            // The digits come from right to left, each carry going into the next product.
            for (const auto& at : row.digits)
                line(digitProduct(at, row, s.base) + write(valued(at.total % s.base)) +
                     (at.carryOut ? carry(valued(at.carryOut)) : QString()));
            // The carry from the leftmost digit has no product to join, so it becomes the row's
            // first digit: F times F in base 16 writes 1, carries E and gives E 1. Reading back()
            // needs at least one digit in the row.
            if (row.digits.back().carryOut)
                line(say(u"Перенос %1 пишем впереди, %2 умножить на %3 равно %4",
                         u"The carry %1 is written in front, %2 times %3 is %4")
                         .arg(valued(row.digits.back().carryOut), first, digitText(row.digit),
                              digitsOf(row.product, s.base)));
        }
        // The shift is spoken as the zeros it stands for: the row 94 shifted by 1 is read as 940.
        // A row with no shift needs no second sentence.
        if (row.shift > 0)
            line(say(u"Пишем со сдвигом влево на %1, %2", u"Written shifted left by %1, %2")
                     .arg(QString::number(row.shift),
                          digitsOf(row.product + std::string(static_cast<std::size_t>(row.shift), '0'),
                                   s.base)));
    }

    void speak(const working::ColumnProduct& s) {
        layout(s.first, Operation::Multiply, s.second, s.result, s.base);
        line(say(u"Частичные произведения", u"Partial products"));
        for (const auto& partial : s.partials)
            partialProduct(partial, s);
        // No sums means there was nothing to add up. Either one row is the whole product, as in 12
        // times 10, where the digit 0 gives no row, or the result is 0.
        if (s.sums.empty()) {
            line(s.result != "0"
                     ? say(u"Строка одна, %1, это и есть произведение", u"Only one row, %1 is the product")
                           .arg(digitsOf(s.result, s.base))
                     : say(u"Все строки нули, произведение равно 0", u"Every row is 0, the product is 0"));
            return;
        }
        // Three rows need two sums, the first two rows and then the third added to their total, so
        // more than one sum calls for the explanation of adding in turn.
        line(s.sums.size() > 1
                 ? say(u"Частичных произведений больше двух, прибавляем их по одному, каждое к сумме "
                       u"предыдущих",
                       u"More than two partial products, each is added in turn to the sum of those "
                       u"before it")
                 : say(u"Складываем частичные произведения столбиком",
                       u"The partial products added in columns"));
        // Each sum is a full column addition, with its own layout sentence and its places counted
        // from 0 again.
        for (const auto& sum : s.sums)
            columnSum(sum);
    }

    void speak(const working::TooBig& s) {
        line(
            say(u"%1 больше %2, самого большого ответа, который показывает калькулятор, поэтому в поле "
                u"Получилось "
                u"стоит %3, здесь ответ дан полностью",
                u"%1 is above %2, the largest answer the calculator shows, so the Result field shows %3, the "
                u"answer is given here in full")
                .arg(num(s.value), num(s.largest),
                     texts::text(texts::Text::TooBig, m_russian ? Language::Russian : Language::English)));
    }

    void speak(const working::Check& s) {
        // The expected value is said first, so the listener knows what the expansion after it
        // should end in.
        line(say(u"Проверка, ответ обратно в десятичную систему, должно получиться %1",
                 u"Check, the answer back to base 10 must give %1")
                 .arg(num(s.expected)));
        // Takes the chain from expanded() directly, without the opening and the letter digits that
        // speaking an Expansion step would put before it.
        line(expanded(s.expansion) + say(u", верно", u", correct"));
    }

    void speak(const working::Answer& s) {
        // Explains a field that shows one zero more than the answer: 7 to base 16 stands there as
        // 07, since 7 divided by 16 is 0, remainder 7. The field's text is read only here, so it
        // must be set whenever zeroAdded is.
        if (s.zeroAdded)
            line(say(u"В поле Получилось %1, потому что программа всегда делит хотя бы один раз, %2 "
                     u"разделить на %3 "
                     u"равно 0, остаток %2, и пишет последнее частное, 0, первым",
                     u"In the Result field %1, because the program always divides at least once, %2 divided "
                     u"by %3 "
                     u"is 0, remainder %2, and writes the last quotient, 0, first")
                     .arg(spelled(str(*s.field)), num(s.value), QString::number(s.base)));
        // Spoken as a heading, like the title, and it repeats the example, so the answer can be
        // understood without the steps.
        heading(say(u"Ответ, %1 равно %2", u"Answer, %1 is %2")
                    .arg(exampleText(), numeral(str(s.digits), s.base)));
    }

    // A reference, not a copy, so the working has to outlive the Speaker.
    const working::Working& m_working;
    bool m_russian;
    // True when some step goes to or from base 2 by groups; it only affects the wording of a
    // heading.
    bool m_groups;
    QList<Sentence> m_sentences;
};

} // namespace

QList<Sentence> sentences(const working::Working& working, Language language) {
    // The Speaker lives for this one expression, which keeps its reference valid and gives each
    // call an empty list to start from.
    return Speaker(working, language).speak();
}

QList<qsizetype> items(const QList<workingtext::Line>& lines) {
    // The rows of a column layout or of a drawing of the division are one item.
    const auto together = [](const workingtext::Line& line) {
        // Other kinds of line are an item each, even when several of the same kind follow one
        // another.
        return line.kind == workingtext::Line::Kind::Column || workingtext::isDrawing(line);
    };
    // Holds the index of each item's first line; an item runs up to the next index or the end. A
    // sentence followed by three column rows and another sentence gives 0, 1 and 4. No lines give
    // an empty list.
    QList<qsizetype> starts;
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (i == 0 || !together(lines[i]) || lines[i - 1].kind != lines[i].kind)
            starts << i;
    return starts;
}

} // namespace workingspeech
