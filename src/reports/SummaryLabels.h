#pragma once

#include "reports/core/ExpenseSummary.h"

#include <optional>

namespace vantrel {

class Form;

// Computes the summary of the vehicle `vehicleName` and puts its texts into the value labels that
// both summary windows have, and the caption "Summary for " and the vehicle name; a missing figure
// leaves its label as it was. When the summary cannot be made the person is told why, with the
// normal pointer back, and nothing is returned.
std::optional<ExpenseSummary> showSummary(Form& form, const QString& vehicleName);

} // namespace vantrel
