// SPDX-License-Identifier: MIT
// The toolkit's floor for bench/startup.sh: the smallest Qt window that holds text, one label, one line
// edit and one button, in the Fusion style that our program uses. Nothing of ours is linked in.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    QWidget window;
    window.setWindowTitle(QStringLiteral("floor"));
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("Number")));
    layout->addWidget(new QLineEdit);
    layout->addWidget(new QPushButton(QStringLiteral("Run")));
    window.show();
    return QApplication::exec();
}
