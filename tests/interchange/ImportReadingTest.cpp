/*
 * Tests how imports read other trackers' CSV files: their units, date order and decimal mark, and
 * the refusals that name the option needed to decide. The main test runs a table of Case values
 * through plan() into vehicle NEW. It compares the joined error lines, and for accepted files also
 * the new entries as rendered by entriesOf and the report lines. LocalNumbers checks markShownBy
 * and readLocalNumber on single cells under both decimal marks. The last test first imports one
 * entry, then plans older rows against it and against vehicle files whose purchase odometer is
 * blank or set, checking the report's closing lines.
 */
#include "InterchangeTest.h"

#include "interchange/NumberStyle.h"
#include "records/ServiceRecord.h"
#include "records/VehicleRecord.h"
#include "support/SampleRecords.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

using namespace test;

// Each new entry as its date and the bytes of its odometer, gallons and price per gallon in hex.
std::string entriesOf(const ImportPlan& plan) {
    QStringList entries;
    // Each new entry is a fixed-layout record reached through record(i): its first 8 bytes are the
    // date text, and each field is 4 bytes at its serviceField offset.
    for (qint64 i = 0; i < plan.newEntries.count(); ++i) {
        const char* record = plan.newEntries.record(i);
        // Hex of the raw bytes lets the expected values be compared exactly, with no
        // floating-point formatting; an empty plan gives an empty string.
        const auto hex = [record](int offset) { return QByteArray(record + offset, 4).toHex(); };
        entries.append(QStringLiteral("%1 %2 %3 %4")
                           .arg(QLatin1String(record, 8))
                           .arg(hex(serviceField::OdometerAt))
                           .arg(hex(serviceField::GallonsAt))
                           .arg(hex(serviceField::PricePerGallonAt)));
    }
    return entries.join(u'\n').toStdString();
}

// The report line expected when neither the file's columns nor --units name the units; it is
// absent from cases that pass a unit system.
const QString UnitsNotNamed = QStringLiteral(
    "Units: the file does not name them; read as US gallons and miles (give --units metric, uk "
    "or miles-litres if they are not)");

// A case with an empty errors string is one the import accepts; refused cases leave entries and
// report at their empty defaults.
struct Case {
    const char* name;
    QByteArray csv;
    ReadingChoices choices;
    // The errors of a refused file; else the entries and the report's lines after the counts.
    std::string errors;
    std::string entries = {};
    QStringList report = {};
};

class ImportReading : public InterchangeTest {
  protected:
    // A vehicle file whose purchase odometer reads `odometer`.
    static void writeVehicle(const QString& name, const QString& odometer) {
        VehicleRecord vehicle = sampleVehicle();
        vehicle.Odometer = odometer;
        writeFile(name, encodeVehicle(vehicle));
    }
};

// Files of other trackers written in other units, date orders and decimal marks: each read as
// its rows show, or as the options say, or refused naming the option that decides.
TEST_F(ImportReading, EachFileIsReadAsItsRowsShowOrRefused) {
    // Fuelly's export for a metric account, its header as a user pasted it in hargata/lubelog#2
    // (blanks after the commas); Fuelly writes the newest fuel-up first.
    const QByteArray fuellyMetric =
        "car_name, model, l/100km,  odometer, km, litres, price, city_percentage, fuelup_date, "
        "date_added, tags, notes, missed_fuelup, partial_fuelup, latitude, longitude, brand\n"
        "Bike,NC750X,4.13,1300.0,300,12,2.0,50,2026-11-06,2026-11-06 15:18:32,,,0,0,,,Shell\n"
        "Bike,NC750X,0,1000.0,0,9,1.5,90,2026-10-01,2026-10-01 12:34:18,,,0,1,,,\n";
    // LubeLogger's fuel export from a server in French: the culture's decimal comma, U+202F
    // grouping, the currency after the figure with U+00A0 and dd/MM/yyyy dates (LubeLogger writes
    // its cells with the server's culture, as hargata/lubelog's export code formats them).
    const QByteArray lubeFrench =
        "Date,Odometer,FuelConsumed,Cost,FuelEconomy,IsFillToFull,MissedFuelUp,Notes,Tags\n"
        "15/01/2024,12345,\"40,5\",\"60,75\xC2\xA0\xE2\x82\xAC\",0,True,False,,\n"
        "20/02/2024,12845,\"38,25\",\"1\xE2\x80\xAF"
        "234,56\xC2\xA0\xE2\x82\xAC\",\"7,65\",True,False,,\n";
    // LubeLogger's service export from a server in the UK (dd/MM/yyyy), every day 12 or under:
    // 5 January, 3 February and 11 February, with readings that rise only in that order.
    const auto lubeUk = [](const char* first, const char* second, const char* third) {
        // Three day-first dates with every day 12 or under, with the odometer cells supplied by
        // the caller; rising readings settle the date order, while blank or equal readings cannot.
        return QByteArray("Date,Description,Cost,Notes,Odometer,Tags\n05/01/2024,Oil,45.00,,") +
               first + ",\n03/02/2024,Tyres,300.00,," + second + ",\n11/02/2024,Wipers,20.00,," +
               third + ",\n";
    };
    // The same three rows read day first, with their dates in the log's month/day/year form (5
    // January becomes 01/05/24) and in date order.
    const QByteArray ukEntries = "01/05/24 00401c46 00000000 00000000\n"
                                 "02/03/24 00102446 00000000 00000000\n"
                                 "02/11/24 00c02846 00000000 00000000";
    // With no other number in the file, "1,234" in the Cost column is either 1234 or 1.234, so the
    // file is refused unless --decimal is given.
    const QByteArray ambiguous = "Date,Description,Cost,Notes,Odometer,Tags\n"
                                 "2024-01-05,Tyres,\"1,234\",,100,\n";
    // LubeLogger's first exports (GasRecordExportModel and ServiceRecordExportModel in
    // hargata/lubelog's Models/ImportModel.cs before February 2024): no IsFillToFull,
    // MissedFuelUp or Tags.
    const QByteArray oldFuel = "Date,Odometer,FuelConsumed,Cost,FuelEconomy\n"
                               "1/20/2024,100,10,$30.00,0\n"
                               "1/27/2024,200,11,$33.00,10\n";
    // The early service layout has its columns in a different order from the later one used by
    // lubeUk and ambiguous.
    const QByteArray oldService = "Date,Odometer,Description,Notes,Cost\n"
                                  "1/20/2024,100,Oil,,$30.00\n";
    // Default choices leave units, date order and decimal mark to be worked out from the file.
    const ReadingChoices none;
    // The metric file lists its newest row first, so its expected entries are in ascending date
    // order and the report says they were reordered; with readings of 10000 three times, the
    // readings never fall under either date order, so they cannot decide it.
    const Case cases[] = {
        {"a metric Fuelly file, newest first",
         fuellyMetric,
         none,
         "",
         "10/01/26 c2571b44 c1291840 24b3b540\n11/06/26 15f24944 57e24a40 3044f240",
         {QStringLiteral("Format: Fuelly fuel-ups"),
          QStringLiteral("Units: litres and kilometres (from the file's columns), converted to "
                         "US gallons and miles"),
          QStringLiteral("Rows found: 2"), QStringLiteral("Entries to add: 2"),
          QStringLiteral("Rows skipped as already in the log: 0"),
          QStringLiteral("Fill-ups marked partial: 1"),
          QStringLiteral("Entries put in date order: the file's rows are in another order")}},
        {"a French LubeLogger file in litres and kilometres",
         lubeFrench,
         {UnitSystem::Metric, {}, {}},
         "",
         "01/15/24 9eb6ef45 f92e2b41 24b3b540\n02/20/24 1b6cf945 5dac2141 445bf442",
         {QStringLiteral("Format: LubeLogger fuel"),
          QStringLiteral("Units: litres and kilometres (as given by --units), converted to US "
                         "gallons and miles"),
          QStringLiteral("Dates: day first (from the dates)"),
          QStringLiteral("Decimal mark: comma (from the numbers)"), QStringLiteral("Rows found: 2"),
          QStringLiteral("Entries to add: 2"),
          QStringLiteral("Rows skipped as already in the log: 0")}},
        {"a British LubeLogger file in litres and miles",
         "Date,Odometer,FuelConsumed,Cost,FuelEconomy,IsFillToFull,MissedFuelUp,Notes,Tags\n"
         "2024-01-15,12345,40.5,60.75,0,True,False,,\n",
         {UnitSystem::MilesAndLitres, {}, {}},
         "",
         "01/15/24 00e44046 f92e2b41 24b3b540",
         {QStringLiteral("Format: LubeLogger fuel"),
          QStringLiteral("Units: litres and miles (as given by --units), converted to US "
                         "gallons and miles"),
          QStringLiteral("Rows found: 1"), QStringLiteral("Entries to add: 1"),
          QStringLiteral("Rows skipped as already in the log: 0")}},
        {"a UK LubeLogger file whose readings decide the dates",
         lubeUk("10000", "10500", "10800"),
         none,
         "",
         ukEntries.toStdString(),
         {UnitsNotNamed, QStringLiteral("Format: LubeLogger service/repairs"),
          QStringLiteral("Dates: day first (decided by the odometer readings)"),
          QStringLiteral("Rows found: 3"), QStringLiteral("Entries to add: 3"),
          QStringLiteral("Rows skipped as already in the log: 0")}},
        {"a UK LubeLogger file without readings", lubeUk("", "", ""), none,
         "in.csv: the dates may be day first or month first (no number in them is above 12) and "
         "the odometer readings do not tell; give --dates mdy, --dates dmy or --dates ymd"},
        {"readings that rise under either order", lubeUk("10000", "10000", "10000"), none,
         "in.csv: the dates may be day first or month first (no number in them is above 12) and "
         "the odometer readings do not tell; give --dates mdy, --dates dmy or --dates ymd"},
        {"a UK LubeLogger file read day first as asked",
         lubeUk("10000", "10500", "10800"),
         {{}, DateOrder::DayFirst, {}},
         "",
         ukEntries.toStdString(),
         {UnitsNotNamed, QStringLiteral("Format: LubeLogger service/repairs"),
          QStringLiteral("Dates: day first (as given by --dates)"), QStringLiteral("Rows found: 3"),
          QStringLiteral("Entries to add: 3"),
          QStringLiteral("Rows skipped as already in the log: 0")}},
        {"dates that prove both orders",
         "Date,Description,Cost,Notes,Odometer,Tags\n13/01/2024,Oil,5,,100,\n"
         "01/14/2024,Oil,5,,200,\n",
         none, "in.csv: the dates are written day first (line 2) and month first (line 3)"},
        {"1,234 alone", ambiguous, none,
         "in.csv:2: column Cost: \"1,234\" could be written with a decimal point or a decimal "
         "comma; give --decimal point or --decimal comma"},
        {"1,234 with a decimal point",
         ambiguous,
         {{}, {}, DecimalMark::Point},
         "",
         "01/05/24 0000c842 00000000 00000000",
         {UnitsNotNamed, QStringLiteral("Format: LubeLogger service/repairs"),
          QStringLiteral("Decimal mark: point (as given by --decimal)"),
          QStringLiteral("Rows found: 1"), QStringLiteral("Entries to add: 1"),
          QStringLiteral("Rows skipped as already in the log: 0")}},
        {"LubeLogger's first fuel export",
         oldFuel,
         none,
         "",
         "01/20/24 0000c842 00002041 00004040\n01/27/24 00004843 00003041 00004040",
         {UnitsNotNamed, QStringLiteral("Format: LubeLogger fuel"),
          QStringLiteral("Dates: month first (from the dates)"), QStringLiteral("Rows found: 2"),
          QStringLiteral("Entries to add: 2"),
          QStringLiteral("Rows skipped as already in the log: 0")}},
        {"LubeLogger's first service export",
         oldService,
         {UnitSystem::Us, {}, {}},
         "",
         "01/20/24 0000c842 00000000 00000000",
         {QStringLiteral("Format: LubeLogger service/repairs"),
          QStringLiteral("Dates: month first (from the dates)"), QStringLiteral("Rows found: 1"),
          QStringLiteral("Entries to add: 1"),
          QStringLiteral("Rows skipped as already in the log: 0")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the reading choices vary between cases; the other options keep their defaults.
        ImportOptions options;
        options.reading = c.choices;
        const ImportPlan planned = plan(QStringLiteral("NEW"), c.csv, options);
        EXPECT_EQ(lines(planned.errors), c.errors);
        // A refused file must plan nothing to add, and its entries and report are not checked.
        if (!c.errors.empty()) {
            EXPECT_EQ(planned.toAdd(), 0);
            continue;
        }
        EXPECT_EQ(entriesOf(planned), c.entries);
        EXPECT_EQ(lines(importReport(planned)), lines(c.report));
    }
}

// Numbers as trackers write them: the mark each shows, and its value with the file's mark.
TEST(LocalNumbers, EachShowsItsMarkAndReadsWithTheFilesMark) {
    // withPoint and withComma hold the expected value formatted to 10 significant digits, or the
    // reason text that readLocalNumber gives when there is no value.
    struct Number {
        const char* cell;
        MarkShown shown;
        const char* withPoint; // the value, or the reason it is none
        const char* withComma;
    };
    // "1,234" shows Either and reads as 1234 with a point and 1.234 with a comma; "1,234,567"
    // shows Point because its commas can only group digits; an empty cell reads as 0 under both
    // marks; "12 apples" and "inf" read as a number under neither.
    const Number numbers[] = {
        {"12.5", MarkShown::Point, "12.5", "not a number"},
        {"12,34", MarkShown::Comma, "not a number", "12.34"},
        {"1,234", MarkShown::Either, "1234", "1.234"},
        {"0,123", MarkShown::Comma, "not a number", "0.123"},
        {"1,234,567", MarkShown::Point, "1234567", "not a number"},
        {"1.234,56", MarkShown::Comma, "not a number", "1234.56"},
        {"1 234,56", MarkShown::Comma, "not a number", "1234.56"},
        {"1\xC2\xA0"
         "234,56\xC2\xA0\xE2\x82\xAC",
         MarkShown::Comma, "not a number", "1234.56"},
        {"1\xE2\x80\xAF"
         "234,5 z\xC5\x82",
         MarkShown::Comma, "not a number", "1234.5"},
        {"$1,234.50", MarkShown::Point, "1234.5", "not a number"},
        {"-\xC2\xA3"
         "12.00",
         MarkShown::Point, "-12", "not a number"},
        {"kr 45", MarkShown::Nothing, "45", "45"},
        {"45 EUR", MarkShown::Nothing, "45", "45"},
        {"", MarkShown::Nothing, "0", "0"},
        {"12 apples", MarkShown::Nothing, "not a number", "not a number"},
        {"inf", MarkShown::Nothing, "not a number", "not a number"},
    };
    for (const Number& n : numbers) {
        SCOPED_TRACE(n.cell);
        // The mark the cell shows is checked on its own, apart from how either mark then reads it.
        EXPECT_EQ(markShownBy(n.cell), n.shown);
        for (const auto& [mark, expected] : {std::pair{DecimalMark::Point, n.withPoint},
                                             std::pair{DecimalMark::Comma, n.withComma}}) {
            QString reason;
            const auto value = readLocalNumber(n.cell, mark, reason);
            // Formatting with 'g' and 10 digits prints 1234.5 rather than 1234.50, so a value and
            // a reason can be compared as one string.
            EXPECT_EQ(value ? QString::number(*value, 'g', 10) : reason,
                      QString::fromUtf8(expected));
        }
    }
}

// Entries older than the log's newest are told of, and an import into an empty log of a vehicle
// whose purchase odometer is blank names the lowest reading.
TEST_F(ImportReading, TheReportTellsOfOlderEntriesAndABlankPurchaseOdometer) {
    // The rows are newest first; only 2024-01-20 is older than the 2024-02-01 entry imported
    // below.
    const QByteArray csv = "Date,Description,Cost,Notes,Odometer,Tags\n"
                           "2024-03-01,Oil,5,,5200,\n"
                           "2024-01-20,Oil,5,,5100,\n";
    ImportOptions options;
    options.reading.units = UnitSystem::Us;
    // Gives NEW a log whose newest entry is dated 2024-02-01 at 5150 before the older rows are
    // planned.
    imported(QStringLiteral("NEW"),
             "Date,Description,Cost,Notes,Odometer,Tags\n"
             "2024-02-01,Tyres,300,,5150,\n",
             options);
    const ImportPlan later = plan(QStringLiteral("NEW"), csv, options);
    // mid(4) skips the format line and the three counts; with units given as Us there is no units
    // line.
    EXPECT_EQ(lines(importReport(later).mid(4)),
              "Entries put in date order: the file's rows are in another order\n"
              "Entries dated before the log's newest entry: 1");
    EXPECT_EQ(entriesOf(later), "01/20/24 00609f45 00000000 00000000\n"
                                "03/01/24 0080a245 00000000 00000000");

    // Vehicle BLANK has an empty purchase odometer; the warning names 5100, the lower of the
    // file's readings 5200 and 5100.
    writeVehicle(QStringLiteral("BLANK"), QString());
    const ImportPlan first = plan(QStringLiteral("BLANK"), csv, options);
    EXPECT_EQ(importReport(first).constLast(),
              QStringLiteral("Warning: the vehicle's purchase odometer is blank, so its summary "
                             "counts miles from 0; the lowest reading in the file, 5100, is "
                             "likely its value"));
    // Once the purchase odometer is set, the report's last line is no longer the warning.
    writeVehicle(QStringLiteral("SET"), QStringLiteral("5,000"));
    EXPECT_FALSE(
        importReport(plan(QStringLiteral("SET"), csv, options)).constLast().startsWith(u"Warning"));
}

} // namespace
} // namespace vantrel
