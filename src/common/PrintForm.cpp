/*
 * Runs one print around a drawing step: it refuses a second print while one is running, lets the
 * user choose a printer, shows the hourglass and a progress window while the step draws, and
 * reports the step's failure. PrintForm supplies a one-page step that ignores goOn and cancelled.
 */
#include "common/PrintForm.h"

#include "common/PagePainter.h"
#include "toolkit/Form.h"
#include "toolkit/Platform.h"
#include "toolkit/PrintSetup.h"

#include <QCoreApplication>
#include <QPrinter>
#include <QScopedValueRollback>

namespace vantrel {

namespace {

// Stays set for the whole print, including while processEvents lets other windows ask for another
// print.
bool gPrinting = false;

} // namespace

void PrintForm(const Form& form, const QString& name) {
    if (!form.isLoaded())
        return;
    PrintPages(name, [&form](QPrinter& printer, const std::function<bool()>&, bool&) {
        return printPage(*form.client(), printer);
    });
}

void PrintPages(const QString& name, const PagePrint& print) {
    if (gPrinting) {
        platform().beep();
        return;
    }
    // The rollback puts the flag back to false on every return, including when the printer dialog
    // is cancelled.
    const QScopedValueRollback printing(gPrinting, true);
    QPrinter printer(QPrinter::HighResolution);
    setUpPrinter(printer, name);
    if (!platform().choosePrinter(printer, printFilePath(name)))
        return;
    const QString title = QStringLiteral("Print");
    SetMousePointer(PointerHourglass);
    int pagesDone = 0;
    // Counts pages and lets events run; its answer is the progress window's, which the drawing
    // step takes as whether to go on.
    const auto goOn = [&] {
        ++pagesDone;
        QCoreApplication::processEvents();
        const QString done =
            pagesDone == 1 ? QStringLiteral("1 page") : QStringLiteral("%1 pages").arg(pagesDone);
        return platform().showProgress(title,
                                       QStringLiteral("Printing %1: %2 printed.").arg(name, done));
    };
    bool cancelled = false;
    const QString error = print(printer, goOn, cancelled);
    platform().endProgress();
    SetMousePointer(PointerDefault);
    // A cancelled print returns no message, and even if it did, none would be shown.
    if (!error.isEmpty() && !cancelled)
        MsgBox(error, MbCritical, title);
}

} // namespace vantrel
