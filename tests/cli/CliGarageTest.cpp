#include "cli/CliTest.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>

#include <functional>
#include <optional>

namespace vantrel::test {
namespace {

// A figure of a garage row as `garage --json` gives it; nothing for null.
using Figure = std::optional<double>;

// One vehicle's expected row, worked out by hand.
struct ExpectedRow {
    const char* vehicle;
    Figure entries;
    const char* lastDate; // ISO, or nullptr for null
    Figure lastOdometer, milesThisYear, milesLast12Months, costThisYear, costLast12Months,
        mpgLast12Months, costPerMile;
    const char* nextReminder; // its text, or nullptr for none
    const char* urgency;
    const char* errorNames; // a file the error names, or nullptr for no error
};

// A folder of the garage: what it holds, made by `make`, and its rows.
struct GarageCase {
    const char* name;
    std::function<void(class CliGarageTest&)> make;
    std::vector<ExpectedRow> rows;
    int status;
};

// `garage` on folders of its own, made for each case, on CliTest's today 02/29/24: this year is
// 01/01/24 to 02/29/24, the last 12 months 03/01/23 to 02/29/24.
class CliGarageTest : public CliTest {
  public:
    void SetUp() override {
        CliTest::SetUp();
        garage.emplace();
        ASSERT_TRUE(garage->isValid());
        ASSERT_TRUE(settings.isValid());
        // The soon margin is read from the settings: the test's own, never the user's.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
    }

    void put(const QString& name, const QByteArray& bytes) {
        QFile file(garage->filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    void vehicle(const char* name, const char* purchaseOdometer) {
        VehicleRecord record;
        record.Make = QStringLiteral("FORD");
        record.Odometer = QString::fromLatin1(purchaseOdometer);
        put(QString::fromLatin1(name), encodeVehicle(record));
    }

    void mark(const char* vehicle, const char* log, qint64 number, FillMark fill) {
        ExtrasStore store;
        ASSERT_TRUE(store.openForWriting(garage->path()).ok());
        QFile file(garage->filePath(QString::fromLatin1(log)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const std::vector<quint64> fingerprints = logFingerprints(file.readAll());
        ASSERT_TRUE(store
                        .setFill(QString::fromLatin1(vehicle), number,
                                 fingerprints[std::size_t(number - 1)], fill)
                        .ok());
    }

    void remind(const QStringList& arguments) {
        const CliRun added = runHere(QStringList{QStringLiteral("remind")} + arguments);
        ASSERT_EQ(added.status, 0) << added.err.toStdString();
    }

    CliRun runHere(QStringList arguments) const {
        return run(arguments << QStringLiteral("--folder") << garage->path(), false);
    }

    // The folder of the garage, made afresh for each case.
    std::optional<QTemporaryDir> garage;
    QTemporaryDir settings;
};

ServiceRecord fill(const char* date, float odometer, float gallons, float price) {
    return entryOf(date, gallons, price, 0, 0, odometer);
}

ServiceRecord withOther(ServiceRecord entry, float other) {
    entry.Other = other;
    return entry;
}

// PART: bought at 1,000. Its fill of 02/20/23, before the 12 months, is marked partial: the full
// fill of 07/01/23 counts 400 miles over its fuel and the partial's, 15 gallons; with the fill of
// 01/10/24, 300 miles over 10 gallons, the economy is 700 / 25 = 28 (25 if the partial fill were
// taken as full). This year: 1,700 less 1,400 before it, $30 + $5; the 12 months: 1,700 less
// 1,200 before them, $20 + $35; the whole log $85 over 700 miles.
void makePartial(CliGarageTest& test) {
    test.vehicle("PART", "1,000");
    test.put(QStringLiteral("PART.DAT"),
             logOf({fill("02/15/23", 1000, 10, 2), fill("02/20/23", 1200, 5, 2),
                    fill("07/01/23", 1400, 10, 2), withOther(fill("01/10/24", 1700, 10, 3), 5)}));
    test.mark("PART", "PART.DAT", 2, FillMark::Partial);
    test.remind({QStringLiteral("PART"), QStringLiteral("Inspection"), QStringLiteral("--date"),
                 QStringLiteral("06/01/24")});
    test.remind({QStringLiteral("PART"), QStringLiteral("Oil change"), QStringLiteral("--date"),
                 QStringLiteral("03/10/24")});
}

// UNDATED: bought at 0, two of its four entries undated, the last among them. Only the fill of
// 02/01/24 counts in the 12 months' economy, 200 miles over 10 gallons; the undated ones count in
// neither period's miles nor cost, but in the whole log's: $67 over 1,100 miles.
void makeUndated(CliGarageTest& test) {
    test.vehicle("UNDATED", "");
    test.put(QStringLiteral("UNDATED.DAT"),
             logOf({fill("03/15/23", 500, 10, 2), fill("", 800, 10, 2),
                    fill("02/01/24", 1000, 10, 2), withOther(fill("", 1100, 0, 0), 7)}));
}

// PART as above, then an entry put before all the others behind the program's back: the mark
// no longer sits on the second entry, and is found again on the third by its fingerprint, so the
// economy stays 28 (25 if the fills were taken as full).
void makeMovedPartial(CliGarageTest& test) {
    makePartial(test);
    QFile log(test.garage->filePath(QStringLiteral("PART.DAT")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray entries = log.readAll();
    log.close();
    test.put(QStringLiteral("PART.DAT"), logOf({fill("01/01/20", 900, 0, 0)}) + entries);
}

void makeWithoutLog(CliGarageTest& test) {
    test.vehicle("NOLOG", "");
}

// BROKEN's log is a folder; OK after it is read all the same.
void makeDamaged(CliGarageTest& test) {
    test.vehicle("BROKEN", "");
    ASSERT_TRUE(QDir(test.garage->path()).mkdir(QStringLiteral("BROKEN.DAT")));
    test.vehicle("OK", "");
    test.put(QStringLiteral("OK.DAT"), logOf({fill("12/01/23", 250, 10, 2.5f)}));
}

const ExpectedRow PartRow{"PART", 4,  "2024-01-10", 1700,         300,    500,    35,
                          55,     28, 85.0 / 700,   "Oil change", "Soon", nullptr};
const ExpectedRow UndatedRow{"UNDATED", 4,  nullptr,     1100,    500,     1000,   20,
                             40,        20, 67.0 / 1100, nullptr, nullptr, nullptr};
const ExpectedRow NoLogRow{"NOLOG", 0, nullptr, {}, 0, 0, 0, 0, {}, {}, nullptr, nullptr, nullptr};
const ExpectedRow BrokenRow{"BROKEN", {}, nullptr, {},      {},      {},          {},
                            {},       {}, {},      nullptr, nullptr, "BROKEN.DAT"};
ExpectedRow movedPartialRow() {
    ExpectedRow row = PartRow;
    row.entries = 5;
    return row;
}
// OK's one fill starts the economy and counts none.
const ExpectedRow OkRow{"OK", 1,  "2023-12-01", 250,     0,       250,    0,
                        25,   {}, 0.1,          nullptr, nullptr, nullptr};

void expectFigure(const QJsonValue& value, const Figure& expected, const char* what) {
    if (!expected) {
        EXPECT_TRUE(value.isNull()) << what;
        return;
    }
    ASSERT_TRUE(value.isDouble()) << what;
    EXPECT_FLOAT_EQ(float(value.toDouble()), float(*expected)) << what;
}

void expectText(const QJsonValue& value, const char* expected, const char* what) {
    if (!expected)
        EXPECT_TRUE(value.isNull()) << what;
    else
        EXPECT_EQ(value.toString(), QString::fromUtf8(expected)) << what;
}

void expectRow(const QJsonObject& row, const ExpectedRow& expected) {
    SCOPED_TRACE(expected.vehicle);
    EXPECT_EQ(row[QStringLiteral("vehicle")].toString(), QString::fromLatin1(expected.vehicle));
    expectFigure(row[QStringLiteral("entries")], expected.entries, "entries");
    expectText(row[QStringLiteral("lastDate")], expected.lastDate, "lastDate");
    expectFigure(row[QStringLiteral("lastOdometer")], expected.lastOdometer, "lastOdometer");
    expectFigure(row[QStringLiteral("milesThisYear")], expected.milesThisYear, "milesThisYear");
    expectFigure(row[QStringLiteral("milesLast12Months")], expected.milesLast12Months,
                 "milesLast12Months");
    expectFigure(row[QStringLiteral("costThisYear")], expected.costThisYear, "costThisYear");
    expectFigure(row[QStringLiteral("costLast12Months")], expected.costLast12Months,
                 "costLast12Months");
    expectFigure(row[QStringLiteral("mpgLast12Months")], expected.mpgLast12Months,
                 "mpgLast12Months");
    expectFigure(row[QStringLiteral("costPerMile")], expected.costPerMile, "costPerMile");
    const QJsonValue next = row[QStringLiteral("nextReminder")];
    if (!expected.nextReminder) {
        EXPECT_TRUE(next.isNull());
    } else {
        expectText(next[QStringLiteral("text")], expected.nextReminder, "nextReminder");
        expectText(next[QStringLiteral("urgency")], expected.urgency, "urgency");
    }
    const QJsonValue error = row[QStringLiteral("error")];
    if (!expected.errorNames)
        EXPECT_TRUE(error.isNull()) << error.toString().toStdString();
    else
        EXPECT_TRUE(error.toString().contains(QString::fromLatin1(expected.errorNames)))
            << error.toString().toStdString();
}

TEST_F(CliGarageTest, FiguresOfEachFolder) {
    const GarageCase cases[] = {
        {"partial fills and reminders", makePartial, {PartRow}, 0},
        {"undated entries", makeUndated, {UndatedRow}, 0},
        {"no log", makeWithoutLog, {NoLogRow}, 0},
        {"a damaged log beside a good one", makeDamaged, {BrokenRow, OkRow}, 1},
        {"marks to be found again, beside others",
         [](CliGarageTest& test) {
             makeMovedPartial(test);
             makeUndated(test);
         },
         {movedPartialRow(), UndatedRow},
         0},
        {"all of them together",
         [](CliGarageTest& test) {
             makePartial(test);
             makeUndated(test);
             makeWithoutLog(test);
             makeDamaged(test);
         },
         {BrokenRow, NoLogRow, OkRow, PartRow, UndatedRow},
         1},
    };
    for (const GarageCase& each : cases) {
        SCOPED_TRACE(each.name);
        garage.emplace();
        ASSERT_TRUE(garage->isValid());
        each.make(*this);
        const auto before = QDir(garage->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        const CliRun listed = runHere({QStringLiteral("garage"), QStringLiteral("--json")});
        EXPECT_EQ(listed.status, each.status) << listed.err.toStdString();
        EXPECT_EQ(QDir(garage->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before)
            << "nothing is made";
        const QJsonDocument json = QJsonDocument::fromJson(listed.out.toUtf8());
        ASSERT_TRUE(json.isArray()) << listed.out.toStdString();
        ASSERT_EQ(json.array().size(), qsizetype(each.rows.size()));
        for (std::size_t i = 0; i < each.rows.size(); ++i)
            expectRow(json.array().at(qsizetype(i)).toObject(), each.rows[i]);
    }
}

TEST_F(CliGarageTest, TableOfTheFolder) {
    makeUndated(*this);
    makeDamaged(*this);
    const CliRun listed = runHere({QStringLiteral("garage")});
    EXPECT_EQ(listed.status, 1);
    EXPECT_TRUE(listed.err.startsWith(QStringLiteral("vantrel-cli: Cannot read ")))
        << listed.err.toStdString();
    const QStringList lines = listed.out.split(u'\n');
    ASSERT_EQ(lines.size(), 5) << listed.out.toStdString();
    EXPECT_EQ(lines[0].toStdString(),
              std::string("Vehicle  Last date  Last odometer  Miles this year  Miles 12 mo  "
                          "Cost this year  Cost 12 mo  MPG 12 mo  Cost/mile  Next reminder  "
                          "Urgency  Note"));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("BROKEN  ")));
    EXPECT_TRUE(lines[1].endsWith(listed.err.mid(13).trimmed())) << lines[1].toStdString();
    EXPECT_EQ(lines[2].toStdString(),
              std::string("OK       12/01/23             250                0"
                          "          250            0.00       25.00"
                          "                 0.100"));
    EXPECT_EQ(lines[3].toStdString(),
              std::string("UNDATED                      1100              500"
                          "        1,000           20.00       40.00       20.0"
                          "      0.061"));
    EXPECT_EQ(lines[4], QString());
}

TEST_F(CliGarageTest, EmptyFolderAndOptions) {
    const CliRun empty = runHere({QStringLiteral("garage")});
    EXPECT_EQ(empty.status, 0);
    EXPECT_EQ(empty.out, QStringLiteral("No vehicles in %1.\n").arg(garage->path()));
    const CliRun json = runHere({QStringLiteral("garage"), QStringLiteral("--json")});
    EXPECT_EQ(json.status, 0);
    EXPECT_EQ(QJsonDocument::fromJson(json.out.toUtf8()).array().size(), 0);
    const CliRun csv = runHere({QStringLiteral("garage"), QStringLiteral("--csv")});
    EXPECT_EQ(csv.status, 2);
    EXPECT_EQ(runHere({QStringLiteral("garage"), QStringLiteral("CAR")}).status, 2);
    EXPECT_TRUE(run({QStringLiteral("--help")}).out.contains(QStringLiteral("garage [--json]")));
}

} // namespace
} // namespace vantrel::test
