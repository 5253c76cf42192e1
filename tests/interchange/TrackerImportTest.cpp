/*
 * Tests importing Fuelio, Drivvo and Spritmonitor CSV files into a vehicle's log. Each file must
 * be recognised, converted from kilometres and litres to miles and US gallons when its units say
 * so, put in date order, and stored with extras: a fill mark, a note and tags. Expected records
 * are built by helpers that repeat the import's arithmetic in double precision and round once to a
 * single, so the comparison is of exact bytes, shown as hex, one line for each entry. A damaged
 * row must be refused at its line with no log written. The cell readers and the first-line format
 * check are also tested directly, without a file.
 */
#include "InterchangeTest.h"

#include "interchange/CellValues.h"
#include "interchange/TrackerFiles.h"
#include "support/LogCsv.h"
#include "support/SampleRecords.h"

#include <gtest/gtest.h>

#include <tuple>

namespace vantrel {
namespace {

using namespace test;

// Bytes as hex text, a line for each entry, which a failure shows whole.
std::string hexOf(const QByteArray& bytes) {
    std::string text;
    // A log whose length is not a whole number of records ends with a shorter last line.
    for (qsizetype at = 0; at < bytes.size(); at += ServiceRecordLength)
        text += bytes.mid(at, ServiceRecordLength).toHex().toStdString() + '\n';
    return text;
}

// The figures a file in other units gives, as the import stores them: converted in double
// precision and rounded once.
float miles(double kilometres) {
    // 1.609344 kilometres make one mile exactly, so 100 km is stored as about 62.137 miles.
    return static_cast<float>(kilometres / 1.609344);
}
float gallons(double litres) {
    // One US gallon is 3.785411784 litres, so 40 litres is stored as about 10.567 gallons.
    return static_cast<float>(litres / 3.785411784);
}
// The price per gallon of a fill-up that cost `cost`, read as a single as every cost is.
float perGallon(float cost, float gallons) {
    // Example: 66.00 paid for 40 litres (about 10.567 gallons) gives about 6.246 per gallon.
    return static_cast<float>(double(cost) / double(gallons));
}

// Builds a record with only the fields a fill-up or cost row sets; the dealer is read as UTF-8 so
// fixtures can hold letters beyond ASCII.
ServiceRecord entry(const char* date, float odometer, float gallons = 0, float price = 0,
                    const char* dealer = "") {
    ServiceRecord record;
    record.Date = QLatin1String(date);
    record.Odometer = odometer;
    record.Gallons = gallons;
    record.PricePerGallon = price;
    record.Dealer = QString::fromUtf8(dealer);
    return record;
}

// The extras expected for one entry, by its number in the stored log.
struct Extras {
    qint64 number;
    FillMark fill;
    QString note;
    QStringList tags;
};

// Compares in order, so the import must list its extras in the order of the entry numbers; a size
// mismatch ends only this helper.
void expectExtras(const std::vector<EntryExtras>& got, const std::vector<Extras>& expected) {
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i].number, expected[i].number);
        EXPECT_EQ(got[i].fill, expected[i].fill);
        EXPECT_EQ(got[i].note, expected[i].note);
        EXPECT_EQ(got[i].tags, expected[i].tags);
    }
}

class TrackerImport : public InterchangeTest {
  protected:
    void SetUp() override {
        InterchangeTest::SetUp();
        // Only the vehicle file exists before each test; the log GOLF.DAT is created by the first
        // import that adds entries.
        writeFile(QStringLiteral("GOLF"), encodeVehicle(sampleVehicle()));
    }
};

TEST_F(TrackerImport, FuelioBackupInKilometresAndLitresComesInDateOrder) {
    const ImportPlan planned = imported(QStringLiteral("GOLF"), fixture("fuelio.csv"));
    EXPECT_EQ(planned.format, ImportFormat::Fuelio);
    EXPECT_EQ(planned.found, 4);
    EXPECT_EQ(planned.warningCount, 0) << lines(planned.warnings);
    // Columns the import cannot store are listed rather than refused.
    EXPECT_TRUE(planned.ignoredColumns.contains(QStringLiteral("l/100km (optional)")));
    EXPECT_TRUE(planned.ignoredColumns.contains(QStringLiteral("RemindOdo")));
    const QStringList report = importReport(planned);
    EXPECT_TRUE(report.contains(
        QStringLiteral("Converted to miles and US gallons from: kilometres, litres")))
        << lines(report);
    EXPECT_TRUE(report.contains(
        QStringLiteral("Entries put in date order: the file's rows are in another order")))
        << lines(report);

    // A cost row has no fuel: its title becomes the dealer and its amount a NonWarranty cost, with
    // the odometer converted like a fill's.
    ServiceRecord oilChange = entry("04/10/23", miles(15800), 0, 0, "Oil change");
    oilChange.NonWarranty = 89.9f;
    // The oil change is third because 04/10 falls between the fills of 04/02 and 04/20.
    EXPECT_EQ(
        hexOf(readFile(QStringLiteral("GOLF.DAT"))),
        hexOf(logOf(
            {entry("03/15/23", miles(15100), gallons(40), perGallon(66.00, gallons(40)), "Berlin"),
             entry("04/02/23", miles(15600), gallons(20), perGallon(33.80, gallons(20)), "Potsdam"),
             oilChange,
             entry("04/20/23", miles(16210), gallons(41.5), perGallon(70.55, gallons(41.5)),
                   "Berlin")})));
    // newExtras is numbered from 1 in stored order; placedExtras must then show the same extras.
    expectExtras(
        planned.newExtras,
        {{1, FillMark::Full, QStringLiteral("first fill"), {}},
         {2, FillMark::Partial, {}, {}},
         {3, FillMark::Full, QStringLiteral("synthetic 5W-30"), {QStringLiteral("Service")}},
         {4, FillMark::Missed, QStringLiteral("after a fill not logged"), {}}});
    expectExtras(
        placedExtras(QStringLiteral("GOLF")),
        {{1, FillMark::Full, QStringLiteral("first fill"), {}},
         {2, FillMark::Partial, {}, {}},
         {3, FillMark::Full, QStringLiteral("synthetic 5W-30"), {QStringLiteral("Service")}},
         {4, FillMark::Missed, QStringLiteral("after a fill not logged"), {}}});

    // The duplicate rule holds: the same file again adds nothing.
    const ImportPlan again = plan(QStringLiteral("GOLF"), fixture("fuelio.csv"));
    // plan only works out the import, so the four entries found are all skipped as duplicates and
    // nothing is written.
    EXPECT_TRUE(again.ok()) << lines(again.errors);
    EXPECT_EQ(again.toAdd(), 0);
    EXPECT_EQ(again.skipped, 4);
}

TEST_F(TrackerImport, FuelioTemplatesAndIncomesAreNoCostsAndAreSkippedWithAWord) {
    const QByteArray csv =
        "\"## Vehicle\"\n\"Name\",\"DistUnit\",\"FuelUnit\"\n\"Car\",\"1\",\"1\"\n"
        "\"## Costs\"\n\"CostTitle\",\"Date\",\"Odo\",\"Cost\",\"isTemplate\",\"isIncome\"\n"
        "\"Oil change\",\"2023-04-10\",\"15800\",\"89.90\",\"0\",\"0\"\n"
        "\"Oil change\",\"2011-01-01\",\"0\",\"89.90\",\"1\",\"0\"\n"
        "\"Ride share\",\"2023-04-12\",\"15900\",\"40.00\",\"0\",\"1\"\n";
    const ImportPlan planned = imported(QStringLiteral("GOLF"), csv);
    ASSERT_TRUE(planned.ok()) << lines(planned.errors);
    EXPECT_EQ(planned.toAdd(), 1);
    EXPECT_EQ(planned.warnings,
              QStringList({QStringLiteral("in.csv:7: row skipped: it is a template of a cost, "
                                          "not a cost"),
                           QStringLiteral("in.csv:8: row skipped: it is an income, not a cost")}));
    // DistUnit 1 means miles, so 15800 is stored as it stands.
    ServiceRecord oilChange = entry("04/10/23", 15800, 0, 0, "Oil change");
    oilChange.NonWarranty = 89.9f;
    EXPECT_EQ(hexOf(readFile(QStringLiteral("GOLF.DAT"))), hexOf(logOf({oilChange})));
}

TEST_F(TrackerImport, FuelioUnitsAndDateFormComeFromItsVehicleSection) {
    const QByteArray log = "\"## Log\"\n\"Data\",\"Odo (mi)\",\"Fuel\",\"Full\",\"Price\","
                           "\"VolumePrice\"\n";
    // Builds a vehicle section whose DistUnit, FuelUnit and ImportCSVDateFormat are the arguments.
    const auto vehicle = [](const char* dist, const char* fuel, const char* dates) {
        return QByteArray("\"## Vehicle\"\n\"Name\",\"DistUnit\",\"FuelUnit\","
                          "\"ImportCSVDateFormat\"\n\"Car\",\"") +
               dist + "\",\"" + fuel + "\",\"" + dates + "\"\n";
    };
    const struct {
        const char* name;
        QByteArray csv;
        ServiceRecord stored;
        QString convertedFrom;
    } cases[] = {
        {"miles and US gallons, no conversion",
         vehicle("1", "1", "yyyy-MM-dd") + log +
             "\"2016-06-18\",\"15\",\"10.000\",\"1\",\"19.99\",\"1.999\"\n",
         entry("06/18/16", 15, 10, perGallon(19.99f, 10)),
         {}},
        {"miles and imperial gallons",
         vehicle("1", "2", "yyyy-MM-dd") + log +
             "\"2016-06-18\",\"15\",\"10.000\",\"1\",\"\",\"1.50\"\n",
         entry("06/18/16", 15, static_cast<float>(10 * 4.54609 / 3.785411784),
               static_cast<float>(1.50 * 3.785411784 / 4.54609)),
         QStringLiteral("imperial gallons")},
        {"kilometres, litres, a price per litre only, dates DD.MM.YYYY",
         vehicle("0", "0", "dd.MM.yyyy") + log +
             "\"18.06.2016\",\"100\",\"40\",\"1\",\"0\",\"1.60\"\n",
         entry("06/18/16", miles(100), gallons(40), static_cast<float>(1.60 * 3.785411784)),
         QStringLiteral("kilometres, litres")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ImportPlan planned = plan(QStringLiteral("GOLF"), c.csv);
        ASSERT_TRUE(planned.ok()) << lines(planned.errors);
        ASSERT_EQ(planned.toAdd(), 1);
        // convertedFrom stays empty when the file already uses miles and US gallons.
        EXPECT_EQ(planned.convertedFrom, c.convertedFrom);
        // The planned record's raw bytes are compared without writing a log.
        EXPECT_EQ(hexOf(QByteArray(planned.newEntries.record(0), ServiceRecordLength)),
                  hexOf(logOf({c.stored})));
    }
}

TEST_F(TrackerImport, DrivvoRefuellingsAndServices) {
    const ImportPlan planned = imported(QStringLiteral("GOLF"), fixture("drivvo.csv"));
    EXPECT_EQ(planned.format, ImportFormat::Drivvo);
    EXPECT_EQ(planned.found, 4);
    EXPECT_EQ(planned.convertedFrom, QStringLiteral("kilometres, litres"));
    EXPECT_TRUE(planned.reordered) << "the service falls between the refuellings";
    // Exactly these columns, in this order, are reported as not stored.
    EXPECT_EQ(
        planned.ignoredColumns,
        QStringList({QStringLiteral("Fuel"), QStringLiteral("Station"), QStringLiteral("Place"),
                     QStringLiteral("Driver"), QStringLiteral("Payment method")}));
    ServiceRecord oilChange = entry("03/25/24", miles(12600), 0, 0, "Oil change");
    oilChange.NonWarranty = 149.9f;
    EXPECT_EQ(
        hexOf(readFile(QStringLiteral("GOLF.DAT"))),
        hexOf(logOf({entry("03/05/24", miles(12000), gallons(40), perGallon(72, gallons(40))),
                     entry("03/19/24", miles(12450), gallons(20), perGallon(37, gallons(20))),
                     oilChange,
                     entry("04/02/24", miles(12900), gallons(40), perGallon(72.8, gallons(40)))})));
    // Only entries 2 and 3 have extras listed; the fills numbered 1 and 4 have none here.
    expectExtras(planned.newExtras, {{2, FillMark::Partial, QStringLiteral("half a tank"), {}},
                                     {3, FillMark::Full, QStringLiteral("with the filter"), {}}});
}

TEST_F(TrackerImport, SpritmonitorFuelingsWithDecimalCommas) {
    const ImportPlan planned = imported(QStringLiteral("GOLF"), fixture("spritmonitor.csv"));
    EXPECT_EQ(planned.format, ImportFormat::Spritmonitor);
    EXPECT_EQ(planned.found, 3);
    EXPECT_EQ(planned.convertedFrom, QStringLiteral("kilometres, litres"));
    // The file's rows are already in date order, so no reordering is reported.
    EXPECT_FALSE(planned.reordered);
    EXPECT_EQ(hexOf(readFile(QStringLiteral("GOLF.DAT"))),
              hexOf(logOf({entry("01/02/24", miles(30500), gallons(45.2),
                                 perGallon(78.65, gallons(45.2)), "Aral"),
                           entry("01/17/24", miles(31050), gallons(22.1),
                                 perGallon(38.23, gallons(22.1)), "Shell"),
                           entry("02/05/24", miles(31900), gallons(44),
                                 perGallon(75.24, gallons(44)), "Aral")})));
    // Decimal commas such as 78,65 are read as 78.65; entry 3 is marked as following a missed fill
    // and has no note.
    expectExtras(planned.newExtras, {{2, FillMark::Partial, QStringLiteral("nur halb voll"), {}},
                                     {3, FillMark::Missed, {}, {}}});
}

// Replaces the first `from` in `text` by `to`; the test fails when there is none.
QByteArray replaced(QByteArray text, const char* from, const char* to) {
    // A missing `from` marks the test as failed, yet the text is still returned.
    EXPECT_TRUE(text.contains(from)) << from;
    return text.replace(text.indexOf(from), qsizetype(qstrlen(from)), to);
}

// `text` without its line `line` (from 1).
QByteArray withoutLine(const QByteArray& text, int line) {
    // Splitting at '\n' alone keeps any '\r' on the remaining lines.
    QList<QByteArray> lines = text.split('\n');
    lines.removeAt(line - 1);
    return lines.join('\n');
}

TEST_F(TrackerImport, ADamagedRowIsRefusedAtItsLineAndNothingIsWritten) {
    const struct {
        const char* name;
        QByteArray csv;
        QString error;
    } cases[] = {
        {"a Fuelio date not in the vehicle's form",
         replaced(fixture("fuelio.csv"), "\"2023-04-02\"", "\"04/02/2023\""),
         QStringLiteral("in.csv:7: column Data: not a date (YYYY-MM-DD)")},
        {"a Fuelio distance unit of no meaning",
         replaced(fixture("fuelio.csv"), "\"Family car\",\"0\"", "\"Family car\",\"7\""),
         QStringLiteral("in.csv:3: column DistUnit: not 0 (kilometres) or 1 (miles)")},
        {"a Fuelio cost that is no number",
         replaced(fixture("fuelio.csv"), "\"89.90\"", "\"lots\""),
         QStringLiteral("in.csv:15: column Cost: not a number")},
        {"a Drivvo full tank neither yes nor no",
         replaced(fixture("drivvo.csv"), ",No,", ",Maybe,"),
         QStringLiteral("in.csv:4: column Full tank: not a yes or a no")},
        {"a Drivvo date month first",
         replaced(fixture("drivvo.csv"), "2024-03-25 10:00", "03/25/2024"),
         QStringLiteral("in.csv:8: column Date: not a date (YYYY-MM-DD)")},
        {"a Spritmonitor date written otherwise",
         replaced(fixture("spritmonitor.csv"), "17.01.2024", "2024-01-17"),
         QStringLiteral("in.csv:3: column Date: not a date (DD.MM.YYYY)")},
        {"a Spritmonitor number with a digit group",
         replaced(fixture("spritmonitor.csv"), "78,65", "1.078,65"),
         QStringLiteral("in.csv:2: column Total price: not a number")},
        {"a Spritmonitor fueling of no type",
         replaced(fixture("spritmonitor.csv"), "EUR;0;", "EUR;9;"),
         QStringLiteral("in.csv:4: column Type: not 0, 1, 2 or 3")},
        {"a Fuelio vehicle section without its row", withoutLine(fixture("fuelio.csv"), 3),
         QStringLiteral("in.csv:5: no vehicle before this row gives the units")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each damaged file must give exactly its one error and plan no entries and no extras;
        // GOLF.DAT must never be created.
        const ImportPlan planned = plan(QStringLiteral("GOLF"), c.csv);
        EXPECT_EQ(planned.errors, QStringList(c.error));
        EXPECT_EQ(planned.toAdd(), 0);
        EXPECT_TRUE(planned.newExtras.empty());
        EXPECT_FALSE(QFile::exists(QStringLiteral("GOLF.DAT")));
    }
}

// The quick reading of short decimals and plain dates gives what the full reading gives.
TEST(TrackerCells, QuickReadingsGiveWhatTheFullReadingsGive) {
    // Kilometres and litres with a point or a comma as the decimal sign, as the quick reading
    // takes them.
    const FileUnits litres{Distance::Kilometres, Volume::Litres, TrackerDecimal::PointOrComma};
    const auto toGallons = [](double value) { return value / 3.785411784; };
    // Cells chosen for the edges of a float: a 15-digit integer, 16777217 which a single cannot
    // hold, fractions near the last digit, and the litre-per-gallon figure itself.
    for (const char* cell : {"0.1", "40,5", "123456789012345", "1.00000000000001", "99999.99",
                             "0,000000000000001", "7", "16777217", "3.785411784"}) {
        SCOPED_TRACE(cell);
        QString reason;
        const auto quick = readFigure(cell, Figure::Volume, litres, reason);
        // The full reading takes only a point, so the comma is changed first; both readings must
        // round to the same single.
        const auto full = readConvertedCell(QByteArray(cell).replace(',', '.'), toGallons, reason);
        ASSERT_TRUE(quick && full) << reason.toStdString();
        EXPECT_EQ(*quick, *full);
    }
    // Dates are stored as MM/DD/YY; 1970 and 2069 are the two ends of the years the two digits can
    // stand for.
    for (const auto& [cell, form, stored] :
         {std::tuple{"2024-02-29", DateForm::YearMonthDay, "02/29/24"},
          std::tuple{"29.02.2024", DateForm::DayMonthYear, "02/29/24"},
          std::tuple{"1970-01-01", DateForm::YearMonthDay, "01/01/70"},
          std::tuple{"31.12.2069", DateForm::DayMonthYear, "12/31/69"}}) {
        SCOPED_TRACE(cell);
        QString reason;
        EXPECT_EQ(readDateIn(cell, form, reason), QByteArray(stored));
    }
    // 2023 has no 29 February, and 2070 is one year past the window; the reason text is checked
    // word for word.
    for (const auto& [cell, form, why] :
         {std::tuple{"2023-02-29", DateForm::YearMonthDay, "no such day"},
          std::tuple{"31.12.2070", DateForm::DayMonthYear,
                     "the year 2070 is outside 1970 to 2069, which the log's two-digit years "
                     "stand for"}}) {
        SCOPED_TRACE(cell);
        QString reason;
        EXPECT_FALSE(readDateIn(cell, form, reason));
        EXPECT_EQ(reason, QLatin1String(why));
    }
}

TEST_F(TrackerImport, EachFormatIsKnownByItsFirstLineAndNoOtherIsTakenForOne) {
    const struct {
        const char* line;
        std::optional<ImportFormat> format;
    } cases[] = {
        {"\"## Vehicle\"", ImportFormat::Fuelio},
        {"## Vehicle,,,,,,,,,,,,,,", ImportFormat::Fuelio},
        {"##Refuelling", ImportFormat::Drivvo},
        {"##Refuelling,,,,,,,\r\nOdometer (km),Date", ImportFormat::Drivvo},
        {"##Service,,,", ImportFormat::Drivvo},
        {"Date;Odometer;Trip;Quantity;Total price;Currency;Type", ImportFormat::Spritmonitor},
        {"Date;Odometer;Trip", std::nullopt},
        {"## Log", std::nullopt},
        {"Date,Odometer,Trip,Quantity,Total price", std::nullopt},
        {"car_name,model,mpg,odometer,miles,gallons,price", std::nullopt},
        {"Date,Odometer,FuelConsumed,Cost,FuelEconomy,IsFillToFull", std::nullopt},
        {"Date,Description,Cost,Notes,Odometer,Tags", std::nullopt},
        {"Date,IsoDate,Dealer,Brand,Gallons", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(trackerFormatOf(c.line), c.format);
    }
    const struct {
        const char* fixture;
        ImportFormat format;
    } files[] = {
        {"fuelly.csv", ImportFormat::Fuelly},
        {"lubelogger-fuel.csv", ImportFormat::LubeLoggerFuel},
        {"lubelogger-service.csv", ImportFormat::LubeLoggerService},
        {"fuelio.csv", ImportFormat::Fuelio},
        {"drivvo.csv", ImportFormat::Drivvo},
        {"spritmonitor.csv", ImportFormat::Spritmonitor},
    };
    // Through plan, each fixture, including Fuelly and both LubeLogger files, is recognised as its
    // own format.
    for (const auto& f : files) {
        SCOPED_TRACE(f.fixture);
        EXPECT_EQ(plan(QStringLiteral("GOLF"), fixture(f.fixture)).format, f.format);
    }
}

} // namespace
} // namespace vantrel
