// SPDX-License-Identifier: MIT
#pragma once

#include "language.h"
#include "printing.h"
#include "safesave.h"

#include <QFont>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class QMessageBox;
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

// A save's wait for another program (safesave.h) as the user sees it: the window goes on (its events
// handled, its input held back), and after 0.1 s a modal box says why, with one button to give up,
// which the save honours before it writes anything. The box goes with this.
class SaveWaitBox {
public:
    SaveWaitBox(QWidget* parent, Language language) : m_parent(parent), m_language(language) {}
    SaveWaitBox(const SaveWaitBox&) = delete;
    SaveWaitBox& operator=(const SaveWaitBox&) = delete;
    ~SaveWaitBox();

    save::Waiting waiting();
    // Whether the user gave up waiting: the save then wrote nothing.
    bool cancelled() const { return m_cancelled; }

private:
    bool waited(std::chrono::milliseconds waited);

    QWidget* m_parent;
    Language m_language;
    QPointer<QMessageBox> m_box;
    bool m_cancelled = false;
};
