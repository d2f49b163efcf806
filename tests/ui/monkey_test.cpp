// SPDX-License-Identifier: MIT
// A monkey on the main window: thousands of random user actions (keys, pastes, clicks, the history
// commands, the help and author windows, edits of the history) with the program's invariants checked
// after every one. The seed is fixed so that a failure replays; TALLIREX_MONKEY_SEED and
// TALLIREX_MONKEY_ACTIONS override the seed and the number of actions. What each run must end in comes
// from the independent checker in monkey_oracle, which has a table test of its own.

#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "expected_texts.h"
#include "historyfile.h"
#include "input.h"
#include "memotext.h"
#include "monkey_oracle.h"
#include "uitest.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWindow>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>

namespace {

// Used when TALLIREX_MONKEY_SEED is unset or is no unsigned number.
constexpr quint32 kDefaultSeed = 20240917;
// About 11 s in a release build and 17 s under AddressSanitizer on two cores, most of it the error
// boxes waiting to be answered.
constexpr int kDefaultActions = 3000;

quint32 envNumber(const char* name, quint32 fallback) {
    // An unset variable gives an empty text, which toUInt() refuses just as it does letters or a
    // negative number, so each of these ends in the fallback.
    bool ok = false;
    const quint32 value = qEnvironmentVariable(name).toUInt(&ok);
    return ok ? value : fallback;
}

// A text for the log: control and invisible characters escaped, long texts cut.
QString shown(const QString& text) {
    QString out;
    for (const char32_t c : text.toUcs4()) {
        // The limit counts what has been written, escapes included, and is tested before each
        // character, so the last one may run a little past 24. The length reported is that of the
        // whole text in UTF-16 units.
        if (out.size() >= 24) {
            out += QStringLiteral("...(%1 units)").arg(text.size());
            break;
        }
        // Besides control characters this escapes the zero-width space, the line and paragraph
        // separators, the marks that change writing direction and the byte order mark, which would
        // be invisible in the log or rearrange it.
        if (c < 0x20 || c == 0x7F || c == 0x200B || (c >= 0x2028 && c <= 0x202E) || c == 0xFEFF)
            out += QStringLiteral("\\u%1").arg(uint(c), 4, 16, QLatin1Char('0'));
        else
            out += QString::fromUcs4(&c, 1);
    }
    return u'"' + out + u'"';
}

// One key press as a keyboard delivers it.
struct Key {
    Qt::Key key = Qt::Key_unknown; // Key_unknown: a character key, described by text
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    // For a character key this is all there is to send. A Ctrl key has its control character here
    // in addition to the key code.
    QString text;

    QString label() const {
        // Character keys appear as quoted text and named keys in angle brackets, so a typed "+"
        // and a key such as Backspace cannot be confused in the log.
        if (key == Qt::Key_unknown)
            return shown(text);
        return u'<' + QKeySequence(key | modifiers).toString() + u'>';
    }
};

Key typed(const QString& text) {
    return Key{Qt::Key_unknown, Qt::NoModifier, text};
}

Key named(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    return Key{key, modifiers, QString()};
}

// Ctrl with a letter: the standard editing shortcuts, or a control character that the filters judge.
Key control(char letter) {
    // 'v' becomes Qt::Key_V with the control character 22, the position of v in the alphabet.
    return Key{Qt::Key(Qt::Key_A + (letter - 'a')), Qt::ControlModifier,
               QString(QChar(char16_t(letter - 'a' + 1)))};
}

void press(QWidget* target, const Key& key) {
    // Ctrl keys are tested first: they have a key code and a text, and both must be sent. The
    // branch for named keys would drop the text.
    if (key.modifiers & Qt::ControlModifier) {
        QTest::sendKeyEvent(QTest::Click, target, key.key, key.text, key.modifiers);
    } else if (key.key != Qt::Key_unknown) {
        QTest::keyClick(target, key.key, key.modifiers);
    } else if (key.text.toUcs4().size() == 1) {
        uitest::typeText(target, key.text);
    } else {
        // A composed pair comes as one key press carrying all of it.
        QTest::sendKeyEvent(QTest::Press, target, Qt::Key_unknown, key.text, Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, target, Qt::Key_unknown, key.text, Qt::NoModifier);
    }
}

// The offscreen platform warns each time a window asks for what it cannot do (raise, size hints, a
// keyboard grab); over thousands of actions these lines would bury everything else.
QtMessageHandler g_testHandler = nullptr;

void withoutOffscreenNotes(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    // Just this one warning is dropped; other messages go on to the handler that was installed
    // before, so g_testHandler must be set by then.
    if (type == QtWarningMsg && message.startsWith(QStringLiteral("This plugin does not support")))
        return;
    g_testHandler(type, context, message);
}

// The order is used as numbers: randomChar() picks below Mixed, and randomKey() picks below
// Control for a two-character press. Control must therefore stay next to last and Mixed last, and
// a new alphabet belongs before them.
enum class Alphabet { Digits, Hex, BaseLike, Ascii, Cyrillic, Wide, Emoji, Control, Mixed };

// How a button is pressed: the mouse, or the keyboard while it has the focus.
enum class Press { Mouse, Space, Return };

} // namespace

// Each action first sets m_allowed and then makes its gestures through step(), which has answer()
// close the windows that open and record their texts. The action compares those records with the
// oracle, and checkInvariants() then tests the window as a whole and stores the history as the
// baseline for the next action. Problems are collected in m_failures, and the main loop stops
// after the first action that leaves any.
class MonkeyTest : public QObject {
    Q_OBJECT

    // What the action under way may legitimately do.
    struct Allowed {
        // answer() reports a critical box as a failure when this is not set.
        bool errorBoxes = false;
        bool newLines = false;     // result lines or a footer appended to the history
        // Turns off the comparison with the previous history, since a direct edit may change any
        // line.
        bool memoEdit = false;     // the action edits the history text itself
        bool codePageNote = false; // a save may tell of characters written as '?'
    };

    struct Field {
        // For a combo box this is the box itself, while edit is the line editor inside it.
        QWidget* widget; // where keys go
        QLineEdit* edit; // where the text lives
        // Zero also tells typeKeys() not to judge the keys, which covers the result fields and
        // widgets that are no field.
        int limit;       // 0: no limit of ours
        bool base;
    };

    std::unique_ptr<TSistem> w;
    QTemporaryDir m_dir;
    std::mt19937 m_rng;
    // Kept for the failure report, which prints it in the replay line.
    quint32 m_seed = kDefaultSeed;

    QStringList m_failures;
    // Filled in by note(), piece by piece, as the action goes on.
    QString m_action;     // the action under way, for the log
    QStringList m_recent; // the last actions, for a failure report
    // How often each kind of action ran, for the summary at the end.
    std::map<QString, int> m_kinds;
    Allowed m_allowed;
    // In the order the boxes appeared. Cleared before each action, so a run check may require the
    // list to be exactly one message or empty.
    QStringList m_boxes; // error texts of the action under way
    QStringList m_notes; // information boxes of the action under way
    int m_errorBoxes = 0;
    int m_resultLines = 0;
    QStringList m_history; // the history after the previous action
    QFont m_memoFont;

    // The author window: whether the next step may open it, what to type on its button, and where
    // the hidden cross should be.
    bool m_authorAllowed = false;
    // Counted so that actAuthor() can tell whether its key opened the window exactly once.
    int m_authorShown = 0;
    QStringList m_authorKeys;
    bool m_crossShown = false;

    // The stand-in dialogs.
    std::optional<QString> m_saveAnswer;
    QString m_savePath; // the last path answered, for the file error
    // Compared before and after a save, which must ask for a path exactly once.
    int m_saveAsked = 0;
    std::optional<QFont> m_fontAnswer;

    // Activation of the main window among its own three windows.
    QWindow* m_lastOurs = nullptr;
    // Set by trackActivation() and cleared before each action, so it tells whether the main window
    // became active during the action under way.
    bool m_activated = false;
    int m_activations = 0;
    int m_tooBig = 0;
    bool m_clipboard = false;

    // n must be above zero. The remainder of the generator's raw output is used because the
    // results of the standard distributions may differ between libraries, which would change what
    // a seed replays.
    int pick(int n) { return int(m_rng() % quint32(n)); }
    bool chance(int percent) { return pick(100) < percent; }

    QStringList history() const { return memotext::memoLines(w->Memo1); }

    // Recording without stopping lets an action finish and leave no window open, and gives the
    // report every problem found in it.
    void fail(const QString& why) { m_failures << why; }
    void note(const QString& what) {
        m_action += (m_action.isEmpty() ? QString() : QStringLiteral(" ")) + what;
    }

    // The limits are those the program must keep: nine characters for the converter's number,
    // eight for the calculator's, two for a base. The list is built from the live window each
    // time, so it needs w to be set.
    QList<Field> fields() const {
        return {{w->InNumber, w->InNumber, 9, false},
                {w->InSistem, w->InSistem->lineEdit(), 2, true},
                {w->OutSistem, w->OutSistem->lineEdit(), 2, true},
                {w->OutNumber, w->OutNumber, 0, false},
                {w->FirstNum, w->FirstNum, 8, false},
                {w->FirstSis, w->FirstSis->lineEdit(), 2, true},
                {w->SecondNum, w->SecondNum, 8, false},
                {w->SecondSis, w->SecondSis->lineEdit(), 2, true},
                {w->ThirdSis, w->ThirdSis->lineEdit(), 2, true},
                {w->ThirdNum, w->ThirdNum, 0, false}};
    }

    // The fields a user can reach now: shown and enabled.
    QList<Field> reachableFields() const {
        QList<Field> reachable;
        for (const Field& field : fields())
            if (field.widget->isVisible() && field.widget->isEnabled())
                reachable << field;
        return reachable;
    }

    bool calculatorShown() const { return w->GroupBox3->isVisible(); }
    // One of the two language buttons is hidden at any time, which checkInvariants() verifies, so
    // the one not shown can be ruled out.
    QPushButton* languageButton() const { return w->Button1->isVisible() ? w->Button1 : w->Button3; }

    // ---- random material ----

    QString randomChar(Alphabet alphabet) {
        // 16 digits with upper-case letters and 6 lower-case ones make the 22 used below; the
        // terminating zero is never picked.
        static const char16_t hex[] = u"0123456789ABCDEFabcdef";
        static const char16_t baseLike[] = u" +-0123456789";
        // Among these are full-width and Arabic digits, which count as digits in Unicode but not
        // for the fields, and characters that are invisible, combine with the one before or break
        // a line.
        static const char16_t odd[] = {u'é',   0x0301, 0x2028, 0xFEFF, 0x200B, 0x202E,
                                       0xFF10, 0xFF19, 0x0661, 0x00C6, 0x00A0, 0x0416};
        switch (alphabet) {
        case Alphabet::Digits:
            return QString(QChar(char16_t(u'0' + pick(10))));
        case Alphabet::Hex:
            return QString(QChar(hex[pick(22)]));
        case Alphabet::BaseLike:
            return QString(QChar(baseLike[pick(13)]));
        case Alphabet::Ascii:
            return QString(QChar(char16_t(0x20 + pick(95))));
        case Alphabet::Cyrillic: {
            // The 64 letters from А to я are contiguous from U+0410, but Ё and ё lie outside that
            // range and take the last two numbers.
            const int i = pick(66);
            return QString(QChar(i < 64 ? char16_t(0x410 + i) : i == 64 ? u'Ё' : u'ё'));
        }
        case Alphabet::Wide:
            if (chance(60))
                return QString(QChar(char16_t(0x4E00 + pick(0x5000))));
            return QString(QChar(odd[pick(int(std::size(odd)))]));
        case Alphabet::Emoji: {
            // These code points need a surrogate pair, so one character adds two units to a text.
            const char32_t c = 0x1F600 + char32_t(pick(80));
            return QString::fromUcs4(&c, 1);
        }
        case Alphabet::Control: {
            const int i = pick(33);
            // 0 to 31, the zero character included, and 32 stands for DEL.
            return QString(QChar(char16_t(i == 32 ? 0x7F : i)));
        }
        case Alphabet::Mixed:
            // pick(8) cannot give Mixed, so the recursion goes one level deep.
            return randomChar(Alphabet(pick(8)));
        }
        return {};
    }

    QString randomText(int maxLength) {
        const int roll = pick(100);
        // About 5% are empty, 35% have one to three characters, 35% four to twelve, 15% thirteen
        // to a hundred, and the rest are longer, up to maxLength after the cut below.
        int length = roll < 5    ? 0
                     : roll < 40 ? 1 + pick(3)
                     : roll < 75 ? 4 + pick(9)
                     : roll < 90 ? 13 + pick(88)
                                 : 101 + pick(maxLength);
        length = std::min(length, maxLength);
        const auto alphabet = Alphabet(pick(9));
        QString text;
        // An emoji adds two units, so a text may end one unit longer than the length drawn.
        while (text.size() < length)
            text += randomChar(alphabet);
        return text;
    }

    Key randomKey() {
        // Backspace is listed twice and so comes up twice as often as the other named keys.
        static const Qt::Key keys[] = {Qt::Key_Return,  Qt::Key_Enter,     Qt::Key_Escape,    Qt::Key_Tab,
                                       Qt::Key_Backtab, Qt::Key_Backspace, Qt::Key_Backspace, Qt::Key_Delete,
                                       Qt::Key_Left,    Qt::Key_Right,     Qt::Key_Up,        Qt::Key_Down,
                                       Qt::Key_Home,    Qt::Key_End};
        // Somewhat over two thirds of the keys are characters, with those a number field accepts
        // the most frequent, so that fields fill up; the Ctrl keys and the named keys share the
        // rest.
        const int roll = pick(100);
        if (roll < 30)
            return typed(randomChar(Alphabet::Hex));
        if (roll < 38)
            return typed(randomChar(Alphabet::Digits));
        if (roll < 42)
            return typed(randomChar(Alphabet::Ascii));
        if (roll < 46) // just outside the digits and hex letters
            return typed(QString(QChar(u"gG/:@`xX"[pick(8)])));
        if (roll < 53)
            return typed(randomChar(Alphabet::Cyrillic));
        if (roll < 57)
            return typed(randomChar(Alphabet::Wide));
        if (roll < 60)
            return typed(randomChar(Alphabet::Emoji));
        if (roll < 62)
            // Two characters in one press, as a compose sequence may give; no control characters here,
            // a keyboard never sends those along with others.
            return typed(randomChar(Alphabet::Hex) + randomChar(Alphabet(pick(int(Alphabet::Control)))));
        if (roll < 70) {
            // Not the program's own shortcuts: actSave presses Ctrl+S, and Ctrl+Q would end the run.
            char letter = 's';
            while (letter == 's' || letter == 'q')
                letter = char('a' + pick(26));
            return control(letter);
        }
        const Qt::Key key = keys[pick(int(std::size(keys)))];
        // A keyboard sends Backtab with Shift held, so the modifier goes with it.
        return named(key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
    }

    // The drop-down list takes no typing; keys that would open its list are left out.
    Key operationKey() {
        static const Key keys[] = {
            named(Qt::Key_Up),          named(Qt::Key_Down),        named(Qt::Key_Home),
            named(Qt::Key_End),         typed(QStringLiteral("+")), typed(QStringLiteral("-")),
            typed(QStringLiteral("*")), typed(QStringLiteral("a")), named(Qt::Key_Return),
            named(Qt::Key_Escape),      named(Qt::Key_Tab)};
        return keys[pick(int(std::size(keys)))];
    }

    Key checkBoxKey() {
        static const Key keys[] = {named(Qt::Key_Space), named(Qt::Key_Return), named(Qt::Key_Tab),
                                   typed(QStringLiteral("x")), named(Qt::Key_Escape)};
        return keys[pick(int(std::size(keys)))];
    }

    // A base text a user would enter: mostly 2 to 16, sometimes with a leading zero, out of range,
    // or pasted with what the key filter would not let through.
    QString plausibleBase() {
        const int roll = pick(100);
        // Not all of these are errors: " 8" and "+8" are read as base 8, and "-8" is a number out
        // of range. The others are no whole number for the oracle.
        if (roll < 8) {
            static const char16_t* const pasted[] = {u" 8", u"8 ", u"+8", u"-8", u"+",
                                                     u" ",  u"1a", u"８", u"١٢"};
            return QString::fromUtf16(pasted[pick(int(std::size(pasted)))]);
        }
        if (roll < 20) {
            static const char* const wrong[] = {"0", "1", "17", "19", "99", "00"};
            return QString::fromLatin1(wrong[pick(int(std::size(wrong)))]);
        }
        const int base = 2 + pick(15);
        // The zero is put before single digits alone, so the text keeps within the two characters
        // of a base field: "08", but never "012".
        return base < 10 && chance(10) ? u'0' + QString::number(base) : QString::number(base);
    }

    // Digits that mostly fit the base text's base, in either case.
    QString plausibleNumber(const QString& baseText, int maxLength) {
        static const char16_t hex[] = u"0123456789ABCDEF";
        // When the base text names no usable base, digits of base 16 are taken, so the number
        // itself stays well formed and the run gets as far as the base check.
        const int base = oracle::acceptedBase(baseText).value_or(16);
        // Full-length numbers often, so that sums and products leave the 32-bit range.
        const int length = chance(40) ? maxLength : 1 + pick(maxLength);
        QString number;
        for (int i = 0; i < length; ++i) {
            // One digit in ten is drawn from all sixteen, which now and then gives a digit the
            // base does not have and so reaches the digit check.
            QChar digit(hex[chance(90) ? pick(base) : pick(16)]);
            number += chance(50) ? digit.toLower() : digit;
        }
        return number;
    }

    // ---- doing things ----

    // One user gesture; every modal window it opens is answered, and a drop-down list left open is
    // closed.
    void step(const std::function<void()>& gesture) {
        // The second function is called for a modal window that the gesture opens. It must close
        // that window, or the gesture would not return.
        uitest::onModal(
            [&]() {
                gesture();
                // Queued events are handled while the modal windows can still be answered, so
                // effects that come late belong to this gesture and not to the next.
                QCoreApplication::processEvents();
            },
            [this](QWidget* modal) { answer(modal); });
        // An open list would take the keyboard and mouse events meant for the next gesture.
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
    }

    void answer(QWidget* modal) {
        // The author window is known by identity and has its own routine. Any other modal window
        // must be a message box.
        if (modal == w->Form3()) {
            answerAuthor();
            return;
        }
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box) {
            fail(QStringLiteral("unexpected modal window \"%1\"").arg(modal->windowTitle()));
            // After an unexpected window is reported it is closed all the same, since it would
            // otherwise block the run.
            modal->close();
            return;
        }
        if (box->icon() == QMessageBox::Information) {
            // Recorded whether or not it was allowed; actSave() compares this list with the number
            // of '?' in the file.
            m_notes << box->text();
            if (!m_allowed.codePageNote)
                fail(QStringLiteral("an information box where none can appear: ") + shown(box->text()));
            // The title, the single button and its kind are checked for each box, so a box with a
            // Cancel or a Yes would be noticed wherever it appears.
            if (box->windowTitle() != expected::kInformationTitle || box->buttons().size() != 1 ||
                !box->button(QMessageBox::Ok))
                fail(QStringLiteral("not the information box: title \"%1\"").arg(box->windowTitle()));
            // The box is closed even when it looks wrong; close() covers one without an Ok button.
            if (QAbstractButton* ok = box->button(QMessageBox::Ok))
                ok->click();
            else
                box->close();
            return;
        }
        ++m_errorBoxes;
        m_boxes << box->text();
        if (!m_allowed.errorBoxes)
            fail(QStringLiteral("an error box where none can appear: ") + shown(box->text()));
        // The error box has the same title in both languages, so the text is compared directly.
        if (box->windowTitle() != u"Error" || box->icon() != QMessageBox::Critical ||
            box->buttons().size() != 1 || !box->button(QMessageBox::Ok))
            fail(QStringLiteral("not the error box: title \"%1\"").arg(box->windowTitle()));
        // This just tells whether the text is one that some box may show. Whether it is the right
        // one for the fields is decided by the run checks, which read m_boxes.
        if (!isKnownError(box->text()))
            fail(QStringLiteral("unknown error text ") + shown(box->text()));
        if (QAbstractButton* ok = box->button(QMessageBox::Ok))
            ok->click();
        else
            box->close();
    }

    bool isKnownError(const QString& text) const {
        QStringList baseTexts;
        // The base texts are read while the box is still open, so they are the ones that the
        // failing run saw.
        for (const QComboBox* base : {w->InSistem, w->OutSistem, w->FirstSis, w->SecondSis, w->ThirdSis})
            baseTexts << base->currentText();
        return oracle::isKnownError(text, baseTexts,
                                    m_savePath.isEmpty() ? QString() : QDir::toNativeSeparators(m_savePath));
    }

    void answerAuthor() {
        ++m_authorShown;
        if (!m_authorAllowed)
            fail(QStringLiteral("the author window opened without its key"));
        TForm3* author = w->Form3();
        // The keys go to the Ok button before it is clicked. Each "T" or "Ж" flips the expected
        // state of the cross, so two of them cancel out, and the lower-case "t" changes nothing.
        for (const QString& key : m_authorKeys) {
            uitest::typeText(author->Button1, key);
            if (key == u"T" || key == u"Ж")
                m_crossShown = !m_crossShown;
        }
        QTest::mouseClick(author->Button1, Qt::LeftButton);
        // done() ends the modal window when its button failed to, so the failure is reported
        // instead of hanging the test.
        if (author->isVisible()) {
            fail(QStringLiteral("the Ok button did not close the author window"));
            author->done(QDialog::Accepted);
        }
    }

    void pressButton(QAbstractButton* button, Press how) {
        // Buttons of other windows get their window's name in front, as the same button name is
        // used in several windows.
        const QString window =
            button->window() == w.get() ? QString() : button->window()->objectName() + u'.';
        note(window + button->objectName() +
             (how == Press::Mouse   ? QStringLiteral("(mouse)")
              : how == Press::Space ? QStringLiteral("(space)")
                                    : QStringLiteral("(return)")));
        step([&]() {
            if (how == Press::Mouse)
                // A check box toggles only where its box or caption is.
                QTest::mouseClick(button, Qt::LeftButton, {},
                                  button == w->CheckBox1 ? QPoint(6, button->height() / 2) : QPoint());
            else
                QTest::keyClick(button, how == Press::Space ? Qt::Key_Space : Qt::Key_Return);
        });
    }

    Press randomPress() {
        const int roll = pick(100);
        return roll < 70 ? Press::Mouse : roll < 85 ? Press::Space : Press::Return;
    }

    void typeKeys(QWidget* target, const QList<Key>& keys) {
        QString labels;
        for (const Key& key : keys)
            labels += key.label();
        note(target->objectName() + u':' + labels);
        // For a widget that is no field this is an empty Field with a limit of 0, so its keys are
        // sent but not judged.
        const Field typedInto = field(target);
        for (const Key& key : keys) {
            // A character key on a number or base field: a character outside the field's class, or
            // one past the field's length, beeps and never reaches the field; the others pass
            // without a beep.
            const bool judged = typedInto.limit > 0 && key.key == Qt::Key_unknown;
            const QString before = judged ? typedInto.edit->text() : QString();
            // The selection is subtracted because typing replaces it. With a limit of 9 and nine
            // characters in the field, one more makes 10 and is refused, but with three of them
            // selected it makes 7 and is accepted.
            const bool full =
                judged &&
                before.size() - typedInto.edit->selectedText().size() + key.text.size() > typedInto.limit;
            const int beeps = input::beepCount();
            // Each key is a gesture of its own, so a box opened by Return is answered before the
            // next key is sent.
            step([&]() { press(target, key); });
            if (!judged)
                continue;
            const QList<uint> chars = key.text.toUcs4();
            // A press carrying several characters is refused as a whole when one of them does not
            // pass.
            const bool rejected = full || !std::all_of(chars.begin(), chars.end(), [&](uint c) {
                                      return oracle::passesFilter(c, typedInto.base);
                                  });
            // A refused key must leave the text as it was and beep exactly once; a second beep is
            // a failure too.
            if (rejected && (typedInto.edit->text() != before || input::beepCount() != beeps + 1))
                fail(QStringLiteral("the key filter let %1 into %2").arg(key.label(), target->objectName()));
            if (!rejected && input::beepCount() != beeps)
                fail(QStringLiteral("the key filter beeped at %1 in %2")
                         .arg(key.label(), target->objectName()));
        }
    }

    // Empties a field and types text into it key by key, as a user retyping it would; what the key
    // filter would swallow can only be pasted.
    void retype(const Field& field, const QString& text) {
        const QList<uint> chars = text.toUcs4();
        // One character that the filter refuses sends the whole text the other way, through
        // insert(), which bypasses the key filter as a paste does.
        if (!std::all_of(chars.begin(), chars.end(),
                         [&](uint c) { return oracle::passesFilter(c, field.base); })) {
            note(field.widget->objectName() + QStringLiteral(":paste ") + shown(text));
            step([&]() {
                field.edit->selectAll();
                field.edit->insert(text);
            });
            return;
        }
        note(field.widget->objectName() + QStringLiteral(":=") + shown(text));
        // Selecting everything first lets a single Backspace empty the field whatever it held.
        step([&]() {
            field.edit->selectAll();
            QTest::keyClick(field.widget, Qt::Key_Backspace);
        });
        // Going by UTF-16 units is enough here, because the check above has left just ASCII
        // characters.
        for (const QChar ch : text)
            step([&]() { uitest::typeText(field.widget, QString(ch)); });
    }

    Field field(QWidget* widget) const {
        for (const Field& f : fields())
            if (f.widget == widget)
                return f;
        // The pointers in this empty Field are null, so callers test its limit before using them.
        return {};
    }

    void chooseOperation(int index) {
        note(QStringLiteral("WhatDo#%1").arg(index));
        step([&]() {
            // Home gives a known starting point whatever was chosen before, or nothing; index 2
            // then takes two steps down.
            QTest::keyClick(w->WhatDo, Qt::Key_Home);
            for (int i = 0; i < index; ++i)
                QTest::keyClick(w->WhatDo, Qt::Key_Down);
        });
    }

    // ---- the actions ----

    void actType() {
        // The check box is a target at all times, so the list cannot be empty.
        QList<QWidget*> targets{w->CheckBox1};
        for (const Field& f : reachableFields())
            targets << f.widget;
        if (calculatorShown())
            targets << w->WhatDo;
        QWidget* target = targets[pick(int(targets.size()))];
        QList<Key> keys;
        for (int n = 1 + pick(12); n > 0; --n)
            keys << (target == w->WhatDo      ? operationKey()
                     : target == w->CheckBox1 ? checkBoxKey()
                                              : randomKey());
        // Enter anywhere but on a button runs the converter.
        m_allowed = {true, true, false};
        typeKeys(target, keys);
    }

    // Builds runs that mostly make sense, so that results and late checks come up often. Retyping
    // must raise no box, hence the empty permissions; pressAndCheck() sets its own before the
    // button is pressed.
    void actFill() {
        m_allowed = {};
        const int roll = pick(100);
        if (roll < 35) {
            const QString from = plausibleBase();
            // From base 11 up the converter takes seven digits, so most such numbers are held to
            // seven; the rest may have nine and reach the message for a number that is too long.
            const QString number =
                plausibleNumber(from, oracle::acceptedBase(from).value_or(16) >= 11 && chance(80) ? 7 : 9);
            const QString to = plausibleBase();
            retype(field(w->InSistem), from);
            retype(field(w->InNumber), number);
            retype(field(w->OutSistem), to);
            if (chance(60))
                pressAndCheck(w->BeginButton, randomPress());
        } else if (roll < 70 && calculatorShown()) {
            // Now and then one of the sums at the edge of the largest result, or equal operands.
            static const char* const edges[][3] = {
                {"7FFFFFFF", "+", "0"},  {"7FFFFFFE", "+", "1"},        {"7FFFFFFF", "+", "1"},
                {"80000000", "-", "1"},  {"FFFFFFFF", "-", "FFFFFFFE"}, {"FFFF", "*", "FFFF"},
                {"10000", "*", "10000"}, {"FFFFFFFF", "*", "FFFFFFFF"}};
            // Drawn before it is known whether it will be used; atEdge decides that on the next
            // line.
            const auto& edge = edges[pick(int(std::size(edges)))];
            const bool atEdge = chance(10);
            const QString firstBase = atEdge ? QStringLiteral("16") : plausibleBase();
            const QString first = atEdge ? QString::fromLatin1(edge[0]) : plausibleNumber(firstBase, 8);
            // Equal operands are subtracted: the edge of the first-smaller check.
            const bool equal = !atEdge && chance(10);
            // The position in "+-*" is the index of the operation in the list, so '-' gives 1.
            // Equal operands use the same index.
            const int operation = atEdge  ? int(QByteArrayView("+-*").indexOf(edge[1][0]))
                                  : equal ? 1
                                          : pick(3);
            const QString secondBase = atEdge ? QStringLiteral("16") : equal ? firstBase : plausibleBase();
            const QString second = atEdge  ? QString::fromLatin1(edge[2])
                                   : equal ? first
                                           : plausibleNumber(secondBase, 8);
            const QString resultBase = plausibleBase();
            // The order in which the fields are filled does not matter to the run, which reads
            // them together when the button is pressed.
            retype(field(w->FirstSis), firstBase);
            retype(field(w->FirstNum), first);
            chooseOperation(operation);
            retype(field(w->SecondSis), secondBase);
            retype(field(w->SecondNum), second);
            retype(field(w->ThirdSis), resultBase);
            if (chance(60))
                pressAndCheck(w->Button4, randomPress());
        } else {
            // Also reached when the roll chose the calculator while it is hidden. The number may
            // have nine characters where the field takes eight; the key filter has to stop the
            // last one.
            const QList<Field> reachable = reachableFields();
            const Field target = reachable[pick(int(reachable.size()))];
            retype(target, target.base ? plausibleBase() : plausibleNumber(plausibleBase(), 9));
        }
    }

    void actPaste() {
        m_allowed = {};
        QList<Field> targets;
        // Nothing but the keyboard pastes into a read-only field.
        for (const Field& f : reachableFields())
            if (m_clipboard || !f.edit->isReadOnly())
                targets << f;
        // The history gets its share of pastes, through a branch of its own because it is no
        // Field.
        if (chance(15)) {
            m_allowed.memoEdit = true;
            const QString text = randomText(400);
            // The third way needs a clipboard that works on this platform, which init() has tried
            // out.
            const int how = pick(m_clipboard ? 3 : 2);
            note(QStringLiteral("paste Memo1 #%1 %2").arg(how).arg(shown(text)));
            step([&]() {
                if (how == 0) {
                    w->Memo1->insertPlainText(text);
                } else if (how == 1) {
                    w->Memo1->selectAll();
                    w->Memo1->insertPlainText(text);
                } else {
                    QGuiApplication::clipboard()->setText(text);
                    press(w->Memo1, control('v'));
                }
            });
            return;
        }
        const Field target = targets[pick(int(targets.size()))];
        const QString text = randomText(3000);
        // Read-only fields are in the list just when the clipboard works, so the fallback below
        // never sends them to a direct insert.
        int how = target.edit->isReadOnly() ? 3 : pick(4);
        if (how == 3 && !m_clipboard)
            how = 0;
        const bool replace = chance(60);
        note(QStringLiteral("paste %1 #%2%3 %4")
                 .arg(target.widget->objectName())
                 .arg(how)
                 .arg(replace ? QStringLiteral("(all)") : QString())
                 .arg(shown(text)));
        // Nothing is compared here afterwards: that the field cut the text to its limit is checked
        // by checkInvariants(), which runs after the action.
        step([&]() {
            switch (how) {
            case 0:
            // Two of the four numbers lead here, which makes a direct insert the most frequent
            // way.
            case 1:
                if (replace)
                    target.edit->selectAll();
                else
                    target.edit->end(false);
                // insert() replaces the selection if there is one, and otherwise adds at the
                // cursor just moved to the end.
                target.edit->insert(text);
                break;
            case 2: {
                // Dropped text lands where the mouse lets go: here at the end of the field.
                QMimeData data;
                data.setText(text);
                const QPoint end(target.edit->width() - 3, target.edit->height() / 2);
                // The enter event comes before the drop, as in a real drag, where a widget first
                // decides whether it will take the data.
                QDragEnterEvent enter(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(target.edit, &enter);
                QDropEvent drop(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(target.edit, &drop);
                break;
            }
            default:
                QGuiApplication::clipboard()->setText(text);
                if (replace)
                    press(target.widget, control('a'));
                press(target.widget, control('v'));
                break;
            }
        });
    }

    void actClick() {
        // The run buttons weigh the most. With the calculator hidden the weights add up to 13, and
        // with its two buttons to 20.
        std::vector<std::pair<QAbstractButton*, int>> weighted{
            {w->BeginButton, 6}, {w->ClearBut, 1}, {w->BitBtn3, 1}, {languageButton(), 2}, {w->CheckBox1, 3}};
        if (calculatorShown()) {
            weighted.emplace_back(w->Button4, 6);
            weighted.emplace_back(w->Button5, 1);
        }
        int total = 0;
        for (const auto& [button, weight] : weighted)
            total += weight;
        int roll = pick(total);
        QAbstractButton* button = weighted.front().first;
        // The roll is reduced by each weight passed: a roll of 6 is not below the first weight of
        // 6, becomes 0, and picks the clear button.
        for (const auto& [candidate, weight] : weighted) {
            if (roll < weight) {
                button = candidate;
                break;
            }
            roll -= weight;
        }
        pressAndCheck(button, randomPress());
    }

    // Presses one of the main window's buttons and checks what that button alone does.
    void pressAndCheck(QAbstractButton* button, Press how) {
        // Enter on the check box reaches the converter's run button.
        const bool converterRun =
            button == w->BeginButton || (button == w->CheckBox1 && how == Press::Return);
        const bool calculatorRun = button == w->Button4;
        // The footer button adds lines but has no error to show. The remaining buttons may do
        // neither.
        m_allowed = {converterRun || calculatorRun, converterRun || calculatorRun || button == w->BitBtn3,
                     false};

        // m_history is the state after the previous action, so everything beyond its length was
        // added by this one. Retyping fields earlier in the same action adds no lines.
        const int linesBefore = int(m_history.size());
        // The language and the check box are noted before the press because the checks below
        // compare against them.
        const bool wasEnglish = (w->language() == Language::English);
        const bool wasChecked = w->CheckBox1->isChecked();
        pressButton(button, how);
        const QStringList appended = history().mid(linesBefore);

        // The two run checks also rely on m_boxes, which answer() filled during the press.
        if (converterRun)
            checkConverterRun(appended);
        else if (calculatorRun)
            checkCalculatorRun(appended);
        else if (button == w->ClearBut)
            checkCleared({w->InNumber, w->OutNumber, w->InSistem->lineEdit(), w->OutSistem->lineEdit()},
                         w->Label4);
        else if (button == w->Button5)
            checkCleared({w->FirstNum, w->SecondNum, w->ThirdNum, w->FirstSis->lineEdit(),
                          w->SecondSis->lineEdit(), w->ThirdSis->lineEdit()},
                         w->Label9);
        else if (button == w->BitBtn3 && appended != expected::footer((w->language() == Language::English)))
            fail(
                QStringLiteral("the footer button appended %1 line(s), not the footer").arg(appended.size()));
        else if (button == w->CheckBox1 && w->CheckBox1->isChecked() == wasChecked)
            fail(QStringLiteral("the check box did not toggle"));
        else if ((button == w->Button1 || button == w->Button3) &&
                 (w->language() == Language::English) == wasEnglish)
            fail(QStringLiteral("the language button did not switch the language"));
        // An index of -1 means that nothing is selected in the combo box.
        if (button == w->Button5 && w->WhatDo->currentIndex() != -1)
            fail(QStringLiteral("clearing the calculator kept an operation"));
    }

    // The fields of each panel as they stand.
    oracle::ConverterFields converterFields() const {
        return {w->InNumber->text(), w->InSistem->currentText(), w->OutSistem->currentText()};
    }

    oracle::CalculatorFields calculatorFields() const {
        // With nothing selected the operation is passed as an empty text, which is what the oracle
        // takes for none chosen.
        return {w->FirstNum->text(),
                w->FirstSis->currentText(),
                w->WhatDo->currentIndex() < 0 ? QString() : w->WhatDo->currentText(),
                w->SecondNum->text(),
                w->SecondSis->currentText(),
                w->ThirdSis->currentText()};
    }

    // A converter run shows the error its fields call for, or appends the one correct line.
    void checkConverterRun(const QStringList& appended) {
        // The fields are read after the run, which works because a run leaves its input fields as
        // they were.
        const oracle::ConverterFields fields = converterFields();
        const oracle::Outcome outcome = oracle::converterOutcome(fields);
        if (outcome.kind == oracle::Outcome::Error) {
            // The comparison demands exactly one box with exactly this text, so a second box or a
            // different message fails, and so does a line added to the history despite the error.
            if (m_boxes != QStringList{outcome.text} || !appended.isEmpty())
                fail(QStringLiteral("converter run: expected the error %1, got %2 and appended %3")
                         .arg(shown(outcome.text), shown(m_boxes.join(u'|')), shown(appended.join(u'|'))));
            return;
        }
        const QString line = oracle::conversionLine(fields, outcome.text);
        // A successful run shows up in three places that must agree: the history line, the result
        // field, and the field and label being enabled.
        if (!m_boxes.isEmpty() || appended != QStringList{line} || w->OutNumber->text() != outcome.text ||
            !w->OutNumber->isEnabled() || !w->Label4->isEnabled())
            fail(QStringLiteral("converter run: expected %1, got %2 and appended %3")
                     .arg(shown(line), shown(m_boxes.join(u'|')), shown(appended.join(u'|'))));
    }

    // A calculator run shows the error its fields call for, the too-big text for an exact result
    // above the largest shown, or appends the one correct line.
    void checkCalculatorRun(const QStringList& appended) {
        const oracle::CalculatorFields fields = calculatorFields();
        const oracle::Outcome outcome = oracle::calculatorOutcome(fields);
        if (outcome.kind == oracle::Outcome::Error) {
            if (m_boxes != QStringList{outcome.text} || !appended.isEmpty())
                fail(QStringLiteral("calculator run: expected the error %1, got %2 and appended %3")
                         .arg(shown(outcome.text), shown(m_boxes.join(u'|')), shown(appended.join(u'|'))));
            return;
        }
        if (outcome.kind == oracle::Outcome::TooBig) {
            // Counted for the summary, where a count of zero would show that the random numbers
            // never got above the limit.
            ++m_tooBig;
            // A result that is too big raises no box and writes no line; the text in the result
            // field is all the user gets, in the language now shown.
            if (!m_boxes.isEmpty() || !appended.isEmpty() ||
                w->ThirdNum->text() != expected::tooBig((w->language() == Language::English)))
                fail(QStringLiteral("calculator run: %1 is too big, got %2 and appended %3")
                         .arg(outcome.value)
                         .arg(shown(w->ThirdNum->text()), shown(appended.join(u'|'))));
            return;
        }
        // The expected line uses the fields as typed, so digits in lower case must appear that way
        // in the history as well.
        const QString line = oracle::calculationLine(fields, outcome.text);
        if (!m_boxes.isEmpty() || appended != QStringList{line} || w->ThirdNum->text() != outcome.text ||
            !w->ThirdNum->isEnabled() || !w->Label9->isEnabled())
            fail(QStringLiteral("calculator run: expected %1, got %2 and appended %3")
                     .arg(shown(line), shown(m_boxes.join(u'|')), shown(appended.join(u'|'))));
    }

    void checkCleared(std::initializer_list<QLineEdit*> emptied, QLabel* label) {
        for (const QLineEdit* edit : emptied)
            if (!edit->text().isEmpty())
                fail(QStringLiteral("a clear button left text in ") + edit->parentWidget()->objectName() +
                     u'/' + edit->objectName());
        // Clearing must also disable the label of the result, which a successful run had enabled.
        if (label->isEnabled())
            fail(QStringLiteral("a clear button left the result label enabled"));
    }

    void actChooseOperation() {
        // While the calculator is hidden the action opens it instead, so later actions can reach
        // its fields.
        if (!calculatorShown()) {
            m_allowed = {};
            pressButton(w->CheckBox1, Press::Mouse);
            return;
        }
        m_allowed = {};
        // The three ways are the arrow keys, the open list and typing the operation's character.
        const int how = pick(3);
        const int index = pick(3);
        if (how == 0) {
            chooseOperation(index);
        } else if (how == 1) {
            note(QStringLiteral("WhatDo list #%1").arg(index));
            step([&]() {
                w->WhatDo->showPopup();
                QAbstractItemView* list = w->WhatDo->view();
                // Setting the current entry only highlights it in the list; Return is what
                // confirms it, as a user would.
                list->setCurrentIndex(w->WhatDo->model()->index(index, 0));
                QTest::keyClick(list, Qt::Key_Return);
            });
        } else {
            const Key key = typed(QString(QChar(u"+-*"[index])));
            typeKeys(w->WhatDo, {key});
        }
    }

    void actSave() {
        m_allowed = {false, false, false};
        static const char* const names[] = {"Konvertor.txt", "история.txt", "a b", ".hidden"};
        // The names are stored as UTF-8 because one of them is Cyrillic.
        const QString name = QString::fromUtf8(names[pick(int(std::size(names)))]);
        const int roll = pick(100);
        // One save in five is cancelled, half go to a usable path, and the rest to a path inside a
        // folder named "missing" or to the temporary directory itself, which is no file.
        enum { Cancel, Good, Bad } outcome = roll < 20 ? Cancel : roll < 70 ? Good : Bad;
        if (outcome == Cancel)
            m_saveAnswer.reset();
        else if (outcome == Good)
            m_saveAnswer = m_dir.filePath(name);
        else
            m_saveAnswer = chance(70) ? m_dir.filePath(QStringLiteral("missing/") + name) : m_dir.path();
        // Kept after the action, empty for a cancelled save, because isKnownError() needs it to
        // recognise the file error.
        m_savePath = m_saveAnswer.value_or(QString());
        m_allowed.errorBoxes = outcome == Bad;
        m_allowed.codePageNote = outcome == Good;
        const int asked = m_saveAsked;
        note(QStringLiteral("save to ") + (m_saveAnswer ? shown(*m_saveAnswer) : QStringLiteral("(cancel)")));
        // Taken before the save, so the file is compared with the history as it stood when the
        // command was given.
        const QStringList lines = history();
        QWidget* focus = QApplication::focusWidget();
        // The shortcut needs a focused widget inside the main window; without one the button is
        // used.
        if (focus && focus->window() == w.get() && chance(30)) {
            note(QStringLiteral("Ctrl+S in ") + focus->objectName());
            step([&]() { press(focus, control('s')); });
        } else {
            pressButton(w->BitBtn1, Press::Mouse);
        }
        // Even a cancelled save must ask for the path, and no save may ask twice.
        if (m_saveAsked != asked + 1)
            fail(QStringLiteral("the save command asked for a path %1 times").arg(m_saveAsked - asked));
        // -1 means that the file is not the history at all, 0 that every character was kept, and a
        // larger number how many became '?'. The file is read just when the save should have
        // worked.
        const qsizetype replaced =
            outcome == Good ? oracle::questionMarksFor(testfiles::fileBytes(*m_saveAnswer), lines) : 0;
        if (outcome == Good && (!m_boxes.isEmpty() || replaced < 0))
            fail(QStringLiteral("the saved file does not hold the history"));
        const QStringList notes =
            replaced > 0 ? QStringList{expected::msg::codePageNote(replaced)} : QStringList{};
        // The user must be told exactly when characters were lost, and how many. In the other
        // cases, a cancelled or failed save included, the list must be empty.
        if (m_notes != notes)
            fail(QStringLiteral("the file got %1 characters as '?', the save told %2")
                     .arg(replaced)
                     .arg(shown(m_notes.join(u'|'))));
        // The message shows the path with the platform's separators, so the expected one is
        // converted too.
        if (outcome == Bad &&
            m_boxes != QStringList{expected::msg::cannotCreate(QDir::toNativeSeparators(m_savePath))})
            fail(QStringLiteral("saving to an impossible path showed %1").arg(shown(m_boxes.join(u'|'))));
    }

    void actFont() {
        m_allowed = {};
        if (chance(40)) {
            // No answer stands for a cancelled dialog.
            m_fontAnswer.reset();
        } else {
            static const char* const families[] = {"DejaVu Sans", "Liberation Serif", "Courier",
                                                   "No Such Font"};
            // Sizes from 1 to 72 points, and one family name chosen so as not to exist, cover what
            // a font dialog could return.
            QFont font(QString::fromLatin1(families[pick(int(std::size(families)))]), 1 + pick(72));
            font.setBold(chance(50));
            font.setItalic(chance(30));
            m_fontAnswer = font;
        }
        const QFont before = w->printFont();
        note(QStringLiteral("font ") +
             (m_fontAnswer ? m_fontAnswer->toString() : QStringLiteral("(cancel)")));
        pressButton(w->BitBtn2, Press::Mouse);
        // After a cancelled dialog the font must still be the one from before, otherwise exactly
        // the one confirmed.
        if (w->printFont() != m_fontAnswer.value_or(before))
            fail(QStringLiteral("the print font is not the one confirmed"));
    }

    void actHelp() {
        m_allowed = {};
        TForm2* help = w->Form2();
        // With the window already open the button is now and then pressed again, which must leave
        // it shown.
        if (!help->isVisible() || chance(20)) {
            pressButton(w->HelpBut, randomPress());
            if (!help->isVisible())
                fail(QStringLiteral("the help button did not show the help window"));
            return;
        }
        pressButton(help->Button1, chance(70) ? Press::Mouse : Press::Return);
        if (help->isVisible())
            fail(QStringLiteral("the help window's button did not close it"));
        if (history().constFirst() != expected::placeholder((w->language() == Language::English)))
            fail(QStringLiteral("closing help left line 0 without the placeholder"));
    }

    // Keys typed on the help button; the hidden ones open the author window, which is answered by
    // its Ok button after some keys typed on that button.
    void actAuthor() {
        m_allowed = {};
        // Only "T" and "Ж" in upper case open the window. Together they make half of the entries,
        // "T" being listed three times.
        static const char16_t* const onHelp[] = {u"T", u"T", u"T", u"Ж", u"t", u"ж", u"q", u" "};
        static const char16_t* const onOk[] = {u"T", u"Ж", u"t", u"a"};
        for (int n = 1 + pick(2); n > 0; --n) {
            const QString key = QString::fromUtf16(onHelp[pick(int(std::size(onHelp)))]);
            m_authorKeys.clear();
            for (int k = pick(4); k > 0; --k)
                m_authorKeys << QString::fromUtf16(onOk[pick(int(std::size(onOk)))]);
            // Set before the key is sent, because answerAuthor() checks it while the window is
            // open, in the middle of the gesture.
            m_authorAllowed = key == u"T" || key == u"Ж";
            note(QStringLiteral("HelpBut:") + shown(key) +
                 (m_authorAllowed ? QStringLiteral(" Ok:") + m_authorKeys.join(QString()) : QString()));
            const int shownBefore = m_authorShown;
            step([&]() { uitest::typeText(w->HelpBut, key); });
            if (m_authorAllowed && m_authorShown != shownBefore + 1)
                fail(QStringLiteral("the hidden key did not open the author window"));
            // Withdrawn at once, so the window opening at any later point counts as a failure.
            m_authorAllowed = false;
        }
    }

    void actEditMemo() {
        // Error boxes stay forbidden: in the history Return just breaks the line and runs no
        // converter.
        m_allowed = {false, false, true};
        QPlainTextEdit* memo = w->Memo1;
        const int roll = pick(100);
        // Beyond 300 lines the history is emptied far more often, with 60% instead of 15%, which
        // keeps the comparison after each action short.
        if (roll < 15 || (m_history.size() > 300 && roll < 60)) {
            typeKeys(memo, {control('a'), chance(50) ? named(Qt::Key_Delete) : named(Qt::Key_Backspace)});
        } else if (roll < 25) {
            typeKeys(memo, {chance(50) ? control('z') : control('y')});
        } else if (roll < 35) {
            QList<Key> keys{named(Qt::Key_Home, Qt::ControlModifier)};
            for (int n = pick(3); n > 0; --n)
                keys << named(Qt::Key_Down);
            for (int n = 1 + pick(6); n > 0; --n)
                keys << randomKey();
            typeKeys(memo, keys);
        } else {
            QList<Key> keys;
            for (int n = 1 + pick(12); n > 0; --n)
                keys << (chance(15) ? named(Qt::Key_Return) : randomKey());
            typeKeys(memo, keys);
        }
    }

    // ---- after every action ----

    void checkInvariants() {
        if (!w->isVisible())
            fail(QStringLiteral("the main window closed"));
        // By now step() has answered every window, so one that is still open would block the
        // actions to come.
        if (QApplication::activeModalWidget())
            fail(QStringLiteral("a modal window is still open"));
        if (w->Form3()->isVisible())
            fail(QStringLiteral("the author window is still shown"));
        for (const QString& unexpected : uitest::takeUnexpectedModals())
            fail(QStringLiteral("a second modal window in one gesture: ") + shown(unexpected));
        // This holds whichever way the text came in: typed, inserted, dropped or pasted.
        for (const Field& f : fields())
            if (f.limit > 0 && f.edit->text().size() > f.limit)
                fail(QStringLiteral("%1 holds %2 characters")
                         .arg(f.widget->objectName())
                         .arg(f.edit->text().size()));
        // isHidden() asks whether the button itself was hidden, so the answer does not depend on
        // the window being visible.
        if (w->Button1->isHidden() == w->Button3->isHidden())
            fail(QStringLiteral("the language buttons are both shown or both hidden"));
        const bool checked = w->CheckBox1->isChecked();
        // The window has exactly two heights, and both the height and the calculator's visibility
        // must follow the check box after any action.
        if (w->frameGeometry().height() != (checked ? 403 : 281) || w->GroupBox3->isVisible() != checked)
            fail(QStringLiteral("height %1 and calculator shown %2 with the check box %3")
                     .arg(w->frameGeometry().height())
                     .arg(w->GroupBox3->isVisible())
                     .arg(checked));
        // m_crossShown is flipped as the keys are typed in answerAuthor(), so this compares the
        // cross with a count kept by the test.
        if (w->Image1->isVisible() != m_crossShown)
            fail(QStringLiteral("the cross does not follow the hidden key typed on the author's button"));
        // The font command sets the print font, which must not affect the text on the screen.
        if (w->Memo1->font() != m_memoFont)
            fail(QStringLiteral("the history's font changed"));

        const QStringList now = history();
        if (!m_allowed.memoEdit) {
            checkHistoryChange(now);
            // The flag adds one for each action in which the main window became active again, for
            // the summary.
            m_activations += m_activated;
            if (m_activated &&
                now.constFirst() != expected::placeholder((w->language() == Language::English)))
                fail(QStringLiteral("line 0 after an activation: ") + shown(now.constFirst()));
        }
        // Stored after an edit as well, so the next action is measured against the edited text.
        m_history = now;
    }

    // Outside an edit of its own, the history changes only by the placeholder in line 0 and by lines
    // appended at its end: correct results and footers.
    void checkHistoryChange(const QStringList& now) {
        // Returning here is necessary, as the loop below reads the new history at every index of
        // the old one.
        if (now.size() < m_history.size()) {
            fail(QStringLiteral("the history lost %1 line(s)").arg(m_history.size() - now.size()));
            return;
        }
        if (now.constFirst() != m_history.constFirst() &&
            now.constFirst() != expected::placeholder((w->language() == Language::English)))
            fail(QStringLiteral("line 0 became ") + shown(now.constFirst()));
        for (qsizetype i = 1; i < m_history.size(); ++i)
            if (now[i] != m_history[i])
                fail(QStringLiteral("line %1 changed from %2 to %3")
                         .arg(i)
                         .arg(shown(m_history[i]), shown(now[i])));
        const QStringList appended = now.mid(m_history.size());
        if (!appended.isEmpty() && !m_allowed.newLines)
            fail(QStringLiteral("the history grew by ") + shown(appended.join(u'|')));
        const QStringList footer = expected::footer((w->language() == Language::English));
        // The loop has no step of its own because a footer takes several lines and a result takes
        // one. Each branch moves on or leaves the loop, which needs the footer to have at least
        // one line.
        for (qsizetype i = 0; i < appended.size();) {
            if (appended.mid(i, footer.size()) == footer) {
                i += footer.size();
            } else if (oracle::isCorrectConversion(appended[i]) ||
                       oracle::isCorrectCalculation(appended[i])) {
                // The check works from the line alone, so results are verified here even when
                // Enter in some field started the run and no run check followed.
                ++m_resultLines;
                ++i;
            } else {
                fail(QStringLiteral("appended line is no correct result: ") + shown(appended[i]));
                // After the first wrong line the position of a footer can no longer be relied on,
                // so the rest is not judged.
                break;
            }
        }
    }

    QString failureReport(int index) const {
        // The replay count is the index plus one, as the failing action has to be part of the run:
        // a failure at action 41 needs 42 actions.
        return QStringLiteral(
                   "action %1: %2\n  %3\n  recent actions:\n    %4\n  replay: TALLIREX_MONKEY_SEED=%5 "
                   "TALLIREX_MONKEY_ACTIONS=%6")
            .arg(index)
            .arg(m_action, m_failures.join(QStringLiteral("\n  ")), m_recent.join(QStringLiteral("\n    ")))
            .arg(m_seed)
            .arg(index + 1);
    }

    void trackActivation(QWindow* focused) {
        // As the program counts it: the main window becomes active after another of its own windows
        // or none was; message boxes and dialogs do not count.
        if (!focused)
            return;
        const QList<QWidget*> ours{w.get(), w->Form2(), w->Form3()};
        for (QWidget* window : ours) {
            // A focused window that is none of the three leaves m_lastOurs as it is. After a
            // message box closes, the main window is therefore still the last one, and its return
            // does not count as an activation.
            if (window->windowHandle() != focused)
                continue;
            if (window == w.get() && m_lastOurs != focused)
                m_activated = true;
            m_lastOurs = focused;
        }
    }

private Q_SLOTS:
    // The handler that was active before is kept for passing messages on, and cleanupTestCase()
    // puts it back.
    void initTestCase() { g_testHandler = qInstallMessageHandler(withoutOffscreenNotes); }
    void cleanupTestCase() { qInstallMessageHandler(g_testHandler); }

    void init() {
        QVERIFY(m_dir.isValid());
        w = std::make_unique<TSistem>();
        // Its actions reach the calculator's controls from the start, hidden as they are.
        w->buildCalculator();
        // The program asks these functions instead of opening real file, font and print dialogs.
        // They capture this, so each call returns whatever answer the action under way has
        // prepared.
        HistoryDialogs dialogs;
        dialogs.askSavePath = [this](QWidget*) {
            ++m_saveAsked;
            return m_saveAnswer;
        };
        dialogs.askFont = [this](QWidget*, const QFont&) { return m_fontAnswer; };
        // Ctrl+P comes up among the random Ctrl keys; its print dialog is cancelled.
        dialogs.askPrinter = [](QWidget*, QPrinter&) { return false; };
        w->setHistoryDialogs(std::move(dialogs));
        w->show();
        // The tracking below starts from the main window being active; were that to happen later,
        // it would be counted as an activation by an action.
        QVERIFY2(QTest::qWaitForWindowActive(w.get()), "the main window becomes active at start");
        m_lastOurs = w->windowHandle();
        connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &MonkeyTest::trackActivation);
        m_memoFont = w->Memo1->font();
        // The baseline must exist before the first action, since checkHistoryChange() compares
        // with its first line.
        m_history = history();
        // Some platforms do not hand back what was put on the clipboard. Writing a text and
        // reading it again shows whether the actions may use it.
        QGuiApplication::clipboard()->setText(QStringLiteral("probe"));
        m_clipboard = QGuiApplication::clipboard()->text() == u"probe";
    }

    void cleanup() {
        // This has to come before the window is destroyed, as trackActivation() uses w and closing
        // the window changes the focus.
        disconnect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &MonkeyTest::trackActivation);
        w.reset();
        UITEST_VERIFY_NO_UNEXPECTED_MODAL();
    }

    void randomActionsKeepInvariants() {
        m_seed = envNumber("TALLIREX_MONKEY_SEED", kDefaultSeed);
        const int actions = int(envNumber("TALLIREX_MONKEY_ACTIONS", kDefaultActions));
        // Seeding comes before the first random choice, so that the seed and the number of actions
        // determine the run.
        m_rng.seed(m_seed);
        QElapsedTimer clock;
        clock.start();

        using Action = void (MonkeyTest::*)();
        const std::pair<const char*, Action> kinds[] = {{"fill", &MonkeyTest::actFill},
                                                        {"type", &MonkeyTest::actType},
                                                        {"paste", &MonkeyTest::actPaste},
                                                        {"click", &MonkeyTest::actClick},
                                                        {"choose", &MonkeyTest::actChooseOperation},
                                                        {"save", &MonkeyTest::actSave},
                                                        {"font", &MonkeyTest::actFont},
                                                        {"help", &MonkeyTest::actHelp},
                                                        {"author", &MonkeyTest::actAuthor},
                                                        {"memo", &MonkeyTest::actEditMemo}};
        // Matched to the kinds above by position, and the sum must stay 100: the loop that picks a
        // kind relies on it to end within the array.
        const int weights[] = {24, 16, 12, 24, 3, 4, 2, 4, 4, 7};

        for (int i = 0; i < actions; ++i) {
            int roll = pick(100);
            std::size_t kind = 0;
            // A roll of 45 becomes 21 after "fill" and 5 after "type", which is below 12, so the
            // action is "paste".
            while (roll >= weights[kind])
                roll -= weights[kind++];
            const auto& [name, act] = kinds[kind];
            ++m_kinds[QString::fromLatin1(name)];
            // The records of the previous action are cleared here, before the call, because the
            // checks compare them with what this action alone should cause.
            m_action.clear();
            m_boxes.clear();
            m_notes.clear();
            m_activated = false;
            (this->*act)();
            checkInvariants();
            // The harness reports a window that a handler left open on its own.
            if (!m_failures.isEmpty() || QTest::currentTestFailed())
                QFAIL(qPrintable(failureReport(i)));
            // Added after the check, so a failing action appears once in the report, under its own
            // heading, and not again among the recent ones.
            m_recent << QStringLiteral("%1: %2").arg(i).arg(m_action);
            // The last 20 actions are enough to see how a state came about without flooding the
            // report.
            if (m_recent.size() > 20)
                m_recent.removeFirst();
        }

        QString counts;
        for (const auto& [kind, count] : m_kinds)
            counts += QStringLiteral(" %1=%2").arg(kind).arg(count);
        // The counts show whether the run reached what it is meant to test; a run with no errors,
        // results or activations would pass without proving much.
        qInfo().noquote() << QStringLiteral("monkey: seed=%1 actions=%2%3 errorBoxes=%4 resultLines=%5 "
                                            "tooBig=%6 activations=%7 historyLines=%8 clipboard=%9 ms=%10")
                                 .arg(m_seed)
                                 .arg(actions)
                                 .arg(counts)
                                 .arg(m_errorBoxes)
                                 .arg(m_resultLines)
                                 .arg(m_tooBig)
                                 .arg(m_activations)
                                 .arg(m_history.size())
                                 .arg(m_clipboard ? QStringLiteral("yes") : QStringLiteral("no"))
                                 .arg(clock.elapsed());
    }
};

TALLIREX_UI_TEST_MAIN(MonkeyTest)
#include "monkey_test.moc"
