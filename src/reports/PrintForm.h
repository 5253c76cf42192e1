#pragma once

#include <QString>

#include <functional>

class QPrinter;

namespace vantrel {

class Form;

// Print of the page-like windows: the print dialog, then the window's client area as one page on
// the printer chosen, with the hourglass while it prints. Cancel prints nothing; a page that
// cannot be printed is reported in a message box.
void PrintForm(const Form& form);

// The same steps for a report that draws its own pages: the print dialog, then `print` onto the
// printer chosen with the hourglass showing; `print` gives the reason when it could not print.
void PrintPages(const std::function<QString(QPrinter&)>& print);

} // namespace vantrel
