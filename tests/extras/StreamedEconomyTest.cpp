#include "extras/StreamedEconomy.h"

#include "extras/ExtrasStore.h"
#include "extras/Fingerprint.h"
#include "extras/LogFillMarks.h"
#include "records/ServiceRecord.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace vantrel {
namespace {

const QString Car = QStringLiteral("CAR");
const QString CarLog = QStringLiteral("CAR.DAT");

// Entry `n` of a log: a fill every entry but each fifth, at a reading of `odometer`.
QByteArray entryBytes(int n, float odometer) {
    ServiceRecord record;
    record.Date = QStringLiteral("03/%1/99").arg(n % 28 + 1, 2, 10, QLatin1Char('0'));
    record.Gallons = n % 5 == 4 ? 0.0f : 8.0f + float(n % 7);
    record.PricePerGallon = 1.25f;
    record.Odometer = odometer;
    record.Quarts = n % 5 == 4 ? 1 : 0;
    return encodeService(record);
}

// A log of `entries` entries, the readings up by 250 an entry but where `odometerOf` says.
QByteArray logOf(int entries, const std::function<float(int n, float odometer)>& odometerOf = {}) {
    QByteArray log;
    for (int n = 0; n < entries; ++n) {
        const float odometer = 10000.0f + 250.0f * float(n);
        log += entryBytes(n, odometerOf ? odometerOf(n, odometer) : odometer);
    }
    return log;
}

void writeLog(const QByteArray& log) {
    QFile file(CarLog);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(log) == log.size());
}

// Writes the bytes of entry `number` (from 1) of the log in place.
void rewriteEntry(qint64 number, const QByteArray& bytes) {
    QFile file(CarLog);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite) && file.seek((number - 1) * ServiceRecordLength) &&
                file.write(bytes) == bytes.size());
}

void markFill(const QByteArray& log, qint64 number, FillMark mark) {
    ExtrasStore store;
    ASSERT_TRUE(store.openForWriting(QDir::currentPath()).ok());
    const char* entry = log.constData() + (number - 1) * ServiceRecordLength;
    ASSERT_TRUE(
        store.setFill(Car, number, entryFingerprint(entry, ServiceRecordLength), mark).ok());
}

// Each case in a records folder of its own, the working folder while it lasts.
class StreamedEconomyTest : public ::testing::Test {
  protected:
    void SetUp() override { previous_ = QDir::currentPath(); }
    void TearDown() override { QDir::setCurrent(previous_); }

    void enterNewFolder() {
        folder_ = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(folder_->isValid() && QDir::setCurrent(folder_->path()));
    }

    // Streams the log, `during` (when given) called after each block is handed over.
    static StreamedEconomy stream(std::vector<Fill>& fills,
                                  const std::function<void()>& during = {}) {
        return streamMarkedEconomy(QDir::currentPath(), Car, QDir::current().filePath(CarLog),
                                   [&](std::span<const Fill> block) {
                                       fills.insert(fills.end(), block.begin(), block.end());
                                       if (during)
                                           during();
                                   });
    }

    // The series as read whole, sorted, its marks placed.
    static EconomySeries wholeSeries() {
        return readMarkedTrendsOfFile(QDir::currentPath(), Car, QDir::current().filePath(CarLog))
            .trends.economy;
    }

    using Marks = std::vector<std::pair<qint64, FillMark>>;

    // Streams `log` in a folder of its own, with `marks` set and then `change` made behind the
    // program's back: its fills, when `streamed`, are those of the series read whole; otherwise
    // none is handed over.
    void expectStreamedAsWhole(const QByteArray& log, const Marks& marks,
                               const std::function<void()>& change, bool streamed) {
        enterNewFolder();
        writeLog(log);
        for (const auto& [number, mark] : marks)
            markFill(log, number, mark);
        if (change)
            change();
        std::vector<Fill> fills;
        const StreamedEconomy result = stream(fills);
        EXPECT_TRUE(result.status.ok()) << result.status.error.toStdString();
        EXPECT_EQ(result.streamed, streamed);
        if (!streamed) {
            EXPECT_TRUE(fills.empty());
            return;
        }
        const EconomySeries whole = wholeSeries();
        ASSERT_EQ(fills.size(), whole.fills.size());
        for (std::size_t i = 0; i < fills.size(); ++i) {
            EXPECT_EQ(fills[i].entryNumber, whole.fills[i].entryNumber);
            EXPECT_EQ(fills[i].note, whole.fills[i].note);
            EXPECT_EQ(fills[i].economy_mpg(), whole.fills[i].economy_mpg());
        }
    }

  private:
    std::unique_ptr<QTemporaryDir> folder_;
    QString previous_;
};

// Which logs are written as they are read: those whose fills are in odometer order and whose
// marks stand on their entries, with or without a database. A streamed series is the series read
// whole; any other log hands over nothing.
TEST_F(StreamedEconomyTest, OnlyALogInOrderWithItsMarksInPlaceIsStreamed) {
    struct Case {
        const char* name;
        QByteArray log;
        bool marked;
        // A change to the log behind the program's back, after its marks were set.
        std::function<void()> change;
        bool streamed;
    };
    const QByteArray inOrder = logOf(40);
    const std::vector<Case> cases = {
        {"in order, no database", inOrder, false, {}, true},
        {"in order, marked", inOrder, true, {}, true},
        {"a reading lower than the one before",
         logOf(40, [](int n, float odometer) { return n == 30 ? 500.0f : odometer; }),
         true,
         {},
         false},
        {"a fill without a reading after one with",
         logOf(40, [](int n, float odometer) { return n == 30 ? 0.0f : odometer; }),
         false,
         {},
         false},
        {"equal readings and blanks first",
         logOf(40,
               [](int n, float odometer) {
                   return n < 3 ? 0.0f : n == 11 ? 10000.0f + 250.0f * 10 : odometer;
               }),
         true,
         {},
         true},
        {"a marked entry changed behind the program's back", inOrder, true,
         [] { rewriteEntry(7, entryBytes(6, 11600.0f)); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectStreamedAsWhole(
            c.log, c.marked ? Marks{{7, FillMark::Partial}, {20, FillMark::Missed}} : Marks{},
            c.change, c.streamed);
    }
}

// A long log's first pass reads it in parts side by side: a reading out of order where one part
// meets the next, or a mark that does not hold in a later part or past the log's end, is found
// as in a log read whole. The parts start at entry 30,001 or 45,001, as the threads go.
TEST_F(StreamedEconomyTest, ALongLogIsCheckedInPartsAsAWhole) {
    constexpr int Entries = 90'000;
    const QByteArray log = logOf(Entries);
    const auto lowerAt = [](qint64 number) {
        return [number] { rewriteEntry(number, entryBytes(0, 100.0f)); };
    };
    struct Case {
        const char* name;
        std::function<void()> change;
        bool streamed;
    };
    const std::vector<Case> cases = {
        {"in order", {}, true},
        {"a reading lower at entry 30,001", lowerAt(30'001), false},
        {"a reading lower at entry 45,001", lowerAt(45'001), false},
        {"a marked entry of the last part changed",
         [] { rewriteEntry(89'990, entryBytes(3, 10000.0f + 250.0f * 89'989)); }, false},
        {"the log cut before its last marked entry",
         [&log] { writeLog(log.left(89'000 * ServiceRecordLength)); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectStreamedAsWhole(log,
                              {{30'000, FillMark::Partial},
                               {30'001, FillMark::Partial},
                               {45'001, FillMark::Partial},
                               {89'990, FillMark::Partial}},
                              c.change, c.streamed);
    }
}

// A log changed between the pass that found it in order and the pass that hands its fills over,
// or during the second, fails with the file named, after handing over only fills read before
// the change.
TEST_F(StreamedEconomyTest, ALogChangedWhileItIsStreamedFails) {
    // Over two mebibytes: the second pass reads it in three blocks.
    constexpr int Entries = 25'000;
    const QByteArray log = logOf(Entries);
    constexpr qint64 Late = Entries - 10; // an entry of the last block
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"a late reading made lower", [] { rewriteEntry(Late, entryBytes(0, 100.0f)); }},
        {"a late marked entry rewritten",
         [] { rewriteEntry(Late, entryBytes(1, 10000.0f + 250.0f * float(Late - 1))); }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        enterNewFolder();
        writeLog(log);
        markFill(log, Late, FillMark::Partial);
        std::vector<Fill> fills;
        bool changed = false;
        const StreamedEconomy streamed = stream(fills, [&] {
            if (!std::exchange(changed, true))
                change();
        });
        EXPECT_TRUE(streamed.streamed);
        EXPECT_EQ(streamed.status.error,
                  QStringLiteral("Cannot read %1: the file was changed while it was being read")
                      .arg(QDir::current().filePath(CarLog)));
        ASSERT_FALSE(fills.empty());
        EXPECT_LT(fills.back().entryNumber, Late);
    }
}

} // namespace
} // namespace vantrel
