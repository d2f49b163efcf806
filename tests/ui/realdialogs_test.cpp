// SPDX-License-Identifier: MIT
// The real save and font dialogs, run from the main window with the home folder in a scratch place:
// saving leaves the home as it was but for the saved file.

#include "Unit1.h"
#include "uitest.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>

#include <memory>
#include <sys/stat.h>
#include <utility>

// Clicks the main window's save and font buttons, answers the real dialogs they open and compares
// the home folder's contents before and after. main() builds the scratch home, points the
// environment at it and hands its path to the test object, which checks that Qt sees the same
// folder. A new window is made for every test and data row, but the home is shared by the whole
// run, so a file left by one test is there for the next. The save test needs history.txt to be
// absent when it starts and leaves it behind, while the link test clears away what it makes.
class RealDialogsTest : public QObject {
    Q_OBJECT

    QString m_home;
    std::unique_ptr<TSistem> w;

public:
    explicit RealDialogsTest(QString home) : m_home(std::move(home)) {}

private Q_SLOTS:
    void init() {
        w = std::make_unique<TSistem>();
        w->show();
        QVERIFY2(QTest::qWaitForWindowActive(w.get()), "the main window becomes active at start");
        QCOMPARE(QDir::homePath(), m_home);
    }

    // The window goes first, so the check also covers a modal that its destruction might bring up.
    void cleanup() {
        w.reset();
        UITEST_VERIFY_NO_UNEXPECTED_MODAL();
    }

    void saveDialogWritesOnlyTheFile() {
        // Taken after init() has shown the window, so files written at start are in both snapshots
        // and only the dialog's effect is compared.
        const auto before = testfiles::snapshot(m_home);
        bool typed = false;
        const uitest::Modals opened =
            uitest::onModal([this]() { uitest::click(w->BitBtn1); },
                            [&typed](QWidget* modal) {
                                // This is the object name inside Qt's own file dialog; a native
                                // dialog has no such child, and typed would stay false.
                                auto* name = modal->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                                if (qobject_cast<QFileDialog*>(modal) && name) {
                                    name->setFocus();
                                    // The typed name must replace any name already in the field,
                                    // not be added to it.
                                    name->selectAll();
                                    uitest::typeText(name, QStringLiteral("history.txt"));
                                    QTest::keyClick(name, Qt::Key_Return);
                                    typed = true;
                                }
                                // A dialog that did not accept the name would otherwise stay open
                                // and hold up the test.
                                if (modal->isVisible())
                                    modal->close();
                            });
        QVERIFY2(opened.size() == 1 && typed,
                 "the save button opens the file dialog, which takes a typed name");

        auto after = testfiles::snapshot(m_home);
        // Takes the new file out of the map as well, so that the rest can be compared with before;
        // a count of 0 means nothing was saved there.
        QVERIFY2(after.remove(QStringLiteral("history.txt")) == 1, "the file was saved in the home folder");
        // Keys first, so that a stray or missing path shows up by itself before the values are
        // compared.
        QCOMPARE(after.keys(), before.keys());
        QCOMPARE(after, before);

        // Settings of anybody else's still live where they always do.
        for (const auto& [format, suffix] : {std::pair{QSettings::NativeFormat, QStringLiteral(".conf")},
                                             std::pair{QSettings::IniFormat, QStringLiteral(".ini")}})
            QCOMPARE(QSettings(format, QSettings::UserScope, QStringLiteral("probe")).fileName(),
                     m_home + QStringLiteral("/.config/probe") + suffix);
    }

    void saveDialogHandsALinkOnAsTyped_data() {
        QTest::addColumn<QString>("folder"); // where the dialog is, below the home
        QTest::addColumn<QString>("typed");
        QTest::newRow("a link typed as the name") << QString() << QStringLiteral("link.txt");
        QTest::newRow("a name in a folder reached through a link")
            << QStringLiteral("/folderlink") << QStringLiteral("pipe");
    }
    void saveDialogHandsALinkOnAsTyped() {
        // The writer must see a link itself to judge whether it may follow it; a dialog that resolved
        // links would hand on their targets. Here the target is a FIFO, which is never written, so the
        // error box names the path the writer got.
        QFETCH(QString, folder);
        QFETCH(QString, typed);
        // mkdir() fails on a folder that exists, so leftovers of the previous row stop the test
        // here.
        QVERIFY(QDir(m_home).mkdir(QStringLiteral("elsewhere")));
        // Runs on a failed check too, since the QtTest macros return from the function.
        // QFile::remove() deletes the links themselves, not what they point to.
        const auto remove = qScopeGuard([this]() {
            QFile::remove(m_home + QStringLiteral("/link.txt"));
            QFile::remove(m_home + QStringLiteral("/folderlink"));
            QDir(m_home + QStringLiteral("/elsewhere")).removeRecursively();
        });
        QCOMPARE(::mkfifo(QFile::encodeName(m_home + QStringLiteral("/elsewhere/pipe")).constData(), 0600),
                 0);
        // Relative targets resolve from the folder that holds the link, here the home.
        QVERIFY(QFile::link(QStringLiteral("elsewhere/pipe"), m_home + QStringLiteral("/link.txt")));
        QVERIFY(QFile::link(QStringLiteral("elsewhere"), m_home + QStringLiteral("/folderlink")));
        const QString start = m_home + folder;
        QStringList errors;
        const uitest::Modals opened =
            uitest::onModal([this]() { uitest::click(w->BitBtn1); },
                            [&](QWidget* modal) {
                                auto* dialog = qobject_cast<QFileDialog*>(modal);
                                auto* name = modal->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                                if (dialog && name) {
                                    dialog->setDirectory(start);
                                    name->setFocus();
                                    name->selectAll();
                                    uitest::typeText(name, typed);
                                    QTest::keyClick(name, Qt::Key_Return);
                                } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                                    errors << box->text();
                                }
                                // Also dismisses the error box, which the handler only reads.
                                if (modal->isVisible())
                                    modal->close();
                            });
        // The file dialog, then the error box.
        QCOMPARE(opened.size(), 2);
        // For the second row this is the home path plus "/folderlink/pipe"; a resolved path would
        // end in "/elsewhere/pipe" instead.
        QCOMPARE(errors, QStringList{QStringLiteral("Cannot create file ") + start + u'/' + typed});
    }

    void fontDialogWritesNothing() {
        const auto before = testfiles::snapshot(m_home);
        bool confirmed = false;
        const uitest::Modals opened = uitest::onModal(
            [this]() { uitest::click(w->BitBtn2); },
            [&confirmed](QWidget* modal) {
                auto* buttons = modal->findChild<QDialogButtonBox*>();
                // button() gives null when the box has no OK, so it is tested before the click.
                if (qobject_cast<QFontDialog*>(modal) && buttons && buttons->button(QDialogButtonBox::Ok)) {
                    buttons->button(QDialogButtonBox::Ok)->click();
                    confirmed = true;
                }
                if (modal->isVisible())
                    modal->close();
            });
        QVERIFY2(opened.size() == 1 && confirmed, "the font button opens the font dialog, which takes OK");
        QCOMPARE(testfiles::snapshot(m_home), before);
    }
};

int main(int argc, char** argv) {
    // A scratch home, set before Qt first reads it: whatever the dialogs would keep lands there.
    QTemporaryDir home;
    if (!home.isValid())
        return 1;
    // The temporary path may itself run through a link; the tests compare paths as strings, so
    // they need the resolved form.
    const QString path = QDir(home.path()).canonicalPath();
    qputenv("HOME", QFile::encodeName(path));
    // Where these are set they take precedence over HOME, so changing HOME alone could leave Qt
    // using the real folders.
    for (const auto& [variable, folder] :
         {std::pair{"XDG_CONFIG_HOME", "/.config"}, std::pair{"XDG_DATA_HOME", "/.local/share"},
          std::pair{"XDG_STATE_HOME", "/.local/state"}, std::pair{"XDG_CACHE_HOME", "/.cache"}})
        qputenv(variable, QFile::encodeName(path + QLatin1String(folder)));
    // Must come before the QApplication, which picks its platform when constructed.
    uitest::useOffscreenPlatform();
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    uitest::startWatchdog();
    // Destroyed before app and home; home, declared first, goes last, so files written while the
    // application shuts down are still removed with it.
    RealDialogsTest test(path);
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "realdialogs_test.moc"
