// SPDX-License-Identifier: MIT
#pragma once

#include "language.h"
#include "printing.h"
#include "working.h"

#include <QWidget>

#include <memory>

class QAction;
class QPushButton;
class QTextEdit;

// The working of a result, "Решение" ("Working"): its steps as text in the window's own fixed-width font,
// which printing uses too, selectable and copied as plain text. Not modal: one window, which shows a
// working when asked to and changes only then, and follows the interface language.
class WorkingWindow : public QWidget {
    Q_OBJECT
public:
    // A working as the window and the places it opens from hold it: made once, never copied.
    using Shown = std::shared_ptr<const working::Working>;
    // The history's print dialog.
    using AskPrinter = printing::AskPrinter;

    WorkingWindow(Language language, AskPrinter askPrinter);

    QTextEdit* text() const { return m_text; }
    QPushButton* closeButton() const { return m_close; }
    QAction* printItem() const { return m_printItem; }

    // Shows working in place of whatever the window showed. A window not yet shown comes up beside
    // `beside`, not over it; it is then raised and takes the focus, its text from the first step on.
    void showWorking(Shown working, const QWidget* beside);
    void setLanguage(Language language);
    // The text as it is copied and printed.
    QString plainText() const;

Q_SIGNALS:
    // Each time the window closes, by its button, Escape or the window manager.
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void render();
    void placeBeside(const QWidget* main);
    void print();

    Language m_language;
    AskPrinter m_askPrinter;
    Shown m_working;
    QTextEdit* m_text = nullptr;
    QPushButton* m_close = nullptr;
    QAction* m_printItem = nullptr;
};
