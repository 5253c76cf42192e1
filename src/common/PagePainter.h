#pragma once

#include <QString>

class QPainter;
class QPrinter;
class QWidget;

namespace vantrel {

// Draws a window's client area from its controls rather than from its image on the screen, so
// that a page is as sharp as the device allows and its text stays text: each background, frame
// and line, each picture, and each label's text in its font, colour and alignment at its place.
// One screen pixel of the design (fifteen twips) is drawn as 1/96 inch at the device's resolution.
void paintPage(const QWidget& client, QPainter& painter);

// "The WHAT could not be printed to PRINTER." (or to the PDF file printed into).
QString printFailure(const QPrinter& printer, const QString& what);

// Abandons the print begun by `painter` on `printer`: the printer's job is aborted, and where the
// printer cannot abort (printing into a PDF file) the file it began is removed.
void abandonPrint(QPainter& painter, QPrinter& printer);

// Prints the client area as one page on `printer`, at its size on the screen. Gives the reason
// when the page could not be printed.
QString printPage(const QWidget& client, QPrinter& printer);

} // namespace vantrel
