// SPDX-License-Identifier: MIT
// The history commands (save, font, footer) pressed as a user presses them, on the offscreen platform.

#include "Unit1.h"
#include "expected_texts.h"
#include "historyfile.h"
#include "memotext.h"
#include "texts.h"
#include "uitest.h"
#include "windows.h"

#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFontDialog>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <QTimer>

#include <algorithm>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

// The fault library's switch, where ctest preloads it (historycommands_with_faults).
extern "C" {
// Declared weak, so the program links and starts without the library; the address is then null.
// whatASaveMetIsTold tests the address before the first call and skips when there is none.
__attribute__((weak)) void tallirex_faults_arm(int on);
}

using testfiles::fileBytes;
using testfiles::snapshot;
using testfiles::writeRaw;
using uitest::errorOf;

namespace {

using expected::kPlaceholderEn;
using expected::kPlaceholderRu;
// The history line that convertFfToDecimal leads to. It belongs to the input and bases typed
// there, so the two change together.
const QString kConversion = QStringLiteral("ff[16] = 255[10]");

// Windows-1251 written out by hand, so the expected bytes do not come from the encoder under test.
// Covers ASCII and the Russian alphabet, which is all the history texts here use.
QByteArray cp1251(const QString& text) {
    // The input must be text this table covers; another character becomes a marker longer than one
    // byte, which makes the comparison fail with a readable reason instead of passing on a wrong
    // guess.
    QByteArray bytes;
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        // The letters А to я are one unbroken run both in Unicode and in the code page, so an
        // offset does: я is 63 places after А, and 0xC0 + 63 = 0xFF. Ё and ё lie outside that run
        // in both and need branches of their own.
        if (c < 0x80)
            bytes += char(c);
        else if (c >= u'А' && c <= u'я')
            bytes += char(0xC0 + (c - u'А'));
        else if (c == u'Ё')
            bytes += char(0xA8);
        else if (c == u'ё')
            bytes += char(0xB8);
        else
            bytes += "<not in the table>";
    }
    return bytes;
}

using expected::footer;

// What a mouse selection of everything in a text-showing widget gives: a drag from its top-left corner
// to its bottom-right one, as a user selects.
QString selectedByMouse(QWidget* shown) {
    // A scroll area takes its mouse events on the viewport, not on the outer widget, so a drag
    // sent to the text edit itself would select nothing.
    QWidget* target = shown;
    if (auto* area = qobject_cast<QAbstractScrollArea*>(shown))
        target = area->viewport();
    // The points are in the target's own coordinates, a pixel or two inside its edges so that the
    // drag starts and ends within it. Press, move and release must come in this order for a
    // selection to form.
    QTest::mousePress(target, Qt::LeftButton, {}, QPoint(1, 1));
    QTest::mouseMove(target, QPoint(target->width() - 2, target->height() - 2));
    QTest::mouseRelease(target, Qt::LeftButton, {}, QPoint(target->width() - 2, target->height() - 2));
    // Label and text edit keep their selection in different places. For a QTextEdit, a line break
    // inside the selection would come back as U+2029 rather than a newline; the messages compared
    // here are single lines.
    if (auto* label = qobject_cast<QLabel*>(shown))
        return label->selectedText();
    if (auto* text = qobject_cast<QTextEdit*>(shown))
        return text->textCursor().selectedText();
    return QStringLiteral("<not a text>");
}

// A message box as it is shown: what it says and how its text fits.
struct ShownBox {
    // The fields are plain copies, so they can be compared after the box has closed and its
    // widgets are gone.
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttons = 0;
    QString text;
    QRect frame;
    QRect screen;
    QStringList shown;    // the texts of the labels (or label-like texts) shown, exactly
    QStringList spoken;   // what a screen reader is given for each: its role, then its name
    QStringList selected; // what a mouse selection of everything in each gives
    // When several texts are shown, the name and the line count are those of the last one visited;
    // the test compares the whole list of texts first, so there it is a single one.
    QString shownName;
    // Set when at least one shown text does not fit; a later text that fits does not clear it.
    bool clipped = false;
    bool padded = false; // taller than its lines by a line or more
    int lines = 0;

    // Must run while the box is open: it reads the geometry on screen and sends mouse events to
    // the widgets. It leaves the texts selected, so the selection of each is made after its
    // measurements.
    static ShownBox of(QMessageBox* box) {
        ShownBox seen;
        seen.title = box->windowTitle();
        seen.icon = box->icon();
        seen.buttons = int(box->buttons().size());
        seen.text = box->text();
        seen.frame = box->frameGeometry();
        seen.screen = box->screen()->availableGeometry();
        // The search goes through nested children too, so it finds the text wherever the box has
        // put it, in a label or in a text edit.
        for (QWidget* widget : box->findChildren<QWidget*>()) {
            auto* label = qobject_cast<QLabel*>(widget);
            auto* text = qobject_cast<QTextEdit*>(widget);
            if (!widget->isVisible() || !(label || text))
                continue;
            const QString shownText = label ? label->text() : text->toPlainText();
            // Labels without text, such as the one that holds the icon, do not count as shown
            // texts.
            if (shownText.isEmpty())
                continue;
            seen.shown << shownText;
            seen.shownName = widget->objectName();
            // The interface can be null, for instance when no accessible implementation exists for
            // the widget; the marker then shows up in the comparison instead of a crash.
            const QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
            seen.spoken << (accessible ? QStringLiteral("%1: %2")
                                             .arg(int(accessible->role()))
                                             .arg(accessible->text(QAccessible::Name))
                                       : QStringLiteral("<no accessible>"));
            if (label) {
                // The height the text needs at the width the label really has. Comparing it with
                // the label's height tells whether wrapped lines are cut off at the bottom.
                const int height = label->heightForWidth(label->width());
                // The minimum width hint catches a word too wide to be shown at this width.
                // right() is x + width - 1, so in a box 400 pixels wide 399 is the last column
                // that still fits.
                seen.clipped |= label->minimumSizeHint().width() > label->width() ||
                                height > label->height() || label->geometry().right() >= box->width();
                // Rounded, because the height need not be an exact multiple of the font's: with a
                // font 17 pixels high, 52 pixels count as 3 lines.
                seen.lines = qRound(double(height) / label->fontMetrics().height());
            } else {
                // The document's size includes its margins, so it can be compared directly with
                // the viewport, the area in which the text is visible.
                const QSizeF content = text->document()->size();
                seen.clipped |= content.width() > text->viewport()->width() ||
                                content.height() > text->viewport()->height() ||
                                text->geometry().right() >= box->width();
                seen.padded |= text->viewport()->height() - content.height() >= text->fontMetrics().height();
                seen.lines = text->document()->documentLayout()->documentSize().isEmpty()
                                 ? 0
                                 : qRound(content.height() / text->fontMetrics().height());
            }
            // The drag comes last for this widget, because it changes the selection and could
            // scroll the text that was measured above.
            seen.selected << selectedByMouse(widget);
        }
        return seen;
    }
};

// True for an empty text as well, so a caller that needs actual Latin text has to check for
// emptiness separately, as footerFollowsLanguage does.
bool isAscii(const QString& text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

// What a PDF file shows, read back with poppler-utils: its words in order, the height of each
// word's box in points, its pages and the fonts it uses (without the subset prefix).
struct Printed {
    // words and heights run in parallel, one height for each word, except after a failed read,
    // when words holds the tool's output alone.
    QStringList words;
    QList<double> heights;
    int pages = 0;
    QStringList fonts;
};

// Runs two tools on the finished file: pdftotext gives the words with their boxes and the pages,
// pdffonts the font names. A failure is not raised here; it ends up in words, where the caller's
// comparison prints it.
Printed readPdf(const QString& path) {
    Printed printed;
    // The final dash sends the result to standard output, so no extra file appears in the test's
    // folder.
    const QString boxes =
        uitest::outputOf(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    // Captures the top edge, the bottom edge and the text of a word, in this order. Static, so the
    // pattern is compiled once for all the rows that print.
    static const QRegularExpression word(QStringLiteral(
        R"re(<word xMin="[^"]*" yMin="([^"]*)" xMax="[^"]*" yMax="([^"]*)">([^<]*)</word>)re"));
    for (const auto& match : word.globalMatch(boxes)) {
        QString text = match.captured(3);
        // The ampersand must be decoded last. The text "&lt;" is written as "&amp;lt;"; decoding
        // "&amp;" first would leave "&lt;", and the next replacement would turn that into "<".
        text.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
            .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
            .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        printed.words << text;
        // Positions are measured downwards from the top of the page, so the bottom edge minus the
        // top edge gives a positive height.
        printed.heights << match.captured(2).toDouble() - match.captured(1).toDouble();
    }
    // The space after the name matters: it matches the opening tag with its attributes and not the
    // closing one, so each page counts once.
    printed.pages = int(boxes.count(QStringLiteral("<page ")));
    // pdffonts: two header lines, then the font's name first on each line.
    const QStringList fontLines =
        uitest::outputOf(QStringLiteral("pdffonts"), {path}).split(u'\n', Qt::SkipEmptyParts);
    // A subset font is listed as six letters, a plus sign and the name: "ABCDEF+LiberationMono"
    // gives "LiberationMono". A name without a plus sign comes through whole. With fewer than
    // three lines of output the loop does not run and fonts stays empty, which print() reports.
    for (const QString& line : fontLines.mid(2))
        printed.fonts << line.section(u' ', 0, 0).section(u'+', -1);
    // Good output begins with "<" too, so the missing <doc> element is what tells a failure from a
    // result.
    if (boxes.startsWith(u'<') && !boxes.contains(QStringLiteral("<doc>")))
        printed.words = QStringList{boxes}; // the tool failed: show why
    return printed;
}

// Splits at any run of white space, so the words of the history can be compared with those of a
// page on which the lines wrap elsewhere. Empty lines and repeated spaces leave no trace; a word
// cut in two on paper would still show as a difference.
QStringList wordsOf(const QStringList& lines) {
    static const QRegularExpression space(QStringLiteral("\\s+"));
    return lines.join(u' ').split(space, Qt::SkipEmptyParts);
}

} // namespace

class HistoryCommandsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TSistem> w;
    // Holds all the files a test writes, apart from the missing path at the root in
    // errorBoxShowsALongPath, and is removed with its content when reset.
    std::unique_ptr<QTemporaryDir> m_dir;

    // What the stand-in dialogs answer, and what they were asked.
    std::optional<QString> m_saveAnswer;
    // Nothing stands for a cancelled dialog, here as for the save path; init sets all three
    // answers back to that.
    std::optional<QFont> m_fontAnswer;
    std::optional<QString> m_printTo; // the PDF file the print dialog chooses; nothing: cancelled
    // Counted over the whole test, not for each press: useStandIns does not reset them, so two
    // presses of the font button in one test give 2.
    int m_saveAsked = 0;
    int m_fontAsked = 0;
    int m_printAsked = 0;
    QFont m_fontOffered;
    QWidget* m_dialogParent = nullptr;

    // Reads the history afresh at every call. Tests that need the state before a step must keep
    // the returned list, as the many variables named before do.
    QStringList history() const { return memotext::memoLines(w->Memo1); }
    QString inDir(const QString& name) const { return m_dir->filePath(name); }

    void useStandIns() {
        HistoryDialogs dialogs;
        dialogs.askSavePath = [this](QWidget* parent) {
            ++m_saveAsked;
            m_dialogParent = parent;
            return m_saveAnswer;
        };
        // Keeps a copy of the font the window proposes, so that a test can tell the history's font
        // from an earlier choice.
        dialogs.askFont = [this](QWidget* parent, const QFont& initial) {
            ++m_fontAsked;
            m_dialogParent = parent;
            m_fontOffered = initial;
            return m_fontAnswer;
        };
        dialogs.askPrinter = [this](QWidget* parent, QPrinter& printer) {
            ++m_printAsked;
            m_dialogParent = parent;
            return uitest::printToPdf(printer, m_printTo);
        };
        w->setHistoryDialogs(std::move(dialogs));
    }

    // Presses the save button with the save dialog answering path (nothing: cancelled); returns the
    // error box's text, if any.
    QString save(const std::optional<QString>& path) {
        useStandIns();
        m_saveAnswer = path;
        return errorOf([this]() { uitest::click(w->BitBtn1); });
    }

    // Presses the font button with the dialog answering this font, or cancelled when there is
    // none, and checks that no error box came. On a failure QCOMPARE returns from this helper and
    // not from the test.
    void chooseFont(const std::optional<QFont>& answer) {
        useStandIns();
        m_fontAnswer = answer;
        QCOMPARE(errorOf([this]() { uitest::click(w->BitBtn2); }), uitest::kNoErrorBox);
    }

    // Goes through the widgets as a user does: the number, then the source base 16 and the target
    // base 10, then the button. A successful run appends kConversion to the history. Like
    // chooseFont, it returns early on a failure without ending the calling test.
    void convertFfToDecimal() {
        w->InNumber->setFocus();
        uitest::typeText(w->InNumber, QStringLiteral("ff"));
        // The pair fixes both the order and which base goes where; swapping them would ask for
        // "ff" to be read as a decimal number.
        for (const auto& [combo, base] :
             {std::pair{w->InSistem, QStringLiteral("16")}, std::pair{w->OutSistem, QStringLiteral("10")}}) {
            combo->setFocus();
            uitest::typeText(combo, base);
        }
        QCOMPARE(errorOf([this]() { uitest::click(w->BeginButton); }), uitest::kNoErrorBox);
    }

private Q_SLOTS:
    void init() {
        // Under the swept parent: saveFailures makes a folder in it read-only.
        m_dir = std::make_unique<QTemporaryDir>(testfiles::readOnlyScratchTemplate());
        // Checked before anything uses the folder, because with an invalid one the paths from
        // inDir would lead elsewhere.
        QVERIFY(m_dir->isValid());
        // The same test object serves every test and row, so answers and counters left by the
        // previous one have to go.
        m_saveAnswer.reset();
        m_fontAnswer.reset();
        m_printTo.reset();
        m_saveAsked = m_fontAsked = m_printAsked = 0;
        m_dialogParent = nullptr;
        w = std::make_unique<TSistem>();
        w->show();
        // The wait is needed: focus takes effect in an active window, and until then
        // QApplication::focusWidget() can be null and shortcuts go nowhere.
        QVERIFY2(QTest::qWaitForWindowActive(w.get()), "the main window becomes active at start");
    }

    // The window goes first, while the folder its saves used still exists. The check for stray
    // dialogs comes last, so both are released whatever it finds.
    void cleanup() {
        w.reset();
        m_dir.reset();
        UITEST_VERIFY_NO_UNEXPECTED_MODAL();
    }

    // A row gives the steps and the history they must leave. A language switch changes the
    // placeholder line in place instead of adding one, while conversions and footers are appended,
    // the same footer twice if pressed twice.
    void savedBytes_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("right after start") << QStringList{} << QStringList{expected::kPlaceholderRu};
        QTest::newRow("one conversion")
            << QStringList{"convert"} << QStringList{expected::kPlaceholderRu, kConversion};
        QTest::newRow("English placeholder") << QStringList{"english"} << QStringList{kPlaceholderEn};
        QTest::newRow("English, one conversion")
            << QStringList{"english", "convert"} << QStringList{kPlaceholderEn, kConversion};
        QTest::newRow("two footers") << QStringList{"footer", "footer"}
                                     << QStringList{expected::kPlaceholderRu} + footer(false) + footer(false);
    }

    void savedBytes() {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, lines);
        // A step that is neither "convert" nor "english" presses the footer button, so a misspelt
        // step in a row would silently add a footer; the comparison of the history then catches
        // it.
        for (const QString& step : steps) {
            if (step == u"convert")
                UITEST_CALL(convertFfToDecimal());
            else if (step == u"english")
                UITEST_CALL(windows::toEnglish(*w));
            else
                uitest::click(w->BitBtn3);
        }
        // The history is compared before the save, so that a later difference in the bytes points
        // to the saving and not to the steps.
        QCOMPARE(history(), lines);
        const QString path = inDir(QStringLiteral("Konvertor.txt"));
        QCOMPARE(save(path), uitest::kNoErrorBox);
        QCOMPARE(m_saveAsked, 1);
        QCOMPARE(m_dialogParent, w.get());
        // Windows-1251, CR LF between lines and none after the last, no byte-order mark.
        QCOMPARE(fileBytes(path), cp1251(lines.join(QStringLiteral("\r\n"))));
        // Saving must leave the history as it was; the file list after it shows that no temporary
        // file or copy stays beside the saved one.
        QCOMPARE(history(), lines);
        QCOMPARE(snapshot(m_dir->path()).keys(), QStringList{QStringLiteral("Konvertor.txt")});
    }

    // The dialog count matters as much as the empty folder: without it, a button that did nothing
    // at all would pass too.
    void cancelWritesNothing() {
        UITEST_CALL(convertFfToDecimal());
        const QStringList before = history();
        QCOMPARE(save(std::nullopt), uitest::kNoErrorBox);
        QCOMPARE(m_saveAsked, 1);
        QCOMPARE(history(), before);
        QVERIFY2(snapshot(m_dir->path()).isEmpty(), "a cancelled save writes no file");
    }

    // The target is relative to the test's folder. The second row names a directory that the test
    // creates, so the path exists but cannot be opened as a file.
    void saveFailures_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("readOnlyFolder");
        QTest::newRow("missing folder") << QStringLiteral("missing/Konvertor.txt") << false;
        QTest::newRow("folder as the path") << QStringLiteral("folder") << false;
        // An existing file in a read-only folder is replaced in place; a new one cannot be created.
        QTest::newRow("new file in a read-only folder") << QStringLiteral("folder/new.txt") << true;
    }

    // Runs one good save, changes the history, then makes a save fail. Afterwards the message, the
    // history and all the files must be as expected, and another save must succeed in the same
    // window.
    void saveFailures() {
        QFETCH(QString, target);
        QFETCH(bool, readOnlyFolder);
        QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("folder")));
        UITEST_CALL(writeRaw(inDir(QStringLiteral("folder/inside.txt")), "kept"));
        // Set up before the folder is made read-only, so that it becomes writable again on every
        // way out, a skip or a failed comparison included. A folder left read-only could not be
        // emptied when the test's folder is removed.
        const auto restore = qScopeGuard([&]() {
            if (readOnlyFolder)
                testfiles::makeWritable(inDir(QStringLiteral("folder")));
        });
        if (readOnlyFolder && !testfiles::makeReadOnly(inDir(QStringLiteral("folder"))))
            QSKIP("no way to make a folder read-only for this user here");
        const QString earlier = inDir(QStringLiteral("Konvertor.txt"));
        // This file holds the placeholder alone. The conversion that follows makes the history
        // differ from it, so a failed save that touched the wrong file would be noticed.
        QCOMPARE(save(earlier), uitest::kNoErrorBox);
        UITEST_CALL(convertFfToDecimal());
        const QStringList before = history();
        const auto files = snapshot(m_dir->path());

        const QString path = inDir(target);
        QCOMPARE(save(path), QStringLiteral("Cannot create file ") + path);
        QCOMPARE(history(), before);
        QCOMPARE(snapshot(m_dir->path()), files);
        QCOMPARE(fileBytes(earlier), cp1251(expected::kPlaceholderRu));

        // The program goes on: the next save works.
        QCOMPARE(save(earlier), uitest::kNoErrorBox);
        // Now the conversion is in the file as well, which shows that the failure left no state
        // behind in the window that blocks or distorts a later save.
        QCOMPARE(fileBytes(earlier), cp1251(before.join(QStringLiteral("\r\n"))));
    }

    // Each folder name stays under the 255 bytes that common file systems allow: 180, or 18 times
    // 11 letters and spaces plus 17 joining spaces, which is 215. The save therefore fails because
    // the folder is missing, not because a name is too long. The third row has 215 + 1 + 180 + 14
    // = 410 bytes with "/Konvertor.txt", before the test's own folder is added.
    void errorBoxShowsALongPath_data() {
        QTest::addColumn<QString>("folder"); // missing: at the root when short, else below the test's folder
        QTest::addColumn<bool>("longPath");
        QTest::newRow("short") << "tallirex-missing" << false;
        QTest::newRow("400 bytes without spaces") << QString(180, u'a') + u'/' + QString(180, u'b') << true;
        QTest::newRow("400 bytes with spaces")
            << QStringList(18, QStringLiteral("folder name")).join(u' ') + u'/' + QString(180, u'c') << true;
    }

    void errorBoxShowsALongPath() {
        QFETCH(QString, folder);
        QFETCH(bool, longPath);
        // The short path stays short whatever the length of the test's own folder; named after this
        // process, so that no other run's leftover at the root stands in its way.
        const QString path =
            longPath ? inDir(folder + QStringLiteral("/Konvertor.txt"))
                     : QStringLiteral("/%1-%2/K.txt").arg(folder).arg(QCoreApplication::applicationPid());
        // Everything before the last slash: for "/name-123/K.txt" that is "/name-123". The folder
        // has to be absent, or the save could succeed and no box would come.
        QVERIFY(!QFileInfo::exists(path.section(u'/', 0, -2)));
        if (longPath)
            QVERIFY(path.toUtf8().size() >= 400);
        useStandIns();
        m_saveAnswer = path;
        std::optional<ShownBox> seen;
        // The click does not return while the box is open, so the callback measures it from inside
        // the box's event loop and then closes it, which lets the click finish. The result is
        // copied out, because the box may be gone afterwards.
        const uitest::Modals opened = uitest::onModal([this]() { uitest::click(w->BitBtn1); },
                                                      [&seen](QWidget* modal) {
                                                          if (auto* box = qobject_cast<QMessageBox*>(modal))
                                                              seen = ShownBox::of(box);
                                                          modal->close();
                                                      });
        // seen stays empty when the modal window is not a message box; checking it here also
        // protects the dereferences below.
        QVERIFY2(opened.size() == 1 && seen, "a failed save shows one message box");
        QCOMPARE(seen->title, QStringLiteral("Error"));
        QCOMPARE(seen->icon, QMessageBox::Critical);
        QCOMPARE(seen->buttons, 1);
        const QString message = QStringLiteral("Cannot create file ") + path;
        QCOMPARE(seen->text, message);
        // Exactly the message: no break opportunity or other character added for the screen, the screen
        // reader or the clipboard.
        QCOMPARE(seen->shown, QStringList{message});
        // The role is compared as a number together with the name, so the text must be announced
        // as static text and not as an editable field, whichever widget shows it.
        QCOMPARE(seen->spoken,
                 QStringList{QStringLiteral("%1: %2").arg(int(QAccessible::StaticText)).arg(message)});
        QCOMPARE(seen->selected, QStringList{message});
        QVERIFY2(!seen->clipped, "the label shows its whole text");
        QVERIFY2(!seen->padded, "the text takes no more room than its lines");
        // frameGeometry includes the window's frame, so the title bar and borders have to fit as
        // well, not just the content.
        QVERIFY2(seen->screen.contains(seen->frame),
                 qPrintable(QStringLiteral("the box at %1,%2 %3x%4 stays within the screen")
                                .arg(seen->frame.x())
                                .arg(seen->frame.y())
                                .arg(seen->frame.width())
                                .arg(seen->frame.height())));
        // The line count proves that the long rows really exercise wrapping. For the short path
        // the object name shows that the box kept Qt's own label instead of a replacement.
        if (longPath)
            QVERIFY2(seen->lines > 1, "a long text wraps");
        else
            QCOMPARE(seen->shownName, QStringLiteral("qt_msgbox_label")); // the message box's own label
    }

    // Both languages are run because the label of the button is translated; the message itself is
    // expected to be the same in both.
    void aWaitingSaveKeepsTheWindowGoingAndCanBeGivenUp_data() {
        QTest::addColumn<bool>("english");
        QTest::newRow("Russian interface") << false;
        QTest::newRow("English interface") << true;
    }
    void aWaitingSaveKeepsTheWindowGoingAndCanBeGivenUp() {
        // Another program holds the file locked for writing: the save waits in polls, the window's
        // timers keep firing, after 0.1 s a modal box says why, and its one button gives the save up
        // before anything is written; no error box follows.
        QFETCH(bool, english);
        if (english)
            UITEST_CALL(windows::toEnglish(*w));
        const QString path = inDir(QStringLiteral("Konvertor.txt"));
        UITEST_CALL(writeRaw(path, "old"));
        // The test plays the other program with a descriptor of its own, which has to stay open as
        // long as the lock is needed.
        const int holder = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
        // Closing the descriptor releases the lock, so the guard frees the file on every way out
        // of the test.
        const auto letGo = qScopeGuard([holder]() { ::close(holder); });
        // Zeroed on purpose: start 0 and length 0 mean the whole file, whatever its size becomes,
        // and this kind of lock requires l_pid to be 0.
        struct flock whole {};
        whole.l_type = F_WRLCK;
        whole.l_whence = SEEK_SET;
        // An open file description lock, since the holder and the save live in the same process. A
        // classic F_SETLK lock belongs to the process and would not conflict with the window's own
        // attempt, so the save would not wait at all.
        QCOMPARE(::fcntl(holder, F_OFD_SETLK, &whole), 0);
        useStandIns();
        m_saveAnswer = path;
        QElapsedTimer clock;
        qint64 last = 0;
        qint64 largestGap = 0;
        QTimer ticks;
        ticks.setInterval(20);
        // Keeps the longest pause between two ticks. Ticks at 20, 41 and 190 ms give gaps of 20,
        // 21 and 149, so largestGap is 149 and the limit of 100 below is exceeded. An event loop
        // that the save blocks shows up this way.
        QObject::connect(&ticks, &QTimer::timeout, &ticks, [&]() {
            largestGap = std::max(largestGap, clock.elapsed() - last);
            last = clock.elapsed();
        });
        // Stays -1 when no box comes, which fails the lower bound further down.
        qint64 boxAfter = -1;
        QString buttonText;
        int buttons = 0;
        // Starting the timer before the clock is fine: no event loop runs between the two lines,
        // so no tick can arrive before the clock is valid.
        ticks.start();
        clock.start();

        const uitest::Modals modals =
            uitest::onModal([this]() { uitest::click(w->BitBtn1); },
                            [&](QWidget* modal) {
                                // Taken first, before the work on the widgets adds to the time.
                                boxAfter = clock.elapsed();
                                auto* box = qobject_cast<QMessageBox*>(modal);
                                if (!box)
                                    return;
                                buttons = int(box->buttons().size());
                                // value(0) gives a null pointer for an empty list, where an index
                                // would be out of range; the button count is compared later and
                                // reports the missing button.
                                buttonText =
                                    box->buttons().value(0) ? box->buttons().value(0)->text() : QString();
                                // Pressing the one button gives up the save and ends the box,
                                // which lets the blocked click in the other lambda return.
                                if (!box->buttons().isEmpty())
                                    QTest::mouseClick(box->buttons().constFirst(), Qt::LeftButton);
                            });

        ticks.stop();
        // Printed on success too, so that a log shows how near the two times come to their limits.
        qInfo(
            "the box came after %lld ms; the largest gap between 20 ms ticks while the save waited: %lld ms",
            boxAfter, largestGap);
        QCOMPARE(modals.size(), 1);
        QCOMPARE(modals[0].kind, QStringLiteral("QMessageBox"));
        QCOMPARE(modals[0].text, expected::msg::kSaveWaiting);
        QCOMPARE(buttons, 1);
        QCOMPARE(buttonText,
                 english ? expected::msg::kSaveWaitingCancelEn : expected::msg::kSaveWaitingCancelRu);
        // The lower bound shows that a short wait stays silent; the upper one is wide, to leave
        // room for a slow machine.
        QVERIFY2(boxAfter >= 100 && boxAfter < 2000, "the box after a tenth of a second");
        QVERIFY2(largestGap < 100, "the window's timers kept firing while the save waited");
        // The old text is still there, and the listing after it includes hidden entries, so a
        // temporary file with a leading dot would be found as well.
        QCOMPARE(fileBytes(path), QByteArray("old"));
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("Konvertor.txt")});
    }

    // The first save overwrites 1002 old bytes and the comparison covers the whole file, so any
    // old tail left behind would show. The second save puts a longer text over the program's own
    // earlier one.
    void saveReplacesAFile() {
        const QString path = inDir(QStringLiteral("Konvertor.txt"));
        UITEST_CALL(writeRaw(path, QByteArray(1000, 'x') + "\r\n"));
        QCOMPARE(save(path), uitest::kNoErrorBox);
        QCOMPARE(fileBytes(path), cp1251(expected::kPlaceholderRu));
        UITEST_CALL(convertFfToDecimal());
        QCOMPARE(save(path), uitest::kNoErrorBox);
        QCOMPARE(fileBytes(path), cp1251(expected::kPlaceholderRu + QStringLiteral("\r\n") + kConversion));
    }

    void savesWhatTheUserEdited() {
        // The file holds the text as the history shows it, typing by the user included.
        UITEST_CALL(convertFfToDecimal());
        w->Memo1->setFocus();
        // The text must go to the end of the last line, after the conversion, wherever the cursor
        // was.
        w->Memo1->moveCursor(QTextCursor::End);
        // Continues the conversion's line; the Return after it starts a new one, which becomes a
        // CR LF in the file. Ё is used because its code lies outside the run of the other letters.
        uitest::typeText(w->Memo1, QStringLiteral(" ок"));
        QTest::keyClick(w->Memo1, Qt::Key_Return);
        uitest::typeText(w->Memo1, QStringLiteral("Ёж"));
        const QString path = inDir(QStringLiteral("Konvertor.txt"));
        QCOMPARE(save(path), uitest::kNoErrorBox);
        QCOMPARE(fileBytes(path), cp1251(expected::kPlaceholderRu + QStringLiteral("\r\n") + kConversion +
                                         QStringLiteral(" ок\r\nЁж")));
    }

    // The numbers cover the three Russian plural forms. 1 and 21 take the singular, 2 and 123 the
    // form for two to four, 5 the form for many. 11 and 112 take the form for many too, although
    // they end in 1 and 2, because the last two digits 11 to 14 are an exception. The verb and the
    // participle change along with the noun.
    void charactersOutsideTheCodePageAreCounted_data() {
        QTest::addColumn<QString>("typed"); // on a line of its own after the placeholder
        QTest::addColumn<QByteArray>("saved");
        QTest::addColumn<QString>("note"); // the information box's text; empty: no box
        QTest::newRow("nothing outside") << QStringLiteral("Ёж") << cp1251(QStringLiteral("Ёж")) << QString();
        QTest::newRow("one emoji") << QStringLiteral("😀") << QByteArray("?")
                                   << QStringLiteral("1 символ истории не входит в кодировку Windows-1251 "
                                                     "и сохранён в файле как «?».");
        QTest::newRow("an emoji and a Chinese character")
            << QStringLiteral("😀 中") << QByteArray("? ?")
            << QStringLiteral(
                   "2 символа истории не входят в кодировку Windows-1251 и сохранены в файле как «?».");
        // An emoji is two UTF-16 units but counts once: these five characters are seven units and
        // give five question marks. ÿ has the code 0xFF in Unicode, which is the byte of я in the
        // code page, so copying low codes through would store a wrong letter.
        QTest::newRow("five") << QStringLiteral("ÿ😀中😀é") << QByteArray("?????")
                              << QStringLiteral("5 символов истории не входят в кодировку Windows-1251 "
                                                "и сохранены в файле как «?».");
        QTest::newRow("eleven") << QString(11, u'中') << QByteArray(11, '?')
                                << QStringLiteral("11 символов истории не входят в кодировку Windows-1251 "
                                                  "и сохранены в файле как «?».");
        QTest::newRow("twenty-one") << QString(21, u'中') << QByteArray(21, '?')
                                    << QStringLiteral("21 символ истории не входит в кодировку Windows-1251 "
                                                      "и сохранён в файле как «?».");
        QTest::newRow("one hundred and twelve")
            << QString(112, u'中') << QByteArray(112, '?')
            << QStringLiteral("112 символов истории не входят в кодировку Windows-1251 "
                              "и сохранены в файле как «?».");
        QTest::newRow("one hundred and twenty-three")
            << QString(123, u'中') << QByteArray(123, '?')
            << QStringLiteral("123 символа истории не входят в кодировку Windows-1251 "
                              "и сохранены в файле как «?».");
    }

    void charactersOutsideTheCodePageAreCounted() {
        QFETCH(QString, typed);
        QFETCH(QByteArray, saved);
        QFETCH(QString, note);
        w->Memo1->setFocus();
        w->Memo1->moveCursor(QTextCursor::End);
        QTest::keyClick(w->Memo1, Qt::Key_Return);
        uitest::typeText(w->Memo1, typed);
        const QString path = inDir(QStringLiteral("Konvertor.txt"));
        useStandIns();
        m_saveAnswer = path;

        // Every modal window is collected, so an unexpected second box would be counted as well.
        const uitest::Modals modals = uitest::catchModals([this]() { uitest::click(w->BitBtn1); });

        // The file is checked before the box, because the save goes through in all rows: the
        // question marks are written and the box merely tells of them.
        QCOMPARE(fileBytes(path), cp1251(expected::kPlaceholderRu) + "\r\n" + saved);
        if (note.isEmpty()) {
            QVERIFY2(modals.isEmpty(), "a history that the code page holds saves without a word");
            return;
        }
        QCOMPARE(modals.size(), 1);
        const uitest::Modal& box = modals.constFirst();
        QCOMPARE(box.kind, QStringLiteral("QMessageBox"));
        QCOMPARE(box.title, expected::kInformationTitle);
        QCOMPARE(box.icon, QMessageBox::Information);
        QCOMPARE(box.text, note);
        QVERIFY2(box.buttonCount == 1 && box.okButton, "the box has one OK button");
    }

    // The save must stop at the copy without touching either file: the error names the path on its
    // first line and the copy on its second.
    void copyLeftByACutOffSaveIsNamedInTheBox() {
        // A copy of the file's old text that a save cut off while writing in place left beside it: the
        // save refuses and names it, so that the user decides.
        const QString path = inDir(QStringLiteral("Konvertor.txt"));
        // The path, a hyphen, 16 hexadecimal digits and the ending: the same form that
        // whatASaveMetIsTold looks for in the messages.
        const QString copy = path + QStringLiteral("-0123456789abcdef.tallirex-backup");
        UITEST_CALL(writeRaw(path, "old"));
        UITEST_CALL(writeRaw(copy, "older"));
        // Ours, as its mark proves: the file's device and inode, and the save cut off while writing it.
        struct stat file {};
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &file), 0);
        // The mark names the file and not the copy it is attached to. With device 2049 and inode
        // 77 it reads "2049 77 kept". It has to be made after the file is written, since the inode
        // is not known before.
        const QByteArray mark = QByteArray::number(qulonglong(file.st_dev)) + ' ' +
                                QByteArray::number(qulonglong(file.st_ino)) + " kept";
        // The attribute goes on the copy. Without support in the file system the copy could not be
        // recognised by its mark, and the test would have nothing to check.
        if (::setxattr(QFile::encodeName(copy).constData(), "user.tallirex.copy", mark.constData(),
                       size_t(mark.size()), 0) != 0)
            QSKIP("the file system here takes no user extended attributes");
        // Taken when both files are in place, so the comparison after the refused save covers the
        // old text and the copy together.
        const auto files = snapshot(m_dir->path());

        QCOMPARE(save(path), expected::msg::cannotCreate(path) + u'\n' + expected::msg::backupLeftOver(copy));

        QCOMPARE(snapshot(m_dir->path()), files);
    }

    // A row names a call to fail and the turn from which it fails, then all the boxes expected, in
    // order. <path> and <copy> stand for names that differ from run to run; the test puts them
    // into the shown texts before it compares.
    void whatASaveMetIsTold_data() {
        QTest::addColumn<QString>("typed");     // on a line of its own after the placeholder
        QTest::addColumn<bool>("secondName");   // the file has one: written in place
        QTest::addColumn<QString>("call");      // made to fail by the fault library
        QTest::addColumn<int>("at");            // from this turn on
        QTest::addColumn<QStringList>("boxes"); // title: text, in order
        const QString information = expected::kInformationTitle + QStringLiteral(": ");
        const QString error = QStringLiteral("Error: ");
        QTest::newRow("a folder that is not flushed")
            << QString() << false << QStringLiteral("dirsync") << 1
            << QStringList{information + expected::msg::kMayNotSurvivePowerCut};
        // Both notes come, each in a box of its own: first the one about the power cut, then the
        // one about the characters.
        QTest::newRow("a folder that is not flushed, and a character outside the code page")
            << QStringLiteral("😀") << false << QStringLiteral("dirsync") << 1
            << QStringList{information + expected::msg::kMayNotSurvivePowerCut,
                           information + expected::msg::codePageNote(1)};
        // The copy's flush is the first, the file's the second: the old bytes go back but cannot be
        // flushed either.
        QTest::newRow("in place, damaged, the copy kept")
            << QString() << true << QStringLiteral("fsync") << 2
            << QStringList{error + expected::msg::cannotCreate(QStringLiteral("<path>")) + u'\n' +
                           expected::msg::kMayBeDamaged + u'\n' +
                           expected::msg::backupKept(QStringLiteral("<copy>"))};
    }
    void whatASaveMetIsTold() {
        QFETCH(QString, typed);
        QFETCH(bool, secondName);
        QFETCH(QString, call);
        QFETCH(int, at);
        QFETCH(QStringList, boxes);
        // The weak symbol is null without the preloaded library, and calling it then would crash.
        if (!tallirex_faults_arm)
            QSKIP("needs the fault library preloaded, as ctest's historycommands_with_faults runs it");
        const QString path = inDir(QStringLiteral("Konvertor.txt"));
        UITEST_CALL(writeRaw(path, "old"));
        // A hard link, so both names lead to the same inode. Replacing the file by a rename would
        // leave the other name with the old text, so this case has to be written in place.
        if (secondName)
            QCOMPARE(::link(QFile::encodeName(path).constData(),
                            QFile::encodeName(inDir(QStringLiteral("other.txt"))).constData()),
                     0);
        if (!typed.isEmpty()) {
            w->Memo1->setFocus();
            w->Memo1->moveCursor(QTextCursor::End);
            QTest::keyClick(w->Memo1, Qt::Key_Return);
            uitest::typeText(w->Memo1, typed);
        }
        const QStringList before = history();
        // The three settings are put in place before the faults are armed: which call fails, from
        // which turn, and that later turns fail as well.
        qputenv("SAVE_FAULT_CALL", call.toLatin1());
        qputenv("SAVE_FAULT_AT", QByteArray::number(at));
        qputenv("SAVE_FAULT_ONWARD", "1");
        useStandIns();
        m_saveAnswer = path;

        // Armed for the click alone. Earlier, the test's own file work would meet the faults and
        // use up turns; later, a failed check would leave the function with the faults still on.
        tallirex_faults_arm(1);
        const uitest::Modals modals = uitest::catchModals([this]() { uitest::click(w->BitBtn1); });
        tallirex_faults_arm(0);

        QStringList shown;
        for (const uitest::Modal& modal : modals) {
            QVERIFY2(modal.kind == QStringLiteral("QMessageBox") && modal.buttonCount == 1 && modal.okButton,
                     "a message box with one OK button");
            // Ties the icon to the title: an error is critical and everything else is information,
            // so a note dressed up as an error fails.
            QCOMPARE(modal.icon, modal.title == QStringLiteral("Error") ? QMessageBox::Critical
                                                                        : QMessageBox::Information);
            // The copy's name begins with the path, so it has to be replaced first. The other way
            // round it would turn into "<path>-" and the digits, and the pattern would no longer
            // match. The path is escaped because its dots would otherwise match any character.
            shown << modal.title + QStringLiteral(": ") +
                         QString(modal.text)
                             .replace(QRegularExpression(QRegularExpression::escape(path) +
                                                         QStringLiteral("-[0-9a-f]{16}\\.tallirex-backup")),
                                      QStringLiteral("<copy>"))
                             .replace(path, QStringLiteral("<path>"));
        }
        QCOMPARE(shown, boxes);
        QCOMPARE(history(), before);
    }

    // Goes over the limit on purpose in the middle of three saves: the first makes the old file,
    // the second must fail without harming it, and the third must write everything once the limit
    // is lifted.
    void fileSizeLimitShowsTheErrorBox() {
        // With ulimit -f the program would die on an over-limit write, history and all; it shows the
        // error box instead, keeps the old file, and the next save works.
        const QString path = inDir(QStringLiteral("Konvertor.txt"));
        QCOMPARE(save(path), uitest::kNoErrorBox);
        // Twenty footers of four lines add 80 lines, far more than the 200 bytes allowed below.
        for (int i = 0; i < 20; ++i)
            uitest::click(w->BitBtn3);
        const QStringList before = history();
        rlimit limit{};
        QCOMPARE(::getrlimit(RLIMIT_FSIZE, &limit), 0);
        // Lowers the soft limit and keeps the hard one, because an ordinary process may raise the
        // soft limit again up to the hard one but may not raise the hard one.
        const rlimit lowered{200, limit.rlim_max};
        QCOMPARE(::setrlimit(RLIMIT_FSIZE, &lowered), 0);
        // Restores the limit if a comparison returns early. The explicit restore further down is
        // needed as well, since the last save happens before the guard runs.
        const auto restore = qScopeGuard([&limit]() { ::setrlimit(RLIMIT_FSIZE, &limit); });

        QCOMPARE(save(path), expected::msg::cannotCreate(path));

        // Still the text of the first save: neither cut to 200 bytes nor emptied.
        QCOMPARE(fileBytes(path), cp1251(expected::kPlaceholderRu));
        QCOMPARE(history(), before);
        ::setrlimit(RLIMIT_FSIZE, &limit);
        QCOMPARE(save(path), uitest::kNoErrorBox);
        QCOMPARE(fileBytes(path), cp1251(before.join(QStringLiteral("\r\n"))));
    }

    // In the last row the program writes after the user has typed. The typed text is expected to
    // stay too, so a line from the program also ends the undoing of what came before it.
    void undoKeepsTheProgramsLines_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::newRow("a result line") << QStringList{"convert"};
        QTest::newRow("a footer") << QStringList{"footer"};
        QTest::newRow("the placeholder after a switch") << QStringList{"english"};
        QTest::newRow("the placeholder switched back") << QStringList{"english", "russian"};
        QTest::newRow("typing, then a result line") << QStringList{"type", "convert"};
    }

    void undoKeepsTheProgramsLines() {
        QFETCH(QStringList, steps);
        for (const QString& step : steps) {
            if (step == u"convert") {
                convertFfToDecimal();
            } else if (step == u"footer") {
                uitest::click(w->BitBtn3);
            } else if (step == u"english") {
                UITEST_CALL(windows::toEnglish(*w));
            } else if (step == u"russian") {
                uitest::click(w->Button3);
            } else {
                // Reached for "type", the one remaining step in the rows: the user adds to the end
                // of the last line.
                w->Memo1->setFocus();
                w->Memo1->moveCursor(QTextCursor::End);
                uitest::typeText(w->Memo1, QStringLiteral(" ок"));
            }
        }
        const QStringList written = history();
        w->Memo1->setFocus();
        w->Memo1->moveCursor(QTextCursor::End);
        // Six presses are more than any row has steps, so the undo steps run out and the further
        // presses must change nothing.
        for (int i = 0; i < 6; ++i)
            QTest::keyClick(w->Memo1, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(history(), written);

        // What the user types afterwards is undone and redone as ever.
        uitest::typeText(w->Memo1, QStringLiteral("x"));
        const QStringList typed = history();
        // Makes sure the letter arrived; otherwise the undo and redo checks below would compare
        // equal lists and prove nothing.
        QVERIFY(typed != written);
        QTest::keyClick(w->Memo1, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(history(), written);
        // Redo is tried with both of its shortcuts, Ctrl+Shift+Z here and Ctrl+Y at the end, with
        // an undo between them to return to the same start.
        QTest::keyClick(w->Memo1, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(history(), typed);
        QTest::keyClick(w->Memo1, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(history(), written);
        QTest::keyClick(w->Memo1, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(history(), typed);
    }

    // Shift+Return puts a line separator inside the paragraph where Return starts a new one.
    // Splitting the history by paragraphs alone would therefore join the two texts in the shifted
    // rows. Key and modifiers travel as plain integers and are cast back in the test.
    void lineBreaksAreLines_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier);
        QTest::newRow("Shift+Return") << int(Qt::Key_Return) << int(Qt::ShiftModifier);
        QTest::newRow("Shift+keypad Enter")
            << int(Qt::Key_Enter) << int(Qt::ShiftModifier | Qt::KeypadModifier);
    }

    void lineBreaksAreLines() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        w->Memo1->setFocus();
        w->Memo1->moveCursor(QTextCursor::End);
        uitest::typeText(w->Memo1, QStringLiteral(" ок"));
        QTest::keyClick(w->Memo1, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        uitest::typeText(w->Memo1, QStringLiteral("Ёж"));
        // What shows as two lines is two lines of the history, and of the file.
        QCOMPARE(history(),
                 (QStringList{expected::kPlaceholderRu + QStringLiteral(" ок"), QStringLiteral("Ёж")}));
        const QString path = inDir(QStringLiteral("Konvertor.txt"));
        QCOMPARE(save(path), uitest::kNoErrorBox);
        QCOMPARE(fileBytes(path), cp1251(expected::kPlaceholderRu + QStringLiteral(" ок\r\nЁж")));
    }

    void longUnbrokenLineShowsQuickly() {
        // Pasted at the end of the history and shown: the same amount of text as words and as one line
        // that has nowhere to break. Qt lays the unbroken one out in quadratic time unless the history
        // wraps it anywhere (a megabyte took about a minute).
        const auto timeToShow = [this](const QString& line) {
            w->Memo1->setFocus();
            w->Memo1->moveCursor(QTextCursor::End);
            // The leading line break puts the pasted text on a line of its own, so neither
            // measurement depends on what is already there.
            QApplication::clipboard()->setText(QStringLiteral("\n") + line);
            QElapsedTimer timer;
            timer.start();
            QTest::keyClick(w->Memo1, Qt::Key_V, Qt::ControlModifier);
            // An immediate repaint rather than a scheduled one, so that the layout and the drawing
            // fall within the measured time.
            w->Memo1->viewport()->repaint();
            return timer.elapsed();
        };
        constexpr int kLength = 200000;
        QString words(kLength, u'7');
        // Turns every tenth character into a space, at 9, 19, 29 and so on, which gives words of
        // nine digits and leaves the length unchanged.
        for (int i = 9; i < kLength; i += 10)
            words[i] = u' ';
        const qint64 withSpaces = timeToShow(words);
        const qint64 unbroken = timeToShow(QString(kLength, u'7'));
        // Relative to the same machine's time for words, with 500 ms on top so that small times do
        // not make it fragile: if the words take 100 ms, the unbroken line may take 800.
        QVERIFY2(unbroken <= 3 * withSpaces + 500,
                 qPrintable(QStringLiteral("an unbroken line shows in %1 ms, the same text as words in %2 ms")
                                .arg(unbroken)
                                .arg(withSpaces)));
        // The placeholder and the two pasted lines. The last one keeps its full length, so the
        // wrapping is for display and puts no breaks into the text.
        QCOMPARE(history().size(), 3);
        QCOMPARE(history().constLast().size(), kLength);
    }

    void linesWrapBetweenWords() {
        // A line of words wider than the history breaks between its words, before an unbroken line
        // longer than a thousand characters comes and after it went; the unbroken line itself wraps
        // anywhere, to the history's width.
        const QString sentence = QStringList(12, QStringLiteral("conversion")).join(u' ');
        // Returns the kinds of break found, without duplicates. One consistent kind gives a list
        // of one; mixed breaks give two entries and a line that does not wrap gives none, so both
        // fail the comparisons below.
        const auto breaks = [this](int blockNumber) {
            // Where each shown line of a history line ends: "word" when between words, "anywhere" when
            // inside a word.
            const QTextBlock block = w->Memo1->document()->findBlockByNumber(blockNumber);
            // Repainting brings the layout up to date with the last edit; the lines read after it
            // would otherwise be stale or absent.
            w->Memo1->viewport()->repaint();
            const QTextLayout* layout = block.layout();
            QStringList ends;
            // Stops before the last shown line, which ends where the text ends and not at a break.
            for (int i = 0; i + 1 < layout->lineCount(); ++i) {
                const QTextLine line = layout->lineAt(i);
                // The space at a break stays with the line before it, so a space as the last
                // character means the line broke between words.
                ends << (block.text().at(line.textStart() + line.textLength() - 1) == u' ' ? "word"
                                                                                           : "anywhere");
            }
            ends.removeDuplicates();
            return ends;
        };
        w->Memo1->setFocus();
        w->Memo1->moveCursor(QTextCursor::End);
        QTest::keyClick(w->Memo1, Qt::Key_Return);
        uitest::typeText(w->Memo1, sentence);
        QCOMPARE(breaks(1), QStringList{"word"});

        QTest::keyClick(w->Memo1, Qt::Key_Return);
        // 5000 characters are well past the length at which the wrapping changes, and too many for
        // ten lines of the history.
        QApplication::clipboard()->setText(QString(5000, u'7'));
        QTest::keyClick(w->Memo1, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(breaks(2), QStringList{"anywhere"});
        QVERIFY2(w->Memo1->document()->findBlockByNumber(2).layout()->lineCount() > 10,
                 "the unbroken line wraps to the history's width");

        // The first undo takes back the paste and leaves an empty third line; the second takes
        // back the Return, which leaves two. The sentence must wrap between words after each.
        QTest::keyClick(w->Memo1, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(history().size(), 3);
        QCOMPARE(breaks(1), QStringList{"word"});
        QTest::keyClick(w->Memo1, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(history().size(), 2);
        QCOMPARE(breaks(1), QStringList{"word"});
    }

    // Each footer is written in the language that is current when the button is pressed. The
    // placeholder, in contrast, follows every switch.
    void footerFollowsLanguage() {
        uitest::click(w->BitBtn3);
        UITEST_CALL(windows::toEnglish(*w));
        uitest::click(w->BitBtn3);
        QCOMPARE(history(), QStringList{kPlaceholderEn} + footer(false) + footer(true));
        // Back in Russian only the placeholder follows; both footers stay as they were written.
        uitest::click(w->Button3);
        QCOMPARE(history(), QStringList{expected::kPlaceholderRu} + footer(false) + footer(true));

        const QStringList ru = texts::footer(Language::Russian);
        const QStringList en = texts::footer(Language::English);
        QCOMPARE(ru.size(), 4);
        QCOMPARE(en.size(), 4);
        // The third and fourth lines, counted from 0. Emptiness is checked first, because isAscii
        // accepts an empty text and would let a missing English line pass.
        for (int line : {2, 3}) {
            QVERIFY2(!ru[line].isEmpty() && !en[line].isEmpty(), "credit and place lines have text");
            QVERIFY2(isAscii(en[line]), "the English footer is in Latin letters");
            QVERIFY2(!isAscii(ru[line]), "the Russian footer is in Russian");
        }
        QVERIFY2(ru[2].contains(QStringLiteral("@example.org")) &&
                     en[2].contains(QStringLiteral("@example.org")),
                 "the credit line carries the contact address");
    }

    // The letters in the Russian row are Cyrillic, so its first one is not the Latin C it looks
    // like.
    void accelerators_data() {
        QTest::addColumn<bool>("english");
        QTest::addColumn<QStringList>("letters"); // save, font, footer
        QTest::newRow("Russian") << false << QStringList{"С", "Ш", "П"};
        QTest::newRow("English") << true << QStringList{"S", "F", "P"};
    }

    // Presses the three accelerators from the number field, one after another, and waits for the
    // effect of each before the next, so that the order of the results is certain.
    void accelerators() {
        QFETCH(bool, english);
        QFETCH(QStringList, letters);
        if (english)
            UITEST_CALL(windows::toEnglish(*w));
        // Sends the key to the focused widget, as a keyboard would, and leaves it to Qt to find
        // the button. A letter's key code is its upper-case Unicode value, 0x53 for S; the same
        // cast serves the Cyrillic letters, for which Qt has no named keys.
        const auto press = [](const QString& letter) {
            QWidget* focus = QApplication::focusWidget();
            QVERIFY(focus);
            const auto key = static_cast<Qt::Key>(letter.front().unicode());
            QTest::sendKeyEvent(QTest::Click, focus, key, letter.toLower(), Qt::AltModifier);
        };
        w->InNumber->setFocus();
        const QString path = inDir(QStringLiteral("Konvertor.txt"));
        useStandIns();
        m_saveAnswer = path;
        // An accelerator presses its button with a short animation, so the click comes a little later.
        UITEST_CALL(press(letters[0]));
        // Polls while events are processed. The click's handler runs to its end inside that wait,
        // so once the count is seen as 1 the file is already written.
        QTRY_COMPARE(m_saveAsked, 1);
        QCOMPARE(fileBytes(path), cp1251(english ? kPlaceholderEn : expected::kPlaceholderRu));
        UITEST_CALL(press(letters[1]));
        QTRY_COMPARE(m_fontAsked, 1);
        UITEST_CALL(press(letters[2]));
        QTRY_COMPARE(history(),
                     QStringList{english ? kPlaceholderEn : expected::kPlaceholderRu} + footer(english));
        QCOMPARE(w->InNumber->text(), QString()); // the letters went to the buttons, not the field
    }

    // The chosen font is for paper alone: it must reach printFont() and leave the history on the
    // screen as it is. The second press is cancelled and must keep the choice made by the first.
    void fontGoesToPrinting() {
        const QFont historyFont = w->Memo1->font();
        // Pins the size on which the later expectations rest, such as the 9.75 points in print().
        QCOMPARE(historyFont.pixelSize(), 13);
        QFont chosen(QStringLiteral("Liberation Serif"));
        chosen.setPointSize(20);
        chosen.setItalic(true);

        UITEST_CALL(chooseFont(chosen));
        QCOMPARE(m_fontAsked, 1);
        QCOMPARE(m_dialogParent, w.get());
        QCOMPARE(m_fontOffered, historyFont);
        QCOMPARE(w->printFont(), chosen);
        QCOMPARE(w->Memo1->font(), historyFont);

        // Each press starts again from the history's font, not from the last choice.
        UITEST_CALL(chooseFont(std::nullopt));
        QCOMPARE(m_fontAsked, 2);
        QCOMPARE(m_fontOffered, historyFont);
        QCOMPARE(w->printFont(), chosen);
        QCOMPARE(w->Memo1->font(), historyFont);
        QCOMPARE(history(), QStringList{expected::kPlaceholderRu});
    }

    void realSaveDialog() {
        // No stand-ins: the window opens the platform's save dialog. Read it, then cancel it.
        struct Seen {
            QString name;
            QFileDialog::AcceptMode mode = QFileDialog::AcceptOpen;
            QStringList files;
            QString folder;
            QStringList filters;
            QString filter;
            bool noOverwritePrompt = false;
            QString suffix;
        };
        // Remains empty when the modal window is of another kind, which the check after the click
        // reports.
        std::optional<Seen> seen;
        uitest::Modals modals;
        UITEST_CALL(modals =
                        uitest::onModal([this]() { uitest::click(w->BitBtn1); },
                                        [&seen](QWidget* modal) {
                                            if (auto* d = qobject_cast<QFileDialog*>(modal))
                                                seen = Seen{d->objectName(),
                                                            d->acceptMode(),
                                                            d->selectedFiles(),
                                                            d->directory().absolutePath(),
                                                            d->nameFilters(),
                                                            d->selectedNameFilter(),
                                                            d->testOption(QFileDialog::DontConfirmOverwrite),
                                                            d->defaultSuffix()};
                                            // Answers the dialog in any case, even one of the
                                            // wrong kind, because the click returns when the modal
                                            // window has closed.
                                            uitest::answer(modal);
                                        }));
        QVERIFY2(modals.size() == 1, "the save button opens a modal dialog");
        QVERIFY2(seen, "the modal dialog is a file dialog");
        QCOMPARE(seen->name, QStringLiteral("SaveDialog1"));
        QCOMPARE(seen->mode, QFileDialog::AcceptSave);
        // A full path in the home folder, proposed before the user has typed anything.
        QCOMPARE(seen->files, QStringList{QDir::home().absoluteFilePath(QStringLiteral("Konvertor.txt"))});
        QCOMPARE(seen->folder, QDir::home().absolutePath());
        QCOMPARE(seen->filters.size(), 2);
        // Only the beginning is compared, so the pattern inside the parentheses is left open.
        QVERIFY2(seen->filters[0].startsWith(QStringLiteral("All files (")), qPrintable(seen->filters[0]));
        QCOMPARE(seen->filters[1], QStringLiteral("Text file (*.txt)"));
        QCOMPARE(seen->filter, seen->filters[0]);
        QVERIFY2(seen->noOverwritePrompt, "no overwrite prompt");
        // With an empty suffix the dialog adds no extension to a name typed without one.
        QCOMPARE(seen->suffix, QString());
        QCOMPARE(history(), QStringList{expected::kPlaceholderRu});
    }

    // Opens the window's own font dialog, reads which font it starts with and cancels it. Neither
    // the print font nor the history's font may change.
    void realFontDialog() {
        // Kept from before the click, as the value a cancelled dialog has to leave alone.
        const QFont printFont = w->printFont();
        std::optional<QString> name;
        QFont shown;
        uitest::Modals modals;
        UITEST_CALL(modals = uitest::onModal([this]() { uitest::click(w->BitBtn2); },
                                             [&](QWidget* modal) {
                                                 if (auto* d = qobject_cast<QFontDialog*>(modal)) {
                                                     name = d->objectName();
                                                     shown = d->currentFont();
                                                 }
                                                 uitest::answer(modal);
                                             }));
        QVERIFY2(modals.size() == 1, "the font button opens a modal dialog");
        QVERIFY2(name, "the modal dialog is a font dialog");
        QCOMPARE(*name, QStringLiteral("FontDialog1"));
        // The dialog lists resolved families, so compare what the history's font resolves to.
        const QFontInfo history(w->Memo1->font());
        QCOMPARE(QFontInfo(shown).family(), history.family());
        QCOMPARE(QFontInfo(shown).pixelSize(), history.pixelSize());
        QCOMPARE(shown.bold(), false);
        QCOMPARE(w->printFont(), printFont);
        QCOMPARE(w->Memo1->font().pixelSize(), 13);
    }

    void print_data() {
        QTest::addColumn<QString>("how"); // "Ctrl+P in a field", "Ctrl+P in the history" or "menu"
        QTest::addColumn<bool>("english");
        QTest::addColumn<QString>("family"); // the font confirmed before printing; none: the history's
        QTest::addColumn<int>("typedLines"); // lines typed into the history, enough for several pages
        QTest::newRow("Ctrl+P in a field, the history's font")
            << "Ctrl+P in a field" << false << QString() << 0;
        QTest::newRow("Ctrl+P in the history, a chosen font")
            << "Ctrl+P in the history" << false << QStringLiteral("Liberation Mono") << 0;
        QTest::newRow("menu, English, a chosen font")
            << "menu" << true << QStringLiteral("Liberation Serif") << 0;
        // Lines are typed one by one in this row, so that the text runs over more than one page.
        QTest::newRow("menu, several pages") << "menu" << false << QString() << 150;
    }

    // Builds a history, optionally confirms a font, prints by the way the row names and reads the
    // PDF back. Words, page count, fonts and sizes all come from the file, so the whole way to
    // paper is covered.
    void print() {
        QFETCH(QString, how);
        QFETCH(bool, english);
        QFETCH(QString, family);
        QFETCH(int, typedLines);
        if (english)
            UITEST_CALL(windows::toEnglish(*w));
        convertFfToDecimal();
        useStandIns();
        uitest::click(w->BitBtn3);
        QVERIFY2(m_printAsked == 0, "the footer button prints nothing");
        w->Memo1->setFocus();
        w->Memo1->moveCursor(QTextCursor::End);
        QTest::keyClick(w->Memo1, Qt::Key_Return);
        // Long enough to exceed the width of a page. If it were cut off instead of wrapped, its
        // last words would be missing from the PDF.
        uitest::typeText(w->Memo1, QStringLiteral("a line typed by hand, long enough to be wrapped where the "
                                                  "page ends rather than cut off at its edge: ") +
                                       QString(12, u'x') + QStringLiteral(" ок"));
        for (int i = 1; i <= typedLines; ++i) {
            QTest::keyClick(w->Memo1, Qt::Key_Return);
            uitest::typeText(w->Memo1, QStringLiteral("line %1").arg(i));
        }
        // What printFont() must give when nothing was chosen: the history's own font.
        QFont font = w->Memo1->font();
        if (!family.isEmpty()) {
            font = QFont(family);
            font.setPointSize(20);
            chooseFont(font);
        }
        QCOMPARE(w->printFont(), font);

        // Taken after all the typing: it is both the expected content of the page and the state
        // that printing must not change.
        const QStringList lines = history();
        const QString path = inDir(QStringLiteral("history.pdf"));
        useStandIns();
        m_printTo = path;
        // Shown and spoken with its key after a tab.
        const QString item = english ? QStringLiteral("Print history…") : QStringLiteral("Печать истории…");
        QString error = uitest::kNoErrorBox;
        if (how == u"menu") {
            // The checks inside return from the lambda alone. The error text and the print count
            // are compared after it for both ways of printing.
            error = errorOf([&]() {
                const auto items = uitest::rightClick(w->Memo1->viewport(), QPoint(40, 10), item);
                QVERIFY2(items, "the history has a context menu");
                QVERIFY2(
                    items->size() > 3,
                    qPrintable(QStringLiteral("the history's own menu comes first: ") + items->join(u'|')));
                QCOMPARE(items->last(), item + QStringLiteral("\tCtrl+P"));
            });
        } else {
            // The cast gives both branches of the conditional a common type, since the two widgets
            // are of different classes.
            QWidget* focus = how == u"Ctrl+P in a field" ? static_cast<QWidget*>(w->InNumber) : w->Memo1;
            focus->setFocus();
            error = errorOf([&]() { QTest::keyClick(focus, Qt::Key_P, Qt::ControlModifier); });
        }
        QCOMPARE(error, uitest::kNoErrorBox);
        // Exactly one, also when the key is pressed in the history: the text edit and the window
        // must not both act on it.
        QCOMPARE(m_printAsked, 1);
        QCOMPARE(m_dialogParent, w.get());
        QCOMPARE(history(), lines);

        const Printed printed = readPdf(path);
        QCOMPARE(printed.words, wordsOf(lines));
        // The row with typed lines has to spill over; the others have to fit on a single page, so
        // a stray blank page fails as well.
        QVERIFY2(typedLines ? printed.pages > 1 : printed.pages == 1,
                 qPrintable(QString::number(printed.pages) + " pages"));
        // Font names in the PDF carry no spaces: "Liberation Mono" becomes "LiberationMono". Only
        // the start is compared, because a style such as "-Italic" may follow.
        const QString expectedFont = QFontInfo(font).family().remove(u' ');
        QVERIFY2(!printed.fonts.isEmpty(), "the PDF names its fonts");
        for (const QString& used : printed.fonts)
            QVERIFY2(used.startsWith(expectedFont), qPrintable(used + " instead of " + expectedFont));
        // Printed as large as chosen: the history's 13 pixels are 9.75 points, the chosen font 20.
        const double points = family.isEmpty() ? 9.75 : 20;
        // The box of a word is somewhat higher than the font's size, so a range is accepted: 9.75
        // to 14.625 points for the history's font, 20 to 30 for a chosen one. The ranges do not
        // overlap, so the wrong font size cannot pass.
        for (const double height : printed.heights)
            QVERIFY2(height > points && height < 1.5 * points,
                     qPrintable(QStringLiteral("a word %1 points high").arg(height)));
    }

    // Paper is white whatever the screen shows: the page is rendered and its pixels looked at, under
    // the desktop's palette (GTK's dark Adwaita in the run under that theme) and a dark one set while
    // the program runs.
    void printsBlackOnWhite_data() { uitest::addPrintPalettes(); }

    // The body runs inside the palette's helper, so the conversion, the typing and the printing
    // all happen under the palette of the row.
    void printsBlackOnWhite() {
        uitest::inPrintPalette([this]() {
            convertFfToDecimal();
            w->Memo1->setFocus();
            w->Memo1->moveCursor(QTextCursor::End);
            QTest::keyClick(w->Memo1, Qt::Key_Return);
            uitest::typeText(w->Memo1, QStringLiteral("a line typed by hand"));
            const QString path = inDir(QStringLiteral("history.pdf"));
            useStandIns();
            m_printTo = path;
            QCOMPARE(errorOf([this]() { QTest::keyClick(w->Memo1, Qt::Key_P, Qt::ControlModifier); }),
                     uitest::kNoErrorBox);
            UITEST_CALL(uitest::verifyBlackOnWhite(path));
        });
    }

    void printCancelled() {
        convertFfToDecimal();
        const QStringList lines = history();
        useStandIns();
        w->Memo1->setFocus();
        QCOMPARE(errorOf([this]() { QTest::keyClick(w->Memo1, Qt::Key_P, Qt::ControlModifier); }),
                 uitest::kNoErrorBox);
        QCOMPARE(m_printAsked, 1);
        QCOMPARE(history(), lines);
        QVERIFY2(snapshot(m_dir->path()).isEmpty(), "a cancelled print writes nothing");
    }

    // The dialog is confirmed here and the failure comes afterwards, when the file is to be made
    // in a folder that does not exist. The message has the same wording as for a failed save.
    void printToAFileThatCannotBeCreated() {
        useStandIns();
        const QString path = inDir(QStringLiteral("missing/history.pdf"));
        m_printTo = path;
        QCOMPARE(errorOf([this]() { QTest::keyClick(w->InNumber, Qt::Key_P, Qt::ControlModifier); }),
                 QStringLiteral("Cannot create file ") + path);
        QCOMPARE(history(), QStringList{expected::kPlaceholderRu});
        QVERIFY2(snapshot(m_dir->path()).isEmpty(), "nothing is written");
    }

    void realPrintDialog() {
        // No stand-ins: Ctrl+P opens the platform's print dialog, which offers a PDF file too.
        std::optional<QString> name;
        // Gathers the entries of every combo box in the dialog, so the test does not depend on
        // which of them lists the printers.
        QStringList choices;
        const uitest::Modals opened =
            uitest::onModal([this]() { QTest::keyClick(w->InNumber, Qt::Key_P, Qt::ControlModifier); },
                            [&](QWidget* modal) {
                                if (auto* d = qobject_cast<QPrintDialog*>(modal)) {
                                    name = d->objectName();
                                    for (const QComboBox* combo : d->findChildren<QComboBox*>())
                                        for (int i = 0; i < combo->count(); ++i)
                                            choices << combo->itemText(i);
                                }
                                // Closes whatever opened, so that the key press can return;
                                // nothing is printed and the history stays as it was.
                                modal->close();
                            });
        QVERIFY2(opened.size() == 1, "Ctrl+P opens one modal dialog");
        QVERIFY2(name, "the modal dialog is a print dialog");
        QCOMPARE(*name, QStringLiteral("PrintDialog1"));
        QVERIFY2(choices.filter(QStringLiteral("PDF")).size() > 0, qPrintable(choices.join(u'|')));
        QCOMPARE(history(), QStringList{expected::kPlaceholderRu});
    }
};

// The class with Q_OBJECT is defined in this source file and not in a header, so moc's output has
// to be included after the class; without it the program does not link.
TALLIREX_UI_TEST_MAIN(HistoryCommandsTest)
#include "historycommands_test.moc"
