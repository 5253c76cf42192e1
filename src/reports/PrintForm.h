#pragma once

namespace vantrel {

class Form;

// Print of the page-like windows: the print dialog, then the window's client area as one page on
// the printer chosen, with the hourglass while it prints. Cancel prints nothing; a page that
// cannot be printed is reported in a message box.
void PrintForm(const Form& form);

} // namespace vantrel
