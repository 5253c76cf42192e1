#pragma once

#include "cli/Context.h"

#include "interchange/LogExport.h"

namespace vantrel::cli {

// Exports the log of the vehicle `name` to the file at `path`, or to the
// command's output when `path` is empty. A file is written whole or not at all, and the records
// folder is left as it was.
int writeExport(const Context& context, const QString& name, ExportFormat format,
                const QString& path);

} // namespace vantrel::cli
