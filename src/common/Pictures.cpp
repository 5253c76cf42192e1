/*
 * Paints the program's pictures into transparent pixmaps of the size asked for, each drawn with
 * antialiasing in a small box of design units that a scale stretches over the pixmap. The car is
 * drawn in a 100 × 50 box scaled evenly and centred, while the pump and the spanner fill a 40 × 40
 * box scaled separately along each axis, so a size that is not square stretches them. The program
 * picture sets a car picture on a yellow disc, and the icon gathers that picture at several square
 * sizes.
 */
#include "common/Pictures.h"

#include <QPainter>
#include <QPainterPath>

namespace vantrel {

namespace {

// Each picture starts fully transparent, so only what is painted covers whatever it is later drawn
// over.
QPixmap blank(QSize size) {
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

// Draws a car into a 100 × 50 unit box.
void drawCar(QPainter& p, const QColor& body) {
    // The body outline runs from the lower left corner over the roof to the lower right and closes
    // along the bottom at y 36; the quadratic curves round the corners, and the pen is a darker
    // shade of the body colour.
    QPainterPath shape;
    shape.moveTo(4, 36);
    shape.lineTo(4, 26);
    shape.quadTo(6, 21, 16, 20);
    shape.lineTo(30, 19);
    shape.lineTo(40, 8);
    shape.quadTo(42, 6, 47, 6);
    shape.lineTo(68, 6);
    shape.quadTo(72, 6, 75, 9);
    shape.lineTo(84, 19);
    shape.quadTo(96, 21, 97, 28);
    shape.lineTo(97, 36);
    shape.closeSubpath();
    p.setPen(QPen(body.darker(160), 1.5));
    p.setBrush(body);
    p.drawPath(shape);

    // Both windows are closed subpaths of one path, so a single call fills and strokes the pair.
    QPainterPath glass;
    glass.moveTo(34, 19);
    glass.lineTo(42, 10);
    glass.lineTo(56, 10);
    glass.lineTo(56, 19);
    glass.closeSubpath();
    glass.moveTo(60, 19);
    glass.lineTo(60, 10);
    glass.lineTo(70, 10);
    glass.lineTo(79, 19);
    glass.closeSubpath();
    p.setPen(QPen(QColor(40, 60, 90), 1));
    p.setBrush(QColor(170, 210, 240));
    p.drawPath(glass);

    p.setPen(QPen(Qt::black, 1));
    // Each wheel is centred at y 37, below the body's bottom edge: a dark tyre of radius 9, then a
    // grey hub of radius 4. The brush is set again on each pass because the hub leaves it grey.
    for (const qreal x : {24.0, 78.0}) {
        p.setBrush(QColor(30, 30, 30));
        p.drawEllipse(QPointF(x, 37), 9, 9);
        p.setBrush(QColor(200, 200, 200));
        p.drawEllipse(QPointF(x, 37), 4, 4);
    }
    // A small lamp at the right end of the body, drawn with the black pen still set from the
    // wheels.
    p.setBrush(QColor(255, 240, 150));
    p.drawRect(QRectF(93, 24, 4, 3));
}

} // namespace

QPixmap carPicture(QSize size, const QColor& body) {
    QPixmap pixmap = blank(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The smaller ratio keeps the 2:1 shape: for 200 × 50 the scale is min(2, 1) = 1, so the car
    // is 100 wide and is shifted 50 across to centre it, and 0 down.
    const qreal scale = std::min(size.width() / 100.0, size.height() / 50.0);
    p.translate((size.width() - 100 * scale) / 2, (size.height() - 50 * scale) / 2);
    p.scale(scale, scale);
    drawCar(p, body);
    return pixmap;
}

QPixmap fuelPumpPicture(QSize size) {
    QPixmap pixmap = blank(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Each axis is scaled on its own, so 40 × 80 gives scales 1 and 2 and the pump is stretched
    // upright.
    p.scale(size.width() / 40.0, size.height() / 40.0);
    p.setPen(QPen(QColor(90, 0, 0), 1));
    p.setBrush(QColor(200, 30, 30));
    p.drawRoundedRect(QRectF(8, 6, 16, 30), 2, 2);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(11, 9, 10, 8));
    p.setPen(QPen(Qt::black, 2));
    p.setBrush(Qt::NoBrush);
    QPainterPath hose;
    hose.moveTo(24, 12);
    hose.cubicTo(34, 12, 34, 26, 30, 30);
    p.drawPath(hose);
    p.drawLine(QPointF(28, 30), QPointF(33, 30));
    return pixmap;
}

QPixmap spannerPicture(QSize size) {
    QPixmap pixmap = blank(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size.width() / 40.0, size.height() / 40.0);
    // Moving the origin to the box's centre before rotating turns the spanner about that centre;
    // in Qt's downward y the negative angle tilts it 45 degrees anticlockwise.
    p.translate(20, 20);
    p.rotate(-45);
    p.setPen(QPen(QColor(60, 60, 70), 1));
    p.setBrush(QColor(150, 155, 165));
    p.drawRoundedRect(QRectF(-3, -12, 6, 26), 2, 2);
    QPainterPath head;
    head.addEllipse(QPointF(0, -14), 7, 7);
    QPainterPath jaw;
    jaw.addRect(QRectF(-2.5, -22, 5, 9));
    // The head disc spans y −21 to −7 and the rectangle spans −22 to −13, so subtracting it cuts
    // the open jaw out of the upper half of the head.
    p.drawPath(head.subtracted(jaw));
    return pixmap;
}

// The picture is drawn at the given opacity onto a transparent pixmap of the same size, so only
// its alpha is lowered.
QPixmap faded(const QPixmap& picture, qreal opacity) {
    QPixmap result = blank(picture.size());
    QPainter p(&result);
    p.setOpacity(opacity);
    p.drawPixmap(0, 0, picture);
    return result;
}

QPixmap programPicture(QSize size) {
    QPixmap pixmap = blank(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(160, 120, 0), 1));
    p.setBrush(QColor(255, 220, 70));
    // Insetting the disc by half a pixel keeps the 1-pixel stroke inside the pixmap.
    p.drawEllipse(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1));
    // The car takes the middle three quarters of the width and half the height: at 64 it is 48 ×
    // 32 at (8, 16). It is painted at that same size, so drawPixmap does not rescale it.
    p.drawPixmap(
        QRect(size.width() / 8, size.height() / 4, size.width() * 3 / 4, size.height() / 2),
        carPicture(QSize(size.width() * 3 / 4, size.height() / 2), QColor(200, 20, 20)));
    return pixmap;
}

QIcon programIcon() {
    QIcon icon;
    // QIcon picks the pixmap nearest the size it is shown at, so each size is painted separately
    // instead of being scaled from one.
    for (const int side : {16, 32, 48, 64, 128})
        icon.addPixmap(programPicture(QSize(side, side)));
    return icon;
}

} // namespace vantrel
