#include "extras/PlacedExtras.h"

#include "extras/ExtrasStore.h"
#include "extras/Fingerprint.h"
#include "extras/LogFillMarks.h"
#include "records/ServiceRecord.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

namespace vantrel {
namespace {

const QString Car = QStringLiteral("CAR");
const QString CarLog = QStringLiteral("CAR.DAT");

QByteArray bytesOf(int n) {
    ServiceRecord record;
    record.Date = QStringLiteral("02/%1/98").arg(n, 2, 10, QLatin1Char('0'));
    record.Gallons = 9.0f + float(n);
    record.Odometer = 30000.0f + 300.0f * float(n);
    return encodeService(record);
}

QString noteOf(int n) {
    return QStringLiteral("entry made as %1").arg(n);
}

// A records folder whose log holds the entries 1 to 4, each noted in the database, the second
// marked partial; the test then changes the log behind the program's back.
class PlacedExtrasTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        previous_ = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(dir_.path()));
    }
    void TearDown() override { QDir::setCurrent(previous_); }

    static void writeLog(std::initializer_list<int> entries) {
        QByteArray log;
        for (const int n : entries)
            log += bytesOf(n);
        QFile file(CarLog);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(log) == log.size());
    }

    static void noteFourEntries() {
        writeLog({1, 2, 3, 4});
        ExtrasStore store;
        ASSERT_TRUE(store.openForWriting(QDir::currentPath()).ok());
        for (int n = 1; n <= 4; ++n) {
            const QByteArray bytes = bytesOf(n);
            const quint64 fingerprint = entryFingerprint(bytes.constData(), bytes.size());
            ASSERT_TRUE(store.setNote(Car, n, fingerprint, noteOf(n)).ok());
            if (n == 2) {
                ASSERT_TRUE(store.setFill(Car, n, fingerprint, FillMark::Partial).ok());
            }
        }
    }

    static QByteArray database() {
        QFile file(ExtrasStore::fileName());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static std::map<qint64, QString> notesOn(const std::vector<EntryExtras>& entries) {
        std::map<qint64, QString> notes;
        for (const EntryExtras& extras : entries)
            notes[extras.number] = extras.note;
        return notes;
    }

  private:
    QTemporaryDir dir_;
    QString previous_;
};

TEST_F(PlacedExtrasTest, AFolderWithoutADatabaseHasNoExtrasAndGetsNone) {
    writeLog({1, 2});
    const PlacedExtras extras = readPlacedExtras(QDir::currentPath(), Car, CarLog);
    EXPECT_TRUE(extras.status.ok()) << extras.status.error.toStdString();
    EXPECT_TRUE(extras.entries.empty());
    EXPECT_TRUE(fillMarksOf(extras).empty());
    EXPECT_FALSE(QFile::exists(ExtrasStore::fileName()));
}

// Extras read while the log holds what the database last saw, and after another program removed
// an entry, put one in and moved two: each extra is shown on its entry, the one whose entry is
// gone as an orphan, and the database is not changed by reading it.
TEST_F(PlacedExtrasTest, ExtrasAreReadOnTheEntriesTheyBelongToWithoutChangingTheDatabase) {
    struct Change {
        const char* name;
        std::initializer_list<int> log;
        std::map<qint64, QString> notes;
        std::vector<QString> orphans;
        FillMarks marks;
    };
    const Change changes[] = {
        {"as the database last saw it",
         {1, 2, 3, 4},
         {{1, noteOf(1)}, {2, noteOf(2)}, {3, noteOf(3)}, {4, noteOf(4)}},
         {},
         {{2, FillMark::Partial}}},
        {"the first entry removed",
         {2, 3, 4},
         {{1, noteOf(2)}, {2, noteOf(3)}, {3, noteOf(4)}},
         {noteOf(1)},
         {{1, FillMark::Partial}}},
        {"an entry put in before the second, the last two swapped",
         {1, 9, 2, 4, 3},
         {{1, noteOf(1)}, {3, noteOf(2)}, {4, noteOf(4)}, {5, noteOf(3)}},
         {},
         {{3, FillMark::Partial}}},
    };
    noteFourEntries();
    const QByteArray stored = database();
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        writeLog(change.log);

        const PlacedExtras extras = readPlacedExtras(QDir::currentPath(), Car, CarLog);

        ASSERT_TRUE(extras.status.ok()) << extras.status.error.toStdString();
        EXPECT_EQ(notesOn(extras.entries), change.notes);
        std::vector<QString> orphans;
        for (const EntryExtras& orphan : extras.orphans)
            orphans.push_back(orphan.note);
        EXPECT_EQ(orphans, change.orphans);
        const FillMarks marks = fillMarksOf(extras);
        ASSERT_EQ(marks.size(), change.marks.size());
        for (std::size_t i = 0; i < marks.size(); ++i) {
            EXPECT_EQ(marks[i].entryNumber, change.marks[i].entryNumber);
            EXPECT_EQ(marks[i].mark, change.marks[i].mark);
        }
        EXPECT_EQ(database(), stored) << "reading changed the database";
    }
}

// The economy read with its marks in the log's one pass, the marks checked as it goes, gives what
// placing every extra first gives, whether the marks hold where they are or moved with their
// entries; and it changes nothing.
TEST_F(PlacedExtrasTest, TheMarkedEconomyIsThatOfTheExtrasPlacedFirst) {
    const std::initializer_list<int> logs[] = {
        {1, 2, 3, 4}, // as the database last saw it
        {1, 2, 4, 3}, // the mark holds, the notes after it moved
        {2, 3, 4},    // the first entry removed: the mark moved down
        {1, 9, 2, 4}, // an entry put in before the marked one
        {1},          // the marked entry gone past the end
    };
    noteFourEntries();
    const QByteArray stored = database();
    for (const std::initializer_list<int>& log : logs) {
        SCOPED_TRACE(testing::PrintToString(std::vector<int>(log)));
        writeLog(log);

        const MarkedTrends read = readMarkedTrendsOfFile(QDir::currentPath(), Car, CarLog);
        const Trends placed = readTrendsOfFile(
            CarLog, fillMarksOf(readPlacedExtras(QDir::currentPath(), Car, CarLog)));

        ASSERT_TRUE(read.trends.status.ok()) << read.trends.status.error.toStdString();
        EXPECT_TRUE(read.warning.isEmpty());
        EXPECT_EQ(read.trends.economy.averageEconomy_mpg, placed.economy.averageEconomy_mpg);
        EXPECT_EQ(read.trends.economy.countedFuel_gallons, placed.economy.countedFuel_gallons);
        ASSERT_EQ(read.trends.economy.fills.size(), placed.economy.fills.size());
        for (std::size_t i = 0; i < placed.economy.fills.size(); ++i) {
            EXPECT_EQ(read.trends.economy.fills[i].note, placed.economy.fills[i].note) << i;
            EXPECT_EQ(read.trends.economy.fills[i].economy_mpg(),
                      placed.economy.fills[i].economy_mpg())
                << i;
        }
        EXPECT_EQ(database(), stored) << "reading changed the database";
    }
}

TEST_F(PlacedExtrasTest, ADamagedDatabaseIsSaidAndLeftAsItIs) {
    writeLog({1});
    const QByteArray junk(4096, 'x');
    {
        QFile file(ExtrasStore::fileName());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(junk) == junk.size());
    }
    const PlacedExtras extras = readPlacedExtras(QDir::currentPath(), Car, CarLog);
    EXPECT_FALSE(extras.status.ok());
    EXPECT_TRUE(extras.status.error.contains(ExtrasStore::fileName()))
        << extras.status.error.toStdString();
    EXPECT_TRUE(extras.entries.empty());
    EXPECT_EQ(database(), junk);
}

} // namespace
} // namespace vantrel
