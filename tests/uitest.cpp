/*
 * Runs actions that may open modal windows and deals with those windows from timers, since a modal
 * window's own event loop holds up the caller until it closes. Two shared variables tie the parts
 * together: onModal raises g_expecting while its action runs, and the watchdog stands back as long
 * as it is up; otherwise it closes the window and notes it in g_unexpected. catchBox builds on
 * onModal, and errorOf on catchBox. The remaining helpers send input and prepare, read, list or
 * lock files for fixtures.
 */
#include "uitest.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QTimer>

namespace uitest {

namespace {

bool g_expecting = false;
QStringList g_unexpected;

QWidget* modalNow() {
    return QApplication::activeModalWidget();
}

} // namespace

void useOffscreenPlatform() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

void startWatchdog() {
    auto* timer = new QTimer(qApp);
    timer->setInterval(250);
    QObject::connect(timer, &QTimer::timeout, []() {
        QWidget* modal = modalNow();
        if (!modal || g_expecting)
            return;
        auto* box = qobject_cast<QMessageBox*>(modal);
        // A modal window that is not a QMessageBox makes box null, so its entry ends after the
        // colon, as in "Open: ".
        g_unexpected << modal->windowTitle() + QStringLiteral(": ") + (box ? box->text() : QString());
        modal->close();
    });
    timer->start();
}

QStringList takeUnexpectedModals() {
    QStringList list;
    list.swap(g_unexpected);
    return list;
}

bool onModal(const std::function<void()>& action, const std::function<void(QWidget*)>& handle) {
    bool seen = false;
    // This timer fires inside the event loop of the modal window, so handle runs while action()
    // below is still waiting to return.
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&]() {
        QWidget* modal = modalNow();
        if (!modal || seen || !modal->isVisible())
            return;
        // Set before handle runs: if handle processes events itself, a further tick must not hand
        // over a window a second time.
        seen = true;
        handle(modal);
    });
    // Saved and put back rather than cleared, so that an onModal nested in another leaves the
    // outer one still expecting its window.
    const bool wasExpecting = g_expecting;
    g_expecting = true;
    poll.start();
    action();
    poll.stop();
    g_expecting = wasExpecting;
    return seen;
}

std::optional<Box> catchBox(const std::function<void()>& action) {
    std::optional<Box> caught;
    onModal(action, [&caught](QWidget* modal) {
        Box box;
        box.title = modal->windowTitle();
        auto* message = qobject_cast<QMessageBox*>(modal);
        if (message) {
            box.icon = message->icon();
            box.text = message->text();
            box.buttonCount = static_cast<int>(message->buttons().size());
            box.okButton = message->button(QMessageBox::Ok) != nullptr;
        }
        // Stored before the window is answered, while the box can still be read.
        caught = box;
        if (message && message->button(QMessageBox::Ok))
            message->button(QMessageBox::Ok)->click();
        else
            modal->close();
    });
    return caught;
}

void typeText(QWidget* widget, const QString& text) {
    for (const char32_t ch : text.toUcs4()) {
        if (ch < 128) {
            QTest::keyClick(widget, static_cast<char>(ch));
        } else {
            // One press for the whole character, even beyond the Basic Multilingual Plane.
            // (QString::fromUcs4 would take a leading U+FEFF for a byte-order mark and drop it.)
            const auto units = QChar::fromUcs4(ch);
            const QString typed = QStringView(units).toString();
            QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_unknown, typed, Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_unknown, typed, Qt::NoModifier);
        }
    }
}

void click(QWidget* widget) {
    QTest::mouseClick(widget, Qt::LeftButton);
}

QString errorOf(const std::function<void()>& action) {
    const auto box = catchBox(action);
    if (!box)
        return kNoErrorBox;
    // An error box must match in title, icon and single OK button; any other box comes back as a
    // marker with its title, which no expected message will equal by accident.
    if (box->title != QStringLiteral("Error") || box->icon != QMessageBox::Critical ||
        box->buttonCount != 1 || !box->okButton)
        return QStringLiteral("<not an error box: %1>").arg(box->title);
    return box->text;
}

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "<no file>";
    return file.readAll();
}

void writeRaw(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(file.errorString()));
    QCOMPARE(file.write(bytes), bytes.size());
}

QMap<QString, QByteArray> snapshot(const QString& root) {
    QMap<QString, QByteArray> result;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString name = QDir(root).relativeFilePath(path);
        result.insert(name, it.fileInfo().isDir() ? QByteArray("<folder>") : fileBytes(path));
    }
    return result;
}

namespace {

// Tries to create a file instead of reading the permission bits, because root may write where the
// bits forbid it.
bool writable(const QString& folder) {
    QFile probe(QDir(folder).filePath(QStringLiteral(".probe")));
    if (!probe.open(QIODevice::WriteOnly))
        return false;
    probe.remove();
    return true;
}

} // namespace

bool makeReadOnly(const QString& folder) {
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
    if (writable(folder))
        QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), folder});
    return !writable(folder);
}

void makeWritable(const QString& folder) {
    // The immutable attribute goes first, since the permissions of an immutable folder cannot be
    // changed.
    QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), folder});
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace uitest
