#pragma once

#include <QtGlobal>

#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace vantrel {

// Where the extras of a vehicle belong in its log. Each extra is stored under an entry number and
// the fingerprint of that entry's bytes; when the log was changed by something that did not update
// the companion database (an older copy of the program, a restore, a sync, a crash between the
// two), the fingerprints tell where every extra went.

// An extra's key as stored.
struct StoredKey {
    qint64 id = 0;     // the extra's row in the companion database
    qint64 number = 0; // the entry number it was last placed on, from 1
    quint64 fingerprint = 0;
    // The fingerprint the entry will have once a correction in progress is on disk; either one
    // places the extra.
    std::optional<quint64> nextFingerprint;
    bool deleting = false; // the deletion of its entry was begun
    bool orphan = false;   // it was found on no entry the last time it was placed
};

struct PlacedExtra {
    qint64 id = 0;
    qint64 number = 0;       // the entry it belongs to, from 1
    quint64 fingerprint = 0; // that entry's fingerprint
};

struct Placement {
    std::vector<PlacedExtra> placed; // by entry number
    std::vector<qint64> orphans;     // the extras found on no entry: kept, never dropped
    std::vector<qint64> dropped;     // the extras of entries whose deletion went through
    bool changed = false;            // whether any key differs from what is stored
};

// Places every extra on the log whose entries have the fingerprints `log` (entry n at n - 1):
//  1. on its own entry number when the fingerprint there is the extra's (or its next one);
//  2. else on the entry, not yet taken, whose fingerprint is the extra's and whose number is
//     nearest to the extra's own, the lower number when two are as near: the log had entries
//     deleted, inserted or moved behind the program's back;
//  3. else it is an orphan.
// One entry takes one extra; the extras are taken in the order of their numbers. An extra whose
// entry's deletion was begun is placed only on its own number and only when that entry was not
// taken by another (the deletion did not happen); else it is dropped, as the deletion asked.
Placement placeExtras(std::span<const quint64> log, const std::vector<StoredKey>& stored);

// Whether every extra sits on its own entry with its own fingerprint, nothing in progress and no
// orphan: then placeExtras would change nothing. The log holds `entries` stored entries;
// `fingerprintOf` gives the fingerprint of entry n (from 1), and is asked only for the entries
// that carry extras, in the order of `stored`.
bool keysInPlace(const std::vector<StoredKey>& stored, qint64 entries,
                 const std::function<quint64(qint64 number)>& fingerprintOf);

} // namespace vantrel
