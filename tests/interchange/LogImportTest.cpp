/*
 * Tests the import of CSV files into a vehicle's log. The formats are Fuelly, LubeLogger fuel,
 * LubeLogger service/repairs and Vantrel's own. plan reads and checks a file into an ImportPlan
 * holding counts, warnings and errors without touching the folder, and imported then applies the
 * plan to the log. SetUp writes two vehicle files, CIVIC and TRUCK, that differ only in their
 * odometer text. The cases check that a plan with any error leaves the log untouched. They also
 * check line numbering under mixed line ends and quoted breaks, field and row size limits, control
 * characters, format detection, cutting and replacing text, skipping rows already in the log, and
 * refusing a log that changed after planning or an input that is not a regular file.
 */
#include "InterchangeTest.h"

#include "interchange/CsvReader.h"
#include "interchange/LogColumns.h"
#include "summary/SummaryText.h"
#include "support/LogCsv.h"
#include "support/SampleRecords.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <map>

namespace vantrel {
namespace {

using namespace test;

// Builds the record an imported fuel-up is expected to become. Dealer and Brand are given as
// UTF-8.
ServiceRecord fuel(const char* date, float odometer, float gallons, float price,
                   const char* dealer = "", const char* brand = "") {
    ServiceRecord entry;
    entry.Date = QLatin1String(date);
    entry.Odometer = odometer;
    entry.Gallons = gallons;
    entry.PricePerGallon = price;
    entry.Dealer = QString::fromUtf8(dealer);
    entry.Brand = QString::fromUtf8(brand);
    return entry;
}

// The price per gallon of a fill-up that cost `cost`.
float perGallon(float cost, float gallons) {
    return static_cast<float>(double(cost) / double(gallons));
}

// The summary's label texts, by label.
std::map<std::string, QString> summaryTexts(const QString& vehicle) {
    std::map<std::string, QString> texts;
    // A label with no text is shown as "(missing)", so a comparison against it fails with a
    // readable value.
    for (const SummaryLabelText& label : summaryLabelTexts(ComputeExpenseSummary(vehicle)))
        texts[label.label] = label.text.value_or(QStringLiteral("(missing)"));
    return texts;
}

class LogImport : public InterchangeTest {
  protected:
    void SetUp() override {
        InterchangeTest::SetUp();
        VehicleRecord vehicle = sampleVehicle();
        // These odometer texts are the vehicles' starting readings. The expected MPG and cost per
        // mile below agree with miles counted from them.
        vehicle.Odometer = QStringLiteral("41,000");
        writeFile(QStringLiteral("CIVIC"), encodeVehicle(vehicle));
        vehicle.Odometer = QStringLiteral("20,000");
        writeFile(QStringLiteral("TRUCK"), encodeVehicle(vehicle));
    }
};

TEST_F(LogImport, FuellyFuelUpsOfTheChosenCar) {
    const QByteArray csv = fixture("fuelly.csv");
    // A Fuelly file holding several cars is refused until one is chosen. The refusal lists the
    // cars and plans nothing to add.
    const ImportPlan several = plan(QStringLiteral("CIVIC"), csv);
    EXPECT_FALSE(several.ok());
    EXPECT_EQ(several.cars, QStringList({QStringLiteral("Civic"), QStringLiteral("Focus")}));
    EXPECT_EQ(several.errors,
              QStringList(QStringLiteral("in.csv: the file holds the fuel-ups of several cars "
                                         "(Civic, Focus); choose the one to import")));
    EXPECT_EQ(several.toAdd(), 0);

    // The option names the car in lower case and still selects Civic. Of its rows, 4 are found and
    // added, 1 row of the other car is counted, and 1 is a partial fill-up.
    const ImportPlan planned = imported(QStringLiteral("CIVIC"), csv, {QStringLiteral("civic")});
    EXPECT_EQ(planned.format, ImportFormat::Fuelly);
    EXPECT_EQ(planned.found, 4);
    EXPECT_EQ(planned.toAdd(), 4);
    EXPECT_EQ(planned.otherCarRows, 1);
    EXPECT_EQ(planned.partialFillUps, 1);
    EXPECT_EQ(planned.warningCount, 0);
    EXPECT_TRUE(planned.ignoredColumns.isEmpty());
    EXPECT_EQ(readFile(QStringLiteral("CIVIC.DAT")),
              logOf({fuel("03/02/19", 41200, 10.2f, 3.459f, "first fill after the move", "Shell"),
                     fuel("03/12/19", 41520.5f, 10.2f, 3.399f, "Costco, \"club\" price", "Costco"),
                     fuel("03/20/19", 41830, 5.5f, 3.499f, "topped up", "Shell"),
                     fuel("03/29/19", 42150, 10.4f, 3.519f, "", "Mobil")}));
    const auto texts = summaryTexts(QStringLiteral("CIVIC"));
    // The fuel cost is 10.2×3.459 + 10.2×3.399 + 5.5×3.499 + 10.4×3.519 = 125.79, and the gallons
    // are 36.3. MPG agrees with (42150 − 41000) / 36.3 = 31.7, and the cost per mile with 125.79 /
    // 1150 = 0.11.
    EXPECT_EQ(texts.at("lblFuelCost"), QStringLiteral("$125.79"));
    EXPECT_EQ(texts.at("lblFuelGallons"), QStringLiteral("36.3"));
    EXPECT_EQ(texts.at("lblMPG"), QStringLiteral("31.7"));
    EXPECT_EQ(texts.at("lblCostPerMile"), QStringLiteral("Operating Cost per Mile = $ 0.11"));

    // A car the file does not hold is refused, and the message names the cars the file does hold.
    const ImportPlan unknownCar = plan(QStringLiteral("CIVIC"), csv, {QStringLiteral("Golf")});
    EXPECT_EQ(unknownCar.errors, QStringList(QStringLiteral("in.csv: the file holds no fuel-ups "
                                                            "of the car Golf; it holds Civic, "
                                                            "Focus")));
}

TEST_F(LogImport, LubeLoggerFuelAndServiceRecords) {
    // The unknown column extrafield_Station is reported as ignored, not refused.
    const ImportPlan fuelPlan = imported(QStringLiteral("TRUCK"), fixture("lubelogger-fuel.csv"));
    EXPECT_EQ(fuelPlan.format, ImportFormat::LubeLoggerFuel);
    EXPECT_EQ(fuelPlan.toAdd(), 4);
    EXPECT_EQ(fuelPlan.partialFillUps, 1);
    EXPECT_EQ(fuelPlan.ignoredColumns, QStringList(QStringLiteral("extrafield_Station")));

    // The second import goes into the same log, so its service entries follow the four fuel
    // entries.
    const ImportPlan servicePlan =
        imported(QStringLiteral("TRUCK"), fixture("lubelogger-service.csv"));
    EXPECT_EQ(servicePlan.format, ImportFormat::LubeLoggerService);
    EXPECT_EQ(servicePlan.toAdd(), 2);
    EXPECT_EQ(servicePlan.cutTexts, 1);
    EXPECT_EQ(servicePlan.warnings,
              QStringList(QStringLiteral("in.csv:2: column Description: cut to 25 characters")));

    ServiceRecord oilChange, brakes;
    oilChange.Date = QStringLiteral("03/01/24");
    oilChange.Dealer = QStringLiteral("Oil change and tyre rotat");
    oilChange.NonWarranty = 89.95f;
    oilChange.Odometer = 21200;
    brakes.Date = QStringLiteral("04/15/24");
    brakes.Dealer = QStringLiteral("Brake pads");
    brakes.NonWarranty = 1234.5f;
    brakes.Odometer = 21900;
    EXPECT_EQ(readFile(QStringLiteral("TRUCK.DAT")),
              logOf({fuel("01/05/24", 20100, 12.5f, perGallon(45.50f, 12.5f)),
                     fuel("01/19/24", 20420, 11.8f, perGallon(42.36f, 11.8f), "Cold week"),
                     fuel("02/02/24", 20735, 6.25f, perGallon(23.75f, 6.25f), "half tank"),
                     fuel("02/16/24", 21050, 12.1f, perGallon(44.77f, 12.1f)), oilChange, brakes}));
    const auto texts = summaryTexts(QStringLiteral("TRUCK"));
    // Fuel is 45.50 + 42.36 + 23.75 + 44.77 = 156.38 and non-warranty is 89.95 + 1234.5 = 1324.45.
    // MPG agrees with (21900 − 20000) / 42.65 = 44.5.
    EXPECT_EQ(texts.at("lblFuelCost"), QStringLiteral("$156.38"));
    EXPECT_EQ(texts.at("lblNonWarranty"), QStringLiteral("$1324.45"));
    EXPECT_EQ(texts.at("lblMPG"), QStringLiteral("44.5"));
}

// Replaces field `column` (from 0) of physical line `line` (from 1) of a one-line-per-row file.
QByteArray withCell(const QByteArray& csv, int line, int column, const QByteArray& cell) {
    QList<QByteArray> lines = csv.split('\n');
    QList<QByteArray> fields = lines[line - 1].split(',');
    fields[column] = cell;
    lines[line - 1] = fields.join(',');
    return lines.join('\n');
}

TEST_F(LogImport, ABadRowAnywhereLeavesTheLogAsItWas) {
    const QByteArray before = logOf(sampleServiceEntries());
    const QByteArray fuelly = fixture("fuelly.csv");
    const QByteArray lube = fixture("lubelogger-fuel.csv");
    const struct {
        const char* name;
        QByteArray csv;
        const char* error;
    } cases[] = {
        {"a date that is no date in the first row", withCell(fuelly, 2, 8, "yesterday"),
         "in.csv:2: column fuelup_date: not a date (YYYY-MM-DD, M/D/YYYY or MM/DD/YY)"},
        {"gallons that are no number in the middle", withCell(fuelly, 3, 5, "ten"),
         "in.csv:3: column gallons: not a number"},
        {"gallons that are a point alone", withCell(fuelly, 5, 5, "."),
         "in.csv:5: column gallons: not a number"},
        {"an odometer beyond a single in the last row", withCell(fuelly, 6, 3, "1e39"),
         "in.csv:6: column odometer: out of the range of a single-precision number"},
        {"a cost with a decimal comma among points", withCell(lube, 3, 3, "\"12,34\""),
         "in.csv: the numbers are written with a decimal point (line 2) and with a decimal comma "
         "(line 3)"},
        {"a cost that is no number", withCell(lube, 3, 3, "12 apples"),
         "in.csv:3: column Cost: not a number"},
        {"a day the calendar lacks", withCell(lube, 5, 0, "2/30/2024"),
         "in.csv:5: column Date: no such day"},
        {"a row with a missing field",
         QByteArray(lube).replace("half tank,,Shell", "half tank,Shell"),
         "in.csv:4: the row has 9 fields where the header has 10"},
        {"text that is not UTF-8", withCell(lube, 2, 7, "caf\xE9"),
         "in.csv:2: column Notes: not UTF-8 text"},
        {"a stray double quote", withCell(fuelly, 5, 11, "5\" short"),
         "in.csv:5: not valid CSV: a stray double quote, or a quoted field that does not end"},
        {"a quoted field that never ends", fuelly + "Civic,\"open",
         "in.csv:7: not valid CSV: a stray double quote, or a quoted field that does not end"},
        {"a quart count beyond 16 bits",
         "Date,Dealer,Brand,Gallons,PricePerGallon,Quarts,PricePerQuart,OilFilter,FuelFilter,"
         "AirFilter,Lube,Fluid,Coolant,Warranty,NonWarranty,Odometer,Other\n"
         "01/01/98,\"A\nB\",C,1,1,1,1,1,1,1,1,1,1,1,1,1,1\n"
         "01/02/98,,,1,1,40000,1,1,1,1,1,1,1,1,1,1,1\n",
         "in.csv:4: column Quarts: does not fit a 16-bit integer (-32768 to 32767)"},
        {"a bad row after a quoted line break and blank lines, lines ending in CRLF",
         "Date,Dealer,Brand,Gallons,PricePerGallon,Quarts,PricePerQuart,OilFilter,FuelFilter,"
         "AirFilter,Lube,Fluid,Coolant,Warranty,NonWarranty,Odometer,Other\r\n"
         "01/01/98,\"A\r\nB\",C,1,1,1,1,1,1,1,1,1,1,1,1,1,1\r\n"
         "\r\n"
         "   \r\n"
         "01/02/98,,,1,1,40000,1,1,1,1,1,1,1,1,1,1,1\r\n",
         "in.csv:6: column Quarts: does not fit a 16-bit integer (-32768 to 32767)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(QStringLiteral("CIVIC.DAT"), before);
        const ImportPlan planned = plan(QStringLiteral("CIVIC"), c.csv, {QStringLiteral("Civic")});
        EXPECT_FALSE(planned.ok());
        EXPECT_EQ(lines(planned.errors), c.error);
        EXPECT_EQ(planned.toAdd(), 0);
        EXPECT_FALSE(applyImport(planned).ok());
        EXPECT_EQ(readFile(QStringLiteral("CIVIC.DAT")), before);
        EXPECT_FALSE(QFile::exists(QStringLiteral("CIVIC.TMP")));
    }
}

// Lines may end in CR, LF or CRLF, mixed in any way: every row is read, and lines are counted
// alike for the messages.
TEST_F(LogImport, EveryMixOfLineEndsReadsEveryRowAndCountsItsLines) {
    const QByteArray ends[] = {"\r", "\n", "\r\n"};
    const QByteArray lastEnds[] = {"\r", "\n", "\r\n", ""};
    for (const QByteArray& afterHeader : ends) {
        for (const QByteArray& afterFirst : ends) {
            for (const QByteArray& afterLast : lastEnds) {
                const auto csv = [&](const QByteArray& secondDate) {
                    return "Date,Description,Cost,Notes,Odometer,Tags" + afterHeader +
                           "1/13/2024,Oil,5,,100," + afterFirst + secondDate + ",Filter,7,,200," +
                           afterLast;
                };
                // Percent-encoding makes the CR and LF bytes visible in the trace.
                SCOPED_TRACE(csv("01/21/24").toPercentEncoding().toStdString());
                const ImportPlan good = plan(QStringLiteral("CIVIC"), csv("01/21/24"));
                EXPECT_TRUE(good.ok()) << lines(good.errors);
                EXPECT_EQ(good.found, 2);
                EXPECT_EQ(good.toAdd(), 2);
                EXPECT_EQ(lines(plan(QStringLiteral("CIVIC"), csv("someday")).errors),
                          "in.csv:3: column Date: not a date (YYYY-MM-DD, M/D/YYYY or MM/DD/YY)");
            }
        }
    }
    const QByteArray blankLinesAndQuotedBreaks = "Date,Description,Cost,Notes,Odometer,Tags\r"
                                                 "\n\r\r\n"
                                                 "01/20/24,\"Oil\rchange\",5,\"a\r\nb\nc\",100,\r"
                                                 "01/21/24,Filter,7,,200,\n"
                                                 "\r"
                                                 "someday,Filter,7,,300,\r";
    const ImportPlan planned = plan(QStringLiteral("CIVIC"), blankLinesAndQuotedBreaks);
    EXPECT_EQ(planned.found, 3);
    EXPECT_EQ(lines(planned.errors),
              "in.csv:10: column Date: not a date (YYYY-MM-DD, M/D/YYYY or MM/DD/YY)");
}

// A field or a row beyond its limit stops the reading with an error at the line it begins on, so
// that a damaged or endless file is refused after a few kilobytes.
TEST_F(LogImport, AFieldOrRowBeyondItsLimitIsAnErrorAtItsLine) {
    const QByteArray header = "Date,Description,Cost,Notes,Odometer,Tags\n";
    const QByteArray row = "01/20/24,Oil,5,,100,\n";
    const QByteArray longest(CsvFieldLimit, 'x');
    const QByteArray tooLong = longest + 'x';
    const QByteArray extraHeader = "Date,Description,Cost,Notes,Odometer,Tags,A,B,C\n";
    // Five fields of 4096 bytes make more than 16384 bytes, so the row limit trips even though no
    // single field is too long.
    const QByteArray longRow = "01/20/24," + longest + ",5," + longest + ",100,," + longest + ',' +
                               longest + ',' + longest + '\n';
    const struct {
        const char* name;
        QByteArray csv;
        const char* error;
    } cases[] = {
        {"a field one byte too long", header + row + "01/20/24,Oil,5," + tooLong + ",100,\n",
         "in.csv:3: a field longer than 4096 bytes"},
        {"a quoted field of a megabyte after a quoted line break",
         header + "01/20/24,\"Oil\nchange\",5,,100,\n" + "01/20/24,Oil,5,\"" +
             QByteArray(1 << 20, 'x') + "\",100,\n" + row,
         "in.csv:4: a field longer than 4096 bytes"},
        {"a quoted field of line breaks",
         header + "01/20/24,\"" + QByteArray(5000, '\n') + "\",5,,100,\n",
         "in.csv:2: a field longer than 4096 bytes"},
        {"a megabyte without a line break", QByteArray(1 << 20, 'x'),
         "in.csv:1: a field longer than 4096 bytes"},
        {"a row of long fields", extraHeader + longRow, "in.csv:2: a row longer than 16384 bytes"},
        {"a row of long fields, the last one unended", extraHeader + longRow.chopped(1),
         "in.csv:2: a row longer than 16384 bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ImportPlan planned = plan(QStringLiteral("CIVIC"), c.csv);
        EXPECT_EQ(lines(planned.errors), c.error);
        EXPECT_EQ(planned.toAdd(), 0);
    }
    // A field of exactly the limit is read. It is then cut to fit Description, which counts as one
    // cut text, not an error.
    const ImportPlan longestField =
        plan(QStringLiteral("CIVIC"), header + "01/20/24,\"" + longest + "\",5,,100,\n");
    EXPECT_TRUE(longestField.ok()) << lines(longestField.errors);
    EXPECT_EQ(longestField.cutTexts, 1);
}

// A text with a control character that no text box can type is refused at its line; a tab is
// a character like any other.
TEST_F(LogImport, AControlCharacterInATextIsRefusedAtItsLine) {
    const QByteArray vantrelHeader = "Date,Dealer,Brand,Gallons,PricePerGallon,Quarts,"
                                     "PricePerQuart,OilFilter,FuelFilter,AirFilter,Lube,Fluid,"
                                     "Coolant,Warranty,NonWarranty,Odometer,Other\n";
    const QByteArray service = "Date,Description,Cost,Notes,Odometer,Tags\n01/20/24,Oil,5,,100,\n";
    const struct {
        const char* name;
        QByteArray csv;
        const char* error;
    } cases[] = {
        {"a NUL byte", service + QByteArray("01/21/24,O\0il,5,,100,\n", 22),
         "in.csv:3: column Description: holds the control character 0x00"},
        {"an escape", service + "01/21/24,\"\n\x1B[2J\",5,,100,\n",
         "in.csv:3: column Description: holds the control character 0x1b"},
        {"a bell in a brand", vantrelHeader + "01/02/98,SHELL,V\x07,1,1,0,0,0,0,0,0,0,0,0,0,1,0\n",
         "in.csv:2: column Brand: holds the control character 0x07"},
        {"a control character in a stored date",
         vantrelHeader + "01/02\x01"
                         "98,,,1,1,0,0,0,0,0,0,0,0,0,0,1,0\n",
         "in.csv:2: column Date: holds the control character 0x01"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ImportPlan planned = plan(QStringLiteral("CIVIC"), c.csv);
        EXPECT_EQ(lines(planned.errors), c.error);
        EXPECT_EQ(planned.toAdd(), 0);
    }
    const ImportPlan tab = plan(QStringLiteral("CIVIC"), service + "01/21/24,\"A\tB\",5,,100,\n");
    // Two entries: the service header's own first row and the row with the tab.
    EXPECT_TRUE(tab.ok()) << lines(tab.errors);
    EXPECT_EQ(tab.toAdd(), 2);
}

TEST_F(LogImport, AFileOfNoKnownFormatIsRefusedNamingTheFormats) {
    const ImportPlan planned = plan(QStringLiteral("CIVIC"), "when,where,litres\n1,2,3\n");
    ASSERT_EQ(planned.errors.size(), 1);
    EXPECT_EQ(planned.errors.front(),
              QStringLiteral(
                  "in.csv: the header row is of no format that can be imported; the formats are: "
                  "Vantrel CSV (Date,IsoDate,Dealer,Brand,Gallons,PricePerGallon,Quarts,"
                  "PricePerQuart,OilFilter,FuelFilter,AirFilter,Lube,Fluid,Coolant,Warranty,"
                  "NonWarranty,Odometer,Other,Fill,Note,Tags); Fuelly fuel-ups "
                  "(car_name,model,mpg,odometer,"
                  "miles,gallons,price,city_percentage,fuelup_date,date_added,tags,notes,"
                  "missed_fuelup,partial_fuelup,latitude,longitude,brand); Fuelly fuel-ups "
                  "(car_name,model,l/100km,odometer,km,litres,price,city_percentage,fuelup_date,"
                  "date_added,tags,notes,missed_fuelup,partial_fuelup,latitude,longitude,brand); "
                  "LubeLogger fuel (Date,"
                  "Odometer,FuelConsumed,Cost,FuelEconomy,IsFillToFull,MissedFuelUp,Notes,Tags); "
                  "LubeLogger service/repairs (Date,Description,Cost,Notes,Odometer,Tags)"));
    // A column named twice matches no format, so no format is chosen.
    EXPECT_FALSE(plan(QStringLiteral("CIVIC"), "Date,Odometer,Date,Description,Cost,Notes,Tags\n")
                     .format.has_value())
        << "a column twice";
    EXPECT_EQ(plan(QStringLiteral("CIVIC"), "").errors,
              QStringList(QStringLiteral("in.csv: the file is empty")));
    // A UTF-8 byte order mark followed by only blank lines counts as an empty file.
    EXPECT_EQ(plan(QStringLiteral("CIVIC"), "\xEF\xBB\xBF\r\n\r\n").errors,
              QStringList(QStringLiteral("in.csv: the file is empty")));
}

TEST_F(LogImport, TextsAreCutAndUnknownCharactersReplacedWithWarnings) {
    // The lower-case header still matches LubeLogger service. Each of the two emoji is stored as
    // one "?", and the description is cut to 25 characters. Each of these draws its own warning.
    const QByteArray csv = "date,description,cost,notes,odometer,tags\n"
                           "2024-01-02,\xE2\x9B\xBD Fuel stop \xF0\x9F\x9A\x97 on the long road,5,,"
                           "100,\n";
    const ImportPlan planned = imported(QStringLiteral("CIVIC"), csv);
    EXPECT_EQ(planned.cutTexts, 1);
    EXPECT_EQ(planned.replacedCharacters, 2);
    EXPECT_EQ(planned.warnings,
              QStringList({QStringLiteral("in.csv:2: column description: cut to 25 characters"),
                           QStringLiteral("in.csv:2: column description: 2 character(s) stored "
                                          "as \"?\"")}));
    EXPECT_EQ(decodeService(readFile(QStringLiteral("CIVIC.DAT"))).Dealer,
              QStringLiteral("? Fuel stop ? on the long"));
    // When the format names no units, the report says how they were read and how to choose others.
    EXPECT_EQ(lines(importReport(planned)),
              "Units: the file does not name them; read as US gallons and miles (give --units "
              "metric, uk or miles-litres if they are not)\n"
              "Format: LubeLogger service/repairs\nRows found: 1\nEntries to add: 1\n"
              "Rows skipped as already in the log: 0\nTexts cut to fit their field: 1\n"
              "Characters stored as \"?\": 2");
}

TEST_F(LogImport, VantrelDatesAreTakenAsWrittenUnlessASpreadsheetMadeThemLonger) {
    QByteArray csv = logCsv(QByteArray(), "\n");
    const QByteArray zeros = QByteArray(",0").repeated(14);
    for (const char* date : {"1/5/1998", "02/30/95", "2/17/1995", "2/17/1995 14:05", "Feb 17 1995"})
        csv += QByteArray(date) + ",,," + zeros + "\n";
    const ImportPlan planned = imported(QStringLiteral("CIVIC"), csv);
    QStringList dates;
    for (qint64 i = 0; i < planned.newEntries.count(); ++i)
        dates.append(
            decodeService(QByteArray(planned.newEntries.record(i), ServiceRecordLength)).Date);
    EXPECT_EQ(dates.join(u'|'), QStringLiteral("1/5/1998|02/30/95|02/17/95|02/17/95|Feb 17 1"));
    EXPECT_EQ(lines(planned.warnings), "in.csv:6: column Date: cut to 8 characters");
}

TEST_F(LogImport, ErrorsAreCountedBeyondTheOnesKept) {
    QByteArray csv = "Date,Description,Cost,Notes,Odometer,Tags\n";
    for (int i = 0; i < 150; ++i)
        csv += "someday,Oil,5,,100,\n";
    const ImportPlan planned = plan(QStringLiteral("CIVIC"), csv);
    EXPECT_EQ(planned.errors.size(), ImportMessageLimit);
    EXPECT_EQ(planned.errorCount, 150);
    EXPECT_EQ(planned.errors.back(),
              QStringLiteral("in.csv:101: column Date: not a date (YYYY-MM-DD, M/D/YYYY or "
                             "MM/DD/YY)"));
}

TEST_F(LogImport, BlankRowsAreSkippedAndEqualRowsOfOneFileAllKept) {
    // The row of empty fields and the empty line are skipped. The two equal rows are both added,
    // since equality is only checked against the log.
    const QByteArray csv = "Date,Description,Cost,Notes,Odometer,Tags\n"
                           "01/20/24,Oil,5,,100,\n"
                           ",,,,,\n"
                           "\n"
                           "01/20/24,Oil,5,,100,\n";
    const ImportPlan planned = imported(QStringLiteral("CIVIC"), csv);
    EXPECT_EQ(planned.found, 2);
    EXPECT_EQ(planned.toAdd(), 2);
    // Planned again after the import, both rows match entries now in the log, so both are skipped
    // and nothing is added.
    const ImportPlan again = plan(QStringLiteral("CIVIC"), csv);
    EXPECT_EQ(again.skipped, 2);
    EXPECT_EQ(again.toAdd(), 0);
}

TEST_F(LogImport, TheLogIsMadeWhenTheVehicleHasNoneAndAStaleScratchFileGoes) {
    // A leftover scratch file must not stop the import. It is gone afterwards, so the folder holds
    // only the vehicles and the new log.
    writeFile(QStringLiteral("CIVIC.TMP"), "stale");
    imported(QStringLiteral("CIVIC"), "Date,Description,Cost,Notes,Odometer,Tags\n"
                                      "01/20/24,Oil,5,,100,\n");
    EXPECT_EQ(folderEntries(), QStringList({QStringLiteral("CIVIC"), QStringLiteral("CIVIC.DAT"),
                                            QStringLiteral("TRUCK")}));
    EXPECT_EQ(readFile(QStringLiteral("CIVIC.DAT")).size(), ServiceRecordLength);
}

TEST_F(LogImport, ALogThatChangedSincePlanningIsNotWritten) {
    writeFile(QStringLiteral("CIVIC.DAT"), logOf(sampleServiceEntries()));
    const ImportPlan planned =
        plan(QStringLiteral("CIVIC"), "Date,Description,Cost,Notes,Odometer,Tags\n"
                                      "01/20/24,Oil,5,,100,\n");
    // The log is cut to two entries after planning. The apply step must see the change and refuse
    // rather than write from a stale read.
    const QByteArray changed = logOf(sampleServiceEntries()).left(2 * ServiceRecordLength);
    writeFile(QStringLiteral("CIVIC.DAT"), changed);
    EXPECT_EQ(applyImport(planned).error,
              QStringLiteral("Cannot import into CIVIC.DAT: it has changed since it was read"));
    EXPECT_EQ(readFile(QStringLiteral("CIVIC.DAT")), changed);
}

TEST_F(LogImport, AnUnreadableFileIsReportedByName) {
    // A missing input file becomes a plan error naming the file. Applying that plan is refused and
    // no log is created.
    const ImportPlan planned = planImportFile(QStringLiteral("CIVIC"), QStringLiteral("none.csv"));
    EXPECT_EQ(planned.errors, QStringList(QStringLiteral("none.csv: No such file or directory")));
    EXPECT_EQ(applyImport(planned).error,
              QStringLiteral("Cannot import into CIVIC.DAT: the file to import has errors"));
    EXPECT_FALSE(QFile::exists(QStringLiteral("CIVIC.DAT")));
}

// Only a regular file is imported: a folder or a device, which reads as empty or never ends, is
// refused by what it is.
TEST_F(LogImport, OnlyARegularFileIsImported) {
    // /dev/null reads as empty and a folder cannot be read. Both are refused by what they are,
    // with messages naming the path.
    ASSERT_TRUE(QDir().mkdir(QStringLiteral("folder.csv")));
    const struct {
        const char* path;
        const char* error;
    } cases[] = {
        {"folder.csv", "folder.csv: it is a folder, not a file"},
        {"/dev/null", "/dev/null: it is a device, not a file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const ImportPlan planned =
            planImportFile(QStringLiteral("CIVIC"), QString::fromLatin1(c.path));
        EXPECT_EQ(lines(planned.errors), c.error);
    }
}

} // namespace
} // namespace vantrel
