#include "cli/CliTest.h"

#include "extras/PlacedExtras.h"
#include "records/EntryBytes.h"
#include "records/FolderLock.h"

#include <functional>

namespace vantrel::test {
namespace {

const QString Database = QStringLiteral("Vantrel Extras.db");

// The bytes of a single as a file holds them, written as hex.
QByteArray singleBytes(const char* hex) {
    return QByteArray::fromHex(hex);
}

// `add` appends one entry to a log, its extras beside it in the companion database.
class CliAddTest : public CliTest {
  protected:
    // Entry `number` of the log `log` as it is on disk.
    QByteArray entryBytes(const QString& log, qint64 number) const {
        return read(log).mid((number - 1) * ServiceRecordLength, ServiceRecordLength);
    }

    // The extras of entry `number` of CAR; empty ones when it has none.
    EntryExtras carEntry(qint64 number) const {
        const PlacedExtras placed = readPlacedExtras(records.path(), QStringLiteral("CAR"),
                                                     records.filePath(QStringLiteral("CAR.DAT")));
        EXPECT_TRUE(placed.status.ok()) << placed.status.error.toStdString();
        EXPECT_TRUE(placed.orphans.empty());
        for (const EntryExtras& extras : placed.entries) {
            if (extras.number == number)
                return extras;
        }
        return {};
    }
};

// Each kind of field, in US and metric units, lands in its bytes as the import reads its cell;
// every field not given is blank or zero, and the date is today's unless one is given.
TEST_F(CliAddTest, StoresEachFieldAsTheImportReadsIt) {
    struct Case {
        const char* name;
        QStringList words;
        std::function<void(QByteArray&)> expect; // changes a blank entry of today
    };
    const auto text = [](int at, const char* value) {
        return [=](QByteArray& record) { record.replace(at, int(qstrlen(value)), value); };
    };
    const auto single = [](int at, float value) {
        return [=](QByteArray& record) { entry::putSingle(record.data(), at, value); };
    };
    const auto bytes = [](int at, const char* hex) {
        return [=](QByteArray& record) { record.replace(at, 4, singleBytes(hex)); };
    };
    using namespace serviceField;
    const Case cases[] = {
        {"a date as MM/DD/YY", {"Date=03/14/98"}, text(DateAt, "03/14/98")},
        {"a date as YYYY-MM-DD", {"date=1998-03-14"}, text(DateAt, "03/14/98")},
        {"today's date by default",
         {"Other=5"},
         [&](QByteArray& record) { single(OtherAt, 5)(record); }},
        {"texts, the dealer cut to its width",
         {"Dealer=SUNOCO ON HIGH STREET AND 5TH", "Brand=Mobil 1"},
         [&](QByteArray& record) {
             text(DealerAt, "SUNOCO ON HIGH STREET AND")(record);
             text(BrandAt, "Mobil 1")(record);
         }},
        {"a text's characters in Windows-1252",
         {"Dealer=Caf\u00e9 \u20ac"},
         [](QByteArray& record) {
             record.replace(DealerAt, 6, QByteArray::fromHex("436166e92080"));
         }},
        {"singles as the import reads them",
         {"Gallons=12.345", "PricePerGallon=$1,001.5", "Odometer=45678.9", "Warranty=1e3"},
         [&](QByteArray& record) {
             single(GallonsAt, 12.345f)(record);
             single(PricePerGallonAt, 1001.5f)(record);
             single(OdometerAt, 45678.9f)(record);
             single(WarrantyAt, 1000.0f)(record);
         }},
        {"quarts as a 16-bit integer",
         {"Quarts=5", "PricePerQuart=2.5", "OilFilter=6.99"},
         [&](QByteArray& record) {
             qToLittleEndian(qint16(5), record.data() + QuartsAt);
             single(PricePerQuartAt, 2.5f)(record);
             single(OilFilterAt, 6.99f)(record);
         }},
        // Each metric figure is converted in double precision and rounded once: rounding the
        // figure to a single first gives the neighbouring single.
        {"litres as gallons", {"Litres=42.01"}, bytes(GallonsAt, "de903141")},
        {"a price per litre as one per gallon",
         {"PricePerLitre=1.601"},
         bytes(PricePerGallonAt, "29efc140")},
        {"kilometres as miles", {"Kilometres=123457.3"}, bytes(OdometerAt, "68d49547")},
        {"a whole metric fill",
         {"Litres=40", "PricePerLitre=1.5", "Kilometres=160934.4"},
         [&](QByteArray& record) {
             single(GallonsAt, float(40 / 3.785411784))(record);
             single(PricePerGallonAt, float(1.5 * 3.785411784))(record);
             single(OdometerAt, 100000.0f)(record);
         }},
    };
    qint64 count = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CliRun added = run(QStringList{"add", "CAR"} + c.words);
        EXPECT_EQ(added.status, 0) << added.err.toStdString();
        EXPECT_EQ(added.err, QString());
        ++count;
        EXPECT_TRUE(added.out.startsWith(QStringLiteral("Added entry %1 to CAR.\n").arg(count)))
            << added.out.toStdString();
        QByteArray expected = encodeService(ServiceRecord());
        expected.replace(DateAt, DateWidth, "02/29/24");
        c.expect(expected);
        EXPECT_EQ(QString::fromLatin1(entryBytes(QStringLiteral("CAR.DAT"), count).toHex()),
                  QString::fromLatin1(expected.toHex()));
    }
    EXPECT_EQ(read(QStringLiteral("CAR.DAT")).size(), count * ServiceRecordLength);
    EXPECT_FALSE(QFile::exists(records.filePath(Database)))
        << "a folder without extras given stays without a database";
}

// What add says beside its line: a text cut to its field.
TEST_F(CliAddTest, SaysWhichTextsWereCut) {
    const CliRun added = run({"add", "car", "Brand=A BRAND OF SIXTEEN", "Odometer=1"});
    EXPECT_EQ(added.status, 0);
    EXPECT_EQ(added.out,
              QStringLiteral("Added entry 4 to CAR.\nBrand was cut to fit its field.\n"));
}

// A vehicle without a log gets one with the entry.
TEST_F(CliAddTest, MakesTheLogOfAVehicleWithoutOne) {
    const CliRun added = run({"add", "EMPTY", "Date=2024-01-02", "Odometer=7"});
    EXPECT_EQ(added.status, 0) << added.err.toStdString();
    EXPECT_EQ(added.out, QStringLiteral("Added entry 1 to EMPTY.\n"));
    ServiceRecord expected;
    expected.Date = QStringLiteral("01/02/24");
    expected.Odometer = 7;
    EXPECT_EQ(read(QStringLiteral("EMPTY.DAT")), encodeService(expected));
}

// The fill mark, note and tags go to the companion database, which the first of them makes,
// on the entry just added.
TEST_F(CliAddTest, StoresTheExtrasOnTheNewEntry) {
    const CliRun added = run({"add", "CAR", "Gallons=6.2", "Fill=Partial",
                              "Note=top-up\nbefore the trip", "Tags=trip; Holiday;;trip"});
    EXPECT_EQ(added.status, 0) << added.err.toStdString();
    EXPECT_EQ(added.out, QStringLiteral("Added entry 4 to CAR.\n"));
    ASSERT_TRUE(QFile::exists(records.filePath(Database)));
    EntryExtras extras = carEntry(4);
    EXPECT_EQ(extras.fill, FillMark::Partial);
    EXPECT_EQ(extras.note, QStringLiteral("top-up\nbefore the trip"));
    EXPECT_EQ(extras.tags, QStringList({"Holiday", "trip"}));
    const QByteArray bytes = entryBytes(QStringLiteral("CAR.DAT"), 4);
    EXPECT_EQ(extras.fingerprint, entryFingerprint(bytes.constData(), bytes.size()));

    ASSERT_EQ(run({"add", "CAR", "Gallons=10", "Fill=missed"}).status, 0);
    EXPECT_EQ(carEntry(5).fill, FillMark::Missed);
    EXPECT_EQ(carEntry(4).note, QStringLiteral("top-up\nbefore the trip"));
    ASSERT_EQ(run({"add", "CAR", "Gallons=11"}).status, 0);
    EXPECT_TRUE(carEntry(6).isEmpty());
    const CliRun shown = run({"entry", "CAR", "4"});
    EXPECT_TRUE(shown.out.contains(QStringLiteral("  Fill            partial\n")))
        << shown.out.toStdString();
}

// Words that cannot be read are refused with a plain message, and nothing is written.
TEST_F(CliAddTest, RefusesWhatItCannotRead) {
    struct Case {
        QStringList arguments;
        int status;
        QString error;
    };
    const QString help = QStringLiteral(" (see vantrel-cli --help)");
    const Case cases[] = {
        {{"add", "CAR"}, 2, "add needs more arguments." + help},
        {{"add", "CAR", "Gallons"}, 2, "add takes FIELD=VALUE, not \"Gallons\"." + help},
        {{"add", "CAR", "Colour=red"},
         2,
         "add knows no field \"Colour\"; it takes the export's columns, Litres, PricePerLitre, "
         "Kilometres, Fill, Note and Tags." +
             help},
        {{"add", "CAR", "Gallons=1", "gallons=2"}, 2, "Gallons is given twice." + help},
        {{"add", "CAR", "Note=a", "Note=b"}, 2, "Note is given twice." + help},
        {{"add", "CAR", "Gallons=1", "Litres=4"},
         2,
         "Gallons and Litres give the same field; give one of them." + help},
        {{"add", "CAR", "Kilometres=4", "Odometer=3"},
         2,
         "Kilometres and Odometer give the same field; give one of them." + help},
        {{"add", "CAR", "IsoDate=1998-03-14"},
         2,
         "IsoDate follows Date; give Date=MM/DD/YY or Date=YYYY-MM-DD." + help},
        {{"add", "CAR", "Date=2070-01-01"},
         2,
         "Date: the year 2070 is outside 1970 to 2069, which the log's two-digit years stand "
         "for." +
             help},
        {{"add", "CAR", "Date=02/30/99"}, 2, "Date: no such day." + help},
        {{"add", "CAR", "Date="}, 2, "Date: not a date (YYYY-MM-DD, M/D/YYYY or MM/DD/YY)." + help},
        {{"add", "CAR", "Gallons=ten"}, 2, "Gallons: not a number." + help},
        {{"add", "CAR", "Litres=1e400"},
         2,
         "Litres: out of the range of a single-precision number." + help},
        {{"add", "CAR", "PricePerLitre=1e38"},
         2,
         "PricePerLitre: out of the range of a single-precision number." + help},
        {{"add", "CAR", "Quarts=40000"},
         2,
         "Quarts: does not fit a 16-bit integer (-32768 to 32767)." + help},
        {{"add", "CAR", "Dealer=A\tB"}, 2, "Dealer: holds a control character." + help},
        {{"add", "CAR", "Fill=half"},
         2,
         "Fill takes full, partial or missed, not \"half\"." + help},
        {{"add", "CAR", "Tags=ok;" + QString(41, u'x')},
         2,
         "Tags: \"" + QString(41, u'x') +
             "\" is no tag; a tag is a word of at most 40 characters, without control "
             "characters." +
             help},
        {{"add", "CAR", "Tags=a\u0007b"},
         2,
         "Tags: \"a\u0007b\" is no tag; a tag is a word of at most 40 characters, without "
         "control characters." +
             help},
        {{"add", "NOPE", "Gallons=1"}, 1, "NOPE: no such vehicle in " + records.path() + "."},
        {{"add", "notes.txt", "Gallons=1"},
         1,
         "notes.txt: no such vehicle in " + records.path() + "."},
    };
    ASSERT_TRUE(run({"entry", "CAR", "1", "Note=kept"}).status == 0);
    const auto before = snapshot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        const CliRun refused = run(c.arguments);
        EXPECT_EQ(refused.status, c.status);
        EXPECT_EQ(refused.out, QString());
        EXPECT_EQ(refused.err, "vantrel-cli: " + c.error + "\n");
        EXPECT_EQ(snapshot(), before);
    }
}

// A day beyond the years the log's dates can hold is never taken as today's date.
TEST_F(CliAddTest, RefusesTodayWhenTheLogCannotHoldIt) {
    today = QDate(2070, 1, 1);
    const auto before = snapshot();
    const CliRun refused = run({"add", "CAR", "Gallons=1"});
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.err, QStringLiteral("vantrel-cli: Date: today, 2070-01-01, cannot be "
                                          "stored: the year 2070 is outside 1970 to 2069, which "
                                          "the log's two-digit years stand for; give Date=. (see "
                                          "vantrel-cli --help)\n"));
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(run({"add", "CAR", "Gallons=1", "Date=12/31/69"}).status, 0);
}

// While the program has the folder open, nothing is added.
TEST_F(CliAddTest, RefusesWhileTheFolderIsOpen) {
    FolderLock program(records.path());
    ASSERT_TRUE(program.tryLock());
    const auto before = snapshot();
    const CliRun refused = run({"add", "CAR", "Gallons=1", "Note=lost"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.out, QString());
    EXPECT_EQ(refused.err, QStringLiteral("vantrel-cli: %1: Vantrel is already open on this "
                                          "folder. Nothing was added.\n")
                               .arg(records.path()));
    EXPECT_EQ(snapshot(), before);
}

// A database that cannot be changed never holds back the entry: it is added, the reason told,
// and the database left as it was. An entry without extras needs no database and says nothing.
TEST_F(CliAddTest, ADamagedDatabaseNeverHoldsBackTheEntry) {
    write(Database, QByteArray(4096, 'x'));
    const QByteArray damaged = read(Database);
    const QByteArray log = read(QStringLiteral("CAR.DAT"));
    const CliRun added = run({"add", "CAR", "Gallons=3", "Note=kept nowhere"});
    EXPECT_EQ(added.status, 0);
    EXPECT_EQ(added.out, QStringLiteral("Added entry 4 to CAR.\n"));
    EXPECT_TRUE(
        added.err.startsWith(QStringLiteral("vantrel-cli: Cannot read Vantrel Extras.db: ")))
        << added.err.toStdString();
    EXPECT_TRUE(added.err.endsWith(QStringLiteral("vantrel-cli: The notes, marks, tags and "
                                                  "attachments of the entries were not changed "
                                                  "with the service log.\n")))
        << added.err.toStdString();
    EXPECT_EQ(read(Database), damaged);
    EXPECT_EQ(read(QStringLiteral("CAR.DAT")).size(), log.size() + ServiceRecordLength);

    const CliRun plain = run({"add", "CAR", "Gallons=4"});
    EXPECT_EQ(plain.status, 0);
    EXPECT_EQ(plain.out, QStringLiteral("Added entry 5 to CAR.\n"));
    EXPECT_EQ(plain.err, QString());
    EXPECT_EQ(read(Database), damaged);
}

// A log changed behind the program's back has its extras settled before the new entry's are
// stored: the notes of the entries that moved down go with them, and the new note lands on the
// new entry alone.
TEST_F(CliAddTest, SettlesTheExtrasOfAChangedLogFirst) {
    ASSERT_EQ(run({"entry", "CAR", "2", "Note=second"}).status, 0);
    ASSERT_EQ(run({"entry", "CAR", "3", "Note=third"}).status, 0);
    write(QStringLiteral("CAR.DAT"), read(QStringLiteral("CAR.DAT")).mid(ServiceRecordLength));
    const CliRun added = run({"add", "CAR", "Gallons=3", "Note=new"});
    EXPECT_EQ(added.status, 0) << added.err.toStdString();
    EXPECT_EQ(added.out, QStringLiteral("Added entry 3 to CAR.\n"));
    EXPECT_EQ(carEntry(1).note, QStringLiteral("second"));
    EXPECT_EQ(carEntry(2).note, QStringLiteral("third"));
    EXPECT_EQ(carEntry(3).note, QStringLiteral("new"));
}

} // namespace
} // namespace vantrel::test
