#pragma once

#include <QColor>
#include <QPalette>

class QWidget;

// The colours the windows are drawn in.
namespace vantrel::colour {

inline const QColor Red(192, 0, 0);
inline const QColor Blue(0, 0, 192);
inline const QColor LightGrey(192, 192, 192);
inline const QColor Yellow(255, 255, 0);
inline const QColor LightYellow(255, 255, 192);
// The face of the windows drawn without a colour of their own.
inline const QColor Face(240, 240, 240);

// The whole palette of a window drawn in the design's colours on `background`: each background
// with the text that goes on it, buttons, boxes, selection, tips and the greyed text of what is
// disabled, the same in every state of the window, whatever the desktop's theme.
QPalette designPalette(const QColor& background);

// Makes `window` keep the design's colours on every desktop theme, `client` filled with
// `background`.
void keepDesignColours(QWidget& window, QWidget* client, const QColor& background);

} // namespace vantrel::colour
