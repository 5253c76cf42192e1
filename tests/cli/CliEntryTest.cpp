/*
 * Runs the `entry` command of vantrel-cli against a folder of logs, checking that it shows an
 * entry, refuses bad arguments, changes the entry's extras or record fields, attaches and detaches
 * files, and deletes entries. The fixture reads CAR's extras back through readPlacedExtras, finds
 * one entry's extras by number, writes input files into a temporary folder outside the records
 * folder, and slices a single record out of CAR.DAT by its fixed length. Most tests take a
 * snapshot() of the folder first and compare it afterwards, to prove that a refused or read-only
 * run wrote nothing.
 */
#include "cli/CliTest.h"

#include "extras/ExtrasStore.h"
#include "extras/PlacedExtras.h"
#include "records/FolderLock.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace vantrel::test {
namespace {

// The name of the extras database in the records folder; tests check whether it exists and compare
// its bytes.
const QString Database = QStringLiteral("Vantrel Extras.db");

// `entry` shows and changes one entry of a log; the files it reads come from a folder of their
// own.
class CliEntryTest : public CliTest {
  protected:
    void SetUp() override {
        CliTest::SetUp();
        // start holds the files to attach and the paths of the refusal cases, so a test without it
        // cannot run.
        ASSERT_TRUE(start.isValid());
    }

    // The extras of CAR as the program reads them.
    PlacedExtras carExtras() const {
        return readPlacedExtras(records.path(), QStringLiteral("CAR"),
                                records.filePath(QStringLiteral("CAR.DAT")));
    }

    // The extras of entry `number` of CAR; empty ones when it has none.
    EntryExtras carEntry(qint64 number) const {
        // A failed read is reported together with its error text, and the search still goes on
        // over whatever entries were read.
        const PlacedExtras placed = carExtras();
        EXPECT_TRUE(placed.status.ok()) << placed.status.error.toStdString();
        for (const EntryExtras& extras : placed.entries) {
            if (extras.number == number)
                return extras;
        }
        // An entry that has no extras gets a default-constructed EntryExtras, which the tests
        // check with isEmpty.
        return {};
    }

    // Writes bytes to a path inside start, creating any folders in the name (as "old/receipt.pdf"
    // does) and truncating an existing file, then returns the full path.
    QString writeHere(const QString& name, const QByteArray& bytes) {
        const QString path = start.filePath(name);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        return path;
    }

    // Records have a fixed length, so entry n, counted from 1, starts at (n - 1) ×
    // ServiceRecordLength; entry 3, for example, starts at twice that length.
    QByteArray carEntryBytes(int number) const {
        return read(QStringLiteral("CAR.DAT"))
            .mid((number - 1) * ServiceRecordLength, ServiceRecordLength);
    }

    QTemporaryDir start;
};

// Showing an entry reads the log and the database and changes nothing: a folder without a
// database gets none.
TEST_F(CliEntryTest, ShowsAnEntryWithItsFieldsAndExtras) {
    // The snapshot taken before showing is compared at the end, to show that both runs and the log
    // reads wrote nothing.
    const auto before = snapshot();
    // The vehicle is named in lower case, but the output calls it CAR.
    const CliRun shown = run({"entry", "car", "2"});
    EXPECT_EQ(shown.status, 0) << shown.err.toStdString();
    EXPECT_EQ(shown.err, QString());
    EXPECT_TRUE(shown.out.startsWith(QStringLiteral("Entry 2 of CAR\n  Date            ")))
        << shown.out.toStdString();
    EXPECT_TRUE(shown.out.contains(QStringLiteral("\n  PricePerGallon  ")));
    const QStringList csv = run({"log", "CAR", "--csv"}).out.split(QStringLiteral("\r\n"));
    ASSERT_GT(csv.size(), 2);
    // Each non-empty cell of entry 2's CSV row must appear somewhere in the shown text.
    for (const QString& cell : csv[2].split(u',')) {
        if (!cell.isEmpty()) {
            EXPECT_TRUE(shown.out.contains(cell)) << cell.toStdString();
        }
    }
    // An entry with no extras shows its fill as full and the other extras blank.
    EXPECT_TRUE(shown.out.endsWith(QStringLiteral("  Fill            full\n"
                                                  "  Note\n"
                                                  "  Tags\n"
                                                  "  Attachments\n")))
        << shown.out.toStdString();

    const CliRun json = run({"entry", "CAR", "2", "--json"});
    EXPECT_EQ(json.status, 0);
    QJsonObject object = QJsonDocument::fromJson(json.out.toUtf8()).object();
    // A copy of the whole object is kept before take removes the extras from object, for the
    // comparison with log --json.
    const QJsonObject whole = object;
    EXPECT_EQ(object.take(QStringLiteral("Fill")), QJsonValue(QStringLiteral("full")));
    EXPECT_EQ(object.take(QStringLiteral("Note")), QJsonValue(QString()));
    EXPECT_EQ(object.take(QStringLiteral("Tags")), QJsonValue(QJsonArray()));
    EXPECT_EQ(object.take(QStringLiteral("Attachments")), QJsonValue(QJsonArray()));
    // Element 1 of the log's entries array is entry 2.
    const QJsonObject log = QJsonDocument::fromJson(run({"log", "CAR", "--json"}).out.toUtf8())
                                .object()
                                .value(QStringLiteral("entries"))
                                .toArray()
                                .at(1)
                                .toObject();
    EXPECT_FALSE(log.isEmpty());
    EXPECT_EQ(whole, log) << "the fields and extras as log --json gives them";
    EXPECT_EQ(snapshot(), before);
}

// Refusals: the command line's (status 2) and the folder's (status 1); none changes a file.
TEST_F(CliEntryTest, RefusesWhatItCannotDoAndChangesNothing) {
    const auto before = snapshot();
    struct Refusal {
        QStringList arguments;
        int status;
        const char* err;
    };
    // The expected errors are matched as substrings, so some give only a prefix, such as "Gallons:
    // ", or a suffix.
    const Refusal cases[] = {
        {{"entry", "CAR", "4"}, 1, "Cannot show entry 4 of CAR: CAR has 3 entries.\n"},
        {{"entry", "EMPTY", "1"}, 1, "Cannot show entry 1 of EMPTY: EMPTY has no entries.\n"},
        {{"entry", "CAR", "4", "Note=x"},
         1,
         "Cannot change entry 4 of CAR: CAR has 3 entries. Nothing was changed.\n"},
        {{"entry", "CAR", "9", "--delete"},
         1,
         "Cannot delete entry 9 of CAR: CAR has 3 entries. Nothing was changed.\n"},
        {{"entry", "NOPE", "1"}, 1, "NOPE: no such vehicle in "},
        {{"entry", "CAR"}, 2, "entry needs more arguments."},
        {{"entry", "CAR", "0"}, 2, "entry takes an entry number from 1, not \"0\"."},
        {{"entry", "CAR", "two"}, 2, "entry takes an entry number from 1, not \"two\"."},
        {{"entry", "CAR", "1", "Colour=red"}, 2, "entry knows no field \"Colour\""},
        {{"entry", "CAR", "1", "Note"}, 2, "entry takes FIELD=VALUE, not \"Note\"."},
        {{"entry", "CAR", "1", "Fill=half"},
         2,
         "Fill takes full, partial or missed, not \"half\"."},
        {{"entry", "CAR", "1", "Note=x", "--json"}, 2, "--json goes only with showing an entry."},
        {{"entry", "CAR", "1", "--delete", "Fill=missed"},
         2,
         "--delete takes no other change and no --json."},
        {{"entry", "CAR", "1", "--csv"}, 2, "entry takes no option --csv."},
        {{"entry", "CAR", "1", "Tags=ok;" + QString(41, u'x')},
         1,
         "Cannot store the tag \"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\""},
        {{"entry", "CAR", "1", "Gallons=lots"}, 2, "Gallons: "},
        {{"entry", "CAR", "1", "Quarts=40000"}, 2, "Quarts: "},
        {{"entry", "CAR", "1", "Date=02/30/99"}, 2, "Date: "},
        {{"entry", "CAR", "1", "IsoDate=1999-02-03"}, 2, "IsoDate follows Date"},
        {{"entry", "CAR", "1", "Dealer=A\tB"}, 2, "Dealer: holds a control character."},
        {{"entry", "CAR", "1", "--attach", start.path()}, 1, "Nothing was changed.\n"},
        {{"entry", "CAR", "1", "--attach", start.filePath("missing.pdf")},
         1,
         "Nothing was changed.\n"},
        {{"entry", "CAR", "1", "--detach", "receipt.pdf"},
         1,
         "Cannot change entry 1 of CAR: it has no attachment named \"receipt.pdf\". Nothing was "
         "changed.\n"},
    };
    // Each case must print nothing to stdout, print an error starting with the program's name,
    // exit with its status, and leave the folder as it was.
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        const CliRun result = run(c.arguments);
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.out, QString());
        EXPECT_TRUE(result.err.startsWith(QStringLiteral("vantrel-cli: ")));
        EXPECT_TRUE(result.err.contains(QString::fromUtf8(c.err))) << result.err.toStdString();
        EXPECT_EQ(snapshot(), before);
    }
}

// Fill, Note and Tags change the entry's extras and leave the log as it was; a value that leaves
// the entry with no extra stores nothing, and makes no database.
TEST_F(CliEntryTest, ChangesTheExtrasOfAnEntry) {
    // The log bytes are kept to show that changing extras never rewrites CAR.DAT.
    const QByteArray log = read(QStringLiteral("CAR.DAT"));
    // These values leave entry 1 with no extras, so no database may be created.
    const CliRun nothing = run({"entry", "CAR", "1", "Fill=full", "Note=", "Tags="});
    EXPECT_EQ(nothing.status, 0) << nothing.err.toStdString();
    EXPECT_FALSE(QFile::exists(records.filePath(Database))) << "no extra, no database";

    const CliRun changed =
        run({"entry", "car", "2", "Fill=PARTIAL", "note=two\nlines", "Tags=road trip; b;B;a"});
    EXPECT_EQ(changed.status, 0) << changed.err.toStdString();
    EXPECT_EQ(changed.out, QStringLiteral("Changed entry 2 of CAR.\n"));
    EXPECT_EQ(changed.err, QString());
    EXPECT_EQ(read(QStringLiteral("CAR.DAT")), log);
    EXPECT_TRUE(QFile::exists(records.filePath(Database)));
    const EntryExtras second = carEntry(2);
    EXPECT_EQ(second.fill, FillMark::Partial);
    EXPECT_EQ(second.note, QStringLiteral("two\nlines"));
    EXPECT_EQ(second.tags, (QStringList{"a", "b", "road trip"}));
    EXPECT_TRUE(carEntry(1).isEmpty());
    EXPECT_TRUE(carEntry(3).isEmpty());

    const CliRun shown = run({"entry", "CAR", "2"});
    // The second line of the note is indented under the value column.
    EXPECT_TRUE(shown.out.endsWith(QStringLiteral("  Fill            partial\n"
                                                  "  Note            two\n"
                                                  "                  lines\n"
                                                  "  Tags            a; b; road trip\n"
                                                  "  Attachments\n")))
        << shown.out.toStdString();
    const QJsonObject json =
        QJsonDocument::fromJson(run({"entry", "CAR", "2", "--json"}).out.toUtf8()).object();
    EXPECT_EQ(json.value(QStringLiteral("Fill")), QJsonValue(QStringLiteral("partial")));
    EXPECT_EQ(json.value(QStringLiteral("Tags")), QJsonValue(QJsonArray{"a", "b", "road trip"}));

    // Emptying the tags and changing the fill leaves the note alone, since it is not named.
    EXPECT_EQ(run({"entry", "CAR", "2", "Fill=Missed", "Tags="}).status, 0);
    const EntryExtras again = carEntry(2);
    EXPECT_EQ(again.fill, FillMark::Missed);
    EXPECT_EQ(again.note, QStringLiteral("two\nlines")) << "what is not named stays";
    EXPECT_TRUE(again.tags.isEmpty());
    EXPECT_EQ(read(QStringLiteral("CAR.DAT")), log);
}

// The record's fields rewrite the entry in place, read as the import reads them; its extras
// stay on it.
TEST_F(CliEntryTest, ChangesTheFieldsOfAnEntryInPlace) {
    const QByteArray first = carEntryBytes(1);
    const QByteArray third = carEntryBytes(3);
    // The note is set first, to show that rewriting the record keeps the entry's extras.
    ASSERT_EQ(run({"entry", "CAR", "2", "Note=kept"}).status, 0);
    ServiceRecord expected = decodeService(carEntryBytes(2));
    // The expected record: the ISO date stored as MM/DD/YY, the dealer cut to the length of its
    // field, and the price read without its dollar sign.
    expected.Date = QStringLiteral("03/20/98");
    expected.Dealer = QStringLiteral("JOE'S GARAGE, MAIN STREET");
    expected.Gallons = 9.5f;
    expected.PricePerGallon = 1.299f;
    expected.Quarts = 2;

    const CliRun changed = run({"entry", "CAR", "2", "date=1998-03-20",
                                "Dealer=JOE'S GARAGE, MAIN STREET, SPRINGFIELD", "Gallons=9.5",
                                "PricePerGallon=$1.299", "Quarts=2", "Fill=partial"});
    EXPECT_EQ(changed.status, 0) << changed.err.toStdString();
    EXPECT_EQ(changed.out,
              QStringLiteral("Changed entry 2 of CAR.\nDealer was cut to fit its field.\n"));
    EXPECT_EQ(changed.err, QString());
    // Only entry 2's bytes change; entries 1 and 3 stay as they were.
    EXPECT_EQ(read(QStringLiteral("CAR.DAT")), first + encodeService(expected) + third);
    EXPECT_EQ(carEntry(2).note, QStringLiteral("kept"));
    EXPECT_EQ(carEntry(2).fill, FillMark::Partial);
    // No orphans: the extras are still attached to an entry after the rewrite.
    EXPECT_TRUE(carExtras().orphans.empty());
}

// Attachments go in by their file and out by their original name; a name two attachments share
// is refused.
TEST_F(CliEntryTest, AttachesAndDetachesFiles) {
    // The two receipts share the name receipt.pdf but differ in content, and the second one sits
    // in a subfolder.
    const QString receipt = writeHere(QStringLiteral("receipt.pdf"), "%PDF receipt");
    const QString other = writeHere(QStringLiteral("old/receipt.pdf"), "%PDF another");
    const QString photo = writeHere(QStringLiteral("pump.jpg"), "JPEG");
    const CliRun attached = run({"entry", "CAR", "3", "--attach", receipt, "--attach", photo});
    EXPECT_EQ(attached.status, 0) << attached.err.toStdString();
    EXPECT_EQ(attached.out, QStringLiteral("Changed entry 3 of CAR.\n"));
    QStringList names;
    for (const Attachment& attachment : carEntry(3).attachments)
        names << attachment.name;
    names.sort();
    EXPECT_EQ(names, (QStringList{"pump.jpg", "receipt.pdf"}));
    // Each attached file is stored once in the Attachments folder.
    EXPECT_EQ(QDir(records.filePath(QStringLiteral("Attachments"))).entryList(QDir::Files).size(),
              2);
    // Attachments are listed in the order they were attached, the rest of them indented under the
    // first.
    EXPECT_TRUE(run({"entry", "CAR", "3"})
                    .out.endsWith(QStringLiteral("  Attachments     receipt.pdf\n"
                                                 "                  pump.jpg\n")));

    // A second file named receipt.pdf makes that name ambiguous, so detaching by it is refused.
    ASSERT_EQ(run({"entry", "CAR", "3", "--attach", other}).status, 0);
    const auto before = snapshot();
    const CliRun shared = run({"entry", "CAR", "3", "--detach", "receipt.pdf"});
    EXPECT_EQ(shared.status, 1);
    EXPECT_EQ(shared.err, QStringLiteral("vantrel-cli: Cannot change entry 3 of CAR: 2 of its "
                                         "attachments are named \"receipt.pdf\". Nothing was "
                                         "changed.\n"));
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(carEntry(3).attachments.size(), 3u);

    const CliRun detached = run({"entry", "CAR", "3", "--detach", "pump.jpg"});
    EXPECT_EQ(detached.status, 0) << detached.err.toStdString();
    ASSERT_EQ(carEntry(3).attachments.size(), 2u);
    for (const Attachment& attachment : carEntry(3).attachments)
        EXPECT_EQ(attachment.name, QStringLiteral("receipt.pdf"));
    EXPECT_EQ(QDir(records.filePath(QStringLiteral("Attachments"))).entryList(QDir::Files).size(),
              2)
        << "the photo's stored file goes with its last attachment";
}

// --delete removes any entry, the newest included; the extras stay with their entries.
TEST_F(CliEntryTest, DeletesAnEntryWithItsExtras) {
    // Entries 1 and 3 are kept to check the log after entry 2 is removed.
    const QByteArray first = carEntryBytes(1);
    const QByteArray third = carEntryBytes(3);
    ASSERT_EQ(run({"entry", "CAR", "2", "Note=second"}).status, 0);
    ASSERT_EQ(run({"entry", "CAR", "3", "Note=third", "Fill=partial"}).status, 0);

    const CliRun deleted = run({"entry", "CAR", "2", "--delete"});
    EXPECT_EQ(deleted.status, 0) << deleted.err.toStdString();
    EXPECT_EQ(deleted.out, QStringLiteral("Deleted entry 2 of CAR.\n"));
    EXPECT_EQ(deleted.err, QString());
    // Deleting entry 2 drops its bytes, leaving entries 1 and 3 in the log.
    EXPECT_EQ(read(QStringLiteral("CAR.DAT")), first + third);
    // The old entry 3 is now entry 2, and its note and fill moved with it.
    EXPECT_EQ(carEntry(2).note, QStringLiteral("third"));
    EXPECT_EQ(carEntry(2).fill, FillMark::Partial);
    EXPECT_TRUE(carEntry(1).isEmpty());

    // Entry 2 is now the newest; deleting it leaves only entry 1, and its extras go as well,
    // leaving no orphans.
    const CliRun newest = run({"entry", "CAR", "2", "--delete"});
    EXPECT_EQ(newest.status, 0) << newest.err.toStdString();
    EXPECT_EQ(read(QStringLiteral("CAR.DAT")), first);
    const PlacedExtras placed = carExtras();
    EXPECT_TRUE(placed.entries.empty());
    EXPECT_TRUE(placed.orphans.empty());
}

// While the program has the folder open, a change is refused and nothing is written; showing
// needs no lock.
TEST_F(CliEntryTest, RefusesToChangeWhileTheFolderIsOpen) {
    ASSERT_EQ(run({"entry", "CAR", "1", "Note=kept"}).status, 0);
    // The test holds the folder's lock itself, standing in for the running program.
    FolderLock program(records.path());
    ASSERT_TRUE(program.tryLock());
    const auto before = snapshot();
    for (const QStringList& arguments : {QStringList{"entry", "CAR", "1", "Note=lost"},
                                         QStringList{"entry", "CAR", "1", "--delete"}}) {
        SCOPED_TRACE(arguments.join(u' ').toStdString());
        const CliRun refused = run(arguments);
        EXPECT_EQ(refused.status, 1);
        EXPECT_EQ(refused.out, QString());
        EXPECT_EQ(refused.err, QStringLiteral("vantrel-cli: %1: Vantrel is already open on this "
                                              "folder. Nothing was changed.\n")
                                   .arg(records.path()));
        EXPECT_EQ(snapshot(), before);
    }
    // Showing takes no lock, so it still works and sees the note written before the lock was
    // taken.
    const CliRun shown = run({"entry", "CAR", "1"});
    EXPECT_EQ(shown.status, 0);
    EXPECT_TRUE(shown.out.contains(QStringLiteral("  Note            kept\n")));
    EXPECT_EQ(snapshot(), before);
}

// A damaged database never hides the entry: it is shown without extras and the reason told; a
// change of the extras is refused and the file left as it was.
TEST_F(CliEntryTest, ADamagedDatabaseShowsTheEntryAndRefusesChanges) {
    // A database of 4096 'x' bytes that cannot be read as one.
    write(Database, QByteArray(4096, 'x'));
    const auto before = snapshot();
    const CliRun shown = run({"entry", "CAR", "1"});
    EXPECT_EQ(shown.status, 0);
    EXPECT_TRUE(shown.out.startsWith(QStringLiteral("Entry 1 of CAR\n")));
    // Without its extras, the shown entry has no Fill line.
    EXPECT_FALSE(shown.out.contains(QStringLiteral("Fill")));
    EXPECT_TRUE(
        shown.err.startsWith(QStringLiteral("vantrel-cli: Cannot read Vantrel Extras.db: ")))
        << shown.err.toStdString();
    EXPECT_TRUE(shown.err.endsWith(
        QStringLiteral("The entry is shown without its fill mark, note, tags and attachments.\n")));
    const QJsonObject json =
        QJsonDocument::fromJson(run({"entry", "CAR", "1", "--json"}).out.toUtf8()).object();
    EXPECT_TRUE(json.contains(QStringLiteral("Dealer")));
    EXPECT_FALSE(json.contains(QStringLiteral("Fill")));

    // A change of the extras needs the database, so it is refused and nothing is written.
    const CliRun changed = run({"entry", "CAR", "1", "Note=x"});
    EXPECT_EQ(changed.status, 1);
    EXPECT_EQ(changed.out, QString());
    EXPECT_TRUE(changed.err.endsWith(QStringLiteral(". Nothing was changed.\n")))
        << changed.err.toStdString();
    EXPECT_EQ(snapshot(), before);

    // The log is changed all the same, and the database left as it was.
    const CliRun field = run({"entry", "CAR", "1", "Odometer=12345"});
    EXPECT_EQ(field.status, 0);
    EXPECT_EQ(field.out, QStringLiteral("Changed entry 1 of CAR.\n"));
    EXPECT_TRUE(field.err.startsWith(QStringLiteral("vantrel-cli: Cannot read Vantrel Extras.db")))
        << field.err.toStdString();
    EXPECT_EQ(decodeService(carEntryBytes(1)).Odometer, 12345.0f);
    // The damaged database is left byte for byte as it was.
    EXPECT_EQ(read(Database), before.at(Database));
}

} // namespace
} // namespace vantrel::test
