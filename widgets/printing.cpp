// SPDX-License-Identifier: MIT
#include "printing.h"

#include "platform.h"
#include "texts.h"

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QPainter>
#include <QPalette>
#include <QPrinter>
#include <QTextDocument>

namespace printing {

namespace {

// The windows are laid out at 96 dots per inch, whatever the screen.
QFont inPoints(QFont font) {
    if (font.pixelSize() > 0)
        font.setPointSizeF(font.pixelSize() * 72.0 / 96.0);
    return font;
}

void printLines(QPrinter& printer, const QStringList& lines, const QFont& font) {
    QPainter painter;
    if (!painter.begin(&printer)) {
        const QString file = printer.outputFileName();
        throw platform::PlatformError(
            file.isEmpty() ? texts::fixed(texts::Text::CannotPrintOn).arg(printer.printerName())
                           : texts::fixed(texts::Text::CannotCreateFile).arg(file));
    }
    // Laid out for the printer itself, one page high, so that no line is cut at a page break.
    QTextDocument document;
    document.documentLayout()->setPaintDevice(&printer);
    document.setDefaultFont(inPoints(font));
    document.setPlainText(lines.join(u'\n'));
    const QSizeF page(printer.width(), printer.height());
    document.setPageSize(page);
    for (int i = 0; i < document.pageCount(); ++i) {
        if (i > 0)
            printer.newPage();
        const QRectF shown(QPointF(0, i * page.height()), page);
        painter.save();
        painter.translate(-shown.topLeft());
        // Paper is white whatever the screen's palette: drawContents would take the application's text
        // colour, which a dark palette makes light grey.
        QAbstractTextDocumentLayout::PaintContext context;
        context.palette.setColor(QPalette::Text, Qt::black);
        context.clip = shown;
        painter.setClipRect(shown);
        document.documentLayout()->draw(&painter, context);
        painter.restore();
    }
}

} // namespace

bool printDocument(QWidget* parent, const AskPrinter& ask, const QString& name, const QStringList& lines,
                   const QFont& font) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(name);
    // The print dialog's page setup can change the margins.
    printer.setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
    if (!ask(parent, printer))
        return false;
    printLines(printer, lines, font);
    return true;
}

} // namespace printing
