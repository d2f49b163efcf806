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
#include <QTextFrame>

#include <cmath>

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

// What the document's root frame holds, a block or a table, and where it stands.
struct Item {
    QTextBlock block;            // invalid for a table
    QTextFrame* frame = nullptr; // the table
    QRectF rect;
};

QList<Item> itemsOf(QTextDocument& document) {
    QAbstractTextDocumentLayout* layout = document.documentLayout();
    QList<Item> items;
    for (auto it = document.rootFrame()->begin(); !it.atEnd(); ++it) {
        if (QTextFrame* frame = it.currentFrame())
            items.append({QTextBlock(), frame, layout->frameBoundingRect(frame)});
        else
            items.append({it.currentBlock(), nullptr, layout->blockBoundingRect(it.currentBlock())});
    }
    return items;
}

bool startsPart(const Item& item) {
    return item.block.isValid() && item.block.blockFormat().boolProperty(kStartsPart);
}

// Moves a block or a table to the top of the next page.
void breakBefore(const Item& item) {
    if (item.frame) {
        QTextFrameFormat format = item.frame->frameFormat();
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        item.frame->setFrameFormat(format);
        return;
    }
    QTextCursor cursor(item.block);
    QTextBlockFormat format = item.block.blockFormat();
    format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    cursor.setBlockFormat(format);
}

// Every part that fits on a page kept on one: a part that a page's end would cut begins on the next
// page. A longer part breaks between its blocks, a block moved whole to the next page.
void keepPartsWhole(QTextDocument& document, qreal pageHeight) {
    // The room for text on a page: the page less the document's margins.
    const qreal room = pageHeight - 2 * document.documentMargin();
    const auto pageOf = [pageHeight](qreal y) { return static_cast<int>(std::floor(y / pageHeight)); };
    const auto cut = [&](const QRectF& rect) { return pageOf(rect.top()) != pageOf(rect.bottom() - 1); };
    QList<Item> items = itemsOf(document);
    for (qsizetype start = 0; start < items.size();) {
        qsizetype end = start + 1;
        while (end < items.size() && !startsPart(items[end]))
            ++end;
        const QRectF part(items[start].rect.topLeft(),
                          QPointF(items[start].rect.right(), items[end - 1].rect.bottom()));
        if (part.height() <= room) {
            if (cut(part) && start > 0) {
                breakBefore(items[start]);
                items = itemsOf(document);
            }
        } else {
            for (qsizetype i = start; i < end; ++i)
                if (cut(items[i].rect) && items[i].rect.height() <= room && i > 0) {
                    breakBefore(items[i]);
                    items = itemsOf(document);
                }
        }
        start = end;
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
    keepPartsWhole(document, page.height());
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
