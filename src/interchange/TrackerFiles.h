#pragma once

#include "interchange/CsvReader.h"
#include "interchange/CsvSections.h"
#include "interchange/LogImport.h"
#include "interchange/TrackerEntries.h"

#include <QByteArrayView>
#include <QIODevice>

#include <optional>

namespace vantrel {

// The trackers whose files are known by their first line, not by a header of columns: Fuelio's
// CSV backup (its first line "## Vehicle"), Drivvo's export ("##Refuelling", "##Service" or
// "##Expense") and Spritmonitor's fuelings (the header "Date;Odometer;Trip;Quantity;Total
// price;...", separated by semicolons). The format of a file whose first line (after any
// byte-order mark) is `firstLine`, when it is one of them.
std::optional<ImportFormat> trackerFormatOf(QByteArrayView firstLine);

// Reads `in` as a file of `format` into `output`, `blockBytes` at a time, its entries put in date
// order; what stopped the reading.
CsvError readTrackerFile(QIODevice& in, ImportFormat format, TrackerOutput& output,
                         qsizetype blockBytes);

// The rows of each tracker's file.
std::function<bool(const SectionRow&)> fuelioRows(TrackerOutput& output);
std::function<bool(const SectionRow&)> drivvoRows(TrackerOutput& output);
std::function<bool(const SectionRow&)> spritmonitorRows(TrackerOutput& output);

} // namespace vantrel
