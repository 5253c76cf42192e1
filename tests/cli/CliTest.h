#pragma once

#include "cli/Cli.h"
#include "extras/ExtrasStore.h"
#include "extras/Fingerprint.h"
#include "records/RecordFiles.h"
#include "records/ServiceRecord.h"
#include "records/VehicleRecord.h"
#include "support/SampleRecords.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

#include <map>

namespace vantrel::test {

// What a run of vantrel-cli left: its exit status and its two streams.
struct CliRun {
    int status = -1;
    QString out;
    QString err;
};

inline ServiceRecord entryOf(const char* date, float gallons, float price, qint16 quarts,
                             float pricePerQuart, float odometer) {
    ServiceRecord entry;
    entry.Date = QString::fromLatin1(date);
    entry.Dealer = QStringLiteral("CORNER GARAGE");
    entry.Gallons = gallons;
    entry.PricePerGallon = price;
    entry.Quarts = quarts;
    entry.PricePerQuart = pricePerQuart;
    entry.Odometer = odometer;
    return entry;
}

// The records folder of the tests, made afresh for each: CAR (the sample vehicle and its three
// entries), mycar (a vehicle spelled in small letters, its log MYCAR.DAT with round figures),
// EMPTY (a vehicle with no log) and a file that is no vehicle.
class CliTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(records.isValid());
        write(QStringLiteral("CAR"), encodeVehicle(sampleVehicle()));
        write(QStringLiteral("CAR.DAT"), logOf(sampleServiceEntries()));
        VehicleRecord saab;
        saab.Make = QStringLiteral("SAAB");
        saab.Model = QStringLiteral("900 TURBO");
        saab.Year = QStringLiteral("1987");
        saab.Odometer = QStringLiteral("100");
        write(QStringLiteral("mycar"), encodeVehicle(saab));
        write(QStringLiteral("MYCAR.DAT"), logOf({entryOf("05/01/99", 10, 1.25f, 0, 0, 150),
                                                  entryOf("06/01/99", 0, 0, 4, 2.5f, 300)}));
        VehicleRecord ford;
        ford.Make = QStringLiteral("FORD");
        ford.Model = QStringLiteral("MODEL A");
        write(QStringLiteral("EMPTY"), encodeVehicle(ford));
        write(QStringLiteral("notes.txt"), "not a vehicle");
    }

    void TearDown() override { files::closeAll(); }

    void write(const QString& name, const QByteArray& bytes) {
        QFile file(records.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    // Marks entry `number` (from 1) of the log `log` of `vehicle` in the companion database,
    // which the first mark makes.
    void markFill(const QString& vehicle, const QString& log, qint64 number, FillMark mark) {
        ExtrasStore store;
        ASSERT_TRUE(store.openForWriting(records.path()).ok());
        const std::vector<quint64> fingerprints = logFingerprints(read(log));
        ASSERT_LE(number, qint64(fingerprints.size()));
        ASSERT_TRUE(
            store.setFill(vehicle, number, fingerprints[std::size_t(number - 1)], mark).ok());
    }

    QByteArray read(const QString& name) const {
        QFile file(records.filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Every file of the records folder with what it holds.
    std::map<QString, QByteArray> snapshot() const {
        std::map<QString, QByteArray> files;
        for (const QString& name :
             QDir(records.path()).entryList(QDir::Files | QDir::Hidden | QDir::System))
            files[name] = read(name);
        return files;
    }

    // Runs vantrel-cli's commands in this process, on the test's records folder unless the
    // arguments name another.
    CliRun run(QStringList arguments, bool inRecords = true) const {
        if (inRecords)
            arguments << QStringLiteral("--folder") << records.path();
        CliRun result;
        QTextStream out(&result.out);
        QTextStream err(&result.err);
        const QString before = QDir::currentPath();
        result.status = cli::run(arguments, out, err, today);
        out.flush();
        err.flush();
        EXPECT_EQ(QDir::currentPath(), before) << "the working folder is put back";
        return result;
    }

    QTemporaryDir records;
    // The day the commands take for today.
    QDate today = QDate(2024, 2, 29);
};

} // namespace vantrel::test
