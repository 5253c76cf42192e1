#pragma once

#include "cli/Folder.h"

#include "trends/Trends.h"

#include <QString>

#include <cstddef>
#include <optional>
#include <vector>

namespace vantrel::cli {

// The fills and costs of the log of the vehicle `name`; a vehicle without a log has none, and
// no log is made for it.
Trends readLogTrends(const FolderNames& names, const QString& name);

// The places in `series.fills` of the fills dated in `year`, or of every fill without one.
std::vector<std::size_t> fillsIn(const EconomySeries& series, std::optional<int> year);

} // namespace vantrel::cli
