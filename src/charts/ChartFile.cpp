#include "charts/ChartFile.h"

#include <QApplication>
#include <QChart>
#include <QFileDevice>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

namespace vantrel {

namespace {

// Pixels of the drawing per inch: those of a screen at 100 %, so that the chart's texts take the
// room its layout gave them.
constexpr int DrawingDpi = 96;
// A PNG has two pixels for each pixel of the drawing, to stay sharp when zoomed.
constexpr qreal PngScale = 2;

FileStatus cannotWrite(const QIODevice& out, const QString& reason) {
    const auto* file = qobject_cast<const QFileDevice*>(&out);
    const QString name = file != nullptr && !file->fileName().isEmpty()
                             ? QFileInfo(file->fileName()).fileName()
                             : QStringLiteral("the output");
    return {QStringLiteral("Cannot write %1: %2").arg(name, reason)};
}

FileStatus failedWrite(const QIODevice& out) {
    return cannotWrite(out,
                       out.errorString().isEmpty() ? QStringLiteral("failed") : out.errorString());
}

// Draws the scene onto `device` over `place`; the painter is ended so that the file is complete.
bool render(QGraphicsScene& scene, QPaintDevice& device, const QRectF& place) {
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    scene.render(&painter, place, place);
    return painter.end();
}

FileStatus drawSvg(QGraphicsScene& scene, const QString& title, QSize size, QIODevice& out) {
    QSvgGenerator svg;
    svg.setOutputDevice(&out);
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setResolution(DrawingDpi);
    svg.setTitle(title);
    return render(scene, svg, QRectF(QPointF(0, 0), size)) ? FileStatus{} : failedWrite(out);
}

FileStatus drawPng(QGraphicsScene& scene, QSize size, QIODevice& out) {
    QImage image(size * PngScale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(PngScale);
    const int dotsPerMetre = qRound(DrawingDpi * PngScale / 0.0254);
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    image.fill(Qt::white);
    if (!render(scene, image, QRectF(QPointF(0, 0), size)))
        return cannotWrite(out, QStringLiteral("the picture cannot be drawn"));
    return image.save(&out, "PNG") ? FileStatus{} : failedWrite(out);
}

FileStatus drawPdf(QGraphicsScene& scene, const QString& title, QSize size, QIODevice& out) {
    QPdfWriter pdf(&out);
    pdf.setResolution(DrawingDpi);
    pdf.setPageSize(QPageSize(QSizeF(size) * 72.0 / DrawingDpi, QPageSize::Point, QString(),
                              QPageSize::ExactMatch));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    pdf.setTitle(title);
    pdf.setCreator(QStringLiteral("Vantrel"));
    return render(scene, pdf, QRectF(QPointF(0, 0), size)) ? FileStatus{} : failedWrite(out);
}

} // namespace

bool canDrawCharts() {
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

FileStatus drawChartFile(QChart& chart, ChartFormat format, QIODevice& out, QSize size) {
    QGraphicsScene scene;
    scene.addItem(&chart);
    chart.setGeometry(QRectF(QPointF(0, 0), size));
    scene.setSceneRect(QRectF(QPointF(0, 0), size));
    // The chart lays out its axes, series and legend when the scene's posted events come.
    QCoreApplication::sendPostedEvents();
    FileStatus status;
    switch (format) {
    case ChartFormat::Svg:
        status = drawSvg(scene, chart.title(), size, out);
        break;
    case ChartFormat::Png:
        status = drawPng(scene, size, out);
        break;
    case ChartFormat::Pdf:
        status = drawPdf(scene, chart.title(), size, out);
        break;
    }
    scene.removeItem(&chart);
    return status;
}

} // namespace vantrel
