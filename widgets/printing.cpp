// SPDX-License-Identifier: MIT
#include "printing.h"

#include "platform.h"
#include "texts.h"

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QPainter>
#include <QPalette>
#include <QPrinter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace printing {

namespace {

// The windows are laid out at 96 dots per inch, whatever the screen.
QFont inPoints(QFont font) {
    if (font.pixelSize() > 0)
        font.setPointSizeF(font.pixelSize() * 72.0 / 96.0);
    return font;
}

// Every font of the document in points, as the windows show them.
void fontsInPoints(QTextDocument& document) {
    document.setDefaultFont(inPoints(document.defaultFont()));
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            QTextCharFormat format = fragment.charFormat();
            if (format.font().pixelSize() <= 0)
                continue;
            format.setFontPointSize(format.font().pixelSize() * 72.0 / 96.0);
            QTextCursor cursor(&document);
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            cursor.setCharFormat(format);
        }
}

void printOn(QPrinter& printer, QTextDocument& document) {
    QPainter painter;
    if (!painter.begin(&printer)) {
        const QString file = printer.outputFileName();
        throw platform::PlatformError(
            file.isEmpty() ? texts::fixed(texts::Text::CannotPrintOn).arg(printer.printerName())
                           : texts::fixed(texts::Text::CannotCreateFile).arg(file));
    }
    // Laid out for the printer itself, one page high, so that no line is cut at a page break.
    document.documentLayout()->setPaintDevice(&printer);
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

void printLines(QPrinter& printer, const QStringList& lines, const QFont& font) {
    QTextDocument document;
    document.setDefaultFont(inPoints(font));
    document.setPlainText(lines.join(u'\n'));
    printOn(printer, document);
}

// The printer set up for name and asked for; false when the user cancelled.
bool askFor(QPrinter& printer, QWidget* parent, const AskPrinter& ask, const QString& name) {
    printer.setDocName(name);
    // The print dialog's page setup can change the margins.
    printer.setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
    return ask(parent, printer);
}

} // namespace

bool printDocument(QWidget* parent, const AskPrinter& ask, const QString& name, const QStringList& lines,
                   const QFont& font) {
    QPrinter printer(QPrinter::HighResolution);
    if (!askFor(printer, parent, ask, name))
        return false;
    printLines(printer, lines, font);
    return true;
}

bool printDocument(QWidget* parent, const AskPrinter& ask, const QString& name, QTextDocument& document) {
    QPrinter printer(QPrinter::HighResolution);
    if (!askFor(printer, parent, ask, name))
        return false;
    fontsInPoints(document);
    printOn(printer, document);
    return true;
}

} // namespace printing
