/*
 * Turns economy figures, fills and period totals into the texts of the fuel economy window, in US
 * or metric units. Each column of the table of fills is a FillColumn with its heading and a cell
 * function, so headings, rows and single cells all come from the same list for the units. Values
 * are kept in miles, gallons and MPG, and are converted only as they are formatted. Any figure
 * that is not finite, or that a fill lacks, becomes the empty text.
 */
#include "trends/TrendText.h"

#include "records/NumberText.h"

#include <cmath>
#include <span>

namespace vantrel {

namespace {

// A non-finite value gives the empty text. For example, 0 MPG as litres per 100 km is infinity,
// and shows as blank.
QString pattern(double value, QStringView shape) {
    return std::isfinite(value) ? formatPattern(value, shape) : QString();
}

// "$" and the amount with two decimals.
QString moneyFigure(float amount) {
    return std::isfinite(amount) ? u'$' + formatSingle(amount, u"####0.00") : QString();
}

QString distanceText(double miles, Units units) {
    // Distances keep one decimal in either unit. For example, 100 miles shows as 100.0, or 160.9
    // when metric.
    return units == Units::Metric ? pattern(kilometresOf(miles), u"#######0.0")
                                  : pattern(miles, u"#######0.0");
}

QString fuelText(double gallons, Units units) {
    return units == Units::Metric ? pattern(litresOf(gallons), u"####0.00")
                                  : pattern(gallons, u"####0.00");
}

QString perDistanceText(double perMile, Units units) {
    const double value = units == Units::Metric ? perKilometreOf(perMile) : perMile;
    // Three decimals, as money per mile or per km. For example, $0.100 a mile shows as $0.062 a
    // km.
    return std::isfinite(value) ? u'$' + formatPattern(value, u"##0.000") : QString();
}

QString noteText(FillNote note) {
    // A counted fill falls through to the empty text, so its note cell is blank.
    switch (note) {
    case FillNote::First:
        return QStringLiteral("first fill");
    case FillNote::OdometerNotAbove:
        return QStringLiteral("odometer not above the fill before: left out");
    case FillNote::BlankOdometer:
        return QStringLiteral("no odometer reading: left out");
    case FillNote::Partial:
        return QStringLiteral("partial fill");
    case FillNote::MissedBefore:
        return QStringLiteral("missed fill before this one: starts again");
    case FillNote::Counted:
        break;
    }
    return {};
}

QString withUnit(const QString& figure, const QString& unit) {
    // An empty figure stays empty, so a missing value never shows as a bare unit.
    return figure.isEmpty() ? figure : figure + u' ' + unit;
}

QString distanceUnit(Units units) {
    return units == Units::Metric ? QStringLiteral("km") : QStringLiteral("mi");
}

QString fuelUnit(Units units) {
    return units == Units::Metric ? QStringLiteral("L") : QStringLiteral("gal");
}

QString mpgText(float mpg) {
    return pattern(mpg, u"####0.0");
}

QString litresPer100KmText(float mpg) {
    return pattern(litresPer100KmOf(mpg), u"##0.0");
}

QString kilometresPerLitreText(float mpg) {
    return pattern(kilometresPerLitreOf(mpg), u"##0.0");
}

// The text of a figure only a counted fill has; the empty text for any other fill.
template <typename Text> QString countedText(const std::optional<float>& value, Text text) {
    // The figure is missing for a fill that was not counted, so the cell stays blank instead of
    // showing 0.
    return value ? text(*value) : QString();
}

// The cells of the table of fills, one function a column.

QString dateCell(const Fill& fill, Units) {
    const QDate date = fill.date();
    // The table shows four-digit years, and an invalid date is written out as words.
    return date.isValid() ? date.toString(u"MM/dd/yyyy") : QStringLiteral("undated");
}

QString entryCell(const Fill& fill, Units) {
    return QString::number(fill.entryNumber);
}

QString odometerCell(const Fill& fill, Units units) {
    // A fill with no reading shows a blank cell, not its stored odometer.
    return fill.note == FillNote::BlankOdometer ? QString()
                                                : distanceText(fill.odometer_miles, units);
}

QString distanceCell(const Fill& fill, Units units) {
    return countedText(fill.distance_miles(),
                       [units](float miles) { return distanceText(miles, units); });
}

QString fuelCell(const Fill& fill, Units units) {
    return fuelText(fill.fuel_gallons, units);
}

QString mpgCell(const Fill& fill, Units) {
    return countedText(fill.economy_mpg(), mpgText);
}

QString litresPer100KmCell(const Fill& fill, Units) {
    return countedText(fill.economy_mpg(), litresPer100KmText);
}

QString kilometresPerLitreCell(const Fill& fill, Units) {
    return countedText(fill.economy_mpg(), kilometresPerLitreText);
}

QString fuelCostCell(const Fill& fill, Units) {
    return moneyFigure(fill.fuelCost);
}

QString costPerDistanceCell(const Fill& fill, Units units) {
    return countedText(fill.fuelCostPerMile(),
                       [units](float perMile) { return perDistanceText(perMile, units); });
}

QString noteCell(const Fill& fill, Units) {
    return noteText(fill.note);
}

// A column of the table of fills: its heading, where "%1" stands for the distance unit and "%2"
// for the fuel unit, its cell, and whether the cell is a figure or words.
struct FillColumn {
    const char16_t* heading;
    QString (*cell)(const Fill& fill, Units units);
    bool figure = true;
};

// The US table has 9 columns with a single MPG column. The metric table has 10, with L/100 km and
// km/L in its place, so the same column index can name different cells in the two units.
constexpr FillColumn UsColumns[] = {
    {u"Date", dateCell, false},       {u"Entry", entryCell},
    {u"Odometer (%1)", odometerCell}, {u"Distance (%1)", distanceCell},
    {u"Fuel (%2)", fuelCell},         {u"MPG", mpgCell},
    {u"Fuel cost", fuelCostCell},     {u"Cost per %1", costPerDistanceCell},
    {u"Note", noteCell, false},
};

constexpr FillColumn MetricColumns[] = {
    {u"Date", dateCell, false},
    {u"Entry", entryCell},
    {u"Odometer (%1)", odometerCell},
    {u"Distance (%1)", distanceCell},
    {u"Fuel (%2)", fuelCell},
    {u"L/100 km", litresPer100KmCell},
    {u"km/L", kilometresPerLitreCell},
    {u"Fuel cost", fuelCostCell},
    {u"Cost per %1", costPerDistanceCell},
    {u"Note", noteCell, false},
};

std::span<const FillColumn> fillColumns(Units units) {
    if (units == Units::Metric)
        return MetricColumns;
    return UsColumns;
}

} // namespace

double economyValue(float economy_mpg, Units units) {
    return units == Units::Metric ? litresPer100KmOf(economy_mpg) : economy_mpg;
}

QString economyUnitName(Units units) {
    return units == Units::Metric ? QStringLiteral("L/100 km") : QStringLiteral("MPG");
}

QString economyAxisTitle(Units units) {
    return units == Units::Metric ? QStringLiteral("Consumption (L/100 km)")
                                  : QStringLiteral("Economy (MPG)");
}

QStringList fillHeadings(Units units) {
    QStringList headings;
    for (const FillColumn& column : fillColumns(units)) {
        // The placeholders are replaced by text, so "Cost per %1" becomes "Cost per mi" or "Cost
        // per km".
        headings << QString::fromUtf16(column.heading)
                        .replace(QStringLiteral("%1"), distanceUnit(units))
                        .replace(QStringLiteral("%2"), fuelUnit(units));
    }
    return headings;
}

QString fillCellText(const Fill& fill, int column, Units units) {
    // `column` must lie within the columns of these units, from 0 to 8 for US and from 0 to 9 for
    // metric. The index is not checked.
    return fillColumns(units)[static_cast<std::size_t>(column)].cell(fill, units);
}

bool isFillFigure(int column, Units units) {
    return fillColumns(units)[static_cast<std::size_t>(column)].figure;
}

QStringList fillRowTexts(const Fill& fill, Units units) {
    QStringList row;
    for (const FillColumn& column : fillColumns(units))
        row << column.cell(fill, units);
    return row;
}

PeriodTotals undatedTotals(const PeriodCosts& costs, const EconomySeries& series,
                           const std::vector<std::size_t>& undatedFills) {
    PeriodTotals totals;
    // The undated costs and entries come from the costs as they stand; only the fuel is summed,
    // over the undated fills given.
    totals.entries = costs.undatedEntries;
    totals.costs = costs.undated;
    totals.totalCost = totalOf(costs.undated);
    for (const std::size_t i : undatedFills)
        totals.fuel_gallons += series.fills[i].fuel_gallons;
    return totals;
}

std::vector<FigureText> figureTexts(const PeriodTotals& totals, const EconomySeries& series,
                                    const std::vector<std::size_t>& fills, Units units) {
    // Only fills with a distance are counted, so the economy and the cost per distance cover just
    // the fills between which a distance is known.
    float distance = 0, fuel = 0, fuelCost = 0;
    for (const std::size_t i : fills) {
        const Fill& fill = series.fills[i];
        if (!fill.distance_miles())
            continue;
        distance += *fill.distance_miles();
        fuel += *fill.usedFuel_gallons();
        fuelCost += *fill.usedFuelCost();
    }
    QString economy;
    // A zero total fuel leaves the economy empty instead of dividing by it. For example, 300 miles
    // on 10 gallons gives 30.0 MPG, or 7.8 L/100 km and 12.8 km/L.
    if (fuel > 0) {
        const float mpg = distance / fuel;
        economy = units == Units::Metric ? litresPer100KmText(mpg) + QStringLiteral(" L/100 km, ") +
                                               kilometresPerLitreText(mpg) + QStringLiteral(" km/L")
                                         : mpgText(mpg) + QStringLiteral(" MPG");
    }
    // The caption says "mile", while the distance unit used elsewhere is "mi".
    const QString distanceName =
        units == Units::Metric ? QStringLiteral("km") : QStringLiteral("mile");
    // Each figure names the label it fills. The cost per distance divides the counted fills' fuel
    // cost by their distance, so $30 over 300 miles gives $0.100 per mile.
    return {
        {"lblEntries", QStringLiteral("Entries"), QString::number(totals.entries)},
        {"lblFuelCost", QStringLiteral("Fuel cost"), moneyFigure(totals.costs[FuelCost])},
        {"lblFuel", QStringLiteral("Fuel bought"),
         withUnit(fuelText(totals.fuel_gallons, units), fuelUnit(units))},
        {"lblDistance", QStringLiteral("Distance between fills"),
         distance > 0 ? withUnit(distanceText(distance, units), distanceUnit(units)) : QString()},
        {"lblEconomy", QStringLiteral("Economy"), economy},
        {"lblCostPerDistance", QStringLiteral("Fuel cost per %1").arg(distanceName),
         distance > 0 ? perDistanceText(fuelCost / distance, units) : QString()},
        {"lblOilCost", costKindName(OilCost), moneyFigure(totals.costs[OilCost])},
        {"lblFilterCost", costKindName(FilterCost), moneyFigure(totals.costs[FilterCost])},
        {"lblFluidCost", costKindName(FluidCost), moneyFigure(totals.costs[FluidCost])},
        {"lblRepairCost", costKindName(RepairCost), moneyFigure(totals.costs[RepairCost])},
        {"lblOtherCost", costKindName(OtherCost), moneyFigure(totals.costs[OtherCost])},
        {"lblTotalCost", QStringLiteral("Total cost"), moneyFigure(totals.totalCost)},
    };
}

} // namespace vantrel
