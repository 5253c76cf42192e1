/*
 * Tests HistoryLog, the table view of one vehicle's log, on a seven-entry log written into a
 * temporary folder before each case. A case may first store fills, notes, tags or receipts through
 * ExtrasStore, each keyed by entry number and the fingerprint of that entry's bytes. It then opens
 * the log, which reads the entries and their extras together. The cases check the rows shown after
 * sorting and filtering, the text of each cell, extras whose entry no longer matches, extras saved
 * while the log is open, the delete question, and the CSV export and totals of the rows shown.
 */
#include "history/HistoryLog.h"

#include "extras/ExtrasStore.h"
#include "extras/Fingerprint.h"
#include "history/EntryKinds.h"
#include "history/ExtrasEdits.h"
#include "history/HistoryCsv.h"
#include "history/HistoryText.h"
#include "records/ServiceRecord.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace vantrel {
namespace {

const QString Car = QStringLiteral("CIVIC");
const QString CarLog = QStringLiteral("CIVIC.DAT");

// Sets the text fields and lets `amounts` fill in the rest, such as quantities, prices and the
// odometer reading.
ServiceRecord entryOf(const char* date, const char* dealer, const char* brand,
                      const std::function<void(ServiceRecord&)>& amounts) {
    ServiceRecord e;
    e.Date = QString::fromLatin1(date);
    e.Dealer = QString::fromLatin1(dealer);
    e.Brand = QString::fromLatin1(brand);
    amounts(e);
    return e;
}

// Seven entries typed out of date order, two of them undated, of every kind.
std::vector<ServiceRecord> sampleLog() {
    // Costs used by the sort and totals cases: entry 1 is 10.5 gal at 1.9 = $19.95, entry 2 is 4
    // qt at 2.5 plus a 4.95 filter = $14.95, entry 4 is 9 x 2 = $18.00, entry 7 is 3 x 2 = $6.00,
    // and entries 3, 5 and 6 cost 150.25, 7 and 12.
    return {
        entryOf("03/14/98", "SHELL", "V-POWER",
                [](ServiceRecord& e) { // 1: fuel
                    e.Gallons = 10.5f;
                    e.PricePerGallon = 1.9f;
                    e.Odometer = 89210;
                }),
        entryOf("01/02/97", "Jiffy Lube", "",
                [](ServiceRecord& e) { // 2: oil and a filter
                    e.Quarts = 4;
                    e.PricePerQuart = 2.5f;
                    e.OilFilter = 4.95f;
                    e.Odometer = 88900;
                }),
        entryOf("", "CORNER GARAGE", "",
                [](ServiceRecord& e) { // 3: undated repair
                    e.NonWarranty = 150.25f;
                    e.Odometer = 8929;
                }),
        entryOf("12/30/98", "SHELL", "REGULAR",
                [](ServiceRecord& e) { // 4: fuel
                    e.Gallons = 9;
                    e.PricePerGallon = 2;
                    e.Odometer = 89500;
                }),
        entryOf("02/30/98", "Car Wash", "",
                [](ServiceRecord& e) { // 5: no such day: undated
                    e.Other = 7;
                    e.Odometer = 89800;
                }),
        entryOf("06/01/05", "DEALER", "",
                [](ServiceRecord& e) { // 6: fluids, 2005
                    e.Coolant = 12;
                    e.Odometer = 90100;
                }),
        entryOf("03/14/98", "sunoco", "",
                [](ServiceRecord& e) { // 7: fuel, same day as 1
                    e.Gallons = 3;
                    e.PricePerGallon = 2;
                    e.Odometer = 90400;
                }),
    };
}

// Each case runs with its temporary folder as the working folder, with the previous one restored
// afterwards, and starts with the sample log already written; open() is left to the case so that
// extras can be stored first.
class HistoryLogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        previous_ = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(dir_.path()));
        writeLog(sampleLog());
    }
    void TearDown() override { QDir::setCurrent(previous_); }

    void writeLog(const std::vector<ServiceRecord>& entries) {
        QByteArray bytes;
        for (const ServiceRecord& entry : entries)
            bytes += encodeService(entry);
        QFile file(dir_.filePath(CarLog));
        // Truncate matters when a case writes a shorter log over the sample one: without it, the
        // old trailing bytes would remain as an extra entry.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    QByteArray logBytes() const {
        QFile file(dir_.filePath(CarLog));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }

    void open() { ASSERT_TRUE(log_.open(dir_.path(), Car).ok()); }

    // The entry numbers shown, in order.
    std::vector<qint64> shown() const {
        std::vector<qint64> entries;
        // Rows run from 0, and entryAt maps each row to the entry number it shows, so the vector
        // is the shown order.
        for (qint64 row = 0; row < log_.rowCount(); ++row)
            entries.push_back(log_.entryAt(row));
        return entries;
    }

    // Reads the entry's raw record first, because cellText formats a cell from those bytes
    // together with the entry number.
    QString cell(qint64 entry, int column) {
        QByteArray record;
        EXPECT_TRUE(log_.record(entry, record).ok());
        return log_.cellText(entry, record.constData(), column);
    }

    QTemporaryDir dir_;
    QString previous_;
    HistoryLog log_;
};

// Two-digit years are read as 1997, 1998 and 2005, and entries 3 (blank) and 5 (February 30) count
// as undated rather than as a year.
TEST_F(HistoryLogTest, OpensOnEveryEntryInEntryOrderWithTheYearsFound) {
    open();
    EXPECT_EQ(log_.entryCount(), 7);
    EXPECT_EQ(shown(), (std::vector<qint64>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(log_.years(), (std::vector<int>{1997, 1998, 2005}));
    EXPECT_TRUE(log_.hasUndated());
    EXPECT_TRUE(log_.orphans().empty());
    EXPECT_EQ(log_.extrasNotice(), QString());
    EXPECT_FALSE(QFile::exists(dir_.filePath(ExtrasStore::fileName()))) << "reading makes none";
}

// Ties keep entry order in both directions: going down by dealer, the two SHELL entries stay 1
// then 4, and by date the same-day entries stay 1 then 7.
TEST_F(HistoryLogTest, EachColumnSortsUpAndDownWithTiesInEntryOrder) {
    open();
    struct SortCase {
        int column;
        std::vector<qint64> up, down;
    };
    // Going up by cost: 7 ($6.00), 5 ($7), 6 ($12), 2 ($14.95), 4 ($18.00), 1 ($19.95), 3
    // ($150.25).
    const SortCase cases[] = {
        {ColEntry, {1, 2, 3, 4, 5, 6, 7}, {7, 6, 5, 4, 3, 2, 1}},
        // By the calendar, not by the text: the undated entries (3, and 5 with no such day)
        // together after the dated ones going up, before them going down.
        {ColDate, {2, 1, 7, 4, 6, 3, 5}, {3, 5, 6, 4, 1, 7, 2}},
        // Without regard to case: Car Wash, CORNER GARAGE, DEALER, Jiffy Lube, SHELL x2, sunoco.
        {ColDealer, {5, 3, 6, 2, 1, 4, 7}, {7, 1, 4, 2, 6, 3, 5}},
        {ColOdometer, {3, 2, 1, 4, 5, 6, 7}, {7, 6, 5, 4, 1, 2, 3}},
        // Fluids, Fuel x3, Oil, Filters, Other, Repairs.
        {ColKind, {6, 1, 4, 7, 2, 5, 3}, {3, 5, 2, 1, 4, 7, 6}},
        {ColCost, {7, 5, 6, 2, 4, 1, 3}, {3, 1, 4, 2, 6, 5, 7}},
    };
    for (const SortCase& c : cases) {
        SCOPED_TRACE(historyHeading(c.column).toStdString());
        ASSERT_TRUE(log_.sortBy(c.column, false).ok());
        EXPECT_EQ(shown(), c.up);
        ASSERT_TRUE(log_.sortBy(c.column, true).ok());
        EXPECT_EQ(shown(), c.down);
    }
}

TEST_F(HistoryLogTest, FiltersByKindYearAndSearchAndKeepTheSortOrder) {
    {
        ExtrasStore store;
        ASSERT_TRUE(store.openForWriting(dir_.path()).ok());
        // Fingerprints are indexed from 0, so prints[5] belongs to entry 6 and prints[1] to entry
        // 2.
        const std::vector<quint64> prints = logFingerprints(logBytes());
        ASSERT_TRUE(store.setNote(Car, 6, prints[5], "Coolant flush at the SHELL station").ok());
        ASSERT_TRUE(store.setTags(Car, 2, prints[1], {"Trip"}).ok());
    }
    open();
    struct FilterCase {
        const char* what;
        HistoryFilter filter;
        std::vector<qint64> entries;
    };
    const auto search = [](const char* text) {
        HistoryFilter f;
        f.search = QString::fromUtf8(text);
        return f;
    };
    const auto year = [](HistoryFilter::Year y, int dated = 0) {
        HistoryFilter f;
        f.year = y;
        f.dated = dated;
        return f;
    };
    HistoryFilter fuel;
    fuel.kind = KindFuel;
    HistoryFilter filters;
    filters.kind = KindFilters;
    HistoryFilter fuelOf1998ShellCase = search("shell");
    fuelOf1998ShellCase.kind = KindFuel;
    fuelOf1998ShellCase.year = HistoryFilter::Year::Dated;
    fuelOf1998ShellCase.dated = 1998;
    // The search reaches extras too: entry 6 is found by "Shell" only through its note, and entry
    // 2 only through its tag; a search no entry could contain shows no rows rather than failing.
    const FilterCase cases[] = {
        {"nothing chosen", {}, {1, 2, 3, 4, 5, 6, 7}},
        {"fuel", fuel, {1, 4, 7}},
        {"filters", filters, {2}},
        {"1998", year(HistoryFilter::Year::Dated, 1998), {1, 4, 7}},
        {"undated", year(HistoryFilter::Year::Undated), {3, 5}},
        {"a year without entries", year(HistoryFilter::Year::Dated, 2001), {}},
        {"the dealer without regard to case", search("Shell"), {1, 4, 6}},
        {"the brand", search("v-pow"), {1}},
        {"a tag", search("trip"), {2}},
        {"the note", search("flush"), {6}},
        {"blanks around the search", search("  SUNOCO "), {7}},
        {"a text the records cannot hold", search("\u20ac\u4e2d"), {}},
        {"kind, year and search together", fuelOf1998ShellCase, {1, 4}},
    };
    for (const FilterCase& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(log_.setFilter(c.filter).ok());
        EXPECT_EQ(shown(), c.entries);
    }
    // Filter and sort combine: the fuel rows by cost going down are 1 ($19.95), 4 ($18.00) and 7
    // ($6.00), so entry 7 is at row 2, and entry 2, filtered out, has no row.
    ASSERT_TRUE(log_.setFilter(fuel).ok());
    ASSERT_TRUE(log_.sortBy(ColCost, true).ok());
    EXPECT_EQ(shown(), (std::vector<qint64>{1, 4, 7}));
    EXPECT_EQ(log_.rowOf(7), 2);
    EXPECT_EQ(log_.rowOf(2), std::nullopt);
}

TEST_F(HistoryLogTest, CellsShowTheEntryWithItsExtrasAndTheMarkedReadings) {
    {
        ExtrasStore store;
        ASSERT_TRUE(store.openForWriting(dir_.path()).ok());
        const std::vector<quint64> prints = logFingerprints(logBytes());
        // Entry 7 gets a partial fill mark, a two-line note, two tags and a receipt attached under
        // the name receipt.pdf.
        ASSERT_TRUE(store.setFill(Car, 7, prints[6], FillMark::Partial).ok());
        ASSERT_TRUE(store.setNote(Car, 7, prints[6], "Top-up\nbefore the trip").ok());
        ASSERT_TRUE(store.setTags(Car, 7, prints[6], {"trip", "holiday"}).ok());
        QFile receipt(dir_.filePath("receipt.pdf"));
        ASSERT_TRUE(receipt.open(QIODevice::WriteOnly));
        receipt.write("%PDF-1.4");
        receipt.close();
        Attachment added;
        ASSERT_TRUE(store.attach(Car, 7, prints[6], receipt.fileName(), "receipt.pdf", added).ok());
    }
    open();
    const auto row = [&](qint64 entry) {
        QStringList texts;
        for (int column = 0; column < HistoryColumnCount; ++column)
            texts << cell(entry, column);
        return texts.join(u'|');
    };
    // Fuel entries without a mark show Full; the note column shows only the note's first line, the
    // tags are sorted and joined with "; ", and receipts are shown by name.
    EXPECT_EQ(row(1),
              QStringLiteral("1|03/14/98|SHELL|V-POWER|89210|Fuel|10.5 gal|$19.95|Full|||"));
    EXPECT_EQ(row(2), QStringLiteral("2|01/02/97|Jiffy Lube||88900|Oil, Filters|4 qt|$14.95||||"));
    EXPECT_EQ(row(3), QStringLiteral("3||CORNER GARAGE||8929|Repairs||$150.25||||"));
    EXPECT_EQ(row(7), QStringLiteral("7|03/14/98|sunoco||90400|Fuel|3 gal|$6.00|Partial|Top-up|"
                                     "holiday; trip|receipt.pdf"));
    // In the order of the log: 88900 (entry 2, typed after 89210) and 8929 both go down, each
    // from 89210, as a marked reading is never compared with.
    for (const qint64 entry : {2, 3}) {
        const OddReading* odd = log_.oddReadingOf(entry);
        ASSERT_NE(odd, nullptr) << entry;
        EXPECT_EQ(odd->mark, ReadingMark::Lower);
        EXPECT_EQ(odd->reference, 89210.0f);
    }
    for (const qint64 entry : {1, 4, 5, 6, 7})
        EXPECT_EQ(log_.oddReadingOf(entry), nullptr) << entry;
}

// The note is stored against entry 3's fingerprint; once entry 3 is removed from the file, the
// entry now numbered 3 has other bytes, so the note matches no entry and is listed as an orphan
// instead.
TEST_F(HistoryLogTest, AnExtraFoundOnNoEntryIsShownAsSuch) {
    {
        ExtrasStore store;
        ASSERT_TRUE(store.openForWriting(dir_.path()).ok());
        const std::vector<quint64> prints = logFingerprints(logBytes());
        ASSERT_TRUE(store.setNote(Car, 3, prints[2], "the garage's own words").ok());
    }
    std::vector<ServiceRecord> changed = sampleLog();
    changed.erase(changed.begin() + 2); // removed behind the program's back
    writeLog(changed);
    open();
    EXPECT_EQ(log_.entryCount(), 6);
    ASSERT_EQ(log_.orphans().size(), 1u);
    EXPECT_TRUE(log_.orphans()[0].orphan);
    EXPECT_EQ(log_.orphans()[0].number, 3);
    EXPECT_EQ(log_.orphans()[0].note, QStringLiteral("the garage's own words"));
    for (qint64 entry = 1; entry <= 6; ++entry)
        EXPECT_EQ(log_.extrasOf(entry), nullptr) << entry;
}

// saveEntryExtras writes to the database without going through log_, so the open log keeps its old
// extras until reloadExtras reads them again.
TEST_F(HistoryLogTest, TheExtrasEditedAreStoredOnTheirEntryAndSearched) {
    open();
    EntryEdit edit;
    edit.fill = FillMark::Missed;
    edit.note = QStringLiteral("Forgot to log the fill before");
    // Blanks and empty parts are dropped, and the tags come out sorted as Trip, work.
    edit.tags = tagsOfText(QStringLiteral(" work ;; Trip;"));
    ASSERT_TRUE(saveEntryExtras(dir_.path(), Car, log_.logPath(), 4, edit).ok());
    HistoryFilter forgot;
    forgot.search = QStringLiteral("FORGOT");
    ASSERT_TRUE(log_.setFilter(forgot).ok());
    EXPECT_EQ(shown(), std::vector<qint64>{}) << "not read again yet";
    ASSERT_TRUE(log_.reloadExtras().ok());
    EXPECT_EQ(shown(), std::vector<qint64>{4});
    const EntryExtras* extras = log_.extrasOf(4);
    ASSERT_NE(extras, nullptr);
    EXPECT_EQ(extras->fill, FillMark::Missed);
    EXPECT_EQ(extras->tags, (QStringList{"Trip", "work"}));
    // The extras are keyed to the fingerprint of entry 4's bytes as they are in the file.
    EXPECT_EQ(extras->fingerprint, logFingerprints(logBytes())[3]);
}

// Entry 3 is undated, so its question leaves the date out.
TEST_F(HistoryLogTest, TheDeleteQuestionNamesTheEntry) {
    open();
    QByteArray record;
    ASSERT_TRUE(log_.record(1, record).ok());
    EXPECT_EQ(deleteQuestion(1, 7, record.constData()),
              QStringLiteral("Delete entry 1 of 7, 03/14/98, SHELL, $19.95?"));
    ASSERT_TRUE(log_.record(3, record).ok());
    EXPECT_EQ(deleteQuestion(3, 7, record.constData()),
              QStringLiteral("Delete entry 3 of 7, CORNER GARAGE, $150.25?"));
}

// The year 1998 sorted by dealer going down gives sunoco, then the two SHELL entries in entry
// order; the export writes a heading row and one row for each shown entry, with CRLF line ends.
TEST_F(HistoryLogTest, TheShownRowsAreExportedAndSummedAsShown) {
    open();
    HistoryFilter of1998;
    of1998.year = HistoryFilter::Year::Dated;
    of1998.dated = 1998;
    ASSERT_TRUE(log_.setFilter(of1998).ok());
    ASSERT_TRUE(log_.sortBy(ColDealer, true).ok());
    QBuffer out;
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    ASSERT_TRUE(writeHistoryCsv(log_, out).ok());
    EXPECT_EQ(out.data(),
              "Entry,Date,Dealer,Brand,Odometer,Kind,Quantities,Cost,Fill,Note,Tags,Receipts\r\n"
              "7,03/14/98,sunoco,,90400,Fuel,3 gal,$6.00,Full,,,\r\n"
              "1,03/14/98,SHELL,V-POWER,89210,Fuel,10.5 gal,$19.95,Full,,,\r\n"
              "4,12/30/98,SHELL,REGULAR,89500,Fuel,9 gal,$18.00,Full,,,\r\n");
    // Totals cover the shown rows only: $6.00 + $19.95 + $18.00 = $43.95 and 3 + 10.5 + 9 = 22.5
    // gal, over the dates 03/14/1998 to 12/30/1998.
    ShownTotals totals;
    ASSERT_TRUE(log_.shownTotals(totals).ok());
    EXPECT_EQ(historyPeriodText(totals), QStringLiteral("03/14/1998 to 12/30/1998"));
    EXPECT_EQ(historyTotalsText(totals), QStringLiteral("3 entries, $43.95, 22.5 gal"));
    // With the filter cleared, the period spans every dated entry, and the two undated ones are
    // counted separately.
    ASSERT_TRUE(log_.setFilter({}).ok());
    ASSERT_TRUE(log_.shownTotals(totals).ok());
    EXPECT_EQ(historyPeriodText(totals),
              QStringLiteral("01/02/1997 to 06/01/2005 and 2 undated entries"));
}

} // namespace
} // namespace vantrel
