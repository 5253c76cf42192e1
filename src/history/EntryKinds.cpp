/*
 * Classifies a stored service entry by which of its amounts are non-zero and adds up its cost.
 * Each EntryKind bit i is named by entry i of the name table, so the kinds and their names must
 * stay in the same order.
 */
#include "history/EntryKinds.h"

#include "records/EntryBytes.h"

#include <QStringList>

namespace vantrel {

using namespace serviceField;
using entry::single;

// Any non-zero amount, negative included, marks its kind; oil is told by the quarts, which are
// read apart from the single amounts.
quint8 entryKinds(const char* record) {
    const auto any = [record](std::initializer_list<int> offsets) {
        for (const int offset : offsets) {
            if (single(record, offset) != 0)
                return true;
        }
        return false;
    };
    quint8 kinds = 0;
    if (any({GallonsAt}))
        kinds |= KindFuel;
    if (entry::quarts(record) != 0)
        kinds |= KindOil;
    if (any({OilFilterAt, FuelFilterAt, AirFilterAt}))
        kinds |= KindFilters;
    if (any({FluidAt, CoolantAt, LubeAt}))
        kinds |= KindFluids;
    if (any({WarrantyAt, NonWarrantyAt}))
        kinds |= KindRepairs;
    if (any({OtherAt}))
        kinds |= KindOther;
    return kinds;
}

QString entryKindName(int index) {
    static const char* const names[EntryKindCount] = {"Fuel",   "Oil",     "Filters",
                                                      "Fluids", "Repairs", "Other"};
    return QString::fromLatin1(names[index]);
}

// Bit i gives name i, in bit order: KindFuel | KindRepairs gives "Fuel, Repairs".
QString entryKindsText(quint8 kinds) {
    QStringList names;
    for (int i = 0; i < EntryKindCount; ++i) {
        if (kinds & (1 << i))
            names << entryKindName(i);
    }
    return names.join(QStringLiteral(", "));
}

// The amounts are added as floats in a fixed order, and float rounding depends on that order.
float entryCost(const char* record) {
    float total = single(record, GallonsAt) * single(record, PricePerGallonAt);
    const float oil = static_cast<float>(entry::quarts(record)) * single(record, PricePerQuartAt);
    total += oil;
    for (const int offset : {FluidAt, CoolantAt, LubeAt, OilFilterAt, AirFilterAt, FuelFilterAt,
                             WarrantyAt, NonWarrantyAt, OtherAt})
        total += single(record, offset);
    return total;
}

} // namespace vantrel
