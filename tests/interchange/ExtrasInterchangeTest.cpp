/*
 * Checks that each entry's extras travel with it through CSV and JSON export and through import:
 * its fill mark, note, tags and attachments, held in the Extras database. They also check that a
 * database fault never holds back the log itself. The fixture writes the FROM log and stores
 * extras on its entries by number. exported() writes a vehicle's log in a format, and imported()
 * and plan() read a CSV into another vehicle. Entry numbers count from 1 in log order, and the
 * store ties each one to its record by a fingerprint of the record's bytes.
 */
#include "InterchangeTest.h"

#include "interchange/ExtrasColumns.h"
#include "records/ExtrasFileNames.h"
#include "support/LogCsv.h"
#include "support/SampleRecords.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace vantrel {
namespace {

using namespace test;

// Each entry's extras on a line of its own: 2 partial "the note" [a;b] (x.pdf).
std::string described(const std::vector<EntryExtras>& entries) {
    QStringList lines;
    for (const EntryExtras& extras : entries) {
        // Attachments are listed by their shown name, joined with ';' like the tags.
        QStringList names;
        for (const Attachment& attachment : extras.attachments)
            names << attachment.name;
        lines << QStringLiteral("%1 %2 \"%3\" [%4] (%5)")
                     .arg(extras.number)
                     .arg(QString::fromLatin1(fillWord(extras.fill)), extras.note,
                          extras.tags.join(u';'), names.join(u';'));
    }
    return lines.join(u'\n').toStdString();
}

// A fuel entry at a fixed 1.25 a gallon, with every other field left at its default.
ServiceRecord fill(const char* date, float odometer, float gallons, const char* dealer) {
    ServiceRecord entry;
    entry.Date = QLatin1String(date);
    entry.Odometer = odometer;
    entry.Gallons = gallons;
    entry.PricePerGallon = 1.25f;
    entry.Dealer = QLatin1String(dealer);
    return entry;
}

// Four fills a week apart, the second a small one, and tests that pick entries by index rely on
// this order.
std::vector<ServiceRecord> fills() {
    return {fill("03/01/98", 12000, 11, "SHELL"), fill("03/08/98", 12150, 4.5f, "MOBIL"),
            fill("03/15/98", 12500, 10, "SHELL"), fill("03/22/98", 12800, 9.5f, "TEXACO")};
}

const QString From = QStringLiteral("FROM");
const QString To = QStringLiteral("TO");

class ExtrasInterchange : public InterchangeTest {
  protected:
    // FROM's log of fills(), with a partial fill carrying a note that needs quoting and tags, a
    // missed fill, and a note of blanks at either end and a character beyond Latin-1.
    static void writeMarkedLog() {
        writeFile(QStringLiteral("FROM.DAT"), logOf(fills()));
        // Entries are numbered from 1, so the partial mark and the quoted note go on the second
        // fill.
        storeExtras(From, 2, FillMark::Partial,
                    QStringLiteral("Half a tank, \"cheap\"\nat the corner; no receipt"),
                    {QStringLiteral("trip"), QStringLiteral("work, late")});
        storeExtras(From, 3, FillMark::Missed, QString(), {});
        storeExtras(From, 4, FillMark::Full, QStringLiteral("  \u20AC and \u00E9  "),
                    {QStringLiteral("\u00C9t\u00E9")});
    }

    // The export ends with a line break, so the split leaves an empty last piece, which is checked
    // and dropped; each line keeps its trailing \r.
    static QList<QByteArray> csvLines(const QByteArray& csv) {
        QList<QByteArray> lines = csv.split('\n');
        EXPECT_EQ(lines.takeLast(), QByteArray());
        return lines;
    }
};

TEST_F(ExtrasInterchange, CsvHasFillNoteAndTagsAfterEveryByteOfTheRecordColumns) {
    writeMarkedLog();
    // The plain record CSV gives the lines the export must keep byte for byte, with the extras
    // appended to each.
    const QList<QByteArray> before = csvLines(logCsv(logOf(fills()), "\r\n"));
    const QByteArray extras[] = {
        ",Fill,Note,Tags",
        ",full,,",
        ",partial,\"Half a tank, \"\"cheap\"\"\nat the corner; no receipt\",\"trip;work, late\"",
        ",missed,,",
        ",full,\"  \xE2\x82\xAC and \xC3\xA9  \",\xC3\x89t\xC3\xA9",
    };
    QByteArray expected;
    // chopped(1) drops the \r so the three cells go before the line ending. The note with a line
    // break and doubled quotes is quoted whole, as is the tag cell holding a comma. The note with
    // blanks at its ends is quoted so they survive, and all of it is written as UTF-8.
    for (qsizetype i = 0; i < before.size(); ++i)
        expected += before[i].chopped(1) + extras[i] + "\r\n";
    EXPECT_EQ(exported(From, ExportFormat::Csv), expected);
}

// A folder without a database exports each entry as a full fill without a note or tags. One
// whose database cannot be read leaves the three cells empty and the JSON without the extras,
// as it does not know them, and says why.
TEST_F(ExtrasInterchange, WithoutTheDatabaseEveryEntryIsAFullFillAndADamagedOneLeavesThemOut) {
    writeFile(From, encodeVehicle(sampleVehicle()));
    writeFile(QStringLiteral("FROM.DAT"), logOf(fills()));
    const QList<QByteArray> before = csvLines(logCsv(logOf(fills()), "\r\n"));
    QByteArray full, unknown;
    for (const QByteArray& line : before) {
        const QByteArray header = ",Fill,Note,Tags\r\n";
        // The first line takes the column names and every other line the values. With no database
        // every entry reads as a full fill, while with a damaged one all three cells stay empty.
        full += line.chopped(1) + (full.isEmpty() ? header : ",full,,\r\n");
        unknown += line.chopped(1) + (unknown.isEmpty() ? header : ",,,\r\n");
    }
    EXPECT_EQ(exported(From, ExportFormat::Csv), full);
    // The export leaves a missing database missing rather than creating it.
    EXPECT_FALSE(QFile::exists(extrasDatabaseName()));

    // Bytes that are not a database at all stand for a damaged one.
    writeFile(extrasDatabaseName(), QByteArray("not a database at all ").repeated(100));
    for (const ExportFormat format : {ExportFormat::Csv, ExportFormat::Json}) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        const ExportStatus status = exportServiceLog(From, format, buffer);
        // The export still succeeds, and the damage shows only as its warning.
        EXPECT_TRUE(status.ok());
        EXPECT_EQ(status.extrasWarning,
                  QStringLiteral("Cannot read Vantrel Extras.db: it is not a database. The "
                                 "entries were exported without their fill marks, notes and "
                                 "tags."));
        if (format == ExportFormat::Csv) {
            EXPECT_EQ(buffer.data(), unknown);
            continue;
        }
        const QJsonArray entries =
            QJsonDocument::fromJson(buffer.data()).object()[QStringLiteral("entries")].toArray();
        ASSERT_EQ(entries.size(), 4);
        // Without readable extras a JSON entry holds only the record's own columns.
        EXPECT_EQ(entries[0].toObject().size(), int(LogColumnCount));
    }
}

TEST_F(ExtrasInterchange, JsonHoldsTheExtrasOfEveryEntryAsQtWritesThem) {
    writeFile(From, encodeVehicle(sampleVehicle()));
    writeMarkedLog();
    writeFile(QStringLiteral("receipt.pdf"), QByteArray("%PDF-1.4 receipt"));
    {
        // The fingerprint is taken over the second record's bytes, which start one record length
        // into the log, tying the attachment to entry 2.
        const QByteArray log = readFile(QStringLiteral("FROM.DAT"));
        // The store lives in this block so that it is closed before the export reads the database.
        ExtrasStore store;
        ASSERT_TRUE(store.openForWriting(QDir::currentPath()).ok());
        Attachment added;
        ASSERT_TRUE(store
                        .attach(From, 2,
                                entryFingerprint(log.constData() + ServiceRecordLength,
                                                 ServiceRecordLength),
                                QStringLiteral("receipt.pdf"), QStringLiteral("Receipt \"2\".pdf"),
                                added)
                        .ok());
    }
    const QByteArray json = exported(From, ExportFormat::Json);
    const QJsonArray entries =
        QJsonDocument::fromJson(json).object()[QStringLiteral("entries")].toArray();
    ASSERT_EQ(entries.size(), 4);
    const struct {
        const char* fill;
        QString note;
        QStringList tags;
        QStringList attachments;
    } expected[] = {
        {"full", QString(), {}, {}},
        {"partial",
         QStringLiteral("Half a tank, \"cheap\"\nat the corner; no receipt"),
         {QStringLiteral("trip"), QStringLiteral("work, late")},
         {QStringLiteral("Receipt \"2\".pdf")}},
        {"missed", QString(), {}, {}},
        {"full", QStringLiteral("  \u20AC and \u00E9  "), {QStringLiteral("\u00C9t\u00E9")}, {}},
    };
    // Each entry's object sits on a line of its own after the line that opens the entries array.
    QList<QByteArray> lines = json.split('\n');
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i + 1);
        const QJsonObject entry = entries[i].toObject();
        // The four keys beyond the record's columns are Fill, Note, Tags and Attachments.
        EXPECT_EQ(entry.size(), int(LogColumnCount) + 4);
        EXPECT_EQ(entry[QStringLiteral("Fill")].toString(), QLatin1String(expected[i].fill));
        EXPECT_EQ(entry[QStringLiteral("Note")].toString(), expected[i].note);
        EXPECT_EQ(entry[QStringLiteral("Tags")].toArray(),
                  QJsonArray::fromStringList(expected[i].tags));
        EXPECT_EQ(entry[QStringLiteral("Attachments")].toArray(),
                  QJsonArray::fromStringList(expected[i].attachments));
        // The entry's line, without the comma after it, is what Qt writes of its object.
        QByteArray line = lines[lines.indexOf("\"entries\": [") + 1 + i];
        if (line.endsWith(','))
            line.chop(1);
        EXPECT_EQ(line, QJsonDocument(entry).toJson(QJsonDocument::Compact));
    }
}

// The export formats a long log a block at a time and each block in slices on several threads:
// each entry's extras stay on its own row and object, at the edges of blocks and slices too.
TEST_F(ExtrasInterchange, TheExtrasStayOnTheirEntriesAcrossBlocksAndSlices) {
    writeFile(From, encodeVehicle(sampleVehicle()));
    constexpr int Count = 70000;
    QByteArray log;
    log.reserve(qsizetype(Count) * ServiceRecordLength);
    for (int n = 1; n <= Count; ++n) {
        // n % 4 cycles through the four fills, and the odometer is set to n so each row can be
        // told by its number.
        ServiceRecord entry = fills()[n % 4];
        entry.Odometer = float(n);
        log += encodeService(entry);
    }
    writeFile(QStringLiteral("FROM.DAT"), log);
    // The noted entries sit in pairs on either side of 1024 and 65536, along with 9999 and the
    // first and last entries, so a note shifted by even one row shows.
    const std::vector<qint64> noted = {1, 1024, 1025, 9999, 65536, 65537, Count};
    {
        ExtrasStore store;
        ASSERT_TRUE(store.openForWriting(QDir::currentPath()).ok());
        // Fingerprints are indexed from 0, hence n - 1 for entry n.
        const std::vector<quint64> fingerprints = logFingerprints(log);
        for (const qint64 n : noted)
            ASSERT_TRUE(store
                            .setNote(From, n, fingerprints[std::size_t(n - 1)],
                                     QStringLiteral("entry %1").arg(n))
                            .ok());
    }
    const QList<QByteArray> rows = csvLines(exported(From, ExportFormat::Csv));
    ASSERT_EQ(rows.size(), Count + 1);
    const QJsonArray entries = QJsonDocument::fromJson(exported(From, ExportFormat::Json))
                                   .object()[QStringLiteral("entries")]
                                   .toArray();
    ASSERT_EQ(entries.size(), Count);
    for (qint64 n = 1; n <= Count; ++n) {
        const bool has = std::find(noted.begin(), noted.end(), n) != noted.end();
        const QByteArray note = has ? "entry " + QByteArray::number(n) : QByteArray();
        // rows[0] is the header, so entry n's row is rows[n], and after the split at '\n' each row
        // still ends in \r.
        const QByteArray& row = rows[n];
        // Every entry reads as full with empty tags, and only the noted ones carry a note.
        ASSERT_TRUE(row.endsWith(",full," + note + ",\r")) << n << ": " << row.constData();
        ASSERT_TRUE(row.contains("," + QByteArray::number(n) + ",")) << n;
        ASSERT_EQ(entries[int(n - 1)].toObject()[QStringLiteral("Note")].toString(),
                  QString::fromLatin1(note))
            << n;
    }
}

TEST_F(ExtrasInterchange, CsvRoundTripKeepsTheMarksNotesAndTagsOnTheirEntries) {
    writeMarkedLog();
    const QByteArray csv = exported(From, ExportFormat::Csv);
    writeFile(QStringLiteral("TO.DAT"), logOf({fill("02/01/98", 11000, 12, "ARCO")}));
    const ImportPlan planned = imported(To, csv);
    // A Vantrel CSV with the extras columns reads with no warning and no column left over.
    EXPECT_EQ(planned.warningCount, 0) << lines(planned.warnings);
    EXPECT_TRUE(planned.ignoredColumns.isEmpty());
    const QStringList report = importReport(planned);
    for (const char* line : {"Fill-ups marked partial: 1", "Fill-ups marked missed: 1",
                             "Entries with a note: 2", "Entries with tags: 2"})
        EXPECT_TRUE(report.contains(QLatin1String(line))) << line << "\n" << lines(report);

    EXPECT_EQ(readFile(QStringLiteral("TO.DAT")),
              logOf({fill("02/01/98", 11000, 12, "ARCO")}) + logOf(fills()));
    // TO already holds one earlier entry, so FROM's entries come in one place later and each
    // expected number is raised by one.
    std::vector<EntryExtras> expected = placedExtras(From);
    for (EntryExtras& extras : expected) {
        ++extras.number;
    }
    EXPECT_EQ(described(placedExtras(To)), described(expected));

    // Imported again, the rows are in the log and nothing more is stored.
    const ImportPlan again = imported(To, csv);
    EXPECT_EQ(again.toAdd(), 0);
    EXPECT_TRUE(again.newExtras.empty());
    EXPECT_EQ(described(placedExtras(To)), described(expected));
}

// The rows already in the log are skipped with their extras; those of the rows added follow
// their entries to their places.
TEST_F(ExtrasInterchange, TheExtrasOfSkippedRowsAreLeftOutAndTheOthersFollowTheirEntries) {
    // TO already holds the second and third fills, the partial one with its note and the missed
    // one.
    writeMarkedLog();
    const QByteArray csv = exported(From, ExportFormat::Csv);
    const std::vector<ServiceRecord> all = fills();
    writeFile(QStringLiteral("TO.DAT"), logOf({all[1], all[2]}));
    const ImportPlan planned = imported(To, csv);
    EXPECT_EQ(planned.skipped, 2);
    // The first and fourth fills are appended in the file's order at places 3 and 4; only the
    // fourth has extras to keep, so the list shows it alone at 4.
    EXPECT_EQ(readFile(QStringLiteral("TO.DAT")), logOf({all[1], all[2], all[0], all[3]}));
    EXPECT_EQ(described(placedExtras(To)), "4 full \"  \u20AC and \u00E9  \" [\u00C9t\u00E9] ()");
}

TEST_F(ExtrasInterchange, AnOlderExportWithoutTheNewColumnsImportsAsBefore) {
    // The plain record CSV has no Fill, Note or Tags columns.
    const QByteArray log = logOf(fills());
    const ImportPlan planned = imported(To, logCsv(log, "\r\n"));
    EXPECT_EQ(planned.format, ImportFormat::Vantrel);
    EXPECT_EQ(planned.toAdd(), 4);
    EXPECT_TRUE(planned.newExtras.empty());
    // The report has only the four lines a Vantrel CSV gives, with none for marks, notes or tags.
    EXPECT_EQ(importReport(planned),
              QStringList({QStringLiteral("Format: Vantrel CSV"), QStringLiteral("Rows found: 4"),
                           QStringLiteral("Entries to add: 4"),
                           QStringLiteral("Rows skipped as already in the log: 0")}));
    EXPECT_EQ(readFile(QStringLiteral("TO.DAT")), log);
    EXPECT_FALSE(QFile::exists(extrasDatabaseName())) << "nothing to keep makes no database";
}

TEST_F(ExtrasInterchange, FuellyKeepsPartialAndMissedFillUpsWholeNotesAndTags) {
    const ImportPlan planned = imported(QStringLiteral("CIVIC"), fixture("fuelly-marks.csv"));
    EXPECT_EQ(planned.format, ImportFormat::Fuelly);
    EXPECT_EQ(planned.toAdd(), 4);
    // The Dealer field gets the note's first 25 characters, as it always did.
    EXPECT_EQ(lines(planned.warnings), "in.csv:2: column notes: cut to 25 characters\n"
                                       "in.csv:4: column notes: cut to 25 characters");
    // Only the first record is decoded: the first ServiceRecordLength bytes of the log.
    EXPECT_EQ(decodeService(readFile(QStringLiteral("CIVIC.DAT")).left(ServiceRecordLength)).Dealer,
              QStringLiteral("Filled at the station by"));
    EXPECT_TRUE(planned.ignoredColumns.isEmpty());
    EXPECT_EQ(described(placedExtras(QStringLiteral("CIVIC"))),
              "1 full \"Filled at the station by the ring road after work\" [commute;highway] ()\n"
              "2 partial \"topped up\" [] ()\n"
              "3 missed \"forgot to log the fill before this one\" [trip] ()");
}

TEST_F(ExtrasInterchange, LubeLoggerKeepsFillToFullMissedFuelUpWholeNotesAndTags) {
    // Both LubeLogger files go into the same vehicle, so the two service entries follow the three
    // fuel entries as numbers 4 and 5. The line break inside the fifth entry's note is kept.
    const ImportPlan fuel = imported(QStringLiteral("TRUCK"), fixture("lubelogger-fuel-marks.csv"));
    EXPECT_EQ(fuel.format, ImportFormat::LubeLoggerFuel);
    EXPECT_EQ(fuel.toAdd(), 3);
    const ImportPlan service = imported(QStringLiteral("TRUCK"), fixture("lubelogger-service.csv"));
    EXPECT_EQ(service.toAdd(), 2);
    EXPECT_EQ(described(placedExtras(QStringLiteral("TRUCK"))),
              "1 full \"First fill of the summer at the new station on Main\" "
              "[road-trip;summer] ()\n"
              "2 partial \"\" [] ()\n"
              "3 missed \"Missed logging one fill before this\" [summer] ()\n"
              "4 full \"\" [maintenance] ()\n"
              "5 full \"front and rear\npads with rotors\" [repair] ()");
}

TEST_F(ExtrasInterchange, AFillNoteOrTagThatCannotBeKeptIsAnErrorAtItsLine) {
    // header is the record CSV's header without its CRLF and with the three extras columns added.
    // row is the one data line without its \r, so each case appends only its extras cells.
    const QByteArray header = logCsv(QByteArray(), "\r\n").chopped(2) + ",Fill,Note,Tags\r\n";
    const QByteArray row = csvLines(logCsv(logOf({fills()[0]}), "\r\n"))[1].chopped(1);
    const struct {
        QByteArray extras;
        const char* error;
    } cases[] = {
        {",half,,", "in.csv:2: column Fill: not full, partial or missed"},
        {",full,\"a\x01z\",", "in.csv:2: column Note: holds the control character 0x01"},
        {",full,\xFF,", "in.csv:2: column Note: not UTF-8 text"},
        {",full,,a;" + QByteArray(41, 'x'),
         "in.csv:2: column Tags: the tag \"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\" is longer "
         "than 40 characters"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        const ImportPlan planned = plan(To, header + row + c.extras + "\r\n");
        EXPECT_EQ(lines(planned.errors), c.error);
        EXPECT_EQ(planned.toAdd(), 0);
        EXPECT_TRUE(planned.newExtras.empty());
    }
    // Fill is read trimmed and in any letter case, a blank note counts as none, and tags that are
    // blank after splitting at ';' are dropped.
    const ImportPlan blank = plan(To, header + row + ",FULL , ,; ;\r\n");
    EXPECT_TRUE(blank.ok()) << lines(blank.errors);
    EXPECT_TRUE(blank.newExtras.empty()) << "a blank note and empty tags carry nothing";
}

// A database that cannot be changed never holds back the import: the log gets its entries, the
// database is left exactly as it was, and the outcome says the extras were not kept.
TEST_F(ExtrasInterchange, ADatabaseThatCannotBeChangedNeverHoldsBackTheImport) {
    writeMarkedLog();
    const QByteArray csv = exported(From, ExportFormat::Csv);
    QByteArray newer;
    {
        // Gives a real database whose user_version is 99, kept as bytes to write back in each pass
        // as one the import cannot change.
        sqlite::Database db;
        ASSERT_TRUE(db.open(extrasDatabaseName(), sqlite::Database::Mode::ReadWrite).ok());
        ASSERT_TRUE(db.exec("PRAGMA user_version = 99").ok());
        db.close();
        newer = readFile(extrasDatabaseName());
    }
    const QByteArray damaged = QByteArray("not a database at all ").repeated(100);
    for (const QByteArray& contents : {damaged, newer}) {
        // TO.DAT is emptied each pass so the log ends up holding just FROM's four fills.
        writeFile(QStringLiteral("TO.DAT"), QByteArray());
        writeFile(extrasDatabaseName(), contents);
        const ImportPlan planned = plan(To, csv);
        ASSERT_TRUE(planned.ok());
        // Planning and applying are separate here, and it is applyImport that meets the database.
        const LogChange change = applyImport(planned);
        ASSERT_TRUE(change.ok()) << change.error.toStdString();
        EXPECT_EQ(readFile(QStringLiteral("TO.DAT")), logOf(fills()));
        // The database file keeps its exact bytes, whether damaged or newer.
        EXPECT_EQ(readFile(extrasDatabaseName()), contents);
        EXPECT_TRUE(change.extrasWarning.contains(extrasDatabaseName()))
            << change.extrasWarning.toStdString();
        EXPECT_TRUE(change.extrasWarning.endsWith(
            QStringLiteral("The fill marks, notes and tags of the entries imported were not "
                           "kept.")))
            << change.extrasWarning.toStdString();
    }
}

} // namespace
} // namespace vantrel
