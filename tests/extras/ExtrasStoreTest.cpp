/*
 * Exercises ExtrasStore against real files in a fresh temporary folder. Each test opens stores for
 * reading, writing or checking, changes notes, fill marks, tags and attachments, and reads the
 * results back through the store or by looking at the database file and the Attachments folder.
 * The fixture reads and writes raw bytes, so tests can damage the database and then confirm it is
 * left byte for byte as it was. Some tests open the file with sqlite::Database to set
 * user_version, drop tables or replay migration steps before ExtrasStore sees it.
 */
#include "extras/ExtrasStore.h"
#include "extras/AttachmentFiles.h"
#include "extras/ExtrasSchema.h"
#include "extras/Sqlite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vantrel {
namespace {

// gtest builds a new fixture for every test, so each test gets its own QTemporaryDir, which is
// removed with everything in it when the fixture is destroyed.
class ExtrasStoreTest : public ::testing::Test {
  protected:
    QString folder() const { return dir_.path(); }
    QString database() const { return dir_.filePath(ExtrasStore::fileName()); }
    QString attachments() const { return dir_.filePath("Attachments"); }

    // ASSERT_* inside a void helper returns only from the helper and not from the test, so a
    // failed write is reported but the calling test keeps running.
    static void write(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    // A file that cannot be opened reads as an empty array, so a missing database compares equal
    // to empty bytes rather than failing.
    static QByteArray read(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QStringList storedFiles() const {
        // QDir::System is included so entries that are not regular files are listed too, which
        // lets the link checks below see what is left in the folder.
        return QDir(attachments()).entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot);
    }
    // A store with a note on entry 1 of CAVALIER, so that the file exists.
    void makeDatabase() {
        // The store lives only inside this helper, so it is destroyed before the caller opens or
        // rewrites the file itself.
        ExtrasStore store;
        ASSERT_TRUE(store.openForWriting(folder()).ok());
        ASSERT_TRUE(store.setNote("CAVALIER", 1, 11, "oil changed").ok());
    }

    QTemporaryDir dir_;
};

TEST_F(ExtrasStoreTest, ReadingNeverMakesTheFileTheFirstExtraDoes) {
    ExtrasStore reader;
    ASSERT_TRUE(reader.openForReading(folder()).ok());
    // With no database in the folder, opening for reading succeeds and reports Absent instead of
    // an error.
    EXPECT_EQ(reader.state(), ExtrasStore::State::Absent);
    EntryExtras extras;
    EXPECT_TRUE(reader.entryExtras("CAVALIER", 1, extras).ok());
    EXPECT_TRUE(extras.isEmpty());
    // A store opened for reading refuses changes even though its open succeeded.
    EXPECT_FALSE(reader.setNote("CAVALIER", 1, 11, "x").ok());

    ExtrasStore writer;
    ASSERT_TRUE(writer.openForWriting(folder()).ok());
    // Storing what every entry already is stores nothing.
    ASSERT_TRUE(writer.setFill("CAVALIER", 1, 11, FillMark::Full).ok());
    ASSERT_TRUE(writer.setNote("CAVALIER", 1, 11, QString()).ok());
    // Tags made only of blanks count as no tags, so this call also has nothing to store.
    ASSERT_TRUE(writer.setTags("CAVALIER", 1, 11, {" ", ""}).ok());
    // Finishing an entry deletion against an absent database must not create the file either.
    ASSERT_TRUE(writer.finishEntryDelete("CAVALIER", 1).ok());
    EXPECT_FALSE(QFileInfo::exists(database()));

    // Partial differs from the default Full, so this is the first real extra and the file is
    // created now.
    ASSERT_TRUE(writer.setFill("CAVALIER", 2, 22, FillMark::Partial).ok());
    EXPECT_TRUE(QFileInfo::exists(database()));
    // Reopening the same reader object picks up the new file and moves it from Absent to Ready.
    ASSERT_TRUE(reader.openForReading(folder()).ok());
    EXPECT_EQ(reader.state(), ExtrasStore::State::Ready);
    // The lowercase name finds the entry stored under "CAVALIER", so vehicle names are matched
    // without regard to case.
    ASSERT_TRUE(reader.entryExtras("cavalier", 2, extras).ok());
    EXPECT_EQ(extras.fill, FillMark::Partial);
    EXPECT_EQ(extras.fingerprint, 22u);
}

TEST_F(ExtrasStoreTest, MarksNotesAndTagsOfAnEntry) {
    ExtrasStore store;
    ASSERT_TRUE(store.openForWriting(folder()).ok());
    // Non-ASCII characters and a note of more than 5000 characters check that long, accented text
    // round-trips unchanged.
    const QString note = QStringLiteral("Reifen gewechselt, naïve café — ") + QString(5000, u'x');
    // The note is stored under "Cavalier" and the tags under "CAVALIER", and both end up on the
    // same entry.
    ASSERT_TRUE(store.setNote("Cavalier", 3, 33, note).ok());
    // Expected result {"Work", "trip"}: blanks are trimmed and empty tags dropped, "TRIP" is a
    // case-insensitive duplicate of "trip" and is dropped, and "Work" sorts before "trip" by code
    // point, not by the given order.
    ASSERT_TRUE(store.setTags("CAVALIER", 3, 33, {"trip", " Work ", "TRIP", ""}).ok());
    // The refused call leaves the tags stored by the call before it, as the read-back below shows.
    const FileStatus refused = store.setTags("CAVALIER", 3, 33, {"a;b"});
    EXPECT_EQ(refused.error.toStdString(), "Cannot store the tag \"a;b\": a tag is a word of at "
                                           "most 40 characters, without ';' or control characters");
    ASSERT_TRUE(store.setFill("CAVALIER", 4, 44, FillMark::Missed).ok());

    std::vector<EntryExtras> all;
    ASSERT_TRUE(store.vehicleEntries("CAVALIER", all).ok());
    // Entry 3 carries the note and tags and entry 4 the Missed mark; rows come back in
    // entry-number order.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].number, 3);
    EXPECT_EQ(all[0].note, note);
    EXPECT_EQ(all[0].tags, QStringList({"Work", "trip"}));
    EXPECT_EQ(all[1].fill, FillMark::Missed);

    // An entry left with nothing keeps no row.
    ASSERT_TRUE(store.setFill("CAVALIER", 4, 44, FillMark::Full).ok());
    ASSERT_TRUE(store.vehicleEntries("CAVALIER", all).ok());
    EXPECT_EQ(all.size(), 1u);
}

TEST_F(ExtrasStoreTest, TheExtrasOfNewEntriesAreStoredTogether) {
    ExtrasStore store;
    ASSERT_TRUE(store.openForWriting(folder()).ok());
    // The fingerprint is the number times 11, so entry 1 gets 11 and entry 3 gets 33, as checked
    // below.
    auto extrasOf = [](qint64 number, FillMark fill, const QString& note, const QStringList& tags) {
        EntryExtras extras;
        extras.number = number;
        extras.fingerprint = quint64(number) * 11;
        extras.fill = fill;
        extras.note = note;
        extras.tags = tags;
        return extras;
    };
    // Entries with nothing to keep make no file.
    ASSERT_TRUE(store.storeNewEntries("CAVALIER", {extrasOf(1, FillMark::Full, {}, {" "})}).ok());
    EXPECT_FALSE(QFileInfo::exists(database()));

    // A tag that is not one refuses the whole batch.
    const FileStatus refused =
        store.storeNewEntries("CAVALIER", {extrasOf(1, FillMark::Partial, {}, {}),
                                           extrasOf(2, FillMark::Full, {}, {"a;b"})});
    EXPECT_FALSE(refused.ok());
    EXPECT_FALSE(QFileInfo::exists(database()));

    // Entry 2 is Full with no note or tags and gets no row, so only entries 1 and 3 come back.
    ASSERT_TRUE(store
                    .storeNewEntries("CAVALIER", {extrasOf(1, FillMark::Partial, {}, {}),
                                                  extrasOf(2, FillMark::Full, {}, {}),
                                                  extrasOf(3, FillMark::Missed, "after the trip",
                                                           {"trip", "Work", "TRIP"})})
                    .ok());
    std::vector<EntryExtras> stored;
    ASSERT_TRUE(store.vehicleEntries("cavalier", stored).ok());
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0].number, 1);
    EXPECT_EQ(stored[0].fill, FillMark::Partial);
    EXPECT_EQ(stored[0].fingerprint, 11u);
    EXPECT_EQ(stored[1].number, 3);
    EXPECT_EQ(stored[1].fill, FillMark::Missed);
    EXPECT_EQ(stored[1].note, "after the trip");
    EXPECT_EQ(stored[1].tags, QStringList({"Work", "trip"}));
    EXPECT_EQ(stored[1].fingerprint, 33u);
}

TEST_F(ExtrasStoreTest, ANewerVersionIsReadButNeverChanged) {
    makeDatabase();
    {
        // The database is opened directly and its user_version set one past the schema this code
        // knows, as a newer program would leave it.
        sqlite::Database db;
        ASSERT_TRUE(db.open(database(), sqlite::Database::Mode::ReadWrite).ok());
        const QByteArray pragma =
            "PRAGMA user_version = " + QByteArray::number(extras::currentSchemaVersion() + 1);
        ASSERT_TRUE(db.exec(pragma.constData()).ok());
    }
    // The bytes before opening are kept so the end of the test can prove the store wrote nothing.
    const QByteArray before = read(database());
    ExtrasStore store;
    // Opening for writing returns an error, yet the store stays usable in the ReadOnly state, so
    // reads still succeed.
    const FileStatus opened = store.openForWriting(folder());
    EXPECT_EQ(store.state(), ExtrasStore::State::ReadOnly);
    EXPECT_EQ(opened.error.toStdString(),
              "Vantrel Extras.db was written by a newer version of Vantrel: its notes, marks, "
              "tags, attachments and reminders are shown but cannot be changed");
    EntryExtras extras;
    ASSERT_TRUE(store.entryExtras("CAVALIER", 1, extras).ok());
    EXPECT_EQ(extras.note, "oil changed");
    // Changes are refused with the same message the open returned.
    EXPECT_EQ(store.setNote("CAVALIER", 1, 11, "x").error, opened.error);
    store.close();
    EXPECT_EQ(read(database()), before);
}

// The opens read only the pages they use, so that a long log's changes and its economy do not
// read the whole database; check's open reads every page and finds a damaged one no other read
// meets.
TEST_F(ExtrasStoreTest, OnlyTheOpenForCheckingReadsEveryPage) {
    {
        ExtrasStore store;
        ASSERT_TRUE(store.openForWriting(folder()).ok());
        // 400 entries with 200-character notes make the file larger than eight 4096-byte pages, so
        // the damaged tail cannot include the pages the plain opens read.
        std::vector<EntryExtras> entries(400);
        for (int n = 1; n <= 400; ++n) {
            entries[n - 1].number = n;
            entries[n - 1].fingerprint = quint64(n);
            entries[n - 1].note = QString(200, QChar(u'a' + n % 26));
        }
        ASSERT_TRUE(store.storeNewEntries("CAVALIER", entries).ok());
    }
    QByteArray bytes = read(database());
    ASSERT_GT(bytes.size(), 8 * 4096);
    // Each of the last 4096 bytes is XORed with a fixed nonzero value, so every byte there changes
    // and that region is garbled.
    for (qsizetype i = bytes.size() - 4096; i < bytes.size(); ++i)
        bytes[i] = char(0x5A ^ bytes[i]);
    write(database(), bytes);

    // Opens for reading and for writing both still report Ready, because they never read the
    // garbled tail.
    for (const bool writing : {false, true}) {
        ExtrasStore store;
        EXPECT_TRUE(
            (writing ? store.openForWriting(folder()) : store.openForReading(folder())).ok());
        EXPECT_EQ(store.state(), ExtrasStore::State::Ready);
    }
    // Only the checking open reads every page, so it is the one that finds the damage and reports
    // Damaged.
    ExtrasStore checking;
    const FileStatus checked = checking.openForChecking(folder());
    EXPECT_FALSE(checked.ok());
    EXPECT_EQ(checking.state(), ExtrasStore::State::Damaged);
    EXPECT_TRUE(checked.error.startsWith("Cannot read Vantrel Extras.db: it is damaged ("))
        << checked.error.toStdString();
    // Even the checking open leaves the file exactly as the test wrote it.
    EXPECT_EQ(read(database()), bytes) << "the database is left as it was";
}

TEST_F(ExtrasStoreTest, ADamagedDatabaseIsNamedAndLeftAsItIs) {
    makeDatabase();
    const QByteArray good = read(database());
    // A page of bytes filled from a fixed formula, so the content that is not a database is the
    // same on every run.
    QByteArray random(4096, '\0');
    for (int i = 0; i < random.size(); ++i)
        random[i] = char((i * 7919 + 13) % 251);
    QByteArray garbledPages = good;
    // The first 100 bytes, the SQLite file header, are kept and everything after them is garbled,
    // so the file still looks like a database until its pages are read.
    for (qsizetype i = 100; i < garbledPages.size(); ++i)
        garbledPages[i] = char(0x5A ^ garbledPages[i]);
    struct Case {
        const char* what;
        QByteArray bytes;
        // A null message means only the shared "Cannot read" prefix is checked, since the exact
        // wording for these cases comes from the database layer.
        const char* message;
    };
    const Case cases[] = {
        {"random bytes", random, "Cannot read Vantrel Extras.db: it is not a database"},
        {"truncated to its header", good.left(100), nullptr},
        {"pages garbled", garbledPages, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write(database(), c.bytes);
        // Each damaged file is opened both ways, and both opens must fail with the Damaged state.
        for (const bool writing : {false, true}) {
            ExtrasStore store;
            const FileStatus opened =
                writing ? store.openForWriting(folder()) : store.openForReading(folder());
            EXPECT_FALSE(opened.ok());
            EXPECT_EQ(store.state(), ExtrasStore::State::Damaged);
            EXPECT_TRUE(opened.error.startsWith("Cannot read Vantrel Extras.db: "))
                << opened.error.toStdString();
            if (c.message != nullptr) {
                EXPECT_EQ(opened.error.toStdString(), c.message);
            }
            EntryExtras extras;
            // On a damaged store, reads succeed and return nothing, while changes, attachments and
            // vehicle deletion are all refused.
            EXPECT_TRUE(store.entryExtras("CAVALIER", 1, extras).ok());
            EXPECT_FALSE(store.setNote("CAVALIER", 1, 11, "x").ok());
            Attachment added;
            write(dir_.filePath("r.pdf"), "receipt");
            EXPECT_FALSE(
                store.attach("CAVALIER", 1, 11, dir_.filePath("r.pdf"), "r.pdf", added).ok());
            EXPECT_FALSE(store.deleteVehicle("CAVALIER").ok());
        }
        // After both opens, the file holds the same bytes and no rollback journal was left beside
        // it.
        EXPECT_EQ(read(database()), c.bytes);
        EXPECT_FALSE(QFileInfo::exists(database() + "-journal"));
    }

    // Someone else's database, and one that lacks a table.
    {
        // A database with only an unrelated table counts as someone else's file, not as a damaged
        // one.
        sqlite::Database db;
        QFile::remove(database());
        ASSERT_TRUE(db.open(database(), sqlite::Database::Mode::Create).ok());
        ASSERT_TRUE(db.exec("CREATE TABLE other (a)").ok());
    }
    ExtrasStore store;
    EXPECT_EQ(store.openForReading(folder()).error.toStdString(),
              "Cannot read Vantrel Extras.db: it is not Vantrel's database");
    QFile::remove(database());
    makeDatabase();
    {
        sqlite::Database db;
        ASSERT_TRUE(db.open(database(), sqlite::Database::Mode::ReadWrite).ok());
        // A Vantrel database missing one table is named by the table it lacks.
        ASSERT_TRUE(db.exec("DROP TABLE tag").ok());
    }
    // The same store object is reopened here; each open replaces what the last one left.
    EXPECT_EQ(store.openForWriting(folder()).error.toStdString(),
              "Cannot read Vantrel Extras.db: it has no table \"tag\"");
    QFile::remove(database());
    // A folder with the database's name is reported as a folder rather than as an unreadable file.
    ASSERT_TRUE(QDir(folder()).mkdir(ExtrasStore::fileName()));
    EXPECT_EQ(store.openForReading(folder()).error.toStdString(),
              "Cannot read Vantrel Extras.db: it is a folder, not a file");
}

TEST_F(ExtrasStoreTest, EveryEarlierVersionOpens) {
    // Each earlier schema is rebuilt by replaying the first `version` migration steps and setting
    // user_version to match.
    for (int version = 0; version < extras::currentSchemaVersion(); ++version) {
        SCOPED_TRACE(version);
        QFile::remove(database());
        {
            sqlite::Database db;
            ASSERT_TRUE(db.open(database(), sqlite::Database::Mode::Create).ok());
            for (int step = 0; step < version; ++step)
                ASSERT_TRUE(db.exec(extras::migrationSteps()[size_t(step)]).ok());
            const QByteArray pragma = "PRAGMA user_version = " + QByteArray::number(version);
            ASSERT_TRUE(db.exec(pragma.constData()).ok());
            // Version 0 has run no steps and has no tables, so a row is only inserted from version
            // 1 on and the note is expected to be empty at version 0.
            if (version >= 1) {
                ASSERT_TRUE(db.exec("INSERT INTO vehicle (name, folded) VALUES ('CAVALIER', "
                                    "'cavalier'); INSERT INTO entry (vehicle, number, "
                                    "fingerprint, note) VALUES (1, 1, 11, 'kept')")
                                .ok());
            }
        }
        const QByteArray before = read(database());
        ExtrasStore reader;
        // A read-only open understands the older schema without migrating it, as the unchanged
        // bytes show.
        ASSERT_TRUE(reader.openForReading(folder()).ok());
        EntryExtras extras;
        ASSERT_TRUE(reader.entryExtras("CAVALIER", 1, extras).ok());
        EXPECT_EQ(extras.note, version >= 1 ? "kept" : "");
        reader.close();
        EXPECT_EQ(read(database()), before);

        ExtrasStore writer;
        // A write open migrates the file to the current version before storing the tag.
        ASSERT_TRUE(writer.openForWriting(folder()).ok());
        ASSERT_TRUE(writer.setTags("CAVALIER", 1, 11, {"new"}).ok());
        writer.close();
        sqlite::Database db;
        ASSERT_TRUE(db.open(database(), sqlite::Database::Mode::ReadOnly).ok());
        qint64 migrated = 0;
        ASSERT_TRUE(db.queryInt("PRAGMA user_version", migrated).ok());
        EXPECT_EQ(migrated, extras::currentSchemaVersion());
        QString mode;
        // After migration the journal mode is checked to be delete.
        ASSERT_TRUE(db.queryText("PRAGMA journal_mode", mode).ok());
        EXPECT_EQ(mode, "delete");
    }
}

TEST_F(ExtrasStoreTest, AttachmentsAreStoredOnceAndRemovedWhenUnreferenced) {
    // Two files with the same bytes but different names and differently cased extensions.
    write(dir_.filePath("scan.PDF"), "the receipt's bytes");
    write(dir_.filePath("copy.pdf"), "the receipt's bytes");
    ExtrasStore store;
    ASSERT_TRUE(store.openForWriting(folder()).ok());
    Attachment first, second, third;
    ASSERT_TRUE(store.attach("CAVALIER", 1, 11, dir_.filePath("scan.PDF"), "scan.PDF", first).ok());
    ASSERT_TRUE(
        store.attach("CAVALIER", 2, 22, dir_.filePath("copy.pdf"), "copy.pdf", second).ok());
    ASSERT_TRUE(
        store.attachToVehicle("CAVALIER", dir_.filePath("copy.pdf"), "title.pdf", third).ok());
    // Equal bytes give one stored name, so a single file serves all three attachments; the name is
    // 64 characters plus a lowercased ".pdf".
    EXPECT_EQ(first.storedName, second.storedName);
    EXPECT_TRUE(first.storedName.endsWith(".pdf"));
    EXPECT_EQ(first.storedName.size(), 64 + 4);
    EXPECT_EQ(storedFiles(), QStringList{first.storedName});
    QString path;
    ASSERT_TRUE(store.attachmentPath(first, path).ok());
    EXPECT_EQ(read(path), "the receipt's bytes");

    EntryExtras extras;
    ASSERT_TRUE(store.entryExtras("CAVALIER", 1, extras).ok());
    ASSERT_EQ(extras.attachments.size(), 1u);
    EXPECT_EQ(extras.attachments[0].name, "scan.PDF");
    VehicleExtras vehicle;
    ASSERT_TRUE(store.vehicleExtras("CAVALIER", vehicle).ok());
    ASSERT_EQ(vehicle.documents.size(), 1u);

    // Detaching both entry attachments leaves the file, because the vehicle document still refers
    // to it.
    ASSERT_TRUE(store.detach(first.id).ok());
    ASSERT_TRUE(store.detach(second.id).ok());
    EXPECT_EQ(storedFiles(), QStringList{first.storedName});
    ASSERT_TRUE(store.entryExtras("CAVALIER", 1, extras).ok());
    // Entry 1 had only the attachment, so after detaching it the entry reads as empty.
    EXPECT_TRUE(extras.isEmpty());
    // The last reference goes, and with it the stored file.
    ASSERT_TRUE(store.detach(third.id).ok());
    EXPECT_TRUE(storedFiles().isEmpty());
}

TEST_F(ExtrasStoreTest, ALinkInAttachmentsIsNeverFollowedOutOfTheFolder) {
    QTemporaryDir outside;
    const QString secret = outside.filePath("secret.pdf");
    write(secret, "not the program's");
    write(dir_.filePath("r.pdf"), "receipt");
    ExtrasStore store;
    ASSERT_TRUE(store.openForWriting(folder()).ok());
    Attachment added;
    ASSERT_TRUE(store.attach("CAVALIER", 1, 11, dir_.filePath("r.pdf"), "r.pdf", added).ok());

    // The stored file replaced by a link out of the folder: it is not opened, and removing the
    // attachment removes the link alone.
    const QString stored = QDir(attachments()).filePath(added.storedName);
    // The stored file is swapped for a link to a file outside the folder.
    ASSERT_TRUE(QFile::remove(stored));
    ASSERT_TRUE(QFile::link(secret, stored));
    QString path;
    EXPECT_EQ(store.attachmentPath(added, path).error.toStdString(),
              "Cannot open r.pdf: its stored file is a symbolic link, not a file");
    // Detaching removes the link itself and leaves the file it pointed to untouched.
    ASSERT_TRUE(store.detach(added.id).ok());
    EXPECT_FALSE(QFileInfo(stored).isSymLink());
    EXPECT_EQ(read(secret), "not the program's");

    // The folder itself a link out of the records folder: nothing is written through it.
    ASSERT_TRUE(QDir(attachments()).removeRecursively());
    ASSERT_TRUE(QFile::link(outside.path(), attachments()));
    const FileStatus refused =
        store.attach("CAVALIER", 1, 11, dir_.filePath("r.pdf"), "r.pdf", added);
    EXPECT_EQ(refused.error.toStdString(),
              "Cannot store r.pdf: Attachments is a link, and attachments are kept only inside the "
              "records folder");
    // The outside folder still holds only its own file, so nothing was written through the link.
    EXPECT_EQ(QDir(outside.path()).entryList(QDir::Files), QStringList{"secret.pdf"});
}

TEST_F(ExtrasStoreTest, DeletingAnEntryMovesTheExtrasAfterItDownByOne) {
    write(dir_.filePath("r.pdf"), "receipt");
    ExtrasStore store;
    ASSERT_TRUE(store.openForWriting(folder()).ok());
    // Notes on entries 1, 2, 3 and 5, each with a fingerprint of its number times 11; there is no
    // entry 4 yet.
    for (const qint64 number : {1, 2, 3, 5})
        ASSERT_TRUE(
            store.setNote("CAVALIER", number, quint64(number * 11), QString::number(number)).ok());
    ASSERT_TRUE(store.setNote("BUICK", 3, 33, "other vehicle").ok());
    Attachment added;
    ASSERT_TRUE(store.attach("CAVALIER", 2, 22, dir_.filePath("r.pdf"), "r.pdf", added).ok());

    // Deletion takes two calls, begin and then finish.
    ASSERT_TRUE(store.beginEntryDelete("CAVALIER", 2).ok());
    ASSERT_TRUE(store.finishEntryDelete("CAVALIER", 2).ok());
    std::vector<EntryExtras> all;
    ASSERT_TRUE(store.vehicleEntries("CAVALIER", all).ok());
    std::vector<std::pair<qint64, QString>> notes;
    for (const EntryExtras& extras : all)
        notes.emplace_back(extras.number, extras.note);
    // Entry 1 stays, entry 2's extras are gone, and those after it move down by one: 3 becomes 2
    // and 5 becomes 4.
    EXPECT_EQ(notes, (std::vector<std::pair<qint64, QString>>{{1, "1"}, {2, "3"}, {4, "5"}}));
    // Entry 2's attachment was the file's only reference, so the file is removed with the entry.
    EXPECT_TRUE(storedFiles().isEmpty());
    EntryExtras other;
    // Another vehicle's entry with the same number keeps its note.
    ASSERT_TRUE(store.entryExtras("BUICK", 3, other).ok());
    EXPECT_EQ(other.note, "other vehicle");

    // A deletion cancelled keeps the entry's extras where they were.
    ASSERT_TRUE(store.beginEntryDelete("CAVALIER", 1).ok());
    ASSERT_TRUE(store.cancelEntryDelete("CAVALIER", 1).ok());
    std::vector<StoredKey> keys;
    ASSERT_TRUE(store.storedKeys("CAVALIER", keys).ok());
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_FALSE(keys[0].deleting);
}

TEST_F(ExtrasStoreTest, DeletingAVehicleRemovesItsExtrasAndFilesNoneElseUses) {
    write(dir_.filePath("a.jpg"), "photo");
    write(dir_.filePath("b.jpg"), "shared");
    ExtrasStore store;
    ASSERT_TRUE(store.openForWriting(folder()).ok());
    Attachment added;
    ASSERT_TRUE(store.attach("CAVALIER", 1, 11, dir_.filePath("a.jpg"), "a.jpg", added).ok());
    ASSERT_TRUE(store.attach("CAVALIER", 2, 22, dir_.filePath("b.jpg"), "b.jpg", added).ok());
    // b.jpg is attached to both vehicles, so its stored file is shared.
    ASSERT_TRUE(store.attach("BUICK", 1, 11, dir_.filePath("b.jpg"), "b.jpg", added).ok());
    ASSERT_TRUE(store.setVehicleNote("CAVALIER", "sold").ok());
    ASSERT_TRUE(store.setVehicleNote("FORD", "a note of its own, no entry's").ok());
    // Three attachments, but only two stored files, because equal bytes share one file.
    ASSERT_EQ(storedFiles().size(), 2);
    QStringList vehicles;
    ASSERT_TRUE(store.vehiclesWithEntries(vehicles).ok());
    // FORD has only a vehicle note and no entry, so it is not listed; names come back sorted.
    EXPECT_EQ(vehicles, (QStringList{"BUICK", "CAVALIER"}));

    // The lowercase name deletes CAVALIER's entries, attachments and vehicle note.
    ASSERT_TRUE(store.deleteVehicle("cavalier").ok());
    // `added` holds BUICK's attachment, the shared file, which is the only one left; a.jpg's file
    // had no other user.
    EXPECT_EQ(storedFiles(), QStringList{added.storedName});
    ASSERT_TRUE(store.vehiclesWithEntries(vehicles).ok());
    EXPECT_EQ(vehicles, QStringList{"BUICK"});
    std::vector<EntryExtras> all;
    ASSERT_TRUE(store.vehicleEntries("CAVALIER", all).ok());
    EXPECT_TRUE(all.empty());
    VehicleExtras vehicle;
    ASSERT_TRUE(store.vehicleExtras("CAVALIER", vehicle).ok());
    EXPECT_TRUE(vehicle.note.isEmpty());
    ASSERT_TRUE(store.vehicleEntries("BUICK", all).ok());
    EXPECT_EQ(all.size(), 1u);
}

TEST_F(ExtrasStoreTest, APlacementRekeysTheExtrasAndKeepsOrphans) {
    ExtrasStore store;
    ASSERT_TRUE(store.openForWriting(folder()).ok());
    // Entries 1..4 with fingerprints 11..44; notes on 2, 3 and 4.
    for (const qint64 number : {2, 3, 4})
        ASSERT_TRUE(
            store.setNote("CAVALIER", number, quint64(number * 11), QString::number(number)).ok());
    // The log as another program left it: entry 2 deleted, and entry 4 corrected.
    const std::vector<quint64> log = {11, 33, 99};
    std::vector<StoredKey> keys;
    ASSERT_TRUE(store.storedKeys("CAVALIER", keys).ok());
    // Matching by fingerprint, note "3" (33) now stands on entry 2, while notes "2" (22) and "4"
    // (44) match nothing and become orphans.
    const Placement placement = placeExtras(log, keys);
    ASSERT_TRUE(store.applyPlacement("CAVALIER", placement).ok());

    std::vector<EntryExtras> all;
    ASSERT_TRUE(store.vehicleEntries("CAVALIER", all).ok());
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].number, 2);
    EXPECT_EQ(all[0].note, "3");
    EXPECT_FALSE(all[0].orphan);
    std::vector<OrphanExtra> orphans;
    ASSERT_TRUE(store.orphans(orphans).ok());
    // Orphans keep their vehicle name and notes, in the order of the entries they last stood on.
    ASSERT_EQ(orphans.size(), 2u);
    EXPECT_EQ(orphans[0].vehicle, "CAVALIER");
    EXPECT_EQ(orphans[0].extras.note, "2");
    EXPECT_EQ(orphans[1].extras.note, "4");
    // A new extra on the entry an orphan last stood on is its own.
    ASSERT_TRUE(store.setNote("CAVALIER", 3, 99, "corrected").ok());
    ASSERT_TRUE(store.storedKeys("CAVALIER", keys).ok());
    // With the new note keyed to 99, the same log places nothing differently, so the placement
    // reports no change.
    EXPECT_FALSE(placeExtras(log, keys).changed);

    // A correction begun: the extra stays with the entry whether or not the log was rewritten.
    ASSERT_TRUE(store.beginCorrection("CAVALIER", 2, 77).ok());
    ASSERT_TRUE(store.storedKeys("CAVALIER", keys).ok());
    const Placement rewritten = placeExtras(std::vector<quint64>{11, 77, 99}, keys);
    ASSERT_TRUE(store.applyPlacement("CAVALIER", rewritten).ok());
    EntryExtras extras;
    ASSERT_TRUE(store.entryExtras("CAVALIER", 2, extras).ok());
    EXPECT_EQ(extras.note, "3");
    EXPECT_EQ(extras.fingerprint, 77u);
}

} // namespace
} // namespace vantrel
