// SPDX-License-Identifier: MIT
#include "texts.h"

#include "version.h"

#include <cstddef>
#include <iterator>

namespace texts {

namespace {

// Keeps the program's captions and messages in one constant table and hands them out as QStrings.
// A key's numeric value is the index of its row, so a lookup is a plain array access with no
// search. Two compile-time checks keep keys and rows in step, and the lookups rely on them instead
// of testing the index. text picks the column by language, fixed serves keys that have no English
// column, and footer assembles several texts and fills in the version.
struct Row {
    // Repeats the row's own position so that the build can check it; the lookups go by index and
    // do not read this field.
    Text key;
    // Must be set in every row, since it is also what an English interface gets when the English
    // column is null; inKeyOrder checks this.
    const char16_t* russian;
    // nullptr: the Russian text in both interfaces (the messages, the names that never change).
    const char16_t* english;
};

// One row per key, in the order of the keys.
constexpr Row kRows[] = {
    // ---- the main window ----
    // The spaces push the version to the right end of the 545-pixel window's title bar, apart from the
    // name (64 beside the shorter English words).
    {Text::MainTitle, u"Таллирекс                                                         Версия %1",
     u"Tallirex                                                                ver%1"},
    {Text::ConverterBox, u"КОНВЕРТОР", u"TRANSFORMATION"},
    {Text::NumberLabel, u"Какое число:", u"What number:"},
    {Text::FromBaseLabel, u"Из какой системы:", u"From what sistem:"},
    {Text::ToBaseLabel, u"В какую систему:", u"In what sistem"},
    {Text::ResultLabel, u"Получилось:", u"Result:"},
    {Text::ClearConverter, u"&Очистить", u"Cl&ear"},
    {Text::ConvertButtonName, u"Перевести", u"Convert"},
    {Text::HistoryBox, u"ИСТОРИЯ", u"HISTORY"},
    {Text::Placeholder, u"Здесь будут выводиться результаты ваших подсчетов.",
     u"Here will be show your results."},
    {Text::SaveButton, u"&Сохранить", u"&Save"},
    {Text::FontButton, u"&Шрифт", u"&Font"},
    {Text::FooterButton, u"&Печать", u"&Print"},
    {Text::PrintHistoryItem, u"Печать истории…", u"Print history…"},
    {Text::CalculatorCheck, u"Отображать КАЛЬКУЛЯТОР", u"Show CALCULATOR"},
    {Text::ExitButton, u"&Выход", u"&Close"},
    {Text::HelpButtonName, u"Справка", u"Help"},
    {Text::ToEnglishButton, u"&Enlish ", nullptr},
    {Text::ToRussianButton, u"&Русский", nullptr},
    {Text::LanguageName, u"Русский", u"English"},

    // ---- the calculator ----
    {Text::CalculatorBox, u"КАЛЬКУЛЯТОР", u"CALCULATOR"},
    {Text::FirstNumberLabel, u"Первое число:", u"First number:"},
    {Text::SecondNumberLabel, u"Второе число:", u"Second number:"},
    {Text::CalculatorResultLabel, u"Получилось:", u"Result:"},
    {Text::OperationLabel, u"Действие", u"What do"},
    {Text::FirstBaseLabel, u"Какой системы:", u"Which sistem:"},
    {Text::SecondBaseLabel, u"Какой системы:", u"Which sistem:"},
    {Text::FirstBaseDescription, u"первого числа", u"of the first number"},
    {Text::SecondBaseDescription, u"второго числа", u"of the second number"},
    {Text::ResultBaseLabel, u"В какую систему:", u"In what sistem:"},
    {Text::ClearCalculator, u"О&чистить", u"Cle&ar"},
    {Text::CalculateButtonName, u"Вычислить", u"Calculate"},
    {Text::TooBig, u"Слишком большой ответ", u"Very big answer"},

    // ---- the panels' messages ----
    {Text::NumberEmpty, u"Вы не ввели число, которое вы хотите перевести!", nullptr},
    {Text::FromBaseEmpty, u"Вы не ввели начальную систему счисления!", nullptr},
    {Text::ToBaseEmpty, u"Вы не ввели конечную систему счисления!", nullptr},
    {Text::NumberNotNumeral, u"Неверно введено начальное число!", nullptr},
    {Text::FromBaseOutOfRange, u"Начальная система счисления должна входить в диапазон от 2 до 16!", nullptr},
    {Text::ToBaseOutOfRange, u"Конечная система счисления должна входить в диапазон от 2 до 16!", nullptr},
    {Text::NumberTooLong, u"Заданное число слишком длинное! (сократите до 7 знаков)", nullptr},
    {Text::NumberDigitTooBig, u"В введенной вами системе счисления не может существовать такое число!",
     nullptr},
    {Text::FirstEmpty, u"Вы не ввели первое число!", nullptr},
    {Text::FirstBaseEmpty, u"Вы не ввели систему счисления первого числа!", nullptr},
    {Text::NoOperation, u"Вы не ввели действие!", nullptr},
    {Text::SecondEmpty, u"Вы не ввели второе число!", nullptr},
    {Text::SecondBaseEmpty, u"Вы не ввели систему счисления второго числа!", nullptr},
    {Text::ResultBaseEmpty, u"Вы не ввели систему счисления, в которой вы хотите получить результат!",
     nullptr},
    {Text::FirstNotNumeral, u"Неверно введено первое число!", nullptr},
    {Text::SecondNotNumeral, u"Неверно введено второе число!", nullptr},
    {Text::FirstBaseOutOfRange, u"Система счисления первого числа должна входить в диапазон от 2 до 16!",
     nullptr},
    {Text::SecondBaseOutOfRange, u"Система счисления второго числа должна входить в диапазон от 2 до 16!",
     nullptr},
    {Text::ResultBaseOutOfRange,
     u"Система счисления, в которой вы хотите получить ответ должна входить в диапазон от 2 до 16!", nullptr},
    {Text::FirstDigitTooBig, u"В введенной вами системе счисления не может существовать первое число!",
     nullptr},
    {Text::SecondDigitTooBig, u"В введенной вами системе счисления не может существовать второе число!",
     nullptr},
    {Text::FirstSmaller, u"Первое число меньше второго!", nullptr},
    // The platform's conversion error, in English like the platform's other errors.
    {Text::BaseNotInteger, u"'%1' is not a valid integer value", nullptr},

    // ---- boxes and the platform's errors ----
    {Text::ErrorTitle, u"Error", nullptr},
    {Text::CannotCreateFile, u"Cannot create file %1", nullptr},
    {Text::CannotPrintOn, u"Cannot print on %1", nullptr},

    // ---- the history's file and printing ----
    {Text::SaveFileName, u"Konvertor.txt", nullptr},
    // "*" rather than "*.*": here a name needs no dot to be a file.
    {Text::AllFilesFilter, u"All files (*)", nullptr},
    {Text::TextFilesFilter, u"Text file (*.txt)", nullptr},
    {Text::PrintDocumentName, u"Konvertor", nullptr},
    {Text::FooterTitle, u"Таллирекс - версия %1", u"Tallirex - ver%1"},
    {Text::FooterCredit, u"Команда Таллирекс, tallirex@example.org",
     u"The Tallirex team, tallirex@example.org"},
    {Text::FooterPlace, u"Россия, Новосибирск, 2026", u"Russia, Novosibirsk, 2026"},

    // ---- on the terminal, before any window ----
    {Text::NoDisplay,
     u"tallirex: cannot open a display (is DISPLAY set?); to run it headless use: xvfb-run tallirex",
     nullptr},

    // ---- the help window ----
    {Text::HelpTitle, u"Помошь", nullptr},
    {Text::HelpClose, u"&Закрыть", u"&Close"},
    {Text::HelpCredit, u"Tallirex %1  ©  Команда Tallirex, 2026", nullptr},
    {Text::RussianOnlyNotice, u"only russian version...", nullptr},

    // ---- the author window ----
    {Text::AuthorTitle, u"Ещё кое-что...", nullptr},
    {Text::AuthorOk, u"&Ok", nullptr},
    {Text::AuthorCredit, u"Команда Tallirex, tallirex@example.org", nullptr},
};

// Evaluated by the compiler, so it costs nothing at run time. Were the rows of ConverterBox (1)
// and NumberLabel (2) swapped, index 1 would hold key 2 and the result would be false. A row left
// out in the middle shows the same way, because each row after it sits one index too low.
constexpr bool inKeyOrder() {
    for (std::size_t i = 0; i < std::size(kRows); ++i)
        if (static_cast<std::size_t>(kRows[i].key) != i || !kRows[i].russian)
            return false;
    return true;
}
// Without this a misplaced row would still compile and put the wrong caption on a control.
static_assert(inKeyOrder(), "one row per key, in the order of the keys");
// The order check alone would accept a table that stops early, as its rows would still match their
// indexes. Comparing the count with the last key closes that gap, so AuthorCredit has to stay the
// last key; a key put after it must be named here instead.
static_assert(static_cast<std::size_t>(Text::AuthorCredit) + 1 == std::size(kRows), "a row for every key");

} // namespace

// Builds a new QString on each call, so a caller may change the result freely. Any %1 is still in
// it: MainTitle comes back with the placeholder, and the caller applies arg().
QString text(Text key, Language language) {
    const Row& row = kRows[static_cast<std::size_t>(key)];
    // English is used only when it is both asked for and present. SaveButton in English gives
    // "&Save", while ErrorTitle has a null English column and gives "Error" from the Russian
    // column in either language.
    return QString::fromUtf16(language == Language::English && row.english ? row.english : row.russian);
}

// For callers that have no language at hand, such as main() reporting a missing display before any
// window exists. A key belongs here only while its English column is null; once it gets an English
// text, its callers have to move to text().
QString fixed(Text key) {
    const Row& row = kRows[static_cast<std::size_t>(key)];
    // Checked in debug builds only. With assertions compiled out, a key that has an English text
    // would come back in Russian whatever the interface language.
    Q_ASSERT(!row.english);
    return QString::fromUtf16(row.russian);
}

// Returns four entries, one per line, with no line breaks inside them, so the caller can append
// them one at a time.
QStringList footer(Language language) {
    // The null string becomes the empty line that sets the footer apart from what precedes it.
    // Only the title has a %1: a version of "1.0" would give "Tallirex - ver1.0" in English. The
    // credit and the place go in as they are.
    return {QString(), text(Text::FooterTitle, language).arg(programVersion()),
            text(Text::FooterCredit, language), text(Text::FooterPlace, language)};
}

} // namespace texts
