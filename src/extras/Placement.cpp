/*
 * Places stored extras on a log's fingerprints in three passes. First come the extras still on
 * their own entry, then the moved ones on the nearest free entry with a matching fingerprint. Last
 * come the extras whose entry's deletion was begun. One `taken` table, shared across the passes,
 * keeps one extra per entry. keysInPlace is the cheap check that lets callers skip placement.
 */
#include "extras/Placement.h"

#include "extras/Fingerprint.h"
#include "records/ServiceRecord.h"

#include <algorithm>
#include <unordered_map>

namespace vantrel {

namespace {

bool matches(const StoredKey& key, quint64 fingerprint) {
    return key.fingerprint == fingerprint || key.nextFingerprint == fingerprint;
}

// The entry, from 1, nearest to `number` among `numbers` (sorted) that is not yet taken; 0 when
// every one is.
qint64 nearestFree(const std::vector<qint64>& numbers, qint64 number,
                   const std::vector<bool>& taken) {
    auto above = std::lower_bound(numbers.begin(), numbers.end(), number);
    auto below = std::make_reverse_iterator(above);
    // `above` starts on the first number at or past `number` and `below` on the one before it;
    // each then steps outward past taken entries.
    while (above != numbers.end() && taken[static_cast<size_t>(*above - 1)])
        ++above;
    while (below != numbers.rend() && taken[static_cast<size_t>(*below - 1)])
        ++below;
    if (above == numbers.end())
        return below == numbers.rend() ? 0 : *below;
    if (below == numbers.rend())
        return *above;
    // Ties go to the lower entry: numbers {3, 7, 10} and number 5 give 3, both being 2 away.
    return number - *below <= *above - number ? *below : *above;
}

} // namespace

Placement placeExtras(std::span<const quint64> log, const std::vector<StoredKey>& stored) {
    std::vector<const StoredKey*> keys;
    keys.reserve(stored.size());
    for (const StoredKey& key : stored)
        keys.push_back(&key);
    // The sort is stable, so keys on the same number keep their stored order.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const StoredKey* a, const StoredKey* b) { return a->number < b->number; });

    const auto entries = static_cast<qint64>(log.size());
    std::vector<bool> taken(log.size(), false);
    Placement placement;
    auto place = [&](const StoredKey& key, qint64 number) {
        const quint64 fingerprint = log[static_cast<size_t>(number - 1)];
        taken[static_cast<size_t>(number - 1)] = true;
        placement.placed.push_back({key.id, number, fingerprint});
        // Any move, new fingerprint, next fingerprint, deletion or orphan flag makes the key
        // differ from what is stored.
        if (number != key.number || fingerprint != key.fingerprint || key.nextFingerprint ||
            key.deleting || key.orphan)
            placement.changed = true;
    };
    auto onOwnNumber = [&](const StoredKey& key) {
        return key.number >= 1 && key.number <= entries &&
               !taken[static_cast<size_t>(key.number - 1)] &&
               matches(key, log[static_cast<size_t>(key.number - 1)]);
    };

    std::vector<const StoredKey*> moved;
    for (const StoredKey* key : keys) {
        if (key->deleting)
            continue;
        if (onOwnNumber(*key))
            place(*key, key->number);
        else
            moved.push_back(key);
    }

    if (!moved.empty()) {
        std::unordered_map<quint64, std::vector<qint64>> wanted;
        for (const StoredKey* key : moved) {
            // Registers each fingerprint the moved extras look for, so one scan of the log lists,
            // in ascending order as nearestFree needs, just the entries carrying them.
            wanted[key->fingerprint];
            if (key->nextFingerprint)
                wanted[*key->nextFingerprint];
        }
        for (qint64 number = 1; number <= entries; ++number) {
            auto found = wanted.find(log[static_cast<size_t>(number - 1)]);
            if (found != wanted.end())
                found->second.push_back(number);
        }
        for (const StoredKey* key : moved) {
            qint64 best = nearestFree(wanted[key->fingerprint], key->number, taken);
            if (key->nextFingerprint) {
                const qint64 next = nearestFree(wanted[*key->nextFingerprint], key->number, taken);
                // The next fingerprint wins when strictly nearer, or as near and lower: key 10
                // with best 13 and next 7 takes 7.
                if (next != 0 &&
                    (best == 0 || std::abs(next - key->number) < std::abs(best - key->number) ||
                     (std::abs(next - key->number) == std::abs(best - key->number) && next < best)))
                    best = next;
            }
            if (best != 0) {
                place(*key, best);
            } else {
                placement.orphans.push_back(key->id);
                // An extra already stored as an orphan that stays one changes nothing.
                if (!key->orphan)
                    placement.changed = true;
            }
        }
    }

    // Deleting extras come last, so an entry claimed by another extra leaves them dropped.
    for (const StoredKey* key : keys) {
        if (!key->deleting)
            continue;
        if (onOwnNumber(*key)) {
            place(*key, key->number);
        } else {
            placement.dropped.push_back(key->id);
            placement.changed = true;
        }
    }
    std::sort(placement.placed.begin(), placement.placed.end(),
              [](const PlacedExtra& a, const PlacedExtra& b) { return a.number < b.number; });
    return placement;
}

bool keysInPlace(const std::vector<StoredKey>& stored, qint64 entries,
                 const std::function<quint64(qint64 number)>& fingerprintOf) {
    // all_of stops at the first key that fails, so fingerprintOf is asked no further; an empty
    // list counts as in place.
    return std::all_of(stored.begin(), stored.end(), [&](const StoredKey& key) {
        return !key.deleting && !key.orphan && !key.nextFingerprint && key.number >= 1 &&
               key.number <= entries && fingerprintOf(key.number) == key.fingerprint;
    });
}

} // namespace vantrel
