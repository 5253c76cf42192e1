/*
 * Prints a form by drawing its widget tree onto a QPainter by hand. paintPage scales from the
 * 96-dpi design to the device. paintWidget clips to each widget, paints its background, frame and
 * label, then recurses into its visible children. printPage runs this between one begin and end
 * and turns a failure into a message naming the PDF file or the printer; abandonPrint stops a
 * print under way.
 */
#include "common/PagePainter.h"

#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QPrinter>

namespace vantrel {

namespace {

// Logical dots per inch of the design: fifteen twips to a pixel.
constexpr qreal DesignDpi = 96.0;

// The widget's font, sized so that after the painter's scaling it keeps its point size.
QFont deviceFont(const QWidget& widget, const QPainter& painter) {
    QFont font = widget.font();
    // The painter is scaled by device dpi over 96, so the point size is scaled by the inverse: at
    // 600 dpi a 9 pt font is set to 1.44 pt and drawn at 9 pt. Pixel-sized fonts are left alone.
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * DesignDpi / painter.device()->logicalDpiY());
    return font;
}

void paintFrame(const QFrame& frame, QPainter& painter, const QRect& place) {
    if (frame.frameShape() == QFrame::NoFrame || frame.frameWidth() == 0)
        return;
    const QColor colour = frame.frameShape() == QFrame::Box
                              ? frame.palette().color(QPalette::WindowText)
                              : frame.palette().color(QPalette::Dark);
    painter.setPen(QPen(colour, frame.lineWidth(), Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    // Inset by half the pen width so the whole stroke falls inside the widget's clip.
    const qreal inset = frame.lineWidth() / 2.0;
    painter.drawRect(QRectF(place).adjusted(inset, inset, -inset, -inset));
}

// The rectangle a label lays its text out in: inside its frame, margin and indent.
QRect textArea(const QLabel& label, const QRect& place, const QFont& font) {
    QRect area = label.contentsRect().translated(place.topLeft());
    area.adjust(label.margin(), label.margin(), -label.margin(), -label.margin());
    int indent = label.indent();
    if (indent < 0)
        indent = label.frameWidth() > 0 ? QFontMetrics(font).horizontalAdvance(u'x') / 2 : 0;
    const Qt::Alignment align = label.alignment();
    // The indent applies only on the side the text is aligned to; centred text gets none.
    if (align & Qt::AlignLeft)
        area.setLeft(area.left() + indent);
    else if (align & Qt::AlignRight)
        area.setRight(area.right() - indent);
    if (align & Qt::AlignTop)
        area.setTop(area.top() + indent);
    else if (align & Qt::AlignBottom)
        area.setBottom(area.bottom() - indent);
    return area;
}

void paintLabel(const QLabel& label, QPainter& painter, const QRect& place) {
    const QPixmap picture = label.pixmap();
    if (!picture.isNull()) {
        const QRect area = label.contentsRect().translated(place.topLeft());
        QRect target = area;
        // Unscaled pictures keep their natural size, centred in the contents.
        if (!label.hasScaledContents()) {
            target = QRect(QPoint(), picture.deviceIndependentSize().toSize());
            target.moveCenter(area.center());
        }
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(target, picture);
        return;
    }
    if (label.text().isEmpty())
        return;
    painter.setFont(deviceFont(label, painter));
    painter.setPen(label.palette().color(QPalette::WindowText));
    int flags = static_cast<int>(label.alignment());
    if (label.wordWrap())
        flags |= Qt::TextWordWrap;
    // The layout uses the label's own font, since the rectangle is in unscaled design units.
    painter.drawText(textArea(label, place, label.font()), flags, label.text());
}

void paintWidget(const QWidget& widget, QPainter& painter, const QPoint& origin) {
    const QRect place(origin, widget.size());
    painter.save();
    // Intersecting with the parent's clip keeps a child from painting outside its parent; save and
    // restore undo the clip for the siblings.
    painter.setClipRect(place, Qt::IntersectClip);
    if (widget.autoFillBackground())
        painter.fillRect(place, widget.palette().color(widget.backgroundRole()));
    if (const auto* frame = qobject_cast<const QFrame*>(&widget))
        paintFrame(*frame, painter, place);
    if (const auto* label = qobject_cast<const QLabel*>(&widget))
        paintLabel(*label, painter, place);
    for (const QObject* child : widget.children()) {
        const auto* control = qobject_cast<const QWidget*>(child);
        // Top-level windows and hidden children are not painted.
        if (control && !control->isWindow() && !control->isHidden())
            paintWidget(*control, painter, origin + control->pos());
    }
    painter.restore();
}

} // namespace

void paintPage(const QWidget& client, QPainter& painter) {
    const QPaintDevice* device = painter.device();
    painter.save();
    painter.scale(device->logicalDpiX() / DesignDpi, device->logicalDpiY() / DesignDpi);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    paintWidget(client, painter, QPoint());
    painter.restore();
}

void abandonPrint(QPainter& painter, QPrinter& printer) {
    // When abort fails, the painter is ended and any output file removed.
    if (printer.abort())
        return;
    painter.end();
    if (!printer.outputFileName().isEmpty())
        QFile::remove(printer.outputFileName());
}

QString printFailure(const QPrinter& printer, const QString& what) {
    // A PDF names its file, any other output its printer.
    const QString where = printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName()
                                                                        : printer.printerName();
    return QStringLiteral("The %1 could not be printed to %2.").arg(what, where);
}

QString printPage(const QWidget& client, QPrinter& printer) {
    const QString failure = printFailure(printer, QStringLiteral("page"));
    QPainter painter;
    if (!painter.begin(&printer))
        return failure;
    paintPage(client, painter);
    // Either a failed end or the printer's error state counts as failure; success is an empty
    // string.
    if (!painter.end() || printer.printerState() == QPrinter::Error)
        return failure;
    return {};
}

} // namespace vantrel
