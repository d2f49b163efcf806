// SPDX-License-Identifier: MIT
#include "Unit2.h"

#include "input.h"
#include "memotext.h"
#include "texts.h"
#include "version.h"
#include "widgets.h"
#include "windowing.h"

#include <QCloseEvent>
#include <QFrame>
#include <QKeySequence>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

using texts::Text;

TForm2::TForm2(Language language, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(texts::text(Text::HelpTitle, language));
    windowing::makeFixedToolWindow(this);
    // Closing the main window ends the program even while help is open.
    setAttribute(Qt::WA_QuitOnClose, false);
    setFont(widgets::uiFont(11, false));
    setFixedSize(511, 176);
    windowing::centreOnFirstShow(this);

    // The text is laid out to fit; only the longest quoted message is wider than the window and
    // wraps, as in a memo with a vertical scroll bar only, rather than being cut off.
    Memo1 = widgets::readOnlyText(this, "Memo1", 8, 0, 503, 154, QStringLiteral(":/help.txt"));
    // Read by keyboard too: focus by click or Tab, scrolling keys, a selection to copy.
    Memo1->setFocusPolicy(Qt::StrongFocus);
    Memo1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    Memo1->setTabChangesFocus(true);
    // A screen reader names the text by the window it fills.
    Memo1->setAccessibleName(windowTitle());
    Panel1 = widgets::rule(this, "Panel1", 5, 154, 426, 4);

    Button1 = widgets::button(this, "Button1", 435, 154, 76, 22);
    connect(Button1, &QPushButton::clicked, this, &TForm2::Button1Click);
    // The button has the focus when the window first opens; the text comes after it, and pages from
    // there too.
    QWidget::setTabOrder(Button1, Memo1);
    Button1->setFocus();
    input::pageTextFrom(Button1, Memo1);

    Label2 = widgets::textLabel(this, "Label2", 16, 160,
                                texts::text(Text::HelpCredit, language).arg(programVersion()),
                                widgets::uiFont(11, true));

    input::installDefaultButtons(this, {Button1});
    input::installShortcut(this, QKeySequence(Qt::Key_Escape), [this]() { close(); });

    m_titleLine = memotext::memoLine(Memo1, 1);
    setLanguage(language);
}

void TForm2::HelpButClick() {
    if (isVisible())
        return;
    show();
    // Nothing hands out focus where no window manager runs; ask for it.
    activateWindow();
}

void TForm2::setLanguage(Language language) {
    Button1->setText(texts::text(Text::HelpClose, language));
    const QString notice =
        language == Language::English ? texts::text(Text::RussianOnlyNotice, language) : QString();
    memotext::setMemoLine(Memo1, 1, notice + m_titleLine);
}

void TForm2::Button1Click() {
    close();
}

void TForm2::closeEvent(QCloseEvent* event) {
    event->accept();
    FormClose();
}

void TForm2::FormClose() {
    Q_EMIT closed();
}
