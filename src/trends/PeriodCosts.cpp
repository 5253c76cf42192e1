/*
 * Adds each entry's costs, grouped into kinds, into totals per month and per year, read from the
 * entry's stored date. CostCollector keeps a slot for every year a stored date can name and takes
 * the entries block by block from scanServiceLog in file order. Its finish() keeps only the years
 * that got entries. Entries whose date does not read are summed apart as undated.
 */
#include "trends/PeriodCosts.h"

#include "records/EntryBytes.h"
#include "records/EntryDate.h"
#include "records/ServiceRecord.h"
#include "trends/ServiceLogScan.h"

#include <algorithm>

namespace vantrel {

namespace {

KindCosts costsOf(const char* record) {
    using namespace entry;
    using namespace serviceField;
    // Oil is the 16-bit quart count times the price per quart, and every other part is a float
    // read straight from the record's bytes.
    return kindCostsOf({
        .fuel = single(record, GallonsAt) * single(record, PricePerGallonAt),
        .oil = static_cast<float>(quarts(record)) * single(record, PricePerQuartAt),
        .oilFilter = single(record, OilFilterAt),
        .fuelFilter = single(record, FuelFilterAt),
        .airFilter = single(record, AirFilterAt),
        .fluid = single(record, FluidAt),
        .coolant = single(record, CoolantAt),
        .lube = single(record, LubeAt),
        .warranty = single(record, WarrantyAt),
        .nonWarranty = single(record, NonWarrantyAt),
        .other = single(record, OtherAt),
    });
}

void addTo(KindCosts& total, const KindCosts& costs) {
    for (int kind = 0; kind < CostKindCount; ++kind)
        total[kind] += costs[kind];
}

} // namespace

QString costKindName(CostKind kind) {
    switch (kind) {
    case FuelCost:
        return QStringLiteral("Fuel");
    case OilCost:
        return QStringLiteral("Oil");
    case FilterCost:
        return QStringLiteral("Filters");
    case FluidCost:
        return QStringLiteral("Fluids and lube");
    case RepairCost:
        return QStringLiteral("Repairs");
    case OtherCost:
    // CostKindCount names no kind and falls through to the same name as OtherCost.
    case CostKindCount:
        break;
    }
    return QStringLiteral("Other");
}

float totalOf(const KindCosts& costs) {
    float total = 0;
    for (const float cost : costs)
        total += cost;
    return total;
}

const YearCosts* PeriodCosts::yearOf(int year) const {
    const auto found = std::find_if(years.begin(), years.end(),
                                    [year](const YearCosts& y) { return y.year == year; });
    return found == years.end() ? nullptr : &*found;
}

// There is one slot per year, in order, so year Y sits at index Y - FirstYear.
CostCollector::CostCollector() : years_(Years) {
    for (int i = 0; i < Years; ++i)
        years_[i].year = FirstYear + i;
}

void CostCollector::add(const char* entries, qint64 count) {
    for (qint64 i = 0; i < count; ++i, entries += ServiceRecordLength) {
        entry::fetchAhead(entries);
        const QDate date = entryDate(entries);
        const KindCosts costs = costsOf(entries);
        if (!date.isValid()) {
            ++undatedEntries_;
            addTo(undated_, costs);
            continue;
        }
        // This relies on a valid date falling between FirstStoredYear and LastStoredYear, the
        // years laid out in the constructor; month 1 goes to months[0].
        YearCosts& year = years_[date.year() - FirstYear];
        ++year.entries;
        addTo(year.months[date.month() - 1], costs);
        addTo(year.wholeYear, costs);
    }
}

PeriodCosts CostCollector::finish() const {
    PeriodCosts costs;
    // A year is kept by its entry count, not its amounts, so a year with only zero-cost entries
    // still appears.
    std::copy_if(years_.begin(), years_.end(), std::back_inserter(costs.years),
                 [](const YearCosts& year) { return year.entries > 0; });
    costs.undatedEntries = undatedEntries_;
    costs.undated = undated_;
    return costs;
}

PeriodCosts periodCostsOf(QByteArrayView log) {
    CostCollector collector;
    scanServiceLog(
        log, [&collector](const char* entries, qint64 count) { collector.add(entries, count); });
    return collector.finish();
}

} // namespace vantrel
