#pragma once

#include "extras/EntryExtras.h"
#include "records/FillMark.h"
#include "records/RecordFiles.h"

#include <QString>

#include <vector>

namespace vantrel {

// The extras of a vehicle as they sit on its log now.
struct PlacedExtras {
    std::vector<EntryExtras> entries; // on their entries, by entry number
    std::vector<EntryExtras> orphans; // found on no entry of the log: kept, shown as such
    // Why the extras cannot be read (a damaged database): the records are read all the same.
    FileStatus status;
    // What the person should know of a database that is read but not changed (a newer one).
    QString notice;
};

// Reads the extras of the vehicle `vehicle` of the records folder `folder`, whose log is at
// `logPath`, without the folder lock and without changing anything: where the log was changed
// behind the program's back, or a change of it was cut short, the extras are placed by the
// fingerprints in memory, as the next writing command will place them in the database. A folder
// without a database has no extras, and none is made.
PlacedExtras readPlacedExtras(const QString& folder, const QString& vehicle,
                              const QString& logPath);

// The fill marks of the placed extras, for the economy.
FillMarks fillMarksOf(const PlacedExtras& extras);

} // namespace vantrel
