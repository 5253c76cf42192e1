/*
 * Checks that each function that changes a vehicle's service log (saving an entry, deleting one,
 * deleting the vehicle, importing CSV) keeps the extras database beside it in step with the
 * entries. SetUp makes a fresh temporary folder current. A test writes a log of numbered entries
 * with writeLog, notes them with noteEach, runs a change, then reads the notes back by entry
 * number with notes(). Some tests rewrite the log between noting and changing, as another program
 * would. Others replace the database with junk or a newer-version file to show that the log still
 * changes and the database keeps its bytes.
 */
#include "extras/LogChanges.h"

#include "extras/Fingerprint.h"
#include "extras/PlacedExtras.h"
#include "interchange/LogImport.h"
#include "records/RecordCount.h"
#include "records/ServiceLog.h"
#include "support/LogCsv.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace vantrel {
namespace {

const QString Car = QStringLiteral("CAR");
const QString CarLog = QStringLiteral("CAR.DAT");

// Entry n of the logs here: its odometer tells it apart.
ServiceRecord entry(int n) {
    ServiceRecord record;
    // The day is n % 28 + 1, padded to two digits, so entry 20 is dated "01/21/98". Dates repeat
    // after 28 entries, which is why the odometer and gallons set entries apart.
    record.Date = QStringLiteral("01/%1/98").arg(n % 28 + 1, 2, 10, QLatin1Char('0'));
    record.Dealer = QStringLiteral("SHELL");
    record.Gallons = 10.0f + float(n);
    // Entry 2 reads 12500; noteOf uses the same formula, so its note text names this value.
    record.Odometer = 12000.0f + 250.0f * float(n);
    return record;
}

QByteArray bytesOf(int n) {
    return encodeService(entry(n));
}

quint64 fingerprintOf(int n) {
    const QByteArray bytes = bytesOf(n);
    // The key the store files an extra under. Entry 20's bytes differ from entry 2's, so a
    // correction changes the fingerprint.
    return entryFingerprint(bytes.constData(), bytes.size());
}

// The note that names entry n.
QString noteOf(int n) {
    // Integer form of the odometer in entry(); for example, noteOf(3) is "odometer 12750".
    return QStringLiteral("odometer %1").arg(12000 + 250 * n);
}

// The extras of a folder with a service log of entries 1 to `count` of CAR, run from the
// folder as the program runs.
class LogChangesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        previous_ = QDir::currentPath();
        // The helpers use relative names (Car, CarLog, database()), so making the temporary folder
        // current confines every file to it. TearDown restores the old folder so later tests do
        // not run inside a deleted one.
        ASSERT_TRUE(QDir::setCurrent(dir_.path()));
    }
    void TearDown() override { QDir::setCurrent(previous_); }

    static void write(const QString& name, const QByteArray& bytes) {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // A fatal assertion here returns only from this helper, not from the calling test.
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    static QByteArray read(const QString& name) {
        QFile file(name);
        // A missing file reads as empty, so read(database()) gives an empty array when no database
        // exists.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    static void writeLog(std::initializer_list<int> entries) {
        QByteArray log;
        for (const int n : entries)
            log += bytesOf(n);
        write(CarLog, log);
        // The vehicle file is written with the log. The no-database test expects exactly these two
        // files, and deleting the vehicle must remove both.
        write(Car, QByteArray(593, ' '));
    }
    // A note naming each of the entries of `entries` on it, in a database made for them.
    static void noteEach(std::initializer_list<int> entries) {
        ExtrasStore store;
        ASSERT_TRUE(store.openForWriting(QDir::currentPath()).ok());
        // Numbers start at 1 in the order given, so noteEach({1, 2, 3, 4}) puts noteOf(n) on entry
        // n under entry n's fingerprint. Opening for writing is what creates the database.
        qint64 number = 0;
        for (const int n : entries)
            ASSERT_TRUE(store.setNote(Car, ++number, fingerprintOf(n), noteOf(n)).ok());
    }
    // The notes of CAR by entry number; an orphan's under its number, negated.
    static std::map<qint64, QString> notes() {
        ExtrasStore store;
        EXPECT_TRUE(store.openForReading(QDir::currentPath()).ok());
        std::vector<EntryExtras> extras;
        EXPECT_TRUE(store.vehicleEntries(Car, extras).ok());
        std::map<qint64, QString> byNumber;
        for (const EntryExtras& extra : extras)
            byNumber[extra.orphan ? -extra.number : extra.number] = extra.note;
        return byNumber;
    }
    static LogChange save(qint64 number, int n) {
        const int fileNum = files::freeFile();
        EXPECT_TRUE(files::open(fileNum, CarLog, ServiceRecordLength).ok());
        // Writes entry(n) at position `number`; one past the end appends, so save(4, 4) on three
        // entries gives four. Closing frees the file number before the next open.
        LogChange change = saveServiceEntry(Car, fileNum, number, entry(n));
        files::close(fileNum);
        return change;
    }
    static FileStatus import(std::initializer_list<int> entries) {
        QByteArray records;
        for (const int n : entries)
            records += bytesOf(n);
        // Rows end in CRLF; planImport reads them, and applyImport appends them after the existing
        // entries.
        QByteArray csv = test::logCsv(records, "\r\n");
        QBuffer in(&csv);
        in.open(QIODevice::ReadOnly);
        return applyImport(planImport(Car, in, QStringLiteral("entries.csv")));
    }
    static QString database() { return ExtrasStore::fileName(); }

    QTemporaryDir dir_;
    QString previous_;
};

TEST_F(LogChangesTest, ADeletedEntryTakesItsExtrasAndTheLaterOnesMoveDownWithTheirEntries) {
    struct Case {
        int deleted;
        std::map<qint64, QString> after;
    };
    // Deleting 2 leaves 1, 3 and 4, renumbered 1 to 3, and their notes follow them. Deleting 1
    // moves all of them down. Deleting 4, the last, moves nothing. The deleted entry's note is
    // dropped, not orphaned. The 4 passed below is the log's entry count.
    for (const Case& c : {Case{2, {{1, noteOf(1)}, {2, noteOf(3)}, {3, noteOf(4)}}},
                          Case{1, {{1, noteOf(2)}, {2, noteOf(3)}, {3, noteOf(4)}}},
                          Case{4, {{1, noteOf(1)}, {2, noteOf(2)}, {3, noteOf(3)}}}}) {
        SCOPED_TRACE(c.deleted);
        // Each case starts again from four fresh notes; otherwise the previous case's renumbered
        // notes would remain.
        QFile::remove(database());
        writeLog({1, 2, 3, 4});
        noteEach({1, 2, 3, 4});
        const LogChange change = deleteServiceEntry(Car, 4, c.deleted);
        ASSERT_TRUE(change.ok()) << change.error.toStdString();
        EXPECT_TRUE(change.extrasWarning.isEmpty()) << change.extrasWarning.toStdString();
        EXPECT_EQ(notes(), c.after);
    }
}

TEST_F(LogChangesTest, ACorrectionKeepsTheEntrysExtrasUnderItsNewBytes) {
    writeLog({1, 2, 3});
    noteEach({1, 2, 3});
    // Replaces entry 2 with entry 20's bytes. keysInPlace then holds only if the note on 2 now
    // carries the new fingerprint, and every key matches the log at its number.
    const LogChange change = save(2, 20);
    ASSERT_TRUE(change.ok()) << change.error.toStdString();
    EXPECT_TRUE(change.extrasWarning.isEmpty());
    EXPECT_EQ(read(CarLog), bytesOf(1) + bytesOf(20) + bytesOf(3));

    ExtrasStore store;
    ASSERT_TRUE(store.openForReading(QDir::currentPath()).ok());
    std::vector<StoredKey> keys;
    ASSERT_TRUE(store.storedKeys(Car, keys).ok());
    const QByteArray log = read(CarLog);
    EXPECT_TRUE(keysInPlace(keys, 3, [&](qint64 number) {
        // Entry numbers start at 1, the vector at 0.
        return logFingerprints(log)[std::size_t(number - 1)];
    })) << "nothing is left for placement to do";
    EXPECT_EQ(notes(), (std::map<qint64, QString>{{1, noteOf(1)}, {2, noteOf(2)}, {3, noteOf(3)}}));
}

TEST_F(LogChangesTest, ANewEntryAndAnImportLeaveTheExtrasWhereTheyAre) {
    writeLog({1, 2, 3});
    noteEach({1, 2, 3});
    const LogChange saved = save(4, 4);
    ASSERT_TRUE(saved.ok()) << saved.error.toStdString();
    EXPECT_TRUE(saved.extrasWarning.isEmpty());
    const FileStatus imported = import({5, 6});
    ASSERT_TRUE(imported.ok()) << imported.error.toStdString();
    // 3 noted + 1 saved + 2 imported = 6 entries. The three new ones carry no note.
    EXPECT_EQ(countRecords(read(CarLog).size(), ServiceRecordLength), 6);
    EXPECT_EQ(notes(), (std::map<qint64, QString>{{1, noteOf(1)}, {2, noteOf(2)}, {3, noteOf(3)}}));
}

TEST_F(LogChangesTest, EachChangeFirstSettlesALogChangedBehindTheProgramsBack) {
    // In both changes the log was first rewritten to entries 2 and 3. The correction save(1, 9)
    // overwrites entry 2's bytes, now at number 1. Even so, noteOf(2) ends on number 1, showing
    // placement ran before the correction.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"correction", [] { EXPECT_TRUE(save(1, 9).ok()); }},
        {"import", [] { EXPECT_TRUE(import({9}).ok()); }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        QFile::remove(database());
        writeLog({1, 2, 3});
        noteEach({1, 2, 3});
        // Entry 1 deleted by another program: the notes of 2 and 3 are a number too high.
        writeLog({2, 3});
        change();
        std::map<qint64, QString> expected{{1, noteOf(2)}, {2, noteOf(3)}, {-1, noteOf(1)}};
        EXPECT_EQ(notes(), expected) << "the note of the deleted entry is kept, as an orphan";
    }
}

TEST_F(LogChangesTest, ANewEntryOnALogChangedBehindTheProgramsBackLeavesTheDatabaseAlone) {
    writeLog({1, 2, 3});
    noteEach({1, 2, 3});
    const QByteArray before = read(database());
    writeLog({2, 3});
    ASSERT_TRUE(save(3, 9).ok());
    // Appending entry 9 at number 3 needs no extras, so the database bytes stay equal even though
    // its numbers are stale.
    EXPECT_EQ(read(database()), before);

    // Read, the extras sit on their entries all the same, the new one without any...
    const PlacedExtras placed = readPlacedExtras(QDir::currentPath(), Car, CarLog);
    ASSERT_TRUE(placed.status.ok());
    ASSERT_EQ(placed.entries.size(), 2u);
    EXPECT_EQ(placed.entries[0].number, 1);
    EXPECT_EQ(placed.entries[0].note, noteOf(2));
    EXPECT_EQ(placed.entries[1].number, 2);
    EXPECT_EQ(placed.entries[1].note, noteOf(3));
    ASSERT_EQ(placed.orphans.size(), 1u);
    EXPECT_EQ(placed.orphans[0].note, noteOf(1));

    // ...and the next change that moves entries puts them there in the database first.
    ASSERT_TRUE(deleteServiceEntry(Car, 3, 3).ok());
    EXPECT_EQ(notes(),
              (std::map<qint64, QString>{{1, noteOf(2)}, {2, noteOf(3)}, {-1, noteOf(1)}}));
}

TEST_F(LogChangesTest, DeleteVehicleTakesItsExtrasAndTheFilesOnlyItReferredTo) {
    writeLog({1, 2});
    write(QStringLiteral("receipt.pdf"), "a receipt");
    write(QStringLiteral("shared.pdf"), "a shared receipt");
    {
        ExtrasStore store;
        ASSERT_TRUE(store.openForWriting(QDir::currentPath()).ok());
        Attachment added;
        ASSERT_TRUE(store.setNote(Car, 1, fingerprintOf(1), noteOf(1)).ok());
        ASSERT_TRUE(
            store.attach(Car, 2, fingerprintOf(2), "receipt.pdf", "receipt.pdf", added).ok());
        ASSERT_TRUE(store.attachToVehicle(Car, "shared.pdf", "shared.pdf", added).ok());
        ASSERT_TRUE(store.attachToVehicle("OTHER", "shared.pdf", "shared.pdf", added).ok());
        // Three attachments but two files: shared.pdf, attached to both CAR and OTHER, is stored
        // once.
        ASSERT_EQ(QDir(store.attachmentsFolder()).entryList(QDir::Files).size(), 2);
    }
    const LogChange change = deleteVehicleFiles(Car);
    ASSERT_TRUE(change.ok()) << change.error.toStdString();
    EXPECT_TRUE(change.extrasWarning.isEmpty());
    EXPECT_FALSE(QFile::exists(Car));
    EXPECT_FALSE(QFile::exists(CarLog));

    ExtrasStore store;
    ASSERT_TRUE(store.openForReading(QDir::currentPath()).ok());
    std::vector<EntryExtras> extras;
    VehicleExtras vehicle;
    ASSERT_TRUE(store.vehicleEntries(Car, extras).ok());
    ASSERT_TRUE(store.vehicleExtras(Car, vehicle).ok());
    EXPECT_TRUE(extras.empty());
    EXPECT_TRUE(vehicle.documents.empty());
    ASSERT_TRUE(store.vehicleExtras("OTHER", vehicle).ok());
    ASSERT_EQ(vehicle.documents.size(), 1u);
    // After CAR is deleted, only OTHER's stored copy of the shared file is left in the folder.
    EXPECT_EQ(QDir(store.attachmentsFolder()).entryList(QDir::Files),
              QStringList{vehicle.documents[0].storedName})
        << "the receipt only CAR referred to is gone; the shared one stays";
}

// Every change of a log, as the windows and the command line make it.
struct Change {
    const char* name;
    // Runs the change, copies its extrasWarning into `warning`, and returns the status.
    std::function<FileStatus(QString& warning)> run;
    QByteArray log; // the log after it; empty for Delete Vehicle
    bool warns;     // whether a database that cannot be changed is told of
};

// Takes the fixture's static save. The expected logs are: new entry appends 4; correction turns 2
// into 20; delete removes 2, leaving 1 and 3; delete vehicle removes the log, so read() gives
// empty. Only the new entry is expected never to warn.
std::vector<Change> everyChange(const std::function<LogChange(qint64, int)>& save) {
    return {
        {"new entry",
         [save](QString& warning) {
             const LogChange change = save(4, 4);
             warning = change.extrasWarning;
             return change;
         },
         bytesOf(1) + bytesOf(2) + bytesOf(3) + bytesOf(4), false},
        {"correction",
         [save](QString& warning) {
             const LogChange change = save(2, 20);
             warning = change.extrasWarning;
             return change;
         },
         bytesOf(1) + bytesOf(20) + bytesOf(3), true},
        {"delete",
         [](QString& warning) {
             const LogChange change = deleteServiceEntry(Car, 3, 2);
             warning = change.extrasWarning;
             return change;
         },
         bytesOf(1) + bytesOf(3), true},
        {"delete vehicle",
         [](QString& warning) {
             const LogChange change = deleteVehicleFiles(Car);
             warning = change.extrasWarning;
             return change;
         },
         QByteArray(), true},
    };
}

TEST_F(LogChangesTest, AFolderWithoutADatabaseGetsNoneFromAnyChange) {
    for (const Change& change : everyChange(save)) {
        SCOPED_TRACE(change.name);
        writeLog({1, 2, 3});
        QString warning;
        const FileStatus status = change.run(warning);
        ASSERT_TRUE(status.ok()) << status.error.toStdString();
        EXPECT_TRUE(warning.isEmpty());
        EXPECT_EQ(read(CarLog), change.log);
        // Hidden and AllDirs make a stray database, hidden file or attachments folder show up.
        // After Delete Vehicle the folder must be empty.
        EXPECT_EQ(QDir::current().entryList(QDir::Files | QDir::Hidden | QDir::AllDirs |
                                            QDir::NoDotAndDotDot),
                  change.log.isEmpty() ? QStringList() : (QStringList{Car, CarLog}));
    }
    // Import is checked outside the loop because it returns a FileStatus without an extras
    // warning.
    writeLog({1, 2, 3});
    ASSERT_TRUE(import({4}).ok());
    EXPECT_EQ(QDir::current().entryList(QDir::Files | QDir::Hidden | QDir::AllDirs |
                                        QDir::NoDotAndDotDot),
              (QStringList{Car, CarLog}));
}

TEST_F(LogChangesTest, ADatabaseThatCannotBeChangedNeverHoldsBackTheLogAndIsLeftAsItWas) {
    // Not a database, and one of a newer version with a note on entry 2.
    const QByteArray damaged = QByteArray("not a database at all ").repeated(100);
    QByteArray newer;
    {
        writeLog({1, 2, 3});
        noteEach({1, 2, 3});
        sqlite::Database db;
        ASSERT_TRUE(db.open(database(), sqlite::Database::Mode::ReadWrite).ok());
        // user_version 99 gives the file a version the changes below must not write to.
        ASSERT_TRUE(db.exec("PRAGMA user_version = 99").ok());
        db.close();
        newer = read(database());
    }
    for (const QByteArray& contents : {damaged, newer}) {
        for (const Change& change : everyChange(save)) {
            SCOPED_TRACE(change.name);
            writeLog({1, 2, 3});
            write(database(), contents);
            QString warning;
            const FileStatus status = change.run(warning);
            ASSERT_TRUE(status.ok()) << status.error.toStdString();
            EXPECT_EQ(read(CarLog), change.log);
            // Neither kind of database file may change.
            EXPECT_EQ(read(database()), contents);
            // A warning is expected exactly when `warns` is set, and it names the database file.
            EXPECT_EQ(!warning.isEmpty(), change.warns) << warning.toStdString();
            if (change.warns) {
                EXPECT_TRUE(warning.contains(database())) << warning.toStdString();
            }
        }
        writeLog({1, 2, 3});
        ASSERT_TRUE(import({4}).ok());
        // Importing also leaves the database bytes as they were.
        EXPECT_EQ(read(database()), contents);
    }
}

} // namespace
} // namespace vantrel
