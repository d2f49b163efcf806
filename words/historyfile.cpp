// SPDX-License-Identifier: MIT
#include "historyfile.h"

#include "codepage.h"
#include "platform.h"
#include "safesave.h"
#include "texts.h"

#include <QDir>
#include <QFile>

#include <optional>

namespace historyfile {

namespace {

using texts::Text;

QString withPath(Text key, const QString& path) {
    return texts::fixed(key).arg(QDir::toNativeSeparators(path));
}

QString codePageNote(qsizetype count) {
    // Russian number agreement: 1, 21, 101 символ; 2-4, 22-24 символа; 5-20, 25-30, 111-114 символов.
    const qsizetype ones = count % 10;
    const qsizetype tens = count % 100;
    const bool one = ones == 1 && tens != 11;
    const bool few = ones >= 2 && ones <= 4 && (tens < 12 || tens > 14);
    return texts::fixed(one   ? Text::CodePageNoteOne
                        : few ? Text::CodePageNoteFew
                              : Text::CodePageNoteMany)
        .arg(count);
}

// The lines as the file holds them: a line or paragraph separator inside a line shows as a line
// break in the history, so it becomes one in the file too.
QString fileText(const QStringList& lines) {
    QString text = lines.join(QStringLiteral("\r\n"));
    text.replace(QChar::LineSeparator, QStringLiteral("\r\n"));
    text.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
    return text;
}

[[noreturn]] void fail(const QStringList& lines) {
    throw platform::PlatformError(lines.join(u'\n'));
}

// A path the save gives back, as the user reads it.
QString pathOf(const std::string& encoded) {
    return QFile::decodeName(QByteArray::fromStdString(encoded));
}

} // namespace

QStringList write(const QString& path, const QStringList& lines, const save::Waiting& waiting) {
    qsizetype unmapped = 0;
    const QByteArray bytes = codepage::toWindows1251(fileText(lines), unmapped);
    const QByteArray encodedPath = QFile::encodeName(path);
    const save::SaveOutcome outcome =
        save::saveFile(std::string_view(encodedPath.constData(), std::size_t(encodedPath.size())),
                       std::string_view(bytes.constData(), std::size_t(bytes.size())), waiting);
    const QString backup = pathOf(outcome.backup);
    const QString cannotCreate = withPath(Text::CannotCreateFile, path);
    // The line that tells why a save failed, where there is one.
    const auto reasonLine = [&outcome, &backup]() -> std::optional<QString> {
        using Reason = save::SaveOutcome::Reason;
        switch (outcome.reason) {
        case Reason::None:
            break;
        case Reason::CopyLeftOver:
            return withPath(Text::SaveCopyLeftOver, backup);
        case Reason::CopyUnproven:
            return withPath(Text::SaveCopyUnproven, backup);
        case Reason::Busy:
            return texts::fixed(Text::SaveBusy);
        case Reason::BusyWithoutLockFile:
            return texts::fixed(Text::SaveBusyWithoutLockFile);
        case Reason::LockTakenByStrangers:
            return texts::fixed(Text::SaveLockTakenByStrangers);
        case Reason::SeveralNames:
            return texts::fixed(Text::SaveSeveralNames);
        case Reason::NoLocks:
            return texts::fixed(Text::SaveNoLocks);
        case Reason::Leased:
            return texts::fixed(Text::SaveLeased);
        case Reason::TooLong:
            return texts::fixed(Text::SaveTooLong);
        case Reason::CopyNotRemoved:
            return withPath(Text::SaveCopyNotRemoved, backup);
        case Reason::Cancelled:
            break;
        }
        return std::nullopt;
    };
    QStringList notes;
    switch (outcome.kind) {
    case save::SaveOutcome::Kind::Saved:
        break;
    case save::SaveOutcome::Kind::SavedNotDurably:
        notes << texts::fixed(Text::SaveMayNotSurvivePowerCut);
        break;
    case save::SaveOutcome::Kind::Failed:
        if (outcome.reason == save::SaveOutcome::Reason::Cancelled)
            return {}; // the user gave up waiting: as if the dialog had been cancelled
        if (const auto reason = reasonLine())
            fail({cannotCreate, *reason});
        fail({cannotCreate});
    case save::SaveOutcome::Kind::Damaged:
        if (backup.isEmpty())
            fail({cannotCreate, texts::fixed(Text::SaveMayHaveDamaged)});
        fail({cannotCreate, texts::fixed(Text::SaveMayHaveDamaged), withPath(Text::SaveCopyKept, backup)});
    }
    if (const auto reason = reasonLine())
        notes << *reason; // after a save: the copy that stays
    if (unmapped > 0)
        notes << codePageNote(unmapped);
    return notes;
}

} // namespace historyfile
