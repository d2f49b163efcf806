// SPDX-License-Identifier: MIT
#pragma once

#include "language.h"

#include <QString>
#include <QStringList>

// Every word the program shows or speaks, in one table: captions, messages, box titles, tooltips,
// accessible names and descriptions, announcements, the footer. A word is found by its key and the
// interface language; adding one is a key here and a row in texts.cpp. The long texts (the help text,
// the author's note) live in resources/.
namespace texts {

enum class Text {
    // ---- the main window ----
    MainTitle, // %1: the version
    ConverterBox,
    NumberLabel,
    FromBaseLabel,
    ToBaseLabel,
    ResultLabel,
    ClearConverter,
    ConvertButtonName,
    HistoryBox,
    Placeholder,
    SaveButton,
    FontButton,
    FooterButton,
    PrintHistoryItem,
    CalculatorCheck,
    ExitButton,
    HelpButtonName,
    ToEnglishButton,
    ToRussianButton,
    // Spoken after a switch: the name of the language the interface now speaks.
    LanguageName,

    // ---- the calculator ----
    CalculatorBox,
    FirstNumberLabel,
    SecondNumberLabel,
    CalculatorResultLabel,
    OperationLabel,
    FirstBaseLabel,
    SecondBaseLabel,
    // The two labels above share their caption; a screen reader tells the fields apart by these.
    FirstBaseDescription,
    SecondBaseDescription,
    ResultBaseLabel,
    ClearCalculator,
    CalculateButtonName,
    TooBig,

    // ---- the panels' messages (Russian in both interfaces) ----
    NumberEmpty,
    FromBaseEmpty,
    ToBaseEmpty,
    NumberNotNumeral,
    FromBaseOutOfRange,
    ToBaseOutOfRange,
    NumberTooLong,
    NumberDigitTooBig,
    FirstEmpty,
    FirstBaseEmpty,
    NoOperation,
    SecondEmpty,
    SecondBaseEmpty,
    ResultBaseEmpty,
    FirstNotNumeral,
    SecondNotNumeral,
    FirstBaseOutOfRange,
    SecondBaseOutOfRange,
    ResultBaseOutOfRange,
    FirstDigitTooBig,
    SecondDigitTooBig,
    FirstSmaller,
    BaseNotInteger, // %1: the base text

    // ---- boxes and the platform's errors ----
    ErrorTitle,
    CannotCreateFile, // %1: the path
    CannotPrintOn,    // %1: the printer's name

    // ---- the history's file and printing ----
    SaveFileName,
    AllFilesFilter,
    TextFilesFilter,
    PrintDocumentName,
    FooterTitle, // %1: the version
    FooterCredit,
    FooterPlace,

    // ---- on the terminal, before any window ----
    NoDisplay,

    // ---- the help window ----
    HelpTitle,
    HelpClose,
    HelpCredit, // %1: the version
    // Put in front of a text that exists in Russian only (the help text, the author's note).
    RussianOnlyNotice,

    // ---- the author window ----
    AuthorTitle,
    AuthorOk,
    AuthorCredit,
};

// The text of key in language, placeholders (%1) left for the caller to fill.
QString text(Text key, Language language);

// The text of a key that reads the same in both interfaces (the messages, the box titles, the names
// that never change).
QString fixed(Text key);

// The lines the footer button appends to the history: an empty line, title and version, credit, place
// and year.
QStringList footer(Language language);

} // namespace texts
