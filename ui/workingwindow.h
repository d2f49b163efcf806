// SPDX-License-Identifier: MIT
#pragma once

#include "language.h"
#include "printing.h"
#include "working.h"
#include "workingtext.h"

#include <QWidget>

#include <memory>

class QAction;
class QColor;
class QTextDocument;
class QPushButton;
class QTextEdit;

// The working of a result, "Решение" ("Working"): its steps drawn as an exercise book's page (the column
// work in tables of one cell a place), selectable, copied as plain text and HTML, printed as it shows. Not
// modal: one window, which shows a working when asked to and changes only then, and follows the interface
// language.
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
    // The whole text as it is copied.
    QString plainText() const;
    // The working's text font: the page's, on screen and on paper.
    static QFont workingFont();

Q_SIGNALS:
    // Each time the window closes, by its button, Escape or the window manager.
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void render();
    // The working's page, its rule lines in ink.
    QTextDocument* page(const QColor& ink, QObject* parent) const;
    void placeBeside(const QWidget* main);
    void print();

    Language m_language;
    AskPrinter m_askPrinter;
    Shown m_working;
    QList<workingtext::Line> m_lines;
    QTextEdit* m_text = nullptr;
    QPushButton* m_close = nullptr;
    QAction* m_printItem = nullptr;
};
