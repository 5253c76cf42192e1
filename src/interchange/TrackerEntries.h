#pragma once

#include "interchange/CsvReader.h"
#include "interchange/ImportRows.h"
#include "interchange/TrackerCells.h"

#include <QString>
#include <QStringList>

#include <initializer_list>
#include <vector>

namespace vantrel {

// What the rows of a tracker's file go into: the import's tally, the new entries and their
// extras, and where each entry falls in date order.
struct TrackerOutput {
    const QString& fileName;
    RowsResult& result;
    EntryList& entries;
    std::vector<EntryExtras>& extras;
    QStringList& ignored;
    // The day number and odometer of each entry, in the order of the entries.
    std::vector<std::pair<int, float>> order;
    // The units converted from ("kilometres", "litres"), each named once, and whether the
    // entries were put in date order.
    QStringList convertedFrom;
    bool reordered = false;
};

// Names the units of `units` that are not miles and US gallons among those converted from; its
// volume only when the part of the file it is of has `volumes`.
void noteUnits(TrackerOutput& output, const FileUnits& units, bool volumes);

// The entry a row of a tracker's file makes, its cells read one by one with the file's forms and
// units; each cell that cannot be read is an error "FILE:LINE: column NAME: reason" in the
// output's tally. A column given as -1 is one the file does not have, and gives nothing.
class TrackerEntry {
  public:
    TrackerEntry(TrackerOutput& output, const QStringList& header, const CsvRow& row,
                 const FileUnits& units);

    // Whether the row has as many fields as its header, counting it as found; an error says so
    // when it has not.
    bool fits();

    void date(qsizetype column, DateForm form);
    void odometer(qsizetype column);
    void gallons(qsizetype column);
    // The price per gallon of a fill-up: the total over the gallons read (before this), else the
    // price per volume; with no gallons the total is an other expense.
    void fuelCost(qsizetype total, qsizetype pricePerVolume);
    // Money into the single at `offset`.
    void money(qsizetype column, int offset);
    // A text into the field at `offset`, cut to `width` with a warning.
    void text(qsizetype column, int offset, int width);
    // The entry's note, kept whole beside the log.
    void note(qsizetype column);
    void tag(const QString& tag);
    void mark(FillMark fill) { fill_ = fill; }
    // An error about the cell of `column`.
    void error(qsizetype column, const QString& reason);

    // Appends the entry and its extras unless a cell was in error.
    void finish();

  private:
    QString at(qsizetype column) const;
    std::optional<float> figure(qsizetype column, Figure figure);

    TrackerOutput& output_;
    const QStringList& header_;
    const CsvRow& row_;
    const FileUnits& units_;
    qint64 errorsBefore_;
    char record_[ServiceRecordLength];
    FillMark fill_ = FillMark::Full;
    QString note_;
    QStringList tags_;
};

// The names of a header row, trimmed.
QStringList headerNames(const CsvRow& header);

// The first column of `header` with one of `names`, compared without regard to case or blanks
// and without what a "(" begins ("Odo (km)" is "Odo"); -1 when there is none.
qsizetype columnNamed(const QStringList& header, std::initializer_list<const char*> names);

// Adds to `ignored` the named columns of `header` that are not `used`, each once.
void addUnused(QStringList& ignored, const QStringList& header,
               std::initializer_list<qsizetype> used);

// Puts the new entries of `output`, and their extras, in date order and then odometer order;
// entries of the same day and reading keep the order of the file. Whether they were out of
// order.
bool putInDateOrder(TrackerOutput& output);

} // namespace vantrel
