/*
 * Prints a table as text onto a printer, laid out in design pixels (96 to the inch) and scaled to
 * the printer's resolution only when drawn. Pages holds the printable area in design pixels and
 * draws cells, rows and column headings. printTablePages draws the heading lines, then asks the
 * printout for its rows. Whenever the next row would pass the bottom of the page, it breaks to a
 * new page and repeats the column headings. Cancelling, a failed page and an error from the row
 * source each end the print in their own way.
 */
#include "common/TablePages.h"

#include "common/PagePainter.h"
#include "toolkit/Controls.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

#include <numeric>

namespace vantrel {

namespace {

// The page's measures are given in pixels of the screen's design, 96 to the inch.
constexpr qreal DesignDpi = 96.0;
// The heights of a table row, the title line and the other heading lines, in design pixels.
constexpr qreal Row = 14;
constexpr qreal TitleHeight = 24;
constexpr qreal LineHeight = 16;

QFont pageFont(qreal points, bool bold = false) {
    return fontOf({Qt::black, {}, bold, false, points, QStringLiteral("Arial")});
}

class Pages {
  public:
    // scale_ is device pixels per design pixel (12.5 at 1200 dpi); total_ is the sum of the
    // weights, which divides each weight into its share of the width.
    Pages(const TablePrintout& printout, QPainter& painter, QPrinter& printer)
        : printout_(printout), painter_(painter), scale_(printer.resolution() / DesignDpi),
          total_(std::accumulate(printout.weights.begin(), printout.weights.end(), 0.0)) {
        // The printable area is converted to design pixels: 6000 device pixels wide at 600 dpi,
        // divided by 6.25, gives 960.
        const QRect paint = printer.pageLayout().paintRectPixels(printer.resolution());
        width_ = paint.width() / scale_;
        height_ = paint.height() / scale_;
    }

    qreal width() const { return width_; }
    qreal height() const { return height_; }

    void text(const QRectF& place, const QString& text, Qt::Alignment alignment) {
        painter_.drawText(QRectF(place.x() * scale_, place.y() * scale_, place.width() * scale_,
                                 place.height() * scale_),
                          int(alignment) | Qt::TextSingleLine, text);
    }

    void row(const QStringList& texts, qreal top) {
        qreal left = 0;
        // Texts beyond the number of weights are not drawn, and a row with fewer texts leaves its
        // later cells empty.
        for (int c = 0; c < texts.size() && c < int(printout_.weights.size()); ++c) {
            // With weights 1, 2, 1 on a width of 960 the columns are 240, 480 and 240 wide; each
            // text is inset 2 on both sides.
            const qreal w = printout_.weights[std::size_t(c)] / total_ * width_;
            text({left + 2, top, w - 4, Row}, texts[c], printout_.alignment(c));
            left += w;
        }
    }

    // The column headings at `top`; gives the top below them.
    qreal headings(qreal top) {
        // Headings are bold, and the plain font is restored so the rows drawn after them are not.
        painter_.setFont(pageFont(7.5, true));
        row(printout_.columns, top);
        painter_.setFont(pageFont(7.5));
        return top + Row;
    }

  private:
    const TablePrintout& printout_;
    QPainter& painter_;
    qreal scale_;
    qreal total_;
    qreal width_ = 0;
    qreal height_ = 0;
};

} // namespace

QString printTablePages(const TablePrintout& printout, QPrinter& printer,
                        const std::function<bool()>& goOn, bool& cancelled) {
    cancelled = false;
    const QString failure = printFailure(printer, printout.what);
    // Set before begin, so even the first page is landscape.
    printer.setPageOrientation(QPageLayout::Landscape);
    QPainter painter;
    if (!painter.begin(&printer))
        return failure;
    Pages pages(printout, painter, printer);
    painter.setPen(Qt::black);
    qreal top = 0;
    // The first line is the title, 14 pt bold and 24 high; the others are 9 pt and 16 high. The
    // column headings follow after a further gap of 8.
    for (int i = 0; i < printout.heading.size(); ++i) {
        const bool title = i == 0;
        painter.setFont(pageFont(title ? 14 : 9, title));
        const qreal height = title ? TitleHeight : LineHeight;
        pages.text({0, top, pages.width(), height}, printout.heading[i],
                   Qt::AlignLeft | Qt::AlignVCenter);
        top += height;
    }
    top = pages.headings(top + 8);
    bool ok = true;
    const FileStatus printed = printout.rows([&](const QStringList& texts) {
        // A page is broken before a row that would not fit, and goOn is asked only then, so a
        // print that fits on one page never asks it.
        if (top + Row > pages.height()) {
            if (!goOn()) {
                cancelled = true;
                // This status stops the rows; its text is never used, because the cancelled check
                // comes first.
                return FileStatus{QStringLiteral("cancelled")};
            }
            if (!printer.newPage()) {
                ok = false;
                // Clearing ok marks the failure as the printer's, so the code below reports the
                // printer failure and not the rows' status.
                return FileStatus{failure};
            }
            top = pages.headings(0);
        }
        pages.row(texts, top);
        top += Row;
        return FileStatus{};
    });
    if (cancelled) {
        // Returns no reason, so nothing is reported for a print the user stopped.
        abandonPrint(painter, printer);
        return {};
    }
    // The row source failed by itself, for example in reading: its own reason is given, after the
    // painter is ended.
    if (!printed.ok() && ok) {
        painter.end();
        return printed.error;
    }
    // A failed end or a printer left in its error state also counts as a failed print.
    if (!painter.end() || !ok || printer.printerState() == QPrinter::Error)
        return failure;
    return {};
}

} // namespace vantrel
