#pragma once

#include "records/RecordFiles.h"
#include "trends/FuelEconomy.h"
#include "trends/PeriodCosts.h"

#include <QString>

namespace vantrel {

// What the fuel economy window shows of a vehicle's log, read in one pass over its service file.
struct Trends {
    EconomySeries economy;
    PeriodCosts costs;
    FileStatus status; // not ok when the service file could not be read
};

Trends readTrends(const QString& vehicleName);

} // namespace vantrel
