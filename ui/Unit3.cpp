// SPDX-License-Identifier: MIT
#include "Unit3.h"

#include "input.h"
#include "memotext.h"
#include "texts.h"
#include "widgets.h"
#include "windowing.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// "Ж" is byte 0xC6 in Windows-1251.
constexpr char16_t kHiddenLatin = u'T';
constexpr char16_t kHiddenCyrillic = u'\u0416';

} // namespace

bool isHiddenKey(const QString& typedText) {
    // The length is tested first, so empty text never reaches typedText[0]; "T" passes, while "t"
    // and "TT" do not.
    return typedText.size() == 1 && (typedText[0] == kHiddenLatin || typedText[0] == kHiddenCyrillic);
}

using texts::Text;

TForm3::TForm3(Language language, bool russianRestored, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(texts::text(Text::AuthorTitle, language));
    // No close box and no system menu: only the button ends the window.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // An author window left open does not keep the program running once the main window has
    // closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    setFont(widgets::uiFont(11, false));
    setFixedSize(529, 171);
    windowing::refuseMaximize(this);
    windowing::centreOnFirstShow(this);

    // Button1 is created first so that it comes first in the tab order and has the focus.
    Button1 = widgets::button(this, "Button1", 455, 150, 74, 21);
    Button1->setText(texts::text(Text::AuthorOk, language));
    Button1->setDefault(true);
    // accept() reaches the override of done() below, which is what lets the window close.
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    input::installKeyPressHandler(Button1, [this](const QString& typed) { return Button1KeyPress(typed); });

    Image1 = widgets::pictureLabel(this, "Image1", 0, 0, 100, 151, QStringLiteral("author"));
    Memo1 = widgets::readOnlyText(this, "Memo1", 108, 0, 421, 150, QStringLiteral(":/author.txt"));
    Panel1 = widgets::rule(this, "Panel1", 104, 150, 349, 4);
    Label1 = widgets::textLabel(this, "Label1", 8, 155, texts::text(Text::AuthorCredit, language),
                                widgets::uiFont(11, true));

    Button1->setFocus();
    m_firstLine = memotext::memoLine(Memo1, 0);
    setLanguage(language, russianRestored);
}

void TForm3::setLanguage(Language language, bool russianRestored) {
    const QString notice =
        language == Language::English ? texts::text(Text::RussianOnlyNotice, language) : QString();
    memotext::setMemoLine(Memo1, 0, notice + (russianRestored ? QString() : m_firstLine));
}

// Raises m_closingByButton only while the base class closes the window, so closeEvent accepts a
// close event arriving in that time. Lowering it afterwards makes a window shown again refuse
// other closes as before.
void TForm3::done(int result) {
    m_closingByButton = true;
    QDialog::done(result);
    m_closingByButton = false;
}

// QDialog turns Escape into reject(); with an empty body the key does nothing.
void TForm3::reject() {}

void TForm3::closeEvent(QCloseEvent* event) {
    if (m_closingByButton)
        event->accept();
    else
        event->ignore();
}

// Returns true only for a hidden key, after the signal's direct receivers have run; other text
// gives false and emits nothing.
bool TForm3::Button1KeyPress(const QString& typed) {
    if (!isHiddenKey(typed))
        return false;
    Q_EMIT hiddenKeyTyped();
    return true;
}
