// SPDX-License-Identifier: MIT
#include "Unit2.h"

#include "input.h"
#include "memo.h"
#include "version.h"
#include "widgets.h"
#include "windows.h"

#include <QCloseEvent>
#include <QFrame>
#include <QKeySequence>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

TForm2::TForm2(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Помошь"));
    platform::makeFixedToolWindow(this);
    // Closing the main window ends the program even while help is open.
    setAttribute(Qt::WA_QuitOnClose, false);
    setFont(widgets::uiFont(11, false));
    setFixedSize(511, 176);
    platform::centreOnFirstShow(this);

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
    Button1->setText(QStringLiteral("&Закрыть"));
    connect(Button1, &QPushButton::clicked, this, &TForm2::Button1Click);
    // The button has the focus when the window first opens; the text comes after it, and pages from
    // there too.
    QWidget::setTabOrder(Button1, Memo1);
    Button1->setFocus();
    platform::pageTextFrom(Button1, Memo1);

    Label2 = widgets::textLabel(this, "Label2", 16, 160,
                                QStringLiteral("Tallirex ") + programVersion() +
                                    QStringLiteral("  ©  Команда Tallirex, 2026"),
                                widgets::uiFont(11, true));

    platform::installDefaultButtons(this, {Button1});
    platform::installShortcut(this, QKeySequence(Qt::Key_Escape), [this]() { close(); });
}

void TForm2::HelpButClick() {
    if (isVisible())
        return;
    show();
    // Nothing hands out focus where no window manager runs; ask for it.
    activateWindow();
}

void TForm2::setLanguage(Language language) {
    const bool english = language == Language::English;
    Button1->setText(english ? QStringLiteral("&Close") : QStringLiteral("&Закрыть"));
    const QString title = platform::memoLine(Memo1, 1);
    if (english)
        platform::setMemoLine(Memo1, 1, russianOnlyNotice() + title);
    else if (title.startsWith(russianOnlyNotice()))
        platform::setMemoLine(Memo1, 1, title.mid(russianOnlyNotice().size()));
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
