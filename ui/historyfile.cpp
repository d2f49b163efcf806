// SPDX-License-Identifier: MIT
#include "historyfile.h"

#include "codepage.h"
#include "platformerror.h"
#include "safesave.h"
#include "version.h"

#include <QDir>

namespace {

// ---- the save's words: Russian in both interfaces, as the program's other messages ----

QString cannotCreate(const QString& path) {
    return QStringLiteral("Cannot create file %1").arg(QDir::toNativeSeparators(path));
}

QString mayBeDamaged() {
    return QStringLiteral("Старый текст файла вернуть не удалось: файл мог быть повреждён.");
}

QString backupKept(const QString& backup) {
    return QStringLiteral("Старый текст файла сохранён в копии рядом с ним: %1.")
        .arg(QDir::toNativeSeparators(backup));
}

QString backupLeftOver(const QString& backup) {
    return QStringLiteral(
               "Рядом с файлом лежит копия его старого текста, оставшаяся от прерванного сохранения: "
               "%1. Сравните её с файлом и уберите копию, прежде чем сохранять снова.")
        .arg(QDir::toNativeSeparators(backup));
}

QString mayNotSurvivePowerCut() {
    return QStringLiteral("Файл сохранён, но при внезапном отключении питания сохранение может пропасть: "
                          "система не подтвердила запись папки на диск.");
}

QString codePageNote(qsizetype count) {
    // Russian number agreement: 1, 21, 101 символ; 2-4, 22-24 символа; 5-20, 25-30, 111-114 символов.
    const qsizetype ones = count % 10;
    const qsizetype tens = count % 100;
    const bool one = ones == 1 && tens != 11;
    const bool few = ones >= 2 && ones <= 4 && (tens < 12 || tens > 14);
    const QString text =
        one ? QStringLiteral(
                  "%1 символ истории не входит в кодировку Windows-1251 и сохранён в файле как «?».")
        : few ? QStringLiteral(
                    "%1 символа истории не входят в кодировку Windows-1251 и сохранены в файле как «?».")
              : QStringLiteral(
                    "%1 символов истории не входят в кодировку Windows-1251 и сохранены в файле как «?».");
    return text.arg(count);
}

// ----

// The lines as the file holds them: a line or paragraph separator inside a line shows as a line
// break in the history, so it becomes one in the file too.
QString fileText(const QStringList& lines) {
    QString text = lines.join(QStringLiteral("\r\n"));
    text.replace(QChar::LineSeparator, QStringLiteral("\r\n"));
    text.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
    return text;
}

[[noreturn]] void fail(QStringList lines) {
    throw platform::PlatformError(lines.join(u'\n'));
}

} // namespace

QStringList writeHistoryFile(const QString& path, const QStringList& lines) {
    qsizetype unmapped = 0;
    const QByteArray bytes = codepage::toWindows1251(fileText(lines), unmapped);
    const platform::SaveOutcome outcome = platform::saveFile(path, bytes);
    QStringList notes;
    switch (outcome.kind) {
    case platform::SaveOutcome::Kind::Saved:
        break;
    case platform::SaveOutcome::Kind::SavedNotDurably:
        notes << mayNotSurvivePowerCut();
        break;
    case platform::SaveOutcome::Kind::Failed:
        if (outcome.backup.isEmpty())
            fail({cannotCreate(path)});
        fail({cannotCreate(path), backupLeftOver(outcome.backup)});
    case platform::SaveOutcome::Kind::Damaged:
        if (outcome.backup.isEmpty())
            fail({cannotCreate(path), mayBeDamaged()});
        fail({cannotCreate(path), mayBeDamaged(), backupKept(outcome.backup)});
    }
    if (unmapped > 0)
        notes << codePageNote(unmapped);
    return notes;
}

QStringList historyFooter(bool english) {
    if (english) {
        return {QString(), QStringLiteral("Tallirex - ver") + programVersion(),
                QStringLiteral("The Tallirex team, tallirex@example.org"),
                QStringLiteral("Russia, Novosibirsk, 2026")};
    }
    return {QString(), QStringLiteral("Таллирекс - версия ") + programVersion(),
            QStringLiteral("Команда Таллирекс, tallirex@example.org"),
            QStringLiteral("Россия, Новосибирск, 2026")};
}
