#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>

namespace vantrel {

// The program's own drawings, painted at the size they are shown.

// A side view of a car in the given body colour.
QPixmap carPicture(QSize size, const QColor& body);
// A fuel pump, for decoration.
QPixmap fuelPumpPicture(QSize size);
// A spanner, for decoration.
QPixmap spannerPicture(QSize size);
// The same picture drawn faintly, for a background.
QPixmap faded(const QPixmap& picture, qreal opacity);
// The program's icon: a red car on a yellow disc.
QIcon programIcon();
QPixmap programPicture(QSize size);

} // namespace vantrel
