/*
 * Orders imported entries by the date stored at the start of each record, and reads those dates as
 * comparable numbers. entryDayOf turns a stored MM/DD/YY into yyyymmdd. putInDateOrder sorts by
 * that day and then the odometer, and renumbers the extras so they follow their entries.
 * newestDayOfLog finds the newest day in a saved log.
 */
#include "interchange/ImportOrder.h"

#include "interchange/LogEntries.h"
#include "records/EntryBytes.h"
#include "records/ServiceRecord.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace vantrel {

namespace {

// Returns -1 unless both characters are ASCII digits, so a blank or a slash in the date fails.
int twoDigits(const char* text) {
    if (text[0] < '0' || text[0] > '9' || text[1] < '0' || text[1] > '9')
        return -1;
    return (text[0] - '0') * 10 + (text[1] - '0');
}

} // namespace

int entryDayOf(const char* record) {
    if (record[2] != '/' || record[5] != '/')
        return -1;
    const int month = twoDigits(record);
    const int day = twoDigits(record + 3);
    const int year = twoDigits(record + 6);
    if (month < 1 || month > 12 || day < 1 || day > 31 || year < 0)
        return -1;
    // For example "02/17/95" gives 1995*10000 + 2*100 + 17 = 19950217, and "03/01/24" gives
    // 20240301. The day is checked only against 1..31, whatever the month.
    return (year + (year >= 70 ? 1900 : 2000)) * 10000 + month * 100 + day;
}

bool putInDateOrder(EntryList& entries, std::vector<EntryExtras>& extras) {
    const auto count = std::size_t(entries.count());
    // The (day, odometer) pairs compare day first, so an undated entry's -1 sorts before every
    // dated one.
    std::vector<std::pair<int, float>> keys(count);
    for (std::size_t i = 0; i < count; ++i) {
        const char* record = entries.record(qint64(i));
        keys[i] = {entryDayOf(record), entry::single(record, serviceField::OdometerAt)};
    }
    std::vector<std::size_t> order(count);
    std::iota(order.begin(), order.end(), std::size_t(0));
    std::stable_sort(order.begin(), order.end(),
                     [&keys](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
    // The order is still 0, 1, 2, ... only when nothing moved, and then the entries and extras are
    // left untouched.
    if (std::is_sorted(order.begin(), order.end()))
        return false;
    EntryList sorted;
    // Extras number entries from 1, so placeOf is indexed by the old number and holds the new one;
    // slot 0 stays 0. Example: with order {2, 0, 1}, old entry 3 becomes 1, old 1 becomes 2 and
    // old 2 becomes 3.
    std::vector<qint64> placeOf(count + 1, 0);
    for (std::size_t i = 0; i < count; ++i) {
        sorted.append(entries.record(qint64(order[i])));
        placeOf[order[i] + 1] = qint64(i + 1);
    }
    entries = std::move(sorted);
    for (EntryExtras& e : extras)
        e.number = placeOf[std::size_t(e.number)];
    // Sorted again so the extras stay in ascending entry order after renumbering.
    std::sort(extras.begin(), extras.end(),
              [](const EntryExtras& a, const EntryExtras& b) { return a.number < b.number; });
    return true;
}

// Visits each of the log's entries through forEachLogEntry. Returns -1 when entries is zero or no
// entry holds a readable date.
int newestDayOfLog(const QString& logName, qint64 entries) {
    int newest = -1;
    if (entries > 0)
        forEachLogEntry(logName, entries, [&newest](const char* record) {
            newest = std::max(newest, entryDayOf(record));
            return FileStatus{};
        });
    return newest;
}

} // namespace vantrel
