// SPDX-License-Identifier: MIT
#include "workingtext.h"

#include "texts.h"
#include "workingpieces.h"

#include <algorithm>
#include <variant>

namespace workingtext {

namespace {

using numerals::Operation;
using texts::Text;
using workingpieces::addendsOf;
using workingpieces::digitText;
using workingpieces::firstLetters;
using workingpieces::num;
using workingpieces::str;

// The narrow no-break space between groups of four bits: a line never breaks inside a number.
constexpr char16_t kGroupSpace = u'\u202F';

// The signs as they are written in class: × in the stated problem, · in a decimal step.
QString sign(Operation operation, bool stated) {
    // No default case, so an operation outside the three falls through to the empty string after
    // the switch. The stated flag matters to multiplication alone: exampleText passes true and
    // gets "×", while the decimal step passes false and gets "·".
    switch (operation) {
    case Operation::Add:
        return QStringLiteral("+");
    case Operation::Subtract:
        return QStringLiteral("−");
    case Operation::Multiply:
        return stated ? QStringLiteral("×") : QStringLiteral("·");
    }
    return QString();
}

// A digit of value 0 to 15 with its value in brackets where it is a letter: "E (14)".
QString valued(int value) {
    // The bracket goes by the value and not by the base: 7 gives "7", 14 gives "E (14)". Column
    // work and division remainders go through here, so a letter digit and the number it is counted
    // as stay together in the sentence.
    const QString digit = digitText(numerals::DigitChar(static_cast<std::uint64_t>(value)));
    return value > 9 ? digit + QStringLiteral(" (") + QString::number(value) + u')' : digit;
}

// Digits cut into groups of four from the right, the groups apart by space.
QString inFours(const QString& digits, QChar space) {
    QString text;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        // The distance is counted from the right end, so a short group can stand only at the left:
        // in "10110" the space comes at i = 1, where 5 − 1 = 4, giving "1 0110". The test i > 0
        // keeps a space from leading a number whose length is a multiple of four.
        if (i > 0 && (digits.size() - i) % 4 == 0)
            text += space;
        text += digits[i];
    }
    return text;
}

QString numeralOf(const working::Numeral& number) {
    return numeral(str(number.digits), number.base);
}

// Room on the left of a line of digits, so that its last digit stands under the others'.
QString right(const QString& text, qsizetype width) {
    // Text already as long as width comes back whole: rightJustified pads but does not cut unless
    // asked to. Callers therefore measure the widest entry first, or the columns would not line
    // up.
    return text.rightJustified(width, u' ');
}

QString trimmedRight(QString text) {
    // Only the right end is cut. The spaces on the left hold the digits under each other, so
    // QString::trimmed, which strips both ends, would break the alignment.
    while (text.endsWith(u' '))
        text.chop(1);
    return text;
}

bool anyLetter(std::initializer_list<int> values) {
    // A value over 9 is written as a letter, so the digits as written differ from the numbers to
    // be calculated with. The callers use this to decide whether the values have to be written out
    // beside the digits.
    return std::any_of(values.begin(), values.end(), [](int v) { return v > 9; });
}

// A column layout as the exercise book draws it: every row one cell a place, right-aligned under each
// other, the sign left of the row it belongs to, a rule line under the operands and under the partial
// products. In base 2 the cells go in groups of four, with ordinary spaces in the plain text, so that
// every digit keeps its fixed-width cell.
class Layout {
public:
    // A group size of 0 means no grouping, and the code that reads it has to test for that before
    // dividing by it. The number of places is fixed here, so it must already cover the widest row,
    // shifts included.
    Layout(int base, qsizetype places) : m_group(base == 2 ? 4 : 0), m_places(places) {}

    // digits: one character a place, from the highest place down, a space for an empty cell; a shorter
    // row stands to the right.
    void row(const QString& sign, const QString& digits, bool small = false) {
        // Padding first makes the number of cells equal to the number of places, so cell c of one
        // row stands over cell c of the next. It relies on digits being no longer than that, since
        // a longer string is not shortened.
        const QString cells = right(digits, m_places);
        Line line{plainRow(sign, cells), Line::Kind::Column};
        // An empty place becomes an empty string instead of a space, while the plain text built
        // above keeps the space for its width. The cells run from the highest place down, one
        // character each.
        for (const QChar cell : cells)
            line.cells << (cell == u' ' ? QString() : QString(cell));
        line.sign = sign;
        line.small = small;
        line.group = m_group;
        m_lines.append(line);
    }

    void rule() {
        // The length is measured on a made-up row of zeros, so the sign column and the group
        // spaces are counted the same way as in a real row. Zeros are used because plainRow would
        // trim spaces away. Eight places in base 2 give 2 + 8 + 1 = 11 dashes.
        Line line{QString(plainRow(QString(), QString(m_places, u'0')).size(), u'─'), Line::Kind::Column};
        line.rule = true;
        line.group = m_group;
        m_lines.append(line);
    }

    const QList<Line>& lines() const { return m_lines; }

private:
    QString plainRow(const QString& sign, const QString& cells) const {
        // The sign takes two characters even when it is empty, which keeps digits of signed and
        // unsigned rows in the same columns. Trimming comes last and drops the blanks a shifted
        // partial product leaves on the right.
        return trimmedRight(sign.leftJustified(2, u' ') + (m_group ? inFours(cells, u' ') : cells));
    }

    int m_group;
    qsizetype m_places;
    QList<Line> m_lines;
};

// A drawing of the repeated division: a grid of cells, one number (or heading) each, with bars, rules and
// boxes. Its plain text lines the columns up for a fixed-width font: a bar as "│", a rule line of its own
// under each row that has one, where the bar meets a rule "├" or "┼".
class Drawing {
public:
    // The grid has its full size from the start, and the later calls index straight into it, so
    // rows and columns must cover the last cell that will be set. A reading of −1 marks a cell
    // that is not part of the answer's digits.
    Drawing(Line::Kind kind, qsizetype rows, qsizetype columns)
        : m_kind(kind), m_cells(rows, QStringList(columns, QString())), m_edges(rows, QList<int>(columns, 0)),
          m_reading(rows, QList<int>(columns, -1)) {}

    void set(qsizetype row, qsizetype column, const QString& text, int edges = 0, int reading = -1) {
        // The text is replaced but the edges are added to those already there, and a negative
        // reading leaves the old one. A second call on the same cell can so add a box without
        // losing the bar set earlier; the division table does this with its last quotient.
        m_cells[row][column] = text;
        m_edges[row][column] |= edges;
        if (reading >= 0)
            m_reading[row][column] = reading;
    }
    void mark(qsizetype row, qsizetype column, int edges) { m_edges[row][column] |= edges; }

    QList<Line> lines() const {
        // The widths are taken over the whole grid before a line is written, because a long number
        // in a lower row also moves the cells above it.
        QList<qsizetype> widths(columns(), 0);
        for (const QStringList& row : m_cells)
            for (qsizetype c = 0; c < row.size(); ++c)
                widths[c] = std::max(widths[c], row[c].size());
        QList<Line> drawn;
        for (qsizetype r = 0; r < m_cells.size(); ++r) {
            QString text;
            for (qsizetype c = 0; c < columns(); ++c) {
                // Bar or no bar, the gap is three characters wide. ruleText and width count on the
                // same three, so a change here has to be made in all three places.
                if (c > 0)
                    text += has(r, c, Line::BarBefore) ? QStringLiteral(" │ ") : QStringLiteral("   ");
                // Headings start at the left of their column, numbers end at the right so that
                // their units stand under each other.
                text += has(r, c, Line::Title) ? m_cells[r][c].leftJustified(widths[c], u' ')
                                               : right(m_cells[r][c], widths[c]);
            }
            Line row{trimmedRight(text), m_kind};
            row.cells = m_cells[r];
            row.edges = m_edges[r];
            row.reading = m_reading[r];
            drawn.append(row);
            // A rule needs a text line of its own only where some cell of the row is underlined.
            // That extra line has no cells, edges or reading, just its rule flag; the underline
            // itself stays in the edges of the row above, which is where the HTML takes it from.
            if (std::none_of(m_edges[r].begin(), m_edges[r].end(), [](int e) { return e & Line::RuleUnder; }))
                continue;
            Line rule{trimmedRight(ruleText(r, widths)), m_kind};
            rule.rule = true;
            drawn.append(rule);
        }
        return drawn;
    }

    // How wide its plain text is, in characters.
    qsizetype width() const {
        // The width is worked out without building the text, from the same column widths and gaps
        // as lines(). Columns 3 and 2 wide make 3 + 2 + 3 = 8 characters.
        qsizetype width = 0;
        for (qsizetype c = 0; c < columns(); ++c) {
            qsizetype column = 0;
            for (const QStringList& row : m_cells)
                column = std::max(column, row[c].size());
            width += column + (c > 0 ? 3 : 0);
        }
        return width;
    }

private:
    // Rows are created with equal length, so the first one speaks for the grid; with no rows there
    // is none to ask, hence the 0.
    qsizetype columns() const { return m_cells.isEmpty() ? 0 : m_cells.first().size(); }
    bool has(qsizetype row, qsizetype column, int edge) const {
        // ruleText asks about the row below the one it draws, which for the last row lies past the
        // end; the row test answers no there. The upper bound of the column is not tested, so
        // callers keep to existing columns.
        return row < m_edges.size() && column >= 0 && (m_edges[row][column] & edge) != 0;
    }

    // The rule line under row r: "─" under each ruled cell, the bars going on through it.
    QString ruleText(qsizetype r, const QList<qsizetype>& widths) const {
        QString text;
        for (qsizetype c = 0; c < columns(); ++c) {
            const bool ruled = has(r, c, Line::RuleUnder);
            // Between two columns come exactly three characters, as in the rows of numbers, or the
            // rule would slip sideways against its cells.
            if (c > 0) {
                const bool before = has(r, c - 1, Line::RuleUnder);
                // The bar goes through the rule only if it stands in this row and goes on in the
                // next. At the corner of a division the left cell has no rule and the right one
                // has, which gives " ├─"; under the table's headings both have one, which gives
                // "─┼─".
                const bool bar = has(r, c, Line::BarBefore) && has(r + 1, c, Line::BarBefore);
                text += before && bar ? u'─' : u' ';
                text += bar ? (ruled ? (before ? u'┼' : u'├') : u'│') : (ruled && before ? u'─' : u' ');
                text += ruled && bar ? u'─' : u' ';
            }
            text += QString(widths[c], ruled ? u'─' : u' ');
        }
        return text;
    }

    Line::Kind m_kind;
    QList<QStringList> m_cells;
    QList<QList<int>> m_edges;
    QList<QList<int>> m_reading;
};

// The widest staircase, in characters of its plain text, that the window shows whole at its size.
constexpr qsizetype kWidestStaircase = 48;

class Writer {
public:
    // The working is kept by reference, so it has to outlive the writer. Whether the working also
    // goes by groups is asked once here, because it decides what the way through decimal is
    // called.
    Writer(const working::Working& working, Language language)
        : m_working(working), m_language(language), m_groups(workingpieces::byGroups(working)) {}

    QList<Line> write() {
        // The title comes first, then the steps in the order in which the working holds them;
        // nothing is sorted or gathered later. The lines appended by each step's write are the
        // finished output.
        const auto& example = m_working.example;
        if (example.calculation)
            heading(say(Text::CalculationTitle).arg(exampleText(), QString::number(example.resultBase)));
        else
            heading(say(Text::ConversionTitle)
                        .arg(numeralOf(example.first), QString::number(example.resultBase)));
        // The overload is picked by the type the variant holds at the moment. A new kind of step
        // therefore needs its own write below, taking that type.
        for (const auto& step : m_working.steps)
            std::visit([this](const auto& s) { write(s); }, step);
        return m_lines;
    }

private:
    QString say(Text key) const { return texts::text(key, m_language); }
    void line(const QString& text) { m_lines.append({text, Line::Kind::Step}); }
    void stage(const QString& text) { m_lines.append({text, Line::Kind::Stage}); }
    void heading(const QString& text) { m_lines.append({text, Line::Kind::Heading}); }
    void layout(const Layout& drawn) { m_lines.append(drawn.lines()); }

    // "FF₁₆ × 1F₁₆" or, for the converter, the number.
    QString exampleText() const {
        // The second number is read only for a calculation. For a conversion the same text is just
        // the first number, which lets the answer line use one call for both cases.
        const auto& e = m_working.example;
        if (!e.calculation)
            return numeralOf(e.first);
        return numeralOf(e.first) + u' ' + sign(e.operation, true) + u' ' + numeralOf(e.second);
    }

    // The division sign of the interface language.
    QString divided() const {
        return m_language == Language::English ? QStringLiteral("÷") : QStringLiteral(":");
    }

    void write(const working::Heading& s) {
        switch (s.way) {
        // With a way by groups in the same working, this one is headed as the general way, in
        // contrast to the quicker one; alone, it is simply named by what it does.
        case working::Way::ThroughDecimal:
            heading(say(m_groups ? Text::GeneralWay : Text::ThroughDecimal));
            break;
        case working::Way::Groups:
            heading(say(Text::QuickerWay));
            break;
        case working::Way::Columns:
            heading(say(Text::ColumnsWay).arg(m_working.example.resultBase));
            break;
        }
    }

    void write(const working::Capitals& s) {
        // Both forms carry the same base, since capital letters change how the digits are written
        // and not the number.
        line(say(Text::Capitals).arg(numeralOf(s.typed), numeral(str(s.digits), s.typed.base)));
    }

    // Each letter once, with its value, where it first appears.
    void letters(const working::Expansion& s) {
        QStringList named;
        for (const auto& term : firstLetters(s))
            named << valuedLetter(term);
        // A number without letters gives an empty list, and then the sentence is left out instead
        // of being printed with nothing in it.
        if (!named.isEmpty())
            line(say(Text::LetterDigits).arg(named.join(QStringLiteral(", "))));
    }

    static QString valuedLetter(const working::Term& term) {
        return digitText(term.digit) + QStringLiteral(" (") + QString::number(term.value) + u')';
    }

    // "2F₁₆ = 2·16¹ + 15·16⁰ = 2·16 + 15·1 = 32 + 15 = 47₁₀": the powers evaluated before the products.
    static QString expanded(const working::Expansion& s) {
        // One pass fills three lists, so the sums have their terms in the same order. The
        // multiplier is the term's value and not its digit, which is why F appears as 15.
        const QString base = QString::number(s.number.base);
        QStringList powers;
        QStringList weights;
        QStringList products;
        for (const auto& term : s.terms) {
            powers << QString::number(term.value) + u'·' + base + superscript(term.power);
            weights << QString::number(term.value) + u'·' + num(term.weight);
            products << num(term.product);
        }
        QString text = numeralOf(s.number) + QStringLiteral(" = ") + powers.join(QStringLiteral(" + ")) +
                       QStringLiteral(" = ") + weights.join(QStringLiteral(" + "));
        // With a single term the product is already the value, and the sum would say the same
        // twice: 7 in base 8 reads "7₈ = 7·8⁰ = 7·1 = 7₁₀".
        if (s.terms.size() > 1)
            text += QStringLiteral(" = ") + products.join(QStringLiteral(" + "));
        // No full stop is added here, because one caller ends the line with "." and the check ends
        // it with a tick before the stop.
        return text + QStringLiteral(" = ") + numeral(num(s.value), 10);
    }

    void write(const working::Expansion& s) {
        // An operand of a calculation is announced as the first or the second number. In the
        // remaining case there is one number to expand, and the intro names its base instead.
        if (s.of == working::Of::First)
            stage(say(Text::FirstToDecimal));
        else if (s.of == working::Of::Second)
            stage(say(Text::SecondToDecimal));
        else
            stage(say(Text::ExpandIntro).arg(s.number.base));
        letters(s);
        line(expanded(s) + u'.');
    }

    void write(const working::AlreadyDecimal& s) {
        stage(say(s.of == working::Of::Second ? Text::SecondAlreadyDecimal : Text::FirstAlreadyDecimal)
                  .arg(numeralOf(s.number)));
    }

    void write(const working::Ladder& s) {
        const QString base = QString::number(s.base);
        const QString digits = numeral(str(s.digits), s.base);
        // The intro tells a calculated result from a number that was given, since after decimal
        // arithmetic it is the result that gets divided.
        stage(say(s.of == working::Of::Result ? Text::DivideResultIntro : Text::DivideIntro).arg(base));
        // No rows means there was no division to make, so neither a drawing nor the reading of
        // remainders follows. The return also keeps divisionDrawing from being called with an
        // empty ladder.
        if (s.rows.empty()) {
            line(say(Text::NothingToDivide).arg(num(s.value), base, digits));
            return;
        }
        // Widths are found before the sentences so that dividends and quotients can be padded on
        // the left: 5 under 80 is written " 5".
        qsizetype dividends = 0;
        qsizetype quotients = 0;
        for (const auto& row : s.rows) {
            dividends = std::max(dividends, num(row.dividend).size());
            quotients = std::max(quotients, num(row.quotient).size());
        }
        // The drawing comes before the same divisions in words, one line for each row. Being of
        // another kind, the lines that follow also mark where the drawing ends.
        m_lines.append(divisionDrawing(s));
        for (const auto& row : s.rows)
            line(say(Text::DivisionRow)
                     .arg(right(num(row.dividend), dividends), base, right(num(row.quotient), quotients),
                          valued(row.remainder)));
        line(say(Text::DivisionStop).arg(num(s.last), base));
        // The reading starts from the last quotient, which is the highest digit. The cast and
        // valued need it to be a single digit's value, 0 to 15.
        line(say(Text::ReadRemainders).arg(valued(static_cast<int>(s.last)), digits));
    }

    // The divisions as the exercise book writes them, "уголком": each dividend with the base behind the
    // corner (a bar, a rule under the base, the quotient under the rule), the product under the dividend
    // with a rule and the remainder under it, boxed; the next division beside the quotient, a step down
    // and to the right. The last quotient and the remainders are read from the last to the first. One
    // too wide for the window's page is a table of dividends, quotients and remainders instead.
    QList<Line> divisionDrawing(const working::Ladder& s) const {
        const auto n = static_cast<qsizetype>(s.rows.size());
        const QString base = QString::number(s.base);
        // Division j reaches down to row j + 2 with its remainder and right to column j + 1 with
        // the base. With j at most n − 1 that takes n + 2 rows and n + 1 columns.
        Drawing staircase(Line::Kind::Staircase, n + 2, n + 1);
        for (qsizetype j = 0; j < n; ++j) {
            const auto& row = s.rows[static_cast<std::size_t>(j)];
            // The dividend of a later division stands in the very cell where the quotient of the
            // one before belongs, so that quotient is not set separately. Its bar is the lower
            // part of the previous corner, and the first dividend has no corner to its left.
            staircase.set(j, j, num(row.dividend), j > 0 ? Line::BarBefore : 0);
            staircase.set(j, j + 1, base, Line::BarBefore | Line::RuleUnder);
            // The product is quotient times base, calculated in 64 bits. For 47 in base 16 the
            // quotient is 2, so "−32" goes under 47 and the remainder 15 under that.
            staircase.set(j + 1, j,
                          QStringLiteral("−") + num(row.quotient * static_cast<std::uint64_t>(s.base)),
                          Line::RuleUnder);
            // Reading numbers count backwards: with three divisions the remainders get 3, 2 and 1
            // from first to last, and 0 is left for the last quotient. For 47 in base 16 the order
            // is 2, then 15, which reads 2F.
            staircase.set(j + 2, j, QString::number(row.remainder), Line::Boxed, static_cast<int>(n - j));
        }
        // The last quotient has no next division to stand in as a dividend, so it is set here, in
        // the corner of the final division.
        staircase.set(n, n, num(s.last), Line::BarBefore | Line::Boxed, 0);
        // The staircase is built first and then measured, since its width depends on the numbers
        // and not just on how many divisions there are. Exactly the limit still counts as fitting.
        if (staircase.width() <= kWidestStaircase)
            return staircase.lines();
        Drawing table(Line::Kind::DivisionTable, n + 1, 3);
        const int heading = Line::Title | Line::RuleUnder;
        table.set(0, 0, say(Text::DividendHeading), heading);
        table.set(0, 1, say(Text::QuotientHeading), heading | Line::BarBefore);
        table.set(0, 2, say(Text::RemainderHeading), heading | Line::BarBefore);
        for (qsizetype j = 0; j < n; ++j) {
            const auto& row = s.rows[static_cast<std::size_t>(j)];
            table.set(j + 1, 0, num(row.dividend));
            table.set(j + 1, 1, num(row.quotient), Line::BarBefore);
            table.set(j + 1, 2, QString::number(row.remainder), Line::BarBefore | Line::Boxed,
                      static_cast<int>(n - j));
        }
        // This is the cell the loop filled last in the quotient column. Setting it again adds the
        // box and the reading 0, and the bar on its left stays because edges add up.
        table.set(n, 1, num(s.last), Line::Boxed, 0);
        return table.lines();
    }

    // "2 → 0010, F → 1111" and the other way round.
    static QString groupsOf(const std::vector<working::Group>& groups, bool digitFirst) {
        // The same pairs serve both directions; the flag only turns each pair round, the bits keep
        // their order.
        QStringList shown;
        for (const auto& group : groups) {
            const QString digit = digitText(group.digit);
            const QString bits = str(group.bits);
            shown << (digitFirst ? digit + QStringLiteral(" → ") + bits
                                 : bits + QStringLiteral(" → ") + digit);
        }
        return shown.join(QStringLiteral(", "));
    }

    // The groups side by side, as the method cuts them.
    static QString joinedBits(const std::vector<working::Group>& groups) {
        QStringList bits;
        for (const auto& group : groups)
            bits << str(group.bits);
        // The cut is the method's own, of two, three or four bits, so inFours cannot be used here.
        // The no-break space keeps the groups on one line as a single number.
        return bits.join(kGroupSpace);
    }

    void write(const working::ToBinary& s) {
        // Two and three bits a digit have their own wording, and any other count is described as
        // groups of four.
        stage(say(s.bitsPerDigit == 2   ? Text::ToBinaryPairs
                  : s.bitsPerDigit == 3 ? Text::ToBinaryTriads
                                        : Text::ToBinaryTetrads));
        line(groupsOf(s.groups, true) + u'.');
        QString text = numeralOf(s.number) + QStringLiteral(" = ");
        // The two strings differ when the first digit's group begins with zeros. 2F gives "0010
        // 1111" joined but "10 1111" as a number, so both are shown and the note explains the
        // change. If they agree, the middle part would repeat the end and is skipped.
        if (s.joined != s.binary)
            text += joinedBits(s.groups) + subscript(2) + QStringLiteral(" = ");
        text += numeral(str(s.binary), 2);
        if (s.joined != s.binary)
            text += QStringLiteral(" (") + say(Text::ZerosDroppedNote) + u')';
        line(text + u'.');
    }

    void write(const working::FromBinary& s) {
        stage(say(s.bitsPerDigit == 2   ? Text::FromBinaryPairs
                  : s.bitsPerDigit == 3 ? Text::FromBinaryTriads
                                        : Text::FromBinaryTetrads));
        // The joined bits already contain the zeros put in to fill the first group, so the line
        // about added zeros shows the number as it is then cut.
        const QString joined = joinedBits(s.groups);
        if (s.zerosAdded > 0)
            line(say(Text::ZerosAdded).arg(joined));
        line(joined + QStringLiteral(": ") + groupsOf(s.groups, false) + u'.');
        // The digits are put together again from the groups to find out whether the result dropped
        // some. Groups 0000 and 1111 give "0F", the result is "F", and the difference brings in
        // the note about zeros.
        QString digits;
        for (const auto& group : s.groups)
            digits += digitText(group.digit);
        QString text = numeral(str(s.binary), 2) + QStringLiteral(" = ") + numeral(str(s.digits), s.base);
        if (digits != str(s.digits))
            text += QStringLiteral(" (") + say(Text::ZerosDroppedNote) + u')';
        line(text + u'.');
    }

    void write(const working::SameBase& s) {
        stage(say(Text::SameBase).arg(s.number.base));
        // With equal bases the number stays as it is. A second line is needed only if the written
        // digits changed.
        if (s.number.digits != s.digits)
            line(say(Text::SameBaseZeros).arg(numeralOf(s.number), numeral(str(s.digits), s.number.base)));
    }

    void write(const working::Arithmetic& s) {
        stage(say(Text::OperationInDecimal)
                  .arg(num(s.first) + u' ' + sign(s.operation, false) + u' ' + num(s.second) +
                       QStringLiteral(" = ") + num(s.result)));
    }

    // ---- column work ----

    // A mark above every place that has one, a space elsewhere, from the highest place down.
    static QString marks(const std::vector<QChar>& marked) {
        // The marks are stored from place 0 upwards, but a row is written from the highest place
        // down, so they are gone through in reverse. Blanks are kept, as each stands for a place.
        QString row;
        for (auto it = marked.rbegin(); it != marked.rend(); ++it)
            row += *it;
        return row;
    }

    static bool anyMark(const std::vector<QChar>& marked) {
        return std::any_of(marked.begin(), marked.end(), [](QChar c) { return c != u' '; });
    }

    // Two rows under their marks (each row of marks small above the places), a rule, the result.
    void columnRows(int base, const std::vector<std::vector<QChar>>& markRows, const QString& first,
                    const QString& sign, const QString& second, const QString& result) {
        // The width is that of the longest of the three numbers, since a sum may be a digit longer
        // than both operands.
        Layout drawn(base, std::max({first.size(), second.size(), result.size()}));
        // A row of marks with nothing in it is left out, so a sum without carries does not begin
        // with an empty line. The rows given first stand higher.
        for (const auto& marked : markRows)
            if (anyMark(marked))
                drawn.row(QString(), marks(marked), true);
        drawn.row(QString(), first);
        drawn.row(sign, second);
        drawn.rule();
        drawn.row(QString(), result);
        layout(drawn);
    }

    // "9 + F + 1 = 9 + 15 + 1 = 25; 25 ≥ 16, 25 − 16 = 9", in base 2 "1 + 1 = 2 = 10₂".
    static QString placeSum(const working::SumPlace& at, int base) {
        const auto [digits, values] = addendsOf(at);
        QString text = digits.join(QStringLiteral(" + "));
        // The two lists differ only if some digit is a letter; then the values are written too. 9
        // + F + 1 needs "9 + 15 + 1", while 3 + 4 goes straight to its total.
        if (values != digits)
            text += QStringLiteral(" = ") + values.join(QStringLiteral(" + "));
        if (digits.size() > 1)
            text += QStringLiteral(" = ") + QString::number(at.total);
        if (!at.carryOut)
            return text;
        // In base 2 a total with a carry is 2 or 3, so its binary form is a 1 followed by the
        // place's digit: 1 + 1 + 1 = 3 = 11₂. The other bases show the comparison with the base
        // and the subtraction instead.
        if (base == 2)
            return text + QStringLiteral(" = 1") + digitText(at.digit) + subscript(2);
        const QString total = QString::number(at.total);
        const QString q = QString::number(base);
        // Subtracting the base once is enough: two digits and a carry of 1 make at most 2·base −
        // 1. In base 16 the most is 15 + 15 + 1 = 31, which leaves 15.
        return text + QStringLiteral("; ") + total + QStringLiteral(" ≥ ") + q + QStringLiteral(", ") +
               total + QStringLiteral(" − ") + q + QStringLiteral(" = ") + QString::number(at.total - base);
    }

    void sumPlaces(const working::ColumnSum& s) {
        // Places are counted from 0 at the right, the order in which the addition is done, so each
        // carry has been explained before the place that takes it.
        for (std::size_t place = 0; place < s.places.size(); ++place) {
            const auto& at = s.places[place];
            const QString where = QString::number(place);
            const QString digit = valued(at.total % s.base);
            // A zero character means that the number has no digit in this place, which is not the
            // same as the digit 0. No digits leave just the carry to write down, and one digit
            // without a carry is copied; the rest is a real addition.
            const int digits = (at.first != '\0') + (at.second != '\0');
            if (digits == 0)
                line(say(Text::SumPlaceOnlyCarry).arg(where));
            else if (digits == 1 && !at.carryIn)
                line(say(Text::NothingToAdd).arg(where, digit));
            else
                line(say(at.carryOut ? Text::SumPlaceCarry : Text::SumPlace)
                         .arg(where, placeSum(at, s.base), digit));
        }
    }

    void columnSum(const working::ColumnSum& s) {
        // The 1 is drawn over the place that receives the carry, not the one that produced it, as
        // carryIn is what is tested.
        std::vector<QChar> carries(s.places.size(), u' ');
        for (std::size_t place = 0; place < s.places.size(); ++place)
            if (s.places[place].carryIn)
                carries[place] = u'1';
        columnRows(s.base, {carries}, str(s.first), QStringLiteral("+"), str(s.second), str(s.result));
        sumPlaces(s);
    }

    void write(const working::ColumnSum& s) { columnSum(s); }

    // "F − 1 = 15 − 1 = 14", the place's value as it stands after lending.
    static QString placeDifference(int top, const working::DifferencePlace& at, bool borrowed) {
        // A place where the lower number has no digit counts as minus 0.
        const int second = at.second == '\0' ? 0 : numerals::DigitOf(static_cast<unsigned char>(at.second));
        const QString minus = QStringLiteral(" − ");
        QString text;
        // After borrowing, the upper value may be more than 15, for instance 3 + 16 = 19, and has
        // no digit to be written with. The digit form is therefore given only for places that did
        // not borrow, and there only if a letter is involved.
        if (!borrowed && anyLetter({top, second}))
            text = digitText(numerals::DigitChar(static_cast<std::uint64_t>(top))) + minus +
                   digitText(at.second) + QStringLiteral(" = ");
        return text + QString::number(top) + minus + QString::number(second) + QStringLiteral(" = ") +
               QString::number(at.difference);
    }

    // "2 и 1", "2, 1 and 0": the places from the highest down.
    QString placesList(std::size_t from, std::size_t to) const {
        QStringList places;
        // The condition compares before it decrements, so the places run from to − 1 down to from
        // + 1, both ends left out. From 0 to 3 that is 2 and 1, the zeros passed over between the
        // borrower and the lender.
        for (std::size_t place = to; place-- > from + 1;)
            places << QString::number(place);
        // One place needs no joining word, and no place gives an empty text. From two on, the last
        // is taken off so that the word "and" can go before it.
        if (places.size() < 2)
            return places.join(QString());
        const QString last = places.takeLast();
        return places.join(QStringLiteral(", ")) + say(Text::And) + last;
    }

    void borrowPlace(const working::ColumnDifference& s, std::size_t place) {
        const auto& at = s.places[place];
        const auto& lender = s.places[at.lender];
        const int second = numerals::DigitOf(static_cast<unsigned char>(at.second));
        // The stored value of the lender is the one after lending, so what it had before is one
        // more. In 100 − 1 in base 8, place 2 goes from 1 to 0.
        QString text = say(Text::DifferenceBorrow)
                           .arg(QString::number(place), valued(at.value), valued(second),
                                valued(lender.value + 1), QString::number(at.lender), valued(lender.value));
        // The lender must be a higher place than the borrower, because the count is unsigned and
        // would wrap round otherwise. Place 0 borrowing from place 2 has 2 − 0 − 1 = 1 zero
        // between them, which turns into base − 1.
        const std::size_t zeros = at.lender - place - 1;
        if (zeros == 1)
            text += say(Text::BorrowOneZero).arg(QString::number(place + 1), valued(s.base - 1));
        else if (zeros > 1)
            text += say(Text::BorrowZeros).arg(placesList(place, at.lender), valued(s.base - 1));
        // The borrowed unit is worth one base in this place: in 100 − 1 in base 8 the top becomes
        // 0 + 8 = 8, and 8 − 1 = 7 is the digit.
        text += say(Text::BorrowGets)
                    .arg(QString::number(place), QString::number(at.value), QString::number(s.base),
                         QString::number(at.top), placeDifference(at.top, at, true), valued(at.difference));
        line(text);
    }

    void write(const working::ColumnDifference& s) {
        // Above the digits that lent or were passed over their new values, and a dot right above each
        // lender.
        std::vector<QChar> after(s.places.size(), u' ');
        std::vector<QChar> dots(s.places.size(), u' ');
        for (std::size_t place = 0; place < s.places.size(); ++place) {
            // A place that lent and a zero that was passed over both end up with a new value, and
            // it is written as a digit of the base. Place 1 of 100 − 1 in base 8 gets a 7 above
            // its 0.
            if (s.places[place].lent || s.places[place].passed)
                after[place] =
                    QChar::fromLatin1(numerals::DigitChar(static_cast<std::uint64_t>(s.places[place].value)));
            if (s.places[place].lent)
                dots[place] = u'·';
        }
        const QString result = str(s.result);
        // The new values are given before the dots, so they form the upper row and the dots sit
        // right over the digits that lent.
        columnRows(s.base, {after, dots}, str(s.first), QStringLiteral("−"), str(s.second), result);
        QString written;
        for (std::size_t place = 0; place < s.places.size(); ++place) {
            const auto& at = s.places[place];
            // The work goes from the lowest place up, so each digit is put in front of those
            // already there.
            written.prepend(QChar::fromLatin1(at.digit));
            // Borrowing is tested first, as it needs the long explanation. After it, a place with
            // no lower digit is simply copied, and the rest are plain subtractions.
            if (at.borrows)
                borrowPlace(s, place);
            else if (at.second == '\0')
                line(say(Text::NothingToSubtract).arg(QString::number(place), valued(at.difference)));
            else
                line(say(Text::DifferencePlace)
                         .arg(QString::number(place), placeDifference(at.top, at, false),
                              valued(at.difference)));
        }
        // The places also give the zeros at the front which the result leaves out: 12 − 11 is
        // worked out as "01" and written as 1. The extra line appears just in that case.
        if (written != result)
            line(say(Text::DifferenceZeros).arg(number(s.result, s.base)));
    }

    // "F·F + E = 15·15 + 14 = 225 + 14 = 239 = 14·16 + 15"
    static QString digitProduct(const working::DigitProduct& at, const working::PartialProduct& row,
                                int base) {
        // This is the separator before the carry and not the carry itself; it stays empty if there
        // is none.
        const QString carry = at.carryIn ? QStringLiteral(" + ") : QString();
        QString text = digitText(at.first) + u'·' + digitText(row.digit);
        if (at.carryIn)
            text += carry + digitText(numerals::DigitChar(static_cast<std::uint64_t>(at.carryIn)));
        // The values are written out if a letter takes part, be it in either factor or in the
        // carry. The product before adding the carry is a separate step further down, needed only
        // where there is a carry.
        if (anyLetter({at.value, row.value, at.carryIn})) {
            text += QStringLiteral(" = ") + QString::number(at.value) + u'·' + QString::number(row.value);
            if (at.carryIn)
                text += carry + QString::number(at.carryIn);
        }
        if (at.carryIn)
            text += QStringLiteral(" = ") + QString::number(at.value * row.value) + carry +
                    QString::number(at.carryIn);
        // A bare product such as "3·2" in base 8 ends without a total, because the sentence around
        // it gives the digit 6 anyway. With a carry out the total has to be seen before it is
        // split: "5·3 = 15 = 1·8 + 7".
        if (anyLetter({at.value, row.value, at.carryIn}) || at.carryIn || at.carryOut)
            text += QStringLiteral(" = ") + QString::number(at.total);
        if (at.carryOut)
            text += QStringLiteral(" = ") + QString::number(at.carryOut) + u'·' + QString::number(base) +
                    QStringLiteral(" + ") + QString::number(at.total % base);
        return text;
    }

    void partialProduct(const working::PartialProduct& row, const working::ColumnProduct& s) {
        const int base = s.base;
        const QString first = number(s.first, base);
        // A zero digit gives a row of zeros, so it gets one sentence and the shift is not spoken
        // of. productRows leaves such rows out of the layout too.
        if (row.value == 0) {
            line(say(Text::TimesZero).arg(first));
            return;
        }
        // Times one is the first number again and needs no work digit by digit. There is no return
        // here, since the row still has to be shifted.
        if (row.value == 1) {
            line(say(Text::TimesOne).arg(first));
        } else {
            stage(say(Text::DigitByDigit).arg(first, valued(row.value)));
            for (const auto& at : row.digits)
                line(at.carryOut
                         ? say(Text::DigitProductCarry)
                               .arg(digitProduct(at, row, base), valued(at.total % base), valued(at.carryOut))
                         : say(Text::DigitProduct).arg(digitProduct(at, row, base), valued(at.total % base)));
            const QString product = number(row.product, base);
            // The carry left after the highest digit has no further product to join and becomes
            // the front digit of the row. back() needs the row to have at least one digit product.
            if (row.digits.back().carryOut)
                line(say(Text::LastCarry)
                         .arg(valued(row.digits.back().carryOut), first, digitText(row.digit), product));
        }
        // A shift by n places is n zeros at the end of the digits: 101 shifted by 2 is shown as "1
        // 0100" in base 2. The lowest row has shift 0 and needs no such line.
        if (row.shift > 0)
            line(say(Text::PartialShifted)
                     .arg(QString::number(row.shift),
                          number(row.product + std::string(static_cast<std::size_t>(row.shift), '0'), base)));
    }

    // first × second, the rows that are not 0 shifted, the result: as in an exercise book.
    void productRows(const working::ColumnProduct& s) {
        // Pointers into the partials avoid copying the rows; they last as long as the product
        // passed in, which is longer than this drawing takes.
        std::vector<const working::PartialProduct*> rows;
        for (const auto& partial : s.partials)
            if (partial.product != "0")
                rows.push_back(&partial);
        auto width = static_cast<qsizetype>(std::max({s.first.size(), s.second.size(), s.result.size()}));
        // A shifted row reaches further left than its own digits, by its shift. Without this the
        // layout would have too few places for it.
        for (const auto* row : rows)
            width = std::max(width, static_cast<qsizetype>(row->product.size()) + row->shift);
        Layout drawn(s.base, width);
        drawn.row(QString(), str(s.first));
        drawn.row(QStringLiteral("×"), str(s.second));
        drawn.rule();
        // With a single row that is not 0 the result is that row with its shift, so drawing both
        // would show the same number twice. The partial rows and their rule appear from two on.
        if (rows.size() > 1) {
            // The shift is made of trailing spaces, which become empty cells on the right, while
            // the spoken lines write zeros there. The first row has no sign because the plus
            // belongs to the row being added.
            for (std::size_t i = 0; i < rows.size(); ++i)
                drawn.row(i ? QStringLiteral("+") : QString(),
                          str(rows[i]->product) + QString(rows[i]->shift, u' '));
            drawn.rule();
        }
        drawn.row(QString(), str(s.result));
        layout(drawn);
    }

    void write(const working::ColumnProduct& s) {
        productRows(s);
        stage(say(Text::PartialProducts));
        for (const auto& partial : s.partials)
            partialProduct(partial, s);
        // No sums means there were fewer than two rows to add. The result tells which case it is:
        // "0" if no row was left, otherwise the one row is the answer.
        if (s.sums.empty()) {
            const bool anyRow = s.result != "0";
            line(anyRow ? say(Text::OneRow).arg(number(s.result, s.base)) : say(Text::NoRows));
            return;
        }
        // More than one sum means the rows are added one after another, and the heading says so.
        // Each sum then gets its own layout and its own explanation by places.
        stage(say(s.sums.size() > 1 ? Text::RunningSums : Text::PartialsSum));
        for (const auto& sum : s.sums)
            columnSum(sum);
    }

    void write(const working::TooBig& s) {
        line(say(Text::TooBigStep).arg(num(s.value), num(s.largest), say(Text::TooBig)));
    }

    void write(const working::Check& s) {
        stage(say(Text::CheckIntro).arg(num(s.expected)));
        // The answer is expanded back into decimal by the same routine as the operands, so the
        // line ends with the value to be compared with the expected one above it.
        line(expanded(s.expansion) + QStringLiteral(" ✓."));
    }

    void write(const working::Answer& s) {
        // The field is read only when a zero was added, so a step with that flag must have it
        // filled in. The note goes before the answer because the answer is the closing heading.
        if (s.zeroAdded)
            line(say(Text::FieldZeroNote).arg(str(*s.field), num(s.value), QString::number(s.base)));
        heading(say(Text::AnswerLine).arg(exampleText(), numeral(str(s.digits), s.base)));
    }

    // A number of the columns in a sentence: grouped in fours in base 2.
    static QString number(const std::string& digits, int base) {
        // Unlike numeral this adds no base as a subscript: the column sentences speak of one base
        // throughout. The grouping uses the no-break space, while the layout itself has ordinary
        // ones.
        return base == 2 ? inFours(str(digits), kGroupSpace) : str(digits);
    }

    const working::Working& m_working;
    Language m_language;
    bool m_groups;
    QList<Line> m_lines;
};

// The digits of a whole number, each replaced by its sub- or superscript form.
QString scripted(int number, const char16_t* digits) {
    // The table must hold ten characters in order of value, each one UTF-16 unit, because the
    // digit's value is the index. The number must not be negative, as a minus sign has no digit
    // value.
    QString text;
    for (const QChar c : QString::number(number))
        text += QChar(digits[c.digitValue()]);
    return text;
}

} // namespace

QList<Line> lines(const working::Working& working, Language language) {
    // The writer lives for this one expression and returns its list, so the caller's working is
    // not held on to afterwards.
    return Writer(working, language).write();
}

bool isDrawing(const Line& line) {
    // Column layouts are not counted here; the answer is yes for the two forms that Drawing
    // produces, rule lines among them.
    return line.kind == Line::Kind::Staircase || line.kind == Line::Kind::DivisionTable;
}

QString plainText(const QList<Line>& lines) {
    QStringList text;
    for (const Line& line : lines)
        text << line.text;
    return text.join(u'\n');
}

QString copiedText(const QList<Line>& lines) {
    QString text;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // The blank line goes before a stage or a heading and not after it, so the text has none
        // at its end. The first line is left out, or the title would begin with an empty line.
        if (i > 0) {
            text += u'\n';
            if (lines[i].kind == Line::Kind::Stage || lines[i].kind == Line::Kind::Heading)
                text += u'\n';
        }
        text += lines[i].text;
    }
    return text;
}

namespace {

// The text as HTML: the characters HTML reserves escaped, the sub- and superscript characters as
// <sub> and <sup> with plain digits.
QString htmlText(const QString& text) {
    QString shown;
    qsizetype at = 0;
    for (const ScriptRun& run : scriptRuns(text)) {
        // The stretch before each run is escaped on its own, so the tags added here are not
        // escaped with it. "FF₁₆" becomes "FF<sub>16</sub>". This needs the runs in rising order
        // and without overlap.
        shown += text.mid(at, run.start - at).toHtmlEscaped();
        shown += (run.sub ? QStringLiteral("<sub>") : QStringLiteral("<sup>")) + run.digits +
                 (run.sub ? QStringLiteral("</sub>") : QStringLiteral("</sup>"));
        at = run.start + run.length;
    }
    // What follows the last run is added here; for a text without runs that is the whole of it.
    return shown + text.mid(at).toHtmlEscaped();
}

// A column layout's rows as a table: a cell a place, the rules as the lines under the cells above.
QString htmlTable(const QList<Line>& rows) {
    QString table = QStringLiteral("<table cellspacing=\"0\" cellpadding=\"1\" "
                                   "style=\"border-collapse: collapse; margin-left: 2em\">\n");
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const Line& row = rows[i];
        // A rule line gets no table row. It is found by looking one row ahead, and the row above
        // it draws the line as its lower border.
        if (row.rule)
            continue;
        const bool ruled = i + 1 < rows.size() && rows[i + 1].rule;
        QString style = QStringLiteral("text-align: center");
        if (row.small)
            style += QStringLiteral("; font-size: 70%");
        if (ruled)
            style += QStringLiteral("; border-bottom: 1px solid black");
        const QString cell = QStringLiteral("<td style=\"") + style + QStringLiteral("\">");
        table += QStringLiteral("<tr>") + cell + row.sign.toHtmlEscaped() + QStringLiteral("</td>");
        for (qsizetype c = 0; c < row.cells.size(); ++c) {
            // The groups are counted from the right as in inFours: with ten cells the gap comes
            // before cells 2 and 6. The test for a group size above 0 must stay first, since it
            // guards the division.
            const bool groupStarts = row.group > 0 && c > 0 && (row.cells.size() - c) % row.group == 0;
            table += groupStarts
                         ? QStringLiteral("<td style=\"") + style + QStringLiteral("; padding-left: 0.4em\">")
                         : cell;
            table += row.cells[c].toHtmlEscaped() + QStringLiteral("</td>");
        }
        table += QStringLiteral("</tr>\n");
    }
    return table + QStringLiteral("</table>\n");
}

// A drawing of the division as a table: a cell a number, its bars, rules and boxes as the cells'
// borders, the headings in bold.
QString htmlDrawing(const QList<Line>& rows) {
    QString table = QStringLiteral("<table cellspacing=\"0\" cellpadding=\"2\" "
                                   "style=\"border-collapse: collapse; margin-left: 2em\">\n");
    for (const Line& row : rows) {
        if (row.rule)
            continue;
        table += QStringLiteral("<tr>");
        for (qsizetype c = 0; c < row.cells.size(); ++c) {
            // value() gives 0 for an index past the end, so a cell without edges is drawn plain.
            const int edges = row.edges.value(c);
            QString style = (edges & Line::Title) ? QStringLiteral("text-align: left; font-weight: bold")
                                                  : QStringLiteral("text-align: right");
            if (edges & Line::BarBefore)
                style += QStringLiteral("; border-left: 1px solid black");
            if (edges & Line::RuleUnder)
                style += QStringLiteral("; border-bottom: 1px solid black");
            QString text = row.cells[c].toHtmlEscaped();
            // The box is drawn round the number inside the cell, because the cell's own borders
            // already stand for the bar and the rule.
            if (edges & Line::Boxed)
                text = QStringLiteral("<span style=\"border: 1px solid black; font-weight: bold\">") + text +
                       QStringLiteral("</span>");
            table += QStringLiteral("<td style=\"") + style + QStringLiteral("\">") + text +
                     QStringLiteral("</td>");
        }
        table += QStringLiteral("</tr>\n");
    }
    return table + QStringLiteral("</table>\n");
}

} // namespace

QString html(const QList<Line>& lines) {
    QString page = QStringLiteral("<html><head><meta charset=\"utf-8\"></head><body>\n");
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        switch (line.kind) {
        case Line::Kind::Heading:
            page += QStringLiteral("<p style=\"margin-top: 1em\"><b>") + htmlText(line.text) +
                    QStringLiteral("</b></p>\n");
            break;
        case Line::Kind::Stage:
            page += QStringLiteral("<p style=\"margin-top: 0.8em\">") + htmlText(line.text) +
                    QStringLiteral("</p>\n");
            break;
        case Line::Kind::Step:
            page += QStringLiteral("<p>") + htmlText(line.text) + QStringLiteral("</p>\n");
            break;
        case Line::Kind::Staircase:
        case Line::Kind::DivisionTable: {
            // Neighbouring lines of the same kind are taken together as one table, so another kind
            // of line has to stand between two drawings that are to stay apart. The line at i fits
            // its own test, so the stretch is at least one line long.
            qsizetype end = i;
            while (end < lines.size() && lines[end].kind == line.kind)
                ++end;
            page += htmlDrawing(lines.mid(i, end - i));
            // Set to the last line used, because the loop adds one itself.
            i = end - 1;
            break;
        }
        case Line::Kind::Column: {
            // The stretch includes the rule lines, which are of the column kind too; htmlTable
            // needs them to know which rows to underline.
            qsizetype end = i;
            while (end < lines.size() && lines[end].kind == Line::Kind::Column)
                ++end;
            page += htmlTable(lines.mid(i, end - i));
            i = end - 1;
            break;
        }
        }
    }
    return page + QStringLiteral("</body></html>\n");
}

QList<ScriptRun> scriptRuns(const QString& text) {
    static const QString subs = QStringLiteral("₀₁₂₃₄₅₆₇₈₉");
    static const QString sups = QStringLiteral("⁰¹²³⁴⁵⁶⁷⁸⁹");
    QList<ScriptRun> runs;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // The position in the string is the digit's value, so the ten characters must stay in
        // order. A character in neither string belongs to no run and ends the one before it.
        const qsizetype sub = subs.indexOf(text[i]);
        const qsizetype sup = sups.indexOf(text[i]);
        if (sub < 0 && sup < 0)
            continue;
        const bool isSub = sub >= 0;
        const QChar digit = QChar(u'0' + static_cast<char16_t>(isSub ? sub : sup));
        // A run grows only if the character is of the same kind and follows directly, so "₁₆" is
        // one run of length 2 with digits "16", while a subscript next to a superscript makes two.
        // Start and length count in the original text, which the HTML relies on to cut it.
        if (!runs.isEmpty() && runs.last().sub == isSub && runs.last().start + runs.last().length == i) {
            ++runs.last().length;
            runs.last().digits += digit;
        } else {
            runs.append({i, 1, isSub, QString(digit)});
        }
    }
    return runs;
}

QString numeral(const QString& digits, int base) {
    // Binary numbers of up to four digits stay in one piece and longer ones are grouped, so 101111
    // becomes "10 1111₂". Other bases are left ungrouped at any length.
    return (base == 2 && digits.size() > 4 ? inFours(digits, kGroupSpace) : digits) + subscript(base);
}

QString subscript(int number) {
    return scripted(number, u"₀₁₂₃₄₅₆₇₈₉");
}

QString superscript(int number) {
    return scripted(number, u"⁰¹²³⁴⁵⁶⁷⁸⁹");
}

} // namespace workingtext
