/*
 * Gives the extras of a vehicle as they sit on its log now. readPlacedExtras reads them and their
 * keys from the database and asks placementOnLog where the keys belong. It applies that placement
 * in memory only and splits the result into entries and orphans. fillMarksOf then takes from the
 * entries the marks the economy needs.
 */
#include "extras/PlacedExtras.h"

#include "extras/ExtrasStore.h"
#include "extras/LogPlacement.h"

#include <QHash>

#include <algorithm>
#include <optional>

namespace vantrel {

namespace {

// Moves each extra to where `placement` put it; those it put nowhere become orphans.
void place(std::vector<EntryExtras>& all, const Placement& placement) {
    QHash<qint64, qint64> numbers;
    for (const PlacedExtra& placed : placement.placed)
        numbers.insert(placed.id, placed.number);
    for (EntryExtras& extras : all) {
        // An extra missing from `placed` is an orphan, whatever it was before.
        extras.orphan = !numbers.contains(extras.id);
        if (!extras.orphan)
            extras.number = numbers.value(extras.id);
    }
    // The extras of entries whose deletion went through are gone with their entries.
    std::erase_if(all, [&placement](const EntryExtras& extras) {
        return std::find(placement.dropped.begin(), placement.dropped.end(), extras.id) !=
               placement.dropped.end();
    });
}

} // namespace

PlacedExtras readPlacedExtras(const QString& folder, const QString& vehicle,
                              const QString& logPath) {
    PlacedExtras result;
    ExtrasStore store;
    result.status = store.openForReading(folder);
    // A newer database is read all the same: its message moves to the notice and its status is
    // cleared.
    if (store.state() == ExtrasStore::State::ReadOnly) {
        result.notice = store.message();
        result.status = {};
    }
    // Any state but these two ends here with no extras.
    if (!result.status.ok() || (store.state() != ExtrasStore::State::Ready &&
                                store.state() != ExtrasStore::State::ReadOnly))
        return result;

    std::vector<EntryExtras> all;
    std::vector<StoredKey> keys;
    std::optional<Placement> placement;
    if (result.status = store.vehicleEntries(vehicle, all); !result.status.ok())
        return result;
    if (result.status = store.storedKeys(vehicle, keys); !result.status.ok())
        return result;
    // With no keys, or with every key in place (placement stays empty), the extras keep their
    // stored numbers and orphan marks.
    if (!keys.empty()) {
        if (result.status = placementOnLog(keys, logPath, placement); !result.status.ok())
            return result;
    }
    if (placement)
        place(all, *placement);
    for (EntryExtras& extras : all)
        (extras.orphan ? result.orphans : result.entries).push_back(std::move(extras));
    std::sort(result.entries.begin(), result.entries.end(),
              [](const EntryExtras& a, const EntryExtras& b) { return a.number < b.number; });
    return result;
}

FillMarks fillMarksOf(const PlacedExtras& extras) {
    FillMarks marks;
    for (const EntryExtras& entry : extras.entries) {
        // Full fills carry no mark; only the others are listed.
        if (entry.fill != FillMark::Full)
            marks.push_back({entry.number, entry.fill});
    }
    return marks;
}

} // namespace vantrel
