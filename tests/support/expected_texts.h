// SPDX-License-Identifier: MIT
#pragma once

// The program's user-visible texts as the tests expect them, typed out here by hand and never taken
// from ui/: a test that took its texts from the program would agree with any typo in them. Odd
// spellings ("Enlish", "sistem", "Помошь") are the program's own.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace expected {

// ---- the error box ----

inline const QString kErrorTitle = QStringLiteral("Error");
// The box that tells how many characters a save wrote as "?".
inline const QString kInformationTitle = QStringLiteral("Information");

// The messages of the converter and the calculator (Russian in both interface languages).
namespace msg {
// converter
inline const QString numberEmpty = QStringLiteral("Вы не ввели число, которое вы хотите перевести!");
inline const QString fromEmpty = QStringLiteral("Вы не ввели начальную систему счисления!");
inline const QString toEmpty = QStringLiteral("Вы не ввели конечную систему счисления!");
inline const QString numberWrong = QStringLiteral("Неверно введено начальное число!");
inline const QString fromRange =
    QStringLiteral("Начальная система счисления должна входить в диапазон от 2 до 16!");
inline const QString toRange =
    QStringLiteral("Конечная система счисления должна входить в диапазон от 2 до 16!");
inline const QString tooLong = QStringLiteral("Заданное число слишком длинное! (сократите до 7 знаков)");
inline const QString digit =
    QStringLiteral("В введенной вами системе счисления не может существовать такое число!");
// calculator
inline const QString firstEmpty = QStringLiteral("Вы не ввели первое число!");
inline const QString firstBaseEmpty = QStringLiteral("Вы не ввели систему счисления первого числа!");
inline const QString noOperation = QStringLiteral("Вы не ввели действие!");
inline const QString secondEmpty = QStringLiteral("Вы не ввели второе число!");
inline const QString secondBaseEmpty = QStringLiteral("Вы не ввели систему счисления второго числа!");
inline const QString resultBaseEmpty =
    QStringLiteral("Вы не ввели систему счисления, в которой вы хотите получить результат!");
inline const QString firstWrong = QStringLiteral("Неверно введено первое число!");
inline const QString secondWrong = QStringLiteral("Неверно введено второе число!");
inline const QString firstBaseRange =
    QStringLiteral("Система счисления первого числа должна входить в диапазон от 2 до 16!");
inline const QString secondBaseRange =
    QStringLiteral("Система счисления второго числа должна входить в диапазон от 2 до 16!");
inline const QString resultBaseRange = QStringLiteral(
    "Система счисления, в которой вы хотите получить ответ должна входить в диапазон от 2 до 16!");
inline const QString firstDigit =
    QStringLiteral("В введенной вами системе счисления не может существовать первое число!");
inline const QString secondDigit =
    QStringLiteral("В введенной вами системе счисления не может существовать второе число!");
inline const QString firstSmaller = QStringLiteral("Первое число меньше второго!");

// The platform's errors: a base text that is no whole number, a file that cannot be created.
inline QString notInteger(const QString& text) {
    return QStringLiteral("'%1' is not a valid integer value").arg(text);
}
inline QString cannotCreate(const QString& path) {
    return QStringLiteral("Cannot create file ") + path;
}
// The second line of a failed in-place save whose old bytes could not be put back.
inline const QString kMayBeDamaged =
    QStringLiteral("Старый текст файла вернуть не удалось: файл мог быть повреждён.");
// The line after it when a copy of the old text was kept beside the file.
inline QString backupKept(const QString& backup) {
    return QStringLiteral("Старый текст файла сохранён в копии рядом с ним: ") + backup + u'.';
}
// The second line of a save refused because a cut-off save left a copy of the file's old text.
inline QString backupLeftOver(const QString& backup) {
    return QStringLiteral("Рядом с файлом лежит копия его старого текста, оставшаяся от прерванного "
                          "сохранения: ") +
           backup + QStringLiteral(". Сравните её с файлом и уберите копию, прежде чем сохранять снова.");
}
// The same where the file system keeps no marks to prove it a copy.
inline QString copyUnproven(const QString& name) {
    return QStringLiteral("Рядом с файлом лежит файл с именем копии его старого текста: ") + name +
           QStringLiteral(
               ". Эта файловая система не хранит пометок, поэтому это может быть и не копия вашего "
               "файла. Сравните его с файлом и уберите, прежде чем сохранять снова.");
}
// The second line of a save that another save or writer held off all the time.
inline const QString kBusy =
    QStringLiteral("Файл занят: его сохраняет или записывает другая программа. Сохраните снова, когда она "
                   "закончит.");
// ... that another program's lock held off where no lock file could be made beside the file.
inline const QString kBusyWithoutLockFile =
    QStringLiteral("Другая программа держит файл заблокированным, а рядом с ним нельзя создать файл "
                   "блокировки: пока она держит файл, сохранить его нельзя.");
// ... where other users' files stand at every name the lock file may have.
inline const QString kLockTakenByStrangers =
    QStringLiteral("На месте файла блокировки рядом с файлом лежат файлы других пользователей: пока их не "
                   "уберут, сохранить файл нельзя.");
// ... of a file with more than one name in a shared folder.
inline const QString kSeveralNames =
    QStringLiteral("У файла в общей папке больше одного имени: второе имя мог подложить другой "
                   "пользователь, чтобы история ушла в его файл. Сохраните её под другим именем.");
// ... on a file system without locks.
inline const QString kNoLocks =
    QStringLiteral("Файловая система этого файла не поддерживает блокировки, без которых одновременные "
                   "сохранения могли бы смешать тексты.");
// ... that another program's lease held off.
inline const QString kLeased = QStringLiteral("Другая программа держит файл открытым и не отпустила его "
                                              "(аренда файла). Закройте файл в ней и сохраните снова.");
// ... of a file too long for its old text to be held in memory, where no copy can be kept.
inline const QString kTooLong =
    QStringLiteral("Файл приходится записывать на месте, а рядом с ним нельзя сохранить копию его старого "
                   "текста; держать в памяти такой длинный текст, чтобы вернуть его при сбое, нельзя.");
// The box while a save waits for another program, and its button in each interface language.
inline const QString kSaveWaiting =
    QStringLiteral("Файл держит другая программа (блокировка или аренда файла): сохранение ждёт, пока она "
                   "его отпустит. Отмена прервёт сохранение, файл останется прежним.");
inline const QString kSaveWaitingCancelRu = QStringLiteral("Отмена");
inline const QString kSaveWaitingCancelEn = QStringLiteral("Cancel");
// After a save, or as the second line of one that failed: the copy of the old text stays.
inline QString copyNotRemoved(const QString& backup) {
    return QStringLiteral("Копию старого текста файла убрать не удалось: ") + backup +
           QStringLiteral(". Следующее сохранение уберёт её само.");
}
// The information box after a save whose folder the system would not flush to the disk.
inline const QString kMayNotSurvivePowerCut =
    QStringLiteral("Файл сохранён, но при внезапном отключении питания сохранение может пропасть: система "
                   "не подтвердила запись папки на диск.");

// The information box after a save that wrote count characters as "?", the noun and verbs agreeing
// with the number as Russian has them (1, 21, 101; 2-4, 22-24; 0, 5-20, 111-114...).
inline QString codePageNote(qsizetype count) {
    const qsizetype ones = count % 10;
    const qsizetype tens = count % 100;
    const QString number = QString::number(count);
    if (ones == 1 && tens != 11)
        return number + QStringLiteral(
                            " символ истории не входит в кодировку Windows-1251 и сохранён в файле как «?».");
    if (ones >= 2 && ones <= 4 && !(tens >= 12 && tens <= 14))
        return number +
               QStringLiteral(
                   " символа истории не входят в кодировку Windows-1251 и сохранены в файле как «?».");
    return number + QStringLiteral(
                        " символов истории не входят в кодировку Windows-1251 и сохранены в файле как «?».");
}
} // namespace msg

// Each panel's messages in the order of its checks.
inline const QStringList kConverterMessages = {msg::numberEmpty, msg::fromEmpty, msg::toEmpty,
                                               msg::numberWrong, msg::fromRange, msg::toRange,
                                               msg::tooLong,     msg::digit};
inline const QStringList kCalculatorMessages = {
    msg::firstEmpty,      msg::firstBaseEmpty, msg::noOperation, msg::secondEmpty,    msg::secondBaseEmpty,
    msg::resultBaseEmpty, msg::firstWrong,     msg::secondWrong, msg::firstBaseRange, msg::secondBaseRange,
    msg::resultBaseRange, msg::firstDigit,     msg::secondDigit, msg::firstSmaller};

// ---- texts that follow the interface language ----

inline const QString kPlaceholderRu = QStringLiteral("Здесь будут выводиться результаты ваших подсчетов.");
inline const QString kPlaceholderEn = QStringLiteral("Here will be show your results.");
inline QString placeholder(bool english) {
    return english ? kPlaceholderEn : kPlaceholderRu;
}

inline const QString kTooBigRu = QStringLiteral("Слишком большой ответ");
inline const QString kTooBigEn = QStringLiteral("Very big answer");
inline QString tooBig(bool english) {
    return english ? kTooBigEn : kTooBigRu;
}

// The footer: an empty line, title and version, credit, place and year.
inline const QStringList kFooterRu = {QString(), QStringLiteral("Таллирекс - версия 2.0"),
                                      QStringLiteral("Команда Таллирекс, tallirex@example.org"),
                                      QStringLiteral("Россия, Новосибирск, 2026")};
inline const QStringList kFooterEn = {QString(), QStringLiteral("Tallirex - ver2.0"),
                                      QStringLiteral("The Tallirex team, tallirex@example.org"),
                                      QStringLiteral("Russia, Novosibirsk, 2026")};
inline QStringList footer(bool english) {
    return english ? kFooterEn : kFooterRu;
}

inline const QString kWindowTitleRu =
    QStringLiteral("Таллирекс") + QString(57, u' ') + QStringLiteral("Версия 2.0");
inline const QString kWindowTitleEn =
    QStringLiteral("Tallirex") + QString(64, u' ') + QStringLiteral("ver2.0");

// Put in front of the help text's title line and the author note's first line in English.
inline const QString kRussianOnlyNotice = QStringLiteral("only russian version...");
// Line 1 of the help text.
inline const QString kHelpTitleLine = QString(60, u' ') + QStringLiteral("-=Tallirex 2=-");

// ---- what a screen reader is told ----

// Spoken after a switch: the language the interface now speaks.
inline const QString kLanguageSpokenRu = QStringLiteral("Русский");
inline const QString kLanguageSpokenEn = QStringLiteral("English");

// The two calculator base fields share their label's caption; their names carry the words that tell
// them apart.
inline const QString kFirstBaseNameRu = QStringLiteral("Какой системы: первого числа");
inline const QString kFirstBaseNameEn = QStringLiteral("Which sistem: of the first number");
inline const QString kSecondBaseNameRu = QStringLiteral("Какой системы: второго числа");
inline const QString kSecondBaseNameEn = QStringLiteral("Which sistem: of the second number");

// The help text is named by its window's title, which stays Russian.
inline const QString kHelpTitle = QStringLiteral("Помошь");

// ---- captions ----

struct Caption {
    const char* key; // a control of the main window; "Sistem" its title, "Memo1" the placeholder line,
                     // "Form2", "Form3" the side windows' titles, "Form2.Button1" a side window's control
    QString russian;
    QString english;
};

// Every caption the language switch rewrites, then the ones it leaves alone.
inline const QList<Caption> kCaptions = {
    {"Sistem", kWindowTitleRu, kWindowTitleEn},
    {"GroupBox1", QStringLiteral("КОНВЕРТОР"), QStringLiteral("TRANSFORMATION")},
    {"Label2", QStringLiteral("Какое число:"), QStringLiteral("What number:")},
    {"Label1", QStringLiteral("Из какой системы:"), QStringLiteral("From what sistem:")},
    {"Label3", QStringLiteral("В какую систему:"), QStringLiteral("In what sistem")},
    {"Label4", QStringLiteral("Получилось:"), QStringLiteral("Result:")},
    {"ClearBut", QStringLiteral("&Очистить"), QStringLiteral("Cl&ear")},
    {"GroupBox2", QStringLiteral("ИСТОРИЯ"), QStringLiteral("HISTORY")},
    {"Memo1", kPlaceholderRu, kPlaceholderEn},
    {"BitBtn1", QStringLiteral("&Сохранить"), QStringLiteral("&Save")},
    {"BitBtn2", QStringLiteral("&Шрифт"), QStringLiteral("&Font")},
    {"BitBtn3", QStringLiteral("&Печать"), QStringLiteral("&Print")},
    {"CheckBox1", QStringLiteral("Отображать КАЛЬКУЛЯТОР"), QStringLiteral("Show CALCULATOR")},
    {"GroupBox3", QStringLiteral("КАЛЬКУЛЯТОР"), QStringLiteral("CALCULATOR")},
    {"Label5", QStringLiteral("Первое число:"), QStringLiteral("First number:")},
    {"Label6", QStringLiteral("Второе число:"), QStringLiteral("Second number:")},
    {"Label9", QStringLiteral("Получилось:"), QStringLiteral("Result:")},
    {"Label10", QStringLiteral("Действие"), QStringLiteral("What do")},
    {"Label11", QStringLiteral("Какой системы:"), QStringLiteral("Which sistem:")},
    {"Label12", QStringLiteral("Какой системы:"), QStringLiteral("Which sistem:")},
    {"Label13", QStringLiteral("В какую систему:"), QStringLiteral("In what sistem:")},
    {"Button5", QStringLiteral("О&чистить"), QStringLiteral("Cle&ar")},
    {"Button2", QStringLiteral("&Выход"), QStringLiteral("&Close")},
    {"Form2.Button1", QStringLiteral("&Закрыть"), QStringLiteral("&Close")},
    // Left alone by the switch.
    {"Button1", QStringLiteral("&Enlish "), QStringLiteral("&Enlish ")},
    {"Button3", QStringLiteral("&Русский"), QStringLiteral("&Русский")},
    {"Form2", QStringLiteral("Помошь"), QStringLiteral("Помошь")},
    {"Form3", QStringLiteral("Ещё кое-что..."), QStringLiteral("Ещё кое-что...")},
    {"Form3.Button1", QStringLiteral("&Ok"), QStringLiteral("&Ok")},
};

// The caption table's row for key; a row of placeholders when there is none, which no control shows.
inline Caption caption(const char* key) {
    for (const Caption& row : kCaptions)
        if (qstrcmp(row.key, key) == 0)
            return row;
    return {key, QStringLiteral("<no caption row>"), QStringLiteral("<no caption row>")};
}

} // namespace expected
