// SPDX-License-Identifier: MIT
#pragma once

#include "printing.h"

#include <QFont>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

// The dialogs the history commands and printing open. The program uses the real ones; tests put
// stand-ins here.
struct HistoryDialogs {
    // The chosen path, or nothing when the user cancels.
    std::function<std::optional<QString>(QWidget* parent)> askSavePath;
    // The confirmed font, or nothing when the user cancels.
    std::function<std::optional<QFont>(QWidget* parent, const QFont& initial)> askFont;
    printing::AskPrinter askPrinter;
};

HistoryDialogs realHistoryDialogs();

// What the user is told after a save that worked (historyfile.h): an information box, as plain text.
void showSaveNote(QWidget* parent, const QString& text);
