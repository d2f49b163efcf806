// SPDX-License-Identifier: MIT
#include "divisiondrawing.h"

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

namespace divisiondrawing {

namespace {

using workingtext::Line;

// Puts each drawing into the document's text as one character whose format holds an index into the
// handler's stored rows. When the layout comes to that character it asks intrinsicSize for the
// room to keep and drawObject for the painting. Both find the rows by the index and run measure
// with the same font and device, so the grid painted is the grid the text made room for. The
// handler has to be constructed on the document for the layout to find it by object type, and
// stored drawings are only appended, which keeps earlier indexes valid.
constexpr int kObjectType = QTextFormat::UserObject + 1;
constexpr int kDrawingProperty = QTextFormat::UserProperty + 2;

QFont boldOf(QFont font) {
    font.setBold(true);
    return font;
}

// Asked both when measuring and when painting, so a cell's width is that of the weight it is drawn
// in.
bool isBold(int edges) {
    return (edges & (Line::Boxed | Line::Title)) != 0;
}

QFontMetricsF metricsOf(const QFont& font, const QPaintDevice* device) {
    // QFontMetricsF takes a non-const device; it only reads it.
    return device ? QFontMetricsF(font, const_cast<QPaintDevice*>(device)) : QFontMetricsF(font);
}

// The page's font and its bold on the device, measured once for a drawing.
struct Measures {
    Measures(const QFont& font, const QPaintDevice* device)
        : plain(metricsOf(font, device)), bold(metricsOf(boldOf(font), device)) {}
    // The font's height: every measure of a drawing is a part of it.
    qreal unit() const { return plain.height(); }
    qreal width(const QString& text, int edges) const {
        return (isBold(edges) ? bold : plain).horizontalAdvance(text);
    }

    QFontMetricsF plain;
    QFontMetricsF bold;
};

// Where the segment from a's centre to b's centre leaves a.
QPointF leaving(const QRectF& a, const QPointF& towards) {
    // The side met first decides: with a 20 wide and 10 high and d = (40, 10), tx is 0.25 and ty
    // 0.5, so the point lies (10, 2.5) from the centre. 1e9 rules out a side that d runs parallel
    // to, without dividing by zero; the cap of 1.0 keeps the point from passing towards.
    const QPointF d = towards - a.center();
    const qreal tx = std::abs(d.x()) > 0 ? a.width() / 2 / std::abs(d.x()) : 1e9;
    const qreal ty = std::abs(d.y()) > 0 ? a.height() / 2 / std::abs(d.y()) : 1e9;
    return a.center() + d * std::min({tx, ty, 1.0});
}

} // namespace

QSizeF Geometry::size() const {
    // last() needs a non-empty list, and measure returns no edges for a drawing without rows.
    if (columns.isEmpty() || rows.isEmpty())
        return {};
    return {columns.last(), rows.last()};
}

QRectF Geometry::cell(qsizetype row, qsizetype column) const {
    // The + 1 is valid for the last row and column too, as each list ends with one closing edge.
    return QRectF(QPointF(columns[column], rows[row]), QPointF(columns[column + 1], rows[row + 1]));
}

Geometry measure(const QList<Line>& rows, const QFont& font, const QPaintDevice* device) {
    Geometry geometry;
    if (rows.isEmpty())
        return geometry;
    const Measures measures(font, device);
    const qreal unit = measures.unit();
    // The first row sets the column count, and the other rows must have as many cells: cells are
    // indexed unchecked here and in drawObject.
    const qsizetype columns = rows.first().cells.size();
    QList<qreal> widths(columns, 0);
    for (const Line& row : rows)
        for (qsizetype c = 0; c < columns; ++c) {
            const int edges = row.edges.value(c);
            qreal width = measures.width(row.cells[c], edges);
            if (edges & Line::Boxed)
                width += unit * 0.3;
            widths[c] = std::max(widths[c], width);
        }
    qreal x = 0;
    for (const qreal width : widths) {
        geometry.columns << x;
        // 0.6 is the margin of 0.3 on both sides that drawObject takes off again. With unit 20, a
        // boxed text 30 wide needs 36 with its box and gives a column of 48.
        x += width + unit * 0.6;
    }
    geometry.columns << x;
    qreal y = 0;
    // One step more than there are rows, for the closing edge: two rows at unit 20 give 0, 29 and
    // 58.
    for (qsizetype r = 0; r <= rows.size(); ++r) {
        geometry.rows << y;
        y += unit * 1.45;
    }
    return geometry;
}

Handler::Handler(QTextDocument* document, const QColor& ink) : QObject(document), m_ink(ink) {
    // The registration belongs to the document's present layout; another layout set later would
    // not know this handler.
    document->documentLayout()->registerHandler(kObjectType, this);
}

void Handler::insert(QTextCursor& cursor, const QList<Line>& lines) {
    QList<Line> rows;
    for (const Line& line : lines)
        if (!line.rule)
            rows << line;
    QTextCharFormat format;
    format.setObjectType(kObjectType);
    // Taken before the append, so the size is the index the new drawing is about to get.
    format.setProperty(kDrawingProperty, static_cast<int>(m_drawings.size()));
    m_drawings << rows;
    cursor.insertText(QString(QChar::ObjectReplacementCharacter), format);
}

const QList<Line>& Handler::rowsOf(const QTextFormat& format) const {
    // Unchecked: the format must be one that insert of this same handler made.
    return m_drawings[format.intProperty(kDrawingProperty)];
}

QSizeF Handler::intrinsicSize(QTextDocument* document, int /*position*/, const QTextFormat& format) {
    return measure(rowsOf(format), document->defaultFont(), document->documentLayout()->paintDevice()).size();
}

void Handler::drawObject(QPainter* painter, const QRectF& rect, QTextDocument* document, int /*position*/,
                         const QTextFormat& format) {
    const QList<Line>& rows = rowsOf(format);
    const QPaintDevice* device = document->documentLayout()->paintDevice();
    const QFont font = document->defaultFont();
    const QFont bold = boldOf(font);
    const Geometry at = measure(rows, font, device);
    const Measures measures(font, device);
    const qreal unit = measures.unit();
    painter->save();
    painter->translate(rect.topLeft());
    // The bars, rules and boxes on whole pixels, sharp at every scale; the arrow smooth.
    painter->setRenderHint(QPainter::Antialiasing, false);
    // A sixteenth of the font's height but at least 1: 1.25 at unit 20, 1 at unit 12. The flat cap
    // ends lines exactly at the cell's corners.
    QPen pen(m_ink, std::max<qreal>(1.0, unit / 16));
    pen.setCapStyle(Qt::FlatCap);
    painter->setPen(pen);
    // The boxes of the answer's digits, in the order they are read.
    QList<QRectF> read;
    for (qsizetype r = 0; r < rows.size(); ++r) {
        const Line& row = rows[r];
        for (qsizetype c = 0; c < row.cells.size(); ++c) {
            const int edges = row.edges.value(c);
            const QRectF cell = at.cell(r, c);
            if (edges & Line::BarBefore)
                painter->drawLine(cell.topLeft(), cell.bottomLeft());
            if (edges & Line::RuleUnder)
                painter->drawLine(cell.bottomLeft(), cell.bottomRight());
            // Only after the bar and the rule, which empty cells carry too; otherwise the lines
            // would break there.
            if (row.cells[c].isEmpty())
                continue;
            const QFont& shown = isBold(edges) ? bold : font;
            painter->setFont(shown);
            const qreal width = measures.width(row.cells[c], edges);
            const QRectF inside = cell.adjusted(unit * 0.3, 0, -unit * 0.3, 0);
            // Titles start at the left margin, the rest ends at the right one so that digits line
            // up. A boxed text stands 0.15 further in, which puts its frame's right side, not the
            // digit, on the margin.
            const qreal left = (edges & Line::Title)   ? inside.left()
                               : (edges & Line::Boxed) ? inside.right() - width - unit * 0.15
                                                       : inside.right() - width;
            const QRectF text(left, cell.top(), width, cell.height());
            painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter, row.cells[c]);
            if (edges & Line::Boxed) {
                // One unit high in a row of 1.45, so boxes in neighbouring rows don't touch.
                const QRectF box(text.left() - unit * 0.15, text.center().y() - unit * 0.5,
                                 width + unit * 0.3, unit);
                painter->drawRect(box);
                // -1 marks a box that the arrow doesn't visit.
                const int order = row.reading.value(c, -1);
                if (order >= 0) {
                    // Boxes are met row by row, not in reading order, so the list grows to
                    // whatever place comes up.
                    if (order >= read.size())
                        read.resize(order + 1);
                    read[order] = box;
                }
            }
        }
    }
    // The reading arrow: from the last quotient through the remainders, from the last to the first, a
    // head at each step.
    const qreal head = unit * 0.28;
    painter->setRenderHint(QPainter::Antialiasing, true);
    for (qsizetype i = 0; i + 1 < read.size(); ++i) {
        // Slightly larger than the box, to keep the arrow's ends clear of its frame.
        const QRectF from = read[i].adjusted(-unit * 0.1, -unit * 0.1, unit * 0.1, unit * 0.1);
        const QRectF to = read[i + 1].adjusted(-unit * 0.1, -unit * 0.1, unit * 0.1, unit * 0.1);
        if (from.isNull() || to.isNull())
            continue;
        const QPointF start = leaving(from, to.center());
        const QPointF end = leaving(to, from.center());
        painter->drawLine(start, end);
        const QPointF d = end - start;
        const qreal length = std::hypot(d.x(), d.y());
        // Without a length there is no direction, and the division below would fail.
        if (length <= 0)
            continue;
        const QPointF along = d / length;
        // along turned by a right angle; it spreads the head's two back corners evenly. At unit 20
        // the head is 5.6 long and 5.6 wide.
        const QPointF across(-along.y(), along.x());
        QPainterPath arrowhead(end);
        arrowhead.lineTo(end - along * head + across * head * 0.5);
        arrowhead.lineTo(end - along * head - across * head * 0.5);
        arrowhead.closeSubpath();
        painter->fillPath(arrowhead, m_ink);
    }
    // Gives the painter back as it came, since pen, font, origin and render hints were all changed
    // here.
    painter->restore();
}

} // namespace divisiondrawing
