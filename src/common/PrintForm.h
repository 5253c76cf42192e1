#pragma once

#include <QString>

#include <functional>

class QPrinter;

namespace vantrel {

class Form;

// Print of the page-like windows: the print dialog, then the window's client area as one page on
// the printer chosen, with the hourglass while it prints. Cancel prints nothing; a page that
// cannot be printed is reported in a message box. `name` names the printout and the PDF file first
// offered (see printoutName).
void PrintForm(const Form& form, const QString& name);

// Draws a report's pages onto the printer: before each new page it asks `goOn` whether to go on,
// and when told no it abandons the print and sets `cancelled`. Gives the reason when it could not
// print.
using PagePrint =
    std::function<QString(QPrinter& printer, const std::function<bool()>& goOn, bool& cancelled)>;

// The same steps for a report that draws its own pages: the print dialog, on the local paper and
// offering NAME.pdf in the documents folder, then `print` onto the printer chosen, with the
// hourglass and a progress window of the pages printed, whose Cancel stops the print. The windows
// go on answering between pages. One printout runs at a time: a print asked for while another
// runs only beeps.
void PrintPages(const QString& name, const PagePrint& print);

} // namespace vantrel
