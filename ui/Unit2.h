// SPDX-License-Identifier: MIT
#pragma once

#include "language.h"

#include <QWidget>

class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;

// The help window: a read-only text about the converter, the calculator and their messages.
// Not modal; created hidden and only hidden again when closed, so text and scroll position persist.
class TForm2 : public QWidget {
    Q_OBJECT
public:
    explicit TForm2(Language language, QWidget* parent = nullptr);

    QPlainTextEdit* Memo1;
    QFrame* Panel1;
    QPushButton* Button1;
    QLabel* Label2;

    // Shows the window; when it is already visible nothing changes, not even the stacking.
    void HelpButClick();
    void Button1Click();
    // The close button's caption in the interface language; in English the text's title line says
    // that the text exists in Russian only, in Russian it is the line as written.
    void setLanguage(Language language);

Q_SIGNALS:
    // Emitted each time the window closes, by its button or by the window manager.
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void FormClose();

    // The help text's title line as written.
    QString m_titleLine;
};
