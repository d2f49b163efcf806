// SPDX-License-Identifier: MIT
#include "Unit1.h"

#include "Unit2.h"
#include "Unit3.h"
#include "errors.h"
#include "historyfile.h"
#include "input.h"
#include "memo.h"
#include "numerals.h"
#include "printing.h"
#include "qtlanguage.h"
#include "widgets.h"
#include "windows.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>

// The window's construction reads in the builders' own words.
using platform::baseCombo;
using platform::button;
using platform::edit;
using platform::glyphButton;
using platform::label;
using platform::makeResultField;
using platform::pictureLabel;
using platform::place;
using platform::setResultText;

namespace {

const QString kRussianOnlyNotice = QStringLiteral("only russian version...");

QString placeholderText(bool english) {
    return english ? QStringLiteral("Here will be show your results.")
                   : QStringLiteral("Здесь будут выводиться результаты ваших подсчетов.");
}

QString text(const QComboBox* combo) {
    return combo->currentText();
}

} // namespace

TSistem::TSistem(QWidget* parent) : QWidget(parent), m_dialogs(realHistoryDialogs()) {
    setObjectName(QStringLiteral("Sistem"));
    platform::applyStyle();
    platform::makeFixedToolWindow(this);
    setFont(platform::uiFont(11, true));
    // Every window of the program, dialogs included, shows it.
    QApplication::setWindowIcon(platform::applicationIcon());
    setFixedWidth(545);

    buildConverter();
    buildHistory();
    CheckBox1 = place<QCheckBox>(this, "CheckBox1", 16, 232, 241, 17);
    CheckBox1->setFont(platform::uiFont(11, false));
    buildCalculator();
    buildSideColumn();
    setTabOrder();
    // Sized by the rule from the start and again once a frame appears, so that a window that is
    // never activated (no focus from the compositor, focus-stealing prevention) is still right.
    applyHeightRule();
    platform::onFrameChange(this, [this]() { applyHeightRule(); });

    setLanguage(false);

    const auto on = [this](auto* sender, auto signal, void (TSistem::*handler)()) {
        connect(sender, signal, this, platform::guarded(this, [this, handler]() { (this->*handler)(); }));
    };
    on(BeginButton, &QPushButton::clicked, &TSistem::BeginButtonClick);
    on(ClearBut, &QPushButton::clicked, &TSistem::ClearButClick);
    on(Button4, &QPushButton::clicked, &TSistem::Button4Click);
    on(Button5, &QPushButton::clicked, &TSistem::Button5Click);
    on(CheckBox1, &QCheckBox::clicked, &TSistem::CheckBox1Click);
    on(BitBtn1, &QPushButton::clicked, &TSistem::BitBtn1Click);
    on(BitBtn2, &QPushButton::clicked, &TSistem::BitBtn2Click);
    on(BitBtn3, &QPushButton::clicked, &TSistem::BitBtn3Click);
    on(m_printItem, &QAction::triggered, &TSistem::PrintItemClick);
    connect(Memo1, &QWidget::customContextMenuRequested, this, &TSistem::Memo1ContextPopup);
    on(Button1, &QPushButton::clicked, &TSistem::Button1Click);
    on(Button3, &QPushButton::clicked, &TSistem::Button3Click);
    on(Button2, &QPushButton::clicked, &TSistem::Button2Click);
    connect(HelpBut, &QPushButton::clicked, this, [this]() { Form2()->HelpButClick(); });
    platform::installKeyPressHandler(HelpBut,
                                     [this](const QString& typed) { return HelpButKeyPress(typed); });
    // Beside the Alt accelerators: the keys a Linux desktop user tries first.
    platform::installShortcut(this, QKeySequence(Qt::Key_F1), [this]() { Form2()->HelpButClick(); });
    platform::installShortcut(this, QKeySequence(Qt::CTRL | Qt::Key_S),
                              platform::guarded(this, [this]() { BitBtn1Click(); }));
    platform::installShortcut(this, QKeySequence(Qt::CTRL | Qt::Key_Q), [this]() { Button2Click(); });

    platform::installDefaultButtons(this, {BeginButton, Button4});
    m_activation = platform::trackActivation(this, {}, [this]() { FormActivate(); });
}

TSistem::~TSistem() = default;

// Built when first needed: their texts, picture and fonts were a twentieth of the work before the main
// window shows, and most runs never open them.
TForm2* TSistem::Form2() {
    if (m_helpWindow)
        return m_helpWindow.get();
    m_helpWindow = std::make_unique<TForm2>();
    platform::trackAlso(m_activation, m_helpWindow.get());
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
        return m_authorWindow.get();
    m_authorWindow = std::make_unique<TForm3>();
    platform::trackAlso(m_activation, m_authorWindow.get());
    connect(m_authorWindow.get(), &TForm3::hiddenKeyTyped, this,
            [this]() { Image1->setVisible(Image1->isHidden()); });
    return m_authorWindow.get();
}

void TSistem::buildConverter() {
    GroupBox1 = place<QGroupBox>(this, "GroupBox1", 8, 8, 433, 101);
    Label2 = label(GroupBox1, "Label2", 12, 16, 79, 13);
    InNumber = edit(GroupBox1, "InNumber", 8, 32, 129, 21, 9);
    platform::installKeyFilter(InNumber, numerals::IsNumberChar);
    Label4 = label(GroupBox1, "Label4", 172, 16, 75, 13);
    Label4->setEnabled(false);
    OutNumber = edit(GroupBox1, "OutNumber", 168, 32, 129, 21, 0);
    OutNumber->setReadOnly(true);
    makeResultField(OutNumber);
    Label1 = label(GroupBox1, "Label1", 14, 56, 116, 13);
    InSistem = baseCombo(GroupBox1, "InSistem", 8, 72, 129, 21);
    Label3 = label(GroupBox1, "Label3", 174, 56, 106, 13);
    OutSistem = baseCombo(GroupBox1, "OutSistem", 168, 72, 129, 21);
    ClearBut = glyphButton(GroupBox1, "ClearBut", 331, 30, 84, 23, QStringLiteral("abort"));
    BeginButton = glyphButton(GroupBox1, "BeginButton", 331, 56, 84, 36, QStringLiteral("run"));
    Image1 = pictureLabel(GroupBox1, "Image1", 304, 24, 25, 65, QStringLiteral("cross"));
    Image1->hide();
}

void TSistem::buildHistory() {
    GroupBox2 = place<QGroupBox>(this, "GroupBox2", 8, 112, 529, 113);
    Memo1 = place<QPlainTextEdit>(GroupBox2, "Memo1", 11, 24, 424, 81);
    Memo1->setFont(platform::uiFont(13, false));
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setTabChangesFocus(true);
    platform::makeEveryBreakALine(Memo1);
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

void TSistem::buildCalculator() {
    GroupBox3 = place<QGroupBox>(this, "GroupBox3", 8, 256, 529, 113);
    Label5 = label(GroupBox3, "Label5", 14, 20, 87, 13);
    FirstNum = edit(GroupBox3, "FirstNum", 8, 36, 115, 21, 8);
    platform::installKeyFilter(FirstNum, numerals::IsNumberChar);
    Label10 = label(GroupBox3, "Label10", 129, 44, 59, 13);
    WhatDo = place<QComboBox>(GroupBox3, "WhatDo", 130, 57, 57, 21);
    platform::setListFont(WhatDo, platform::uiFont(11, false));
    WhatDo->addItems({QStringLiteral("+"), QStringLiteral("-"), QStringLiteral("*")});
    WhatDo->setCurrentIndex(-1);
    platform::wheelOnlyWhenFocused(WhatDo);
    Label6 = label(GroupBox3, "Label6", 200, 20, 85, 13);
    SecondNum = edit(GroupBox3, "SecondNum", 195, 36, 115, 21, 8);
    platform::installKeyFilter(SecondNum, numerals::IsNumberChar);
    Label9 = label(GroupBox3, "Label9", 410, 20, 75, 13);
    Label9->setEnabled(false);
    ThirdNum = edit(GroupBox3, "ThirdNum", 405, 36, 115, 21, 0);
    makeResultField(ThirdNum);
    Label11 = label(GroupBox3, "Label11", 14, 60, 97, 13);
    FirstSis = baseCombo(GroupBox3, "FirstSis", 8, 76, 115, 21);
    Label12 = label(GroupBox3, "Label12", 200, 60, 97, 13);
    SecondSis = baseCombo(GroupBox3, "SecondSis", 195, 76, 115, 21);
    Label13 = label(GroupBox3, "Label13", 410, 60, 106, 13);
    ThirdSis = baseCombo(GroupBox3, "ThirdSis", 405, 76, 115, 21);
    Button5 = glyphButton(GroupBox3, "Button5", 315, 35, 84, 23, QStringLiteral("abort"));
    Button4 = glyphButton(GroupBox3, "Button4", 315, 61, 84, 36, QStringLiteral("run"));
    setCalculatorTabStops(false);
    // Below the window's lower edge while hidden; hidden outright too, so that no sliver shows where
    // no window manager draws a title bar to take up the difference.
    GroupBox3->hide();
}

void TSistem::buildSideColumn() {
    // The two language buttons share one place; their captions never change.
    Button1 = button(this, "Button1", 455, 15, 75, 23);
    Button1->setText(QStringLiteral("&Enlish "));
    Button3 = button(this, "Button3", 455, 15, 75, 23);
    Button3->setText(QStringLiteral("&Русский"));
    Button3->hide();
    HelpBut = glyphButton(this, "HelpBut", 455, 48, 75, 23, QStringLiteral("help"));
    Button2 = glyphButton(this, "Button2", 455, 81, 75, 23, QStringLiteral("close"));
}

void TSistem::setTabOrder() {
    QWidget* const order[] = {InNumber,  InSistem,  OutSistem, BeginButton, OutNumber, ClearBut,
                              Memo1,     BitBtn1,   BitBtn2,   BitBtn3,     Button3,   HelpBut,
                              Button2,   Button1,   CheckBox1, FirstNum,    FirstSis,  WhatDo,
                              SecondNum, SecondSis, ThirdSis,  Button4,     ThirdNum,  Button5};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i)
        QWidget::setTabOrder(order[i], order[i + 1]);
}

bool TSistem::english() const {
    return Button1->isHidden();
}

void TSistem::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Where no window manager hands out focus, nothing else would make the window active.
    activateWindow();
}

void TSistem::applyHeightRule() {
    platform::setOuterHeight(this, CheckBox1->isChecked() ? 403 : 281);
}

void TSistem::applyPlaceholder() {
    platform::setMemoLine(Memo1, 0, placeholderText(english()));
}

void TSistem::FormActivate() {
    move(screen() ? screen()->geometry().topLeft() : QPoint(0, 0));
    applyHeightRule();
    applyPlaceholder();
}

void TSistem::showError(const QString& message) {
    platform::showErrorBox(this, message);
}

bool TSistem::fails(bool failed, const QString& message) {
    if (failed)
        showError(message);
    return failed;
}

bool TSistem::baseFails(const QComboBox* field, int& base, const QString& rangeMessage) {
    base = platform::StrToInt(text(field));
    return fails(!numerals::IsValidBase(base), rangeMessage);
}

// ---- converter --------------------------------------------------------------------------------

void TSistem::BeginButtonClick() {
    const QString number = InNumber->text();
    const std::u32string digits = number.toStdU32String();
    // The checks in their fixed order; the first that fails shows its message and ends the run.
    if (fails(number.isEmpty(), QStringLiteral("Вы не ввели число, которое вы хотите перевести!")) ||
        fails(text(InSistem).isEmpty(), QStringLiteral("Вы не ввели начальную систему счисления!")) ||
        fails(text(OutSistem).isEmpty(), QStringLiteral("Вы не ввели конечную систему счисления!")) ||
        fails(numerals::FirstNonNumberChar(digits).has_value(),
              QStringLiteral("Неверно введено начальное число!")))
        return;
    // Well-formed texts empty the old result, whatever the bases turn out to be.
    OutNumber->clear();
    int from = 0;
    int to = 0;
    if (baseFails(InSistem, from,
                  QStringLiteral("Начальная система счисления должна входить в диапазон от 2 до 16!")) ||
        baseFails(OutSistem, to,
                  QStringLiteral("Конечная система счисления должна входить в диапазон от 2 до 16!")) ||
        fails(from >= 11 && digits.size() > 7,
              QStringLiteral("Заданное число слишком длинное! (сократите до 7 знаков)")) ||
        fails(numerals::FirstDigitNotBelow(digits, from).has_value(),
              QStringLiteral("В введенной вами системе счисления не может существовать такое число!")))
        return;

    const auto value = numerals::Evaluate(digits, from);
    OutNumber->setEnabled(true);
    Label4->setEnabled(true);
    // The checks above keep the value far below the too-big limit.
    setResultText(OutNumber, QString::fromStdString(numerals::Render(value, to).value_or("")));
    platform::appendMemoLine(Memo1, number % u'[' % text(InSistem) % u"] = " % OutNumber->text() % u'[' %
                                        text(OutSistem) % u']');
}

void TSistem::ClearButClick() {
    InSistem->clearEditText();
    OutSistem->clearEditText();
    InNumber->clear();
    OutNumber->clear();
    Label4->setEnabled(false);
}

// ---- calculator -------------------------------------------------------------------------------

void TSistem::Button4Click() {
    const std::u32string first = FirstNum->text().toStdU32String();
    const std::u32string second = SecondNum->text().toStdU32String();
    // The checks in their fixed order; the first that fails shows its message and ends the run.
    if (fails(FirstNum->text().isEmpty(), QStringLiteral("Вы не ввели первое число!")) ||
        fails(text(FirstSis).isEmpty(), QStringLiteral("Вы не ввели систему счисления первого числа!")) ||
        fails(WhatDo->currentIndex() < 0, QStringLiteral("Вы не ввели действие!")) ||
        fails(SecondNum->text().isEmpty(), QStringLiteral("Вы не ввели второе число!")) ||
        fails(text(SecondSis).isEmpty(), QStringLiteral("Вы не ввели систему счисления второго числа!")) ||
        fails(text(ThirdSis).isEmpty(),
              QStringLiteral("Вы не ввели систему счисления, в которой вы хотите получить результат!")) ||
        fails(numerals::FirstNonNumberChar(first).has_value(),
              QStringLiteral("Неверно введено первое число!")) ||
        fails(numerals::FirstNonNumberChar(second).has_value(),
              QStringLiteral("Неверно введено второе число!")))
        return;
    // Well-formed texts empty the old result, whatever the bases turn out to be.
    ThirdNum->clear();
    int firstBase = 0;
    int secondBase = 0;
    int resultBase = 0;
    if (baseFails(FirstSis, firstBase,
                  QStringLiteral("Система счисления первого числа должна входить в диапазон от 2 до 16!")) ||
        baseFails(SecondSis, secondBase,
                  QStringLiteral("Система счисления второго числа должна входить в диапазон от 2 до 16!")) ||
        baseFails(ThirdSis, resultBase,
                  QStringLiteral("Система счисления, в которой вы хотите получить ответ должна входить в "
                                 "диапазон от 2 до 16!")) ||
        fails(numerals::FirstDigitNotBelow(first, firstBase).has_value(),
              QStringLiteral("В введенной вами системе счисления не может существовать первое число!")) ||
        fails(numerals::FirstDigitNotBelow(second, secondBase).has_value(),
              QStringLiteral("В введенной вами системе счисления не может существовать второе число!")))
        return;

    const QString operation = WhatDo->currentText();
    const numerals::Operation op = operation == u"+"   ? numerals::Operation::Add
                                   : operation == u"-" ? numerals::Operation::Subtract
                                                       : numerals::Operation::Multiply;
    const auto result =
        numerals::Apply(numerals::Evaluate(first, firstBase), op, numerals::Evaluate(second, secondBase));
    if (!result)
        return showError(QStringLiteral("Первое число меньше второго!"));
    const auto rendered = numerals::Render(*result, resultBase);
    if (!rendered) {
        setResultText(ThirdNum, english() ? QStringLiteral("Very big answer")
                                          : QStringLiteral("Слишком большой ответ"));
        return;
    }
    setResultText(ThirdNum, QString::fromStdString(*rendered));
    ThirdNum->setEnabled(true);
    Label9->setEnabled(true);
    platform::appendMemoLine(Memo1, FirstNum->text() % u'[' % text(FirstSis) % u"] " % operation % u' ' %
                                        SecondNum->text() % u'[' % text(SecondSis) % u"] = " %
                                        ThirdNum->text() % u'[' % text(ThirdSis) % u']');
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
}

// While hidden, the calculator's controls are reachable by mouse but not by Tab.
void TSistem::setCalculatorTabStops(bool tabStops) {
    for (QWidget* w : std::initializer_list<QWidget*>{FirstNum, FirstSis, SecondNum, SecondSis, ThirdNum,
                                                      ThirdSis, WhatDo, Button4, Button5})
        w->setFocusPolicy(tabStops ? Qt::StrongFocus : Qt::ClickFocus);
}

void TSistem::CheckBox1Click() {
    applyHeightRule();
    GroupBox3->setVisible(CheckBox1->isChecked());
    setCalculatorTabStops(CheckBox1->isChecked());
}

// ---- history commands -------------------------------------------------------------------------

void TSistem::BitBtn1Click() {
    const auto path = m_dialogs.askSavePath(this);
    if (path)
        WriteHistoryFile(*path, platform::memoLines(Memo1));
}

void TSistem::BitBtn2Click() {
    if (const auto font = m_dialogs.askFont(this, Memo1->font()))
        m_printFont = *font;
}

void TSistem::BitBtn3Click() {
    for (const QString& line : HistoryFooter(english()))
        platform::appendMemoLine(Memo1, line);
}

void TSistem::Memo1ContextPopup(const QPoint& pos) {
    const std::unique_ptr<QMenu> menu(Memo1->createStandardContextMenu(pos));
    menu->addSeparator();
    menu->addAction(m_printItem);
    menu->exec(Memo1->viewport()->mapToGlobal(pos));
}

void TSistem::PrintItemClick() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("Konvertor"));
    // Two centimetres all round; the print dialog's page setup can change them.
    printer.setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
    if (m_dialogs.askPrinter(this, printer))
        platform::printLines(printer, platform::memoLines(Memo1), m_printFont);
}

// ---- language ---------------------------------------------------------------------------------

namespace {
struct Caption {
    QObject* target; // the window (its title), a group box, label or button, or Memo1 (its placeholder line)
    QString russian;
    QString english;
    QWidget* named = nullptr;     // a field or picture-only button whose accessible name is the text
    QWidget* tipped = nullptr;    // a picture-only button whose tooltip is the text
    QWidget* described = nullptr; // a field whose accessible description is the text
};
} // namespace

void TSistem::setLanguage(bool toEnglish) {
    const Caption table[] = {
        {this, QStringLiteral("Таллирекс") + QString(57, u' ') + QStringLiteral("Версия 2.0"),
         QStringLiteral("Tallirex") + QString(64, u' ') + QStringLiteral("ver2.0")},
        {GroupBox1, QStringLiteral("КОНВЕРТОР"), QStringLiteral("TRANSFORMATION")},
        {Label2, QStringLiteral("Какое число:"), QStringLiteral("What number:"), InNumber},
        {Label1, QStringLiteral("Из какой системы:"), QStringLiteral("From what sistem:"), InSistem},
        {Label3, QStringLiteral("В какую систему:"), QStringLiteral("In what sistem"), OutSistem},
        {Label4, QStringLiteral("Получилось:"), QStringLiteral("Result:"), OutNumber},
        {ClearBut, QStringLiteral("&Очистить"), QStringLiteral("Cl&ear")},
        {nullptr, QStringLiteral("Перевести"), QStringLiteral("Convert"), BeginButton, BeginButton},
        {GroupBox2, QStringLiteral("ИСТОРИЯ"), QStringLiteral("HISTORY"), Memo1},
        {Memo1, placeholderText(false), placeholderText(true)},
        {BitBtn1, QStringLiteral("&Сохранить"), QStringLiteral("&Save")},
        {BitBtn2, QStringLiteral("&Шрифт"), QStringLiteral("&Font")},
        {BitBtn3, QStringLiteral("&Печать"), QStringLiteral("&Print")},
        {m_printItem, QStringLiteral("Печать истории…"), QStringLiteral("Print history…")},
        {CheckBox1, QStringLiteral("Отображать КАЛЬКУЛЯТОР"), QStringLiteral("Show CALCULATOR")},
        {GroupBox3, QStringLiteral("КАЛЬКУЛЯТОР"), QStringLiteral("CALCULATOR")},
        {Label5, QStringLiteral("Первое число:"), QStringLiteral("First number:"), FirstNum},
        {Label6, QStringLiteral("Второе число:"), QStringLiteral("Second number:"), SecondNum},
        {Label9, QStringLiteral("Получилось:"), QStringLiteral("Result:"), ThirdNum},
        {Label10, QStringLiteral("Действие"), QStringLiteral("What do"), WhatDo},
        {Label11, QStringLiteral("Какой системы:"), QStringLiteral("Which sistem:"), FirstSis},
        {Label12, QStringLiteral("Какой системы:"), QStringLiteral("Which sistem:"), SecondSis},
        // The two fields above share their caption; a screen reader tells them apart by these.
        {nullptr, QStringLiteral("первого числа"), QStringLiteral("of the first number"), nullptr, nullptr,
         FirstSis},
        {nullptr, QStringLiteral("второго числа"), QStringLiteral("of the second number"), nullptr, nullptr,
         SecondSis},
        {Label13, QStringLiteral("В какую систему:"), QStringLiteral("In what sistem:"), ThirdSis},
        {Button5, QStringLiteral("О&чистить"), QStringLiteral("Cle&ar")},
        {nullptr, QStringLiteral("Вычислить"), QStringLiteral("Calculate"), Button4, Button4},
        {Button2, QStringLiteral("&Выход"), QStringLiteral("&Close")},
        {nullptr, QStringLiteral("Справка"), QStringLiteral("Help"), HelpBut, HelpBut},
        // Not yet created only before the first switch, when it shows its own Russian caption.
        {m_helpWindow ? m_helpWindow->Button1 : nullptr, QStringLiteral("&Закрыть"),
         QStringLiteral("&Close")},
    };
    for (const Caption& row : table) {
        const QString& caption = toEnglish ? row.english : row.russian;
        if (row.target == this) {
            setWindowTitle(caption);
        } else if (row.target == Memo1) {
            platform::setMemoLine(Memo1, 0, caption);
        } else if (auto* box = qobject_cast<QGroupBox*>(row.target)) {
            box->setTitle(caption);
        } else if (auto* l = qobject_cast<QLabel*>(row.target)) {
            l->setText(caption);
            platform::widenToNeighbour(l); // room for the caption in either language
        } else if (auto* b = qobject_cast<QAbstractButton*>(row.target)) {
            b->setText(caption);
        } else if (auto* item = qobject_cast<QAction*>(row.target)) {
            item->setText(caption);
        }
        if (row.named)
            row.named->setAccessibleName(caption);
        if (row.tipped)
            row.tipped->setToolTip(caption);
        if (row.described)
            row.described->setAccessibleDescription(caption);
    }
    platform::setQtLanguage(toEnglish);
}

void TSistem::Button1Click() {
    // The help and author windows take part in every switch, so they exist before it.
    QPlainTextEdit* help = Form2()->Memo1;
    QPlainTextEdit* note = Form3()->Memo1;
    setLanguage(true);
    // The help and author texts exist in Russian only; say so in front of their first lines.
    platform::setMemoLine(help, 1, kRussianOnlyNotice + platform::memoLine(help, 1));
    platform::setMemoLine(note, 0, kRussianOnlyNotice + platform::memoLine(note, 0));
    Button1->hide();
    Button3->show();
}

void TSistem::Button3Click() {
    QPlainTextEdit* help = Form2()->Memo1;
    QPlainTextEdit* note = Form3()->Memo1;
    setLanguage(false);
    const QString title = platform::memoLine(help, 1);
    if (title.startsWith(kRussianOnlyNotice))
        platform::setMemoLine(help, 1, title.mid(kRussianOnlyNotice.size()));
    platform::setMemoLine(note, 0, QString());
    Button3->hide();
    Button1->show();
}

void TSistem::Button2Click() {
    close();
}

bool TSistem::HelpButKeyPress(const QString& typed) {
    if (!IsHiddenKey(typed))
        return false;
    Form3()->exec();
    activateWindow();
    return true;
}
