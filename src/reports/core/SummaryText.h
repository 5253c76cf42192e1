#pragma once

#include "reports/core/ExpenseSummary.h"

#include <QString>

#include <array>
#include <optional>

namespace vantrel {

// What a value label of the summary shows. No text where the figure is missing: the label then
// keeps the caption it had.
struct SummaryLabelText {
    const char* label;
    std::optional<QString> text;
};

// A figure that is not a finite number (a damaged entry) shows this in place of its number.
inline const QString DamagedFigureText = QStringLiteral("Error");

// The value labels of both summary windows, in the order they are filled.
std::array<SummaryLabelText, 16> summaryLabelTexts(const ExpenseSummary& summary);

// "Summary for " and the vehicle name in upper case.
QString summaryCaption(const QString& vehicleName);

// The closing lines of the printable summary.
QString milesDrivenText(const ExpenseSummary& summary);
QString totalMilesText(const ExpenseSummary& summary);

} // namespace vantrel
