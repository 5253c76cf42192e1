#pragma once

#include "extras/EntryExtras.h"
#include "history/OdometerMarks.h"
#include "records/RecordFiles.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>
#include <optional>
#include <vector>

namespace vantrel {

// The columns of the service history, in order.
enum HistoryColumn : int {
    ColEntry,
    ColDate,
    ColDealer,
    ColBrand,
    ColOdometer,
    ColKind,
    ColQuantities,
    ColCost,
    ColFill,
    ColNote,
    ColTags,
    ColReceipts,
    HistoryColumnCount,
};

// "Entry", "Date", "Dealer", "Brand", "Odometer", "Kind", "Quantities", "Cost", "Fill", "Note",
// "Tags", "Receipts".
QString historyHeading(int column);

// Which entries are shown: those of one kind (an EntryKind bit; 0 for every kind), of one year
// (or the undated ones), and holding `search` in their dealer, brand, note or tags, without
// regard to letter case (the empty text for every entry).
struct HistoryFilter {
    quint8 kind = 0;
    enum class Year { Any, Dated, Undated } year = Year::Any;
    int dated = 0; // the year, for Year::Dated
    QString search;
};

// What the shown entries come to, for the printed page.
struct ShownTotals {
    qint64 entries = 0;
    double cost = 0;
    double gallons = 0;
    qint64 quarts = 0;
    QDate first, last; // the earliest and latest dates among them; null when none is dated
    qint64 undated = 0;
};

// The service log of one vehicle as the service history shows it: an index over the file, not a
// copy of it. Entries are read from the file on demand, with pread in blocks, and kept a few
// blocks at a time; per entry the index keeps only the order and the choice of the entries
// shown, and those only once a sort or a filter asks for them. The odometer readings that look
// wrong (oddReadings) and the extras of the entries (readPlacedExtras) are found when it opens.
// Nothing but a missing log is written.
class HistoryLog {
  public:
    HistoryLog() = default;
    ~HistoryLog();
    HistoryLog(const HistoryLog&) = delete;
    HistoryLog& operator=(const HistoryLog&) = delete;

    // Opens the log of `vehicle` in the working folder, the records folder `folder` (found
    // without regard to case, and made empty when missing, as the summary does), and reads it
    // once. Every entry is shown, in entry order.
    FileStatus open(const QString& folder, const QString& vehicle);
    void close();
    // Reads the extras again after they were changed; the filter is applied again, as a search
    // finds notes and tags.
    FileStatus reloadExtras();

    QString vehicle() const { return vehicle_; }
    QString logPath() const { return logPath_; }
    qint64 entryCount() const { return entries_; }
    // The years the dated entries fall in, in order, and whether any entry is undated.
    const std::vector<int>& years() const { return years_; }
    bool hasUndated() const { return hasUndated_; }
    // The extras that sit on no entry of the log, and why the extras cannot be read or changed
    // (empty when they can).
    const std::vector<EntryExtras>& orphans() const { return orphans_; }
    QString extrasNotice() const { return extrasNotice_; }

    // The entries shown, in the order shown.
    qint64 rowCount() const;
    qint64 entryAt(qint64 row) const; // the entry number, from 1
    std::optional<qint64> rowOf(qint64 entry) const;

    // Shows the entries in the order of `column`, up or down; ties keep their entry order. The
    // date sorts by the calendar, the undated entries together after the dated ones (before them
    // downwards); texts sort without regard to letter case.
    FileStatus sortBy(int column, bool descending);
    FileStatus setFilter(const HistoryFilter& filter);

    // The 102 bytes of entry `entry` (from 1), read from the file when not at hand.
    FileStatus record(qint64 entry, QByteArray& bytes);
    // The entry's extras; nullptr when it has none.
    const EntryExtras* extrasOf(qint64 entry) const;
    // The entry's reading when it is marked; nullptr when it is not.
    const OddReading* oddReadingOf(qint64 entry) const;

    // The text of the entry's cell in `column`, from its bytes.
    QString cellText(qint64 entry, const char* record, int column) const;

    // Calls `take` with each shown entry and its bytes, in the order shown, reading the file in
    // large pieces. Stops at the first failure `take` returns.
    FileStatus
    forEachShown(const std::function<FileStatus(qint64 entry, const char* record)>& take);
    // The totals of the shown entries.
    FileStatus shownTotals(ShownTotals& totals);

  private:
    void readExtras();
    FileStatus sweep(const std::function<void(qint64 entry, const char* record)>& take) const;
    FileStatus readRange(qint64 first, qint64 count, char* into) const;
    void showRows();
    bool sortKeysOf(int column, std::vector<double>& keys, std::vector<double>& second,
                    std::vector<QByteArray>& texts, FileStatus& status) const;

    QString folder_;
    QString vehicle_;
    QString logPath_;
    int fd_ = -1;
    qint64 entries_ = 0;
    std::vector<int> years_;
    bool hasUndated_ = false;
    std::vector<OddReading> odd_;     // by entry
    std::vector<EntryExtras> extras_; // by entry
    std::vector<EntryExtras> orphans_;
    QString extrasNotice_;

    HistoryFilter filter_;
    std::vector<quint32> order_; // the entries (from 0) in sorted order; empty: entry order
    bool descending_ = false;    // entry order downwards, when order_ is empty
    std::vector<bool> matches_;  // by entry (from 0); empty: every entry
    std::vector<quint32> rows_;  // the entries (from 0) shown; empty with allShown_
    bool allShown_ = true;

    // The blocks of entries read last.
    struct Block {
        qint64 first = -1;
        QByteArray bytes;
    };
    mutable std::vector<Block> blocks_;
    mutable std::size_t nextBlock_ = 0;
};

} // namespace vantrel
