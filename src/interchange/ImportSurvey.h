#pragma once

#include "interchange/CsvReader.h"
#include "interchange/ImportReading.h"
#include "interchange/ImportRows.h"

#include <functional>

namespace vantrel {

// Reads every row of a file from its header on, calling `take` with each until it returns false.
using RowSource = std::function<CsvError(const std::function<bool(const CsvRow&)>&)>;

// Decides how the rows of another tracker's file are read, from all its rows (of the Fuelly car
// `car` when one is named): the decimal mark from the numbers that show it, the order of the dates
// from those that show it or else from the odometer readings, the units from the format's columns
// or else `choices`. What cannot be decided is an error in `tally` that names the option to give.
FileReading surveyRows(const RowSource& rows, const ImportLayout& layout, const QString& car,
                       const ReadingChoices& choices, const QString& fileName, ImportTally& tally);

} // namespace vantrel
