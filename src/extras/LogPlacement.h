#pragma once

#include "extras/Placement.h"
#include "records/RecordFiles.h"

#include <QString>

#include <optional>
#include <vector>

namespace vantrel {

// Where the extras with the stored `keys` belong on the log at `logPath` as it is now: nothing
// when every extra sits on its own entry (only the blocks of the log holding those entries are
// read), else their placement by the fingerprints of the whole log. A missing log is a log of no
// entries; whole entries only count. The log is only read.
FileStatus placementOnLog(const std::vector<StoredKey>& keys, const QString& logPath,
                          std::optional<Placement>& placement);

} // namespace vantrel
