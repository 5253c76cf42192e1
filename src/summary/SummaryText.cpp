/*
 * Turns the figures of an ExpenseSummary into the texts the summary windows and page show. Money
 * gets a dollar sign and other figures their own pattern. Any figure that is not finite shows
 * DamagedFigureText instead of a number. summaryLabelTexts pairs each value label with its text,
 * and the other functions build the caption and closing lines, with the year forms reusing the
 * plain caption.
 */
#include "summary/SummaryText.h"

#include "records/NumberText.h"

#include <cmath>

namespace vantrel {

namespace {

constexpr QStringView MoneyPattern = u"####0.00";

// NaN or an infinity gives DamagedFigureText rather than whatever formatSingle would make of it.
QString figure(float value, QStringView pattern) {
    return std::isfinite(value) ? formatSingle(value, pattern) : DamagedFigureText;
}

QString money(float value) {
    return std::isfinite(value) ? u'$' + formatSingle(value, MoneyPattern) : DamagedFigureText;
}

// A figure the summary lacks stays missing instead of becoming error text, and a present one is
// formatted as above.
std::optional<QString> figure(const std::optional<float>& value, QStringView pattern) {
    if (!value)
        return std::nullopt;
    return figure(*value, pattern);
}

QString general(float value) {
    return std::isfinite(value) ? generalNumber(value) : DamagedFigureText;
}

} // namespace

std::array<SummaryLabelText, 16> summaryLabelTexts(const ExpenseSummary& s) {
    std::optional<QString> costPerMile;
    // A missing cost per mile leaves no text, while a non-finite one reads "Operating Cost per
    // Mile = Error", without the dollar sign.
    if (s.CostPerMile) {
        costPerMile = std::isfinite(*s.CostPerMile)
                          ? QStringLiteral("Operating Cost per Mile = $ ") +
                                formatSingle(*s.CostPerMile, MoneyPattern)
                          : QStringLiteral("Operating Cost per Mile = ") + DamagedFigureText;
    }
    return {{
        {"lblFuelCost", money(s.FuelCost)},
        {"lblFuelGallons", figure(s.TotalGallons, u"#####0.0")},
        {"lblMPG", figure(s.MPG, u"####0.0")},
        {"lblQuarts", formatPattern(static_cast<double>(s.TotalQuarts), u"#######0")},
        {"lblOilCost", money(s.OilCost)},
        {"lblMPQ", figure(s.MPQ, u"#####0.0")},
        {"lblTxFluid", money(s.Fluid)},
        {"lblCoolant", money(s.Coolant)},
        {"lblGrease", money(s.Lube)},
        {"lblOilFilter", money(s.OilFilter)},
        {"lblFuelFilter", money(s.FuelFilter)},
        {"lblAirFilter", money(s.AirFilter)},
        {"lblWarranty", money(s.Warranty)},
        {"lblNonWarranty", money(s.NonWarranty)},
        {"lblOther", money(s.Other)},
        {"lblCostPerMile", costPerMile},
    }};
}

QString summaryCaption(const QString& vehicleName) {
    return QStringLiteral("Summary for ") + vehicleName.toUpper();
}

QString milesDrivenText(const ExpenseSummary& summary) {
    return QStringLiteral("Miles driven since purchased = ") + general(summary.MilesDriven);
}

QString totalMilesText(const ExpenseSummary& summary) {
    return QStringLiteral("Total miles on Vehicle = ") + general(summary.HighOdometer);
}

QString yearSummaryCaption(const QString& vehicleName, int year) {
    return summaryCaption(vehicleName) + QStringLiteral(", ") + QString::number(year);
}

QString yearMilesDrivenText(const ExpenseSummary& summary, int year) {
    return QStringLiteral("Miles driven in %1 = ").arg(year) + general(summary.MilesDriven);
}

QString yearEndMilesText(const ExpenseSummary& summary, int year) {
    // A damaged reading shows as such rather than give way to the one before the year.
    const float high =
        std::isfinite(summary.HighOdometer) && summary.HighOdometer <= summary.StartOdometer
            ? summary.StartOdometer
            : summary.HighOdometer;
    return QStringLiteral("Total miles on Vehicle at the end of %1 = ").arg(year) + general(high);
}

} // namespace vantrel
