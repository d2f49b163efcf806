#include "Unit3.h"

#include "platform.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// "Ж" is byte 0xC6 in Windows-1251.
constexpr char16_t kHiddenLatin = u'T';
constexpr char16_t kHiddenCyrillic = u'\u0416';

} // namespace

bool IsHiddenKey(const QString& typedText) {
    return typedText.size() == 1 && (typedText[0] == kHiddenLatin || typedText[0] == kHiddenCyrillic);
}

TForm3::TForm3(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Ещё кое-что..."));
    // No close box and no system menu: only the button ends the window.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setAttribute(Qt::WA_QuitOnClose, false);
    setFont(platform::uiFont(11, false));
    setFixedSize(529, 171);
    platform::centreOnFirstShow(this);

    // Button1 is created first so that it comes first in the tab order and has the focus.
    Button1 = new QPushButton(QStringLiteral("&Ok"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(455, 150, 74, 21);
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    platform::installKeyPressHandler(Button1,
                                     [this](const QString& typed) { return Button1KeyPress(typed); });

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(0, 0, 100, 151);
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Image1->setPixmap(platform::picture(QStringLiteral(":/author.bmp"), "BMP"));

    Memo1 = platform::readOnlyText(this, QRect(108, 0, 421, 150), QStringLiteral(":/author.txt"));
    Panel1 = platform::rule(this, QRect(104, 150, 349, 4));

    Label1 = new QLabel(QStringLiteral("Команда Tallirex, tallirex@example.org"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(platform::uiFont(11, true));
    Label1->move(8, 155);
    Label1->adjustSize();

    Button1->setFocus();
}

void TForm3::done(int result) {
    m_closingByButton = true;
    QDialog::done(result);
    m_closingByButton = false;
}

void TForm3::reject() {}

void TForm3::closeEvent(QCloseEvent* event) {
    if (m_closingByButton)
        event->accept();
    else
        event->ignore();
}

bool TForm3::Button1KeyPress(const QString& typed) {
    if (!IsHiddenKey(typed))
        return false;
    Q_EMIT hiddenKeyTyped();
    return true;
}
