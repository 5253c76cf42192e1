#pragma once

#include "extras/EntryExtras.h"
#include "extras/LogChanges.h"
#include "interchange/ColumnMap.h"
#include "interchange/EntryList.h"
#include "interchange/ImportReading.h"
#include "records/RecordFiles.h"

#include <QByteArray>
#include <QFile>
#include <QIODevice>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>

namespace vantrel {

// Bringing entries from another tracker's CSV file into a vehicle's service log, in two steps:
// planImport reads and checks every row and the log, writing nothing; applyImport then writes the
// plan. Import is all or nothing, and never adds a row equal (same date, odometer and gallons) to
// an entry the log held before. Files are looked up in the working folder (the current directory)
// without regard to case. Neither step takes the folder lock: the caller holds it while it writes.

// The formats the header row tells apart.
enum class ImportFormat {
    Vantrel,           // Vantrel's own export (logColumnNames())
    Fuelly,            // Fuelly's fuel-up export
    LubeLoggerFuel,    // LubeLogger's fuel export
    LubeLoggerService, // LubeLogger's service and repair exports
    Fuelio,            // Fuelio's CSV backup, known by its first line (see TrackerFiles.h)
    Drivvo,            // Drivvo's export, likewise
    Spritmonitor,      // Spritmonitor's fuelings, likewise
    Mapped,            // any other CSV file, read by a column map (see ColumnMap.h)
};

// "Vantrel CSV", "Fuelly fuel-ups", "LubeLogger fuel", "LubeLogger service/repairs", "Fuelio
// backup", "Drivvo", "Spritmonitor fuelings", "CSV read by a column map".
QString importFormatName(ImportFormat format);

struct ImportOptions {
    // The car_name of the Fuelly car to take; needed when the file holds several cars, matched
    // without regard to case. Ignored by the other formats.
    QString car;
    // The units, the order of the dates and the decimal mark of another tracker's file, where the
    // file cannot decide them itself.
    ReadingChoices reading = {};
    // The columns to read the file's fields from, whatever its header looks like; the header
    // is then taken for no format, nor the first line for a tracker's.
    std::optional<ColumnMap> map = std::nullopt;
};

// Messages kept per list: the counts stay exact beyond it.
inline constexpr int ImportMessageLimit = 100;

// What the rows of a file gave, and what was said about them.
struct ImportTally {
    // Rows read (for Fuelly, rows of the car taken), and rows skipped because the log already
    // held an entry with the same date, odometer and gallons.
    qint64 found = 0;
    qint64 skipped = 0;
    // Texts cut to their field, characters stored as '?', and partial fill-ups taken as ordinary
    // entries (the record has no room for the flag).
    qint64 cutTexts = 0;
    qint64 replacedCharacters = 0;
    qint64 partialFillUps = 0;

    // "FILE:LINE: column NAME: reason" for each cut text or replaced character; errors the same,
    // or "FILE: reason" for the file as a whole (unreadable, empty, unknown header, several Fuelly
    // cars and no car chosen). At most ImportMessageLimit of each are kept; the counts say how
    // many there were in all.
    QStringList warnings;
    qint64 warningCount = 0;
    QStringList errors;
    qint64 errorCount = 0;

    bool ok() const { return errorCount == 0; }
    void error(const QString& message);
    void warning(const QString& message);
    // Adds the counts of `other`, and its messages after these.
    void add(const ImportTally& other);
};

struct ImportPlan : ImportTally {
    QString vehicleName;
    // "<vehicleName>.DAT" as on disk, and its length when it was read (-1: there is none yet,
    // and applyImport creates it). applyImport refuses a log whose length has changed since.
    QString logName;
    qint64 logLength = -1;
    qint64 logEntries = 0;

    // The format found, when the header row was one that is known.
    std::optional<ImportFormat> format;
    // The entries to add, in the order of the file.
    EntryList newEntries;
    qint64 toAdd() const;
    // The fill marks, notes and tags of the entries to add that carry any, each numbered by its
    // entry's place among them (from 1), in that order; they are kept beside the log.
    std::vector<EntryExtras> newExtras;

    // Fuelly: the car names in the file, in first-seen order, and the rows of other cars left out.
    QStringList cars;
    qint64 otherCarRows = 0;
    // Header columns the format does not use, named once.
    QStringList ignoredColumns;
    // The units the file's figures were converted from ("kilometres, litres"), when a tracker's
    // file known by its first line was read in its own units.
    QString convertedFrom;

    // How another tracker's file was read (Vantrel's own CSV is read as it is written).
    FileReading reading;
    // Whether the entries were put in date order, the file not being so; how many of them fall
    // before the log's newest entry.
    bool reordered = false;
    qint64 beforeLogsNewest = 0;
    // The lowest odometer reading among the entries, when the log is empty and the vehicle's
    // purchase odometer blank, so that the summary would count miles from 0.
    std::optional<float> likelyPurchaseOdometer;
};

// Reads `in` (open for reading, UTF-8, an optional byte-order mark) as a CSV file called
// `fileName` in messages, and plans its import into the service log of `vehicleName`. The file,
// and then the log, are read a block at a time: what planning holds beyond a block and a row is
// the new entries, and an index of them while they are compared with the log's. A field or row
// beyond CsvFieldLimit or CsvRowLimit is an error at its line.
ImportPlan planImport(const QString& vehicleName, QIODevice& in, const QString& fileName,
                      const ImportOptions& options = {});

// Opens the file at `path` for an import, which takes regular files only: a named pipe, a device
// or a folder is refused without waiting on it. The reason when it cannot be opened.
QString openImportFile(QFile& file, const QString& path);

// planImport for the file at `path`, opened by openImportFile and named in messages as given.
ImportPlan planImportFile(const QString& vehicleName, const QString& path,
                          const ImportOptions& options = {});

// What the plan found and does, one line per figure, for the person deciding on it:
// the units when the file named none (first) or they were converted, the order of the dates and a
// decimal comma, "Format: Fuelly fuel-ups", "Rows found: 12", "Entries to add: 10", "Rows skipped
// as already in the log: 2", and, when not zero or empty, the cut texts, replaced characters, the
// fill marks, notes and tags of the entries to add, rows of other cars, unused columns, the order
// put right, entries older than the log's newest and a purchase odometer to set.
QStringList importReport(const ImportPlan& plan);

// Writes a plan without errors: the log's entries and the new ones go to the scratch file
// "<vehicleName>.TMP" (a stale one is removed first), which is flushed and renamed over the log in
// one step, as Delete writes. A log that is a symbolic link stays one: the file it leads to is
// replaced, through a hidden scratch file beside it (see scratchPlaces). On any failure, or when
// the log has changed since it was planned, the log is untouched and the scratch file is gone. A
// plan that adds nothing writes nothing.
//
// The fill marks, notes and tags of the new entries are stored in the companion database before
// the log is rewritten, each on its entry's number and fingerprint, so that a crash between
// leaves them kept, as orphans that the same entries imported again find. A database that cannot
// be changed never holds back the import: the log is written and extrasWarning says why the
// extras were not kept. Once the log is written, the reminders the new entries complete are
// completed (see completeRemindersByEntries), and extrasWarning says so when they could not be.
LogChange applyImport(const ImportPlan& plan);

// What the new entries' extras are, for the report: the entries marked partial and missed, and
// those with a note and with tags.
struct ImportedExtrasCounts {
    qint64 partial = 0;
    qint64 missed = 0;
    qint64 notes = 0;
    qint64 tagged = 0;
};
ImportedExtrasCounts importedExtrasCounts(const ImportPlan& plan);

} // namespace vantrel
