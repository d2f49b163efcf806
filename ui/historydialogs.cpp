#include "historydialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFontDialog>
#include <QFontInfo>
#include <QPrintDialog>

HistoryDialogs realHistoryDialogs() {
    HistoryDialogs dialogs;
    dialogs.askSavePath = [](QWidget* parent) -> std::optional<QString> {
        QFileDialog dialog(parent);
        dialog.setObjectName(QStringLiteral("SaveDialog1"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        dialog.setDirectory(QDir::homePath());
        // "*" rather than "*.*": here a name needs no dot to be a file.
        dialog.setNameFilters({QStringLiteral("All files (*)"), QStringLiteral("Text file (*.txt)")});
        dialog.selectFile(QStringLiteral("Konvertor.txt"));
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        return dialog.selectedFiles().constFirst();
    };
    dialogs.askFont = [](QWidget* parent, const QFont& initial) -> std::optional<QFont> {
        // The dialog lists real families only and would not find "MS Sans Serif" or the other
        // fallbacks; start it from the family the history actually shows.
        QFont start = initial;
        start.setFamily(QFontInfo(initial).family());
        QFontDialog dialog(start, parent);
        dialog.setObjectName(QStringLiteral("FontDialog1"));
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return dialog.selectedFont();
    };
    dialogs.askPrinter = [](QWidget* parent, QPrinter& printer) {
        // The platform's print dialog, which on Linux also prints to a PDF file. The history is
        // printed whole: no page range, no selection.
        QPrintDialog dialog(&printer, parent);
        dialog.setObjectName(QStringLiteral("PrintDialog1"));
        dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintCollateCopies |
                          QAbstractPrintDialog::PrintShowPageSize);
        return dialog.exec() == QDialog::Accepted;
    };
    return dialogs;
}
