#pragma once

class QWidget;

namespace vantrel {

// The header of the printable pages, at the top left of `client`: the program's picture
// (Image1), "Vantrel " (Label26) and "for Windows 95" below it (Label27).
void addPageHeader(QWidget* client);

// The window flags and white background of a printable page: a title bar that names the page
// but no buttons on it (the page's Exit closes it), no border to resize, not in the task bar.
void makePageWindow(QWidget& window, QWidget* client);

} // namespace vantrel
