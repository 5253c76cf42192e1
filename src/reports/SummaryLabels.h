#pragma once

#include "summary/ExpenseSummary.h"

#include <optional>

namespace vantrel {

class Form;

// The summary of the vehicle `vehicleName` as the summary windows make it: the same as
// ComputeExpenseSummary, each file read once, after which the shared variables hold what those
// windows have always left in them: gVehicle the vehicle record, gService the last entry (when
// there is one), and gFileNum, gRecLen, gRecNum and gRecCount the file number (closed again),
// record length, last record number and count of the service file.
ExpenseSummary summaryForWindows(const QString& vehicleName);

// Computes the summary of the vehicle `vehicleName` and puts its texts into the value labels that
// both summary windows have, and the caption "Summary for " and the vehicle name; a missing figure
// leaves its label as it was. When the summary cannot be made the person is told why, with the
// normal pointer back, and nothing is returned.
std::optional<ExpenseSummary> showSummary(Form& form, const QString& vehicleName);

} // namespace vantrel
