#include "trends/TrendText.h"

#include "records/NumberText.h"

#include <cmath>

namespace vantrel {

namespace {

QString pattern(double value, QStringView shape) {
    return std::isfinite(value) ? formatPattern(value, shape) : QString();
}

QString distanceText(double miles, Units units) {
    return units == Units::Metric ? pattern(kilometresOf(miles), u"#######0.0")
                                  : pattern(miles, u"#######0.0");
}

QString fuelText(double gallons, Units units) {
    return units == Units::Metric ? pattern(litresOf(gallons), u"####0.00")
                                  : pattern(gallons, u"####0.00");
}

QString perDistanceText(double perMile, Units units) {
    const double value = units == Units::Metric ? perKilometreOf(perMile) : perMile;
    return std::isfinite(value) ? u'$' + formatPattern(value, u"##0.000") : QString();
}

QString noteText(FillNote note) {
    switch (note) {
    case FillNote::First:
        return QStringLiteral("first fill");
    case FillNote::OdometerNotAbove:
        return QStringLiteral("odometer not above the fill before: left out");
    case FillNote::BlankOdometer:
        return QStringLiteral("no odometer reading: left out");
    case FillNote::Counted:
        break;
    }
    return {};
}

QString withUnit(const QString& figure, const QString& unit) {
    return figure.isEmpty() ? figure : figure + u' ' + unit;
}

QString distanceUnit(Units units) {
    return units == Units::Metric ? QStringLiteral("km") : QStringLiteral("mi");
}

QString fuelUnit(Units units) {
    return units == Units::Metric ? QStringLiteral("L") : QStringLiteral("gal");
}

} // namespace

QString moneyFigure(float amount) {
    return std::isfinite(amount) ? u'$' + formatSingle(amount, u"####0.00") : QString();
}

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
    const QString distance = distanceUnit(units);
    QStringList headings{QStringLiteral("Date"), QStringLiteral("Entry"),
                         QStringLiteral("Odometer (%1)").arg(distance),
                         QStringLiteral("Distance (%1)").arg(distance),
                         QStringLiteral("Fuel (%1)").arg(fuelUnit(units))};
    if (units == Units::Metric)
        headings << QStringLiteral("L/100 km") << QStringLiteral("km/L");
    else
        headings << QStringLiteral("MPG");
    headings << QStringLiteral("Fuel cost") << QStringLiteral("Cost per %1").arg(distance)
             << QStringLiteral("Note");
    return headings;
}

QStringList fillRowTexts(const Fill& fill, Units units) {
    const auto optional = [](const std::optional<float>& value, auto text) {
        return value ? text(*value) : QString();
    };
    const QDate date = fill.date();
    QStringList row{date.isValid() ? date.toString(u"MM/dd/yyyy") : QStringLiteral("undated"),
                    QString::number(fill.entryNumber),
                    fill.note == FillNote::BlankOdometer ? QString()
                                                         : distanceText(fill.odometer_miles, units),
                    optional(fill.distance_miles(),
                             [units](float miles) { return distanceText(miles, units); }),
                    fuelText(fill.fuel_gallons, units)};
    if (units == Units::Metric) {
        row << optional(fill.economy_mpg(),
                        [](float mpg) { return pattern(litresPer100KmOf(mpg), u"##0.0"); })
            << optional(fill.economy_mpg(),
                        [](float mpg) { return pattern(kilometresPerLitreOf(mpg), u"##0.0"); });
    } else {
        row << optional(fill.economy_mpg(), [](float mpg) { return pattern(mpg, u"####0.0"); });
    }
    row << moneyFigure(fill.fuelCost) << optional(fill.fuelCostPerMile(), [units](float perMile) {
        return perDistanceText(perMile, units);
    }) << noteText(fill.note);
    return row;
}

PeriodTotals undatedTotals(const PeriodCosts& costs, const EconomySeries& series,
                           const std::vector<std::size_t>& undatedFills) {
    PeriodTotals totals;
    totals.entries = costs.undatedEntries;
    totals.costs = costs.undated;
    totals.totalCost = totalOf(costs.undated);
    for (const std::size_t i : undatedFills)
        totals.fuel_gallons += series.fills[i].fuel_gallons;
    return totals;
}

std::vector<FigureText> figureTexts(const PeriodTotals& totals, const EconomySeries& series,
                                    const std::vector<std::size_t>& fills, Units units) {
    float distance = 0, fuel = 0, fuelCost = 0;
    for (const std::size_t i : fills) {
        const Fill& fill = series.fills[i];
        if (!fill.distance_miles())
            continue;
        distance += *fill.distance_miles();
        fuel += fill.fuel_gallons;
        fuelCost += fill.fuelCost;
    }
    QString economy;
    if (fuel > 0) {
        const float mpg = distance / fuel;
        economy = units == Units::Metric
                      ? pattern(litresPer100KmOf(mpg), u"##0.0") + QStringLiteral(" L/100 km, ") +
                            pattern(kilometresPerLitreOf(mpg), u"##0.0") + QStringLiteral(" km/L")
                      : pattern(mpg, u"####0.0") + QStringLiteral(" MPG");
    }
    const QString distanceName =
        units == Units::Metric ? QStringLiteral("km") : QStringLiteral("mile");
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
