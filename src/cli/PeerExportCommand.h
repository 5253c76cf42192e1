#pragma once

#include "cli/Context.h"
#include "interchange/PeerExport.h"

#include <QString>

namespace vantrel::cli {

// export NAME --to lubelogger|fuelly -o DIR|FILE [--force]: the log of the vehicle `name` as the
// files the other tracker imports, through the output guard. Nothing is written when a file may
// not be, nor, without `force`, when one is there already.
int exportToPeer(const Context& context, const QString& name, PeerFormat format,
                 const QString& output, bool force);

} // namespace vantrel::cli
