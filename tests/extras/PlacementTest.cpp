/*
 * Checks placeExtras, which takes the fingerprints of a log as found and the stored keys of
 * extras, and decides for each key the entry it now sits on, or keeps it as an orphan, or drops
 * it. Keys carry an id, an entry number and a fingerprint, plus flags for a correction in
 * progress, a deletion in progress or an orphan. logOf writes logs as letter strings, equal
 * letters standing for equal entry bytes. Keys are made against a "before" log and placed against
 * an "after" one. Placement reports placed extras, orphan ids, dropped ids and whether anything
 * changed. entryFingerprint, logFingerprints and keysInPlace are checked alongside.
 */
#include "extras/Placement.h"
#include "extras/Fingerprint.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace vantrel {
namespace {

TEST(FingerprintTest, IsFnv1a64OverTheBytes) {
    // The published FNV-1a 64 values of "" and "a".
    EXPECT_EQ(entryFingerprint("", 0), 0xcbf29ce484222325ULL);
    EXPECT_EQ(entryFingerprint("a", 1), 0xaf63dc4c8601ec8cULL);
    // 254 bytes give two fingerprints, so the trailing 50 bytes make no entry. The 'y' at offset
    // 102 makes the second entry differ from the first.
    QByteArray log(102 * 2 + 50, 'x');
    log[102] = 'y';
    const auto fingerprints = logFingerprints(log);
    ASSERT_EQ(fingerprints.size(), 2u);
    EXPECT_EQ(fingerprints[0], entryFingerprint(log.constData(), 102));
    EXPECT_NE(fingerprints[0], fingerprints[1]);
}

StoredKey key(qint64 id, qint64 number, quint64 fingerprint) {
    StoredKey stored;
    stored.id = id;
    stored.number = number;
    stored.fingerprint = fingerprint;
    return stored;
}

// A log written as letters: each letter an entry, equal letters equal bytes.
std::vector<quint64> logOf(const std::string& letters) {
    std::vector<quint64> log;
    for (const char letter : letters)
        log.push_back(quint64(letter) * 1000003);
    return log;
}

struct PlacementCase {
    const char* what;
    std::string before;  // the log the extras were stored against
    std::vector<int> on; // the entries, from 1, that carry an extra (its id is the number)
    std::string after;   // the log as found
    std::map<qint64, qint64> placed; // id -> entry number
    std::vector<qint64> orphans;
};

TEST(PlacementTest, EveryExtraFindsItsEntryOrIsKept) {
    const PlacementCase cases[] = {
        {"unchanged log", "abcdef", {1, 3, 6}, "abcdef", {{1, 1}, {3, 3}, {6, 6}}, {}},
        {"an entry deleted in the middle",
         "abcdef",
         {1, 4, 6},
         "abdef",
         {{1, 1}, {4, 3}, {6, 5}},
         {}},
        {"the entry with an extra deleted", "abcdef", {3, 5}, "abdef", {{5, 4}}, {3}},
        {"an entry inserted", "abcdef", {2, 5}, "abXcdef", {{2, 2}, {5, 6}}, {}},
        {"the log reordered", "abcdef", {1, 2, 6}, "fedcba", {{1, 6}, {2, 5}, {6, 1}}, {}},
        {"duplicates, unchanged", "abccd", {3, 4}, "abccd", {{3, 3}, {4, 4}}, {}},
        {"duplicates, the first deleted: the nearest takes it",
         "abccd",
         {3, 4},
         "abcd",
         {{3, 3}},
         {4}},
        {"a corrected entry: its fingerprint changed", "abcdef", {2, 4}, "abcDef", {{2, 2}}, {4}},
        {"the log emptied", "abc", {1, 2}, "", {}, {1, 2}},
        {"a restored older log, shorter", "abcdef", {2, 6}, "abc", {{2, 2}}, {6}},
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.what);
        const auto before = logOf(c.before);
        std::vector<StoredKey> keys;
        for (const int number : c.on)
            keys.push_back(key(number, number, before[size_t(number - 1)]));
        const auto after = logOf(c.after);
        const Placement placement = placeExtras(after, keys);
        std::map<qint64, qint64> placed;
        for (const PlacedExtra& extra : placement.placed) {
            placed[extra.id] = extra.number;
            // A placed extra carries the fingerprint found at its new number, not the stored one.
            EXPECT_EQ(extra.fingerprint, after[size_t(extra.number - 1)]);
        }
        EXPECT_EQ(placed, c.placed);
        EXPECT_EQ(placement.orphans, c.orphans);
        EXPECT_TRUE(placement.dropped.empty());
        // Only a log differing from the one stored against reports a change; "duplicates,
        // unchanged" reports none.
        EXPECT_EQ(placement.changed, c.before != c.after);
    }
}

TEST(PlacementTest, TheNearestOfSeveralCandidatesTheLowerWhenAsNear) {
    const auto log = logOf("axbxcx");
    // An extra of an 'x' stored at 4 where a 'c' now stands: 'x' at 2, 4 and 6; 4 is taken.
    const std::vector<StoredKey> keys = {key(1, 4, log[1]), key(2, 1, log[0])};
    const std::vector<StoredKey> moved = {key(1, 5, log[1])};
    // Stored at 5, between the x's at 4 and 6, both one away: the lower, 4, wins.
    EXPECT_EQ(placeExtras(log, moved).placed.at(0).number, 4);
    const std::vector<StoredKey> between = {key(1, 3, log[1])};
    // Stored at 3, with x at 2 and 4 equally near: 2.
    EXPECT_EQ(placeExtras(log, between).placed.at(0).number, 2);
    const Placement both = placeExtras(log, keys);
    // placed comes out in entry order, not key order, so key 2, on entry 1, is first.
    EXPECT_EQ(both.placed.at(0).number, 1);
    EXPECT_EQ(both.placed.at(1).number, 4);
}

TEST(PlacementTest, ChangesInProgressAreFinishedOrUndoneByTheLog) {
    const auto old = logOf("abcde");
    const auto corrected = logOf("abCde");
    StoredKey correction = key(7, 3, old[2]);
    // The correction's bytes are pending, so the log may hold either the old or the new
    // fingerprint at 3.
    correction.nextFingerprint = corrected[2];
    // The correction reached the log, or did not: either way the extra stays on entry 3.
    for (const auto& log : {old, corrected}) {
        const Placement placement = placeExtras(log, {correction});
        ASSERT_EQ(placement.placed.size(), 1u);
        EXPECT_EQ(placement.placed[0].number, 3);
        EXPECT_EQ(placement.placed[0].fingerprint, log[2]);
        // A pending correction is reported as a change even when the log still holds the old
        // bytes.
        EXPECT_TRUE(placement.changed);
    }

    // A deletion of entry 2 begun: its extra goes when the log lost it, and stays when not;
    // the extra of entry 3 follows its entry either way.
    StoredKey deleting = key(1, 2, old[1]);
    deleting.deleting = true;
    const StoredKey third = key(2, 3, old[2]);
    // "b" is gone, so the deleting key is dropped, not orphaned, and the 'c' key moves from 3 to
    // 2.
    const Placement done = placeExtras(logOf("acde"), {deleting, third});
    EXPECT_EQ(done.dropped, std::vector<qint64>{1});
    ASSERT_EQ(done.placed.size(), 1u);
    EXPECT_EQ(done.placed[0].number, 2);
    // The old log still has 'b' at 2, so the deleting key is placed, not dropped.
    const Placement undone = placeExtras(old, {deleting, third});
    EXPECT_TRUE(undone.dropped.empty());
    EXPECT_EQ(undone.placed.size(), 2u);

    // Two equal entries, the first deleted: the second keeps its extra, the first's goes.
    const auto twins = logOf("abbc");
    StoredKey first = key(1, 2, twins[1]);
    first.deleting = true;
    // One 'b' remains at 2. The plain key stored at 3 takes it, and the deleting key is dropped
    // although a 'b' still stands at its own number.
    const Placement twin = placeExtras(logOf("abc"), {first, key(2, 3, twins[2])});
    EXPECT_EQ(twin.dropped, std::vector<qint64>{1});
    ASSERT_EQ(twin.placed.size(), 1u);
    EXPECT_EQ(twin.placed[0].id, 2);
    EXPECT_EQ(twin.placed[0].number, 2);
}

TEST(PlacementTest, AnOrphanFindsItsEntryAgainWhenItComesBack) {
    const auto log = logOf("abc");
    StoredKey orphan = key(4, 3, log[1]);
    orphan.orphan = true;
    // No 'b' in "ac": the orphan stays one, and that counts as no change.
    const Placement placement = placeExtras(logOf("ac"), {orphan});
    EXPECT_EQ(placement.orphans, std::vector<qint64>{4});
    EXPECT_FALSE(placement.changed);
    // 'b' is back at 2, so the orphan is placed there, even though it was stored at 3, and a
    // change is reported.
    const Placement back = placeExtras(log, {orphan});
    ASSERT_EQ(back.placed.size(), 1u);
    EXPECT_EQ(back.placed[0].number, 2);
    EXPECT_TRUE(back.changed);
}

TEST(PlacementTest, KeysInPlaceReadsOnlyTheEntriesWithExtras) {
    QByteArray log(102 * 3, 'a');
    log[102] = 'b';
    const auto fingerprints = logFingerprints(log);
    std::vector<StoredKey> keys = {key(1, 2, fingerprints[1])};
    EXPECT_TRUE(keysInPlace(
        keys, 3, [&](qint64 number) { return logFingerprints(log)[std::size_t(number - 1)]; }));
    // A count of 1 puts the key's number 2 past the end, so the keys are not in place.
    EXPECT_FALSE(keysInPlace(
        keys, 1, [&](qint64 number) { return logFingerprints(log)[std::size_t(number - 1)]; }));
    keys[0].number = 3;
    // Number 3 holds 'a', not the key's 'b'.
    EXPECT_FALSE(keysInPlace(
        keys, 3, [&](qint64 number) { return logFingerprints(log)[std::size_t(number - 1)]; }));
}

} // namespace
} // namespace vantrel
