// SPDX-License-Identifier: MIT
#include "Unit1.h"

#include "Unit2.h"
#include "Unit3.h"
#include "accessibility.h"
#include "errorbox.h"
#include "historyfile.h"
#include "historyline.h"
#include "input.h"
#include "memotext.h"
#include "messages.h"
#include "numerals.h"
#include "panels.h"
#include "pictures.h"
#include "printing.h"
#include "programstyle.h"
#include "texts.h"
#include "version.h"
#include "widgets.h"
#include "windowing.h"
#include "working.h"
#include "workingplaces.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

#include <cstddef>
#include <optional>
#include <string_view>
#include <variant>

// The window's construction reads in the builders' own words.
using widgets::button;
using widgets::edit;
using widgets::glyphButton;
using widgets::label;
using widgets::makeResultField;
using widgets::pictureLabel;
using widgets::place;
using widgets::setResultText;

namespace {

// A field's text as the engine reads it; the view lives as long as text.
std::u16string_view utf16(const QString& text) {
    return {QStringView(text).utf16(), static_cast<std::size_t>(text.size())};
}

// The engine's text unit for unit (QString::fromUtf16 would drop a leading byte order mark).
QString toQString(std::u16string_view text) {
    return QStringView(text).toString();
}

// A field's length as the line edits count it.
int lengthOf(std::size_t fieldLength) {
    return static_cast<int>(fieldLength);
}

} // namespace

template <class Sender, class Signal>
void TSistem::connectGuarded(Sender* sender, Signal signal, void (TSistem::*handler)()) {
    connect(sender, signal, this, errorbox::guarded(this, [this, handler]() { (this->*handler)(); }));
}

TSistem::TSistem(QWidget* parent) : QWidget(parent), m_dialogs(realHistoryDialogs()) {
    setObjectName(QStringLiteral("Sistem"));
    // Before any control exists, so that every one gets the program's own accessible interface.
    accessibility::installAccessibility(input::beep);
    programstyle::apply();
    windowing::makeFixedToolWindow(this);
    setFont(widgets::uiFont(11, true));
    // Every window of the program, dialogs included, shows it.
    QApplication::setWindowIcon(pictures::applicationIcon());
    setFixedWidth(545);

    buildConverter();
    buildHistory();
    CheckBox1 = place<QCheckBox>(this, "CheckBox1", 16, 232, 241, 17);
    CheckBox1->setFont(widgets::uiFont(11, false));
    buildSideColumn();
    setTabOrder();
    // Sized by the rule from the start and again once a frame appears, so that a window that is
    // never activated (no focus from the compositor, focus-stealing prevention) is still right.
    applyHeightRule();
    windowing::onFrameChange(this, [this]() { applyHeightRule(); });

    retranslate();
    showLanguageButtons();

    connectGuarded(BeginButton, &QPushButton::clicked, &TSistem::BeginButtonClick);
    connectGuarded(ClearBut, &QPushButton::clicked, &TSistem::ClearButClick);
    connectGuarded(CheckBox1, &QCheckBox::clicked, &TSistem::CheckBox1Click);
    connectGuarded(BitBtn1, &QPushButton::clicked, &TSistem::BitBtn1Click);
    connectGuarded(BitBtn2, &QPushButton::clicked, &TSistem::BitBtn2Click);
    connectGuarded(BitBtn3, &QPushButton::clicked, &TSistem::BitBtn3Click);
    connectGuarded(m_printItem, &QAction::triggered, &TSistem::PrintItemClick);
    connect(Memo1, &QWidget::customContextMenuRequested, this, &TSistem::Memo1ContextPopup);
    connectGuarded(Button1, &QPushButton::clicked, &TSistem::Button1Click);
    connectGuarded(Button3, &QPushButton::clicked, &TSistem::Button3Click);
    connectGuarded(Button2, &QPushButton::clicked, &TSistem::Button2Click);
    connect(HelpBut, &QPushButton::clicked, this, [this]() { Form2()->HelpButClick(); });
    input::installKeyPressHandler(HelpBut, [this](const QString& typed) { return HelpButKeyPress(typed); });
    // Beside the Alt accelerators: the keys a Linux desktop user tries first.
    input::installShortcut(this, QKeySequence(Qt::Key_F1), [this]() { Form2()->HelpButClick(); });
    input::installShortcut(this, QKeySequence(Qt::CTRL | Qt::Key_S),
                           errorbox::guarded(this, [this]() { BitBtn1Click(); }));
    input::installShortcut(this, QKeySequence(Qt::CTRL | Qt::Key_Q), [this]() { Button2Click(); });

    m_defaultButtons = input::installDefaultButtons(this, {BeginButton});
    m_activation = windowing::trackActivation(this, [this]() { FormActivate(); });
    m_workings = new WorkingPlaces(
        {this, OutNumber, Memo1, m_activation}, m_language,
        [this](QWidget* parent, QPrinter& printer) { return m_dialogs.askPrinter(parent, printer); });
}

TSistem::~TSistem() = default;

// Built when first needed: their texts, picture and fonts were a twentieth of the work before the main
// window shows, and most runs never open them.
TForm2* TSistem::Form2() {
    if (m_helpWindow)
        return m_helpWindow.get();
    m_helpWindow = std::make_unique<TForm2>(m_language);
    windowing::trackAlso(m_activation, m_helpWindow.get());
    connect(m_helpWindow.get(), &TForm2::closed, this, [this]() {
        applyPlaceholder();
        applyHeightRule();
        // Hand activation back explicitly: where no window manager runs, nothing else would.
        activateWindow();
    });
    return m_helpWindow.get();
}

TForm3* TSistem::Form3() {
    if (m_authorWindow)
        return m_authorWindow;
    // A dialog of this window: it stays above it, and execModal hands activation back to it.
    m_authorWindow = new TForm3(m_language, m_russianRestored, this);
    windowing::trackAlso(m_activation, m_authorWindow);
    connect(m_authorWindow, &TForm3::hiddenKeyTyped, this,
            [this]() { Image1->setVisible(Image1->isHidden()); });
    return m_authorWindow;
}

void TSistem::buildConverter() {
    GroupBox1 = place<QGroupBox>(this, "GroupBox1", 8, 8, 433, 101);
    Label2 = label(GroupBox1, "Label2", 12, 16, 79, 13);
    InNumber = edit(GroupBox1, "InNumber", 8, 32, 129, 21, lengthOf(panels::kNumberLength));
    input::installKeyFilter(InNumber, numerals::IsNumberChar);
    Label4 = label(GroupBox1, "Label4", 172, 16, 75, 13);
    Label4->setEnabled(false);
    OutNumber = edit(GroupBox1, "OutNumber", 168, 32, 129, 21, 0);
    OutNumber->setReadOnly(true);
    makeResultField(OutNumber);
    Label1 = label(GroupBox1, "Label1", 14, 56, 116, 13);
    InSistem = baseField(GroupBox1, "InSistem", 8, 72, 129, 21);
    Label3 = label(GroupBox1, "Label3", 174, 56, 106, 13);
    OutSistem = baseField(GroupBox1, "OutSistem", 168, 72, 129, 21);
    ClearBut = glyphButton(GroupBox1, "ClearBut", 331, 30, 84, 23, QStringLiteral("abort"));
    BeginButton = glyphButton(GroupBox1, "BeginButton", 331, 56, 84, 36, QStringLiteral("run"));
    Image1 = pictureLabel(GroupBox1, "Image1", 304, 24, 25, 65, QStringLiteral("cross"));
    Image1->hide();
}

void TSistem::buildHistory() {
    GroupBox2 = place<QGroupBox>(this, "GroupBox2", 8, 112, 529, 113);
    Memo1 = place<QPlainTextEdit>(GroupBox2, "Memo1", 11, 24, 424, 81);
    Memo1->setFont(widgets::uiFont(13, false));
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setTabChangesFocus(true);
    memotext::makeEveryBreakALine(Memo1);
    memotext::wrapLongRunsQuickly(Memo1);
    BitBtn1 = button(GroupBox2, "BitBtn1", 445, 24, 75, 23);
    BitBtn2 = button(GroupBox2, "BitBtn2", 445, 53, 75, 23);
    BitBtn3 = button(GroupBox2, "BitBtn3", 445, 82, 75, 23);
    m_printFont = Memo1->font();

    // Printing: Ctrl+P anywhere in the window, and an item below the history's own context menu.
    m_printItem = new QAction(this);
    m_printItem->setObjectName(QStringLiteral("PrintItem"));
    m_printItem->setShortcut(QKeySequence::Print);
    addAction(m_printItem);
    Memo1->setContextMenuPolicy(Qt::CustomContextMenu);
}

// Built when first needed: the panel lies below the window's edge until the check box shows it, yet
// building it (and readying it for the window's first show) was a sixteenth of all the work before the
// window maps, a quarter of what the program adds to Qt's own start.
void TSistem::buildCalculator() {
    if (GroupBox3)
        return;
    GroupBox3 = place<QGroupBox>(this, "GroupBox3", 8, 256, 529, 113);
    Label5 = label(GroupBox3, "Label5", 14, 20, 87, 13);
    FirstNum = edit(GroupBox3, "FirstNum", 8, 36, 115, 21, lengthOf(panels::kOperandLength));
    input::installKeyFilter(FirstNum, numerals::IsNumberChar);
    Label10 = label(GroupBox3, "Label10", 129, 44, 59, 13);
    WhatDo = place<QComboBox>(GroupBox3, "WhatDo", 130, 57, 57, 21);
    widgets::setListFont(WhatDo, widgets::uiFont(11, false));
    // Each item carries the operation it stands for, shown by the sign the history line writes.
    for (const auto operation :
         {numerals::Operation::Add, numerals::Operation::Subtract, numerals::Operation::Multiply})
        WhatDo->addItem(toQString(historyline::sign(operation)), int(operation));
    WhatDo->setCurrentIndex(-1);
    input::wheelOnlyWhenFocused(WhatDo);
    Label6 = label(GroupBox3, "Label6", 200, 20, 85, 13);
    SecondNum = edit(GroupBox3, "SecondNum", 195, 36, 115, 21, lengthOf(panels::kOperandLength));
    input::installKeyFilter(SecondNum, numerals::IsNumberChar);
    Label9 = label(GroupBox3, "Label9", 410, 20, 75, 13);
    Label9->setEnabled(false);
    ThirdNum = edit(GroupBox3, "ThirdNum", 405, 36, 115, 21, 0);
    makeResultField(ThirdNum);
    Label11 = label(GroupBox3, "Label11", 14, 60, 97, 13);
    FirstSis = baseField(GroupBox3, "FirstSis", 8, 76, 115, 21);
    Label12 = label(GroupBox3, "Label12", 200, 60, 97, 13);
    SecondSis = baseField(GroupBox3, "SecondSis", 195, 76, 115, 21);
    Label13 = label(GroupBox3, "Label13", 410, 60, 106, 13);
    ThirdSis = baseField(GroupBox3, "ThirdSis", 405, 76, 115, 21);
    Button5 = glyphButton(GroupBox3, "Button5", 315, 35, 84, 23, QStringLiteral("abort"));
    Button4 = glyphButton(GroupBox3, "Button4", 315, 61, 84, 36, QStringLiteral("run"));
    setCalculatorTabStops(false);
    // Below the window's lower edge while hidden; hidden outright too, so that no sliver shows where
    // no window manager draws a title bar to take up the difference.
    GroupBox3->hide();

    // Into the tab order after the check box, where it would stand had it been built with the rest.
    input::chainTabOrder(
        {CheckBox1, FirstNum, FirstSis, WhatDo, SecondNum, SecondSis, ThirdSis, Button4, ThirdNum, Button5});
    retranslateCalculator();
    connectGuarded(Button4, &QPushButton::clicked, &TSistem::Button4Click);
    connectGuarded(Button5, &QPushButton::clicked, &TSistem::Button5Click);
    input::addDefaultButtons(m_defaultButtons, GroupBox3, {Button4});
    m_workings->addCalculator(GroupBox3, ThirdNum, Button4);
}

QComboBox* TSistem::baseField(QWidget* parent, const char* name, int x, int y, int w, int h) {
    auto* combo = place<QComboBox>(parent, name, x, y, w, h);
    // No completion: a typed "1" must stay "1", not become the offered "10". An editable combo box
    // builds a completer for its field unless the field has one (a third of a base field's start-up),
    // so the field comes with the window's stand-in, taken away at once. As setEditable would, the
    // field takes the combo box's palette. The drop-down list is built when first opened, for an
    // editable combo box by then, which gives the list setEditable leaves.
    if (!m_standInCompleter)
        m_standInCompleter = new QCompleter(this);
    auto* field = new QLineEdit(combo);
    field->setPalette(combo->palette());
    field->setCompleter(m_standInCompleter);
    combo->setLineEdit(field);
    field->setCompleter(nullptr);
    widgets::setListFont(combo, widgets::uiFont(11, false));
    combo->setInsertPolicy(QComboBox::NoInsert);
    for (int base = numerals::kMinBase; base <= numerals::kMaxBase; ++base)
        combo->addItem(QString::number(base));
    combo->setCurrentIndex(-1);
    input::limitLength(combo, lengthOf(panels::kBaseLength));
    combo->lineEdit()->clear();
    input::installKeyFilter(combo, numerals::IsBaseChar);
    input::wheelOnlyWhenFocused(combo);
    return combo;
}

void TSistem::buildSideColumn() {
    // The two language buttons share one place.
    Button1 = button(this, "Button1", 455, 15, 75, 23);
    Button3 = button(this, "Button3", 455, 15, 75, 23);
    HelpBut = glyphButton(this, "HelpBut", 455, 48, 75, 23, QStringLiteral("help"));
    Button2 = glyphButton(this, "Button2", 455, 81, 75, 23, QStringLiteral("close"));
}

void TSistem::setTabOrder() {
    // The calculator joins after CheckBox1 when it is built.
    input::chainTabOrder({InNumber, InSistem, OutSistem, BeginButton, OutNumber, ClearBut, Memo1, BitBtn1,
                          BitBtn2, BitBtn3, Button3, HelpBut, Button2, Button1, CheckBox1});
}

void TSistem::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Where no window manager hands out focus, nothing else would make the window active.
    activateWindow();
}

void TSistem::applyHeightRule() {
    // Outer heights, title bar included: 281 ends the window just below the check box, so that the
    // calculator panel (from 256 down) lies beyond its lower edge; 403 takes the panel in whole.
    windowing::setOuterHeight(this, CheckBox1->isChecked() ? 403 : 281);
}

void TSistem::applyPlaceholder() {
    memotext::setMemoLine(Memo1, 0, texts::text(texts::Text::Placeholder, m_language));
}

void TSistem::FormActivate() {
    move(screen() ? screen()->geometry().topLeft() : QPoint(0, 0));
    applyHeightRule();
    applyPlaceholder();
}

// ---- converter --------------------------------------------------------------------------------

void TSistem::BeginButtonClick() {
    const QString number = InNumber->text();
    const QString from = InSistem->currentText();
    const QString to = OutSistem->currentText();
    const panels::Outcome outcome = panels::convert(utf16(number), utf16(from), utf16(to));
    m_workings->setConverterWorking(working::conversion(utf16(number), utf16(from), utf16(to)));
    if (outcome.emptiesResult)
        OutNumber->clear();
    if (outcome.failure)
        return errorbox::showErrorBox(this, messages::errorText(outcome));
    OutNumber->setEnabled(true);
    Label4->setEnabled(true);
    setResultText(OutNumber, messages::resultText(outcome, m_language));
    const QString result = OutNumber->text();
    memotext::appendMemoLine(Memo1, toQString(historyline::write(historyline::Conversion{
                                        utf16(number), utf16(from), utf16(result), utf16(to)})));
}

void TSistem::ClearButClick() {
    InSistem->clearEditText();
    OutSistem->clearEditText();
    InNumber->clear();
    OutNumber->clear();
    Label4->setEnabled(false);
    m_workings->setConverterWorking(std::nullopt);
    accessibility::announce(this, texts::text(texts::Text::Cleared, m_language));
}

// ---- calculator -------------------------------------------------------------------------------

void TSistem::Button4Click() {
    const QString first = FirstNum->text();
    const QString firstBase = FirstSis->currentText();
    const QString second = SecondNum->text();
    const QString secondBase = SecondSis->currentText();
    const QString resultBase = ThirdSis->currentText();
    // Nothing chosen has no item data.
    const QVariant chosen = WhatDo->currentData();
    const std::optional<numerals::Operation> operation =
        chosen.isValid() ? std::optional(static_cast<numerals::Operation>(chosen.toInt())) : std::nullopt;
    const panels::Outcome outcome = panels::calculate(utf16(first), utf16(firstBase), operation,
                                                      utf16(second), utf16(secondBase), utf16(resultBase));
    m_workings->setCalculatorWorking(working::calculation(
        utf16(first), utf16(firstBase), operation, utf16(second), utf16(secondBase), utf16(resultBase)));
    if (outcome.emptiesResult)
        ThirdNum->clear();
    if (outcome.failure)
        return errorbox::showErrorBox(this, messages::errorText(outcome));
    // A result too big to show leaves the field's state and the history as they are. The field is
    // enabled before the result is written: how it is spoken depends on it.
    if (outcome.digits) {
        ThirdNum->setEnabled(true);
        Label9->setEnabled(true);
    }
    setResultText(ThirdNum, messages::resultText(outcome, m_language));
    if (!outcome.digits)
        return;
    const QString result = ThirdNum->text();
    memotext::appendMemoLine(Memo1, toQString(historyline::write(historyline::Calculation{
                                        utf16(first), utf16(firstBase), *operation, utf16(second),
                                        utf16(secondBase), utf16(result), utf16(resultBase)})));
}

void TSistem::Button5Click() {
    FirstNum->clear();
    FirstSis->clearEditText();
    SecondNum->clear();
    SecondSis->clearEditText();
    ThirdNum->clear();
    ThirdSis->clearEditText();
    WhatDo->setCurrentIndex(-1);
    Label9->setEnabled(false);
    m_workings->setCalculatorWorking(std::nullopt);
    accessibility::announce(this, texts::text(texts::Text::Cleared, m_language));
}

// While hidden, the calculator's controls are reachable by mouse but not by Tab.
void TSistem::setCalculatorTabStops(bool tabStops) {
    for (QWidget* w : std::initializer_list<QWidget*>{FirstNum, FirstSis, SecondNum, SecondSis, ThirdNum,
                                                      ThirdSis, WhatDo, Button4, Button5})
        w->setFocusPolicy(tabStops ? Qt::StrongFocus : Qt::ClickFocus);
}

void TSistem::CheckBox1Click() {
    buildCalculator();
    applyHeightRule();
    GroupBox3->setVisible(CheckBox1->isChecked());
    setCalculatorTabStops(CheckBox1->isChecked());
}

// ---- history commands -------------------------------------------------------------------------

void TSistem::BitBtn1Click() {
    const auto path = m_dialogs.askSavePath(this);
    if (!path)
        return;
    QStringList notes;
    bool cancelled = false;
    {
        SaveWaitBox waitBox(this, m_language);
        notes = historyfile::write(*path, memotext::memoLines(Memo1), waitBox.waiting());
        cancelled = waitBox.cancelled();
    }
    for (const QString& note : notes)
        showSaveNote(this, note);
    // A box tells its own news; a save given up while it waited has none.
    if (notes.isEmpty() && !cancelled)
        windowing::announceWhenFocused(this, texts::text(texts::Text::Saved, m_language));
}

void TSistem::BitBtn2Click() {
    if (const auto font = m_dialogs.askFont(this, Memo1->font()))
        m_printFont = *font;
}

void TSistem::BitBtn3Click() {
    const QStringList footer = texts::footer(m_language);
    for (const QString& line : footer)
        memotext::appendMemoLine(Memo1, line);
    accessibility::announceLines(this, footer);
}

void TSistem::Memo1ContextPopup(const QPoint& pos) {
    const std::unique_ptr<QMenu> menu(Memo1->createStandardContextMenu(pos));
    m_workings->addHistoryItem(menu.get(), pos);
    menu->addSeparator();
    widgets::addMenuItem(menu.get(), m_printItem);
    menu->exec(Memo1->viewport()->mapToGlobal(pos));
}

void TSistem::PrintItemClick() {
    if (printing::printDocument(this, m_dialogs.askPrinter,
                                texts::text(texts::Text::PrintDocumentName, m_language),
                                memotext::memoLines(Memo1), m_printFont))
        windowing::announceWhenFocused(this, texts::text(texts::Text::SentToPrint, m_language));
}

// ---- language ---------------------------------------------------------------------------------

namespace {

using texts::Text;

// What a caption is put on: the window (its title), a group box, label, button or menu item, Memo1 (its
// placeholder line), or nothing (the text only names, tips or describes other controls).
using CaptionTarget =
    std::variant<std::nullptr_t, TSistem*, QGroupBox*, QLabel*, QAbstractButton*, QAction*, QPlainTextEdit*>;

struct Caption {
    CaptionTarget target;
    Text text;
    QWidget* named = nullptr;     // a field or picture-only button whose accessible name is the text
    QWidget* tipped = nullptr;    // a picture-only button whose tooltip is the text
    QWidget* described = nullptr; // a field whose accessible description is the text
};

// How a caption goes on each kind of target.
struct PutCaption {
    const QString& caption;

    void operator()(std::nullptr_t) const {}
    void operator()(TSistem* window) const { window->setWindowTitle(caption); }
    void operator()(QGroupBox* box) const { box->setTitle(caption); }
    void operator()(QLabel* label) const {
        label->setText(caption);
        widgets::widenToNeighbour(label); // room for the caption in either language
    }
    void operator()(QAbstractButton* button) const { button->setText(caption); }
    void operator()(QAction* item) const { item->setText(caption); }
    void operator()(QPlainTextEdit* memo) const { memotext::setMemoLine(memo, 0, caption); }
};

QString captionText(Text text, Language language) {
    const QString caption = texts::text(text, language);
    return text == Text::MainTitle ? caption.arg(programVersion()) : caption;
}

// What the caption is to the controls it names, tips or describes.
void tellCaption(const Caption& row, const QString& caption) {
    if (row.named)
        row.named->setAccessibleName(caption);
    if (row.tipped)
        row.tipped->setToolTip(caption);
    if (row.described)
        row.described->setAccessibleDescription(caption);
}

void applyCaptions(std::initializer_list<Caption> table, Language language) {
    for (const Caption& row : table) {
        const QString caption = captionText(row.text, language);
        std::visit(PutCaption{caption}, row.target);
        tellCaption(row, caption);
    }
}

} // namespace

void TSistem::retranslate() {
    applyCaptions(
        {
            {this, Text::MainTitle},
            {GroupBox1, Text::ConverterBox},
            {Label2, Text::NumberLabel, InNumber},
            {Label1, Text::FromBaseLabel, InSistem},
            {Label3, Text::ToBaseLabel, OutSistem},
            {Label4, Text::ResultLabel, OutNumber},
            {ClearBut, Text::ClearConverter},
            {nullptr, Text::ConvertButtonName, BeginButton, BeginButton},
            {GroupBox2, Text::HistoryBox, Memo1},
            {Memo1, Text::Placeholder},
            {BitBtn1, Text::SaveButton},
            {BitBtn2, Text::FontButton},
            {BitBtn3, Text::FooterButton},
            {m_printItem, Text::PrintHistoryItem},
            {CheckBox1, Text::CalculatorCheck},
            {Button2, Text::ExitButton},
            {nullptr, Text::HelpButtonName, HelpBut, HelpBut},
            {Button1, Text::ToEnglishButton},
            {Button3, Text::ToRussianButton},
        },
        m_language);
    if (GroupBox3)
        retranslateCalculator();
    m_qtLanguage.follow(m_language);
}

void TSistem::retranslateCalculator() {
    applyCaptions(
        {
            {GroupBox3, Text::CalculatorBox},
            {Label5, Text::FirstNumberLabel, FirstNum},
            {Label6, Text::SecondNumberLabel, SecondNum},
            {Label9, Text::CalculatorResultLabel, ThirdNum},
            {Label10, Text::OperationLabel, WhatDo},
            {Label11, Text::FirstBaseLabel, FirstSis},
            {Label12, Text::SecondBaseLabel, SecondSis},
            {nullptr, Text::FirstBaseDescription, nullptr, nullptr, FirstSis},
            {nullptr, Text::SecondBaseDescription, nullptr, nullptr, SecondSis},
            {Label13, Text::ResultBaseLabel, ThirdSis},
            {Button5, Text::ClearCalculator},
            {nullptr, Text::CalculateButtonName, Button4, Button4},
        },
        m_language);
}

void TSistem::switchLanguage(Language language) {
    m_language = language;
    if (language == Language::Russian)
        m_russianRestored = true;
    retranslate();
    m_workings->setLanguage(language);
    // A side window not built yet reads the language when it is.
    if (m_helpWindow)
        m_helpWindow->setLanguage(language);
    if (m_authorWindow)
        m_authorWindow->setLanguage(language, m_russianRestored);
    showLanguageButtons();
}

void TSistem::showLanguageButtons() {
    // Only the button to the other language shows, in the same place. A pressed button hands its
    // focus to the one that takes its place, not to a control further on that a screen reader would
    // then speak.
    QPushButton* const toOther = m_language == Language::English ? Button3 : Button1;
    QPushButton* const going = toOther == Button1 ? Button3 : Button1;
    toOther->show();
    if (going->hasFocus())
        toOther->setFocus(Qt::OtherFocusReason);
    going->hide();
}

void TSistem::Button1Click() {
    switchLanguage(Language::English);
    accessibility::announce(this, texts::text(Text::LanguageName, m_language));
}

void TSistem::Button3Click() {
    switchLanguage(Language::Russian);
    accessibility::announce(this, texts::text(Text::LanguageName, m_language));
}

void TSistem::Button2Click() {
    close();
}

bool TSistem::HelpButKeyPress(const QString& typed) {
    if (!isHiddenKey(typed))
        return false;
    windowing::execModal(*Form3());
    return true;
}
