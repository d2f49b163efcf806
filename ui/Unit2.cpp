#include "Unit2.h"

#include "platform.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

TForm2::TForm2(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Помошь"));
    platform::makeFixedToolWindow(this);
    // Closing the main window ends the program even while help is open.
    setAttribute(Qt::WA_QuitOnClose, false);
    setFont(platform::uiFont(11, false));
    setFixedSize(511, 176);
    platform::centreOnFirstShow(this);

    // The text is laid out to fit; only the longest quoted message is wider than the window and
    // wraps, as in a memo with a vertical scroll bar only, rather than being cut off.
    Memo1 = platform::readOnlyText(this, QRect(8, 0, 503, 154), QStringLiteral(":/help.txt"));
    Panel1 = platform::rule(this, QRect(5, 154, 426, 4));

    Button1 = new QPushButton(QStringLiteral("&Закрыть"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(435, 154, 76, 22);
    connect(Button1, &QPushButton::clicked, this, &TForm2::Button1Click);

    Label2 = new QLabel(QStringLiteral("Tallirex 2.0  ©  Команда Tallirex, 2024"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setFont(platform::uiFont(11, true));
    Label2->move(16, 160);
    Label2->adjustSize();

    platform::installDefaultButtons(this, {Button1});
}

void TForm2::HelpButClick() {
    if (isVisible())
        return;
    show();
    // Nothing hands out focus where no window manager runs; ask for it.
    activateWindow();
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
