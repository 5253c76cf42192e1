// The rows of `vantrel-cli economy`, made byte by byte, against the texts of the table of fills
// as every window writes them.

#include "CliTest.h"

#include "cli/EconomyOutput.h"
#include "cli/EconomyRows.h"
#include "cli/FixedText.h"
#include "cli/Table.h"
#include "interchange/CsvField.h"
#include "records/NumberText.h"
#include "trends/TrendText.h"
#include "trends/Trends.h"

#include <QBuffer>

#include <cmath>
#include <limits>
#include <random>

namespace vantrel::test {
namespace {

// Returns the text cli::writeFixed puts in a stack buffer of cli::LongestFixed chars; the length
// is the returned end pointer minus the buffer's start.
QString fixedText(double value, int decimals, bool single) {
    char text[cli::LongestFixed];
    return QString::fromLatin1(text, cli::writeFixed(text, value, decimals, single) - text);
}

// Indexed by the count of decimals, 0 to 3: each pattern has that many digits after its point.
const char16_t* const Patterns[] = {u"#######0", u"#######0.0", u"####0.00", u"##0.000"};

QString expectedText(double value, int decimals, bool single) {
    // The reference text: a single is rounded to float and written by formatSingle, a double by
    // formatPattern, with the pattern for the same decimals.
    return single ? formatSingle(float(value), Patterns[decimals])
                  : formatPattern(value, Patterns[decimals]);
}

// Halves at each decimal, their neighbours a unit of the last digit away, negatives rounding to
// zero, the largest values and those past the quick way.
TEST(FixedTextTest, WritesEachFigureAsItsPatternDoes) {
    // Each value is tried at 0 to 3 decimals, as a double and as a float, so 42 values make 336
    // comparisons.
    const double values[] = {0.0,
                             -0.0,
                             0.5,
                             1.5,
                             2.5,
                             0.05,
                             0.15,
                             0.25,
                             0.125,
                             0.375,
                             1.005,
                             1.015,
                             2.675,
                             12.345,
                             0.0005,
                             0.0015,
                             9.995,
                             99.95,
                             999999.95,
                             -0.004,
                             -0.04,
                             -0.0004,
                             -1.005,
                             -2.5,
                             123456.78,
                             1234567.8,
                             99999.995,
                             1e11 + 0.5,
                             1e12,
                             1e15 + 0.5,
                             1e20,
                             1e300,
                             -1e300,
                             1e-300,
                             4.9e-324,
                             33554431.5,
                             16777217,
                             0.1 + 0.2,
                             1.0 / 3.0,
                             2.0 / 3.0,
                             std::numeric_limits<double>::max(),
                             std::numeric_limits<float>::max()};
    for (const double value : values) {
        for (int decimals = 0; decimals <= 3; ++decimals) {
            for (const bool single : {false, true}) {
                // For the float case the value is rounded to float first, so both writers get the
                // same input; 0.1 + 0.2, for example, becomes the nearest float before either
                // writes it.
                const double given = single ? double(float(value)) : value;
                // The trace names the value, decimals and float flag of any failing comparison.
                SCOPED_TRACE(testing::Message() << given << " " << decimals << " " << single);
                EXPECT_EQ(fixedText(given, decimals, single),
                          expectedText(given, decimals, single));
            }
        }
    }
}

// Values as a log holds them: thousandths and their neighbours in floats, and any double.
TEST(FixedTextTest, AgreesWithThePatternsOverASweep) {
    // A fixed seed, so each run sweeps the same values and a failure can be repeated.
    std::mt19937_64 random(22);
    // After dividing by 1000 these span -2000.000 to 200000.000, in thousandths.
    std::uniform_int_distribution<int> thousandths(-2'000'000, 200'000'000);
    std::uniform_int_distribution<int> nudge(-2, 2);
    std::uniform_real_distribution<double> exponent(-6, 13);
    int differences = 0;
    for (int i = 0; i < 400'000; ++i) {
        // A thousandth moved by -0.001 to 0.001 in steps of 0.0005, then one float step up when a
        // second nudge is 1 or 2 and down otherwise; this lands just beside the halves where
        // rounding turns.
        const float near =
            std::nextafter(float(thousandths(random)) / 1000 + 0.0005f * nudge(random),
                           nudge(random) > 0 ? INFINITY : -INFINITY);
        // Ten to a power from -6 to just under 13, positive on odd i and negative on even i, so
        // both signs and a wide spread of magnitudes are tried.
        const double any = std::pow(10.0, exponent(random)) * (i % 2 ? 1 : -1);
        for (int decimals = 0; decimals <= 3; ++decimals) {
            for (const double value : {double(near), any}) {
                for (const bool single : {false, true}) {
                    const double given = single ? double(float(value)) : value;
                    // Every mismatch is counted, but only the first nine are reported, so a broken
                    // writer does not flood the log.
                    if (fixedText(given, decimals, single) !=
                            expectedText(given, decimals, single) &&
                        ++differences < 10)
                        ADD_FAILURE() << given << " " << decimals << " " << single;
                }
            }
        }
    }
    // The count holds every mismatch, including those not reported.
    EXPECT_EQ(differences, 0);
}

// Fills of every kind: each note, with and without a date, figures at the halves of their
// patterns, missing and not finite, and large odometers.
std::vector<Fill> sampleFills() {
    // A fixed seed, so the same 3000 fills are made on every run.
    std::mt19937 random(7);
    // Values at or beside the halves of the patterns, the largest float, infinity, NaN and
    // negatives that round to zero.
    const float figures[] = {0.f,     0.005f,    0.125f,    1.005f,    2.675f,
                             12.345f, 12.35f,    99.995f,   999.95f,   1.05f,
                             0.0499f, 123456.7f, 999999.9f, 9999999.f, 16777216.f,
                             3.4e38f, INFINITY,  NAN,       -1.5f,     -0.004f};
    // Picks an index into figures, from 0 to its last element.
    std::uniform_int_distribution<std::size_t> pick(0, std::size(figures) - 1);
    std::uniform_real_distribution<float> any(0.f, 200000.f);
    std::vector<Fill> fills;
    for (int i = 0; i < 3000; ++i) {
        // Every third fill takes all its figures from 0 to 2000 at random; the others pick each
        // one from figures.
        const auto figure = [&] { return i % 3 == 0 ? any(random) / 100 : figures[pick(random)]; };
        Fill fill;
        // Every seventh fill gets a large entry number just under 2^39, so the number column is
        // wide; the others are numbered from 1.
        fill.entryNumber = i % 7 == 0 ? (qint64(1) << 39) - i : i + 1;
        // Every eleventh fill has a null date; the others fall within 36500 days of 1970-01-01.
        fill.setDate(i % 11 == 0 ? QDate() : QDate(1970, 1, 1).addDays(i * 13 % 36500));
        // Odd fills get an odometer of up to 10,000,000; even ones take a figure like the other
        // fields.
        fill.odometer_miles = i % 2 ? any(random) * 50 : figure();
        fill.fuel_gallons = figure();
        fill.fuelCost = figure();
        // The note cycles through FillNote values 0 to 5; the counted one is set with setCounted
        // and its three figures, the others are stored directly.
        const auto note = static_cast<FillNote>(i % 6);
        if (note == FillNote::Counted)
            fill.setCounted(figure(), figure(), figure());
        else
            fill.note = note;
        fills.push_back(fill);
    }
    return fills;
}

// For each of the two units, as table cells and as CSV fields, each fill's cells from FillRowBytes
// must equal fillRowTexts, quoted by csvField when CSV.
TEST(FillRowBytesTest, CellsAreTheTextsOfTheTableOfFills) {
    const std::vector<Fill> fills = sampleFills();
    for (const Units units : {Units::US, Units::Metric}) {
        for (const bool csv : {false, true}) {
            SCOPED_TRACE(testing::Message() << int(units) << " " << csv);
            cli::FillRowBytes rows(units, csv);
            int differences = 0;
            for (const Fill& fill : fills) {
                QStringList cells;
                for (const QByteArrayView cell : rows.cells(fill))
                    cells << QString::fromUtf8(cell);
                QStringList expected = fillRowTexts(fill, units);
                if (csv) {
                    for (QString& text : expected)
                        text = csvField(text);
                }
                // Only the first four mismatches of each combination are reported.
                if (cells != expected && ++differences < 5)
                    ADD_FAILURE() << fill.entryNumber << ": " << cells.join(u'|').toStdString()
                                  << " != " << expected.join(u'|').toStdString();
            }
        }
    }
}

// The command's output against the table and the CSV lines made from the texts of the fills,
// over a log longer than a screenful whose later rows widen the columns.
class CliEconomyRowsTest : public CliTest {};

// Builds the table the command should print from fillRowTexts and cli::Table, row after row, as
// the reference for the block-wise output.
QString expectedTable(const EconomySeries& series, Units units) {
    QString text;
    QTextStream out(&text);
    std::vector<QByteArray> headings;
    std::vector<bool> right;
    for (const QString& heading : fillHeadings(units)) {
        // headings.size() before the push is the index of this heading, so each column's right
        // alignment is looked up by its own index.
        right.push_back(isFillFigure(int(headings.size()), units));
        headings.push_back(heading.toUtf8());
    }
    cli::Table table(headings, right);
    const auto cells = [&](const Fill& fill) {
        std::vector<QByteArray> row;
        for (const QString& cell : fillRowTexts(fill, units))
            row.push_back(cell.toUtf8());
        return row;
    };
    // At most 100 rows are measured before the header is written; with 3000 fills, rows 101 to
    // 3000 go through writeRowWidening.
    const std::size_t screen = std::min<std::size_t>(series.fills.size(), 100);
    for (std::size_t i = 0; i < screen; ++i)
        table.measure(cells(series.fills[i]));
    table.writeHeader(out);
    for (std::size_t i = 0; i < screen; ++i)
        table.writeRow(out, cells(series.fills[i]));
    for (std::size_t i = screen; i < series.fills.size(); ++i)
        table.writeRowWidening(out, cells(series.fills[i]));
    // The stream buffers what it writes, so it is flushed before the string is returned.
    out.flush();
    return text;
}

// The CSV reference: a heading line, then one line for each fill, with each cell quoted by
// csvField, cells joined by commas and each line ended by CRLF.
QString expectedCsv(const EconomySeries& series, Units units) {
    QString text;
    const auto line = [&](const QStringList& cells) {
        for (qsizetype i = 0; i < cells.size(); ++i)
            text += (i > 0 ? "," : "") + csvField(cells[i]);
        text += u"\r\n";
    };
    line(fillHeadings(units));
    for (const Fill& fill : series.fills)
        line(fillRowTexts(fill, units));
    return text;
}

// Fills whose figures grow a digit every hundred fills or so, to past the quick way of writing
// them: the table's columns widen far into a long series, in any block of its rows.
std::vector<Fill> growingFills() {
    // With i/130 as the power, the figures grow tenfold every 130 fills, across ten decades over
    // 1300 fills.
    std::vector<Fill> fills;
    for (int i = 0; i < 1300; ++i) {
        // Adds an eighth times i % 10, so that, for example, i = 261 with scale 1.5 gives about
        // 1.5 × 101.8 + 0.125.
        const auto growing = [i](float scale) {
            return scale * std::pow(10.0f, float(i) / 130.0f) + float(i % 10) * 0.125f;
        };
        Fill fill;
        fill.entryNumber = i + 1;
        fill.setDate(QDate(1990, 1, 1).addDays(i * 3));
        fill.odometer_miles = growing(1.5f);
        fill.fuel_gallons = growing(0.25f);
        fill.fuelCost = growing(0.5f);
        // Every fourth fill is marked partial; the others are counted with three more growing
        // figures.
        if (i % 4 == 0)
            fill.note = FillNote::Partial;
        else
            fill.setCounted(growing(2.5f), growing(0.125f), growing(0.75f));
        fills.push_back(fill);
    }
    return fills;
}

// The output made in blocks on other threads, whatever the blocks and however the fills come,
// is the table and the CSV lines made one row after the other, to a string and to a file.
TEST(EconomyOutputTest, RowsMadeInBlocksAreTheRowsMadeOneByOne) {
    // Runs the same checks on the varied fills and on the fills whose columns keep widening.
    for (const auto& [name, fills] :
         {std::pair{"sample fills", sampleFills()}, std::pair{"growing fills", growingFills()}}) {
        EconomySeries series;
        series.fills = fills;
        for (const Units units : {Units::US, Units::Metric}) {
            const QString table = expectedTable(series, units);
            const QString csv = expectedCsv(series, units);
            // blockFills is handed to EconomyOutput as the size of its blocks; comes is how many
            // fills each add call passes.
            for (const std::size_t blockFills : {1, 3, 64, 2048}) {
                for (const std::size_t comes : {1, 7, 500}) {
                    for (const bool toFile : {false, true}) {
                        for (const bool asCsv : {false, true}) {
                            SCOPED_TRACE(testing::Message()
                                         << name << ", units " << int(units) << ", blocks of "
                                         << blockFills << ", " << comes << " at a time"
                                         << (toFile ? ", to a file" : "")
                                         << (asCsv ? ", CSV" : ""));
                            QByteArray bytes;
                            QBuffer file(&bytes);
                            file.open(QIODevice::WriteOnly);
                            QString text;
                            QTextStream out(&text);
                            // When writing to a file, the stream is pointed at the QBuffer, so the
                            // output lands in bytes and not in text.
                            if (toFile)
                                out.setDevice(&file);
                            cli::EconomyOutput output(out, units, asCsv, std::nullopt, blockFills);
                            for (std::size_t i = 0; i < fills.size(); i += comes)
                                output.add(
                                    std::span(fills).subspan(i, std::min(comes, fills.size() - i)));
                            // finish is called once, after every add; the stream is then flushed
                            // before the result is read.
                            output.finish();
                            out.flush();
                            // File output is read back from its UTF-8 bytes.
                            const QString made = toFile ? QString::fromUtf8(bytes) : text;
                            EXPECT_TRUE(made == (asCsv ? csv : table));
                        }
                    }
                }
            }
        }
    }
}

// Both ways to the rows: a log with readings out of order is read whole and sorted, one in
// order is written as it is read.
TEST_F(CliEconomyRowsTest, EconomyWritesTheTextsOfTheFills) {
    // Two logs: one with blank readings scattered among the others, and one whose readings are
    // already in odometer order.
    for (const bool inOrder : {false, true}) {
        SCOPED_TRACE(inOrder ? "in odometer order" : "blank readings among the others");
        std::vector<ServiceRecord> entries;
        float odometer = 1000;
        for (int i = 0; i < 260; ++i) {
            // The first 150 readings step about 100 miles, with eighths added in a cycle of nine;
            // later ones step 12345.675, which widens the odometer column after the first
            // screenful.
            odometer += i < 150 ? 100.05f + float(i % 9) * 0.125f : 12345.675f;
            // In the ordered log only the first two readings are blank, which keeps it in order;
            // in the other, every 37th reading from the sixth is blank.
            const bool blank = inOrder ? i < 2 : i % 37 == 5;
            // Every 23rd entry from the fourth has an empty date; a blank reading is stored as an
            // odometer of 0.
            entries.push_back(entryOf(i % 23 == 3 ? "" : "03/15/99", 10.005f + float(i % 5) * 0.01f,
                                      1.115f + float(i % 4) * 0.0025f, 0, 0, blank ? 0 : odometer));
        }
        write(QStringLiteral("VAN.DAT"), logOf(entries));
        write(QStringLiteral("VAN"), encodeVehicle(sampleVehicle()));
        // Entries 40 and 120 are marked partial and missed, and the same marks are passed to
        // readTrendsOfFile, so the expected series carries them too.
        markFill(QStringLiteral("VAN"), QStringLiteral("VAN.DAT"), 40, FillMark::Partial);
        markFill(QStringLiteral("VAN"), QStringLiteral("VAN.DAT"), 120, FillMark::Missed);
        const Trends trends = readTrendsOfFile(records.filePath(QStringLiteral("VAN.DAT")),
                                               {{40, FillMark::Partial}, {120, FillMark::Missed}});
        for (const Units units : {Units::US, Units::Metric}) {
            const QString unitsOption = units == Units::Metric ? "metric" : "us";
            // The command's table and its CSV are each compared with the texts of the series read
            // directly from the file.
            const CliRun table = run({"economy", "VAN", "--units", unitsOption});
            EXPECT_EQ(table.err, QString());
            EXPECT_EQ(table.out, expectedTable(trends.economy, units)) << unitsOption.toStdString();
            const CliRun csv = run({"economy", "VAN", "--units", unitsOption, "--csv"});
            EXPECT_EQ(csv.out, expectedCsv(trends.economy, units)) << unitsOption.toStdString();
        }
    }
}

} // namespace
} // namespace vantrel::test
