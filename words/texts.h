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
    InformationTitle,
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

    // ---- what a save tells besides "Cannot create file" (Russian in both interfaces) ----
    SaveMayHaveDamaged, // the error box's second line
    SaveCopyKept,       // %1: the copy's path; the line after it
    SaveCopyLeftOver,   // %1: the copy's path; the error box's second line
    SaveCopyUnproven,   // %1: the path of the file by the copy's name; the second line
    SaveBusy,           // the second line, and those below too
    SaveBusyWithoutLockFile,
    SaveLockTakenByStrangers,
    SaveSeveralNames,
    SaveNoLocks,
    SaveLeased,
    SaveTooLong,
    // The box while a save waits for another program, and its one button (by language).
    SaveWaiting,
    SaveWaitingCancel,
    SaveCopyNotRemoved,        // %1: the copy's path; an information box after a save, or the second line
    SaveMayNotSurvivePowerCut, // an information box
    CodePageNoteOne,           // %1: how many characters were written as '?' (1, 21, 101...)
    CodePageNoteFew,           // 2-4, 22-24...
    CodePageNoteMany,          // 5-20, 25-30, 111-114...

    // ---- on the terminal, before any window ----
    NoDisplay,
    NoCodePage,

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

    // ---- the working of a result: where it opens ----
    ShowWorkingItem,
    WorkingHint, // the history's tooltip over a line that has a working
    // A result field's description for a screen reader while it has a working.
    WorkingKeyHint,

    // ---- the working window ----
    WorkingTitle,
    WorkingClose,
    WorkingPrint,

    // ---- spoken only, after a command whose outcome a screen reader would not tell ----
    Cleared,
    Saved,
    SentToPrint,
    NoWorking, // F2 where there is none

    // ---- the working's steps: %1, %2... are numbers and digits the window writes in ----
    ConversionTitle,  // %1: the number and its base, %2: the target base
    CalculationTitle, // %1: the example, %2: the result's base
    ThroughDecimal,
    GeneralWay,
    QuickerWay,
    ColumnsWay,  // %1: the base
    Capitals,    // %1: the number as typed, %2: in capitals
    ExpandIntro, // %1: the base
    FirstToDecimal,
    SecondToDecimal,
    FirstAlreadyDecimal,  // %1: the number
    SecondAlreadyDecimal, // %1: the number
    LetterDigits,         // %1: the letters, each with its value
    OperationInDecimal,   // %1: the operation and its result
    DivideIntro,          // %1: the base
    DivideResultIntro,    // %1: the base
    DivisionRow,          // %1 : %2 = %3, remainder %4
    DivisionStop,         // %1 < %2: the last quotient and the base
    ReadRemainders,       // %1: the last quotient, %2: the number
    NothingToDivide,      // %1 < %2: the value and the base, %3: the number
    DividendHeading,      // the columns of a table of divisions
    QuotientHeading,
    RemainderHeading,
    ToBinaryPairs,
    ToBinaryTriads,
    ToBinaryTetrads,
    FromBinaryPairs,
    FromBinaryTriads,
    FromBinaryTetrads,
    ZerosDroppedNote,
    ZerosAdded,        // %1: the groups
    SumPlace,          // %1: the place, %2: the sum worked out, %3: the digit written
    SumPlaceCarry,     // %1: the place, %2: the sum worked out, %3: the digit written
    NothingToAdd,      // %1: the place, %2: the digit written
    SumPlaceOnlyCarry, // %1: the place
    DifferencePlace,   // %1: the place, %2: the difference worked out, %3: the digit written
    NothingToSubtract, // %1: the place, %2: the digit written
    DifferenceBorrow,  // %1: the place, %2 < %3, %4: the lender, %5: its place, %6: its new digit
    BorrowOneZero,     // %1: the zero's place, %2: its new digit
    BorrowZeros,       // %1: the zeros' places, %2: their new digit
    BorrowGets,        // %1: the place, %2 + %3 = %4, %5: the difference worked out, %6: the digit written
    And,
    DifferenceZeros, // %1: the number
    PartialProducts,
    DigitByDigit,      // %1 · %2: the number and the digit
    DigitProduct,      // %1: the product worked out, %2: the digit written
    DigitProductCarry, // %1: the product worked out, %2: the digit written, %3: the carry
    LastCarry,         // %1: the carry, %2 · %3 = %4
    TimesOne,          // %1 · 1 = %1
    TimesZero,         // %1 · 0 = 0
    PartialShifted,    // %1 · %2 = %3, %4: the shift, %5: shifted
    PartialsSum,
    RunningSums,
    OneRow, // %1: the row
    NoRows,
    SameBase,      // %1: the base
    SameBaseZeros, // %1 = %2
    TooBigStep,    // %1: the value, %2: the largest, %3: the too-big text
    CheckIntro,    // %1: the decimal value
    FieldZeroNote, // %1: the field, %2 : %3 = 0, remainder %2
    AnswerLine,    // %1: the example, %2: the answer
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
