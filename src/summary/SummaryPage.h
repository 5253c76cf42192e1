#pragma once

#include "summary/ExpenseSummary.h"

#include <QString>

#include <array>
#include <optional>
#include <span>
#include <vector>

namespace vantrel {

// One line of the printable summary page, top to bottom: a heading, or a row caption with the
// value label beside it.
struct SummaryPageLine {
    const char* caption; // the caption label
    const char* text;    // what it says
    const char* value;   // the value label beside it; nullptr for a heading
};

// The headings and rows of the printable summary page, in the order they stand.
std::span<const SummaryPageLine> summaryPageLines();

// The labels of the three closing lines under the rows, in order.
inline constexpr std::array<const char*, 3> SummaryClosingLabels = {"lblCostPerMile", "Label11",
                                                                    "Label18"};

// What the printable summary page shows for a summary, as text.
struct SummaryPageText {
    struct Row {
        QString caption;
        // Nothing for a heading; the empty text where a figure is missing.
        std::optional<QString> value;
    };
    QString caption; // "Summary for " and the vehicle name in upper case
    std::vector<Row> rows;
    // The closing lines; the cost per mile is empty where it is missing.
    std::array<QString, 3> closing;
};

SummaryPageText summaryPageText(const ExpenseSummary& summary, const QString& vehicleName);

// The page of the summary of one year (made over the days of `year`): the same rows, under a
// caption and over closing lines that name the year (yearSummaryCaption and the two after it).
SummaryPageText yearSummaryPageText(const ExpenseSummary& summary, const QString& vehicleName,
                                    int year);

} // namespace vantrel
