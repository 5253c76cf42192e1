/*
 * Checks that a log exported as CSV and imported into an empty log comes back byte for byte, over
 * the cases that roundTripCases builds. Those cases cover the service window's sample entries,
 * texts with quotes, commas, code-page letters and blanks, floats at the edges of single
 * precision, every byte of the code page, a long log and an empty one. Further tests check that an
 * exported text holding a refused control character is refused at its CSV line with nothing
 * planned. They also check that importing the same file twice adds nothing the second time, and
 * that only date, odometer and gallons decide whether an entry is a duplicate.
 */
#include "InterchangeTest.h"

#include "support/SampleRecords.h"

#include <gtest/gtest.h>

#include <limits>

namespace vantrel {
namespace {

using namespace test;

// Only the three texts and an odometer of 1000 are set, so the cases built from it differ in their
// texts alone.
ServiceRecord withTexts(const QString& date, const QString& dealer, const QString& brand) {
    ServiceRecord entry;
    entry.Date = date;
    entry.Dealer = dealer;
    entry.Brand = brand;
    entry.Odometer = 1000;
    return entry;
}

// Whether `code` is a control character that an import refuses in a text: every one below the
// space but tab and the line breaks.
bool isRefusedControl(int code) {
    return code < ' ' && code != '\t' && code != '\n' && code != '\r';
}

// The raw bytes of a log whose texts hold every byte of the code page but the space and the
// control characters an import refuses.
QByteArray everyByteLog() {
    QByteArray log;
    // first takes 0, 48, 96, 144, 192 and 240, giving six records; in the last one, codes 256 to
    // 287 have no byte and become 'x'.
    for (int first = 0; first < 256; first += 48) {
        // Starts each record from an encoded empty entry so that its numbers stay as an empty
        // entry encodes them, and overwrites only the first 48 bytes, the texts.
        QByteArray record = encodeService(ServiceRecord{});
        for (int i = 0; i < 48; ++i) {
            const int code = first + i;
            // Example: with first = 240 and i = 20 the code is 260, which is past the code page,
            // so the byte is 'x'; code 32, the space, becomes 'x' too.
            record[i] = char(code < 256 && code != ' ' && !isRefusedControl(code) ? code : 'x');
        }
        log += record;
    }
    return log;
}

struct RoundTripCase {
    const char* name;
    QByteArray log;
};

std::vector<RoundTripCase> roundTripCases() {
    std::vector<RoundTripCase> cases;
    cases.push_back({"entries as the service window writes them", logOf(sampleServiceEntries())});

    // Texts a CSV writer must quote or keep as they are: commas, doubled quotes, letters beyond
    // ASCII, texts filling the whole field, all blanks, empty, leading blanks and tabs, line
    // breaks, a date the calendar lacks, and a text that starts with '='.
    std::vector<ServiceRecord> awkward = {
        withTexts("02/17/95", "SMITH, JONES & CO", "A,B"),
        withTexts("02/18/95", "THE \"BEST\" GARAGE", "\"\""),
        withTexts("02/19/95", QStringLiteral("ÉCOLE DE CONDUITE ÀÇÏÔ"),
                  QStringLiteral("€‚ƒ„…†‡ˆ‰Š")),
        withTexts("12345678", "ABCDEFGHIJKLMNOPQRSTUVWXY", "ABCDEFGHIJKLMNO"),
        withTexts("        ", "                         ", "               "),
        withTexts("", "", ""),
        withTexts(" 1/5/98", "  LEADING BLANKS", "\tTAB"),
        withTexts("1/5/1998", "LINE ONE\nLINE TWO", "CR\rLF\r\n"),
        withTexts("02/30/95", QString(QChar(0x81)) + QChar(0x9D), "DEL\x7F"),
        withTexts("99-99-99", "TRAILING TAB\t", "=SUM(A1:A2)"),
    };
    // The same visit twice: both rows are kept.
    awkward.push_back(awkward.front());
    cases.push_back({"awkward texts", logOf(awkward)});

    // Six entries, each with a few float or qint16 fields at a limit; every other field keeps its
    // default.
    std::vector<ServiceRecord> numbers(6);
    numbers[0].Gallons = std::numeric_limits<float>::denorm_min();
    numbers[0].Odometer = std::numeric_limits<float>::max();
    numbers[0].Quarts = std::numeric_limits<qint16>::max();
    // Negative zero must keep its sign bit, since the comparison is of bytes, not of values.
    numbers[1].Gallons = -0.0f;
    numbers[1].Quarts = std::numeric_limits<qint16>::min();
    numbers[1].Other = -123.45f;
    numbers[2].Odometer = 1e7f;
    numbers[2].Warranty = 123456.78f;
    numbers[2].PricePerGallon = 0.1f;
    // 16777217 is 2^24 + 1, which a single cannot hold; the stored value is 16777216, and the
    // export must give that back exactly.
    numbers[3].Odometer = 16777217.0f;
    numbers[3].Lube = std::numeric_limits<float>::min();
    numbers[4].Gallons = 1.0f / 3.0f;
    numbers[4].Coolant = 2.0f / 3.0f;
    numbers[5].NonWarranty = 9.999999e-10f;
    numbers[5].AirFilter = 8388607.5f;
    cases.push_back({"numbers at the edges of a single", logOf(numbers)});

    cases.push_back({"every byte of the code page in the texts", everyByteLog()});

    // 400 copies of the three sample entries make 1200 records.
    QByteArray many;
    for (int i = 0; i < 400; ++i)
        many += logOf(sampleServiceEntries());
    cases.push_back({"a long log", many});
    // An empty log must export and import back to an empty TO.DAT, with found equal to 0.
    cases.push_back({"an empty log", QByteArray()});
    return cases;
}

class RoundTrip : public InterchangeTest {};

TEST_F(RoundTrip, ExportThenImportIntoAnEmptyLogGivesTheSameBytes) {
    for (const RoundTripCase& c : roundTripCases()) {
        SCOPED_TRACE(c.name);
        writeFile(QStringLiteral("FROM.DAT"), c.log);
        // TO.DAT is emptied before each case, so no row of an earlier case counts as a duplicate.
        writeFile(QStringLiteral("TO.DAT"), QByteArray());
        const ImportPlan planned =
            imported(QStringLiteral("TO"), exported(QStringLiteral("FROM"), ExportFormat::Csv));
        // The program's own export must be recognised as its own format, not as another tracker's.
        EXPECT_EQ(planned.format, ImportFormat::Vantrel);
        EXPECT_EQ(planned.found, c.log.size() / ServiceRecordLength);
        EXPECT_EQ(planned.warningCount, 0) << planned.warnings.join(u'\n').toStdString();
        EXPECT_EQ(planned.skipped, 0);
        EXPECT_TRUE(planned.ignoredColumns.isEmpty());
        EXPECT_EQ(readFile(QStringLiteral("TO.DAT")), c.log);
    }
}

// A damaged log whose text holds a control character that no text box can type exports it as it
// is, and the import refuses it at its line rather than store it again.
TEST_F(RoundTrip, AnExportedTextHoldingAControlCharacterIsRefusedAtItsLine) {
    for (int code = 0; code < ' '; ++code) {
        if (!isRefusedControl(code))
            continue;
        SCOPED_TRACE(code);
        QByteArray log =
            logOf({withTexts("02/17/95", "ONE", ""), withTexts("02/18/95", "TWO", "")});
        log[ServiceRecordLength + 9] = char(code);
        writeFile(QStringLiteral("FROM.DAT"), log);
        const ImportPlan planned =
            plan(QStringLiteral("TO"), exported(QStringLiteral("FROM"), ExportFormat::Csv));
        // arg(code, 2, 16, '0') writes the code as two hex digits, e.g. 7 as "0x07".
        EXPECT_EQ(lines(planned.errors),
                  QStringLiteral("in.csv:3: column Dealer: holds the control character 0x%1")
                      .arg(code, 2, 16, QLatin1Char('0'))
                      .toStdString());
        // One refused row stops the whole plan: even the valid first row is not added.
        EXPECT_EQ(planned.toAdd(), 0);
    }
}

TEST_F(RoundTrip, ASecondImportOfTheSameFileAddsNothing) {
    writeFile(QStringLiteral("FROM.DAT"), logOf(sampleServiceEntries()));
    const QByteArray csv = exported(QStringLiteral("FROM"), ExportFormat::Csv);
    imported(QStringLiteral("TO"), csv);
    const QByteArray once = readFile(QStringLiteral("TO.DAT"));
    // The same CSV again: all 3 rows are found and skipped, and TO.DAT keeps its bytes.
    const ImportPlan again = imported(QStringLiteral("TO"), csv);
    EXPECT_EQ(again.found, 3);
    EXPECT_EQ(again.toAdd(), 0);
    EXPECT_EQ(again.skipped, 3);
    EXPECT_EQ(readFile(QStringLiteral("TO.DAT")), once);
}

TEST_F(RoundTrip, AnEntryDifferingInDateOdometerOrGallonsIsNoDuplicate) {
    const ServiceRecord base = sampleServiceEntries().front();
    writeFile(QStringLiteral("CAR.DAT"), logOf({base}));
    // Another dealer and another Other cost, but the same date, odometer and gallons, so this
    // entry is the 1 skipped.
    ServiceRecord sameKey = base;
    sameKey.Dealer = QStringLiteral("ANOTHER DEALER");
    sameKey.Other = 99;
    ServiceRecord otherDate = base, otherOdometer = base, otherGallons = base;
    otherDate.Date = QStringLiteral("02/04/95");
    otherOdometer.Odometer += 1;
    otherGallons.Gallons += 0.5f;
    writeFile(QStringLiteral("FROM.DAT"), logOf({sameKey, otherDate, otherOdometer, otherGallons}));
    const ImportPlan planned =
        imported(QStringLiteral("CAR"), exported(QStringLiteral("FROM"), ExportFormat::Csv));
    EXPECT_EQ(planned.skipped, 1);
    EXPECT_EQ(planned.toAdd(), 3);
    // The three new entries come after the stored one, in the order the file gives them.
    EXPECT_EQ(readFile(QStringLiteral("CAR.DAT")),
              logOf({base, otherDate, otherOdometer, otherGallons}));
}

} // namespace
} // namespace vantrel
