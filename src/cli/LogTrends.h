#pragma once

#include "cli/Context.h"
#include "cli/Folder.h"

#include "trends/Trends.h"

#include <QString>

#include <cstddef>
#include <optional>
#include <vector>

namespace vantrel::cli {

// The fills and costs of the log of the vehicle `name`, with the fill marks of its entries; a
// vehicle without a log has none, and no log is made for it. A companion database that cannot be
// read is told of on the error stream, and the fills are read as full. Only `parts` are read.
Trends readLogTrends(const Context& context, const FolderNames& names, const QString& name,
                     TrendParts parts = TrendParts::All);

// The places in `series.fills` of the fills dated in `year`, or of every fill without one.
std::vector<std::size_t> fillsIn(const EconomySeries& series, std::optional<int> year);

} // namespace vantrel::cli
