#pragma once

class QWidget;

namespace vantrel {

// The header of the printable pages, at the top left of `client`: the program's picture
// (Image1), "Vantrel " (Label26) and "for Windows 95" below it (Label27).
void addPageHeader(QWidget* client);

// The window flags and white background of a printable page: no border, no control box, not in
// the task bar.
void makePageWindow(QWidget& window, QWidget* client);

} // namespace vantrel
