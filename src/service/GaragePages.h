#pragma once

#include "garage/GarageFigures.h"

#include <QDate>
#include <QString>

#include <functional>
#include <vector>

class QPrinter;

namespace vantrel {

// Prints the garage's `rows` in the order given onto `printer`, as the service history is printed:
// the title "Garage" and how many vehicles with the day their figures were reckoned for, then the
// table with the window's column headings on each page and a row that cannot be read saying why
// in its Note. `goOn` and `cancelled` as for printTablePages. Gives the reason when it could not be
// printed.
QString printGaragePages(const std::vector<GarageRow>& rows, const QDate& reckoned,
                         QPrinter& printer, const std::function<bool()>& goOn, bool& cancelled);

} // namespace vantrel
