/*
 * Checks that planning an import from CSV text gives the same plan however the text is split into
 * blocks. For each case, planImportText is first called with a block as large as the whole text.
 * It is then called again with blocks of 1, 2, 3, 7 and 4096 bytes, and expectSamePlans compares
 * every reported field of the two plans. The cases mix a sample log exported as CSV, other
 * trackers' fixtures and generated files with bad dates, bad costs, a stray quote, an unterminated
 * quoted field and lines ending in CR alone.
 */
#include "InterchangeTest.h"

#include "interchange/ImportRows.h"
#include "support/SampleRecords.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

using namespace test;

// Compares field by field so that a failure names the field that differs; warnings and errors are
// compared as their joined lines.
void expectSamePlans(const ImportPlan& one, const ImportPlan& parts) {
    EXPECT_EQ(one.format, parts.format);
    EXPECT_EQ(one.found, parts.found);
    EXPECT_EQ(one.skipped, parts.skipped);
    EXPECT_EQ(one.newEntries, parts.newEntries);
    // ASSERT stops the test before the loop below could index past the end of a shorter newExtras.
    ASSERT_EQ(one.newExtras.size(), parts.newExtras.size());
    for (std::size_t i = 0; i < one.newExtras.size(); ++i) {
        EXPECT_EQ(one.newExtras[i].number, parts.newExtras[i].number);
        EXPECT_EQ(one.newExtras[i].fill, parts.newExtras[i].fill);
        EXPECT_EQ(one.newExtras[i].note, parts.newExtras[i].note);
        EXPECT_EQ(one.newExtras[i].tags, parts.newExtras[i].tags);
    }
    EXPECT_EQ(one.cutTexts, parts.cutTexts);
    EXPECT_EQ(one.replacedCharacters, parts.replacedCharacters);
    EXPECT_EQ(one.partialFillUps, parts.partialFillUps);
    EXPECT_EQ(one.cars, parts.cars);
    EXPECT_EQ(one.otherCarRows, parts.otherCarRows);
    EXPECT_EQ(one.ignoredColumns, parts.ignoredColumns);
    EXPECT_EQ(one.convertedFrom, parts.convertedFrom);
    EXPECT_EQ(one.reordered, parts.reordered);
    EXPECT_EQ(lines(one.warnings), lines(parts.warnings));
    EXPECT_EQ(one.warningCount, parts.warningCount);
    EXPECT_EQ(lines(one.errors), lines(parts.errors));
    EXPECT_EQ(one.errorCount, parts.errorCount);
}

class ImportParts : public InterchangeTest {};

// A file is read a block at a time; where the blocks end (inside a field, between the CR and the
// LF of a line end, inside a quoted line break) changes nothing in the plan.
TEST_F(ImportParts, ReadingTheFileInBlocksOfAnySizeChangesNothing) {
    // The second entry's dealer gets a line feed, a comma and quotes, and the third's brand a
    // quoted line break, so the exported CSV has quoted fields that span lines.
    std::vector<ServiceRecord> awkward = sampleServiceEntries();
    awkward[1].Dealer = QStringLiteral("TWO\nLINES, \"QUOTED\"");
    awkward[2].Brand = QStringLiteral("\"\n\"");
    std::vector<ServiceRecord> many;
    // Repeating the three awkward entries 300 times makes block boundaries land at many different
    // points inside those fields.
    for (int i = 0; i < 300; ++i)
        many.insert(many.end(), awkward.begin(), awkward.end());
    writeFile(QStringLiteral("FROM.DAT"), logOf(many));
    const QByteArray exportedLog = exported(QStringLiteral("FROM"), ExportFormat::Csv);

    // Each row's description is quoted and holds a line break; dates fail where i % 37 == 5 (rows
    // 5, 42, 79, …) and costs where i % 53 == 7 (rows 7, 60, 113, …), so errors are spread through
    // the file.
    QByteArray badRows = "Date,Description,Cost,Notes,Odometer,Tags\n";
    for (int i = 0; i < 400; ++i) {
        badRows += i % 37 == 5 ? "someday" : "01/20/24";
        badRows += ",\"Oil\nchange " + QByteArray::number(i) + "\"," + (i % 53 == 7 ? "ten" : "5") +
                   ",,100,\n";
    }
    // Puts an x right after the closing quote of row 300's description; the ASSERT confirms the
    // text was found, since otherwise this case would just repeat badRows.
    const QByteArray strayQuote = QByteArray(badRows).replace("change 300\"", "change 300\"x");
    ASSERT_NE(strayQuote, badRows);
    const QByteArray fuelly = fixture("fuelly.csv");
    // Appends the fixture's rows 50 more times without its header line (everything after the first
    // line feed), giving many rows for several cars.
    QByteArray manyCars = fuelly;
    for (int i = 0; i < 50; ++i)
        manyCars += fuelly.mid(fuelly.indexOf('\n') + 1);

    const struct {
        const char* name;
        QByteArray csv;
        ImportOptions options;
    } cases[] = {
        {"Vantrel's export with quoted line breaks", exportedLog, {}},
        {"Fuelly with the car chosen", manyCars, {QStringLiteral("civic")}},
        {"Fuelly with several cars and none chosen", manyCars, {}},
        {"LubeLogger fuel", fixture("lubelogger-fuel.csv"), {}},
        {"LubeLogger service", fixture("lubelogger-service.csv"), {}},
        {"Fuelly with marks, notes and tags", fixture("fuelly-marks.csv"), {}},
        {"LubeLogger fuel with marks, notes and tags", fixture("lubelogger-fuel-marks.csv"), {}},
        {"Fuelio's backup in sections", fixture("fuelio.csv"), {}},
        {"Drivvo's export in sections", fixture("drivvo.csv"), {}},
        {"Spritmonitor's fuelings, separated by semicolons", fixture("spritmonitor.csv"), {}},
        {"bad rows throughout", badRows, {}},
        {"a stray double quote", strayQuote, {}},
        {"a quoted field that never ends", badRows + "01/20/24,\"open", {}},
        {"Vantrel's export with its lines ending in CR",
         QByteArray(exportedLog).replace("\r\n", "\r"),
         {}},
        {"bad rows, their lines ending in CR", QByteArray(badRows).replace('\n', '\r'), {}},
    };
    // Gives every case the same target vehicle, whose log holds only the first sample entry.
    writeFile(QStringLiteral("CAR.DAT"), logOf({sampleServiceEntries().front()}));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Passing the text's own size as the block size makes this the one-block reference plan.
        const ImportPlan one = planImportText(QStringLiteral("CAR"), c.csv,
                                              QStringLiteral("in.csv"), c.options, c.csv.size());
        // A case with no errors and nothing to add would pass trivially, so each case must produce
        // one or the other.
        EXPECT_TRUE(one.errorCount > 0 || one.toAdd() > 0) << "a case that tests nothing";
        // Blocks of 1 to 3 bytes put a boundary between every pair of bytes, including between a
        // CR and its LF.
        for (const int block : {1, 2, 3, 7, 4096}) {
            SCOPED_TRACE(block);
            expectSamePlans(one, planImportText(QStringLiteral("CAR"), c.csv,
                                                QStringLiteral("in.csv"), c.options, block));
        }
    }
}

} // namespace
} // namespace vantrel
