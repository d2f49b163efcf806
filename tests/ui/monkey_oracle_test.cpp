// SPDX-License-Identifier: MIT
// The monkey test's checker held to a table: each panel's messages in the order of their checks, a few
// exact results at the edges, and the line and file checks. The expected values are worked out by
// hand, not by the checker.

#include "expected_texts.h"
#include "monkey_oracle.h"

#include <QTest>

using oracle::Outcome;
namespace msg = expected::msg;

// Each slot with a name ending in _data fills the table for the slot without that ending, which Qt
// Test then runs once per row. The remaining slots make their comparisons directly.
class MonkeyOracleTest : public QObject {
    Q_OBJECT

    static void addOutcomeColumns() {
        // These columns follow "fields", and a row streams its values in the order of the columns,
        // so addOutcomeColumns() has to be called after "fields" is added.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
    }

private Q_SLOTS:
    void converter_data() {
        QTest::addColumn<QStringList>("fields"); // number, from, to
        addOutcomeColumns();
        const auto error = [](const char* name, const QStringList& fields, const QString& message) {
            QTest::newRow(name) << fields << int(Outcome::Error) << message;
        };
        const auto result = [](const char* name, const QStringList& fields, const char* digits) {
            QTest::newRow(name) << fields << int(Outcome::Result) << QString::fromLatin1(digits);
        };
        // Each message, and the one before it wins where both apply.
        error("all empty", {"", "", ""}, msg::numberEmpty);
        error("from-base empty", {"1", "", ""}, msg::fromEmpty);
        error("to-base empty", {"1", "10", ""}, msg::toEmpty);
        // Both bases are out of range as well, so the row shows that the number's characters are
        // judged first.
        error("non-digit before the bases", {"1g", "99", "99"}, msg::numberWrong);
        // The letter is the Cyrillic one that looks like a Latin "a", which would be a valid digit
        // in base 16.
        error("Cyrillic letter", {"а", "16", "10"}, msg::numberWrong);
        error("from-base 1 before to-base 17", {"1", "1", "17"}, msg::fromRange);
        // "-8" is a whole number, so it gets the range message and not the one for a text that is
        // no integer.
        error("from-base -8", {"1", "-8", "10"}, msg::fromRange);
        // Eight digits in base 16 would be too long, but the target base is checked earlier.
        error("to-base 17 before too long", {"12345678", "16", "17"}, msg::toRange);
        error("to-base 0", {"1", "10", "0"}, msg::toRange);
        error("eight hex digits", {"12345678", "16", "10"}, msg::tooLong);
        // F is no digit of base 11 either; the length is reported because it is checked before the
        // digits.
        error("too long before the digit check", {"FFFFFFFF", "11", "10"}, msg::tooLong);
        error("2 in base 2", {"2", "2", "10"}, msg::digit);
        error("f in base 15", {"f", "15", "10"}, msg::digit);
        error("pasted from-base", {"1", "x", "10"}, msg::notInteger(QStringLiteral("x")));
        error("pasted to-base", {"1", "10", "+"}, msg::notInteger(QStringLiteral("+")));
        // Spaces are accepted before the number but not after it, unlike " 08" among the results
        // below.
        error("trailing space", {"1", "8 ", "10"}, msg::notInteger(QStringLiteral("8 ")));
        // Results.
        result("ff hex to dec", {"ff", "16", "10"}, "255");
        result("255 to hex", {"255", "10", "16"}, "FF");
        result("0 is 00", {"0", "7", "13"}, "00");
        result("1 is 01", {"1", "10", "2"}, "01");
        // " 08" reads as 8, and 17 in octal is 1 * 8 + 7 = 15.
        result("leading space and 08", {"17", " 08", "10"}, "15");
        // 11 in binary is 3, a single decimal digit, so it is shown as "03".
        result("plus sign", {"11", "+2", "10"}, "03");
        // The limit of seven digits starts at base 11, so nine decimal digits are still converted.
        result("nine decimal digits", {"123456789", "10", "16"}, "75BCD15");
        result("eight decimal digits", {"12345678", "10", "16"}, "BC614E");
        // Seven hex digits F are 28 bits, all set.
        result("largest seven hex digits", {"FFFFFFF", "16", "2"}, "1111111111111111111111111111");
    }

    void converter() {
        QFETCH(QStringList, fields);
        QFETCH(int, kind);
        QFETCH(QString, text);
        // The row's list must hold exactly the three texts in the order of ConverterFields'
        // members, since they are matched by position.
        const Outcome outcome = oracle::converterOutcome({fields[0], fields[1], fields[2]});
        QCOMPARE(int(outcome.kind), kind);
        QCOMPARE(outcome.text, text);
    }

    void calculator_data() {
        QTest::addColumn<QStringList>("fields"); // first, base, operation, second, base, result base
        addOutcomeColumns();
        const auto error = [](const char* name, const QStringList& fields, const QString& message) {
            QTest::newRow(name) << fields << int(Outcome::Error) << message;
        };
        const auto result = [](const char* name, const QStringList& fields, const char* digits) {
            QTest::newRow(name) << fields << int(Outcome::Result) << QString::fromLatin1(digits);
        };
        const auto tooBig = [](const char* name, const QStringList& fields) {
            QTest::newRow(name) << fields << int(Outcome::TooBig) << QString();
        };
        error("all empty", {"", "", "", "", "", ""}, msg::firstEmpty);
        error("first base empty", {"1", "", "+", "1", "2", "2"}, msg::firstBaseEmpty);
        // The second number and both remaining bases are empty too, so the missing operation has
        // to win over them.
        error("no operation before second empty", {"1", "2", "", "", "", ""}, msg::noOperation);
        error("second empty", {"1", "2", "+", "", "2", "2"}, msg::secondEmpty);
        error("second base empty", {"1", "2", "+", "1", "", ""}, msg::secondBaseEmpty);
        error("result base empty", {"1", "2", "+", "1", "2", ""}, msg::resultBaseEmpty);
        // The trailing space makes "1 " no number text. The second number and the bases are wrong
        // as well, which places this check ahead of theirs.
        error("pasted first before the bases", {"1 ", "99", "+", "g", "99", "99"}, msg::firstWrong);
        error("pasted second", {"1", "99", "-", "-1", "99", "99"}, msg::secondWrong);
        error("first base 1 before second base 17", {"1", "1", "+", "1", "17", "0"}, msg::firstBaseRange);
        error("second base 17", {"1", "2", "+", "1", "17", "0"}, msg::secondBaseRange);
        // Both numbers hold a 2 in base 2, yet the result's base is reported, as the bases are all
        // checked before the digits.
        error("result base 0 before the digits", {"2", "2", "+", "2", "2", "0"}, msg::resultBaseRange);
        error("first digit", {"2", "2", "+", "1", "2", "2"}, msg::firstDigit);
        error("second digit", {"1", "2", "*", "A", "10", "2"}, msg::secondDigit);
        error("3-5 first smaller", {"3", "10", "-", "5", "10", "10"}, msg::firstSmaller);
        error("pasted result base", {"1", "2", "+", "1", "2", "x"}, msg::notInteger(QStringLiteral("x")));
        result("1+1 binary", {"1", "2", "+", "1", "2", "2"}, "10");
        // 255 + 1 = 256, which is 100 in base 16, with operands in two different bases.
        result("FF[16]+1[10]=100[16]", {"FF", "16", "+", "1", "10", "16"}, "100");
        result("5-5 is 00", {"5", "10", "-", "5", "10", "10"}, "00");
        // The first operand, 2147483648, is itself above the largest result; the difference,
        // 2147483647, is exactly at it and must be shown.
        result("80000000-1 is exact", {"80000000", "16", "-", "1", "16", "16"}, "7FFFFFFF");
        result("FFFFFFFF-FFFFFFFE", {"FFFFFFFF", "16", "-", "FFFFFFFE", "16", "16"}, "01");
        result("largest result", {"7FFFFFFF", "16", "+", "0", "10", "10"}, "2147483647");
        // 255 times 12 in base 3, which is 5, makes 1275, or 1202020 in base 3.
        result("product in base 3", {"ff", "16", "*", "12", "3", "3"}, "1202020");
        tooBig("7FFFFFFF+1", {"7FFFFFFF", "16", "+", "1", "16", "16"});
        tooBig("FFFF*FFFF", {"FFFF", "16", "*", "FFFF", "16", "16"});
        // The product is 2^32, whose low 32 bits are zero, so arithmetic in 32 bits would show
        // "00".
        tooBig("10000*10000, not 00", {"10000", "16", "*", "10000", "16", "16"});
        // The sum is 4294967297, which leaves 1 in 32 bits.
        tooBig("FFFFFFFF+2, not 01", {"FFFFFFFF", "16", "+", "2", "10", "16"});
        tooBig("FFFFFFFF-0", {"FFFFFFFF", "16", "-", "0", "16", "16"});
    }

    void calculator() {
        QFETCH(QStringList, fields);
        QFETCH(int, kind);
        QFETCH(QString, text);
        const Outcome outcome =
            oracle::calculatorOutcome({fields[0], fields[1], fields[2], fields[3], fields[4], fields[5]});
        QCOMPARE(int(outcome.kind), kind);
        QCOMPARE(outcome.text, text);
    }

    void exactValues() {
        // The exact value is filled in for a result that is too big as well, so these rows can
        // compare it.
        QCOMPARE(oracle::calculatorOutcome({"FFFF", "16", "*", "FFFF", "16", "2"}).value, 4294836225ULL);
        // The largest product two eight-digit operands can give, which still fits 64 bits.
        QCOMPARE(oracle::calculatorOutcome({"FFFFFFFF", "16", "*", "FFFFFFFF", "16", "2"}).value,
                 18446744065119617025ULL);
        // Nine octal sevens are 8^9 - 1, from the longest text a converter number may have.
        QCOMPARE(oracle::converterOutcome({"777777777", "8", "10"}).value, 134217727ULL);
    }

    void historyLines_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("correct");
        QTest::newRow("conversion") << "ff[16] = 255[10]" << true;
        QTest::newRow("conversion with a wrong result") << "ff[16] = 256[10]" << false;
        // One digit in the result's base needs its leading zero, so the right line ends in
        // "01[2]".
        QTest::newRow("conversion without the leading zero") << "1[10] = 1[2]" << false;
        QTest::newRow("conversion in lower case") << "255[10] = ff[16]" << false;
        // The arithmetic is right, but eight digits in base 16 are refused, so no run could have
        // written this line.
        QTest::newRow("conversion of eight hex digits") << "12345678[16] = 305419896[10]" << false;
        QTest::newRow("conversion from base 17") << "1[17] = 01[10]" << false;
        QTest::newRow("calculation") << "1[2] + 1[2] = 10[2]" << true;
        QTest::newRow("exact subtraction") << "80000000[16] - 1[16] = 7FFFFFFF[16]" << true;
        QTest::newRow("first smaller") << "3[10] - 5[10] = 2[10]" << false;
        // The result is what a product wrapped to 32 bits would give.
        QTest::newRow("wrapped product") << "10000[16] * 10000[16] = 00[16]" << false;
        QTest::newRow("too big product") << "FFFF[16] * FFFF[16] = FFFE0001[16]" << false;
        QTest::newRow("placeholder") << expected::kPlaceholderRu << false;
    }

    void historyLines() {
        QFETCH(QString, line);
        QFETCH(bool, correct);
        // The test accepts a line that either check takes, so one table serves both forms.
        QCOMPARE(oracle::isCorrectConversion(line) || oracle::isCorrectCalculation(line), correct);
    }

    void historyLinesAreThePanelsFormat() {
        QCOMPARE(oracle::conversionLine({"ff", "16", "10"}, QStringLiteral("255")),
                 QStringLiteral("ff[16] = 255[10]"));
        QCOMPARE(oracle::calculationLine({"1", "2", "+", "1", "2", "2"}, QStringLiteral("10")),
                 QStringLiteral("1[2] + 1[2] = 10[2]"));
    }

    void knownErrors_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("known");
        QTest::newRow("converter message") << msg::tooLong << true;
        QTest::newRow("calculator message") << msg::firstSmaller << true;
        QTest::newRow("pasted base in a field") << msg::notInteger(QStringLiteral("x")) << true;
        // "8" is one of the base texts passed in knownErrors(), but as a whole number it cannot
        // raise this message.
        QTest::newRow("whole number in a field") << msg::notInteger(QStringLiteral("8")) << false;
        QTest::newRow("text in no field") << msg::notInteger(QStringLiteral("y")) << false;
        QTest::newRow("the file tried") << msg::cannotCreate(QStringLiteral("/no/such/file")) << true;
        QTest::newRow("another file") << msg::cannotCreate(QStringLiteral("/other")) << false;
        QTest::newRow("anything else") << QStringLiteral("Error") << false;
    }

    void knownErrors() {
        QFETCH(QString, text);
        QFETCH(bool, known);
        // The list gives one base text that is no whole number and two that are, and the path is
        // the one the file rows are measured against.
        QCOMPARE(oracle::isKnownError(text, {"x", "8", "16"}, QStringLiteral("/no/such/file")), known);
    }

    void savedFiles_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("questionMarks"); // -1: not the history
        QTest::newRow("ASCII, CR LF between") << QByteArray("a\r\nb") << QStringList{"a", "b"} << 0;
        // Line breaks stand between lines, not after the last one, so the two extra bytes make the
        // lengths differ: 6 against 4.
        QTest::newRow("line break after the last") << QByteArray("a\r\nb\r\n") << QStringList{"a", "b"} << -1;
        QTest::newRow("LF alone") << QByteArray("a\nb") << QStringList{"a", "b"} << -1;
        QTest::newRow("Russian in Windows-1251")
            << QByteArray("\xc6\xe5\xb8") << QStringList{QStringLiteral("Жеё")} << 0;
        // Windows-1251 has a byte for this letter, so a '?' in its place counts as damage and not
        // as a replacement.
        QTest::newRow("Russian as ?") << QByteArray("?") << QStringList{QStringLiteral("Ж")} << -1;
        QTest::newRow("Chinese as ?") << QByteArray("a?") << QStringList{QStringLiteral("a中")} << 1;
        QTest::newRow("emoji as one ?") << QByteArray("?") << QStringList{QStringLiteral("😀")} << 1;
        // Three '?' are in the file, but the first matches the history's own, which leaves two
        // replacements.
        QTest::newRow("a question mark of the history's own")
            << QByteArray("??\r\n?") << QStringList{QStringLiteral("?中"), QStringLiteral("😀")} << 2;
        QTest::newRow("a character lost") << QByteArray("a") << QStringList{QStringLiteral("a中")} << -1;
    }

    void savedFiles() {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, lines);
        QFETCH(int, questionMarks);
        // The yes-or-no check must agree with the count: any count from 0 up means the file holds
        // the history.
        QCOMPARE(oracle::savedAsHistory(bytes, lines), questionMarks >= 0);
        QCOMPARE(oracle::questionMarksFor(bytes, lines), qsizetype(questionMarks));
    }
};

// The checker needs strings and no windows, so the test runs without an application object.
QTEST_APPLESS_MAIN(MonkeyOracleTest)
#include "monkey_oracle_test.moc"
