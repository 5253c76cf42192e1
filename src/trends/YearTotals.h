#pragma once

#include "records/RecordFiles.h"
#include "trends/TrendText.h"
#include "trends/Trends.h"

#include <QString>

#include <cstddef>
#include <optional>
#include <vector>

namespace vantrel {

struct ExpenseSummary;

// The totals of a period as the expense summary of that period gives them.
PeriodTotals totalsOf(const ExpenseSummary& summary);

// The totals of the entries of the vehicle `vehicleName` dated in `year`, summed by the expense
// summary over the days of that year; `status` says why when the files could not be read.
PeriodTotals yearTotals(const QString& vehicleName, int year, FileStatus& status);

// The totals of a choice among the periods of `trends`: the year `year`, or the undated entries
// (with the undated fills `fills`) when it is missing.
PeriodTotals choiceTotals(const QString& vehicleName, const Trends& trends, std::optional<int> year,
                          const std::vector<std::size_t>& fills, FileStatus& status);

} // namespace vantrel
