#include "reports/EconomyPage.h"

#include "common/PagePainter.h"
#include "reports/FillTableModel.h"
#include "toolkit/Controls.h"

#include <QChart>
#include <QCoreApplication>
#include <QGraphicsScene>
#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <numeric>

namespace vantrel {

namespace {

// The page's measures are given in pixels of the screen's design, 96 to the inch.
constexpr qreal DesignDpi = 96.0;
constexpr qreal Gap = 12;
constexpr qreal ChartHeight = 260;

QFont pageFont(qreal points, bool bold = false) {
    return fontOf({Qt::black, {}, bold, false, points, QStringLiteral("Arial")});
}

// Draws `chart` over `place`, keeping its shape; it is put into a graphics scene of its own while
// it is drawn and taken out again.
void drawChart(QPainter& painter, QChart* chart, const QRectF& place) {
    if (!chart)
        return;
    QGraphicsScene scene;
    scene.addItem(chart);
    // The chart lays out its axes, series and legend when the scene's posted events come.
    QCoreApplication::sendPostedEvents();
    scene.render(&painter, place, chart->sceneBoundingRect(), Qt::KeepAspectRatio);
    scene.removeItem(chart);
}

// The table's columns, each as wide as its heading asks and the date's at least; the note takes
// three times the most.
std::vector<qreal> columnWidths(const QStringList& headings, qreal width) {
    std::vector<qreal> weights;
    for (const QString& heading : headings)
        weights.push_back(std::max<qreal>(heading.size(), 10));
    weights.back() *= 3;
    const qreal total = std::accumulate(weights.begin(), weights.end(), 0.0);
    for (qreal& w : weights)
        w = w / total * width;
    return weights;
}

class Pages {
  public:
    Pages(QPainter& painter, QPrinter& printer, qreal scale, const std::function<bool()>& goOn)
        : painter_(painter), printer_(printer), scale_(scale), goOn_(goOn),
          height_(printer.pageLayout().paintRectPixels(printer.resolution()).height() / scale) {}

    // Starts a new page when `needed` does not fit under `top`, unless told not to go on; gives
    // the top to draw at.
    qreal room(qreal top, qreal needed, bool& ok) {
        if (top + needed <= height_)
            return top;
        if (ok && !goOn_()) {
            cancelled_ = true;
            ok = false;
        }
        ok = ok && printer_.newPage();
        return 0;
    }

    bool cancelled() const { return cancelled_; }

    QRectF device(const QRectF& place) const {
        return {place.x() * scale_, place.y() * scale_, place.width() * scale_,
                place.height() * scale_};
    }

    QPainter& painter() { return painter_; }

  private:
    QPainter& painter_;
    QPrinter& printer_;
    qreal scale_;
    const std::function<bool()>& goOn_;
    qreal height_;
    bool cancelled_ = false;
};

void drawText(Pages& pages, const QRectF& place, const QString& text, int flags) {
    pages.painter().drawText(pages.device(place), flags | Qt::TextSingleLine, text);
}

// The figures in two columns of `columnWidth` under the charts, from `top`; gives the top below
// them.
qreal drawFigures(Pages& pages, const std::vector<std::pair<QString, QString>>& figures, qreal top,
                  qreal columnWidth) {
    pages.painter().setPen(Qt::black);
    pages.painter().setFont(pageFont(9));
    const qreal line = 16;
    const std::size_t half = (figures.size() + 1) / 2;
    for (std::size_t i = 0; i < figures.size(); ++i) {
        const auto& [caption, text] = figures[i];
        const qreal left = i < half ? 0 : columnWidth + Gap;
        const qreal y = top + static_cast<qreal>(i < half ? i : i - half) * line;
        drawText(pages, {left, y, columnWidth * 0.5, line}, caption, Qt::AlignLeft);
        drawText(pages, {left + columnWidth * 0.5, y, columnWidth * 0.45, line}, text,
                 Qt::AlignRight);
    }
    return top + static_cast<qreal>(half) * line + Gap;
}

// The table of fills from `top`, over as many pages as it takes, its headings at the top of each;
// `ok` turns false when a new page could not be started.
void drawFillTable(Pages& pages, const FillTableModel& fills, qreal width, qreal top, bool& ok) {
    const QStringList& headings = fills.headings();
    const std::vector<qreal> widths = columnWidths(headings, width);
    const qreal row = 14;
    const auto drawRow = [&](const QStringList& texts, qreal y) {
        qreal left = 0;
        for (int c = 0; c < texts.size(); ++c) {
            drawText(pages, {left + 2, y, widths[static_cast<std::size_t>(c)] - 4, row}, texts[c],
                     fills.alignmentOf(c));
            left += widths[static_cast<std::size_t>(c)];
        }
    };
    // Gives the top below the headings.
    const auto drawHeadings = [&](qreal y) {
        pages.painter().setFont(pageFont(7.5, true));
        drawRow(headings, y);
        pages.painter().setFont(pageFont(7.5));
        return y + row;
    };
    top = drawHeadings(pages.room(top, 2 * row, ok));
    for (int r = 0; r < fills.rowCount() && ok; ++r) {
        const qreal was = top;
        top = pages.room(top, row, ok);
        if (top < was)
            top = drawHeadings(top);
        drawRow(fills.rowTexts(r), top);
        top += row;
    }
}

} // namespace

QString printEconomyPages(const EconomyPrintout& printout, QPrinter& printer,
                          const std::function<bool()>& goOn, bool& cancelled) {
    cancelled = false;
    const QString failure = printFailure(printer, QStringLiteral("report"));
    QPainter painter;
    if (!painter.begin(&printer))
        return failure;
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal scale = printer.resolution() / DesignDpi;
    const qreal width = printer.pageLayout().paintRectPixels(printer.resolution()).width() / scale;
    Pages pages(painter, printer, scale, goOn);
    bool ok = true;

    painter.setPen(Qt::black);
    painter.setFont(pageFont(14, true));
    qreal top = 0;
    drawText(pages, {0, top, width, 28}, printout.title, Qt::AlignLeft | Qt::AlignVCenter);
    top += 28 + Gap;

    const qreal chartWidth = (width - Gap) / 2;
    drawChart(painter, printout.economy.get(), pages.device({0, top, chartWidth, ChartHeight}));
    drawChart(painter, printout.costs.get(),
              pages.device({chartWidth + Gap, top, chartWidth, ChartHeight}));
    top += ChartHeight + Gap;

    top = drawFigures(pages, printout.figures, top, chartWidth);
    if (printout.fills)
        drawFillTable(pages, *printout.fills, width, top, ok);
    if (pages.cancelled()) {
        cancelled = true;
        abandonPrint(painter, printer);
        return {};
    }
    if (!painter.end() || !ok || printer.printerState() == QPrinter::Error)
        return failure;
    return {};
}

} // namespace vantrel
