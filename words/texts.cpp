// SPDX-License-Identifier: MIT
#include "texts.h"

#include "version.h"

#include <cstddef>
#include <iterator>

namespace texts {

namespace {

// Holds the program's words in one constant table and hands them out as QString. A key's numeric
// value is its row's index, so a lookup is a plain array access; two compile-time checks keep the
// order and number of the rows true to that. Callers come in by one of two ways: text for words
// that follow the interface language, fixed for words with a single wording. footer builds its
// lines from text. The table is never written and the functions keep no state, so no call has to
// come before another, and words can be had before any window or application object exists.
struct Row {
    // The lookups never read this field: they go by position alone. It is there for the
    // compile-time check, which compares it with the row's index, and for the reader, who sees
    // which key a row serves. NumberLabel, for example, stands third and so has to have the value
    // 2. Moving a key in the enumeration means moving its row here by the same distance.
    Text key;
    // Never null, which inKeyOrder checks, since both lookups may hand it to QString::fromUtf16
    // without a test of their own. It is the wording for both interfaces when english is null, so
    // it is not in Russian everywhere: the platform-style errors such as "Cannot create file %1"
    // stand here in English. Markers such as %1 are left in place for the caller to fill with
    // QString::arg, which replaces each occurrence of the lowest-numbered marker: one argument
    // fills every %1 in DivideIntro.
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
    {Text::InformationTitle, u"Information", nullptr},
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

    // ---- what a save tells besides "Cannot create file" ----
    {Text::SaveMayHaveDamaged, u"Старый текст файла вернуть не удалось: файл мог быть повреждён.", nullptr},
    {Text::SaveCopyKept, u"Старый текст файла сохранён в копии рядом с ним: %1.", nullptr},
    {Text::SaveCopyLeftOver,
     u"Рядом с файлом лежит копия его старого текста, оставшаяся от прерванного сохранения: %1. Сравните "
     u"её с файлом и уберите копию, прежде чем сохранять снова.",
     nullptr},
    {Text::SaveCopyUnproven,
     u"Рядом с файлом лежит файл с именем копии его старого текста: %1. Эта файловая система не хранит "
     u"пометок, поэтому это может быть и не копия вашего файла. Сравните его с файлом и уберите, прежде чем "
     u"сохранять снова.",
     nullptr},
    {Text::SaveBusy,
     u"Файл занят: его сохраняет или записывает другая программа. Сохраните снова, когда она "
     u"закончит.",
     nullptr},
    {Text::SaveBusyWithoutLockFile,
     u"Другая программа держит файл заблокированным, а рядом с ним нельзя создать файл блокировки: пока она "
     u"держит файл, сохранить его нельзя.",
     nullptr},
    {Text::SaveLockTakenByStrangers,
     u"На месте файла блокировки рядом с файлом лежат файлы других пользователей: пока их не уберут, "
     u"сохранить файл нельзя.",
     nullptr},
    {Text::SaveSeveralNames,
     u"У файла в общей папке больше одного имени: второе имя мог подложить другой пользователь, чтобы "
     u"история ушла в его файл. Сохраните её под другим именем.",
     nullptr},
    {Text::SaveNoLocks,
     u"Файловая система этого файла не поддерживает блокировки, без которых одновременные сохранения могли "
     u"бы смешать тексты.",
     nullptr},
    {Text::SaveLeased,
     u"Другая программа держит файл открытым и не отпустила его (аренда файла). Закройте файл в ней и "
     u"сохраните снова.",
     nullptr},
    {Text::SaveTooLong,
     u"Файл приходится записывать на месте, а рядом с ним нельзя сохранить копию его старого текста; "
     u"держать в памяти такой длинный текст, чтобы вернуть его при сбое, нельзя.",
     nullptr},
    {Text::SaveWaiting,
     u"Файл держит другая программа (блокировка или аренда файла): сохранение ждёт, пока она его отпустит. "
     u"Отмена прервёт сохранение, файл останется прежним.",
     nullptr},
    {Text::SaveWaitingCancel, u"Отмена", u"Cancel"},
    {Text::SaveCopyNotRemoved,
     u"Копию старого текста файла убрать не удалось: %1. Следующее сохранение уберёт её само.", nullptr},
    {Text::SaveMayNotSurvivePowerCut,
     u"Файл сохранён, но при внезапном отключении питания сохранение может пропасть: система не "
     u"подтвердила запись папки на диск.",
     nullptr},
    {Text::CodePageNoteOne,
     u"%1 символ истории не входит в кодировку Windows-1251 и сохранён в файле как «?».", nullptr},
    {Text::CodePageNoteFew,
     u"%1 символа истории не входят в кодировку Windows-1251 и сохранены в файле как «?».", nullptr},
    {Text::CodePageNoteMany,
     u"%1 символов истории не входят в кодировку Windows-1251 и сохранены в файле как «?».", nullptr},

    // ---- on the terminal, before any window ----
    {Text::NoDisplay,
     u"tallirex: cannot open a display (is DISPLAY set?); to run it headless use: xvfb-run tallirex",
     nullptr},
    {Text::NoCodePage, u"tallirex: cannot save a history: the C library has no CP1251 converter (iconv)",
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

    // ---- the working of a result: where it opens ----
    {Text::ShowWorkingItem, u"Показать решение", u"Show the working"},
    {Text::WorkingHint, u"Решение этого примера: правая кнопка мыши, или F2, когда курсор в строке",
     u"The working of this example: right-click, or F2 with the cursor on the line"},
    {Text::WorkingKeyHint, u"Решение: F2", u"The working: F2"},

    // ---- the working window ----
    {Text::WorkingTitle, u"Решение", u"Working"},
    {Text::WorkingClose, u"&Закрыть", u"&Close"},
    {Text::WorkingPrint, u"Печать…", u"Print…"},

    // ---- spoken only ----
    {Text::Cleared, u"Очищено", u"Cleared"},
    {Text::Saved, u"Сохранено", u"Saved"},
    {Text::SentToPrint, u"Отправлено на печать", u"Sent to print"},
    {Text::NoWorking, u"Решения нет", u"No working"},

    // ---- the working's steps ----
    {Text::ConversionTitle, u"Перевод %1 в систему с основанием %2.", u"Converting %1 to base %2."},
    {Text::CalculationTitle, u"Вычисление %1 с ответом в системе %2.",
     u"Calculating %1, the answer in base %2."},
    {Text::ThroughDecimal, u"Через десятичную систему, в два этапа.", u"Through base 10, in two stages."},
    {Text::GeneralWay, u"Общий способ: через десятичную систему.", u"The general way: through base 10."},
    {Text::QuickerWay, u"Быстрый способ: через двоичную систему, группами цифр.",
     u"The quicker way: through base 2, in groups of bits."},
    {Text::ColumnsWay, u"Столбиком, все числа в системе %1.", u"In columns, every number in base %1."},
    {Text::Capitals, u"%1 = %2: маленькая буква — та же цифра.",
     u"%1 = %2: a small letter is the same digit."},
    {Text::ExpandIntro,
     u"Из системы %1 в десятичную: каждая цифра умножается на %1 в степени своего разряда, произведения "
     u"складываются.",
     u"Base %1 to base 10: each digit times %1 to the power of its place, the products added up."},
    {Text::FirstToDecimal, u"Первое число в десятичную систему:", u"The first number to base 10:"},
    {Text::SecondToDecimal, u"Второе число в десятичную систему:", u"The second number to base 10:"},
    {Text::FirstAlreadyDecimal, u"Первое число уже в десятичной системе: %1.",
     u"The first number is already in base 10: %1."},
    {Text::SecondAlreadyDecimal, u"Второе число уже в десятичной системе: %1.",
     u"The second number is already in base 10: %1."},
    {Text::LetterDigits, u"Цифры-буквы: %1.", u"Letter digits: %1."},
    {Text::OperationInDecimal, u"Действие в десятичной системе: %1.", u"The operation in base 10: %1."},
    {Text::DivideIntro,
     u"Из десятичной системы в систему %1: делим на %1, пока число не меньше %1; последнее частное — "
     u"первая цифра, за ним остатки снизу вверх.",
     u"Base 10 to base %1: divide by %1 while the number is at least %1; the last quotient is the first "
     u"digit, then the remainders from last to first."},
    {Text::DivideResultIntro,
     u"Результат в систему %1: делим на %1, пока число не меньше %1; последнее частное — первая цифра, "
     u"за ним остатки снизу вверх.",
     u"The result to base %1: divide by %1 while the number is at least %1; the last quotient is the "
     u"first digit, then the remainders from last to first."},
    {Text::DivisionRow, u"%1 : %2 = %3, остаток %4.", u"%1 ÷ %2 = %3, remainder %4."},
    {Text::DivisionStop, u"%1 < %2: деление закончено.", u"%1 < %2: the division stops."},
    {Text::ReadRemainders, u"Последнее частное %1, за ним остатки снизу вверх: %2.",
     u"The last quotient %1, then the remainders from last to first: %2."},
    {Text::NothingToDivide, u"%1 < %2: делить не нужно, число записывается одной цифрой: %3.",
     u"%1 < %2: nothing to divide, the number is one digit: %3."},
    {Text::DividendHeading, u"Делимое", u"Dividend"},
    {Text::QuotientHeading, u"Частное", u"Quotient"},
    {Text::RemainderHeading, u"Остаток", u"Remainder"},
    {Text::ToBinaryPairs, u"Каждая цифра системы 4 заменяется парой двоичных цифр:",
     u"Each base-4 digit becomes a pair of bits:"},
    {Text::ToBinaryTriads, u"Каждая цифра системы 8 заменяется триадой, тремя двоичными цифрами:",
     u"Each base-8 digit becomes a group of three bits:"},
    {Text::ToBinaryTetrads, u"Каждая цифра системы 16 заменяется тетрадой, четырьмя двоичными цифрами:",
     u"Each base-16 digit becomes a group of four bits:"},
    {Text::FromBinaryPairs,
     u"Двоичные цифры делим справа налево на пары, каждая пара — одна цифра системы 4:",
     u"The bits are cut into pairs from the right, each pair one base-4 digit:"},
    {Text::FromBinaryTriads,
     u"Двоичные цифры делим справа налево на триады, каждая триада — одна цифра системы 8:",
     u"The bits are cut into groups of three from the right, each group one base-8 digit:"},
    {Text::FromBinaryTetrads,
     u"Двоичные цифры делим справа налево на тетрады, каждая тетрада — одна цифра системы 16:",
     u"The bits are cut into groups of four from the right, each group one base-16 digit:"},
    {Text::ZerosDroppedNote, u"ведущие нули отброшены", u"leading zeros dropped"},
    {Text::ZerosAdded, u"Слева дописываем нули, чтобы первая группа была полной: %1.",
     u"Zeros written in front fill the first group: %1."},
    {Text::SumPlace, u"Разряд %1: %2: пишем %3.", u"Place %1: %2: write %3."},
    {Text::SumPlaceCarry, u"Разряд %1: %2: пишем %3, 1 в уме.", u"Place %1: %2: write %3, carry 1."},
    {Text::NothingToAdd, u"Разряд %1: прибавлять нечего: пишем %2.", u"Place %1: nothing to add: write %2."},
    {Text::SumPlaceOnlyCarry, u"Разряд %1: остался перенос 1: пишем 1.",
     u"Place %1: only the carry 1 is left: write 1."},
    {Text::DifferencePlace, u"Разряд %1: %2: пишем %3.", u"Place %1: %2: write %3."},
    {Text::NothingToSubtract, u"Разряд %1: вычитать нечего: пишем %2.",
     u"Place %1: nothing to subtract: write %2."},
    {Text::DifferenceBorrow,
     u"Разряд %1: %2 < %3, занимаем единицу у ближайшей ненулевой цифры, %4 в разряде %5; она становится %6",
     u"Place %1: %2 < %3, borrow from the nearest non-zero digit, %4 in place %5, which becomes %6"},
    {Text::BorrowOneZero, u"; ноль в разряде %1 становится %2", u"; the zero in place %1 becomes %2"},
    {Text::BorrowZeros, u"; нули в разрядах %1 становятся %2", u"; the zeros in places %1 become %2"},
    {Text::BorrowGets, u"; разряд %1 получает %2 + %3 = %4. %5: пишем %6.",
     u"; place %1 gets %2 + %3 = %4. %5: write %6."},
    {Text::And, u" и ", u" and "},
    {Text::DifferenceZeros, u"Ведущие нули отбрасываем: %1.", u"Leading zeros dropped: %1."},
    {Text::PartialProducts, u"Частичные произведения:", u"Partial products:"},
    {Text::DigitByDigit, u"%1 · %2, цифра за цифрой, справа налево:",
     u"%1 · %2, digit by digit from the right:"},
    {Text::DigitProduct, u"%1: пишем %2.", u"%1: write %2."},
    {Text::DigitProductCarry, u"%1: пишем %2, %3 в уме.", u"%1: write %2, carry %3."},
    {Text::LastCarry, u"Перенос %1 пишем впереди: %2 · %3 = %4.",
     u"The carry %1 is written in front: %2 · %3 = %4."},
    {Text::TimesOne, u"%1 · 1 = %1: умножение на 1 даёт само число.",
     u"%1 · 1 = %1: times 1 gives the number itself."},
    {Text::TimesZero, u"%1 · 0 = 0: цифра 0 строки не даёт, следующая строка сдвигается ещё на один разряд.",
     u"%1 · 0 = 0: a digit 0 gives no row; the next row moves one more place to the left."},
    {Text::PartialShifted, u"Пишем со сдвигом влево на %1: %2.", u"Written shifted left by %1: %2."},
    {Text::PartialsSum, u"Складываем частичные произведения столбиком:",
     u"The partial products added in columns:"},
    {Text::RunningSums,
     u"Частичных произведений больше двух: прибавляем их по одному, каждое к сумме предыдущих:",
     u"More than two partial products: each is added in turn to the sum of those before it:"},
    {Text::OneRow, u"Строка одна: %1 — это и есть произведение.", u"Only one row: %1 is the product."},
    {Text::NoRows, u"Все строки — нули: произведение равно 0.", u"Every row is 0: the product is 0."},
    {Text::SameBase, u"Основание то же, %1: значение числа не меняется.",
     u"The base is the same, %1: the value does not change."},
    {Text::SameBaseZeros, u"Ведущие нули отбрасываем: %1 = %2.", u"Leading zeros dropped: %1 = %2."},
    {Text::TooBigStep,
     u"%1 больше %2, самого большого ответа, который показывает калькулятор, поэтому в поле «Получилось» "
     u"стоит «%3»; здесь ответ дан полностью.",
     u"%1 is above %2, the largest answer the calculator shows, so the Result field shows “%3”; the "
     u"answer is given here in full."},
    {Text::CheckIntro, u"Проверка: ответ обратно в десятичную систему, должно получиться %1.",
     u"Check: the answer back to base 10 must give %1."},
    {Text::FieldZeroNote,
     u"В поле «Получилось»: %1, потому что программа всегда делит хотя бы один раз (%2 : %3 = 0, "
     u"остаток %2) и пишет последнее частное, 0, первым.",
     u"In the Result field: %1, because the program always divides at least once (%2 ÷ %3 = 0, "
     u"remainder %2) and writes the last quotient, 0, first."},
    {Text::AnswerLine, u"Ответ: %1 = %2.", u"Answer: %1 = %2."},
};

// Runs in the compiler only, for the assertion below, and costs nothing at run time. It walks the
// table and compares each row's key with the row's index. With the NumberLabel row missing,
// FromBaseLabel, whose value is 3, would stand at index 2 and the walk would end there with false.
// With that row written twice, the second copy, value 2, would stand at index 3 and fail in the
// same way.
constexpr bool inKeyOrder() {
    // The bound is the table's own length, so rows missing from the end are not noticed here. The
    // null test shares the walk because a row in the right place but without its main wording
    // would break the lookups just as surely as a misplaced one. English is not tested: null is a
    // legal value there.
    for (std::size_t i = 0; i < std::size(kRows); ++i)
        if (static_cast<std::size_t>(kRows[i].key) != i || !kRows[i].russian)
            return false;
    // True means that the rows present are the first keys in unbroken order, not that every key
    // has one: without its last row the table would still pass. The count below closes that gap.
    return true;
}
// Without this a misplaced row would compile and show the words of one key under another, with
// nothing at run time to notice it. A failure here says that some row is out of place, missing,
// doubled or without its main wording, but not which; the row edited last is the place to look.
static_assert(inKeyOrder(), "one row per key, in the order of the keys");
// Together with the order check this makes kRows[key] stay inside the table for every key up to
// AnswerLine. It counts from AnswerLine as the last key: a key added after it would not be counted
// until its name replaces AnswerLine here, so new keys belong before it, each with its row in the
// matching place. Dropping the final row alone passes the order check but leaves the count one
// short, and the build stops here.
static_assert(static_cast<std::size_t>(Text::AnswerLine) + 1 == std::size(kRows), "a row for every key");

} // namespace

// Gives the wording for the chosen interface language, falling back to the shared one where a row
// has no English. ExitButton gives "&Close" in English and "&Выход" in Russian; ToEnglishButton
// gives the same label in both. The result is a template: its markers are still in it, and a
// caller that needs a value puts it in with arg, as footer does with the version. Keys that may
// have an English wording come through here, while fixed is for those that have none.
QString text(Text key, Language language) {
    // The index is not checked at run time; it rests on the two assertions above and on the key
    // being a real enumerator. A number cast to Text from elsewhere could reach beyond the table.
    // The row is taken by reference, which holds for the whole run since the table is constant.
    const Row& row = kRows[static_cast<std::size_t>(key)];
    // The condition groups as (English and a wording exists), then the choice, so Russian never
    // looks at the english field and a null there never reaches fromUtf16. Given no length,
    // fromUtf16 reads up to the terminating zero and copies, so the caller owns the string and can
    // change it without touching the table. The literals are UTF-16 already, so neither the locale
    // nor the source's encoding plays a part at this point.
    return QString::fromUtf16(language == Language::English && row.english ? row.english : row.russian);
}

// Gives the words of a key that has one wording for both interfaces; callers need not know the
// current language, which is why the history's save and the panels' error messages can use it.
// Which column a row fills thus decides which function may serve it: giving SaveBusy an English
// text, say, means changing its caller in historyfile to pass a language to text. Markers stay in
// the result here too: the save's notes fill %1 with a path or a count.
QString fixed(Text key) {
    const Row& row = kRows[static_cast<std::size_t>(key)];
    // Catches a key that has an English wording but is asked for without a language, which would
    // otherwise show Russian in the English interface with no sign of a mistake. Q_ASSERT stops a
    // debug build with a message; in a usual release build it compiles to nothing, and the call
    // then returns the first wording. The check looks at the row and not at the current language,
    // so it trips in either interface, the first time that key is asked for.
    Q_ASSERT(!row.english);
    // No choice is left to make: with english null, text would return this same string for either
    // language.
    return QString::fromUtf16(row.russian);
}

// Builds the footer as separate strings, in the order in which they are to be read: an empty one,
// the title with the version, the credit and the place. There are four entries in both languages,
// and the title is at index 1 because of the empty one in front. The list is built anew on each
// call, so a change of interface language shows in the next footer asked for and not in a list
// already handed out.
QStringList footer(Language language) {
    // Only the title goes through arg, because only its row has a marker, in both wordings;
    // QString::arg on a text without one changes nothing and prints a warning. With a version of
    // "2.0", for example, the English title would end in "ver2.0". These three rows have English
    // wordings, so they are taken through text: fixed would trip its assertion on them.
    return {QString(), text(Text::FooterTitle, language).arg(programVersion()),
            text(Text::FooterCredit, language), text(Text::FooterPlace, language)};
}

} // namespace texts
