/*
 * Indexes one vehicle's service log for the history view without holding its records. open scans
 * the file once for the entry count, the years and the odd odometer readings, keeps a read-only
 * descriptor, and loads the extras. sortBy fills order_ and setFilter fills matches_, each by
 * sweeping the whole file, and showRows merges the two into rows_, which entryAt and rowCount
 * read. Single records come through record, which caches blocks of entries round-robin, while
 * forEachShown and shownTotals serve exports and totals. open begins with close, so a failed open
 * leaves an empty log.
 */
#include "history/HistoryLog.h"

#include "extras/PlacedExtras.h"
#include "history/EntryKinds.h"
#include "history/HistoryText.h"
#include "records/Cp1252.h"
#include "records/EntryBytes.h"
#include "records/EntryDate.h"
#include "records/Os.h"
#include "records/ServiceLog.h"
#include "trends/ServiceLogScan.h"

#include <QFile>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <numeric>
#include <set>

namespace vantrel {

namespace {

using namespace serviceField;

// Entries per block read for the rows on the screen, and blocks kept.
constexpr qint64 BlockEntries = 256;
constexpr std::size_t BlocksKept = 16;
// Entries per piece of a pass over the shown rows in their order.
constexpr qint64 PieceEntries = 32768;

// The key of NaN readings and undated entries, so that they sort after every real value going up,
// and first going down.
constexpr double Last = std::numeric_limits<double>::infinity();

// A number as a sort key: NaN with the largest, so that every key compares.
double keyOf(float value) {
    return std::isnan(value) ? Last : double(value);
}

// The byte of the lower-case letter of each byte of the code page, for searching and sorting
// texts without regard to letter case.
const std::array<unsigned char, 256>& foldTable() {
    // Built once, on the first call; a byte whose lower-case letter the code page cannot hold maps
    // to itself through value_or.
    static const std::array<unsigned char, 256> table = [] {
        std::array<unsigned char, 256> t{};
        for (int c = 0; c < 256; ++c) {
            const auto code = static_cast<unsigned char>(c);
            t[code] = cp1252Code(cp1252Char(code).toLower()).value_or(code);
        }
        return t;
    }();
    return table;
}

// `from` and `to` may be the same buffer, as setFilter folds its needle in place: each byte is
// read before its own place is written.
void fold(const char* from, int width, char* to) {
    const auto& table = foldTable();
    for (int i = 0; i < width; ++i)
        to[i] = static_cast<char>(table[static_cast<unsigned char>(from[i])]);
}

// Folds the field into a stack buffer of DealerWidth bytes, so `width` must not exceed
// DealerWidth; the needle must already be folded.
bool textHolds(const char* field, int width, const QByteArray& foldedNeedle) {
    char folded[DealerWidth];
    fold(field, width, folded);
    return memmem(folded, std::size_t(width), foldedNeedle.constData(),
                  std::size_t(foldedNeedle.size())) != nullptr;
}

// Searches the note and every tag through QString, so letters the code page cannot hold are still
// found here.
bool extrasHold(const EntryExtras& extras, const QString& needle) {
    if (extras.note.contains(needle, Qt::CaseInsensitive))
        return true;
    return std::any_of(extras.tags.begin(), extras.tags.end(), [&](const QString& tag) {
        return tag.contains(needle, Qt::CaseInsensitive);
    });
}

// The ranks of texts: equal texts (without regard to case) the same rank, from 1 up in order.
std::vector<double> ranksOf(const std::vector<QString>& texts) {
    std::vector<std::size_t> order(texts.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return texts[a].compare(texts[b], Qt::CaseInsensitive) < 0;
    });
    std::vector<double> ranks(texts.size());
    double rank = 0;
    for (std::size_t i = 0; i < order.size(); ++i) {
        // A rank rises only where a text differs from the one sorted before it: {"b", "A", "a"}
        // sorts to "A", "a", "b" and gets ranks {2, 1, 1}.
        if (i == 0 || texts[order[i - 1]].compare(texts[order[i]], Qt::CaseInsensitive) != 0)
            ++rank;
        ranks[order[i]] = rank;
    }
    return ranks;
}

} // namespace

QString historyHeading(int column) {
    static const char* const headings[HistoryColumnCount] = {
        "Entry",      "Date", "Dealer", "Brand", "Odometer", "Kind",
        "Quantities", "Cost", "Fill",   "Note",  "Tags",     "Receipts"};
    return QString::fromLatin1(headings[column]);
}

HistoryLog::~HistoryLog() {
    close();
}

// Returns every derived field to its constructed state; folder_, vehicle_ and logPath_ stay until
// the next open replaces them.
void HistoryLog::close() {
    if (fd_ >= 0)
        os::close(fd_);
    fd_ = -1;
    entries_ = 0;
    years_.clear();
    hasUndated_ = false;
    odd_.clear();
    extras_.clear();
    orphans_.clear();
    extrasNotice_.clear();
    order_.clear();
    descending_ = false;
    filter_ = {};
    matches_.clear();
    rows_.clear();
    allShown_ = true;
    blocks_.clear();
    nextBlock_ = 0;
}

FileStatus HistoryLog::open(const QString& folder, const QString& vehicle) {
    close();
    folder_ = folder;
    vehicle_ = vehicle;
    if (FileStatus found = findServiceFile(vehicle, logPath_); !found.ok())
        return found;
    // The descriptor stays open for record and forEachShown, which read by offset; sweeps and
    // scans go through the path instead.
    fd_ = os::open(QFile::encodeName(logPath_).constData(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0)
        return fileFailure("read", logPath_, errno);

    // The readings feed oddReadings; the years go through a set, so years_ ends up ascending and
    // without repeats.
    std::vector<float> readings;
    std::set<int> years;
    const FileStatus read = scanServiceFile(
        logPath_,
        [&](const char* entries, qint64 count) {
            for (qint64 i = 0; i < count; ++i, entries += ServiceRecordLength) {
                readings.push_back(entry::single(entries, OdometerAt));
                const QDate date = entryDate(entries);
                if (date.isValid())
                    years.insert(date.year());
                else
                    hasUndated_ = true;
            }
        },
        [&](qint64 entries) { readings.reserve(std::size_t(entries)); });
    // close also drops hasUndated_, which the callback may have set before the failure.
    if (!read.ok()) {
        close();
        return read;
    }
    // The entry count is the number of records the scan delivered; later sweeps stop there even if
    // the file has grown.
    entries_ = qint64(readings.size());
    years_.assign(years.begin(), years.end());
    odd_ = oddReadings(readings);

    // record relies on these BlocksKept slots, so it may only be used after a successful open.
    blocks_.resize(BlocksKept);
    readExtras();
    return {};
}

void HistoryLog::readExtras() {
    PlacedExtras placed = readPlacedExtras(folder_, vehicle_, logPath_);
    extras_ = std::move(placed.entries);
    orphans_ = std::move(placed.orphans);
    extrasNotice_ = !placed.status.ok() ? placed.status.error : placed.notice;
}

FileStatus HistoryLog::reloadExtras() {
    readExtras();
    // Running the stored filter again refreshes matches_ and rows_, since a search may now match
    // or miss changed notes and tags.
    return setFilter(filter_);
}

qint64 HistoryLog::rowCount() const {
    return allShown_ ? entries_ : qint64(rows_.size());
}

// Takes the entry from the filtered rows, else from the sorted order, else from entry order; with
// 5 entries going down, row 0 is entry 5. `row` must be below rowCount().
qint64 HistoryLog::entryAt(qint64 row) const {
    if (!allShown_)
        return qint64(rows_[std::size_t(row)]) + 1;
    if (!order_.empty())
        return qint64(order_[std::size_t(row)]) + 1;
    return descending_ ? entries_ - row : row + 1;
}

std::optional<qint64> HistoryLog::rowOf(qint64 entry) const {
    for (qint64 row = 0; row < rowCount(); ++row) {
        if (entryAt(row) == entry)
            return row;
    }
    return std::nullopt;
}

const EntryExtras* HistoryLog::extrasOf(qint64 entry) const {
    // Binary search, valid because extras_ is kept in entry order; the same holds for odd_ below.
    const auto found = std::lower_bound(
        extras_.begin(), extras_.end(), entry,
        [](const EntryExtras& extras, qint64 number) { return extras.number < number; });
    return found != extras_.end() && found->number == entry ? &*found : nullptr;
}

const OddReading* HistoryLog::oddReadingOf(qint64 entry) const {
    const auto found =
        std::lower_bound(odd_.begin(), odd_.end(), entry,
                         [](const OddReading& odd, qint64 number) { return odd.entry < number; });
    return found != odd_.end() && found->entry == entry ? &*found : nullptr;
}

// `first` counts from 0; the bytes are read at that entry's offset through the held descriptor.
FileStatus HistoryLog::readRange(qint64 first, qint64 count, char* into) const {
    const qint64 bytes = count * ServiceRecordLength;
    const ssize_t got =
        os::readUpTo(fd_, into, std::size_t(bytes), off_t(first * ServiceRecordLength));
    if (got < 0)
        return fileFailure("read", logPath_, errno);
    // An entry that the file holds in part, or not at all, reads as zero bytes there.
    std::memset(into + got, 0, std::size_t(bytes - got));
    return {};
}

FileStatus HistoryLog::record(qint64 entry, QByteArray& bytes) {
    const qint64 index = entry - 1;
    // Rounds down to the block holding the entry: entry 300 has index 299, which lies in the block
    // starting at index 256, at place 43 in it.
    const qint64 first = index / BlockEntries * BlockEntries;
    for (const Block& block : blocks_) {
        if (block.first == first) {
            bytes = block.bytes.mid((index - first) * ServiceRecordLength, ServiceRecordLength);
            return {};
        }
    }
    // On a miss the slot after the last one filled is reused, so the oldest of the BlocksKept
    // blocks goes first.
    Block& block = blocks_[nextBlock_];
    nextBlock_ = (nextBlock_ + 1) % blocks_.size();
    const qint64 count = std::min(BlockEntries, entries_ - first);
    // Untagged while it is refilled, so a failed read cannot leave bytes that a later lookup would
    // take for this block.
    block.first = -1;
    block.bytes.resize(count * ServiceRecordLength);
    if (FileStatus read = readRange(first, count, block.bytes.data()); !read.ok())
        return read;
    block.first = first;
    bytes = block.bytes.mid((index - first) * ServiceRecordLength, ServiceRecordLength);
    return {};
}

// Reads the whole file again by path, numbering entries from 1 and ignoring any past entries_.
FileStatus HistoryLog::sweep(const std::function<void(qint64, const char*)>& take) const {
    qint64 entry = 0;
    const FileStatus read = scanServiceFile(logPath_, [&](const char* entries, qint64 count) {
        for (qint64 i = 0; i < count && entry < entries_; ++i, entries += ServiceRecordLength)
            take(++entry, entries);
    });
    return read;
}

// Fills `keys` (and `second` for quantities) with one key per entry index, or `texts` with one
// buffer of folded fields; returns false with `status` set when a sweep fails.
bool HistoryLog::sortKeysOf(int column, std::vector<double>& keys, std::vector<double>& second,
                            std::vector<QByteArray>& texts, FileStatus& status) const {
    const std::size_t n = std::size_t(entries_);
    // Fill, note, tags and receipts come from the extras alone, without reading the file; entries
    // without extras keep key 0, which sorts before every note or tag rank, as ranks start at 1.
    if (column >= ColFill) {
        keys.assign(n, 0);
        std::vector<QString> words;
        // `words` is filled in extras_ order, so ranks[i] belongs to extras_[i]; for fill and
        // receipts it stays empty and is not read.
        for (const EntryExtras& extras : extras_) {
            if (column == ColNote)
                words.push_back(extras.note);
            else if (column == ColTags)
                words.push_back(extras.tags.join(u' '));
        }
        const std::vector<double> ranks = ranksOf(words);
        for (std::size_t i = 0; i < extras_.size(); ++i) {
            const EntryExtras& extras = extras_[i];
            double& key = keys[std::size_t(extras.number - 1)];
            if (column == ColFill)
                key = double(extras.fill);
            else if (column == ColReceipts)
                key = double(extras.attachments.size());
            else
                key = ranks[i];
        }
        return true;
    }
    if (column == ColDealer || column == ColBrand) {
        const int at = column == ColDealer ? DealerAt : BrandAt;
        const int width = column == ColDealer ? DealerWidth : BrandWidth;
        // One flat buffer, `width` folded bytes per entry at (entry - 1) * width, zeros where the
        // sweep reaches no entry.
        texts.assign(1, QByteArray(qsizetype(n) * width, '\0'));
        char* to = texts[0].data();
        status = sweep([&](qint64 entry, const char* record) {
            fold(record + at, width, to + (entry - 1) * width);
        });
        return status.ok();
    }
    keys.resize(n);
    if (column == ColQuantities)
        second.resize(n);
    status = sweep([&](qint64 entry, const char* record) {
        double& key = keys[std::size_t(entry - 1)];
        switch (column) {
        case ColDate: {
            const QDate date = entryDate(record);
            key = date.isValid() ? double(date.toJulianDay()) : Last;
            break;
        }
        case ColOdometer:
            key = keyOf(entry::single(record, OdometerAt));
            break;
        case ColKind:
            key = double(kindRank(entryKinds(record)));
            break;
        case ColQuantities:
            key = keyOf(entry::single(record, GallonsAt));
            second[std::size_t(entry - 1)] = double(entry::quarts(record));
            break;
        case ColCost:
            key = keyOf(entryCost(record));
            break;
        default:
            key = double(entry);
            break;
        }
    });
    return status.ok();
}

FileStatus HistoryLog::sortBy(int column, bool descending) {
    order_.clear();
    descending_ = descending;
    // Entry order needs no order_: entryAt computes it from the row, up or down.
    if (column != ColEntry) {
        std::vector<double> keys, second;
        std::vector<QByteArray> texts;
        FileStatus status;
        if (!sortKeysOf(column, keys, second, texts, status))
            return status;
        order_.resize(std::size_t(entries_));
        std::iota(order_.begin(), order_.end(), quint32(0));
        const int width = column == ColDealer ? DealerWidth : BrandWidth;
        // Dealer and brand compare their folded bytes, so they order by code-page byte value
        // without regard to case; other columns compare the key, then, for quantities, the quarts.
        const auto less = [&](quint32 a, quint32 b) {
            if (!texts.empty())
                return std::memcmp(texts[0].constData() + qsizetype(a) * width,
                                   texts[0].constData() + qsizetype(b) * width,
                                   std::size_t(width)) < 0;
            if (keys[a] != keys[b])
                return keys[a] < keys[b];
            return !second.empty() && second[a] < second[b];
        };
        // Going down swaps the arguments rather than reversing the result, so ties still keep
        // ascending entry order in the stable sort.
        if (descending)
            std::stable_sort(order_.begin(), order_.end(),
                             [&](quint32 a, quint32 b) { return less(b, a); });
        else
            std::stable_sort(order_.begin(), order_.end(), less);
    }
    showRows();
    return {};
}

FileStatus HistoryLog::setFilter(const HistoryFilter& filter) {
    filter_ = filter;
    matches_.clear();
    const QString needle = filter.search.trimmed();
    // An empty filter leaves matches_ empty, which shows every entry with no per-entry vector.
    if (filter.kind == 0 && filter.year == HistoryFilter::Year::Any && needle.isEmpty()) {
        showRows();
        return {};
    }
    // The search in the records' texts, as their bytes hold it; a text the code page cannot
    // hold is found in notes and tags alone.
    const bool inRecords = std::all_of(needle.begin(), needle.end(),
                                       [](QChar c) { return cp1252Code(c).has_value(); });
    // The needle is folded the same way as the fields, in place, so the byte search ignores case.
    QByteArray foldedNeedle = toCp1252(needle);
    fold(foldedNeedle.constData(), int(foldedNeedle.size()), foldedNeedle.data());
    std::vector<bool> matches(std::size_t(entries_), false);
    // Walks extras_ alongside the sweep: entries arrive in ascending order and extras_ is sorted,
    // so the iterator only moves forward.
    auto extras = extras_.cbegin();
    const FileStatus read = sweep([&](qint64 entry, const char* record) {
        if (filter.kind != 0 && !(entryKinds(record) & filter.kind))
            return;
        if (filter.year != HistoryFilter::Year::Any) {
            const QDate date = entryDate(record);
            // Undated keeps only invalid dates; a dated year rejects invalid dates and other
            // years, so with 1997 chosen, an entry dated in 1998 is dropped.
            if (filter.year == HistoryFilter::Year::Undated
                    ? date.isValid()
                    : date.year() != filter.dated || !date.isValid())
                return;
        }
        if (!needle.isEmpty()) {
            while (extras != extras_.cend() && extras->number < entry)
                ++extras;
            const bool found =
                (inRecords && (textHolds(record + DealerAt, DealerWidth, foldedNeedle) ||
                               textHolds(record + BrandAt, BrandWidth, foldedNeedle))) ||
                (extras != extras_.cend() && extras->number == entry &&
                 extrasHold(*extras, needle));
            if (!found)
                return;
        }
        matches[std::size_t(entry - 1)] = true;
    });
    if (!read.ok())
        return read;
    // Set even when nothing matches: an all-false matches_ yields no rows, while an empty one
    // would show all.
    matches_ = std::move(matches);
    showRows();
    return {};
}

void HistoryLog::showRows() {
    rows_.clear();
    allShown_ = matches_.empty();
    if (allShown_)
        return;
    // Walks the entries in shown order and keeps those that match: with 4 entries going down
    // unsorted, i = 0 looks at index 3.
    const auto n = quint32(entries_);
    for (quint32 i = 0; i < n; ++i) {
        const quint32 entry = order_.empty() ? (descending_ ? n - 1 - i : i) : order_[i];
        if (matches_[entry])
            rows_.push_back(entry);
    }
}

QString HistoryLog::cellText(qint64 entry, const char* record, int column) const {
    return historyCellText(record, extrasOf(entry), entry, column);
}

FileStatus
HistoryLog::forEachShown(const std::function<FileStatus(qint64 entry, const char* record)>& take) {
    // Rows are taken PieceEntries at a time, so the buffer holds at most one piece of records.
    const qint64 rows = rowCount();
    std::vector<std::pair<qint64, qint64>> piece; // entry, place in the piece
    QByteArray bytes;
    for (qint64 from = 0; from < rows; from += PieceEntries) {
        const qint64 count = std::min(PieceEntries, rows - from);
        piece.clear();
        for (qint64 i = 0; i < count; ++i)
            piece.emplace_back(entryAt(from + i), i);
        // Sorting by entry number lets consecutive entries be read together, and the second member
        // keeps each entry's shown place: shown entries 7, 5, 6, 9 are read as the runs 5 to 7 and
        // 9.
        std::sort(piece.begin(), piece.end());
        bytes.resize(count * ServiceRecordLength);
        // Entries that follow each other in the file are read in one piece.
        for (std::size_t i = 0; i < piece.size();) {
            std::size_t j = i + 1;
            while (j < piece.size() && piece[j].first == piece[j - 1].first + 1)
                ++j;
            QByteArray run(qsizetype(j - i) * ServiceRecordLength, '\0');
            if (FileStatus read = readRange(piece[i].first - 1, qint64(j - i), run.data());
                !read.ok())
                return read;
            for (std::size_t k = i; k < j; ++k)
                std::memcpy(bytes.data() + piece[k].second * ServiceRecordLength,
                            run.constData() + qsizetype(k - i) * ServiceRecordLength,
                            ServiceRecordLength);
            i = j;
        }
        for (qint64 i = 0; i < count; ++i) {
            if (FileStatus taken =
                    take(entryAt(from + i), bytes.constData() + i * ServiceRecordLength);
                !taken.ok())
                return taken;
        }
    }
    return {};
}

// Sweeps the whole file and tests matches_ directly, since order does not matter for totals; an
// empty matches_ counts every entry.
FileStatus HistoryLog::shownTotals(ShownTotals& totals) {
    totals = {};
    return sweep([&](qint64 entry, const char* record) {
        if (!matches_.empty() && !matches_[std::size_t(entry - 1)])
            return;
        ++totals.entries;
        totals.cost += double(entryCost(record));
        totals.gallons += double(entry::single(record, GallonsAt));
        totals.quarts += entry::quarts(record);
        const QDate date = entryDate(record);
        // Undated entries are counted but leave first and last alone, which stay null when no
        // entry is dated.
        if (!date.isValid()) {
            ++totals.undated;
            return;
        }
        if (totals.first.isNull() || date < totals.first)
            totals.first = date;
        if (totals.last.isNull() || date > totals.last)
            totals.last = date;
    });
}

} // namespace vantrel
