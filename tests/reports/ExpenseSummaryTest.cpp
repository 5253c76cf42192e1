/*
 * Checks the expense summary of a vehicle's service log. A table of logs is checked for the texts
 * the summary window shows. Totals are compared bit for bit with a plain reference loop over logs
 * of many lengths and over date ranges. summaryForWindows is checked for what it leaves in the
 * shared buffers, and unreadable files must be reported. Each test works in a folder given by
 * WorkingFolderTest; emptyFolder clears it between table cases, and TearDown resets faults and
 * program state.
 */
#include "summary/ExpenseSummary.h"
#include "summary/SummaryText.h"

#include "records/FileNames.h"
#include "records/Os.h"
#include "records/ProgramState.h"
#include "records/RecordFiles.h"
#include "records/ServiceDate.h"
#include "records/ServiceRecord.h"
#include "records/VehicleRecord.h"
#include "records/WorkingFolder.h"
#include "reports/SummaryLabels.h"

#include <QDir>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <bit>
#include <cerrno>
#include <cstring>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

namespace vantrel::test {
namespace {

// These stand for damaged figures in a log. A NaN gallons value must show "Error" on every line
// derived from it, while the other lines still read normally.
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float Infinity = std::numeric_limits<float>::infinity();

// The numbers of a service entry, written with designated initializers.
struct Entry {
    // Designated initializers must name fields in declaration order. Reordering these members
    // would break every Entry{...} below, so Date and Dealer stay last.
    float Gallons = 0, PricePerGallon = 0;
    qint16 Quarts = 0;
    float PricePerQuart = 0, OilFilter = 0, FuelFilter = 0, AirFilter = 0, Lube = 0, Fluid = 0,
          Coolant = 0, Warranty = 0, NonWarranty = 0, Odometer = 0, Other = 0;
    QString Date = {}, Dealer = {};
};

// Copies each figure onto a ServiceRecord and encodes it as one entry of service-log bytes,
// leaving all other record fields at their defaults.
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

// A table case holds the vehicle's odometer text, used as the purchase odometer, the entries of
// its log, and any raw bytes. It also holds the EntryCount expected and the texts that must or
// must not show.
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

// Concatenates the encoded entries in order, and an empty list gives an empty log.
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

// 100000 followed by a hundred cents should sum to 100001.00 exactly. Adding each cent to a
// single-precision total near 100000 rounds at every step, so the case expects $100000.80 instead.
std::vector<Entry> centsOnALargeTotal() {
    std::vector<Entry> entries{Entry{.Other = 100000}};
    for (int i = 0; i < 100; ++i)
        entries.push_back(Entry{.Other = 0.01f});
    return entries;
}

// Holds only the first 56 bytes of an entry of 5 gallons at 2 with a reading of 300. The case
// using it expects the gallons and cost to count (25 gallons, $30) but not the reading, since the
// total miles stay 200.
const QByteArray ThirdEntryCut = encodeEntry(fuel(5, 2, 300)).left(56);

// Some derived figures, traced: readings 150, 300 and 250 bought at 100 give a high of 300 and 200
// miles. Their 15 gallons then give 13.3 mpg, and $30 / 200 gives $0.15 a mile. Readings below a
// purchase odometer of 5,000 give -500 miles, so 20 gallons give -25.0 mpg. The same log has 2
// quarts, giving -250.0, and $34 / -500 rounds to -0.07. The purchase odometer text may carry
// spaces or commas.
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

// Label11 and Label18 come from their own text functions, and every other label is looked up by
// name among the summary's label texts. An unknown label fails the test and returns nullopt.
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

// Every figure of the two summaries, compared bit for bit.
void expectSameBits(const ExpenseSummary& a, const ExpenseSummary& b) {
    const auto bits = [](std::optional<float> value) {
        // Compares the bit patterns of the optional figures, so two missing figures are equal. Two
        // NaNs with the same bits are equal too, where == would call them different.
        return value ? std::optional<quint32>(std::bit_cast<quint32>(*value)) : std::nullopt;
    };
    // A table of member pointers lets one loop compare every single-precision figure and name the
    // one that differs.
    const std::pair<float ExpenseSummary::*, const char*> singles[] = {
        {&ExpenseSummary::PurchaseOdometer, "PurchaseOdometer"},
        {&ExpenseSummary::HighOdometer, "HighOdometer"},
        {&ExpenseSummary::StartOdometer, "StartOdometer"},
        {&ExpenseSummary::MilesDriven, "MilesDriven"},
        {&ExpenseSummary::TotalGallons, "TotalGallons"},
        {&ExpenseSummary::FuelCost, "FuelCost"},
        {&ExpenseSummary::OilCost, "OilCost"},
        {&ExpenseSummary::OilFilter, "OilFilter"},
        {&ExpenseSummary::FuelFilter, "FuelFilter"},
        {&ExpenseSummary::AirFilter, "AirFilter"},
        {&ExpenseSummary::Lube, "Lube"},
        {&ExpenseSummary::Fluid, "Fluid"},
        {&ExpenseSummary::Coolant, "Coolant"},
        {&ExpenseSummary::Warranty, "Warranty"},
        {&ExpenseSummary::NonWarranty, "NonWarranty"},
        {&ExpenseSummary::Other, "Other"},
        {&ExpenseSummary::TotalCost, "TotalCost"},
    };
    // bit_cast makes NaN equal NaN and tells -0 from 0. Matching results, not merely close ones,
    // are required.
    for (const auto& [member, name] : singles)
        EXPECT_EQ(std::bit_cast<quint32>(a.*member), std::bit_cast<quint32>(b.*member)) << name;
    EXPECT_EQ(a.TotalQuarts, b.TotalQuarts);
    EXPECT_EQ(a.EntryCount, b.EntryCount);
    EXPECT_EQ(bits(a.MPG), bits(b.MPG));
    EXPECT_EQ(bits(a.MPQ), bits(b.MPQ));
    EXPECT_EQ(bits(a.CostPerMile), bits(b.CostPerMile));
}

// The summary worked out the plain way: each entry decoded in turn and added in the summary's
// order, every step rounded to single.
ExpenseSummary plainSummary(const QByteArray& log, float purchaseOdometer,
                            const std::function<bool(const ServiceRecord&)>& counts,
                            float startOdometer) {
    ExpenseSummary s;
    s.PurchaseOdometer = purchaseOdometer;
    s.StartOdometer = startOdometer;
    // The entry count rounds the byte length to the nearest whole entry, so a trailing piece of at
    // least half an entry is counted. log.mid then gives that last piece only the bytes it has.
    const qint64 entries = (log.size() + ServiceRecordLength / 2) / ServiceRecordLength;
    for (qint64 i = 0; i < entries; ++i) {
        const ServiceRecord e =
            decodeService(log.mid(i * ServiceRecordLength, ServiceRecordLength));
        if (!counts(e))
            continue;
        ++s.EntryCount;
        s.TotalGallons += e.Gallons;
        // Every += here rounds to float, as the summary does. Summing in double or in another
        // order could change the last bit and fail expectSameBits.
        s.FuelCost += e.Gallons * e.PricePerGallon;
        s.TotalQuarts += e.Quarts;
        s.OilCost += float(e.Quarts) * e.PricePerQuart;
        s.OilFilter += e.OilFilter;
        s.FuelFilter += e.FuelFilter;
        s.AirFilter += e.AirFilter;
        s.Lube += e.Lube;
        s.Fluid += e.Fluid;
        s.Coolant += e.Coolant;
        s.Warranty += e.Warranty;
        s.NonWarranty += e.NonWarranty;
        s.Other += e.Other;
        // A comparison with NaN is false, so a NaN reading never becomes the high. An infinite
        // reading does.
        s.HighOdometer = e.Odometer > s.HighOdometer ? e.Odometer : s.HighOdometer;
    }
    s.MilesDriven = s.HighOdometer - s.StartOdometer;
    // Miles are clamped to 0 only when counting from a start other than the purchase odometer.
    // Lifetime miles can thus go negative while a range's cannot, and !(x > 0) also turns NaN into
    // 0.
    if (startOdometer != purchaseOdometer && !(s.MilesDriven > 0))
        s.MilesDriven = 0;
    // A zero divisor gives no figure rather than an infinity. No gallons means no mpg, and 0 miles
    // means no cost per mile.
    const auto quotient = [](float a, float b) {
        return b == 0 ? std::nullopt : std::optional<float>(a / b);
    };
    s.MPG = quotient(s.MilesDriven, s.TotalGallons);
    s.MPQ = quotient(s.MilesDriven, float(s.TotalQuarts));
    // The total starts with fuel and adds the parts in this fixed order. The costOrderLog case
    // shows that another order moves the cost per mile by a cent.
    float total = s.FuelCost;
    for (const float part : {s.OilCost, s.Fluid, s.Coolant, s.Lube, s.OilFilter, s.AirFilter,
                             s.FuelFilter, s.Warranty, s.NonWarranty, s.Other})
        total += part;
    s.TotalCost = total;
    s.CostPerMile = quotient(s.TotalCost, s.MilesDriven);
    return s;
}

// For the lifetime, miles count from the purchase odometer itself.
ExpenseSummary plainSummary(const QByteArray& log, float purchaseOdometer,
                            const std::function<bool(const ServiceRecord&)>& counts) {
    return plainSummary(log, purchaseOdometer, counts, purchaseOdometer);
}

// The summary of the entries dated within `range`, its miles counted from the largest reading
// dated before it.
ExpenseSummary plainRangeSummary(const QByteArray& log, float purchaseOdometer,
                                 const DateRange& range) {
    // The start is the largest reading dated before the range, and the purchase odometer if none
    // is larger. This loop takes only whole entries, so a part entry at the end never sets it.
    float start = purchaseOdometer;
    for (qint64 at = 0; at + ServiceRecordLength <= log.size(); at += ServiceRecordLength) {
        const ServiceRecord e = decodeService(log.mid(at, ServiceRecordLength));
        const std::optional<QDate> date = serviceDateOf(e.Date);
        if (date && *date < range.from && e.Odometer > start)
            start = e.Odometer;
    }
    return plainSummary(
        log, purchaseOdometer,
        [&](const ServiceRecord& e) {
            const std::optional<QDate> date = serviceDateOf(e.Date);
            return date && *date >= range.from && *date <= range.to;
        },
        start);
}

// A log of `entries` entries with varied figures, dated over 1998 to 2001, one in seven with a
// date that is no date.
QByteArray variedLog(int entries) {
    // A fixed seed makes the log the same on every run, so a failure can be reproduced.
    QRandomGenerator random(20261214);
    QByteArray log;
    for (int i = 0; i < entries; ++i) {
        Entry e{.Gallons = float(random.bounded(2000)) / 100,
                .PricePerGallon = float(random.bounded(300)) / 100,
                .Quarts = qint16(random.bounded(4)),
                .PricePerQuart = 2.49f,
                .OilFilter = i % 10 == 0 ? 4.95f : 0,
                .Lube = float(random.bounded(100)) / 7,
                .Coolant = float(i % 3),
                .NonWarranty = float(random.bounded(100000)) / 100,
                .Odometer = float(random.bounded(200000)),
                .Other = 0.01f};
        // Entries with i % 7 == 3 get a date that cannot be read. Of 3000 entries, 429 fall here:
        // 3000 = 7 * 428 + 4, so remainder 3 occurs 429 times. The other dates cycle months 1–12,
        // days 1–28 and the years 98, 99, 00 and 01.
        e.Date = i % 7 == 3 ? QStringLiteral("13/40/99")
                            : QStringLiteral("%1/%2/%3")
                                  .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
                                  .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                                  .arg((98 + i % 4) % 100, 2, 10, QLatin1Char('0'));
        log += encodeEntry(e);
    }
    return log;
}

class ExpenseSummaryTest : public WorkingFolderTest {
  protected:
    // Faults and program state are reset before the base TearDown runs. The next test then starts
    // without a leftover injected fault or a filled shared buffer.
    void TearDown() override {
        os::clearFaults();
        resetProgramState();
        WorkingFolderTest::TearDown();
    }

    // Each case of a table starts in an empty working folder.
    static void emptyFolder() {
        // A folder is removed with its contents and a file is removed directly. A failure is
        // recorded but the loop goes on, so the remaining entries are still tried.
        for (const QString& entry : folderEntries()) {
            QDir dir(entry);
            if (!(dir.exists() ? dir.removeRecursively() : QFile::remove(entry)))
                ADD_FAILURE() << "cannot remove " << entry.toStdString();
        }
    }

    // The vehicle's Odometer text is what the summary reads as the purchase odometer. Make is set
    // so that a test can see whether the record reached the shared buffers.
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
        // A case with neither entries nor extra bytes writes no service file at all, which
        // exercises the missing-log path.
        if (!c.entries.empty() || c.extraBytes)
            writeFile(QStringLiteral("CAR.DAT"), logOf(c.entries) + c.extraBytes.value_or(""));

        const ExpenseSummary summary = ComputeExpenseSummary(QStringLiteral("CAR"));

        ASSERT_TRUE(summary.status.ok()) << summary.status.error.toStdString();
        EXPECT_EQ(summary.EntryCount, c.count);
        // freeFile() returning 1 means no file handle is still held after the summary.
        EXPECT_EQ(files::freeFile(), 1) << "a file was left open";
        // The file's length must equal exactly the bytes written, 0 when none were written. Any
        // write by the summary would therefore show up here.
        EXPECT_EQ(files::length(QStringLiteral("CAR.DAT")),
                  logOf(c.entries).size() + c.extraBytes.value_or("").size())
            << "the service file is created when missing and never written";
        for (const Shows& expected : c.shows) {
            const std::optional<QString> text = shownText(summary, expected.label);
            // An absent text is printed as "(missing)" so that a mismatch reads clearly. Where no
            // text is expected, any text that does show is a failure.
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

TEST_F(ExpenseSummaryTest, TheWindowsSummaryLeavesTheVehicleAndTheLastEntryInTheSharedBuffers) {
    writeVehicle(QStringLiteral("VAN"), QStringLiteral("10"));
    Entry first = fuel(1, 1, 20);
    first.Date = QStringLiteral("01/02/98");
    Entry last = fuel(2, 1, 30);
    last.Date = QStringLiteral("03/04/98");
    last.Dealer = QStringLiteral("CORNER GARAGE");
    writeFile(QStringLiteral("van.dat"), logOf({first, last}));

    const ExpenseSummary plain = ComputeExpenseSummary(QStringLiteral("VAN"));

    ASSERT_TRUE(plain.status.ok());
    // ComputeExpenseSummary must leave the shared variables at their reset values.
    // summaryForWindows below must then fill them.
    EXPECT_EQ(gVehicle.Make, QString()) << "the summary itself touches no shared variable";
    EXPECT_EQ(gService.Date, QString());
    EXPECT_EQ(gRecCount, 0);
    EXPECT_EQ(gRecNum, 0);
    EXPECT_EQ(gFileNum, 0);

    const quint64 listings = workingFolderListings();
    // The log is written as "van.dat" and summarized as "VAN". One folder listing finds it across
    // case, and no "VAN.DAT" may be created.
    const ExpenseSummary summary = summaryForWindows(QStringLiteral("VAN"));

    ASSERT_TRUE(summary.status.ok());
    expectSameBits(summary, plain);
    EXPECT_EQ(workingFolderListings() - listings, 1u)
        << "the folder is read once, for the service file's name in another case";
    EXPECT_EQ(gVehicle.Make, QStringLiteral("FORD"));
    // The shared buffer is left holding the last entry read, its date and dealer, with the record
    // count and record number both at 2.
    EXPECT_EQ(gService.Date, QStringLiteral("03/04/98"));
    EXPECT_EQ(gService.Dealer, QStringLiteral("CORNER GARAGE"));
    EXPECT_EQ(gRecCount, 2);
    EXPECT_EQ(gRecNum, 2);
    EXPECT_EQ(gRecLen, ServiceRecordLength);
    EXPECT_EQ(files::freeFile(), 1) << "a file was left open";
    EXPECT_EQ(summary.TotalGallons, 3.0f) << "the service file is found in any mixture of case";
    EXPECT_FALSE(QFile::exists(QStringLiteral("VAN.DAT")));
}

TEST_F(ExpenseSummaryTest, TheWindowsSummaryReadsALastEntryHeldInPartAsTheFileHoldsIt) {
    writeVehicle(QStringLiteral("VAN"), QStringLiteral("0"));
    Entry last = fuel(2, 1, 30);
    last.Date = QStringLiteral("03/04/98");
    // The second entry keeps only 60 of its bytes. It still counts, with its date and gallons,
    // while its odometer reading reads as 0.
    writeFile(QStringLiteral("VAN.DAT"), logOf({fuel(1, 1, 20)}) + encodeEntry(last).left(60));

    const ExpenseSummary summary = summaryForWindows(QStringLiteral("VAN"));

    ASSERT_TRUE(summary.status.ok());
    EXPECT_EQ(gRecCount, 2);
    EXPECT_EQ(gService.Date, QStringLiteral("03/04/98"));
    EXPECT_EQ(gService.Gallons, 2.0f);
    EXPECT_EQ(gService.Odometer, 0.0f) << "the bytes the file lacks read as zero";
}

TEST_F(ExpenseSummaryTest, TotalsEqualThePlainLoopBitForBitHoweverTheLogIsRead) {
    struct Shape {
        const char* name;
        int entries;
        int cutFromLast; // bytes missing from the last entry
    };
    const Shape shapes[] = {{"one entry", 1, 0},
                            {"longer than one read", 12000, 0},
                            {"last entry held in part", 12000, 40},
                            {"trailing bytes too few for an entry", 12000, 60},
                            {"longer than several reads", 60000, 0},
                            {"as long, last entry held in part", 60000, 17}};
    // One 60000-entry log is built once and each shape cuts a prefix from it. cutFromLast removes
    // bytes from the end of the last entry kept.
    const QByteArray full = variedLog(60000);
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        const QByteArray log = full.left(shape.entries * ServiceRecordLength - shape.cutFromLast);
        writeFile(QStringLiteral("LOG.DAT"), log);

        const ExpenseSummary summary = summarizeServiceLog(QStringLiteral("LOG.DAT"), 1000);

        ASSERT_TRUE(summary.status.ok()) << summary.status.error.toStdString();
        // The reference loop is given exactly the same cut bytes, so its rounding of a trailing
        // part entry decides the expected count.
        expectSameBits(summary, plainSummary(log, 1000, [](const ServiceRecord&) { return true; }));
    }
}

TEST_F(ExpenseSummaryTest, ARangeSumsTheEntriesDatedWithinIt) {
    const QByteArray log = variedLog(3000);
    writeFile(QStringLiteral("LOG.DAT"), log);
    struct Span {
        const char* name;
        DateRange range;
    };
    // The ranges cover one whole year, a single day with both ends inclusive, a range before every
    // entry (nothing counted), and a range wide enough for every readable date.
    const Span spans[] = {
        {"the year 1999", {QDate(1999, 1, 1), QDate(1999, 12, 31)}},
        {"one day, both ends included", {QDate(2000, 3, 3), QDate(2000, 3, 3)}},
        {"a range before every entry", {QDate(1990, 1, 1), QDate(1990, 12, 31)}},
        {"every date", {QDate(1970, 1, 1), QDate(2069, 12, 31)}},
    };
    for (const Span& span : spans) {
        SCOPED_TRACE(span.name);
        const ExpenseSummary summary =
            summarizeServiceLog(QStringLiteral("LOG.DAT"), 0, span.range);

        ASSERT_TRUE(summary.status.ok());
        expectSameBits(summary, plainRangeSummary(log, 0, span.range));
    }
    const ExpenseSummary every = summarizeServiceLog(
        QStringLiteral("LOG.DAT"), 0, DateRange{QDate(1970, 1, 1), QDate(2069, 12, 31)});
    // Even the widest range leaves out the 429 entries whose date cannot be read. Without a range,
    // every entry counts.
    EXPECT_EQ(every.EntryCount, 3000 - 429)
        << "the 429 entries whose date is no date are left out of every range";
    EXPECT_EQ(summarizeServiceLog(QStringLiteral("LOG.DAT"), 0).EntryCount, 3000);
}

// Traced: 1999 starts from 11000, the 1998 reading, and ends at a high of 12500, so 1500 miles
// over 20 gallons give 75 mpg. 2000 runs from 12500 to 13000, so 500 miles over 10 gallons give
// 50. A year with no entries has a high of 0, and its miles are shown as 0, not negative. The
// undated 90000 reading counts only for the lifetime, giving 90000 - 10000.
TEST_F(ExpenseSummaryTest, AYearsMilesRunFromTheLastReadingBeforeIt) {
    struct Case {
        const char* name;
        int year;
        float start, high, miles;
        std::optional<float> mpg;
    };
    // Bought at 10000; a reading of 11000 at the end of 1998, two fills in 1999, one in 2000, and
    // an undated entry whose reading counts for no year.
    const Case cases[] = {
        {"a year after another", 1999, 11000, 12500, 1500, 75.f},
        {"the first year", 1998, 10000, 11000, 1000, std::nullopt},
        {"the last year", 2000, 12500, 13000, 500, 50.f},
        {"a year without entries", 2001, 13000, 0, 0, std::nullopt},
        {"a year before the purchase", 1990, 10000, 0, 0, std::nullopt},
    };
    writeFile(QStringLiteral("LOG.DAT"),
              logOf({Entry{.Odometer = 11000, .Date = QStringLiteral("12/01/98")},
                     Entry{.Gallons = 10, .Odometer = 12000, .Date = QStringLiteral("03/01/99")},
                     Entry{.Gallons = 10, .Odometer = 12500, .Date = QStringLiteral("06/01/99")},
                     Entry{.Odometer = 90000, .Date = QStringLiteral("99/99/99")},
                     Entry{.Gallons = 10, .Odometer = 13000, .Date = QStringLiteral("01/05/00")}}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ExpenseSummary summary =
            summarizeServiceLog(QStringLiteral("LOG.DAT"), 10000,
                                DateRange{QDate(c.year, 1, 1), QDate(c.year, 12, 31)});
        ASSERT_TRUE(summary.status.ok());
        EXPECT_EQ(summary.PurchaseOdometer, 10000);
        EXPECT_EQ(summary.StartOdometer, c.start);
        EXPECT_EQ(summary.HighOdometer, c.high);
        EXPECT_EQ(summary.MilesDriven, c.miles);
        EXPECT_EQ(summary.MPG, c.mpg);
    }
    const ExpenseSummary lifetime = summarizeServiceLog(QStringLiteral("LOG.DAT"), 10000);
    EXPECT_EQ(lifetime.StartOdometer, 10000);
    EXPECT_EQ(lifetime.MilesDriven, 80000) << "the lifetime keeps its rule: high less purchase";
}

// The summary of a reading command: without a log it gives the figures of a freshly made empty
// log, bit for bit, and makes nothing; with one, whatever the case of the names, the log's.
TEST_F(ExpenseSummaryTest, SummarizeVehicleReadsAMissingLogAsEmptyAndMakesNothing) {
    const std::optional<DateRange> ranges[] = {std::nullopt,
                                               DateRange{QDate(1999, 1, 1), QDate(1999, 12, 31)}};
    // The odometer texts cover grouped, blank, negative and non-numeric values, each tried for the
    // lifetime and for one year.
    for (const char* odometer : {"12,345", "", "-50", "not a number"}) {
        for (const std::optional<DateRange>& range : ranges) {
            SCOPED_TRACE(odometer);
            SCOPED_TRACE(range ? "a year" : "the lifetime");
            emptyFolder();
            writeVehicle(QStringLiteral("van"), QString::fromLatin1(odometer));
            const ExpenseSummary summary = summarizeVehicle(QStringLiteral("VAN"), range);
            ASSERT_TRUE(summary.status.ok()) << summary.status.error.toStdString();
            // Only the vehicle file may exist after summarizeVehicle. The summary compared next
            // does create the log, so the order of these checks matters.
            EXPECT_EQ(folderEntries(), QStringList{QStringLiteral("van")});
            EXPECT_EQ(files::freeFile(), 1);
            expectSameBits(summary, ComputeExpenseSummary(QStringLiteral("VAN"), range));
            EXPECT_EQ(folderEntries().size(), 2) << "the window's summary makes the log";
        }
    }
    // The log that ComputeExpenseSummary made is replaced with a mixed-case "Van.dat".
    // summarizeVehicle must find that file rather than act as if the log were missing.
    ASSERT_TRUE(QFile::remove(QStringLiteral("VAN.DAT")));
    writeFile(QStringLiteral("Van.dat"),
              logOf({Entry{.Gallons = 10, .Odometer = 400, .Date = QStringLiteral("03/01/99")}}));
    const ExpenseSummary logged = summarizeVehicle(QStringLiteral("VAN"));
    EXPECT_EQ(logged.EntryCount, 1);
    EXPECT_EQ(logged.TotalGallons, 10.0f);

    emptyFolder();
    // A missing vehicle file is an error quoting the name and the system's message, and nothing is
    // created.
    const ExpenseSummary missing = summarizeVehicle(QStringLiteral("NONE"));
    EXPECT_EQ(missing.status.error, QStringLiteral("Cannot read NONE: No such file or directory"));
    EXPECT_TRUE(folderEntries().isEmpty());
}

TEST_F(ExpenseSummaryTest, ALogThatCannotBeReadIsReportedByName) {
    const ExpenseSummary missing = summarizeServiceLog(QStringLiteral("NONE.DAT"), 0);
    EXPECT_FALSE(missing.status.ok());
    EXPECT_TRUE(missing.status.error.contains(QStringLiteral("NONE.DAT")));
    EXPECT_FALSE(QFile::exists(QStringLiteral("NONE.DAT"))) << "nothing is created";

    // A folder named like the log cannot be read as one, and the error must name it.
    ASSERT_TRUE(QDir().mkdir(QStringLiteral("DIR.DAT")));
    const ExpenseSummary folder = summarizeServiceLog(QStringLiteral("DIR.DAT"), 0);
    EXPECT_FALSE(folder.status.ok());
    EXPECT_TRUE(folder.status.error.contains(QStringLiteral("DIR.DAT")));
}

TEST_F(ExpenseSummaryTest, SumsEveryEntryOfALogLongerThanOneRead) {
    writeVehicle(QStringLiteral("BUS"), QString());
    std::vector<Entry> entries;
    // Each figure is a small whole number, so 25000 gallons and 50000 quarts are exact in float.
    // Any shortfall would mean entries were skipped between reads.
    for (int i = 1; i <= 25000; ++i)
        entries.push_back(Entry{.Gallons = 1, .Quarts = 2, .Odometer = float(i)});
    writeFile(QStringLiteral("BUS.DAT"), logOf(entries));

    const ExpenseSummary summary = ComputeExpenseSummary(QStringLiteral("BUS"));

    ASSERT_TRUE(summary.status.ok());
    EXPECT_EQ(summary.EntryCount, 25000);
    EXPECT_EQ(summary.TotalGallons, 25000.0f);
    EXPECT_EQ(summary.TotalQuarts, 50000);
    EXPECT_EQ(summary.HighOdometer, 25000.0f);
}

TEST_F(ExpenseSummaryTest, AFileThatCannotBeOpenedIsReportedAndNothingStaysOpen) {
    struct Unreadable {
        const char* directory;
        const char* named;
    };
    // A folder stands in for the vehicle file in the first case and for the log in the second. The
    // error must name whichever one fails.
    const Unreadable cases[] = {{"TRUCK", "TRUCK"}, {"TRUCK.DAT", "TRUCK.DAT"}};
    for (const Unreadable& c : cases) {
        SCOPED_TRACE(c.directory);
        emptyFolder();
        writeVehicle(QStringLiteral("TRUCK"), QStringLiteral("0"));
        // The vehicle file just written must be removed first, since mkdir fails where a file of
        // that name exists.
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
