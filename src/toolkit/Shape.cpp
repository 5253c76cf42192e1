/*
 * A passive rectangle widget: mouse events pass through it to what lies beneath. paintEvent draws
 * it antialiased, and fills it only when the fill colour is valid.
 */
#include "toolkit/Shape.h"

#include <QPainter>

namespace vantrel {

Shape::Shape(QWidget* parent, const char* name, bool rounded, const QColor& border,
             const QColor& fill)
    : QWidget(parent), rounded_(rounded), border_(border), fill_(fill) {
    setObjectName(QString::fromLatin1(name));
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Shape::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(border_, 1));
    painter.setBrush(fill_.isValid() ? QBrush(fill_) : Qt::NoBrush);
    const QRectF area = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // For an 81×41 widget, the inset area is 80×40 and the rounded radius is 40/8 = 5.
    const qreal radius = rounded_ ? std::min(area.width(), area.height()) / 8 : 0;
    painter.drawRoundedRect(area, radius, radius);
}

} // namespace vantrel
