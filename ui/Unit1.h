// SPDX-License-Identifier: MIT
#pragma once

// The main window, TSistem: the converter, the calculator, the history and the language switch. How a
// press of a run button goes through the layers is told in docs/architecture.md.

#include "historydialogs.h"
#include "language.h"
#include "qtlanguage.h"

#include <QFont>
#include <QWidget>

#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QCompleter;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TForm2;
class TForm3;
class WorkingPlaces;
namespace input {
class DefaultButtons;
} // namespace input
namespace windowing {
class ActivationTracker;
} // namespace windowing

// The main window: converter, history and calculator panels and the side buttons.
class TSistem : public QWidget {
    Q_OBJECT
public:
    explicit TSistem(QWidget* parent = nullptr);
    ~TSistem() override;

    Language language() const { return m_language; }
    void setHistoryDialogs(HistoryDialogs dialogs) { m_dialogs = std::move(dialogs); }
    // The font that printing uses: the history's until one is confirmed in the font dialog.
    const QFont& printFont() const { return m_printFont; }

    // The help and author windows, created hidden when first needed: opened, or switched in language.
    TForm2* Form2();
    TForm3* Form3();
    // The calculator panel, GroupBox3 and the controls below it, built hidden when first needed: when
    // the check box shows it (or a test reaches for it). Until then those members are null; later calls
    // change nothing.
    void buildCalculator();
    // Where the working of a result opens from: the result fields, F2, the history's menu.
    WorkingPlaces* workings() const { return m_workings; }

    // Side column
    QPushButton* Button1; // to English
    QPushButton* Button3; // to Russian
    QPushButton* HelpBut;
    QPushButton* Button2; // exit

    // Converter
    QGroupBox* GroupBox1;
    QLabel* Label2;
    QLineEdit* InNumber;
    QLabel* Label4;
    QLineEdit* OutNumber;
    QLabel* Label1;
    QComboBox* InSistem;
    QLabel* Label3;
    QComboBox* OutSistem;
    QPushButton* ClearBut;
    QPushButton* BeginButton;
    QLabel* Image1; // the hidden cross

    // History
    QGroupBox* GroupBox2;
    QPlainTextEdit* Memo1;
    QPushButton* BitBtn1; // save
    QPushButton* BitBtn2; // font
    QPushButton* BitBtn3; // footer

    QCheckBox* CheckBox1;

    // Calculator (see buildCalculator)
    QGroupBox* GroupBox3 = nullptr;
    QLabel* Label5 = nullptr;
    QLineEdit* FirstNum = nullptr;
    QLabel* Label10 = nullptr;
    QComboBox* WhatDo = nullptr;
    QLabel* Label6 = nullptr;
    QLineEdit* SecondNum = nullptr;
    QLabel* Label9 = nullptr;
    QLineEdit* ThirdNum = nullptr;
    QLabel* Label11 = nullptr;
    QComboBox* FirstSis = nullptr;
    QLabel* Label12 = nullptr;
    QComboBox* SecondSis = nullptr;
    QLabel* Label13 = nullptr;
    QComboBox* ThirdSis = nullptr;
    QPushButton* Button5 = nullptr;
    QPushButton* Button4 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildConverter();
    void buildHistory();
    void buildSideColumn();
    // An editable base field offering "2" to "16", at most two typed characters, other characters
    // refused with a beep.
    QComboBox* baseField(QWidget* parent, const char* name, int x, int y, int w, int h);
    void setTabOrder();
    void setCalculatorTabStops(bool tabStops);
    // The captions of this window and Qt's own words in the interface language.
    void retranslate();
    void retranslateCalculator();
    // Connects signal to a handler inside errorbox::guarded.
    template <class Sender, class Signal>
    void connectGuarded(Sender* sender, Signal signal, void (TSistem::*handler)());
    void switchLanguage(Language language);
    void showLanguageButtons();
    // At every activation, and when the help window closes; the height also when the calculator is
    // shown or hidden.
    void applyHeightRule();
    void applyPlaceholder();

    void FormActivate();
    void BeginButtonClick();
    void ClearButClick();
    void Button4Click();
    void Button5Click();
    void CheckBox1Click();
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void Memo1ContextPopup(const QPoint& pos);
    void PrintItemClick();
    void Button1Click();
    void Button3Click();
    void Button2Click();
    bool HelpButKeyPress(const QString& typed);

    std::unique_ptr<TForm2> m_helpWindow;
    TForm3* m_authorWindow = nullptr; // a child: deleted with this window
    windowing::ActivationTracker* m_activation = nullptr;
    input::DefaultButtons* m_defaultButtons = nullptr;
    // Shared by the base fields while they are built (see baseField).
    QCompleter* m_standInCompleter = nullptr;
    HistoryDialogs m_dialogs;
    Language m_language = Language::Russian;
    // Whether a switch has brought Russian back: the author's note then opens with an empty line.
    bool m_russianRestored = false;
    qtlanguage::QtLanguage m_qtLanguage;
    QFont m_printFont;
    // Prints the history: Ctrl+P, and an item in the history's context menu.
    QAction* m_printItem = nullptr;
    WorkingPlaces* m_workings = nullptr;
};
