#include "trends/YearTotals.h"

#include "reports/core/ExpenseSummary.h"

namespace vantrel {

PeriodTotals totalsOf(const ExpenseSummary& summary) {
    PeriodTotals totals;
    totals.entries = summary.EntryCount;
    totals.costs[FuelCost] = summary.FuelCost;
    totals.costs[OilCost] = summary.OilCost;
    float filters = summary.OilFilter;
    filters += summary.FuelFilter;
    filters += summary.AirFilter;
    totals.costs[FilterCost] = filters;
    float fluids = summary.Fluid;
    fluids += summary.Coolant;
    fluids += summary.Lube;
    totals.costs[FluidCost] = fluids;
    float repairs = summary.Warranty;
    repairs += summary.NonWarranty;
    totals.costs[RepairCost] = repairs;
    totals.costs[OtherCost] = summary.Other;
    totals.totalCost = summary.TotalCost;
    totals.fuel_gallons = summary.TotalGallons;
    return totals;
}

PeriodTotals yearTotals(const QString& vehicleName, int year, FileStatus& status) {
    const ExpenseSummary summary =
        ComputeExpenseSummary(vehicleName, DateRange{QDate(year, 1, 1), QDate(year, 12, 31)});
    status = summary.status;
    return status.ok() ? totalsOf(summary) : PeriodTotals{};
}

PeriodTotals choiceTotals(const QString& vehicleName, const Trends& trends, std::optional<int> year,
                          const std::vector<std::size_t>& fills, FileStatus& status) {
    if (year)
        return yearTotals(vehicleName, *year, status);
    return undatedTotals(trends.costs, trends.economy, fills);
}

} // namespace vantrel
