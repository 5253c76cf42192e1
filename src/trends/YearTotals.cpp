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

} // namespace vantrel
