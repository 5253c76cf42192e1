#pragma once

#include "extras/EntryExtras.h"
#include "extras/Placement.h"
#include "extras/Sqlite.h"
#include "records/RecordFiles.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace vantrel {

// The companion database of a records folder, "Vantrel Extras.db": what the 102-byte entries have
// no room for (fill marks, notes, tags, attachments), keyed by vehicle, entry number and the
// entry's fingerprint (see Fingerprint.h), and a vehicle's own note and documents. A folder
// without it is an ordinary folder: reading never makes it, the first extra stored does.
//
// Reading needs no lock; writing is done only by a caller holding the folder lock. Each operation
// is one transaction. The store never overwrites, repairs or deletes a database it cannot read:
// it says which file and why, and the records stay usable. A database from a newer version of the
// program is read but not changed. Vehicles are matched by name without regard to letter case;
// the name is kept as the caller gives it, as its vehicle file is named.
class ExtrasStore {
  public:
    enum class State {
        Closed,   // not opened yet
        Absent,   // the folder has no database: no extras
        Ready,    // read, and written where opened for writing
        ReadOnly, // written by a newer version: read, never changed (message() says so)
        Damaged,  // cannot be read: no extras, and nothing written (message() says why)
    };

    static QString fileName();

    ExtrasStore() = default;
    ExtrasStore(const ExtrasStore&) = delete;
    ExtrasStore& operator=(const ExtrasStore&) = delete;

    // Opens the database of the records folder `folder` for reading: a missing file is Absent and
    // is not made; one of an earlier version is brought up to date in memory, not on disk.
    // Not ok when the database is damaged or newer; the state says which.
    FileStatus openForReading(const QString& folder);
    // Opens it for writing, under the caller's folder lock: a missing file is made by the first
    // extra stored; one of an earlier version is brought up to date.
    FileStatus openForWriting(const QString& folder);
    // Opens it for reading, as openForReading, and reads every page of it (PRAGMA quick_check),
    // for check: the other opens read only what they use, so that a long log's changes and its
    // economy do not read the whole database each time.
    FileStatus openForChecking(const QString& folder);
    void close();

    State state() const { return state_; }
    // Why the database is read-only or cannot be read; empty otherwise.
    QString message() const { return message_; }
    // Why the database cannot be read, without the file's name; empty unless Damaged.
    QString reason() const { return reason_; }
    QString attachmentsFolder() const;

    // Reading. A vehicle or entry without extras gives empty ones.
    FileStatus entryExtras(const QString& vehicle, qint64 number, EntryExtras& extras);
    // The extras of every entry of the vehicle that has any, orphans included, by entry number.
    FileStatus vehicleEntries(const QString& vehicle, std::vector<EntryExtras>& extras);
    FileStatus vehicleExtras(const QString& vehicle, VehicleExtras& extras);
    // The keys of the vehicle's extras, for placeExtras.
    FileStatus storedKeys(const QString& vehicle, std::vector<StoredKey>& keys);
    // The keys of the vehicle's extras that carry a fill mark, and of any orphan or extra whose
    // entry is being corrected or deleted, by entry number, with the fill of each: what the
    // economy needs, read without the notes, tags and attachments of the rest.
    FileStatus markedKeys(const QString& vehicle, std::vector<StoredKey>& keys,
                          std::vector<FillMark>& fills);
    // Whether the vehicle has extras placed on entry `number` or one after it.
    FileStatus hasEntriesFrom(const QString& vehicle, qint64 number, bool& found);
    // The names, as stored, of the vehicles that have extras of entries, for check.
    FileStatus vehiclesWithEntries(QStringList& vehicles);
    // Every orphan of every vehicle, for check.
    FileStatus orphans(std::vector<OrphanExtra>& orphans);
    // The path of an attachment's stored file, for opening it; refused through a link.
    FileStatus attachmentPath(const Attachment& attachment, QString& path) const;

    // Writing: the entry `number` of the vehicle, whose 102 bytes have `fingerprint` now. A value
    // that leaves an entry with no extra removes its row; storing nothing makes no file.
    FileStatus setFill(const QString& vehicle, qint64 number, quint64 fingerprint, FillMark fill);
    FileStatus setNote(const QString& vehicle, qint64 number, quint64 fingerprint,
                       const QString& note);
    // Tags are trimmed, empty ones dropped, and those equal but for letter case kept once; a tag
    // longer than MaxTagLength, or holding ';' or a control character, is refused.
    FileStatus setTags(const QString& vehicle, qint64 number, quint64 fingerprint,
                       const QStringList& tags);
    static constexpr int MaxTagLength = 40;
    // Whether a trimmed, non-empty word can be stored as a tag.
    static bool isTag(const QString& word);
    // The extras of entries about to be appended to the vehicle's log (a new entry, an import),
    // stored in one transaction before the append: the number, fingerprint, fill, note and tags
    // of each (attachments are attached on their own). Entries without any are skipped; nothing
    // to store makes no file. A crash before the append leaves orphans, kept, that the same
    // entries appended again find.
    FileStatus storeNewEntries(const QString& vehicle, const std::vector<EntryExtras>& entries);
    // Copies the file at `source` into Attachments (once for any number of entries) and attaches
    // it under `name`, its original file name.
    FileStatus attach(const QString& vehicle, qint64 number, quint64 fingerprint,
                      const QString& source, const QString& name, Attachment& added);
    FileStatus setVehicleNote(const QString& vehicle, const QString& note);
    FileStatus attachToVehicle(const QString& vehicle, const QString& source, const QString& name,
                               Attachment& added);
    // Removes an attachment of an entry or a vehicle; its stored file goes once nothing refers to
    // it any more.
    FileStatus detach(qint64 attachmentId);

    // The changes of a log, each in three steps around the log's own write so that a crash at any
    // point leaves what placeExtras and applyPlacement put right at the next open:
    //  - a correction of entry `number` (its bytes rewritten in place): beginCorrection before the
    //    write, finishCorrection after it;
    //  - the deletion of entry `number`: beginEntryDelete before the log is rewritten, then
    //    finishEntryDelete (its extras go, the entries after it move down by one, their extras
    //    with them), or cancelEntryDelete when the rewrite failed.
    // A new entry's extras are stored before the entry is appended: a crash between leaves an
    // orphan, kept, that the same entry appended again finds.
    FileStatus beginCorrection(const QString& vehicle, qint64 number, quint64 newFingerprint);
    FileStatus finishCorrection(const QString& vehicle, qint64 number);
    FileStatus beginEntryDelete(const QString& vehicle, qint64 number);
    FileStatus finishEntryDelete(const QString& vehicle, qint64 number);
    FileStatus cancelEntryDelete(const QString& vehicle, qint64 number);
    // Removes every extra of a vehicle whose files were deleted, and the stored files nothing else
    // refers to.
    FileStatus deleteVehicle(const QString& vehicle);
    // Re-keys the vehicle's extras as placeExtras placed them: the placed ones to their entries,
    // the orphans marked as such, the dropped ones removed. One transaction.
    FileStatus applyPlacement(const QString& vehicle, const Placement& placement);

  private:
    // The reminders share the database, its state and its opening.
    friend class ReminderStore;

    FileStatus open(const QString& folder, bool writing);
    FileStatus check(bool writing);
    FileStatus cannot(const QString& why);
    FileStatus failed(const sqlite::Status& status) const;
    FileStatus writable() const;
    FileStatus create();
    // The vehicle's row, made when `make` is set; 0 when there is none.
    sqlite::Status vehicleId(const QString& vehicle, bool make, qint64& id);
    // The placed entry row at `number`, made (with `fingerprint`) when `make` is set; 0 when none.
    sqlite::Status entryId(qint64 vehicle, qint64 number, quint64 fingerprint, bool make,
                           qint64& id);
    // The tags as stored: trimmed, sorted, each once; refused when one is not a tag.
    static FileStatus tagWords(const QStringList& tags, QStringList& words);
    sqlite::Status writeTags(qint64 entry, const QStringList& words);
    sqlite::Status dropIfEmpty(qint64 entry);
    sqlite::Status dropUnusedFiles(QStringList& removed);
    void removeFiles(const QStringList& names);
    FileStatus changeEntry(const QString& vehicle, qint64 number, quint64 fingerprint, bool empty,
                           const std::function<sqlite::Status(qint64 entry)>& change);
    FileStatus addAttachment(const QString& vehicle, qint64 number, quint64 fingerprint,
                             bool toEntry, const QString& source, const QString& name,
                             Attachment& added);
    FileStatus readAttachments(const char* sql, qint64 key, std::vector<Attachment>& out);
    // The keys `sql` selects of the vehicle's rows (?1), with their fills when `fills` is given.
    FileStatus readKeys(const QString& vehicle, const char* sql, std::vector<StoredKey>& keys,
                        std::vector<FillMark>* fills);
    // Runs `sql` on the rows of the vehicle, when it has any: ?1 is the vehicle's row, ?2 on the
    // `values` in turn.
    FileStatus changeVehicleRows(const QString& vehicle, const char* sql,
                                 const std::vector<qint64>& values);

    sqlite::Database db_;
    State state_ = State::Closed;
    QString folder_;
    QString path_;
    QString message_;
    QString reason_;
    bool writing_ = false;
};

} // namespace vantrel
