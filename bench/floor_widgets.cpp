// SPDX-License-Identifier: MIT
// The floor of our main window for bench/startup.sh and bench/instructions.sh: a plain Qt window with
// the same kinds of widgets at the same places and with the same captions (group boxes, labels, line
// edits, five editable combo boxes holding the bases 2 to 16, a drop-down list, a plain-text history, a
// check box, push buttons), in the Fusion style that our program uses, written the straightforward way
// in the default font. Nothing of ours is linked in: what our start-up costs beyond this window is ours.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <QWidget>

namespace {

template <class W> W* at(QWidget* parent, int x, int y, int w, int h) {
    auto* widget = new W(parent);
    widget->setGeometry(x, y, w, h);
    return widget;
}

void label(QWidget* parent, int x, int y, int w, int h, const char* text) {
    at<QLabel>(parent, x, y, w, h)->setText(QString::fromUtf8(text));
}

QLineEdit* edit(QWidget* parent, int x, int y, int w, int h, int length) {
    auto* e = at<QLineEdit>(parent, x, y, w, h);
    if (length > 0)
        e->setMaxLength(length);
    else
        e->setReadOnly(true);
    return e;
}

QPushButton* button(QWidget* parent, int x, int y, int w, int h, const char* text) {
    auto* b = at<QPushButton>(parent, x, y, w, h);
    b->setText(QString::fromUtf8(text));
    return b;
}

QGroupBox* group(QWidget* parent, int x, int y, int w, int h, const char* title) {
    auto* box = at<QGroupBox>(parent, x, y, w, h);
    box->setTitle(QString::fromUtf8(title));
    return box;
}

void bases(QWidget* parent, int x, int y, int w, int h) {
    auto* combo = at<QComboBox>(parent, x, y, w, h);
    combo->setEditable(true);
    for (int base = 2; base <= 16; ++base)
        combo->addItem(QString::number(base));
    combo->setCurrentIndex(-1);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    QWidget window;
    window.setWindowTitle(QStringLiteral("floor_widgets"));
    window.setFixedSize(545, 281);

    QGroupBox* converter = group(&window, 8, 8, 433, 101, "КОНВЕРТОР");
    label(converter, 12, 16, 79, 13, "Какое число:");
    edit(converter, 8, 32, 129, 21, 9);
    label(converter, 172, 16, 75, 13, "Получилось:");
    edit(converter, 168, 32, 129, 21, 0);
    label(converter, 14, 56, 116, 13, "Из какой системы:");
    bases(converter, 8, 72, 129, 21);
    label(converter, 174, 56, 106, 13, "В какую систему:");
    bases(converter, 168, 72, 129, 21);
    button(converter, 331, 30, 84, 23, "&Очистить");
    button(converter, 331, 56, 84, 36, "Перевести")->setDefault(true);

    QGroupBox* history = group(&window, 8, 112, 529, 113, "ИСТОРИЯ");
    at<QPlainTextEdit>(history, 11, 24, 424, 81)
        ->setPlainText(QStringLiteral("Здесь будут выводиться результаты ваших подсчетов."));
    button(history, 445, 24, 75, 23, "&Сохранить");
    button(history, 445, 53, 75, 23, "&Шрифт");
    button(history, 445, 82, 75, 23, "&Печать");

    at<QCheckBox>(&window, 16, 232, 241, 17)->setText(QStringLiteral("Отображать КАЛЬКУЛЯТОР"));

    // Built but hidden, below the window's lower edge, as in our window until the check box is ticked.
    QGroupBox* calculator = group(&window, 8, 256, 529, 113, "КАЛЬКУЛЯТОР");
    label(calculator, 14, 20, 87, 13, "Первое число:");
    edit(calculator, 8, 36, 115, 21, 8);
    label(calculator, 129, 44, 59, 13, "Действие");
    at<QComboBox>(calculator, 130, 57, 57, 21)
        ->addItems({QStringLiteral("+"), QStringLiteral("-"), QStringLiteral("*")});
    label(calculator, 200, 20, 85, 13, "Второе число:");
    edit(calculator, 195, 36, 115, 21, 8);
    label(calculator, 410, 20, 75, 13, "Получилось:");
    edit(calculator, 405, 36, 115, 21, 0);
    label(calculator, 14, 60, 97, 13, "Какой системы:");
    bases(calculator, 8, 76, 115, 21);
    label(calculator, 200, 60, 97, 13, "Какой системы:");
    bases(calculator, 195, 76, 115, 21);
    label(calculator, 410, 60, 106, 13, "В какую систему:");
    bases(calculator, 405, 76, 115, 21);
    button(calculator, 315, 35, 84, 23, "О&чистить");
    button(calculator, 315, 61, 84, 36, "Вычислить");
    calculator->hide();

    button(&window, 455, 15, 75, 23, "&Enlish ");
    button(&window, 455, 48, 75, 23, "?");
    button(&window, 455, 81, 75, 23, "&Выход");

    window.show();
    return QApplication::exec();
}
