/*
 * Tests the economy and summary commands of vantrel-cli, run in this process through CliTest's
 * run, which adds the records folder and the fixed day 2024-02-29. CliTrendsTest adds VAN, a
 * vehicle with three fills, to the folder that every test starts with. Each test checks the exit
 * status, the error stream and the output text, often over a table of cases under SCOPED_TRACE.
 * Some tests store fill marks in the companion database with markFill, then spoil it or raise its
 * schema version. They check that the economy follows the marks, reports an unreadable or newer
 * database once on the error stream, and leaves that file as it was.
 */
#include "cli/CliTest.h"
#include "extras/ExtrasSchema.h"
#include "extras/Sqlite.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <string>

namespace vantrel::test {
namespace {

// VAN: a first fill, a fill without a reading and a fill 300 miles on, all in 1999.
class CliTrendsTest : public CliTest {
  protected:
    // CliTest::SetUp must run first: it asserts the temporary folder is valid and writes CAR,
    // mycar, EMPTY and notes.txt, beside which VAN goes.
    void SetUp() override {
        CliTest::SetUp();
        write(QStringLiteral("VAN"), encodeVehicle(VehicleRecord{}));
        // Entry 2's odometer is 0, which the economy treats as no reading at all.
        write(QStringLiteral("VAN.DAT"), logOf({entryOf("01/10/99", 10, 1.25f, 0, 0, 1000),
                                                entryOf("01/20/99", 5, 1.0f, 0, 0, 0),
                                                entryOf("02/10/99", 10, 1.5f, 0, 0, 1300)}));
    }
};

// 300 miles on 10 gallons: 30 MPG, $15.00 over 300 miles $0.050 a mile. In metric: 1300 miles
// are 2092.1472 km, 300 miles 482.8032 km, 10 gallons 37.854 L, 5 gallons 18.927 L;
// 378.541 L / 4828.032 km is 7.84 L/100 km, 482.8 km / 37.85 L 12.75 km/L, and $0.05 a mile
// $0.0311 a kilometre.
TEST_F(CliTrendsTest, EconomyListsEachFillInTheUnitsAsked) {
    // Every fill is of 1999: that year's fills are the whole log's.
    const std::string usHeadings =
        "Date,Entry,Odometer (mi),Distance (mi),Fuel (gal),MPG,Fuel cost,Cost per mi,Note\r\n";
    // CSV lines end in CRLF, and an empty field is a figure that cannot be worked out: entry 1 has
    // no earlier reading to measure from, and entry 2 has no reading. Cost per mile $0.050 is
    // $15.00 / 300 miles.
    const std::string usCsv = usHeadings +
                              "01/20/1999,2,,,5.00,,$5.00,,no odometer reading: left out\r\n"
                              "01/10/1999,1,1000.0,,10.00,,$12.50,,first fill\r\n"
                              "02/10/1999,3,1300.0,300.0,10.00,30.0,$15.00,$0.050,\r\n";
    // Each case pairs the options put after "economy van" with the whole output expected.
    struct Case {
        QStringList options;
        std::string out;
    };
    // Without --csv the columns are padded to fixed widths and lines end in a bare newline; --year
    // 2000 matches no fill and leaves the headings alone, still with status 0.
    const Case cases[] = {
        {{},
         "Date        Entry  Odometer (mi)  Distance (mi)  Fuel (gal)   MPG  Fuel cost  Cost per "
         "mi  Note\n"
         "01/20/1999      2                                      5.00            $5.00           "
         "    no odometer reading: left out\n"
         "01/10/1999      1         1000.0                      10.00           $12.50           "
         "    first fill\n"
         "02/10/1999      3         1300.0          300.0       10.00  30.0     $15.00       "
         "$0.050\n"},
        {{"--units", "us", "--csv"}, usCsv},
        {{"--units", "metric", "--csv"},
         "Date,Entry,Odometer (km),Distance (km),Fuel (L),L/100 km,km/L,Fuel cost,Cost per "
         "km,Note\r\n"
         "01/20/1999,2,,,18.93,,,$5.00,,no odometer reading: left out\r\n"
         "01/10/1999,1,1609.3,,37.85,,,$12.50,,first fill\r\n"
         "02/10/1999,3,2092.1,482.8,37.85,7.8,12.8,$15.00,$0.031,\r\n"},
        {{"--units", "metric"},
         "Date        Entry  Odometer (km)  Distance (km)  Fuel (L)  L/100 km  km/L  Fuel cost  "
         "Cost per km  Note\n"
         "01/20/1999      2                                   18.93                      $5.00 "
         "              no odometer reading: left out\n"
         "01/10/1999      1         1609.3                    37.85                     $12.50 "
         "              first fill\n"
         "02/10/1999      3         2092.1          482.8     37.85       7.8  12.8     $15.00 "
         "      $0.031\n"},
        {{"--year", "1999", "--csv"}, usCsv},
        {{"--year", "2000", "--csv"}, usHeadings},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options.join(u' ').toStdString());
        // The vehicle is named in small letters, yet the run must succeed on VAN and VAN.DAT.
        const CliRun result = run(QStringList{"economy", "van"} + c.options);
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.err, QString());
        EXPECT_EQ(result.out, QString::fromStdString(c.out));
    }
}

// EMPTY has no log, so only the heading line is expected. MYCAR's log has a fuel entry and an
// entry with only quarts, and two lines are expected.
TEST_F(CliTrendsTest, EconomyOfAVehicleWithoutFillsIsTheHeadingsAlone) {
    for (const char* vehicle : {"EMPTY", "MYCAR"}) {
        SCOPED_TRACE(vehicle);
        const CliRun result = run({"economy", QString::fromLatin1(vehicle), "--csv"});
        EXPECT_EQ(result.status, 0);
        // SkipEmptyParts drops the empty piece after the final CRLF, so the count is the heading
        // plus one line per row.
        const QStringList lines = result.out.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        EXPECT_EQ(lines.size(), QString::fromLatin1(vehicle) == u"EMPTY" ? 1 : 2);
    }
}

// mycar, bought at 100, has its two entries in 1999 (150 and 300 miles).
TEST_F(CliTrendsTest, ASummaryOfOneYearNamesTheYear) {
    // The caption must open the output, the fuel cost may be anywhere, and the closing lines must
    // end it; the lines between are not checked.
    struct Case {
        const char* year;
        const char* caption;
        const char* fuelCost;
        const char* closing;
    };
    // For 1999, fuel is 10 × $1.25 = $12.50 and oil 4 × $2.50 = $10.00, so $22.50 over 300 − 100 =
    // 200 miles gives $0.1125, shown as $0.11. For 2005, after the last entry, no cost per mile is
    // shown, and the total is the last reading, 300. For 1998, before any entry, the total is the
    // vehicle's own odometer, 100.
    const Case cases[] = {
        {"1999", "Summary for MYCAR, 1999", "  Total Fuel Cost     $12.50\n",
         "Operating Cost per Mile = $ 0.11\n"
         "Miles driven in 1999 = 200\n"
         "Total miles on Vehicle at the end of 1999 = 300\n"},
        {"2005", "Summary for MYCAR, 2005", "  Total Fuel Cost     $0.00\n",
         "\n"
         "Miles driven in 2005 = 0\n"
         "Total miles on Vehicle at the end of 2005 = 300\n"},
        {"1998", "Summary for MYCAR, 1998", "  Total Fuel Cost     $0.00\n",
         "\n"
         "Miles driven in 1998 = 0\n"
         "Total miles on Vehicle at the end of 1998 = 100\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year);
        const CliRun result = run({"summary", "mycar", "--year", QString::fromLatin1(c.year)});
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.err, QString());
        EXPECT_TRUE(result.out.startsWith(QString::fromUtf8(c.caption) + u'\n'))
            << result.out.toStdString();
        EXPECT_TRUE(result.out.contains(QString::fromUtf8(c.fuelCost))) << result.out.toStdString();
        EXPECT_TRUE(result.out.endsWith(QString::fromUtf8(c.closing))) << result.out.toStdString();
    }

    // --json gives the same summary as an object: the year, the caption, texts keyed by label name
    // and figures.
    const CliRun json = run({"summary", "mycar", "--year", "2005", "--json"});
    EXPECT_EQ(json.status, 0);
    const QJsonObject object = QJsonDocument::fromJson(json.out.toUtf8()).object();
    EXPECT_EQ(object[QStringLiteral("year")].toInt(), 2005);
    EXPECT_EQ(object[QStringLiteral("caption")].toString(),
              QStringLiteral("Summary for MYCAR, 2005"));
    EXPECT_EQ(object[QStringLiteral("texts")][QStringLiteral("Label11")].toString(),
              QStringLiteral("Miles driven in 2005 = 0"));
    EXPECT_EQ(object[QStringLiteral("figures")][QStringLiteral("TotalCost")].toDouble(), 0.0);
}

// The year's summary of a log that holds every entry in that year is the lifetime's, but for
// the caption and the closing lines.
TEST_F(CliTrendsTest, AYearHoldingEveryEntryGivesTheLifetimeFigures) {
    // Splitting on '\n' leaves an empty last piece. mid(1, size − 4) skips the caption and the
    // last three pieces: the two lines naming the year and that empty piece. The cost-per-mile
    // line is still compared.
    QStringList year = run({"summary", "mycar", "--year", "1999"}).out.split(u'\n');
    QStringList lifetime = run({"summary", "mycar"}).out.split(u'\n');
    ASSERT_EQ(year.size(), lifetime.size());
    EXPECT_EQ(year.mid(1, year.size() - 4), lifetime.mid(1, lifetime.size() - 4));
}

// VAN's log with a top-up between its two full fills: 10 gallons at 1000, 5 at 1300, 10 at 1600.
TEST_F(CliTrendsTest, EconomyFollowsTheFillMarksOfTheCompanionDatabase) {
    // This replaces SetUp's VAN log with three fills, all at $1.00 a gallon.
    write(QStringLiteral("VAN.DAT"), logOf({entryOf("01/10/99", 10, 1.0f, 0, 0, 1000),
                                            entryOf("01/20/99", 5, 1.0f, 0, 0, 1300),
                                            entryOf("02/10/99", 10, 1.0f, 0, 0, 1600)}));
    const QString headings = QStringLiteral(
        "Date,Entry,Odometer (mi),Distance (mi),Fuel (gal),MPG,Fuel cost,Cost per mi,Note\r\n");
    const QString first = QStringLiteral("01/10/1999,1,1000.0,,10.00,,$10.00,,first fill\r\n");
    // With every fill taken as full, the top-up counts on its own: 300 miles on 5 gallons is 60
    // MPG, and $5.00 / 300 is $0.017.
    const QString asFull = headings + first +
                           "01/20/1999,2,1300.0,300.0,5.00,60.0,$5.00,$0.017,\r\n"
                           "02/10/1999,3,1600.0,300.0,10.00,30.0,$10.00,$0.033,\r\n";
    // The top-up's fuel goes with the next full fill: 600 miles on 15 gallons.
    const QString withMark = headings + first +
                             "01/20/1999,2,1300.0,,5.00,,$5.00,,partial fill\r\n"
                             "02/10/1999,3,1600.0,600.0,10.00,40.0,$10.00,$0.025,\r\n";
    const QString damaged = QStringLiteral(
        "vantrel-cli: Cannot read Vantrel Extras.db: it is not a database. The fills are shown "
        "as full.\n");

    const CliRun without = run({"economy", "VAN", "--csv"});
    EXPECT_EQ(without.status, 0);
    EXPECT_EQ(without.err, QString());
    EXPECT_EQ(without.out, asFull);
    // A read-only run must not create the companion database when there are no marks yet.
    EXPECT_FALSE(QFile::exists(records.filePath(ExtrasStore::fileName())))
        << "reading makes no database";

    // markFill opens the store for writing, which creates the file, and keys the mark to entry 2's
    // fingerprint in VAN.DAT.
    markFill(QStringLiteral("VAN"), QStringLiteral("VAN.DAT"), 2, FillMark::Partial);
    const CliRun marked = run({"economy", "van", "--csv"});
    EXPECT_EQ(marked.status, 0);
    EXPECT_EQ(marked.err, QString());
    // With the mark, the full fill's row takes the top-up's cost too: ($5.00 + $10.00) / 600 miles
    // is $0.025.
    EXPECT_EQ(marked.out, withMark);

    // 4096 bytes of 'x' are not a SQLite database. The run must warn, exit 0 and fall back to
    // treating every fill as full.
    const QByteArray notADatabase(4096, 'x');
    write(ExtrasStore::fileName(), notADatabase);
    const CliRun unread = run({"economy", "VAN", "--csv"});
    EXPECT_EQ(unread.status, 0);
    EXPECT_EQ(unread.err, damaged);
    EXPECT_EQ(unread.out, asFull);
    EXPECT_EQ(read(ExtrasStore::fileName()), notADatabase) << "the database is left as it was";

    // A chart drawn in the test process stops short of drawing, after reading the marks.
    const CliRun chart = run({"chart", "VAN", "--economy", "-o",
                              QDir(records.path()).filePath(QStringLiteral("van.svg"))});
    // Only the start of the chart's error stream is checked, since drawing stops short in the test
    // process.
    EXPECT_TRUE(chart.err.startsWith(damaged)) << chart.err.toStdString();
}

// A database written by a newer version is read all the same: its marks count, and the economy
// and the chart say once that they cannot be changed.
TEST_F(CliTrendsTest, EconomyUsesTheMarksOfANewerDatabaseAndSaysSoOnce) {
    write(QStringLiteral("VAN.DAT"), logOf({entryOf("01/10/99", 10, 1.0f, 0, 0, 1000),
                                            entryOf("01/20/99", 5, 1.0f, 0, 0, 1300),
                                            entryOf("02/10/99", 10, 1.0f, 0, 0, 1600)}));
    // The mark is stored before the schema version is raised, so a run can only see it by reading
    // the newer database.
    markFill(QStringLiteral("VAN"), QStringLiteral("VAN.DAT"), 2, FillMark::Partial);
    {
        sqlite::Database db;
        ASSERT_TRUE(
            db.open(records.filePath(ExtrasStore::fileName()), sqlite::Database::Mode::ReadWrite)
                .ok());
        // user_version is SQLite's integer in the database header. Setting it one above
        // currentSchemaVersion makes the store look as though a newer version wrote it.
        const QByteArray pragma =
            "PRAGMA user_version = " + QByteArray::number(extras::currentSchemaVersion() + 1);
        ASSERT_TRUE(db.exec(pragma.constData()).ok());
    }
    const QString newer = QStringLiteral(
        "vantrel-cli: Vantrel Extras.db was written by a newer version of Vantrel: its notes, "
        "marks, tags, attachments and reminders are shown but cannot be changed.\n");

    const CliRun economy = run({"economy", "VAN", "--csv"});
    EXPECT_EQ(economy.status, 0);
    EXPECT_EQ(economy.err, newer);
    // The 600-mile, 40 MPG row shows that entry 2's partial mark still counts.
    EXPECT_TRUE(economy.out.contains(
        QStringLiteral("02/10/1999,3,1600.0,600.0,10.00,40.0,$10.00,$0.025,\r\n")))
        << economy.out.toStdString();

    const CliRun chart = run({"chart", "VAN", "--economy", "-o",
                              QDir(records.path()).filePath(QStringLiteral("van.svg"))});
    EXPECT_TRUE(chart.err.startsWith(newer)) << chart.err.toStdString();
    // The newer-version notice must appear exactly once in the chart's errors, even though the
    // chart reads the marks.
    EXPECT_EQ(chart.err.count(QStringLiteral("newer version")), 1);
}

} // namespace
} // namespace vantrel::test
