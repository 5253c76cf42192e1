#pragma once

#include "records/RecordFiles.h"
#include "trends/FuelEconomy.h"
#include "trends/PeriodCosts.h"

#include <QString>

#include <functional>

namespace vantrel {

// What the fuel economy window shows of a vehicle's log, read in one pass over its service file.
struct Trends {
    EconomySeries economy;
    PeriodCosts costs;
    FileStatus status; // not ok when the service file could not be read
};

// What of a log's trends is read: the economy series alone leaves the costs empty and skips
// summing them.
enum class TrendParts { All, EconomyOnly };

// The trends of the log of the vehicle `vehicleName`, found without regard to case and created
// empty when missing, as the summary does, with the fill marks of its entries.
Trends readTrends(const QString& vehicleName, FillMarks marks = {});

// The trends of the service file at `path`, which is only read, with the fill marks of its
// entries. `alsoRead`, when given, is shown the entries as they are read, a run at a time.
Trends readTrendsOfFile(const QString& path, FillMarks marks = {},
                        const std::function<void(const char* entries, qint64 count)>& alsoRead = {},
                        TrendParts parts = TrendParts::All);

} // namespace vantrel
