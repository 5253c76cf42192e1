/*
 * Tests export --all on a records folder whose entries and vehicles carry extras in the companion
 * database and its stored attachments. SetUp moves the working folder into a scratch folder so "-o
 * out" lands there, then stores fill marks, a note, tags, a vehicle note and two attached files;
 * TearDown restores the working folder. The tests check that the export writes one CSV per vehicle
 * plus a copy of the database and the stored files, and that the exported folder reads back with
 * the same extras. They also check that a folder already holding a database is never written into,
 * and that a damaged database still lets the logs out.
 */
#include "cli/CliTest.h"

#include "extras/PlacedExtras.h"
#include "records/ExtrasFileNames.h"

namespace vantrel::test {
namespace {

// export --all of a records folder whose entries and vehicles carry extras, run from a folder of
// its own.
class CliExportAllTest : public CliTest {
  protected:
    void SetUp() override {
        CliTest::SetUp();
        ASSERT_TRUE(start.isValid());
        // Kept so TearDown can put the working folder back; "-o out" and the other relative names
        // are taken from the working folder.
        previous = QDir::currentPath();
        QDir::setCurrent(start.path());
        out = start.filePath(QStringLiteral("out"));

        // Both source files go into the records folder so that attach has real files to copy into
        // the stored attachments.
        write(QStringLiteral("receipt.pdf"), "%PDF-1.4 the receipt");
        write(QStringLiteral("title.jpg"), "JPEG the title");
        ExtrasStore store;
        ASSERT_TRUE(store.openForWriting(records.path()).ok());
        // Fingerprints are indexed from zero, so car[1] belongs to entry 2 and car[2] to entry 3;
        // each extra below is bound to an entry by its number and its fingerprint together.
        const std::vector<quint64> car = logFingerprints(read(QStringLiteral("CAR.DAT")));
        const std::vector<quint64> mycar = logFingerprints(read(QStringLiteral("MYCAR.DAT")));
        ASSERT_TRUE(store.setFill(QStringLiteral("CAR"), 2, car[1], FillMark::Partial).ok());
        ASSERT_TRUE(
            store.setNote(QStringLiteral("CAR"), 2, car[1], QStringLiteral("half a tank")).ok());
        ASSERT_TRUE(store
                        .setTags(QStringLiteral("CAR"), 3, car[2],
                                 {QStringLiteral("trip"), QStringLiteral("work")})
                        .ok());
        Attachment added;
        ASSERT_TRUE(store
                        .attach(QStringLiteral("CAR"), 3, car[2], records.filePath("receipt.pdf"),
                                QStringLiteral("receipt.pdf"), added)
                        .ok());
        // The vehicle is named in lowercase while its log is MYCAR.DAT; its entry 1 gets a missed
        // mark.
        ASSERT_TRUE(store.setFill(QStringLiteral("mycar"), 1, mycar[0], FillMark::Missed).ok());
        ASSERT_TRUE(
            store.setVehicleNote(QStringLiteral("CAR"), QStringLiteral("bought in 1995")).ok());
        ASSERT_TRUE(store
                        .attachToVehicle(QStringLiteral("CAR"), records.filePath("title.jpg"),
                                         QStringLiteral("title.jpg"), added)
                        .ok());
        // The store picks the names of the stored copies, so they are read back here for the tests
        // to compare against; one attach per entry and one per vehicle give exactly two.
        storedFiles = QDir(records.filePath(attachmentsFolderName())).entryList(QDir::Files);
        ASSERT_EQ(storedFiles.size(), 2);
    }
    void TearDown() override {
        QDir::setCurrent(previous);
        CliTest::TearDown();
    }

    // Each entry of each vehicle as `entry NAME N --json` shows it in the folder `folder`.
    std::map<QString, QString> entriesShown(const QString& folder) const {
        // Keys are "VEHICLE N", such as "CAR 2"; the counts 3 and 2 are the entries in the CAR and
        // mycar logs, so the map has five keys, and comparing two folders' maps shows every
        // entry's extras came through.
        std::map<QString, QString> shown;
        for (const auto& [vehicle, count] : {std::pair{"CAR", 3}, std::pair{"mycar", 2}}) {
            for (int n = 1; n <= count; ++n) {
                const CliRun entry = run(
                    {"entry", vehicle, QString::number(n), "--json", "--folder", folder}, false);
                // An entry that cannot be shown fails here, not only as an empty string in the
                // map.
                EXPECT_EQ(entry.err, QString());
                shown[QStringLiteral("%1 %2").arg(QLatin1String(vehicle)).arg(n)] = entry.out;
            }
        }
        return shown;
    }

    // Scratch working folder; out is its "out" subfolder, where export --all writes.
    QTemporaryDir start;
    QString previous;
    QString out;
    QStringList storedFiles;
};

// The folder written holds the logs, the database as it was and the stored files: with the
// record files beside them it is a records folder where every entry and vehicle has its extras.
TEST_F(CliExportAllTest, TheDatabaseAndTheAttachmentsGoBesideTheLogs) {
    // Neither a link nor a folder in Attachments is copied.
    ASSERT_TRUE(QFile::link(records.filePath(QStringLiteral("notes.txt")),
                            records.filePath(QStringLiteral("Attachments/link.pdf"))));
    // A folder in Attachments; together with the link made above, neither may reach the export,
    // and the count in the output stays at the two stored files.
    ASSERT_TRUE(QDir(records.filePath(attachmentsFolderName())).mkdir(QStringLiteral("inner")));
    // Taken before the export and compared after it, to show the records folder is only read.
    const auto before = snapshot();

    const CliRun exported = run({"export", "--all", "-o", "out"});
    EXPECT_EQ(exported.status, 0) << exported.err.toStdString();
    EXPECT_EQ(exported.err, QString());
    // The output ends with one line for the stored files, counting only the two regular files, and
    // one for the database copy.
    EXPECT_TRUE(exported.out.endsWith(
        QStringLiteral("Attachments -> %1/Attachments (2 files)\nVantrel Extras.db -> "
                       "%1/Vantrel Extras.db\n")
            .arg(out)))
        << exported.out.toStdString();
    EXPECT_EQ(snapshot(), before) << "the records folder is left as it was";
    EXPECT_EQ(QDir(out).entryList(QDir::Files),
              (QStringList{"CAR.csv", "EMPTY.csv", "mycar.csv", "Vantrel Extras.db"}));
    // AllEntries and Hidden make a copied link, folder or leftover entry show up; only the stored
    // files may be there.
    EXPECT_EQ(QDir(out + QStringLiteral("/Attachments"))
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              storedFiles);
    for (const QString& name : storedFiles) {
        QFile copy(out + QStringLiteral("/Attachments/") + name);
        ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
        EXPECT_EQ(copy.readAll(), read(QStringLiteral("Attachments/") + name));
    }
    QFile car(out + QStringLiteral("/CAR.csv"));
    ASSERT_TRUE(car.open(QIODevice::ReadOnly));
    // The CSV an export writes is byte for byte what log --csv prints.
    EXPECT_EQ(car.readAll(), run({"log", "CAR", "--csv"}).out.toUtf8());

    // Opened with the record files copied beside them.
    for (const char* name : {"CAR", "CAR.DAT", "mycar", "MYCAR.DAT", "EMPTY"})
        ASSERT_TRUE(
            QFile::copy(records.filePath(QLatin1String(name)), out + u'/' + QLatin1String(name)));
    // With the record files copied beside it, every entry of both vehicles shows the same JSON
    // from the exported folder as from the records folder, so fill marks, notes, tags and the
    // attachment are all found again.
    EXPECT_EQ(entriesShown(out), entriesShown(records.path()));
    ExtrasStore copy;
    ASSERT_TRUE(copy.openForReading(out).ok());
    VehicleExtras vehicle;
    ASSERT_TRUE(copy.vehicleExtras(QStringLiteral("CAR"), vehicle).ok());
    EXPECT_EQ(vehicle.note, QStringLiteral("bought in 1995"));
    ASSERT_EQ(vehicle.documents.size(), 1u);
    QString document;
    // The path comes from the copied database, so reading the title's bytes through it proves the
    // vehicle's document was copied into the exported Attachments.
    ASSERT_TRUE(copy.attachmentPath(vehicle.documents.front(), document).ok());
    QFile title(document);
    ASSERT_TRUE(title.open(QIODevice::ReadOnly));
    EXPECT_EQ(title.readAll(), QByteArray("JPEG the title"));
    const PlacedExtras placed =
        readPlacedExtras(out, QStringLiteral("CAR"), out + QStringLiteral("/CAR.DAT"));
    // Two of CAR's three entries carry extras, entries 2 and 3, so two are placed; the second,
    // entry 3, holds the one receipt, and no extras are left without an entry to match.
    ASSERT_EQ(placed.entries.size(), 2u);
    EXPECT_EQ(placed.entries[1].attachments.size(), 1u);
    EXPECT_TRUE(placed.orphans.empty());
}

// A folder that holds a companion database is a records folder: no export replaces its database
// or writes into its Attachments, even with --force, and nothing is written.
TEST_F(CliExportAllTest, AFolderHoldingADatabaseIsNeverWrittenOver) {
    // The first export fills out with the CSVs, the database copy and Attachments.
    ASSERT_EQ(run({"export", "--all", "-o", "out"}).status, 0);
    const QByteArray database = [&] {
        QFile file(out + QStringLiteral("/Vantrel Extras.db"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    ASSERT_FALSE(database.isEmpty());
    // An export with --csv and one with --force are both refused with status 1 and nothing on
    // stdout, naming the Attachments folder as what cannot be written.
    for (const char* force : {"--csv", "--force"}) {
        SCOPED_TRACE(force);
        const CliRun again = run({"export", "--all", force, "-o", "out"});
        EXPECT_EQ(again.status, 1);
        EXPECT_EQ(again.out, QString());
        EXPECT_TRUE(again.err.startsWith(
            QStringLiteral("vantrel-cli: Cannot write %1/Attachments/").arg(out)))
            << again.err.toStdString();
    }
    QFile file(out + QStringLiteral("/Vantrel Extras.db"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The database bytes are those the first export wrote, so neither refused run replaced it.
    EXPECT_EQ(file.readAll(), database);
}

// A database that cannot be read leaves the logs exported, without their extras, and the
// command says what was not exported.
TEST_F(CliExportAllTest, ADamagedDatabaseIsSaidAndTheLogsAreExported) {
    // A text of 2200 bytes: a real file under the database's name that is no database.
    const QByteArray damaged = QByteArray("not a database at all ").repeated(100);
    write(extrasDatabaseName(), damaged);
    const CliRun exported = run({"export", "--all", "-o", "out"});
    // Status 1 even though the logs are exported: the run reports the part it could not do.
    EXPECT_EQ(exported.status, 1);
    EXPECT_TRUE(exported.err.endsWith(
        QStringLiteral("vantrel-cli: Cannot read Vantrel Extras.db: it is not a database. What "
                       "it keeps was not exported.\n")))
        << exported.err.toStdString();
    // Only the three CSVs are files there; no database copy is written.
    EXPECT_EQ(QDir(out).entryList(QDir::Files), (QStringList{"CAR.csv", "EMPTY.csv", "mycar.csv"}));
    // The damaged file is left as it was.
    EXPECT_EQ(read(extrasDatabaseName()), damaged);
}

} // namespace
} // namespace vantrel::test
