/*
 * Checks how fill marks change the fuel economy series. Each hand-worked case in MarkedCases gives
 * a list of entries, the Partial, Missed or Full marks given by entry number, and the rows and
 * counted totals that economyOf should return. The same cases are also run through an
 * EconomyCollector fed a few entries at a time with marks given late, and through FillOrderCheck;
 * each must agree with the series made over the whole log. Further tests cover note texts and row
 * cells, a year's figures and chart points, and a reference model, plainSeriesOf, that unmarked or
 * Full-marked logs must match to the bit. The last test passes marks to readTrends for a file on
 * disk.
 */
#include "SmallLog.h"
#include "records/FillMark.h"
#include "records/ServiceDate.h"
#include "records/WorkingFolder.h"
#include "trends/FuelEconomy.h"
#include "trends/TrendText.h"
#include "trends/Trends.h"
#include "trends/YearView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <iterator>
#include <limits>
#include <optional>
#include <vector>

namespace vantrel {
namespace {

using test::Entry;
using test::logOf;

// Short name for an absent figure in the expected rows of fills that have no economy.
constexpr std::optional<float> None = std::nullopt;

constexpr FillMark Partial = FillMark::Partial, Missed = FillMark::Missed, Full = FillMark::Full;

// A row of the economy table as worked out by hand: the distance, the fuel used over it and its
// cost only for a counted fill.
struct MarkedRow {
    // 1-based number of the entry in the log, as used by the marks and compared with
    // Fill::entryNumber.
    qint64 entry;
    FillNote note;
    // Either all three are set, for a counted fill, or none are; the test checks whether an
    // economy is present against distance alone.
    std::optional<float> distance, usedFuel, usedCost;
};

struct MarkedCase {
    const char* name;
    std::vector<Entry> entries;
    FillMarks marks;
    // Expected rows in the series' order: fills without a reading first, then by odometer reading,
    // not by entry number.
    std::vector<MarkedRow> fills;
    // Totals over counted fills only; the test expects the average economy to be their quotient.
    float countedDistance, countedFuel;
};

// Expected row for a fill that is listed with a note but has no distance, fuel used or economy.
MarkedRow shown(qint64 entry, FillNote note) {
    return {entry, note, None, None, None};
}

// Expected row for a counted fill; the test derives the expected MPG and cost per mile from these
// three figures.
MarkedRow counted(qint64 entry, float distance, float fuel, float cost) {
    return {entry, FillNote::Counted, distance, fuel, cost};
}

constexpr FillNote First = FillNote::First, NotAbove = FillNote::OdometerNotAbove,
                   Blank = FillNote::BlankOdometer, PartialFill = FillNote::Partial,
                   MissedFill = FillNote::MissedBefore;

// Each entry is {date, gallons, price per gallon, odometer}. In the first case the partial's 4
// gallons at 2 cost 8, so entry 3 is counted over 1300 - 1000 = 300 miles with 4 + 6 = 10 gallons
// costing 8 + 6 = 14. In the out-of-order case, rows follow the reading, so entry 1 at 1300 takes
// entry 3's partial 5 gallons at 2, giving 15 gallons and a cost of 25. In the second case, entry
// 3 is marked twice and the expected row is the first mark's.
const MarkedCase MarkedCases[] = {
    {"a partial then a full fill",
     {{"01/01/98", 10, 1, 1000}, {"01/05/98", 4, 2, 1100}, {"01/10/98", 6, 1, 1300}},
     {{2, Partial}},
     {shown(1, First), shown(2, PartialFill), counted(3, 300, 10, 14)},
     300,
     10},
    {"two partials then a full fill, the marks given in any order and one twice",
     {{"01/01/98", 10, 1, 1000},
      {"01/05/98", 3, 1, 1100},
      {"01/07/98", 3, 1, 1200},
      {"01/10/98", 4, 1, 1400}},
     {{3, Partial}, {2, Partial}, {3, Missed}},
     {shown(1, First), shown(2, PartialFill), shown(3, PartialFill), counted(4, 400, 10, 10)},
     400,
     10},
    {"a missed fill: no economy, and the distance before it is not counted",
     {{"01/01/98", 10, 1, 1000},
      {"01/05/98", 10, 1, 1300},
      {"01/09/98", 12, 1, 1700},
      {"01/12/98", 10, 1, 2000}},
     {{3, Missed}},
     {shown(1, First), counted(2, 300, 10, 10), shown(3, MissedFill), counted(4, 300, 10, 10)},
     600,
     20},
    {"a missed fill after partials drops their fuel",
     {{"01/01/98", 10, 1, 1000},
      {"01/03/98", 5, 1, 1100},
      {"01/05/98", 5, 1, 1200},
      {"01/09/98", 10, 1, 1500},
      {"01/12/98", 12, 1, 1800}},
     {{2, Partial}, {3, Partial}, {4, Missed}},
     {shown(1, First), shown(2, PartialFill), shown(3, PartialFill), shown(4, MissedFill),
      counted(5, 300, 12, 12)},
     300,
     12},
    {"a partial as the last fill is not counted",
     {{"01/01/98", 10, 1, 1000}, {"01/05/98", 10, 1, 1250}, {"01/09/98", 5, 1, 1400}},
     {{3, Partial}},
     {shown(1, First), counted(2, 250, 10, 10), shown(3, PartialFill)},
     250,
     10},
    {"a partial before the first full fill is not counted",
     {{"01/01/98", 5, 1, 900}, {"01/05/98", 10, 1, 1000}, {"01/09/98", 10, 1, 1300}},
     {{1, Partial}},
     {shown(1, PartialFill), shown(2, First), counted(3, 300, 10, 10)},
     300,
     10},
    {"a missed fill first starts the distance",
     {{"01/01/98", 10, 1, 1000}, {"01/05/98", 10, 1, 1300}},
     {{1, Missed}},
     {shown(1, MissedFill), counted(2, 300, 10, 10)},
     300,
     10},
    {"marks of entries that are no fill, or no entry, are passed over",
     {{"01/01/98", 10, 1, 1000}, {"01/05/98", 0, 0, 1100, 4, 2.5f}, {"01/09/98", 10, 1, 1300}},
     {{0, Missed}, {-4, Partial}, {2, Partial}, {4, Missed}, {7, Partial}},
     {shown(1, First), counted(3, 300, 10, 10)},
     300,
     10},
    {"marked fills without a reading are left out as any fill without one",
     {{"01/01/98", 10, 1, 1000},
      {"01/03/98", 4, 1, 0},
      {"01/05/98", 10, 1, 1300},
      {"01/07/98", 6, 1, 0},
      {"01/09/98", 10, 1, 1500}},
     {{2, Partial}, {4, Missed}},
     {shown(2, Blank), shown(4, Blank), shown(1, First), counted(3, 300, 10, 10),
      counted(5, 200, 10, 10)},
     500,
     20},
    {"entered out of odometer order: the marks stay with their entries",
     {{"01/09/98", 10, 1.5f, 1300}, {"01/01/98", 10, 1, 1000}, {"01/05/98", 5, 2, 1100}},
     {{3, Partial}},
     {shown(2, First), shown(3, PartialFill), counted(1, 300, 15, 25)},
     300,
     15},
    {"equal readings: a partial and a full fill at one stop",
     {{"01/01/98", 10, 1, 800},
      {"01/05/98", 5, 1, 1000},
      {"01/05/98", 5, 1, 1000},
      {"01/05/98", 3, 1, 1000},
      {"01/09/98", 10, 1, 1250}},
     {{2, Partial}},
     {shown(1, First), shown(2, PartialFill), counted(3, 200, 10, 10), shown(4, NotAbove),
      counted(5, 250, 10, 10)},
     450,
     20},
    {"equal readings: a partial at the full fill's reading goes with the next",
     {{"01/01/98", 10, 1, 1000}, {"01/01/98", 2, 1, 1000}, {"01/09/98", 10, 1, 1300}},
     {{2, Partial}},
     {shown(1, First), shown(2, PartialFill), counted(3, 300, 12, 12)},
     300,
     12},
    {"equal readings: a missed fill at the reading before still starts again",
     {{"01/01/98", 10, 1, 1000},
      {"01/02/98", 4, 1, 1100},
      {"01/03/98", 10, 1, 1100},
      {"01/09/98", 10, 1, 1400}},
     {{2, Partial}, {3, Missed}},
     {shown(1, First), shown(2, PartialFill), shown(3, MissedFill), counted(4, 300, 10, 10)},
     300,
     10},
};

// Lets gtest print a case by its name in failure messages instead of dumping its bytes.
void PrintTo(const MarkedCase& c, std::ostream* out) {
    *out << c.name;
}

class MarkedLogTest : public ::testing::TestWithParam<MarkedCase> {};

TEST_P(MarkedLogTest, EconomyPerFillAndTheLifetimeAverage) {
    const MarkedCase& c = GetParam();
    const EconomySeries series = economyOf(logOf(c.entries), c.marks);
    // Column of the MPG cell in a US row; that cell is expected to be empty exactly when the fill
    // has no economy.
    const int mpgColumn = int(fillHeadings(Units::US).indexOf(QStringLiteral("MPG")));
    ASSERT_EQ(series.fills.size(), c.fills.size());
    for (std::size_t i = 0; i < c.fills.size(); ++i) {
        const Fill& got = series.fills[i];
        const MarkedRow& want = c.fills[i];
        SCOPED_TRACE(testing::Message() << "row " << i);
        EXPECT_EQ(got.entryNumber, want.entry);
        EXPECT_EQ(got.note, want.note);
        // Stops at this row if presence differs, because the dereferences below would otherwise
        // read empty optionals.
        ASSERT_EQ(got.economy_mpg().has_value(), want.distance.has_value());
        ASSERT_EQ(got.usedFuel_gallons().has_value(), want.distance.has_value());
        EXPECT_EQ(fillCellText(got, mpgColumn, Units::US).isEmpty(), !want.distance)
            << "a fill without an economy shows none";
        if (!want.distance)
            continue;
        EXPECT_FLOAT_EQ(*got.distance_miles(), *want.distance);
        EXPECT_FLOAT_EQ(*got.usedFuel_gallons(), *want.usedFuel);
        EXPECT_FLOAT_EQ(*got.usedFuelCost(), *want.usedCost);
        // Economy and cost per mile are checked as quotients of the expected distance, fuel and
        // cost, so a case lists only those three figures.
        EXPECT_FLOAT_EQ(*got.economy_mpg(), *want.distance / *want.usedFuel);
        EXPECT_FLOAT_EQ(*got.fuelCostPerMile(), *want.usedCost / *want.distance);
    }
    EXPECT_FLOAT_EQ(series.countedDistance_miles, c.countedDistance);
    EXPECT_FLOAT_EQ(series.countedFuel_gallons, c.countedFuel);
    ASSERT_TRUE(series.averageEconomy_mpg);
    // The lifetime average is the counted distance over the counted fuel, not an average of the
    // per-fill economies.
    EXPECT_FLOAT_EQ(*series.averageEconomy_mpg, c.countedDistance / c.countedFuel);
}

// A collector made before the log's last entries were appended, and given their marks as they
// come, places and counts the fills as one made over the whole log.
TEST_P(MarkedLogTest, MarksOfEntriesAppendedLaterCountAsThoseGivenAtFirst) {
    const MarkedCase& c = GetParam();
    const QByteArray log = logOf(c.entries);
    // The log holds whole records only, so its size divided by the record length is the entry
    // count.
    const qint64 count = log.size() / ServiceRecordLength;
    FillMarks marks = c.marks;
    // A stable sort by entry number keeps two marks for one entry, as in the second case, in the
    // order they were given, so giving them late does not reorder them.
    std::ranges::stable_sort(marks, {}, &EntryMark::entryNumber);
    const EconomySeries whole = economyOf(log, c.marks);
    // made runs from 0, where every entry and mark arrives late, up to count, where all of them
    // arrive before the collector is built.
    for (qint64 made = 0; made <= count; ++made) {
        SCOPED_TRACE(testing::Message() << "made after entry " << made);
        FillMarks given;
        // Only marks of entries already added go to the constructor; each remaining mark is given
        // by addMark just before its entry.
        std::ranges::copy_if(marks, std::back_inserter(given),
                             [made](const EntryMark& mark) { return mark.entryNumber <= made; });
        EconomyCollector collector(given);
        collector.add(log.constData(), made);
        for (qint64 next = made + 1; next <= count; ++next) {
            for (const EntryMark& mark : marks)
                if (mark.entryNumber == next)
                    collector.addMark(mark);
            // Entry numbers start at 1, so entry next begins (next - 1) records into the log.
            collector.add(log.constData() + (next - 1) * ServiceRecordLength, 1);
        }
        const EconomySeries series = std::move(collector).finish();
        ASSERT_EQ(series.fills.size(), whole.fills.size());
        for (std::size_t i = 0; i < series.fills.size(); ++i) {
            EXPECT_EQ(series.fills[i].entryNumber, whole.fills[i].entryNumber);
            EXPECT_EQ(series.fills[i].note, whole.fills[i].note);
            // Each row must match the whole-log series in entry, note and economy.
            EXPECT_EQ(series.fills[i].economy_mpg(), whole.fills[i].economy_mpg());
        }
        EXPECT_EQ(series.averageEconomy_mpg, whole.averageEconomy_mpg);
    }
}

// A log whose fills come in odometer order is told apart by its entries alone, read whole or in
// parts checked apart and put together, and its fills, taken as they are placed a block at a
// time, are those of the whole series; a log out of order is found so by the collector too,
// which then holds its fills for sorting.
TEST_P(MarkedLogTest, AnInOrderLogIsPlacedAsItIsRead) {
    const MarkedCase& c = GetParam();
    const QByteArray log = logOf(c.entries);
    const qint64 count = log.size() / ServiceRecordLength;
    const EconomySeries whole = economyOf(log, c.marks);
    // The expected answer of every order check below; blank readings come first in the series, so
    // a blank fill that is not the first entry makes the log out of order.
    const bool sorted = std::ranges::is_sorted(
        whole.fills, {}, [](const Fill& fill) { return qint64(fill.entryNumber); });
    // Every block size from one entry up to the whole log is tried; the last block is shorter when
    // count is not a multiple of the block size.
    for (qint64 block = 1; block <= count; ++block) {
        SCOPED_TRACE(testing::Message() << "blocks of " << block);
        FillOrderCheck order, parted;
        EconomyCollector collector(c.marks);
        std::vector<Fill> placed;
        for (qint64 first = 0; first < count; first += block) {
            const char* entries = log.constData() + first * ServiceRecordLength;
            order.add(entries, std::min(block, count - first));
            FillOrderCheck part;
            part.add(entries, std::min(block, count - first));
            // parted joins checks made on each block alone, and they must agree with a single
            // check fed the blocks in turn.
            parted.append(part);
            collector.add(entries, std::min(block, count - first));
            // Fills are taken only while the collector still finds the log in order; placed() is
            // read before forgetPlaced on every block, and the copies are then compared with the
            // whole series.
            if (collector.inOrder())
                std::ranges::copy(collector.placed(), std::back_inserter(placed));
            collector.forgetPlaced();
        }
        EXPECT_EQ(order.inOrder(), sorted);
        EXPECT_EQ(parted.inOrder(), sorted) << "the blocks checked apart";
        EXPECT_EQ(collector.inOrder(), sorted);
        if (!sorted)
            continue;
        ASSERT_EQ(placed.size(), whole.fills.size());
        for (std::size_t i = 0; i < placed.size(); ++i) {
            EXPECT_EQ(placed[i].entryNumber, whole.fills[i].entryNumber);
            EXPECT_EQ(placed[i].note, whole.fills[i].note);
            EXPECT_EQ(placed[i].economy_mpg(), whole.fills[i].economy_mpg());
            EXPECT_EQ(placed[i].usedFuelCost(), whole.fills[i].usedFuelCost());
        }
        const EconomySeries rest = std::move(collector).finish();
        // With every fill placed and forgotten, finish returns no fills yet still gives the whole
        // log's average, so the totals outlive forgetPlaced.
        EXPECT_TRUE(rest.fills.empty());
        EXPECT_EQ(rest.averageEconomy_mpg, whole.averageEconomy_mpg);
    }
}

INSTANTIATE_TEST_SUITE_P(SmallLogs, MarkedLogTest, ::testing::ValuesIn(MarkedCases),
                         [](const testing::TestParamInfo<MarkedCase>& info) {
                             // gtest parameter names may hold only letters, digits and
                             // underscores, so cases are named by index; PrintTo shows the
                             // readable name.
                             return "Log" + std::to_string(info.index);
                         });

TEST(FillMarksTest, EachNoteHasItsText) {
    // Entry 2 repeats entry 1's reading, entry 3 has none, entry 4 is marked partial and entry 6
    // missed, so every note appears once.
    const QByteArray log = logOf({{"01/01/98", 10, 1, 1000},
                                  {"01/03/98", 10, 1, 1000},
                                  {"01/04/98", 4, 1, 0},
                                  {"01/05/98", 5, 1, 1100},
                                  {"01/09/98", 10, 1, 1300},
                                  {"01/12/98", 10, 1, 1600}});
    const EconomySeries series = economyOf(log, {{4, Partial}, {6, Missed}});
    // Expected notes in series order: the blank entry 3 first, then by reading; entry 5 is a
    // counted fill and has no note.
    const struct {
        qint64 entry;
        const char* text;
    } notes[] = {
        {3, "no odometer reading: left out"},
        {1, "first fill"},
        {2, "odometer not above the fill before: left out"},
        {4, "partial fill"},
        {5, ""},
        {6, "missed fill before this one: starts again"},
    };
    ASSERT_EQ(series.fills.size(), std::size(notes));
    // The note texts are the same in both unit systems.
    for (const Units units : {Units::US, Units::Metric}) {
        const int noteColumn = int(fillHeadings(units).indexOf(QStringLiteral("Note")));
        for (std::size_t i = 0; i < std::size(notes); ++i) {
            EXPECT_EQ(series.fills[i].entryNumber, notes[i].entry);
            EXPECT_EQ(fillCellText(series.fills[i], noteColumn, units),
                      QString::fromLatin1(notes[i].text));
        }
    }
    // series.fills[3] is entry 4; its row keeps its own 5 gallons and $5.00 but leaves distance,
    // economy and cost per mile empty.
    const QStringList partial = fillRowTexts(series.fills[3], Units::US);
    EXPECT_EQ(partial, (QStringList{"01/05/1998", "4", "1100.0", "", "5.00", "", "$5.00", "",
                                    "partial fill"}))
        << "a partial fill shows its own fuel and cost";
    // Entry 5 shows its own 10 gallons, but 300 miles from 1000 over 5 + 10 gallons gives 20.0
    // MPG, and $15 over 300 miles gives $0.050.
    EXPECT_EQ(fillRowTexts(series.fills[4], Units::US),
              (QStringList{"01/09/1998", "5", "1300.0", "300.0", "10.00", "20.0", "$10.00",
                           "$0.050", ""}))
        << "the full fill after it, with the partial fill's fuel and cost";
}

TEST(FillMarksTest, AYearsFiguresAndChartCountTheFuelUsed) {
    // Entry 2 (1998) is partial at 5 gallons costing 10, so entry 3 (1999) counts 300 miles over
    // 10 gallons and entry 4 adds 200 over 10; the partial entry 5 comes last and is not counted,
    // giving 500 / 20 = 25.
    const QByteArray log = logOf({{"12/01/98", 10, 1, 1000},
                                  {"12/20/98", 5, 2, 1150},
                                  {"01/05/99", 5, 1, 1300},
                                  {"01/20/99", 10, 1, 1500},
                                  {"02/01/99", 4, 1, 1600}});
    const EconomySeries series = economyOf(log, {{2, Partial}, {5, Partial}});
    ASSERT_TRUE(series.averageEconomy_mpg);
    EXPECT_FLOAT_EQ(*series.averageEconomy_mpg, 500.0f / 20) << "the last partial is not counted";

    // Looks up one figure's text by label among the year's figures; it returns ? when the label is
    // absent, so a missing figure fails differently from an empty one.
    const auto figure = [&](int year, const char* label) {
        for (const FigureText& each :
             figureTexts(PeriodTotals{}, series, fillsOf(series, year), Units::US)) {
            if (qstrcmp(each.label, label) == 0)
                return each.text;
        }
        return QStringLiteral("?");
    };
    EXPECT_EQ(figure(1999, "lblDistance"), QStringLiteral("500.0 mi"));
    EXPECT_EQ(figure(1999, "lblEconomy"), QStringLiteral("25.0 MPG"))
        << "the partial of 1998 goes with the full fill of 1999";
    // The counted costs, 15 for entry 3 including the partial's 10 and 10 for entry 4, give 25 /
    // 500 = $0.050.
    EXPECT_EQ(figure(1999, "lblCostPerDistance"), QStringLiteral("$0.050"));
    // 1998 holds only the first fill and the partial, so it has no counted figures and shows empty
    // text.
    EXPECT_EQ(figure(1998, "lblDistance"), QString());
    EXPECT_EQ(figure(1998, "lblEconomy"), QString());

    // With a last argument of 10, each counted fill is its own point, 300 / 10 and 200 / 10; with
    // 1, the two give a single point at the year's 25.
    const std::vector<EconomyPoint> each = economyPoints(series, fillsOf(series, 1999), 10);
    ASSERT_EQ(each.size(), 2u);
    EXPECT_FLOAT_EQ(each[0].economy_mpg, 30);
    EXPECT_FLOAT_EQ(each[1].economy_mpg, 20);
    const std::vector<EconomyPoint> one = economyPoints(series, fillsOf(series, 1999), 1);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_FLOAT_EQ(one[0].economy_mpg, 25);
}

// The series as it was before fills had marks: in odometer order, every fill with a reading
// above the one before counted over its own fuel.
struct PlainFill {
    qint64 entry;
    float odometer, fuel, cost;
    QDate date;
    FillNote note;
    // Set only for counted fills and left at 0 otherwise.
    float distance = 0;
};

struct PlainSeries {
    std::vector<PlainFill> fills;
    // Totals over counted fills, added in sorted order.
    float distance = 0, fuel = 0;
};

// Builds the expected series: skips entries without positive gallons, sorts by reading with blank
// readings first, then marks each fill as first, not above or counted against the previous
// reading.
PlainSeries plainSeriesOf(const std::vector<Entry>& entries) {
    PlainSeries series;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        // NaN and -0 gallons are skipped too, since neither compares greater than 0.
        if (!(e.gallons > 0))
            continue;
        // NaN fails the > 0 test and infinities fail isfinite, so both count as blank.
        const bool blank = !(e.odometer > 0) || !std::isfinite(e.odometer);
        // Cost is gallons times price in float; an unreadable date becomes a null QDate.
        series.fills.push_back({qint64(i + 1), e.odometer, e.gallons, e.gallons * e.price,
                                serviceDateOf(QString::fromLatin1(e.date)).value_or(QDate()),
                                blank ? Blank : FillNote::Counted});
    }
    const auto order = [](const PlainFill& f) {
        // Blank fills sort first under -infinity, which also keeps NaN readings out of the sort
        // key; stable_sort keeps equal readings in entry order.
        return f.note == Blank ? -std::numeric_limits<float>::infinity() : f.odometer;
    };
    std::ranges::stable_sort(series.fills, {}, order);
    std::optional<float> previous;
    for (PlainFill& fill : series.fills) {
        if (fill.note == Blank)
            continue;
        // The first fill with a reading starts the distance and has no economy.
        if (!previous) {
            fill.note = First;
        } else if (!(fill.odometer > *previous)) {
            fill.note = NotAbove;
        } else {
            fill.distance = fill.odometer - *previous;
            series.distance += fill.distance;
            series.fuel += fill.fuel;
        }
        // Also updated for not-above fills, which leaves it unchanged because their reading equals
        // it.
        previous = fill.odometer;
    }
    return series;
}

// Compares bit patterns, so unlike EXPECT_FLOAT_EQ it allows no rounding difference and tells -0
// from 0.
bool sameBits(float a, float b) {
    return std::bit_cast<quint32>(a) == std::bit_cast<quint32>(b);
}

// A log with every kind of fill: out of order, equal and missing readings, damaged figures,
// undated entries and entries that are no fill.
std::vector<Entry> variedLog() {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // The hand-written entries cover zero, negative, NaN and infinite gallons, readings and
    // prices, unreadable dates and an entry with no fuel.
    std::vector<Entry> entries = {
        {"01/01/70", 10.5f, 1.19f, 1000},
        {"12/31/69", 9.25f, -0.0f, 1210.7f},
        {"", 8, 1.05f, 1400},
        {"02/30/98", 7.125f, 1.3f, 1400},
        {"03/01/98", 11, nan, 1650.2f},
        {"03/05/98", 0, 0, 1700, 5, 2.5f},
        {"03/09/98", 6.5f, 1.4f, 0},
        {"03/10/98", 12, 1.2f, 1320},
        {"03/15/98", 10, 1.25f, nan},
        {"03/20/98", 9, 1.1f, 1900.5f},
        {"03/21/98", inf, 1.1f, 2100},
        {"03/22/98", 10, inf, 2300},
        {"03/23/98", 0.01f, 2.5f, 2300.1f},
        {"03/24/98", -3, 1, 2400},
        {"03/25/98", 10, 1.3f, -5},
        {"03/26/98", 10, 1.3f, 1e30f},
    };
    // i * 7919 % 1000 takes a distinct value for each i below 1000, so the generated readings
    // arrive in scattered order; every 11th lacks the 0.3 offset and every 17th has a zero
    // reading.
    for (int i = 0; i < 400; ++i) {
        const float odometer = 3000 + float((i * 7919) % 1000) * 13.7f + (i % 11 == 0 ? 0 : 0.3f);
        entries.push_back({i % 3 ? "06/15/03" : "11/02/99", 5 + float(i % 9) * 1.37f,
                           0.9f + float(i % 5) * 0.11f, i % 17 == 0 ? 0 : odometer});
    }
    return entries;
}

TEST(FillMarksTest, WithoutMarksEveryFigureIsThatOfFullFillsToTheBit) {
    const std::vector<Entry> entries = variedLog();
    const QByteArray log = logOf(entries);
    const PlainSeries plain = plainSeriesOf(entries);
    // Marks that must change nothing: Partial or Missed on entries without positive gallons, which
    // are not fills, and Full on every third fill.
    FillMarks marksOfNoFill, fullMarks;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const qint64 entry = qint64(i + 1);
        if (!(entries[i].gallons > 0))
            marksOfNoFill.push_back({entry, i % 2 ? Partial : Missed});
        else if (i % 3 == 0)
            fullMarks.push_back({entry, Full});
    }
    // An empty set here would make its pass only repeat the unmarked one.
    ASSERT_FALSE(marksOfNoFill.empty());
    ASSERT_FALSE(fullMarks.empty());

    const EconomySeries unmarked = economyOf(log);
    // Each mark set must reproduce the reference model to the bit, and also the row texts of the
    // unmarked series.
    for (const FillMarks& marks : {FillMarks{}, marksOfNoFill, fullMarks}) {
        const EconomySeries series = economyOf(log, marks);
        SCOPED_TRACE(testing::Message() << marks.size() << " marks");
        ASSERT_EQ(series.fills.size(), plain.fills.size());
        for (std::size_t i = 0; i < plain.fills.size(); ++i) {
            const Fill& got = series.fills[i];
            const PlainFill& want = plain.fills[i];
            SCOPED_TRACE(testing::Message() << "row " << i << ", entry " << want.entry);
            ASSERT_EQ(got.entryNumber, want.entry);
            EXPECT_EQ(got.note, want.note);
            EXPECT_TRUE(sameBits(got.odometer_miles, want.odometer));
            EXPECT_TRUE(sameBits(got.fuel_gallons, want.fuel));
            EXPECT_TRUE(sameBits(got.fuelCost, want.cost));
            EXPECT_EQ(got.date(), want.date);
            // Only fills the model counts may have an economy, so the dereferences below are
            // guarded.
            ASSERT_EQ(got.economy_mpg().has_value(), want.note == FillNote::Counted);
            if (got.economy_mpg()) {
                EXPECT_TRUE(sameBits(*got.distance_miles(), want.distance));
                EXPECT_TRUE(sameBits(*got.usedFuel_gallons(), want.fuel));
                EXPECT_TRUE(sameBits(*got.usedFuelCost(), want.cost));
                EXPECT_TRUE(sameBits(*got.economy_mpg(), want.distance / want.fuel));
                EXPECT_TRUE(sameBits(*got.fuelCostPerMile(), want.cost / want.distance));
            }
            for (const Units units : {Units::US, Units::Metric})
                EXPECT_EQ(fillRowTexts(got, units), fillRowTexts(unmarked.fills[i], units));
        }
        EXPECT_TRUE(sameBits(series.countedDistance_miles, plain.distance));
        EXPECT_TRUE(sameBits(series.countedFuel_gallons, plain.fuel));
        ASSERT_TRUE(series.averageEconomy_mpg);
        EXPECT_TRUE(sameBits(*series.averageEconomy_mpg, plain.distance / plain.fuel));
    }
}

class FillMarksFileTest : public test::WorkingFolderTest {};

TEST_F(FillMarksFileTest, TheTrendsOfAServiceFileTakeTheMarksOfItsEntries) {
    // Entry 2, costing 5, is the one marked partial below.
    writeFile(
        QStringLiteral("car.dat"),
        logOf({{"01/01/98", 10, 1, 1000}, {"01/05/98", 5, 1, 1150}, {"01/09/98", 10, 1, 1300}}));
    // The file written as car.dat is read under the name CAR; unmarked, entry 3 is counted over
    // 1300 - 1150 = 150 miles on 10 gallons.
    const Trends plain = readTrends(QStringLiteral("CAR"));
    ASSERT_TRUE(plain.status.ok());
    ASSERT_EQ(plain.economy.fills.size(), 3u);
    ASSERT_TRUE(plain.economy.fills[2].economy_mpg());
    EXPECT_FLOAT_EQ(*plain.economy.fills[2].economy_mpg(), 150.0f / 10);

    // Marked partial, entry 2's fuel joins entry 3's: 300 miles from 1000 over 5 + 10 gallons
    // gives 20 MPG, for both the fill and the average.
    const Trends marked = readTrends(QStringLiteral("CAR"), {{2, Partial}});
    ASSERT_TRUE(marked.status.ok());
    ASSERT_EQ(marked.economy.fills.size(), 3u);
    EXPECT_EQ(marked.economy.fills[1].note, FillNote::Partial);
    ASSERT_TRUE(marked.economy.averageEconomy_mpg);
    EXPECT_FLOAT_EQ(*marked.economy.averageEconomy_mpg, 300.0f / 15);
    ASSERT_TRUE(marked.economy.fills[2].economy_mpg());
    EXPECT_FLOAT_EQ(*marked.economy.fills[2].economy_mpg(), 300.0f / 15);
    // All three fills fall in January 1998 at a price of 1, so the fuel cost is 10 + 5 + 10 = 25
    // whether or not entries are marked.
    EXPECT_FLOAT_EQ(marked.costs.years.at(0).months[0][FuelCost], 25)
        << "the costs are the same whatever the marks";
}

} // namespace
} // namespace vantrel
