// SPDX-License-Identifier: MIT
#include "workingtext.h"

#include "texts.h"

#include <algorithm>
#include <variant>

namespace workingtext {

namespace {

using numerals::Operation;
using texts::Text;

// The signs as they are written in class, not as the operation list shows them.
QString sign(Operation operation) {
    switch (operation) {
    case Operation::Add:
        return QStringLiteral("+");
    case Operation::Subtract:
        return QStringLiteral("−");
    case Operation::Multiply:
        return QStringLiteral("·");
    }
    return QString();
}

QString str(const std::string& digits) {
    return QString::fromLatin1(digits.data(), static_cast<qsizetype>(digits.size()));
}

QString num(std::uint64_t value) {
    return QString::number(value);
}

QString numeralOf(const working::Numeral& number) {
    return numeral(str(number.digits), number.base);
}

// Room on the left of a line of digits, so that its last digit stands under the others'.
QString right(const QString& text, qsizetype width) {
    return text.rightJustified(width, u' ');
}

QString trimmedRight(QString text) {
    while (text.endsWith(u' '))
        text.chop(1);
    return text;
}

class Writer {
public:
    Writer(const working::Working& working, Language language) : m_working(working), m_language(language) {
        for (const auto& step : working.steps)
            m_groups = m_groups || std::holds_alternative<working::ToBinary>(step) ||
                       std::holds_alternative<working::FromBinary>(step);
    }

    QList<Line> write() {
        const auto& example = m_working.example;
        if (example.calculation)
            heading(say(Text::CalculationTitle).arg(exampleText(), QString::number(example.resultBase)));
        else
            heading(say(Text::ConversionTitle)
                        .arg(numeralOf(example.first), QString::number(example.resultBase)));
        for (const auto& step : m_working.steps)
            std::visit([this](const auto& s) { write(s); }, step);
        return m_lines;
    }

private:
    QString say(Text key) const { return texts::text(key, m_language); }
    void line(const QString& text) { m_lines.append({text, Line::Kind::Step}); }
    void stage(const QString& text) { m_lines.append({text, Line::Kind::Stage}); }
    void heading(const QString& text) { m_lines.append({text, Line::Kind::Heading}); }

    // "FF₁₆ · 1F₁₆" or, for the converter, the number.
    QString exampleText() const {
        const auto& e = m_working.example;
        if (!e.calculation)
            return numeralOf(e.first);
        return numeralOf(e.first) + u' ' + sign(e.operation) + u' ' + numeralOf(e.second);
    }

    void write(const working::Heading& s) {
        switch (s.way) {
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

    void write(const working::Expansion& s) {
        const QString base = QString::number(s.number.base);
        if (s.of == working::Of::First)
            stage(say(Text::FirstToDecimal));
        else if (s.of == working::Of::Second)
            stage(say(Text::SecondToDecimal));
        else
            stage(say(Text::ExpandIntro).arg(base));
        // Each letter once, with its value, where it first appears.
        QStringList letters;
        QString seen;
        for (const auto& term : s.terms) {
            const auto letter = QChar::fromLatin1(term.digit);
            if (term.value > 9 && !seen.contains(letter)) {
                seen += letter;
                letters << letter + QStringLiteral(" (") + QString::number(term.value) + u')';
            }
        }
        if (!letters.isEmpty())
            line(say(Text::LetterDigits).arg(letters.join(QStringLiteral(", "))));
        QStringList powers;
        QStringList products;
        for (const auto& term : s.terms) {
            powers << QString::number(term.value) + u'·' + base + superscript(term.power);
            products << num(term.product);
        }
        QString text = numeralOf(s.number) + QStringLiteral(" = ") + powers.join(QStringLiteral(" + "));
        if (s.terms.size() > 1)
            text += QStringLiteral(" = ") + products.join(QStringLiteral(" + "));
        line(text + QStringLiteral(" = ") + numeral(num(s.value), 10) + u'.');
    }

    void write(const working::AlreadyDecimal& s) {
        stage(say(s.of == working::Of::Second ? Text::SecondAlreadyDecimal : Text::FirstAlreadyDecimal)
                  .arg(numeralOf(s.number)));
    }

    void write(const working::Ladder& s) {
        const QString base = QString::number(s.base);
        stage(say(s.of == working::Of::Result ? Text::DivideResultIntro : Text::DivideIntro).arg(base));
        qsizetype dividends = 0;
        qsizetype quotients = 0;
        for (const auto& row : s.rows) {
            dividends = std::max(dividends, num(row.dividend).size());
            quotients = std::max(quotients, num(row.quotient).size());
        }
        for (const auto& row : s.rows) {
            QString remainder = QString::number(row.remainder);
            if (row.remainder > 9)
                remainder += QStringLiteral(" (") + QChar::fromLatin1(row.digit) + u')';
            line(say(Text::DivisionRow)
                     .arg(right(num(row.dividend), dividends), base, right(num(row.quotient), quotients),
                          remainder));
        }
        line(say(Text::ReadRemainders).arg(numeral(str(s.digits), s.base)));
    }

    // "101111₂ = 0010 1111" and what was done to the groups.
    static QString groupsOf(const std::vector<working::Group>& groups, bool digitFirst) {
        QStringList shown;
        for (const auto& group : groups) {
            const QString digit(QChar::fromLatin1(group.digit));
            const QString bits = str(group.bits);
            shown << (digitFirst ? digit + QStringLiteral(" → ") + bits
                                 : bits + QStringLiteral(" → ") + digit);
        }
        return shown.join(QStringLiteral(", "));
    }

    static QString joinedBits(const std::vector<working::Group>& groups) {
        QStringList bits;
        for (const auto& group : groups)
            bits << str(group.bits);
        return bits.join(u' ');
    }

    void write(const working::ToBinary& s) {
        stage(say(s.bitsPerDigit == 2   ? Text::ToBinaryPairs
                  : s.bitsPerDigit == 3 ? Text::ToBinaryTriads
                                        : Text::ToBinaryTetrads));
        line(groupsOf(s.groups, true));
        const QString joined = joinedBits(s.groups);
        QString text = numeralOf(s.number) + QStringLiteral(" = ") + numeral(joined, 2) +
                       QStringLiteral(" = ") + numeral(str(s.binary), 2);
        if (QString(joined).remove(u' ') != str(s.binary))
            text += QStringLiteral(" (") + say(Text::ZerosDroppedNote) + u')';
        line(text + u'.');
    }

    void write(const working::FromBinary& s) {
        stage(say(s.bitsPerDigit == 2   ? Text::FromBinaryPairs
                  : s.bitsPerDigit == 3 ? Text::FromBinaryTriads
                                        : Text::FromBinaryTetrads));
        const QString joined = joinedBits(s.groups);
        line(joined + QStringLiteral(": ") + groupsOf(s.groups, false));
        QStringList notes;
        if (QString(joined).remove(u' ').size() > static_cast<qsizetype>(s.binary.size()))
            notes << say(Text::ZerosAddedNote);
        QString digits;
        for (const auto& group : s.groups)
            digits += QChar::fromLatin1(group.digit);
        if (digits != str(s.digits))
            notes << say(Text::ZerosDroppedNote);
        QString text = numeral(str(s.binary), 2) + QStringLiteral(" = ") + numeral(str(s.digits), s.base);
        if (!notes.isEmpty())
            text += QStringLiteral(" (") + notes.join(QStringLiteral(", ")) + u')';
        line(text + u'.');
    }

    void write(const working::SameBase& s) { stage(say(Text::SameBase).arg(s.number.base)); }

    void write(const working::Arithmetic& s) {
        stage(say(Text::OperationInDecimal)
                  .arg(num(s.first) + u' ' + sign(s.operation) + u' ' + num(s.second) +
                       QStringLiteral(" = ") + num(s.result)));
    }

    // The column layout: a label column (at least an indent), a column for the sign, then the digits
    // right-aligned.
    struct Columns {
        static constexpr qsizetype kIndent = 4;
        qsizetype label = kIndent;
        qsizetype digits = 0;
        QString row(const QString& label, const QString& sign, const QString& digits) const {
            return trimmedRight(label.leftJustified(this->label, u' ') + sign.leftJustified(2, u' ') +
                                right(digits, this->digits));
        }
    };

    // A mark above every place that carries one: '1' there, a space elsewhere.
    static QString marks(const std::vector<bool>& marked) {
        QString row;
        for (auto it = marked.rbegin(); it != marked.rend(); ++it)
            row += *it ? u'1' : u' ';
        return row;
    }

    // The sum or the difference in columns under the row of its carries or borrows (marked places).
    void columnRows(Text marksLabel, const std::vector<bool>& marked, const QString& first,
                    const QString& sign, const QString& second, const QString& result) {
        const QString label = say(marksLabel) + u' ';
        const Columns columns{std::max(Columns::kIndent, label.size()),
                              std::max({first.size(), second.size(), result.size()})};
        line(columns.row(label, QString(), marks(marked)));
        line(columns.row(QString(), QString(), first));
        line(columns.row(QString(), sign, second));
        line(columns.row(QString(), QStringLiteral("="), result));
    }

    void write(const working::ColumnSum& s) {
        const QString result = str(s.result);
        std::vector<bool> carries(static_cast<std::size_t>(result.size()), false);
        for (std::size_t place = 0; place < s.places.size(); ++place) {
            carries[place] = s.places[place].carryIn;
            if (s.places[place].carryOut && place + 1 < carries.size())
                carries[place + 1] = true;
        }
        columnRows(Text::CarriesLabel, carries, str(s.first), QStringLiteral("+"), str(s.second), result);
        for (std::size_t place = 0; place < s.places.size(); ++place) {
            const auto& at = s.places[place];
            QStringList terms;
            for (const char digit : {at.first, at.second})
                if (digit != '\0')
                    terms << QString(QChar::fromLatin1(digit));
            if (at.carryIn)
                terms << QStringLiteral("1 ") + say(Text::Carried);
            const QString sum = terms.join(QStringLiteral(" + "));
            const QString total = str(at.total);
            if (!at.carryOut)
                line(say(Text::SumPlace).arg(QString::number(place), sum, total));
            else if (place + 1 == s.places.size())
                line(say(Text::SumPlaceLast).arg(QString::number(place), sum, total));
            else
                line(say(Text::SumPlaceCarry)
                         .arg(QString::number(place), sum, total, QString(QChar::fromLatin1(at.digit)),
                              QString::number(place + 1)));
        }
    }

    void write(const working::ColumnDifference& s) {
        const QString result = str(s.result);
        std::vector<bool> lent(s.places.size(), false);
        for (std::size_t place = 0; place < s.places.size(); ++place)
            lent[place] = s.places[place].borrowIn;
        columnRows(Text::BorrowsLabel, lent, str(s.first), QStringLiteral("−"), str(s.second), result);
        QString written;
        for (std::size_t place = 0; place < s.places.size(); ++place) {
            const auto& at = s.places[place];
            QString from = QString(QChar::fromLatin1(at.first));
            QString tail;
            if (at.borrowIn)
                tail += QStringLiteral(" − 1 ") + say(Text::Lent);
            if (at.second != '\0')
                tail += QStringLiteral(" − ") + QChar::fromLatin1(at.second);
            const QString digit(QChar::fromLatin1(at.digit));
            written.prepend(digit);
            if (at.borrowOut)
                line(say(Text::DifferenceBorrow)
                         .arg(QString::number(place), from + tail, QString::number(place + 1),
                              str(at.top) + tail, digit));
            else
                line(say(Text::DifferencePlace).arg(QString::number(place), from + tail, digit));
        }
        if (written != result)
            line(say(Text::DifferenceZeros).arg(result));
    }

    void write(const working::ColumnProduct& s) {
        const QString first = str(s.first);
        const QString second = str(s.second);
        const QString result = str(s.result);
        // A row of zeros is left out of the columns, as by hand.
        std::vector<const working::PartialProduct*> shown;
        for (const auto& partial : s.partials)
            if (partial.product != "0")
                shown.push_back(&partial);
        qsizetype width = std::max({first.size(), second.size(), result.size()});
        for (const auto* partial : shown)
            width = std::max(width, static_cast<qsizetype>(partial->product.size()) + partial->shift);
        const Columns columns{Columns::kIndent, width};
        line(columns.row(QString(), QString(), first));
        line(columns.row(QString(), QStringLiteral("·"), second));
        if (shown.size() > 1) {
            for (std::size_t i = 0; i < shown.size(); ++i)
                line(columns.row(QString(), i ? QStringLiteral("+") : QString(),
                                 str(shown[i]->product) + QString(shown[i]->shift, u' ')));
        }
        line(columns.row(QString(), QStringLiteral("="), result));
        stage(say(Text::PartialProducts));
        QStringList addends;
        for (const auto& partial : s.partials) {
            const QString product = first + QStringLiteral(" · ") + QChar::fromLatin1(partial.digit) +
                                    QStringLiteral(" = ") + str(partial.product);
            const QString shifted = str(partial.product) + QString(partial.shift, u'0');
            if (partial.shift == 0 || partial.product == "0")
                line(product + u'.');
            else
                line(say(Text::PartialShifted)
                         .arg(first, QString(QChar::fromLatin1(partial.digit)), str(partial.product),
                              QString::number(partial.shift), shifted));
            if (partial.product != "0")
                addends << shifted;
        }
        if (addends.size() > 1)
            line(say(Text::PartialsSum)
                     .arg(addends.join(QStringLiteral(" + ")) + QStringLiteral(" = ") + result));
    }

    void write(const working::TooBig& s) { line(say(Text::TooBigStep).arg(num(s.value), num(s.largest))); }

    void write(const working::Answer& s) {
        if (!s.digits) {
            heading(say(Text::TooBigAnswer).arg(say(Text::TooBig)));
            return;
        }
        // How the panel's form comes from the digits reached: each change with the number it gives.
        QString form = str(s.method);
        if (s.upperCased) {
            form = form.toUpper();
            line(say(Text::FormUpperCase).arg(form));
        }
        if (s.zerosDropped) {
            while (form.size() > 1 && form.startsWith(u'0'))
                form.remove(0, 1);
            line(say(Text::FormZerosDropped).arg(form));
        }
        if (s.zeroAdded)
            line(say(Text::FormZeroAdded).arg(QString::number(s.base), str(*s.digits)));
        heading(say(Text::AnswerLine).arg(exampleText(), numeral(str(*s.digits), s.base)));
    }

    const working::Working& m_working;
    Language m_language;
    bool m_groups = false;
    QList<Line> m_lines;
};

// The digits of a whole number, each replaced by its sub- or superscript form.
QString scripted(int number, const char16_t* digits) {
    QString text;
    for (const QChar c : QString::number(number))
        text += QChar(digits[c.digitValue()]);
    return text;
}

} // namespace

QList<Line> lines(const working::Working& working, Language language) {
    return Writer(working, language).write();
}

QString plainText(const QList<Line>& lines) {
    QStringList text;
    for (const Line& line : lines)
        text << line.text;
    return text.join(u'\n');
}

QString numeral(const QString& digits, int base) {
    return digits + subscript(base);
}

QString subscript(int number) {
    return scripted(number, u"₀₁₂₃₄₅₆₇₈₉");
}

QString superscript(int number) {
    return scripted(number, u"⁰¹²³⁴⁵⁶⁷⁸⁹");
}

} // namespace workingtext
