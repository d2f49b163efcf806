// SPDX-License-Identifier: MIT
#pragma once

#include "language.h"
#include "working.h"
#include "workingwindow.h"

#include <QObject>

#include <memory>
#include <optional>

class QAction;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPoint;
namespace windowing {
class ActivationTracker;
} // namespace windowing

// Where the working of a result opens from in the main window: the result fields' context menus (a
// disabled calculator result's from its panel), F2 (the history's line at the caret, the calculator's
// working in its panel, the converter's elsewhere) and the history's context menu (the line under the
// pointer, or at the caret from the keyboard). A line of the history that has a working says so in its
// tooltip, and to a screen reader in the history's description while the caret is on it, spoken as the
// caret comes onto it. The working window is built when first needed.
class WorkingPlaces final : public QObject {
    Q_OBJECT
public:
    struct Parts {
        QWidget* window;            // the main window
        QLineEdit* converterResult; // OutNumber
        QPlainTextEdit* history;    // Memo1
        windowing::ActivationTracker* activation;
    };

    WorkingPlaces(const Parts& parts, Language language, WorkingWindow::AskPrinter askPrinter);
    ~WorkingPlaces() override;

    // The calculator's panel, result field and run button, once they are built.
    void addCalculator(QWidget* panel, QLineEdit* result, QWidget* run);

    // What a panel's run leaves: its working, or nothing (a failed run, Clear).
    void setConverterWorking(std::optional<working::Working> working);
    void setCalculatorWorking(std::optional<working::Working> working);

    // For the history's context menu, asked for at pos: an item for the working of its line, where it
    // has one.
    void addHistoryItem(QMenu* menu, const QPoint& pos);

    void setLanguage(Language language);

    // Null until a working was first asked for.
    WorkingWindow* window() const { return m_window.get(); }
    void open(WorkingWindow::Shown working);

private:
    // A result field that has a working says so to a screen reader, which has no pointer to rest on it;
    // so does the history while the caret's line has one, and the calculator's run button while its
    // result field is greyed (a first result too big), which Tab does not reach.
    void describeResults();
    void describeHistory();
    void openFromKey();
    QAction* item(QMenu* menu, const WorkingWindow::Shown& working);
    void resultMenu(QLineEdit* field, const WorkingWindow::Shown& working, const QPoint& pos);
    // The history line a context menu is for: under the pointer, or at the caret from the keyboard.
    WorkingWindow::Shown historyLineAt(const QPoint& pos) const;
    WorkingWindow::Shown historyLine(int index) const;
    bool eventFilter(QObject* watched, QEvent* event) override;

    Parts m_parts;
    Language m_language;
    WorkingWindow::AskPrinter m_askPrinter;
    // Shared with the menus and the window, never copied.
    WorkingWindow::Shown m_converter;
    WorkingWindow::Shown m_calculator;
    QWidget* m_calculatorPanel = nullptr;
    QLineEdit* m_calculatorResult = nullptr;
    QWidget* m_calculatorRun = nullptr;
    // Whether the history's last context menu came from the keyboard.
    bool m_historyMenuByKeyboard = false;
    // The caret's line when the history's description was last looked at.
    int m_describedLine = -1;
    std::unique_ptr<WorkingWindow> m_window;
};
