/*
 * Prints a loaded form's client area as one page, or a report's own pages, through the print
 * dialog.
 */
#include "reports/PrintForm.h"

#include "reports/PagePainter.h"
#include "toolkit/Form.h"
#include "toolkit/Platform.h"

#include <QPrinter>

namespace vantrel {

void PrintForm(const Form& form) {
    // For a form that is not loaded nothing happens, not even the dialog.
    if (!form.isLoaded())
        return;
    PrintPages([&form](QPrinter& printer) { return printPage(*form.client(), printer); });
}

void PrintPages(const std::function<QString(QPrinter&)>& print) {
    QPrinter printer(QPrinter::HighResolution);
    if (!platform().choosePrinter(printer))
        return;
    SetMousePointer(PointerHourglass);
    const QString error = print(printer);
    SetMousePointer(PointerDefault);
    // An empty string from print means it printed.
    if (!error.isEmpty())
        MsgBox(error, MbCritical, QStringLiteral("Print"));
}

} // namespace vantrel
