#pragma once

#include <QFont>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

// The dialogs the history commands open. The program uses the real ones; tests put stand-ins here.
struct HistoryDialogs {
    // The chosen path, or nothing when the user cancels.
    std::function<std::optional<QString>(QWidget* parent)> askSavePath;
    // The confirmed font, or nothing when the user cancels.
    std::function<std::optional<QFont>(QWidget* parent, const QFont& initial)> askFont;
};

HistoryDialogs realHistoryDialogs();
