// SPDX-License-Identifier: MIT
#include "messages.h"

#include "texts.h"

#include <iterator>

namespace messages {

namespace {

using panels::Failure;
using texts::Text;

// Puts a panel run's outcome into words: errorText serves a run that failed, resultText one that
// did not. errorText looks the failure up in a constant table that pairs it with a text key and
// takes the words through texts::fixed, so a message reads the same in both interface languages.
// resultText hands the language on to texts::text. Neither keeps state between calls.
struct Message {
    Failure failure;
    Text text;
};

constexpr Message kMessages[] = {
    // converter
    {Failure::NumberEmpty, Text::NumberEmpty},
    {Failure::FromBaseEmpty, Text::FromBaseEmpty},
    {Failure::ToBaseEmpty, Text::ToBaseEmpty},
    {Failure::NumberNotNumeral, Text::NumberNotNumeral},
    {Failure::FromBaseOutOfRange, Text::FromBaseOutOfRange},
    {Failure::ToBaseOutOfRange, Text::ToBaseOutOfRange},
    {Failure::NumberTooLong, Text::NumberTooLong},
    {Failure::NumberDigitTooBig, Text::NumberDigitTooBig},
    // calculator
    {Failure::FirstEmpty, Text::FirstEmpty},
    {Failure::FirstBaseEmpty, Text::FirstBaseEmpty},
    {Failure::NoOperation, Text::NoOperation},
    {Failure::SecondEmpty, Text::SecondEmpty},
    {Failure::SecondBaseEmpty, Text::SecondBaseEmpty},
    {Failure::ResultBaseEmpty, Text::ResultBaseEmpty},
    {Failure::FirstNotNumeral, Text::FirstNotNumeral},
    {Failure::SecondNotNumeral, Text::SecondNotNumeral},
    {Failure::FirstBaseOutOfRange, Text::FirstBaseOutOfRange},
    {Failure::SecondBaseOutOfRange, Text::SecondBaseOutOfRange},
    {Failure::ResultBaseOutOfRange, Text::ResultBaseOutOfRange},
    {Failure::FirstDigitTooBig, Text::FirstDigitTooBig},
    {Failure::SecondDigitTooBig, Text::SecondDigitTooBig},
    {Failure::FirstSmaller, Text::FirstSmaller},
    // either panel
    {Failure::BaseNotInteger, Text::BaseNotInteger},
};
// Counts rows only, and relies on BaseNotInteger being the last failure: a new one goes before it
// with a row of its own.
static_assert(std::size(kMessages) == static_cast<std::size_t>(Failure::BaseNotInteger) + 1,
              "a text for every failure");

} // namespace

QString errorText(const panels::Outcome& outcome) {
    if (!outcome.failure)
        return QString();
    for (const Message& message : kMessages) {
        if (message.failure != *outcome.failure)
            continue;
        const QString text = texts::fixed(message.text);
        // This text alone takes an argument: with notInteger "2x" it reads '2x' is not a valid
        // integer value.
        return *outcome.failure == Failure::BaseNotInteger
                   ? text.arg(QString::fromStdU16String(outcome.notInteger))
                   : text;
    }
    return QString();
}

// Missing digits are taken to mean too big, so the caller rules out a failure first.
QString resultText(const panels::Outcome& outcome, Language language) {
    if (outcome.digits)
        return QString::fromStdString(*outcome.digits);
    return texts::text(Text::TooBig, language);
}

} // namespace messages
