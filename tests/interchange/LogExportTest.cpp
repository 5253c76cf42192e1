/*
 * Tests the export of a vehicle's service log as CSV and as JSON. First it checks the column
 * layer: the text of each column of a record, the shortest text that reads back to the same
 * single, and the ISO date derived from a stored month/day/year date. Then whole exports run
 * through the InterchangeTest fixture, which writes the vehicle and log files into a fresh working
 * folder and collects the output in a buffer. Generated logs of random and awkward bytes are
 * compared, entry by entry, with what Qt's own JSON writer makes from the same columns. A device
 * that fills up checks that write failures are reported.
 */
#include "InterchangeTest.h"

#include "interchange/LogColumns.h"
#include "records/EntryBytes.h"
#include "records/VehicleRecord.h"
#include "summary/SummaryText.h"
#include "support/SampleRecords.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstring>
#include <limits>

namespace vantrel {
namespace {

using namespace test;

TEST(LogColumns, TheColumnsReadTheFieldsOfTheRecord) {
    // Every number field holds its own column number, so a column reading the wrong offset
    // shows the wrong number.
    ServiceRecord entry;
    entry.Date = QStringLiteral("02/17/95");
    entry.Dealer = QStringLiteral("DEALER");
    entry.Brand = QStringLiteral("BRAND");
    entry.Gallons = 4;
    entry.PricePerGallon = 5;
    entry.Quarts = 6;
    entry.PricePerQuart = 7;
    entry.OilFilter = 8;
    entry.FuelFilter = 9;
    entry.AirFilter = 10;
    entry.Lube = 11;
    entry.Fluid = 12;
    entry.Coolant = 13;
    entry.Warranty = 14;
    entry.NonWarranty = 15;
    entry.Odometer = 16;
    entry.Other = 17;
    // Each number field is set to its own column index: Gallons is column 4 and Other is column
    // 17. Column 1 (IsoDate) is derived from Date, so the texts run 4..17 after the two dates and
    // two strings.
    const std::array<QByteArray, LogColumnCount> texts = logRowTexts(entry);
    const std::array<const char*, LogColumnCount> expected = {
        "02/17/95", "1995-02-17", "DEALER", "BRAND", "4",  "5",  "6",  "7",  "8",
        "9",        "10",         "11",     "12",    "13", "14", "15", "16", "17"};
    const std::array<const char*, LogColumnCount> names = {
        "Date",   "IsoDate",       "Dealer",    "Brand",       "Gallons",   "PricePerGallon",
        "Quarts", "PricePerQuart", "OilFilter", "FuelFilter",  "AirFilter", "Lube",
        "Fluid",  "Coolant",       "Warranty",  "NonWarranty", "Odometer",  "Other"};
    // Checks the column names and the texts at the same index, so a reordered name list fails here
    // too.
    for (std::size_t i = 0; i < LogColumnCount; ++i) {
        EXPECT_STREQ(logColumnNames()[i], names[i]);
        EXPECT_EQ(texts[i], QByteArray(expected[i])) << names[i];
    }
}

TEST(LogColumns, ShortestTextReadsBackToTheSameSingle) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // The expected text is the shortest one that reads back as the same single. -0 keeps its sign,
    // 1e7 switches to exponent form, and values that are not finite get the names NaN and Infinity
    // instead of a number.
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {0.0f, "0"},
        {-0.0f, "-0"},
        {1.29f, "1.29"},
        {12905.0f, "12905"},
        {12.5f, "12.5"},
        {0.1f, "0.1"},
        {123456.78f, "123456.78"},
        {-3.25f, "-3.25"},
        {1e7f, "1e+07"},
        {std::numeric_limits<float>::denorm_min(), "1e-45"},
        {std::numeric_limits<float>::max(), "3.4028235e+38"},
        {nan, "NaN"},
        {inf, "Infinity"},
        {-inf, "-Infinity"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shortestText(c.value), QByteArray(c.text)) << c.text;

    // Through the text, and through a JSON number, every single comes back bit for bit.
    QRandomGenerator random(1995);
    for (int i = 0; i < 50000; ++i) {
        const quint32 bits = random.generate();
        float value = 0;
        std::memcpy(&value, &bits, sizeof value);
        // Non-finite values are skipped here: strtof and a JSON number cannot carry NaN or
        // infinity, and their names are checked in the table above.
        if (!std::isfinite(value))
            continue;
        const QByteArray text = shortestText(value);
        const float back = std::strtof(text.constData(), nullptr);
        // Comparing the bits rather than the values makes 0 and -0 count as different, and so does
        // any last-bit drift.
        ASSERT_EQ(std::memcmp(&back, &value, sizeof value), 0) << text.constData();
        // Writes the text's value as a double into a JSON document, parses it back and narrows it
        // to float. This is the path a JSON reader takes with the export's numbers.
        const QJsonDocument document =
            QJsonDocument::fromJson(QJsonDocument(QJsonArray{text.toDouble()}).toJson());
        const float fromJson = static_cast<float>(document.array().at(0).toDouble());
        ASSERT_EQ(std::memcmp(&fromJson, &value, sizeof value), 0) << text.constData();
    }
}

// A two-digit year below 70 is read as 20xx: 12/31/69 gives 2069, while 01/01/70 gives 1970.
// 02/29/00 is a real leap day. A date the calendar lacks, a month above 12, or any shape other
// than MM/DD/YY gives an empty ISO text.
TEST(LogColumns, IsoDateWhereTheStoredDateIsAMonthDayYearDate) {
    const struct {
        const char* stored;
        const char* iso;
    } cases[] = {
        {"02/17/95", "1995-02-17"},
        {"01/01/70", "1970-01-01"},
        {"12/31/69", "2069-12-31"},
        {"02/29/00", "2000-02-29"},
        {"02/30/95", ""},
        {"13/01/95", ""},
        {"1/15/98", ""},
        {"1/5/1998", ""},
        {"", ""},
        {"02-17-95", ""},
    };
    for (const auto& c : cases) {
        ServiceRecord entry;
        entry.Date = QString::fromLatin1(c.stored);
        // Index 1 is the IsoDate column.
        EXPECT_EQ(logRowTexts(entry)[1], QByteArray(c.iso)) << c.stored;
    }
}

class LogExport : public InterchangeTest {};

// The vehicle is named in lower case while its log is CAR.DAT, and the export still finds the log.
// Rows end in CRLF. A field is quoted only when it holds a comma, a double quote or leading
// spaces, and an inner quote is doubled. É comes out as the UTF-8 bytes C3 89. An entry without
// extras still exports Fill "full" with an empty Note and Tags.
TEST_F(LogExport, CsvHasAHeaderAndARowPerEntryQuotedOnlyWhereNeeded) {
    ServiceRecord fuel;
    fuel.Date = QStringLiteral("02/17/95");
    fuel.Dealer = QStringLiteral("SUNOCO ON HIGH ST.");
    fuel.Brand = QStringLiteral("SUNOCO 87");
    fuel.Gallons = 12.5f;
    fuel.PricePerGallon = 1.29f;
    fuel.Quarts = 1;
    fuel.PricePerQuart = 1.89f;
    fuel.Odometer = 12905;
    ServiceRecord awkward;
    awkward.Date = QStringLiteral("1/5/1998");
    awkward.Dealer = QStringLiteral("SMITH, \"BEST\" É");
    awkward.Brand = QStringLiteral("  LEADING");
    awkward.Other = 0.1f;
    writeFile(QStringLiteral("CAR.DAT"), logOf({fuel, awkward}));

    EXPECT_EQ(exported(QStringLiteral("car"), ExportFormat::Csv),
              QByteArray("Date,IsoDate,Dealer,Brand,Gallons,PricePerGallon,Quarts,PricePerQuart,"
                         "OilFilter,FuelFilter,AirFilter,Lube,Fluid,Coolant,Warranty,NonWarranty,"
                         "Odometer,Other,Fill,Note,Tags\r\n"
                         "02/17/95,1995-02-17,SUNOCO ON HIGH ST.,SUNOCO 87,12.5,1.29,1,1.89,0,0,"
                         "0,0,0,0,0,0,12905,0,full,,\r\n"
                         "1/5/1998,,\"SMITH, \"\"BEST\"\" \xC3\x89\",\"  LEADING\",0,0,0,0,0,0,0,"
                         "0,0,0,0,0,0,0.1,full,,\r\n"));
}

TEST_F(LogExport, NumbersKeepAFullStopWhateverTheLocale) {
    ServiceRecord entry;
    entry.Gallons = 1.3f;
    writeFile(QStringLiteral("CAR.DAT"), logOf({entry}));
    const QLocale previous;
    // A German locale writes 1.3 as "1,3". Both Qt's default locale and the C locale are switched,
    // so neither may leak into number formatting. If the system lacks de_DE.UTF-8, setlocale
    // leaves the C locale unchanged.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const std::string previousC = std::setlocale(LC_ALL, nullptr);
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    const QByteArray csv = exported(QStringLiteral("CAR"), ExportFormat::Csv);
    // Both locales are restored before the check, so later tests in the same process run in the
    // usual locale even when this check fails.
    std::setlocale(LC_ALL, previousC.c_str());
    QLocale::setDefault(previous);
    EXPECT_TRUE(csv.contains(",1.3,")) << csv.constData();
}

TEST_F(LogExport, AVehicleWithoutALogHasOnlyTheHeaderAndGetsNoLog) {
    const QByteArray csv = exported(QStringLiteral("CAR"), ExportFormat::Csv);
    // A single CRLF means a header and no rows. The export must not create an empty log as a side
    // effect.
    EXPECT_EQ(csv.count("\r\n"), 1);
    EXPECT_FALSE(QFile::exists(QStringLiteral("CAR.DAT")));
}

TEST_F(LogExport, JsonOfAVehicleWithoutALogHasTheEmptyLogsSummaryAndGetsNoLog) {
    writeFile(QStringLiteral("CAR"), encodeVehicle(sampleVehicle()));
    const QJsonObject root =
        QJsonDocument::fromJson(exported(QStringLiteral("CAR"), ExportFormat::Json)).object();
    // Only the vehicle file remains, so the JSON export created no log either.
    EXPECT_EQ(folderEntries(), QStringList{QStringLiteral("CAR")});
    EXPECT_TRUE(root[QStringLiteral("entries")].toArray().isEmpty());
    EXPECT_EQ(root[QStringLiteral("summary")].toObject(),
              summaryJson(ComputeExpenseSummary(QStringLiteral("CAR"))))
        << "the figures of an empty log";
}

TEST_F(LogExport, ADamagedLogExportsTheEntriesTheProgramCounts) {
    // 153 bytes count as two entries, the second read as far as it goes.
    const QByteArray log = logOf(sampleServiceEntries()).left(153);
    writeFile(QStringLiteral("CAR.DAT"), log);
    // Splitting on '\n' leaves a '\r' on each line, and an empty piece after the last CRLF.
    const QList<QByteArray> lines = exported(QStringLiteral("CAR"), ExportFormat::Csv).split('\n');
    ASSERT_EQ(lines.size(), 4); // header, two rows, the empty rest
    // The second row's first column (the date) must match the 51 bytes left after the first
    // 102-byte entry, decoded as far as they go.
    EXPECT_TRUE(lines[2].startsWith(logRowTexts(decodeService(log.mid(102))).front()));
}

// A device that takes `room` bytes and then fails, as a full disk does.
class FullDevice : public QIODevice {
  public:
    // Opens itself for writing, so the export can write to it at once.
    explicit FullDevice(qint64 room) : room_(room) { open(QIODevice::WriteOnly); }

  protected:
    // Nothing reads from this device; reads always fail.
    qint64 readData(char*, qint64) override { return -1; }
    // A write that does not fit in the remaining room fails as a whole and sets the error string.
    // The export must pass that string on in its message.
    qint64 writeData(const char*, qint64 size) override {
        if (size > room_) {
            setErrorString(QStringLiteral("No space left on device"));
            return -1;
        }
        room_ -= size;
        return size;
    }

  private:
    qint64 room_;
};

TEST_F(LogExport, AFailedWriteIsReported) {
    writeFile(QStringLiteral("CAR"), encodeVehicle(sampleVehicle()));
    QByteArray log;
    // 3000 copies of the sample log make the output long enough to overflow even 200000 bytes of
    // room, in either format. Room 0 fails on the very first write.
    for (int i = 0; i < 3000; ++i)
        log += logOf(sampleServiceEntries());
    writeFile(QStringLiteral("CAR.DAT"), log);
    for (const ExportFormat format : {ExportFormat::Csv, ExportFormat::Json}) {
        for (const qint64 room : {0, 1000, 200000}) {
            FullDevice device(room);
            EXPECT_EQ(exportServiceLog(QStringLiteral("CAR"), format, device).error,
                      QStringLiteral("Cannot write the output: No space left on device"));
        }
    }
}

TEST_F(LogExport, JsonHoldsTheVehicleTheEntriesAndTheSummary) {
    writeFile(QStringLiteral("CAR"), encodeVehicle(sampleVehicle()));
    std::vector<ServiceRecord> entries = sampleServiceEntries();
    // These three edits exercise JSON escaping of a quote, a comma and É; a date the calendar
    // lacks (null IsoDate); and a single that is not finite (null Other).
    entries[0].Dealer = QStringLiteral("É \"QUOTED\", AND");
    entries[1].Date = QStringLiteral("02/30/95");
    entries[2].Other = std::numeric_limits<float>::quiet_NaN();
    writeFile(QStringLiteral("CAR.DAT"), logOf(entries));

    QJsonParseError error;
    const QJsonDocument document =
        QJsonDocument::fromJson(exported(QStringLiteral("CAR"), ExportFormat::Json), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    const QJsonObject root = document.object();

    const QJsonObject vehicle = root[QStringLiteral("vehicle")].toObject();
    // 36 keys: the vehicle's Name, taken from its file name, plus one key for each entry of
    // vehicleFields.
    EXPECT_EQ(vehicle.size(), 36);
    EXPECT_EQ(vehicle[QStringLiteral("Name")].toString(), QStringLiteral("CAR"));
    for (const VehicleField& field : vehicleFields())
        EXPECT_EQ(vehicle[QLatin1String(field.name)].toString(), sampleVehicle().*field.member);

    const QJsonArray rows = root[QStringLiteral("entries")].toArray();
    ASSERT_EQ(rows.size(), 3);
    const QJsonObject first = rows[0].toObject();
    // The record's columns, and the extras of an entry that carries none.
    EXPECT_EQ(first.size(), int(LogColumnCount) + 4);
    EXPECT_EQ(first[QStringLiteral("Fill")].toString(), QStringLiteral("full"));
    EXPECT_EQ(first[QStringLiteral("Note")].toString(), QString());
    EXPECT_TRUE(first[QStringLiteral("Tags")].toArray().isEmpty());
    EXPECT_TRUE(first[QStringLiteral("Attachments")].toArray().isEmpty());
    EXPECT_EQ(first[QStringLiteral("Dealer")].toString(), entries[0].Dealer);
    EXPECT_EQ(first[QStringLiteral("IsoDate")].toString(), QStringLiteral("1995-02-03"));
    // The JSON number is a double, so it is narrowed back to float before comparing with the
    // stored single.
    EXPECT_EQ(static_cast<float>(first[QStringLiteral("PricePerGallon")].toDouble()), 1.19f);
    EXPECT_EQ(first[QStringLiteral("Quarts")].toInt(), entries[0].Quarts);
    EXPECT_TRUE(rows[1].toObject()[QStringLiteral("IsoDate")].isNull());
    EXPECT_TRUE(rows[2].toObject()[QStringLiteral("Other")].isNull());

    const ExpenseSummary summary = ComputeExpenseSummary(QStringLiteral("CAR"));
    const QJsonObject figures =
        root[QStringLiteral("summary")].toObject()[QStringLiteral("figures")].toObject();
    EXPECT_EQ(static_cast<float>(figures[QStringLiteral("FuelCost")].toDouble()), summary.FuelCost);
    EXPECT_EQ(figures[QStringLiteral("TotalQuarts")].toInteger(), summary.TotalQuarts);
    // MPG is null exactly when the summary has no value for it.
    EXPECT_EQ(figures[QStringLiteral("MPG")].isNull(), !summary.MPG.has_value());
    const QJsonObject texts =
        root[QStringLiteral("summary")].toObject()[QStringLiteral("texts")].toObject();
    // Every label text is present; it is null where the summary has no text and otherwise equal to
    // it.
    for (const SummaryLabelText& label : summaryLabelTexts(summary)) {
        const QJsonValue text = texts[QLatin1String(label.label)];
        EXPECT_EQ(text.isNull(), !label.text.has_value()) << label.label;
        if (label.text) {
            EXPECT_EQ(text.toString(), *label.text) << label.label;
        }
    }
    EXPECT_EQ(texts[QStringLiteral("Label11")].toString(), milesDrivenText(summary));
    EXPECT_EQ(texts[QStringLiteral("Label18")].toString(), totalMilesText(summary));
}

// An entry's object built with Qt's JSON classes from the texts of its columns, as the export
// wrote it before it wrote the text itself, with the extras of an entry that carries none.
QByteArray qtEntryJson(const char* record) {
    // QJsonObject keeps its keys sorted, so the order of these inserts does not matter. The export
    // must write the keys in that sorted order.
    QJsonObject object;
    object.insert(QStringLiteral("Attachments"), QJsonArray());
    object.insert(QStringLiteral("Fill"), QStringLiteral("full"));
    object.insert(QStringLiteral("Note"), QString());
    object.insert(QStringLiteral("Tags"), QJsonArray());
    for (const LogColumn& column : logColumns()) {
        QByteArray text;
        // Builds the column's text straight from the raw record bytes, the same way the export
        // does.
        appendColumnText(text, column, record);
        const QString key = QLatin1String(column.name);
        switch (column.kind) {
        case ColumnKind::Text:
            object.insert(key, QString::fromUtf8(text));
            break;
        case ColumnKind::IsoDate:
            object.insert(key, text.isEmpty() ? QJsonValue(QJsonValue::Null)
                                              : QJsonValue(QString::fromLatin1(text)));
            break;
        case ColumnKind::Single:
            // The shortest text read as a double is what Qt then writes. A single that is not
            // finite becomes null, because JSON has no number for it.
            object.insert(key, std::isfinite(entry::single(record, column.offset))
                                   ? QJsonValue(text.toDouble())
                                   : QJsonValue(QJsonValue::Null));
            break;
        case ColumnKind::Integer:
            object.insert(key, entry::integer(record, column.offset));
            break;
        }
    }
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// A log of `count` entries of random bytes: texts of every byte, dates and no dates, singles of
// every kind (whole, fractions, huge, tiny, not finite).
QByteArray randomLog(int count) {
    // With a fixed seed and every byte random, the texts, dates and singles are arbitrary but the
    // same on each run.
    QRandomGenerator random(12);
    QByteArray log(qsizetype(count) * ServiceRecordLength, '\0');
    for (char& byte : log)
        byte = char(random.bounded(256));
    return log;
}

// Entries whose texts hold every byte, and whose singles are the awkward ones.
QByteArray awkwardLog() {
    // The list holds signed zeros, whole values near 2^24 and 2^53, small fractions, the smallest
    // denormal and normal singles, the largest magnitudes, infinity and NaN.
    const float awkward[] = {0.0f,
                             -0.0f,
                             1.29f,
                             1e7f,
                             -1e7f,
                             16777216.0f,
                             123456789.0f,
                             9.0071993e15f,
                             9007199254740992.0f,
                             1e16f,
                             0.0001f,
                             0.001f,
                             1e-5f,
                             123456.78f,
                             std::numeric_limits<float>::denorm_min(),
                             std::numeric_limits<float>::min(),
                             std::numeric_limits<float>::max(),
                             -std::numeric_limits<float>::max(),
                             std::numeric_limits<float>::infinity(),
                             std::numeric_limits<float>::quiet_NaN()};
    QByteArray log;
    // first takes the values 0, 25, …, 250, which makes 11 entries. Bytes 8..32 of each entry get
    // first..first+24 modulo 256, so between them the entries hold every byte value in that text.
    for (int first = 0; first < 256; first += 25) {
        ServiceRecord entry;
        entry.Date = QStringLiteral("12/31/99");
        entry.Brand = QStringLiteral("\"QUOTED\" \\ É");
        QByteArray record = encodeService(entry);
        for (int i = 0; i < 25; ++i)
            record[8 + i] = char((first + i) % 256);
        // These are the byte offsets this test writes singles to. Each entry starts one further
        // along the awkward list, so every awkward value lands in several different fields.
        const int singles[] = {48, 52, 58, 62, 66, 70, 74, 78, 82, 86, 90, 94, 98};
        for (std::size_t field = 0; field < std::size(singles); ++field) {
            const float value = awkward[(std::size_t(first) / 25 + field) % std::size(awkward)];
            std::memcpy(record.data() + singles[field], &value, sizeof value);
        }
        log += record;
    }
    return log;
}

// The export must write each entry exactly as Qt's compact JSON writer would. Entries are joined
// by ",\n", and "entries" is the last key of the root: the expected text runs from that key to the
// end of the output.
TEST_F(LogExport, JsonEntriesAreTheBytesQtsJsonWriterWrites) {
    writeFile(QStringLiteral("CAR"), encodeVehicle(sampleVehicle()));
    const struct {
        const char* name;
        QByteArray log;
    } logs[] = {
        {"no entries", QByteArray()},
        {"sample entries", logOf(sampleServiceEntries())},
        {"every byte in the texts and awkward singles", awkwardLog()},
        {"random bytes", randomLog(5000)},
    };
    for (const auto& [name, log] : logs) {
        SCOPED_TRACE(name);
        writeFile(QStringLiteral("CAR.DAT"), log);
        QByteArray expected = "\"entries\": [";
        // One reference object per full record. The empty log yields just the bracket and closing
        // lines.
        for (qsizetype at = 0; at < log.size(); at += ServiceRecordLength)
            expected += (at == 0 ? "\n" : ",\n") + qtEntryJson(log.constData() + at);
        expected += "\n]\n}\n";
        const QByteArray json = exported(QStringLiteral("CAR"), ExportFormat::Json);
        const qsizetype entries = json.indexOf("\"entries\": [");
        ASSERT_GE(entries, 0);
        EXPECT_TRUE(json.sliced(entries) == expected);
    }
}

TEST_F(LogExport, JsonOfAVehicleWithoutAVehicleFileIsRefused) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // JSON needs the vehicle file. Without it the export is refused with the open error and
    // creates nothing in the folder.
    EXPECT_EQ(exportServiceLog(QStringLiteral("NONE"), ExportFormat::Json, buffer).error,
              QStringLiteral("Cannot read NONE: No such file or directory"));
    EXPECT_TRUE(folderEntries().isEmpty());
}

} // namespace
} // namespace vantrel
