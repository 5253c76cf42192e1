#pragma once

#include "summary/ExpenseSummary.h"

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

// The same three of the summary of one year, made over the days of `year`: the caption names the
// year ("Summary for CAR, 1999"), the miles are those driven in it ("Miles driven in 1999 = "),
// and the vehicle's miles are the highest reading known by its end ("Total miles on Vehicle at
// the end of 1999 = "), counting the readings before it, which a year without entries has alone.
QString yearSummaryCaption(const QString& vehicleName, int year);
QString yearMilesDrivenText(const ExpenseSummary& summary, int year);
QString yearEndMilesText(const ExpenseSummary& summary, int year);

} // namespace vantrel
