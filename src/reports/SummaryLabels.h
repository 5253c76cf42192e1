#pragma once

#include "reports/core/ExpenseSummary.h"

namespace vantrel {

class Form;

// Puts the summary's texts into the value labels that both summary windows have, and the caption
// "Summary for " and the vehicle name; a missing figure leaves its label as it was.
void fillSummaryLabels(Form& form, const ExpenseSummary& summary, const QString& vehicleName);

// Tells the person why the summary could not be made.
void reportSummaryFailure(const FileStatus& status);

} // namespace vantrel
