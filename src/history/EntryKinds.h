#pragma once

#include <QString>
#include <QtGlobal>

namespace vantrel {

// What a service entry was, told by which of its amounts it holds: an entry can be several
// things at once (fuel and an oil change), or none (every amount 0).
enum EntryKind : quint8 {
    KindFuel = 1 << 0,    // gallons
    KindOil = 1 << 1,     // quarts
    KindFilters = 1 << 2, // an oil, fuel or air filter
    KindFluids = 1 << 3,  // transmission fluid, coolant or lube
    KindRepairs = 1 << 4, // warranty or non-warranty repairs
    KindOther = 1 << 5,   // other expenses
};
inline constexpr int EntryKindCount = 6;

// The kinds of the stored entry `record` (102 bytes), as a set of EntryKind bits.
quint8 entryKinds(const char* record);

// "Fuel", "Oil", "Filters", "Fluids", "Repairs", "Other", for the kind `index` (0 to 5).
QString entryKindName(int index);

// The names of the kinds in `kinds`, as "Fuel, Oil"; empty for none.
QString entryKindsText(quint8 kinds);

// The total cost of the stored entry as the expense summary counts it: the fuel (gallons times
// price per gallon), the oil (quarts times price per quart), then the other amounts in the
// summary's order, added as singles.
float entryCost(const char* record);

} // namespace vantrel
