#pragma once

#include <QLocale>
#include <QPageSize>
#include <QString>

class QPrinter;

namespace vantrel {

// The paper a page is printed on unless the person chooses another: Letter where the locale
// measures in US units, A4 elsewhere.
QPageSize::PageSizeId localPageSize(const QLocale& locale = QLocale());

// The name of a printout, "VEHICLE – REPORT", or the report's alone without a vehicle; made fit to
// be a file's name in a folder: no folder separators or control characters, no leading dots.
QString printoutName(const QString& vehicle, const QString& report);

// The PDF file a printout named `name` is first offered: NAME.pdf in the documents folder, or in
// the home folder where there is none.
QString printFilePath(const QString& name);

// Sets `printer` up for the printout named `name`: its document name and the local paper.
void setUpPrinter(QPrinter& printer, const QString& name);

} // namespace vantrel
