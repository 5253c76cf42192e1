/*
 * Builds the printable summary page as text. A fixed table gives the headings and rows in page
 * order, and each row's figure is found by its value label among the texts summaryLabelTexts
 * makes. The caption and the three closing lines are built apart from the rows.
 * yearSummaryPageText builds the ordinary page first, then swaps in the year's caption and last
 * two closing lines, keeping the rows and the cost-per-mile line.
 */
#include "summary/SummaryPage.h"

#include "summary/SummaryText.h"

#include <cstring>

namespace vantrel {

namespace {

// The order here is the order printed, and a null value label marks a heading. Captions keep their
// trailing spaces.
const SummaryPageLine Lines[] = {
    {"Label1", "Fuel", nullptr},
    {"Label4", "Total Gallons Used", "lblFuelGallons"},
    {"Label3", "Total Fuel Cost", "lblFuelCost"},
    {"Label5", "Average MPG ", "lblMPG"},
    {"Label2", "Oil", nullptr},
    {"Label8", "Quarts Used ", "lblQuarts"},
    {"Label9", "Total Oil Cost ", "lblOilCost"},
    {"Label10", "Average MPQ ", "lblMPQ"},
    {"Label6", "Other Expenses", nullptr},
    {"Label12", "Transmission Fluid ", "lblTxFluid"},
    {"Label13", "Coolant ", "lblCoolant"},
    {"Label14", "Grease ", "lblGrease"},
    {"Label15", "Oil Filter ", "lblOilFilter"},
    {"Label16", "Fuel Filter ", "lblFuelFilter"},
    {"Label17", "Air Filter ", "lblAirFilter"},
    {"Label7", "Repairs", nullptr},
    {"Label19", "Warranty ", "lblWarranty"},
    {"Label20", "Non-Warranty ", "lblNonWarranty"},
    {"Label21", "Misc. Other ", "lblOther"},
};

} // namespace

std::span<const SummaryPageLine> summaryPageLines() {
    return Lines;
}

SummaryPageText summaryPageText(const ExpenseSummary& summary, const QString& vehicleName) {
    const auto labels = summaryLabelTexts(summary);
    // A linear search by label, in which a label not among the texts and a missing figure both
    // give the empty text.
    const auto textOf = [&labels](const char* label) {
        for (const SummaryLabelText& row : labels) {
            if (std::strcmp(row.label, label) == 0)
                return row.text.value_or(QString());
        }
        return QString();
    };
    SummaryPageText page;
    page.caption = summaryCaption(vehicleName);
    for (const SummaryPageLine& line : Lines) {
        SummaryPageText::Row row{QString::fromLatin1(line.text), std::nullopt};
        // A heading keeps no value at all, which tells it apart from a row whose figure came out
        // empty.
        if (line.value)
            row.value = textOf(line.value);
        page.rows.push_back(row);
    }
    page.closing = {textOf(SummaryClosingLabels[0]), milesDrivenText(summary),
                    totalMilesText(summary)};
    return page;
}

SummaryPageText yearSummaryPageText(const ExpenseSummary& summary, const QString& vehicleName,
                                    int year) {
    SummaryPageText page = summaryPageText(summary, vehicleName);
    page.caption = yearSummaryCaption(vehicleName, year);
    page.closing[1] = yearMilesDrivenText(summary, year);
    page.closing[2] = yearEndMilesText(summary, year);
    return page;
}

} // namespace vantrel
