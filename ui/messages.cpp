// SPDX-License-Identifier: MIT
#include "messages.h"

#include <iterator>

namespace messages {

namespace {

using panels::Failure;

// Turns a panel's outcome into the text to show. errorText handles outcomes with a failure by
// searching a constant table for its message, and resultText handles the rest, giving the digits
// or a text saying the answer is too big. Neither keeps any state. Callers need errorText first,
// because resultText does not look at the failure.
struct Message {
    Failure failure;
    const char16_t* text;
};

// Russian in both interface languages. The conversion error is the platform's own, in English.
constexpr Message kMessages[] = {
    // converter
    {Failure::NumberEmpty, u"Вы не ввели число, которое вы хотите перевести!"},
    {Failure::FromBaseEmpty, u"Вы не ввели начальную систему счисления!"},
    {Failure::ToBaseEmpty, u"Вы не ввели конечную систему счисления!"},
    {Failure::NumberNotNumeral, u"Неверно введено начальное число!"},
    {Failure::FromBaseOutOfRange, u"Начальная система счисления должна входить в диапазон от 2 до 16!"},
    {Failure::ToBaseOutOfRange, u"Конечная система счисления должна входить в диапазон от 2 до 16!"},
    {Failure::NumberTooLong, u"Заданное число слишком длинное! (сократите до 7 знаков)"},
    {Failure::NumberDigitTooBig, u"В введенной вами системе счисления не может существовать такое число!"},
    // calculator
    {Failure::FirstEmpty, u"Вы не ввели первое число!"},
    {Failure::FirstBaseEmpty, u"Вы не ввели систему счисления первого числа!"},
    {Failure::NoOperation, u"Вы не ввели действие!"},
    {Failure::SecondEmpty, u"Вы не ввели второе число!"},
    {Failure::SecondBaseEmpty, u"Вы не ввели систему счисления второго числа!"},
    {Failure::ResultBaseEmpty, u"Вы не ввели систему счисления, в которой вы хотите получить результат!"},
    {Failure::FirstNotNumeral, u"Неверно введено первое число!"},
    {Failure::SecondNotNumeral, u"Неверно введено второе число!"},
    {Failure::FirstBaseOutOfRange, u"Система счисления первого числа должна входить в диапазон от 2 до 16!"},
    {Failure::SecondBaseOutOfRange, u"Система счисления второго числа должна входить в диапазон от 2 до 16!"},
    {Failure::ResultBaseOutOfRange,
     u"Система счисления, в которой вы хотите получить ответ должна входить в диапазон от 2 до 16!"},
    {Failure::FirstDigitTooBig, u"В введенной вами системе счисления не может существовать первое число!"},
    {Failure::SecondDigitTooBig, u"В введенной вами системе счисления не может существовать второе число!"},
    {Failure::FirstSmaller, u"Первое число меньше второго!"},
    // either panel; %1 is the base text
    {Failure::BaseNotInteger, u"'%1' is not a valid integer value"},
};
// Relies on BaseNotInteger being the last failure: its value 22 plus 1 must equal the 23 rows. A
// failure added before it without a row stops the build.
static_assert(std::size(kMessages) == static_cast<std::size_t>(Failure::BaseNotInteger) + 1,
              "a text for every failure");

} // namespace

QString errorText(const panels::Outcome& outcome) {
    if (!outcome.failure)
        return QString();
    // Searched by value, so the order of the rows does not matter; the first match wins.
    for (const Message& message : kMessages) {
        if (message.failure != *outcome.failure)
            continue;
        const QString text = QString::fromUtf16(message.text);
        // Only this text has a %1 to fill: a base typed as "abc" gives "'abc' is not a valid
        // integer value". Calling arg() on the others would make Qt warn about a missing
        // placeholder.
        return *outcome.failure == Failure::BaseNotInteger
                   ? text.arg(QString::fromStdU16String(outcome.notInteger))
                   : text;
    }
    return QString();
}

// Missing digits are read as an answer too big to show, so an outcome that failed must be caught
// through errorText before it gets here.
QString resultText(const panels::Outcome& outcome, bool english) {
    if (outcome.digits)
        return QString::fromStdString(*outcome.digits);
    return english ? QStringLiteral("Very big answer") : QStringLiteral("Слишком большой ответ");
}

} // namespace messages
