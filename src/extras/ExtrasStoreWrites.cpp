/*
 * Writes entry and vehicle extras, each change in one transaction. changeEntry is the shared path
 * for a single entry. It returns early when the store is not writable, and creates the database on
 * the first change that is not empty. It then resolves or creates the vehicle and entry rows,
 * applies the given change, and deletes the entry row if nothing is left in it. setFill, setNote
 * and setTags only say whether their value is empty and how to write it. storeNewEntries writes
 * several entries at once after checking all their tags.
 */
#include "extras/ExtrasStore.h"

#include "extras/ExtrasStoreSql.h"

#include <algorithm>

// Writing the extras of entries (fill marks, notes, tags) and a vehicle's note.

namespace vantrel {

using extras::run;
using sqlite::Statement;
using sqlite::Status;

// empty says the new value clears the field. Then no database is created and no rows are made, and
// a missing vehicle or entry leaves change uncalled.
FileStatus ExtrasStore::changeEntry(const QString& vehicle, qint64 number, quint64 fingerprint,
                                    bool empty, const std::function<Status(qint64)>& change) {
    if (FileStatus can = writable(); !can.ok())
        return can;
    if (state_ == State::Absent) {
        if (empty)
            return {};
        if (FileStatus made = create(); !made.ok())
            return made;
    }
    sqlite::Transaction transaction(db_);
    Status status = transaction.begin();
    qint64 vehicleRow = 0;
    qint64 entry = 0;
    if (status.ok())
        status = vehicleId(vehicle, !empty, vehicleRow);
    if (status.ok() && vehicleRow != 0)
        status = entryId(vehicleRow, number, fingerprint, !empty, entry);
    // Clearing a value on an existing entry still runs change; dropIfEmpty then removes the row if
    // nothing else is left in it.
    if (status.ok() && entry != 0)
        status = change(entry);
    if (status.ok() && entry != 0)
        status = dropIfEmpty(entry);
    if (status.ok())
        status = transaction.commit();
    return status.ok() ? FileStatus{} : failed(status);
}

FileStatus ExtrasStore::setFill(const QString& vehicle, qint64 number, quint64 fingerprint,
                                FillMark fill) {
    // A Full mark counts as empty, so setting Full on an entry that has no row creates none.
    return changeEntry(vehicle, number, fingerprint, fill == FillMark::Full, [&](qint64 entry) {
        return run(db_, "UPDATE entry SET fill = ? WHERE id = ?", {qint64(fill), entry});
    });
}

FileStatus ExtrasStore::setNote(const QString& vehicle, qint64 number, quint64 fingerprint,
                                const QString& note) {
    return changeEntry(vehicle, number, fingerprint, note.isEmpty(), [&](qint64 entry) {
        Statement update;
        Status status = db_.prepare("UPDATE entry SET note = ? WHERE id = ?", update);
        if (status.ok())
            status = update.bind(1, note);
        if (status.ok())
            status = update.bind(2, entry);
        return status.ok() ? update.run() : status;
    });
}

FileStatus ExtrasStore::setTags(const QString& vehicle, qint64 number, quint64 fingerprint,
                                const QStringList& tags) {
    QStringList words;
    // Tags are checked before anything is opened, so one invalid tag writes nothing.
    if (FileStatus checked = tagWords(tags, words); !checked.ok())
        return checked;
    return changeEntry(vehicle, number, fingerprint, words.isEmpty(),
                       [&](qint64 entry) { return writeTags(entry, words); });
}

// A tag may be at most MaxTagLength characters long, with no ';' and no control character; inner
// spaces are allowed.
bool ExtrasStore::isTag(const QString& word) {
    const bool control = std::any_of(word.begin(), word.end(),
                                     [](QChar c) { return c.category() == QChar::Other_Control; });
    return word.size() <= MaxTagLength && !word.contains(u';') && !control;
}

// Trims each tag and drops empties and case-insensitive duplicates, keeping the first spelling.
// For example, " oil", "Oil", "tyres" give "oil", "tyres". The first invalid word stops the call
// with an error naming it.
FileStatus ExtrasStore::tagWords(const QStringList& tags, QStringList& words) {
    QStringList folded;
    for (const QString& tag : tags) {
        const QString word = tag.trimmed();
        if (word.isEmpty() || folded.contains(word.toCaseFolded()))
            continue;
        if (!isTag(word))
            return {QStringLiteral("Cannot store the tag \"%1\": a tag is a word of at most %2 "
                                   "characters, without ';' or control characters")
                        .arg(word)
                        .arg(MaxTagLength)};
        words << word;
        folded << word.toCaseFolded();
    }
    // Sorted case-sensitively, which fixes the order in which writeTags inserts the words.
    words.sort();
    return {};
}

// Replaces all of the entry's tags: the old rows are deleted, then one row per word is inserted,
// rebinding a single prepared statement.
Status ExtrasStore::writeTags(qint64 entry, const QStringList& words) {
    Status status = run(db_, "DELETE FROM tag WHERE entry = ?", {entry});
    Statement insert;
    if (status.ok())
        status = db_.prepare("INSERT INTO tag (entry, word) VALUES (?, ?)", insert);
    for (const QString& word : words) {
        if (status.ok())
            status = insert.bind(1, entry);
        if (status.ok())
            status = insert.bind(2, word);
        if (status.ok())
            status = insert.run();
    }
    return status;
}

// Every entry's tags are checked first. Entries with a Full mark, no note and no tags are skipped,
// and if none remain nothing is opened or created.
FileStatus ExtrasStore::storeNewEntries(const QString& vehicle,
                                        const std::vector<EntryExtras>& entries) {
    // kept points into entries, which stays unchanged for the whole call.
    struct Kept {
        const EntryExtras* extras;
        QStringList tags;
    };
    std::vector<Kept> kept;
    for (const EntryExtras& extras : entries) {
        Kept entry{&extras, {}};
        if (FileStatus checked = tagWords(extras.tags, entry.tags); !checked.ok())
            return checked;
        if (extras.fill != FillMark::Full || !extras.note.isEmpty() || !entry.tags.isEmpty())
            kept.push_back(std::move(entry));
    }
    if (kept.empty())
        return {};
    if (FileStatus can = writable(); !can.ok())
        return can;
    if (state_ == State::Absent) {
        if (FileStatus made = create(); !made.ok())
            return made;
    }
    sqlite::Transaction transaction(db_);
    Status status = transaction.begin();
    qint64 vehicleRow = 0;
    if (status.ok())
        status = vehicleId(vehicle, true, vehicleRow);
    Statement update;
    if (status.ok())
        status = db_.prepare("UPDATE entry SET fill = ?, note = ? WHERE id = ?", update);
    // Each kept entry's row is found or created with its fingerprint, then fill, note and tags
    // overwrite whatever it held.
    for (const Kept& entry : kept) {
        qint64 row = 0;
        if (status.ok())
            status =
                entryId(vehicleRow, entry.extras->number, entry.extras->fingerprint, true, row);
        if (status.ok())
            status = update.bind(1, qint64(entry.extras->fill));
        if (status.ok())
            status = update.bind(2, entry.extras->note);
        if (status.ok())
            status = update.bind(3, row);
        if (status.ok())
            status = update.run();
        if (status.ok())
            status = writeTags(row, entry.tags);
    }
    if (status.ok())
        status = transaction.commit();
    return status.ok() ? FileStatus{} : failed(status);
}

// An empty note with no database does nothing. The vehicle row is created only for a non-empty
// note, and clearing the note of an existing vehicle writes it as empty but keeps the row.
FileStatus ExtrasStore::setVehicleNote(const QString& vehicle, const QString& note) {
    if (FileStatus can = writable(); !can.ok())
        return can;
    if (state_ == State::Absent) {
        if (note.isEmpty())
            return {};
        if (FileStatus made = create(); !made.ok())
            return made;
    }
    sqlite::Transaction transaction(db_);
    Status status = transaction.begin();
    qint64 vehicleRow = 0;
    if (status.ok())
        status = vehicleId(vehicle, !note.isEmpty(), vehicleRow);
    Statement update;
    if (status.ok() && vehicleRow != 0) {
        status = db_.prepare("UPDATE vehicle SET note = ? WHERE id = ?", update);
        if (status.ok())
            status = update.bind(1, note);
        if (status.ok())
            status = update.bind(2, vehicleRow);
        if (status.ok())
            status = update.run();
    }
    if (status.ok())
        status = transaction.commit();
    return status.ok() ? FileStatus{} : failed(status);
}

} // namespace vantrel
