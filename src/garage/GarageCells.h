#pragma once

#include "garage/GarageFigures.h"
#include "records/RecordFiles.h"

#include <QIODevice>
#include <QString>

#include <vector>

namespace vantrel {

// The columns of the garage's table, as vantrel-cli garage lists them.
enum GarageColumn {
    GarageVehicle,
    GarageLastDate,
    GarageLastOdometer,
    GarageMilesThisYear,
    GarageMiles12Months,
    GarageCostThisYear,
    GarageCost12Months,
    GarageEconomy12Months,
    GarageCostPerMile,
    GarageNextReminder,
    GarageUrgency,
    GarageNote,
    GarageColumnCount
};

QString garageHeading(int column);

// Whether the column holds a figure, shown to the right.
bool garageFigureColumn(int column);

// The text of a row's cell: a row that cannot be read has its figures blank and says why in the
// Note column.
QString garageCellText(const GarageRow& row, int column);

// Whether `a` comes before `b` when sorted by `column` in ascending order, or descending when
// `descending`: figures and dates by their value, the urgency most urgent first, texts as people
// sort names. A blank cell comes last either way.
bool garageRowBefore(const GarageRow& a, const GarageRow& b, int column, bool descending);

// Writes `rows` in their order to `out` as CSV (RFC 4180, UTF-8, lines ending in CRLF): a row of
// the headings, then a row per vehicle with the texts of its cells.
FileStatus writeGarageCsv(const std::vector<GarageRow>& rows, QIODevice& out);

} // namespace vantrel
