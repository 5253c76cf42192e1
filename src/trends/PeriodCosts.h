#pragma once

#include "records/ServiceDate.h"

#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

#include <array>
#include <vector>

namespace vantrel {

// The kinds an entry's costs are grouped in.
enum CostKind : int {
    FuelCost,   // gallons times price per gallon
    OilCost,    // quarts times price per quart
    FilterCost, // oil, fuel and air filters
    FluidCost,  // transmission fluid, coolant and lube
    RepairCost, // warranty and non-warranty repairs
    OtherCost,  // other expenses
    CostKindCount,
};

// "Fuel", "Oil", "Filters", "Fluids and lube", "Repairs", "Other".
QString costKindName(CostKind kind);

// Money per kind, each a single added entry by entry in the order of the file.
using KindCosts = std::array<float, CostKindCount>;

// The kinds added in their order.
float totalOf(const KindCosts& costs);

// The costs that an entry holds apart, or their sums over a period.
struct CostParts {
    float fuel, oil, oilFilter, fuelFilter, airFilter, fluid, coolant, lube, warranty, nonWarranty,
        other;
};

// The parts grouped by kind, the parts of a kind added in the order they are named above.
inline KindCosts kindCostsOf(const CostParts& p) {
    KindCosts costs{};
    costs[FuelCost] = p.fuel;
    costs[OilCost] = p.oil;
    float filters = p.oilFilter;
    filters += p.fuelFilter;
    filters += p.airFilter;
    costs[FilterCost] = filters;
    float fluids = p.fluid;
    fluids += p.coolant;
    fluids += p.lube;
    costs[FluidCost] = fluids;
    float repairs = p.warranty;
    repairs += p.nonWarranty;
    costs[RepairCost] = repairs;
    costs[OtherCost] = p.other;
    return costs;
}

struct YearCosts {
    int year = 0;
    qint64 entries = 0;
    std::array<KindCosts, 12> months{}; // January first
    KindCosts wholeYear{};
};

// A log's costs by month and year, read from each entry's stored date as MM/DD/YY. The entries
// whose date does not read are counted apart, as undated.
struct PeriodCosts {
    std::vector<YearCosts> years; // the years that have entries, earliest first
    qint64 undatedEntries = 0;
    KindCosts undated{};

    const YearCosts* yearOf(int year) const;
};

// Adds up the entries handed to it, in the order of the file.
class CostCollector {
  public:
    CostCollector();
    void add(const char* entries, qint64 count);
    PeriodCosts finish() const;

  private:
    // Every year a stored date can name.
    static constexpr int FirstYear = FirstStoredYear, Years = LastStoredYear - FirstStoredYear + 1;
    std::vector<YearCosts> years_;
    qint64 undatedEntries_ = 0;
    KindCosts undated_{};
};

// The costs of the log held in `log`.
PeriodCosts periodCostsOf(QByteArrayView log);

} // namespace vantrel
