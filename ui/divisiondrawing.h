// SPDX-License-Identifier: MIT
#pragma once

#include "workingtext.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QRectF>
#include <QTextObjectInterface>

class QFont;
class QPaintDevice;
class QTextCursor;
class QTextDocument;

// The drawings of the repeated division (the staircase, the table of divisions) on the working's page:
// each one object of the text, drawn in the page's font with its bars, rules, boxed digits and the
// arrow that reads the answer's digits, on the screen and on the printer alike.
namespace divisiondrawing {

// Where a drawing's cells stand, measured in font for a device (nullptr: the screen).
struct Geometry {
    QList<qreal> columns; // each column's left edge, then the right edge of the last
    QList<qreal> rows;    // each row's top, then the bottom of the last
    QSizeF size() const;
    QRectF cell(qsizetype row, qsizetype column) const;
};
// rows: the drawing's rows, its rule lines left out.
Geometry measure(const QList<workingtext::Line>& rows, const QFont& font, const QPaintDevice* device);

// Draws the document's drawings in ink. One a document, its child.
class Handler final : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)
public:
    Handler(QTextDocument* document, const QColor& ink);

    // Writes a drawing at cursor: lines, its rows and rule lines.
    void insert(QTextCursor& cursor, const QList<workingtext::Line>& lines);

    QSizeF intrinsicSize(QTextDocument* document, int position, const QTextFormat& format) override;
    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument* document, int position,
                    const QTextFormat& format) override;

private:
    const QList<workingtext::Line>& rowsOf(const QTextFormat& format) const;

    QColor m_ink;
    QList<QList<workingtext::Line>> m_drawings;
};

} // namespace divisiondrawing
