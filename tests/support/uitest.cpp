// SPDX-License-Identifier: MIT
#include "uitest.h"

#include "expected_texts.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QMenu>
#include <QPixmap>
#include <QPointer>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStyleOptionMenuItem>
#include <QTimer>

#include <csignal>
#include <unistd.h>

namespace uitest {

namespace {

// Catchers running now; the watchdog leaves modal windows to them.
int g_catchers = 0;
// What the watchdog closed, described, until takeUnexpectedModals() hands it over and empties the
// list.
QStringList g_unexpected;
// The innermost live CapturedFailures, or null. While it is set, reportFailure() collects messages
// there instead of failing the running test.
CapturedFailures* g_captured = nullptr;

QWidget* modalNow() {
    QWidget* modal = QApplication::activeModalWidget();
    return modal && modal->isVisible() ? modal : nullptr;
}

void reportFailure(const QString& message) {
    if (g_captured)
        g_captured->messages << message;
    else
        QTest::qFail(qPrintable(message), __FILE__, __LINE__);
}

// Taken before a window is answered, since it may be gone afterwards. Only a QMessageBox fills the
// icon, text and button fields; other windows leave them at their defaults.
Modal describe(QWidget* window) {
    Modal modal;
    modal.kind = QString::fromLatin1(window->metaObject()->className());
    modal.title = window->windowTitle();
    if (auto* box = qobject_cast<QMessageBox*>(window)) {
        modal.icon = box->icon();
        modal.text = box->text();
        modal.buttonCount = static_cast<int>(box->buttons().size());
        modal.okButton = box->button(QMessageBox::Ok) != nullptr;
    }
    return modal;
}

// Hands every modal window that comes up while it is alive to its handler, one at a time. A window
// opened while a handler runs (by the handler itself) is caught by a poll of its own: a timer is not
// fired again while its own slot still runs.
class Catcher {
public:
    explicit Catcher(std::function<void(QWidget*)> handle) : m_handle(std::move(handle)) {}

    // The poll fires only while action runs an event loop, as a modal dialog's exec() does. The
    // raised count keeps the watchdog off the same windows meanwhile; it is a counter because runs
    // may nest.
    Modals run(const std::function<void()>& action) {
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, &poll, [this]() { take(); });
        ++g_catchers;
        poll.start();
        action();
        poll.stop();
        --g_catchers;
        return m_seen;
    }

private:
    // Runs from the outer poll, and from the nested one while a handler spins an event loop. If
    // the handler for box A opens box B, the nested poll records B at index 1 and handles it while
    // A, at index 0, still waits. m_handling keeps a window from being taken again while its own
    // handler runs.
    void take() {
        QWidget* window = modalNow();
        if (!window || m_handling.contains(window))
            return;
        // An index rather than a reference, because nested catches append to m_seen and may move
        // its elements.
        const qsizetype index = m_seen.size();
        m_seen << describe(window);
        // Becomes null if the handler destroys the window, so the check after the handler does not
        // touch a dead object.
        const QPointer<QWidget> guard(window);
        m_handling << guard;
        {
            QTimer nested;
            nested.setInterval(10);
            QObject::connect(&nested, &QTimer::timeout, &nested, [this]() { take(); });
            nested.start();
            m_handle(window);
        }
        // Nested calls have returned by now and removed their own entries, so the last one is this
        // window's.
        m_handling.removeLast();
        if (guard && guard->isVisible()) {
            m_seen[index].leftOpen = true;
            answer(guard);
            reportFailure(
                QStringLiteral("the handler left the modal window %1 (%2) open; the harness closed it")
                    .arg(m_seen[index].describe(), m_seen[index].kind));
        }
    }

    std::function<void(QWidget*)> m_handle;
    Modals m_seen;
    QList<QPointer<QWidget>> m_handling;
};

} // namespace

bool Modal::isErrorBox() const {
    return kind == u"QMessageBox" && title == expected::kErrorTitle && icon == QMessageBox::Critical &&
           buttonCount == 1 && okButton;
}

QString Modal::describe() const {
    return u'"' + title + u'"' + (text.isEmpty() ? QString() : QStringLiteral(": ") + text);
}

// Captures nest: each one remembers the capture it displaces and its destructor puts that back, so
// they must end in the reverse order of their creation, as scoped objects do.
CapturedFailures::CapturedFailures() : m_outer(g_captured) {
    g_captured = this;
}

CapturedFailures::~CapturedFailures() {
    g_captured = m_outer;
}

// Has to run before the QApplication is constructed, which is when Qt reads the variable. A
// platform already set in the environment is kept.
void useOffscreenPlatform() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// Needs an existing application, which owns the timer. A modal window that nobody catches would
// block its test in exec(); the timer still fires in that loop, notes the window and closes it.
void startWatchdog() {
    auto* timer = new QTimer(qApp);
    timer->setInterval(250);
    QObject::connect(timer, &QTimer::timeout, timer, []() {
        QWidget* modal = modalNow();
        if (!modal || g_catchers > 0)
            return;
        g_unexpected << describe(modal).describe();
        answer(modal);
    });
    timer->start();
}

QStringList takeUnexpectedModals() {
    QStringList list;
    list.swap(g_unexpected);
    return list;
}

// Goes from the mildest means to the bluntest: a click on OK, so that the waiting code gets the
// result a user would give, then closing the window, then hiding it.
void answer(QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    if (QAbstractButton* ok = box ? box->button(QMessageBox::Ok) : nullptr)
        ok->click();
    if (!modal->isVisible())
        return;
    // done() rather than reject(): a dialog may refuse Escape and its close box, as the author window does.
    if (auto* dialog = qobject_cast<QDialog*>(modal))
        dialog->done(QDialog::Rejected);
    else
        modal->close();
    // A widget may ignore its close event; hide() does not ask it.
    if (modal->isVisible())
        modal->hide();
}

Modals onModal(const std::function<void()>& action, const std::function<void(QWidget*)>& handle) {
    return Catcher(handle).run(action);
}

Modals catchModals(const std::function<void()>& action) {
    return onModal(action, [](QWidget* modal) { answer(modal); });
}

// Gives the bare message only for exactly one window that passes isErrorBox(). Other outcomes come
// back in angle brackets, so that a comparison with an expected message fails and shows what came
// up instead.
QString errorOf(const std::function<void()>& action) {
    const Modals modals = catchModals(action);
    if (modals.isEmpty())
        return kNoErrorBox;
    if (modals.size() == 1)
        return modals[0].isErrorBox() ? modals[0].text
                                      : QStringLiteral("<not an error box: %1>").arg(modals[0].describe());
    QStringList all;
    for (const Modal& modal : modals)
        all << modal.describe();
    return QStringLiteral("<%1 modal windows: %2>").arg(modals.size()).arg(all.join(QStringLiteral(" | ")));
}

void typeText(QWidget* widget, const QString& text) {
    // UCS-4 joins surrogate pairs, so a character beyond the Basic Multilingual Plane is one step
    // of the loop, not two.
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

// The using-declaration makes the protected name accessible through Drawn, while the member
// pointer keeps the type of a QMenu member. That is why it can be called on a plain QMenu.
QString shownText(const QMenu& menu, const QAction& action) {
    // initStyleOption is protected; the option it fills is what the menu draws.
    struct Drawn : QMenu {
        using QMenu::initStyleOption;
    };
    QStyleOptionMenuItem option;
    (menu.*(&Drawn::initStyleOption))(&option, &action);
    return option.text;
}

// Gives the texts of the menu's items without separators, or nullopt when no menu came up while
// open() ran. spoken, if given, gets one entry for each of those texts, in the same order.
std::optional<QStringList> fromMenu(const std::function<void()>& open,
                                    const std::function<bool(const QAction&)>& choose, QStringList* spoken) {
    std::optional<QStringList> texts;
    // A context menu runs a loop of its own: it is answered from a poll while open() waits in it.
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, &poll, [&]() {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        // texts also marks the menu as answered: later ticks of the poll leave at once, so the
        // menu is not read twice.
        if (!menu || texts)
            return;
        texts.emplace();
        QAction* chosen = nullptr;
        QAccessibleInterface* items = QAccessible::queryAccessibleInterface(menu);
        for (QAction* action : menu->actions()) {
            if (action->isSeparator())
                continue;
            *texts << shownText(*menu, *action);
            if (spoken) {
                // The item as a screen reader meets it: a child of this menu, or nothing to speak.
                QAccessibleInterface* item =
                    items ? items->child(int(menu->actions().indexOf(action))) : nullptr;
                // The link is checked both ways: the interface must stand for this very action and
                // name this menu as its parent.
                const bool speaks = item && item->isValid() && item->object() == action && item->parent() &&
                                    item->parent()->object() == menu;
                *spoken << (speaks ? item->text(QAccessible::Name) : QStringLiteral("<silent>"));
            }
            // The first match wins and choose is not asked again, but the loop goes on to collect
            // the remaining texts.
            if (!chosen && choose(*action))
                chosen = action;
        }
        // Without a match the menu must still be closed, or open() would not return from its loop.
        if (!chosen) {
            menu->close();
            return;
        }
        menu->setActiveAction(chosen);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    poll.start();
    open();
    poll.stop();
    // What a chosen item queued for when the menu is gone.
    QCoreApplication::processEvents();
    return texts;
}

// An action's text may carry its shortcut after a tab: "&Copy\tCtrl+C" is found by "&Copy". The
// mnemonic's ampersand is part of the comparison, so "Copy" would not find it.
std::optional<QStringList> fromMenu(const std::function<void()>& open, const QString& item,
                                    QStringList* spoken) {
    return fromMenu(
        open, [&item](const QAction& action) { return action.text().section(u'\t', 0, 0) == item; }, spoken);
}

// The click goes to the native window, not the widget, so that Qt's own delivery turns it into a
// context menu event; a mouse event sent straight to a widget does not. The position is therefore
// mapped to the window, which must have been shown to have a handle.
std::optional<QStringList> rightClick(QWidget* target, QPoint at, const QString& item, QStringList* spoken) {
    QWidget* window = target->window();
    return fromMenu(
        [&]() {
            QTest::mouseClick(window->windowHandle(), Qt::RightButton, Qt::NoModifier,
                              target->mapTo(window, at));
        },
        item, spoken);
}

// The blank picture has the button's icon size, so the layout stays the same and a comparison with
// a normal grab shows only what the picture draws. The real icon is back before the function
// returns.
QImage withBlankPicture(QAbstractButton* button, const std::function<QImage()>& grab) {
    const QIcon picture = button->icon();
    QPixmap blank(button->iconSize());
    blank.fill(Qt::transparent);
    button->setIcon(QIcon(blank));
    QImage shown = grab();
    button->setIcon(picture);
    return shown;
}

QPalette darkPalette() {
    QPalette dark(QColor(0x32, 0x32, 0x32), QColor(0x32, 0x32, 0x32));
    // setColor() without a colour group sets all groups, so disabled and inactive text become
    // light too.
    for (const auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        dark.setColor(role, QColor(0xf0, 0xf0, 0xf0));
    return dark;
}

void addPrintPalettes() {
    QTest::addColumn<bool>("darkWhileRunning");
    QTest::newRow("the desktop's palette") << false;
    QTest::newRow("a dark palette set while running") << true;
}

// Reads the column that addPrintPalettes() declares, so the test's data function must call that
// first.
void inPrintPalette(const std::function<void()>& print) {
    QFETCH(bool, darkWhileRunning);
    const QPalette desktop = QApplication::palette();
    if (qEnvironmentVariable("GTK_THEME").endsWith(QStringLiteral(":dark")))
        QVERIFY2(desktop.color(QPalette::Text).lightness() > 200, "the GTK theme gave a dark palette");
    // Set up before the palette changes, so that the desktop's palette returns however the
    // function is left.
    const auto restore = qScopeGuard([&desktop]() { QApplication::setPalette(desktop); });
    if (darkWhileRunning)
        QApplication::setPalette(darkPalette());
    print();
}

// No path leaves the printer untouched and gives false; a path turns the printer to writing that
// PDF file.
bool printToPdf(QPrinter& printer, const std::optional<QString>& pdf) {
    if (!pdf)
        return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(*pdf);
    return true;
}

// Renders only the first page, in grey at 50 dots per inch, and counts pixels below 128.
// -singlefile keeps page numbers out of the output's name, so it is the stem plus ".pgm". Errors
// are returned in failure and do not fail the test here.
Ink inkOf(const QString& pdf) {
    Ink ink;
    const QString stem = pdf + QStringLiteral(".page");
    QProcess render;
    render.start(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-r"), QStringLiteral("50"), QStringLiteral("-gray"),
                  QStringLiteral("-singlefile"), QStringLiteral("-f"), QStringLiteral("1"),
                  QStringLiteral("-l"), QStringLiteral("1"), pdf, stem});
    if (!render.waitForFinished(30000) || render.exitCode() != 0) {
        ink.failure = QStringLiteral("pdftoppm failed: ") + render.errorString() + u' ' +
                      QString::fromLocal8Bit(render.readAllStandardError());
        return ink;
    }
    const QImage page(stem + QStringLiteral(".pgm"));
    QFile::remove(stem + QStringLiteral(".pgm"));
    if (page.isNull()) {
        ink.failure = QStringLiteral("no page rendered from ") + pdf;
        return ink;
    }
    // Gives one byte per pixel, which the loop relies on when it indexes a line by x.
    const QImage grey = page.convertToFormat(QImage::Format_Grayscale8);
    for (int y = 0; y < grey.height(); ++y) {
        const uchar* line = grey.constScanLine(y);
        for (int x = 0; x < grey.width(); ++x)
            ink.dark += line[x] < 128 ? 1 : 0;
    }
    ink.all = qsizetype(grey.width()) * grey.height();
    return ink;
}

void verifyBlackOnWhite(const QString& pdf) {
    const Ink ink = inkOf(pdf);
    QVERIFY2(ink.failure.isEmpty(), qPrintable(ink.failure));
    const QString counts = QStringLiteral("%1 of %2 pixels darker than mid-grey").arg(ink.dark).arg(ink.all);
    // A few lines of text at 50 dots per inch are a few hundred dark pixels; a page of grey text, none.
    QVERIFY2(ink.dark >= 100, qPrintable(QStringLiteral("the text is printed in dark ink: ") + counts));
    // Multiplied rather than divided to stay exact in integers: an A4 page has about 413 by 585
    // pixels here, some 241,600, so fewer than about 24,160 may be dark.
    QVERIFY2(ink.dark * 10 < ink.all, qPrintable(QStringLiteral("the paper stays white: ") + counts));
}

// A failure, or a run over 30 seconds, comes back as a marker in angle brackets in place of the
// output, so that the caller's comparison shows it.
QString outputOf(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QStringLiteral("<%1 failed: %2>").arg(program, process.errorString());
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace uitest
