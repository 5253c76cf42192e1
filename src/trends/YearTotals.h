#pragma once

#include "records/RecordFiles.h"
#include "trends/TrendText.h"

#include <QString>

namespace vantrel {

struct ExpenseSummary;

// The totals of a period as the expense summary of that period gives them.
PeriodTotals totalsOf(const ExpenseSummary& summary);

// The totals of the entries of the vehicle `vehicleName` dated in `year`, summed by the expense
// summary over the days of that year; `status` says why when the files could not be read.
PeriodTotals yearTotals(const QString& vehicleName, int year, FileStatus& status);

} // namespace vantrel
