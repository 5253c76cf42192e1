#include "reports/SummaryLabels.h"

#include "reports/core/SummaryText.h"
#include "shell/toolkit/Form.h"
#include "shell/toolkit/Platform.h"

#include <QLabel>

namespace vantrel {

void fillSummaryLabels(Form& form, const ExpenseSummary& summary, const QString& vehicleName) {
    for (const SummaryLabelText& row : summaryLabelTexts(summary)) {
        if (row.text)
            form.control<QLabel>(row.label)->setText(*row.text);
    }
    form.setCaption(summaryCaption(vehicleName));
}

void reportSummaryFailure(const FileStatus& status) {
    MsgBox(QStringLiteral("The summary cannot be made.\n") + status.error, MbCritical,
           QStringLiteral("Summary"));
}

} // namespace vantrel
