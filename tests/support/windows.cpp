// SPDX-License-Identifier: MIT
#include "windows.h"

#include "Unit1.h"
#include "uitest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace windows {

// Sets the main window's fields directly and presses its buttons, leaving results in the window
// for the caller to read. Only the helpers that show the calculator or switch the language check
// their own outcome.
void convert(TSistem& window, const QString& number, const QString& from, const QString& to) {
    window.InNumber->setText(number);
    window.InSistem->setEditText(from);
    window.OutSistem->setEditText(to);
    window.BeginButton->click();
}

void showCalculator(TSistem& window) {
    // A click toggles the box, so clicking it when checked would hide the calculator again.
    if (!window.CheckBox1->isChecked())
        uitest::click(window.CheckBox1);
    QVERIFY2(window.CheckBox1->isChecked() && window.GroupBox3, "the calculator is shown");
}

void calculate(TSistem& window, const QString& first, const QString& firstBase, int operation,
               const QString& second, const QString& secondBase, const QString& resultBase) {
    // Must come first: the calculator's fields come with the calculator, and a failed check
    // returns before any is touched.
    UITEST_CALL(showCalculator(window));
    window.FirstNum->setText(first);
    window.FirstSis->setEditText(firstBase);
    window.WhatDo->setCurrentIndex(operation);
    window.SecondNum->setText(second);
    window.SecondSis->setEditText(secondBase);
    window.ThirdSis->setEditText(resultBase);
    window.Button4->click();
}

void toEnglish(TSistem& window) {
    uitest::click(window.Button1);
    QVERIFY2(window.language() == Language::English, "the English button switches to English");
}

void toRussian(TSistem& window) {
    // Button3 replaces Button1 once the window is in English, so call this after toEnglish.
    uitest::click(window.Button3);
    QVERIFY2(window.language() == Language::Russian, "the Russian button switches back");
}

} // namespace windows
