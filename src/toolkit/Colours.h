#pragma once

#include <QColor>

// The colours the windows are drawn in.
namespace vantrel::colour {

inline const QColor Red(192, 0, 0);
inline const QColor Blue(0, 0, 192);
inline const QColor LightGrey(192, 192, 192);
inline const QColor Yellow(255, 255, 0);
inline const QColor LightYellow(255, 255, 192);

} // namespace vantrel::colour
