#pragma once

#include "interchange/PeerExport.h"

#include <QString>

#include <optional>

namespace vantrel {

// Export Service Log's files for other trackers, chosen in its file dialog by their types.

// The file types the dialog offers for them, after CSV and JSON.
QString peerExportFilters();

// The tracker a name chosen in the dialog is for: "*.lubelogger.csv" and "*.fuelly.csv", without
// regard to case; nothing for any other name.
std::optional<PeerFormat> peerFormatOfPath(const QString& path);

// Writes the log of `vehicleName` for `format`: for Fuelly the file at `path`; for LubeLogger
// "<stem>-fuel.csv" and "<stem>-service.csv" beside it, where `path` is "<stem>.lubelogger.csv",
// after asking whether to replace those that are there. Says what was written and what was left
// out, or why nothing was.
void exportPeerFiles(const QString& vehicleName, const QString& path, PeerFormat format);

} // namespace vantrel
