#include "reports/core/ExpenseSummary.h"
#include "reports/core/SummaryText.h"

#include "records/ProgramState.h"
#include "records/RecordFiles.h"
#include "records/ServiceRecord.h"
#include "records/VehicleRecord.h"
#include "records/WorkingFolder.h"

#include <QDir>

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <optional>
#include <vector>

namespace vantrel::test {
namespace {

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float Infinity = std::numeric_limits<float>::infinity();

// The numbers of a service entry, written with designated initializers.
struct Entry {
    float Gallons = 0, PricePerGallon = 0;
    qint16 Quarts = 0;
    float PricePerQuart = 0, OilFilter = 0, FuelFilter = 0, AirFilter = 0, Lube = 0, Fluid = 0,
          Coolant = 0, Warranty = 0, NonWarranty = 0, Odometer = 0, Other = 0;
    QString Date = {}, Dealer = {};
};

QByteArray encodeEntry(const Entry& e) {
    ServiceRecord record;
    record.Date = e.Date;
    record.Dealer = e.Dealer;
    record.Gallons = e.Gallons;
    record.PricePerGallon = e.PricePerGallon;
    record.Quarts = e.Quarts;
    record.PricePerQuart = e.PricePerQuart;
    record.OilFilter = e.OilFilter;
    record.FuelFilter = e.FuelFilter;
    record.AirFilter = e.AirFilter;
    record.Lube = e.Lube;
    record.Fluid = e.Fluid;
    record.Coolant = e.Coolant;
    record.Warranty = e.Warranty;
    record.NonWarranty = e.NonWarranty;
    record.Odometer = e.Odometer;
    record.Other = e.Other;
    return encodeService(record);
}

// An expected text: a label of the summary, or "Label11" and "Label18" for the two closing
// lines; no text where the figure is missing.
struct Shows {
    const char* label;
    std::optional<const char*> text;
};

struct Case {
    const char* name;
    QString purchaseOdometer;
    std::vector<Entry> entries;
    // Bytes appended to the service file after the entries, or the whole file when there are
    // no entries; nullopt: no service file at all.
    std::optional<QByteArray> extraBytes;
    qint32 count;
    std::vector<Shows> shows;
};

QByteArray logOf(const std::vector<Entry>& entries) {
    QByteArray bytes;
    for (const Entry& entry : entries)
        bytes += encodeEntry(entry);
    return bytes;
}

Entry fuel(float gallons, float price, float odometer) {
    return Entry{.Gallons = gallons, .PricePerGallon = price, .Odometer = odometer};
}

Entry reading(float odometer) {
    return Entry{.Odometer = odometer};
}

std::vector<Entry> costOrderLog() {
    // Fuel, oil and each cost once; the single sum in the order of the summary gives 4809.0693,
    // any other order or a double sum 4809.0698 and so a cost per mile one cent higher.
    return {Entry{.Gallons = 1,
                  .PricePerGallon = 143.97f,
                  .Quarts = 1,
                  .PricePerQuart = 793.60f,
                  .OilFilter = 488.00f,
                  .FuelFilter = 688.44f,
                  .AirFilter = 516.95f,
                  .Lube = 225.84f,
                  .Fluid = 586.53f,
                  .Coolant = 272.09f,
                  .Warranty = 128.16f,
                  .NonWarranty = 545.59f,
                  .Odometer = 14,
                  .Other = 419.90f}};
}

std::vector<Entry> centsOnALargeTotal() {
    std::vector<Entry> entries{Entry{.Other = 100000}};
    for (int i = 0; i < 100; ++i)
        entries.push_back(Entry{.Other = 0.01f});
    return entries;
}

const QByteArray ThirdEntryCut = encodeEntry(fuel(5, 2, 300)).left(56);

const Case Cases[] = {
    {"no service file, blank purchase odometer",
     QString(),
     {},
     std::nullopt,
     0,
     {{"lblFuelCost", "$0.00"},
      {"lblFuelGallons", "0.0"},
      {"lblMPG", std::nullopt},
      {"lblQuarts", "0"},
      {"lblOilCost", "$0.00"},
      {"lblMPQ", std::nullopt},
      {"lblTxFluid", "$0.00"},
      {"lblCoolant", "$0.00"},
      {"lblGrease", "$0.00"},
      {"lblOilFilter", "$0.00"},
      {"lblFuelFilter", "$0.00"},
      {"lblAirFilter", "$0.00"},
      {"lblWarranty", "$0.00"},
      {"lblNonWarranty", "$0.00"},
      {"lblOther", "$0.00"},
      {"lblCostPerMile", std::nullopt},
      {"Label11", "Miles driven since purchased = 0"},
      {"Label18", "Total miles on Vehicle = 0"}}},
    {"empty service file, bought at 1,000",
     QStringLiteral("  1,000"),
     {},
     QByteArray(),
     0,
     {{"lblMPG", std::nullopt},
      {"lblMPQ", std::nullopt},
      {"lblCostPerMile", "Operating Cost per Mile = $ 0.00"},
      {"Label11", "Miles driven since purchased = -1000"},
      {"Label18", "Total miles on Vehicle = 0"}}},
    {"readings 150, 300, 250 bought at 100",
     QStringLiteral("100"),
     {fuel(5, 2, 150), fuel(5, 2, 300), fuel(5, 2, 250)},
     std::nullopt,
     3,
     {{"lblFuelGallons", "15.0"},
      {"lblFuelCost", "$30.00"},
      {"lblMPG", "13.3"},
      {"lblCostPerMile", "Operating Cost per Mile = $ 0.15"},
      {"Label11", "Miles driven since purchased = 200"},
      {"Label18", "Total miles on Vehicle = 300"}}},
    {"a reading of 0 inside the log",
     QStringLiteral("1 000"),
     {reading(1500), reading(0), reading(1400)},
     std::nullopt,
     3,
     {{"Label11", "Miles driven since purchased = 500"},
      {"Label18", "Total miles on Vehicle = 1500"}}},
    {"every reading below the purchase odometer",
     QStringLiteral("5,000"),
     {Entry{.Gallons = 10, .PricePerGallon = 1, .Quarts = 1, .PricePerQuart = 2, .Odometer = 4000},
      Entry{.Gallons = 10,
            .PricePerGallon = 1,
            .Quarts = 1,
            .PricePerQuart = 2,
            .Odometer = 4500,
            .Other = 10}},
     std::nullopt,
     2,
     {{"lblMPG", "-25.0"},
      {"lblMPQ", "-250.0"},
      {"lblCostPerMile", "Operating Cost per Mile = $ -0.07"},
      {"Label11", "Miles driven since purchased = -500"},
      {"Label18", "Total miles on Vehicle = 4500"}}},
    {"fuel only",
     QStringLiteral("0"),
     {fuel(8, 1.5f, 120), fuel(12, 1.5f, 400)},
     std::nullopt,
     2,
     {{"lblFuelGallons", "20.0"},
      {"lblMPG", "20.0"},
      {"lblQuarts", "0"},
      {"lblMPQ", std::nullopt},
      {"lblOilCost", "$0.00"}}},
    {"25 over 200 miles",
     QStringLiteral("0"),
     {Entry{.Odometer = 200, .Other = 25}},
     std::nullopt,
     1,
     {{"lblOther", "$25.00"}, {"lblCostPerMile", "Operating Cost per Mile = $ 0.13"}}},
    {"10 gallons at 1.25",
     QStringLiteral("0"),
     {fuel(10, 1.25f, 0)},
     std::nullopt,
     1,
     {{"lblFuelCost", "$12.50"}, {"lblFuelGallons", "10.0"}, {"lblMPG", "0.0"}}},
    {"153 bytes count two entries",
     QStringLiteral("0"),
     {fuel(10, 1, 100)},
     QByteArray(51, 'X'),
     2,
     {{"lblFuelGallons", "10.0"}, {"Label18", "Total miles on Vehicle = 100"}}},
    {"51 bytes count no entry",
     QStringLiteral("0"),
     {},
     encodeEntry(fuel(10, 1, 100)).left(51),
     0,
     {{"lblFuelGallons", "0.0"}, {"Label18", "Total miles on Vehicle = 0"}}},
    {"a last entry held in part reads its numbers that are there",
     QStringLiteral("0"),
     {fuel(10, 1, 100), fuel(10, 1, 200)},
     ThirdEntryCut,
     3,
     {{"lblFuelGallons", "25.0"},
      {"lblFuelCost", "$30.00"},
      {"Label18", "Total miles on Vehicle = 200"}}},
    {"totals are singles rounded at each step",
     QStringLiteral("0"),
     centsOnALargeTotal(),
     std::nullopt,
     101,
     {{"lblOther", "$100000.80"}}},
    {"the total cost adds its parts in the summary's order",
     QStringLiteral("0"),
     costOrderLog(),
     std::nullopt,
     1,
     {{"lblFuelCost", "$143.97"},
      {"lblOilCost", "$793.60"},
      {"lblCostPerMile", "Operating Cost per Mile = $ 343.50"}}},
    {"quarts beyond 16 bits",
     QStringLiteral("0"),
     {Entry{.Quarts = 30000, .Odometer = 120000}, Entry{.Quarts = 30000}},
     std::nullopt,
     2,
     {{"lblQuarts", "60000"}, {"lblMPQ", "2.0"}}},
    {"a damaged gallons figure",
     QStringLiteral("0"),
     {fuel(NaN, 1, 100), Entry{.Odometer = 200, .Other = 5}},
     std::nullopt,
     2,
     {{"lblFuelGallons", "Error"},
      {"lblFuelCost", "Error"},
      {"lblMPG", "Error"},
      {"lblOther", "$5.00"},
      {"lblCostPerMile", "Operating Cost per Mile = Error"},
      {"Label18", "Total miles on Vehicle = 200"}}},
    {"a damaged odometer reading",
     QStringLiteral("0"),
     {fuel(10, 1, Infinity)},
     std::nullopt,
     1,
     {{"lblFuelGallons", "10.0"},
      {"lblMPG", "Error"},
      {"lblCostPerMile", "Operating Cost per Mile = $ 0.00"},
      {"Label11", "Miles driven since purchased = Error"},
      {"Label18", "Total miles on Vehicle = Error"}}},
    {"a purchase odometer that is no number",
     QStringLiteral("12A"),
     {fuel(10, 1, 300)},
     std::nullopt,
     1,
     {{"lblFuelCost", "$10.00"},
      {"lblMPG", "Error"},
      {"Label11", "Miles driven since purchased = Error"},
      {"Label18", "Total miles on Vehicle = 300"}}},
};

std::optional<QString> shownText(const ExpenseSummary& summary, const char* label) {
    if (std::strcmp(label, "Label11") == 0)
        return milesDrivenText(summary);
    if (std::strcmp(label, "Label18") == 0)
        return totalMilesText(summary);
    for (const SummaryLabelText& row : summaryLabelTexts(summary)) {
        if (std::strcmp(row.label, label) == 0)
            return row.text;
    }
    ADD_FAILURE() << "no label " << label;
    return std::nullopt;
}

class ExpenseSummaryTest : public WorkingFolderTest {
  protected:
    void TearDown() override {
        resetProgramState();
        WorkingFolderTest::TearDown();
    }

    // Each case of a table starts in an empty working folder.
    static void emptyFolder() {
        for (const QString& entry : folderEntries()) {
            QDir dir(entry);
            if (!(dir.exists() ? dir.removeRecursively() : QFile::remove(entry)))
                ADD_FAILURE() << "cannot remove " << entry.toStdString();
        }
    }

    static void writeVehicle(const QString& name, const QString& odometer) {
        VehicleRecord vehicle;
        vehicle.Make = QStringLiteral("FORD");
        vehicle.Odometer = odometer;
        writeFile(name, encodeVehicle(vehicle));
    }
};

TEST_F(ExpenseSummaryTest, TextsOfEachLog) {
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.name);
        emptyFolder();
        writeVehicle(QStringLiteral("CAR"), c.purchaseOdometer);
        if (!c.entries.empty() || c.extraBytes)
            writeFile(QStringLiteral("CAR.DAT"), logOf(c.entries) + c.extraBytes.value_or(""));

        const ExpenseSummary summary = ComputeExpenseSummary(QStringLiteral("CAR"));

        ASSERT_TRUE(summary.status.ok()) << summary.status.error.toStdString();
        EXPECT_EQ(gRecCount, c.count);
        EXPECT_EQ(files::freeFile(), 1) << "a file was left open";
        EXPECT_EQ(files::length(QStringLiteral("CAR.DAT")),
                  logOf(c.entries).size() + c.extraBytes.value_or("").size())
            << "the service file is created when missing and never written";
        for (const Shows& expected : c.shows) {
            const std::optional<QString> text = shownText(summary, expected.label);
            if (expected.text)
                EXPECT_EQ(text.value_or(QStringLiteral("(missing)")).toStdString(), *expected.text)
                    << expected.label;
            else
                EXPECT_FALSE(text) << expected.label << " shows " << text->toStdString();
        }
    }
}

TEST_F(ExpenseSummaryTest, CaptionNamesTheVehicleInCapitals) {
    EXPECT_EQ(summaryCaption(QStringLiteral("Blue van")), QStringLiteral("Summary for BLUE VAN"));
}

TEST_F(ExpenseSummaryTest, LeavesTheVehicleAndTheLastEntryInTheSharedBuffers) {
    writeVehicle(QStringLiteral("VAN"), QStringLiteral("10"));
    Entry first = fuel(1, 1, 20);
    first.Date = QStringLiteral("01/02/98");
    Entry last = fuel(2, 1, 30);
    last.Date = QStringLiteral("03/04/98");
    last.Dealer = QStringLiteral("CORNER GARAGE");
    writeFile(QStringLiteral("van.dat"), logOf({first, last}));

    const ExpenseSummary summary = ComputeExpenseSummary(QStringLiteral("VAN"));

    ASSERT_TRUE(summary.status.ok());
    EXPECT_EQ(gVehicle.Make, QStringLiteral("FORD"));
    EXPECT_EQ(gService.Date, QStringLiteral("03/04/98"));
    EXPECT_EQ(gService.Dealer, QStringLiteral("CORNER GARAGE"));
    EXPECT_EQ(summary.TotalGallons, 3.0f) << "the service file is found in any mixture of case";
    EXPECT_FALSE(QFile::exists(QStringLiteral("VAN.DAT")));
}

TEST_F(ExpenseSummaryTest, SumsEveryEntryOfALogLongerThanOneRead) {
    writeVehicle(QStringLiteral("BUS"), QString());
    std::vector<Entry> entries;
    for (int i = 1; i <= 25000; ++i)
        entries.push_back(Entry{.Gallons = 1, .Quarts = 2, .Odometer = float(i)});
    writeFile(QStringLiteral("BUS.DAT"), logOf(entries));

    const ExpenseSummary summary = ComputeExpenseSummary(QStringLiteral("BUS"));

    ASSERT_TRUE(summary.status.ok());
    EXPECT_EQ(gRecCount, 25000);
    EXPECT_EQ(summary.TotalGallons, 25000.0f);
    EXPECT_EQ(summary.TotalQuarts, 50000);
    EXPECT_EQ(summary.HighOdometer, 25000.0f);
}

TEST_F(ExpenseSummaryTest, AFileThatCannotBeOpenedIsReportedAndNothingStaysOpen) {
    struct Unreadable {
        const char* directory;
        const char* named;
    };
    const Unreadable cases[] = {{"TRUCK", "TRUCK"}, {"TRUCK.DAT", "TRUCK.DAT"}};
    for (const Unreadable& c : cases) {
        SCOPED_TRACE(c.directory);
        emptyFolder();
        writeVehicle(QStringLiteral("TRUCK"), QStringLiteral("0"));
        QFile::remove(QString::fromLatin1(c.directory));
        ASSERT_TRUE(QDir().mkdir(QString::fromLatin1(c.directory)));

        const ExpenseSummary summary = ComputeExpenseSummary(QStringLiteral("TRUCK"));

        EXPECT_FALSE(summary.status.ok());
        EXPECT_TRUE(summary.status.error.contains(QString::fromLatin1(c.named)))
            << summary.status.error.toStdString();
        EXPECT_EQ(files::freeFile(), 1);
    }
}

} // namespace
} // namespace vantrel::test
