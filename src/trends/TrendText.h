#pragma once

#include "trends/FuelEconomy.h"
#include "trends/PeriodCosts.h"
#include "trends/Units.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace vantrel {

// The texts of the fuel economy figures, in the units chosen, with the number patterns of the
// summary. A figure that is missing shows as the empty text, never as 0.

// The headings of the table of fills.
QStringList fillHeadings(Units units);
// One row of the table of fills, a text for each heading.
QStringList fillRowTexts(const Fill& fill, Units units);
// The text of the fill in column `column` (from 0) of the table, as its row has it.
QString fillCellText(const Fill& fill, int column, Units units);
// Whether column `column` of the table of fills holds figures, which stand to the right; the
// date and the note are words.
bool isFillFigure(int column, Units units);

// The economy as the chart and the table show it: MPG, or litres per 100 km.
double economyValue(float economy_mpg, Units units);
// "MPG" or "L/100 km".
QString economyUnitName(Units units);
// "Economy (MPG)" or "Consumption (L/100 km)", the title of the economy axis.
QString economyAxisTitle(Units units);

// The totals of one year, or of the undated entries, for the figures beside the table.
struct PeriodTotals {
    qint64 entries = 0;
    KindCosts costs{};
    float totalCost = 0;
    float fuel_gallons = 0;
};

// The undated entries: their costs by kind, and the fuel of the undated fills.
PeriodTotals undatedTotals(const PeriodCosts& costs, const EconomySeries& series,
                           const std::vector<std::size_t>& undatedFills);

// A figure beside the table: its label's name, its caption and its text.
struct FigureText {
    const char* label;
    QString caption;
    QString text;
};

// The figures of a period: its totals, and from its counted fills the distance between fills,
// the economy over that distance and the fuel cost per distance.
std::vector<FigureText> figureTexts(const PeriodTotals& totals, const EconomySeries& series,
                                    const std::vector<std::size_t>& fills, Units units);

} // namespace vantrel
