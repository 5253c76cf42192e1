#include "reports/SummaryLabels.h"

#include "reports/core/SummaryText.h"
#include "toolkit/Form.h"
#include "toolkit/Platform.h"

#include <QLabel>

namespace vantrel {

std::optional<ExpenseSummary> showSummary(Form& form, const QString& vehicleName) {
    ExpenseSummary summary = ComputeExpenseSummary(vehicleName);
    if (!summary.status.ok()) {
        SetMousePointer(PointerDefault);
        MsgBox(QStringLiteral("The summary cannot be made.\n") + summary.status.error, MbCritical,
               QStringLiteral("Summary"));
        return std::nullopt;
    }
    for (const SummaryLabelText& row : summaryLabelTexts(summary)) {
        if (row.text)
            form.control<QLabel>(row.label)->setText(*row.text);
    }
    form.setCaption(summaryCaption(vehicleName));
    return summary;
}

} // namespace vantrel
