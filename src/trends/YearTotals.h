#pragma once

#include "records/RecordFiles.h"
#include "trends/TrendText.h"
#include "trends/Trends.h"

#include <QString>

#include <cstddef>
#include <optional>
#include <vector>

namespace vantrel {

// The totals of a choice among the periods of `trends`: those of the year `year`, summed by the
// expense summary over its days (`status` says why when the files could not be read), or those of
// the undated entries (with the undated fills `fills`) when it is missing.
PeriodTotals choiceTotals(const QString& vehicleName, const Trends& trends, std::optional<int> year,
                          const std::vector<std::size_t>& fills, FileStatus& status);

} // namespace vantrel
