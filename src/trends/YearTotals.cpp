#include "trends/YearTotals.h"

#include "summary/ExpenseSummary.h"

namespace vantrel {

namespace {

// The totals of a period as the expense summary of that period gives them.
PeriodTotals totalsOf(const ExpenseSummary& summary) {
    PeriodTotals totals;
    totals.entries = summary.EntryCount;
    totals.costs = kindCostsOf({
        .fuel = summary.FuelCost,
        .oil = summary.OilCost,
        .oilFilter = summary.OilFilter,
        .fuelFilter = summary.FuelFilter,
        .airFilter = summary.AirFilter,
        .fluid = summary.Fluid,
        .coolant = summary.Coolant,
        .lube = summary.Lube,
        .warranty = summary.Warranty,
        .nonWarranty = summary.NonWarranty,
        .other = summary.Other,
    });
    totals.totalCost = summary.TotalCost;
    totals.fuel_gallons = summary.TotalGallons;
    return totals;
}

// The totals of the entries of the vehicle `vehicleName` dated in `year`.
PeriodTotals yearTotals(const QString& vehicleName, int year, FileStatus& status) {
    const ExpenseSummary summary =
        ComputeExpenseSummary(vehicleName, DateRange{QDate(year, 1, 1), QDate(year, 12, 31)});
    status = summary.status;
    return status.ok() ? totalsOf(summary) : PeriodTotals{};
}

} // namespace

PeriodTotals choiceTotals(const QString& vehicleName, const Trends& trends, std::optional<int> year,
                          const std::vector<std::size_t>& fills, FileStatus& status) {
    if (year)
        return yearTotals(vehicleName, *year, status);
    return undatedTotals(trends.costs, trends.economy, fills);
}

} // namespace vantrel
