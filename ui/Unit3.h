// SPDX-License-Identifier: MIT
#pragma once

#include "language.h"

#include <QDialog>

class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QString;

// True when the typed text is one of the two hidden keys: the capital Latin "T" or the character
// with Windows-1251 code 0xC6 (the Cyrillic capital "Ж"). Lower-case forms do not count.
bool isHiddenKey(const QString& typedText);

// The author window: a picture and a personal note. Modal; only its button closes it.
class TForm3 : public QDialog {
    Q_OBJECT
public:
    // russianRestored: a switch has brought Russian back since the start (see setLanguage).
    TForm3(Language language, bool russianRestored, QWidget* parent = nullptr);

    QLabel* Image1;
    QPlainTextEdit* Memo1;
    QFrame* Panel1;
    QPushButton* Button1;
    QLabel* Label1;

    // In English the note's first line says that the note exists in Russian only. Once a switch has
    // brought Russian back, that line no longer holds what it held at start: it is empty in Russian,
    // and the notice alone in English.
    void setLanguage(Language language, bool russianRestored);

    void done(int result) override;
    // Escape and the window manager cannot dismiss the window.
    void reject() override;

Q_SIGNALS:
    // The hidden key was typed on Button1.
    void hiddenKeyTyped();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool Button1KeyPress(const QString& typed);

    bool m_closingByButton = false;
    // The note's first line as written.
    QString m_firstLine;
};
