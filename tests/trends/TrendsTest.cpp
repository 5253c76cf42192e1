/*
 * Builds small service logs in memory, runs them through the economy and period-cost summaries,
 * and compares every fill row, average and monthly cost with figures worked out by hand. The
 * table-driven test first checks each fill's note, distance, economy and fuel cost per mile. It
 * then checks that each year's months add up to its whole year, and that all years plus the
 * undated bucket add up to the hand totals. Further tests cover unit conversion, picking a year's
 * fills and grouping them into chart points, and reading the same summaries from a service file on
 * disk, either in full or for the economy alone.
 */
#include "trends/Trends.h"
#include "SmallLog.h"
#include "records/WorkingFolder.h"
#include "trends/FuelEconomy.h"
#include "trends/PeriodCosts.h"
#include "trends/Units.h"
#include "trends/YearView.h"

#include <QDir>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace vantrel {
namespace {

using test::Entry;
using test::logOf;

// Shorthand for an empty optional, used in the table wherever a fill has no distance, economy or
// cost, or a log has no average.
constexpr std::optional<float> None = std::nullopt;

// A row of the economy table as worked out by hand.
struct FillRow {
    // The 1-based position of the entry in the log. Rows are listed in the order the series gives
    // them, which in these cases is rising odometer, so blank odometers reading 0 lead; that is
    // not log order.
    qint64 entry;
    FillNote note;
    std::optional<float> distance, economy, costPerMile;
};

// A month's costs as worked out by hand; month 0 is the undated entries.
struct MonthCosts {
    // month runs 1 to 12 and indexes year.months as month - 1; a row with month 0 holds the
    // expected undated costs instead.
    int year, month;
    KindCosts costs;
};

struct LogCase {
    const char* name;
    std::vector<Entry> entries;
    std::vector<FillRow> fills;
    // Total counted distance over total counted fuel, e.g. "in order" gives (250 + 200) / (10 + 8)
    // = 25; empty when no fill is counted, as with a single fill or no fuel.
    std::optional<float> average;
    std::vector<int> years;
    // Worked costs for "no fuel at all": 4 quarts at 2.5 is 10 in the second kind, filters 5 + 3 =
    // 8 in the third, coolant and lube 4 + 1.5 = 5.5 in the fourth; in the 2003 case warranty 100
    // and non-warranty 50 make 150 in the fifth kind.
    std::vector<MonthCosts> months;
    // Entries whose date gives no month: the empty date, "13/45/98" and "02/30/98" in the undated
    // case, the last of which is still a fill.
    qint64 undatedEntries;
};

// Short aliases so each table row fits on a line.
constexpr FillNote Counted = FillNote::Counted, First = FillNote::First,
                   NotAbove = FillNote::OdometerNotAbove, Blank = FillNote::BlankOdometer;

// A KindCosts with only its first kind set; that is the kind the file test reads as FuelCost.
KindCosts fuel(float amount) {
    return {amount, 0, 0, 0, 0, 0};
}

// Worked example, "in order": entry 2 runs 1250 - 1000 = 250 miles on its own 10 gallons, 25 mpg,
// costing 10 × $1 / 250 = $0.04 a mile; the first fill only starts the distance. With equal
// odometers, entry 3 is 1300 - 1000 = 300 miles on its own 10 gallons, 30 mpg, and the 5 gallons
// of the skipped entry 2 are not added in.
const LogCase Cases[] = {
    {"in order",
     {{"01/10/98", 10, 1, 1000}, {"01/20/98", 10, 1, 1250}, {"02/05/98", 8, 1.25f, 1450}},
     {{1, First, None, None, None}, {2, Counted, 250, 25, 0.04f}, {3, Counted, 200, 25, 0.05f}},
     25,
     {1998},
     {{1998, 1, fuel(20)}, {1998, 2, fuel(10)}},
     0},
    {"out of order",
     {{"02/05/98", 8, 1.25f, 1450}, {"01/10/98", 10, 1, 1000}, {"01/20/98", 10, 1, 1250}},
     {{2, First, None, None, None}, {3, Counted, 250, 25, 0.04f}, {1, Counted, 200, 25, 0.05f}},
     25,
     {1998},
     {{1998, 1, fuel(20)}, {1998, 2, fuel(10)}},
     0},
    {"equal odometers: the second is left out and its fuel is not carried on",
     {{"03/01/98", 10, 1, 1000}, {"03/02/98", 5, 1, 1000}, {"03/09/98", 10, 1, 1300}},
     {{1, First, None, None, None},
      {2, NotAbove, None, None, None},
      {3, Counted, 300, 30, 10.0f / 300}},
     30,
     {1998},
     {{1998, 3, fuel(25)}},
     0},
    {"blank odometers start no distance",
     {{"04/01/98", 4, 1, 0},
      {"04/02/98", 10, 1, 1000},
      {"04/03/98", 6, 1, 0},
      {"04/09/98", 10, 1, 1300}},
     {{1, Blank, None, None, None},
      {3, Blank, None, None, None},
      {2, First, None, None, None},
      {4, Counted, 300, 30, 10.0f / 300}},
     30,
     {1998},
     {{1998, 4, fuel(30)}},
     0},
    {"no fuel at all",
     {{"03/03/98", 0, 0, 1000, 4, 2.5f, 5, 3}, {"03/20/98", 0, 0, 1200, 0, 0, 0, 0, 4, 1.5f}},
     {},
     None,
     {1998},
     {{1998, 3, {0, 10, 8, 5.5f, 0, 0}}},
     0},
    {"one fill",
     {{"05/05/98", 10, 1.5f, 500}},
     {{1, First, None, None, None}},
     None,
     {1998},
     {{1998, 5, fuel(15)}},
     0},
    {"undated entries are counted apart",
     {{"", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7},
      {"13/45/98", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3},
      {"02/30/98", 5, 2, 900},
      {"06/01/98", 10, 1, 1100}},
     {{3, First, None, None, None}, {4, Counted, 200, 20, 0.05f}},
     20,
     {1998},
     {{1998, 6, fuel(10)}, {0, 0, {10, 0, 0, 0, 0, 10}}},
     3},
    {"1998 and 2003 in one log",
     {{"12/28/98", 10, 1, 1000},
      {"01/03/03", 10, 2, 1300},
      {"01/15/03", 0, 0, 1310, 0, 0, 0, 0, 0, 0, 100, 50}},
     {{1, First, None, None, None}, {2, Counted, 300, 30, 20.0f / 300}},
     30,
     {1998, 2003},
     {{1998, 12, fuel(10)}, {2003, 1, {20, 0, 0, 0, 150, 0}}},
     0},
};

// gtest prints a failing parameter through this, so a failure shows the case's name instead of a
// dump of its bytes.
void PrintTo(const LogCase& c, std::ostream* out) {
    *out << c.name;
}

class LogCaseTest : public ::testing::TestWithParam<LogCase> {};

TEST_P(LogCaseTest, EconomyPerFillAndCostsPerMonth) {
    const LogCase& c = GetParam();
    // The same bytes feed both summaries, so fills and costs are checked against one log.
    const QByteArray log = logOf(c.entries);

    const EconomySeries series = economyOf(log);
    // Sizes are asserted first so that the loop can index both vectors without running past
    // either.
    ASSERT_EQ(series.fills.size(), c.fills.size());
    for (std::size_t i = 0; i < c.fills.size(); ++i) {
        const Fill& got = series.fills[i];
        const FillRow& want = c.fills[i];
        SCOPED_TRACE(testing::Message() << "row " << i);
        EXPECT_EQ(got.entryNumber, want.entry);
        EXPECT_EQ(got.note, want.note);
        // Only the presence of economy and distance is checked for every row. The values, cost per
        // mile included, are compared only when economy is expected, since each row has all three
        // or none.
        ASSERT_EQ(got.economy_mpg().has_value(), want.economy.has_value());
        ASSERT_EQ(got.distance_miles().has_value(), want.distance.has_value());
        if (want.economy) {
            EXPECT_FLOAT_EQ(*got.distance_miles(), *want.distance);
            EXPECT_FLOAT_EQ(*got.economy_mpg(), *want.economy);
            EXPECT_FLOAT_EQ(*got.fuelCostPerMile(), *want.costPerMile);
        }
    }
    ASSERT_EQ(series.averageEconomy_mpg.has_value(), c.average.has_value());
    if (c.average) {
        EXPECT_FLOAT_EQ(*series.averageEconomy_mpg, *c.average);
    }

    const PeriodCosts costs = periodCostsOf(log);
    std::vector<int> years;
    for (const YearCosts& year : costs.years)
        years.push_back(year.year);
    EXPECT_EQ(years, c.years);
    EXPECT_EQ(costs.undatedEntries, c.undatedEntries);
    // Stays all zero when a case has no month 0 row, so a log of dated entries only must leave the
    // undated bucket empty.
    KindCosts undated{};
    for (const MonthCosts& m : c.months) {
        if (m.month == 0) {
            undated = m.costs;
            continue;
        }
        // yearOf gives null for a year the log lacks; the assert stops the loop before that
        // pointer is dereferenced.
        const YearCosts* year = costs.yearOf(m.year);
        ASSERT_NE(year, nullptr) << m.year;
        // Every kind of each listed month is compared. Costs landing in a month the table leaves
        // out are not caught here, but the grand total below catches them.
        for (int kind = 0; kind < CostKindCount; ++kind)
            EXPECT_FLOAT_EQ(year->months[m.month - 1][kind], m.costs[kind])
                << m.year << "-" << m.month << " " << qPrintable(costKindName(CostKind(kind)));
    }
    EXPECT_EQ(costs.undated, undated);
    // Starts from the undated bucket, then adds each year's whole-year total once it is shown to
    // equal the sum of its months; "in order" gives 0 + (20 + 10) = 30 against the table's 20 +
    // 10.
    float everything = totalOf(costs.undated);
    for (const YearCosts& year : costs.years) {
        float months = 0;
        for (const KindCosts& month : year.months)
            months += totalOf(month);
        EXPECT_FLOAT_EQ(totalOf(year.wholeYear), months) << year.year;
        everything += totalOf(year.wholeYear);
    }
    float expected = 0;
    for (const MonthCosts& m : c.months)
        expected += totalOf(m.costs);
    EXPECT_FLOAT_EQ(everything, expected) << "every entry is counted once";
}

// The case names hold spaces and colons, which gtest does not accept in test names, so each
// instance is named by its index, Log0 to Log7.
INSTANTIATE_TEST_SUITE_P(SmallLogs, LogCaseTest, ::testing::ValuesIn(Cases),
                         [](const testing::TestParamInfo<LogCase>& info) {
                             return "Log" + std::to_string(info.index);
                         });

TEST(TrendsTest, UnitsConvertWithTheExactFactors) {
    // 1.609344 km per mile and 3.785411784 litres per US gallon are exact by definition, so these
    // two are compared exactly.
    EXPECT_EQ(kilometresOf(1), 1.609344);
    EXPECT_EQ(litresOf(1), 3.785411784);
    EXPECT_DOUBLE_EQ(kilometresOf(100), 160.9344);
    // 25 mpg is 25 × 1.609344 / 3.785411784 ≈ 10.6286 km per litre, and 100 divided by that is ≈
    // 9.4086 litres per 100 km.
    EXPECT_NEAR(litresPer100KmOf(25), 9.4085833, 1e-7);
    EXPECT_NEAR(kilometresPerLitreOf(25), 10.6285927, 1e-7);
    EXPECT_DOUBLE_EQ(litresPer100KmOf(30) * kilometresPerLitreOf(30), 100.0);
    EXPECT_DOUBLE_EQ(perKilometreOf(1.609344), 1.0);
    // Each name maps back to its units; an unknown name gives none instead of a default.
    for (const Units units : {Units::US, Units::Metric})
        EXPECT_EQ(unitsNamed(unitsName(units)), units);
    EXPECT_EQ(unitsNamed(u"imperial"), std::nullopt);
}

TEST(TrendsTest, AYearsFillsAndItsChartPoints) {
    // Here log order and odometer order agree, so series index 2 is the undated fill at 1500 and
    // index 4 is the February fill at 1900.
    const QByteArray log = logOf({{"12/28/98", 10, 1, 1000},
                                  {"01/03/03", 10, 1, 1200},
                                  {"", 10, 1, 1500},
                                  {"03/01/03", 10, 1, 1800},
                                  {"02/01/03", 5, 1, 1900}});
    const EconomySeries series = economyOf(log);
    EXPECT_EQ(fillsOf(series, 1998), (std::vector<std::size_t>{0}));
    EXPECT_EQ(fillsOf(series, 2003), (std::vector<std::size_t>{1, 3, 4}));
    // nullopt selects the undated fills only.
    EXPECT_EQ(fillsOf(series, std::nullopt), (std::vector<std::size_t>{2}));
    EXPECT_TRUE(fillsOf(series, 2004).empty());

    // Economy of each fill: (1200 - 1000) / 10 = 20, (1800 - 1500) / 10 = 30, (1900 - 1800) / 5 =
    // 20. The undated fill at 1500 still starts March's distance, though it is not in the year's
    // list. With a limit of 10, above the three fills, each fill stays its own point.
    const std::vector<EconomyPoint> each = economyPoints(series, fillsOf(series, 2003), 10);
    ASSERT_EQ(each.size(), 3u);
    EXPECT_EQ(each[0].date, QDate(2003, 1, 3));
    EXPECT_FLOAT_EQ(each[0].economy_mpg, 20);
    EXPECT_EQ(each[1].date, QDate(2003, 2, 1)) << "points run in date order";
    EXPECT_FLOAT_EQ(each[1].economy_mpg, 20);
    EXPECT_FLOAT_EQ(each[2].economy_mpg, 30);

    // A limit of 1 folds all three fills into one point: (200 + 300 + 100) / (10 + 10 + 5) = 24,
    // dated by its latest fill.
    const std::vector<EconomyPoint> one = economyPoints(series, fillsOf(series, 2003), 1);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_FLOAT_EQ(one[0].economy_mpg, 600.0f / 25) << "a group is its distance over its fuel";
    EXPECT_EQ(one[0].date, QDate(2003, 3, 1));
}

class TrendsFileTest : public test::WorkingFolderTest {};

TEST_F(TrendsFileTest, AServiceFileIsReadInOnePassAndAPartEntryCountsAsTheSummaryCountsIt) {
    QByteArray log = logOf({{"01/10/98", 10, 1, 1000}, {"01/20/98", 10, 1, 1250}});
    // Two whole entries followed by the first 51 bytes of a third. Only the whole entries become
    // fills, and January's fuel is 10 + 10 = 20.
    writeFile(QStringLiteral("car.dat"), log + log.left(51));
    const Trends trends = readTrends(QStringLiteral("CAR"));
    ASSERT_TRUE(trends.status.ok()) << trends.status.error.toStdString();
    ASSERT_EQ(trends.economy.fills.size(), 2u) << "153 bytes hold two entries";
    EXPECT_FLOAT_EQ(trends.costs.years.at(0).months[0][FuelCost], 20);

    // One byte more of the partial entry is enough for it to be read as a third fill.
    writeFile(QStringLiteral("car.dat"), log + log.left(52));
    EXPECT_EQ(readTrends(QStringLiteral("CAR")).economy.fills.size(), 3u)
        << "a third entry cut short after its date and gallons is still a fill";

    // A vehicle with no service file reads as an ok status with empty results, not as an error.
    const Trends none = readTrends(QStringLiteral("NEW"));
    EXPECT_TRUE(none.status.ok());
    EXPECT_TRUE(none.economy.fills.empty());
    EXPECT_TRUE(none.costs.years.empty());
    EXPECT_EQ(files::freeFile(), 1) << "no file is left open";
}

TEST_F(TrendsFileTest, TheEconomyReadAloneIsTheSameSeriesWithNoCosts) {
    // The third entry is undated with a blank odometer, so both reads must agree on a fill that
    // has no distance.
    writeFile(QStringLiteral("car.dat"),
              logOf({{"01/10/98", 10, 1, 1000}, {"01/20/98", 10, 1, 1250}, {"", 5, 2, 0}}));
    const QString path = QDir::current().filePath(QStringLiteral("car.dat"));
    const Trends all = readTrendsOfFile(path);
    // EconomyOnly skips summing the costs; fills, notes, economies and the average must still
    // match the full read one by one.
    const Trends economy = readTrendsOfFile(path, {}, {}, TrendParts::EconomyOnly);
    ASSERT_TRUE(economy.status.ok()) << economy.status.error.toStdString();
    ASSERT_EQ(economy.economy.fills.size(), all.economy.fills.size());
    for (std::size_t i = 0; i < all.economy.fills.size(); ++i) {
        EXPECT_EQ(economy.economy.fills[i].entryNumber, all.economy.fills[i].entryNumber);
        EXPECT_EQ(economy.economy.fills[i].note, all.economy.fills[i].note);
        EXPECT_EQ(economy.economy.fills[i].economy_mpg(), all.economy.fills[i].economy_mpg());
    }
    EXPECT_EQ(economy.economy.averageEconomy_mpg, all.economy.averageEconomy_mpg);
    EXPECT_FALSE(all.costs.years.empty());
    EXPECT_TRUE(economy.costs.years.empty()) << "the costs are not summed";
    EXPECT_EQ(economy.costs.undatedEntries, 0);
}

} // namespace
} // namespace vantrel
