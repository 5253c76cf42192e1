#pragma once

#include "interchange/ColumnMap.h"
#include "interchange/CsvReader.h"
#include "interchange/ImportRows.h"

#include <optional>

namespace vantrel {

// The layout of a header row read by a column map, whatever format the header looks like: each
// mapped field placed at its header cell, every other cell ignored. Nothing, and the reason in
// `reason` (worded to follow "FILE: "), when a header the map names is not in the row, or is
// there more than once.
std::optional<ImportLayout> mappedLayoutOf(const CsvRow& header, const ColumnMap& map,
                                           QString& reason);

} // namespace vantrel
