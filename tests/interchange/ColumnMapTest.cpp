/*
 * Checks the --map column map in two steps. parseColumnMap turns FIELD=HEADER text into pairs or a
 * refusal reason. An import then reads a CSV of any layout through those pairs into a vehicle's
 * .DAT log and its extras. The fixture writes a sample vehicle file before each test. imported()
 * leaves its entries in the log, while plan() only plans, so the refusal tests can check that the
 * log keeps its bytes.
 */
#include "InterchangeTest.h"

#include "interchange/ColumnMap.h"
#include "interchange/ExtrasColumns.h"
#include "interchange/ImportFormats.h"
#include "support/LogCsv.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

using namespace test;

// Each entry's extras on a line of its own: 2 partial "the note" [a;b].
std::string described(const std::vector<EntryExtras>& entries) {
    QStringList lines;
    for (const EntryExtras& extras : entries) {
        // extras.number is the entry's place in the log, counted from 1, as the expected strings
        // show.
        lines << QStringLiteral("%1 %2 \"%3\" [%4]")
                     .arg(extras.number)
                     .arg(QString::fromLatin1(fillWord(extras.fill)), extras.note,
                          extras.tags.join(u';'));
    }
    return lines.join(u'\n').toStdString();
}

// A refusal is reported as a test failure with its reason, and an empty map is returned so the
// caller goes on to fail its own checks instead of throwing from std::get.
ColumnMap mapOf(const char* text) {
    auto parsed = parseColumnMap(QString::fromUtf8(text));
    if (const QString* reason = std::get_if<QString>(&parsed)) {
        ADD_FAILURE() << text << ": " << reason->toStdString();
        return {};
    }
    return std::get<ColumnMap>(parsed);
}

// What each --map text gives: its pairs as FIELD=HEADER, or the reason it is refused.
TEST(ColumnMapText, EachTextGivesItsPairsOrWhyNot) {
    // The mappable fields are joined the way the unknown-field reason shows them, and the check at
    // the end of the test pins their order.
    const QString fields = mappableFields().join(QStringLiteral(", "));
    // Field names match in any letter case and come back in their own spelling. Blanks around
    // fields and headers are trimmed, and one header may feed two fields. A trailing comma leaves
    // an empty pair, which is refused like any pair missing a side.
    const struct {
        const char* text;
        const char* pairs;
        QString reason;
    } cases[] = {
        {"Date=When,Odometer=Miles", "Date=When Odometer=Miles", {}},
        {" odometer = Miles , DATE=  Day of fill ", "Odometer=Miles Date=Day of fill", {}},
        {"Date=When,Odometer=Miles,Dealer=When", "Date=When Odometer=Miles Dealer=When", {}},
        {"Date=When,Odometer=Miles,Fill=Full?,note=Comment,TAGS=Labels,Quarts=Oil",
         "Date=When Odometer=Miles Fill=Full? Note=Comment Tags=Labels Quarts=Oil",
         {}},
        {"Date", nullptr,
         QStringLiteral("takes FIELD=HEADER pairs separated by commas, not \"Date\"")},
        {"Date=,Odometer=Miles", nullptr,
         QStringLiteral("takes FIELD=HEADER pairs separated by commas, not \"Date=\"")},
        {"=When,Odometer=Miles", nullptr,
         QStringLiteral("takes FIELD=HEADER pairs separated by commas, not \"=When\"")},
        {"Date=When,Odometer=Miles,", nullptr,
         QStringLiteral("takes FIELD=HEADER pairs separated by commas, not \"\"")},
        {"Date=When,Odometer=Miles,Litres=L", nullptr,
         QStringLiteral("names the field \"Litres\", which is none of ") + fields},
        {"Date=When,Odometer=Miles,IsoDate=Iso", nullptr,
         QStringLiteral("names the field \"IsoDate\", which is none of ") + fields},
        {"Date=When,Odometer=Miles,date=Day", nullptr,
         QStringLiteral("names the field Date twice")},
        {"Odometer=Miles,Gallons=Gal", nullptr,
         QStringLiteral("maps no column to Date: every entry needs its date, by which the log "
                        "is kept in order, and its odometer reading, from which the economy "
                        "counts the distance")},
        {"Date=When,Gallons=Gal", nullptr,
         QStringLiteral("maps no column to Odometer: every entry needs its date, by which the "
                        "log is kept in order, and its odometer reading, from which the economy "
                        "counts the distance")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto parsed = parseColumnMap(QString::fromUtf8(c.text));
        if (const QString* reason = std::get_if<QString>(&parsed)) {
            EXPECT_EQ(reason->toStdString(), c.reason.toStdString());
            continue;
        }
        // A case that parses must have expected pairs, and a null here means the text was expected
        // to be refused.
        ASSERT_NE(c.pairs, nullptr);
        QStringList pairs;
        for (const ColumnMap::Pair& pair : std::get<ColumnMap>(parsed).pairs)
            pairs << QLatin1String(pair.field->name) + u'=' + pair.header;
        EXPECT_EQ(pairs.join(u' ').toStdString(), c.pairs);
    }
    // Pins the field list and its order, which also fixes the wording of the unknown-field reasons
    // above.
    EXPECT_EQ(fields.toStdString(),
              "Date, Dealer, Brand, Gallons, PricePerGallon, Quarts, PricePerQuart, OilFilter, "
              "FuelFilter, AirFilter, Lube, Fluid, Coolant, Warranty, NonWarranty, Odometer, "
              "Other, Fill, Note, Tags");
}

class ColumnMapImport : public InterchangeTest {
  protected:
    // Each test starts from a vehicle file named CIVIC, and the imports add their entries to its
    // CIVIC.DAT log.
    void SetUp() override {
        InterchangeTest::SetUp();
        writeFile(QStringLiteral("CIVIC"), encodeVehicle(sampleVehicle()));
    }
};

// A spreadsheet's own layout: headers of its own (blanks around them, any letter case), dates in
// two forms, columns in another order and some the map leaves out.
const QByteArray SpreadsheetCsv =
    " When , Where,Fuel brand,Gal,$/gal,Oil qt,Miles,Misc,Full?,Comment,Labels,Trip computer\r\n"
    "2024-01-05,Shell on Main,Shell,10.5,3.299,0,41200,0,full,first fill,commute;highway,31.2\r\n"
    "1/19/2024,Jiffy Lube,,0,0,5,41530.5,42.10,,oil change,,\r\n"
    "02/03/24,Costco,Kirkland,5.25,3.199,0,41800,0,Partial,,trip,29.9\r\n";
// The map spells fields and headers in other letter cases than the file, and it leaves the Trip
// computer column out.
const char* SpreadsheetMap = "date=when,Dealer=WHERE,Brand=Fuel brand,Gallons=Gal,"
                             "PricePerGallon=$/gal,Quarts=Oil qt,Odometer=Miles,Other=Misc,"
                             "Fill=Full?,Note=Comment,Tags=Labels";

// Builds an expected log entry; fields not passed keep ServiceRecord's defaults, so the
// comparisons rely on an import leaving unmapped fields the same way.
ServiceRecord entryOf(const char* date, const char* dealer, const char* brand, float gallons,
                      float price, qint16 quarts, float odometer, float other) {
    ServiceRecord entry;
    entry.Date = QLatin1String(date);
    entry.Dealer = QLatin1String(dealer);
    entry.Brand = QLatin1String(brand);
    entry.Gallons = gallons;
    entry.PricePerGallon = price;
    entry.Quarts = quarts;
    entry.Odometer = odometer;
    entry.Other = other;
    return entry;
}

TEST_F(ColumnMapImport, AFileOfOtherHeadersComesInByItsMap) {
    const ImportOptions options{{}, {}, mapOf(SpreadsheetMap)};
    // The three date forms 2024-01-05, 1/19/2024 and 02/03/24 all come in stored as MM/DD/YY.
    const ImportPlan planned = imported(QStringLiteral("CIVIC"), SpreadsheetCsv, options);
    EXPECT_EQ(planned.format, ImportFormat::Mapped);
    EXPECT_EQ(planned.found, 3);
    EXPECT_EQ(planned.toAdd(), 3);
    EXPECT_EQ(planned.ignoredColumns, QStringList(QStringLiteral("Trip computer")));
    // The map names no unit and the dates prove their order, as in any other tracker's file.
    EXPECT_EQ(lines(importReport(planned)), "Units: the file does not name them; read as US "
                                            "gallons and miles (give --units metric, uk or "
                                            "miles-litres if they are not)\n"
                                            "Format: CSV read by a column map\n"
                                            "Dates: month first (from the dates)\n"
                                            "Rows found: 3\n"
                                            "Entries to add: 3\n"
                                            "Rows skipped as already in the log: 0\n"
                                            "Fill-ups marked partial: 1\n"
                                            "Entries with a note: 2\n"
                                            "Entries with tags: 2\n"
                                            "Columns not used: Trip computer");
    // The second row's blank brand stays empty, and its odometer keeps the half mile of 41530.5.
    EXPECT_EQ(readFile(QStringLiteral("CIVIC.DAT")),
              logOf({entryOf("01/05/24", "Shell on Main", "Shell", 10.5f, 3.299f, 0, 41200, 0),
                     entryOf("01/19/24", "Jiffy Lube", "", 0, 0, 5, 41530.5f, 42.10f),
                     entryOf("02/03/24", "Costco", "Kirkland", 5.25f, 3.199f, 0, 41800, 0)}));
    // A blank Full? cell gives a full fill, "Partial" matches in any letter case, and the tag cell
    // commute;highway splits at the semicolon.
    EXPECT_EQ(described(placedExtras(QStringLiteral("CIVIC"))),
              "1 full \"first fill\" [commute;highway]\n"
              "2 full \"oil change\" []\n"
              "3 partial \"\" [trip]");

    // The duplicate rule holds as for every format: the same file again adds nothing.
    const ImportPlan again = imported(QStringLiteral("CIVIC"), SpreadsheetCsv, options);
    // Every row now matches an entry in the log, so all three are skipped and none is added.
    EXPECT_EQ(again.toAdd(), 0);
    EXPECT_EQ(again.skipped, 3);
}

// With a map the header is read by it alone, however much it looks like a format's: the
// columns left out of the map are not read, and Fuelly's car_name chooses no rows.
TEST_F(ColumnMapImport, TheMapWinsOverAHeaderOfAKnownFormat) {
    // Fuelly's export header, as Fuelly's own fuel-up CSV names its columns.
    const QByteArray fuelly =
        "car_name,model,mpg,odometer,miles,gallons,price,city_percentage,fuelup_date,date_added,"
        "tags,notes,missed_fuelup,partial_fuelup,latitude,longitude,brand\n"
        "Civic,Civic,30,41200,300,10.2,3.459,50,2019-03-02,2019-03-02,,Shell,0,1,0,0,Shell\n"
        "Focus,Focus,28,9000,280,10,3.399,50,2019-03-05,2019-03-05,,,0,0,0,0,Mobil\n";
    // In the Fuelly case the map takes the brand from notes, so the row with blank notes gets no
    // brand though its brand column says Mobil, and both cars' rows are added. In the Vantrel case
    // Dealer=Brand moves the brand into the dealer field, and every unmapped column goes unread,
    // including the record's own Date column, since the map reads IsoDate.
    const struct {
        const char* name;
        QByteArray csv;
        const char* map;
        std::vector<ServiceRecord> entries;
        const char* ignored;
    } cases[] = {
        {"Fuelly",
         fuelly,
         "Date=fuelup_date,Odometer=odometer,Gallons=gallons,Brand=notes",
         {entryOf("03/02/19", "", "Shell", 10.2f, 0, 0, 41200, 0),
          entryOf("03/05/19", "", "", 10, 0, 0, 9000, 0)},
         "car_name, model, mpg, miles, price, city_percentage, date_added, tags, missed_fuelup, "
         "partial_fuelup, latitude, longitude, brand"},
        {"Vantrel",
         logCsv(logOf({entryOf("04/01/19", "Corner Garage", "Shell", 9.5f, 2.999f, 4, 52000, 7)}),
                "\n"),
         "Date=IsoDate,Odometer=Odometer,Dealer=Brand",
         {entryOf("04/01/19", "Shell", "", 0, 0, 0, 52000, 0)},
         "Date, Dealer, Gallons, PricePerGallon, Quarts, PricePerQuart, OilFilter, FuelFilter, "
         "AirFilter, Lube, Fluid, Coolant, Warranty, NonWarranty, Other"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The log is removed first so each case's entries are compared alone rather than added to
        // the last case's.
        QFile::remove(QStringLiteral("CIVIC.DAT"));
        const ImportPlan planned =
            imported(QStringLiteral("CIVIC"), c.csv, ImportOptions{{}, {}, mapOf(c.map)});
        EXPECT_EQ(planned.format, ImportFormat::Mapped);
        // No car is chosen by name and no row is set aside as another car's, so the car_name
        // column has no effect.
        EXPECT_TRUE(planned.cars.isEmpty());
        EXPECT_EQ(planned.otherCarRows, 0);
        EXPECT_TRUE(planned.newExtras.empty());
        // The ignored columns are listed in the file's own header order.
        EXPECT_EQ(planned.ignoredColumns.join(QStringLiteral(", ")).toStdString(), c.ignored);
        EXPECT_EQ(readFile(QStringLiteral("CIVIC.DAT")), logOf(c.entries));
    }
}

// The file is refused as a whole when the map names a header it lacks or holds twice, and a
// row by the machinery of every format, at its line and under the file's own column name.
TEST_F(ColumnMapImport, AMapThatDoesNotFitTheFileIsRefusedAndNothingWritten) {
    // The log holds one entry before any case runs, and every case must leave these exact bytes.
    const QByteArray log = logOf({entryOf("12/30/23", "", "", 8, 3, 0, 41000, 0)});
    writeFile(QStringLiteral("CIVIC.DAT"), log);
    const struct {
        const char* name;
        QByteArray csv;
        const char* map;
        const char* errors;
    } cases[] = {
        {"a header not in the file", SpreadsheetCsv, "Date=When,Odometer=Odo,Gallons=Gal",
         "in.csv: the header has no column \"Odo\" (mapped to Odometer); its columns are: When, "
         "Where, Fuel brand, Gal, $/gal, Oil qt, Miles, Misc, Full?, Comment, Labels, Trip "
         "computer"},
        {"a header twice", "When,Miles,miles\n2024-01-05,1,2\n", "Date=When,Odometer=MILES",
         "in.csv: the header has the column \"MILES\" more than once; the map cannot tell which "
         "to read"},
        {"an empty file", "", "Date=When,Odometer=Miles", "in.csv: the file is empty"},
        {"bad cells",
         "When,Miles,Gal,Full?\n"
         "2024-01-05,41200,10,full\n"
         "2024-02-30,41500,lots,FULL\n"
         "2024-02-01,,5,half\n",
         "Date=When,Odometer=Miles,Gallons=Gal,Fill=Full?",
         "in.csv:3: column When: no such day\n"
         "in.csv:3: column Gal: not a number\n"
         "in.csv:4: column Full?: not full, partial or missed"},
        {"a short row", "When,Miles\n2024-01-05\n", "Date=When,Odometer=Miles",
         "in.csv:2: the row has 1 fields where the header has 2"},
        {"a Spritmonitor first line, read as commas",
         "Date;Odometer;Trip;Quantity;Total price;Currency;Type;Note\n"
         "02.01.2024;30500;;45,20;78,65;EUR;1;\n",
         "Date=Date,Odometer=Odometer",
         "in.csv: the header has no column \"Date\" (mapped to Date); its columns are: "
         "Date;Odometer;Trip;Quantity;Total price;Currency;Type;Note"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ImportPlan planned =
            plan(QStringLiteral("CIVIC"), c.csv, ImportOptions{{}, {}, mapOf(c.map)});
        // The plan is never applied here; these checks show that a refused plan carries nothing
        // that applying it could write.
        EXPECT_FALSE(planned.ok());
        EXPECT_EQ(lines(planned.errors), c.errors);
        EXPECT_EQ(planned.toAdd(), 0);
        EXPECT_TRUE(planned.newExtras.empty());
        EXPECT_EQ(readFile(QStringLiteral("CIVIC.DAT")), log);
    }
}

} // namespace
} // namespace vantrel
