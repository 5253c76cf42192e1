/*
 * Fails each read call of each log reader in turn and checks the status the reader returns. A
 * first, successful pass of a reader counts its read calls through os::callCount. Each call number
 * is then failed with EIO and with ENOMEM, and the error text must name the file and end with the
 * system's message for that code. The files are written to a temporary folder made current for the
 * test. The log's bytes are compared at the end to show that no failure changed them.
 */
#include "records/Os.h"
#include "records/VehicleRecord.h"
#include "service/ServiceFixtures.h"
#include "summary/ExpenseSummary.h"
#include "trends/Trends.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <iostream>

namespace vantrel::test {
namespace {

// Each reader of a log with its read calls failing one by one: every failure is reported with its
// cause, nothing is shown as read that was not, and the log is left as it was.
TEST(ReadFaults, EveryFailedReadOfALogIsReportedWithItsCause) {
    struct Reader {
        const char* name;
        std::function<FileStatus()> read;
    };
    // Two summaries, one over all dates and one over 1998, plus the trends; all three read the
    // vehicle CAR and its log CAR.DAT.
    const Reader readers[] = {
        {"the summary", [] { return ComputeExpenseSummary(QStringLiteral("CAR")).status; }},
        {"the summary of 1998",
         [] {
             return ComputeExpenseSummary(QStringLiteral("CAR"),
                                          DateRange{QDate(1998, 1, 1), QDate(1998, 12, 31)})
                 .status;
         }},
        {"the fuel economy and costs", [] { return readTrends(QStringLiteral("CAR")).status; }},
    };
    QTemporaryDir folder;
    const QString previous = QDir::currentPath();
    // The readers open CAR and CAR.DAT by bare name, so the folder is made current here and the
    // previous one is restored at the end.
    ASSERT_TRUE(QDir::setCurrent(folder.path()));
    // Long enough to be read in several blocks.
    const QByteArray log = sampleLog(25'000);
    for (const auto& [name, bytes] :
         {std::pair{QStringLiteral("CAR"), encodeVehicle(VehicleRecord{})},
          std::pair{QStringLiteral("CAR.DAT"), log}}) {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    }

    int injected = 0;
    for (const Reader& reader : readers) {
        SCOPED_TRACE(reader.name);
        // A first pass that must succeed counts the reader's Read calls, which sets how many calls
        // are failed one by one below.
        os::injectFault({os::Call::Read, 0, 0, false});
        ASSERT_TRUE(reader.read().ok());
        const int reads = os::callCount(os::Call::Read);
        os::clearFaults();
        ASSERT_GE(reads, 3) << "the log is read in three blocks";
        // With three reads this makes six failing runs per reader: each of the three calls, with
        // each of the two errors.
        for (int nth = 1; nth <= reads; ++nth) {
            for (const int error : {EIO, ENOMEM}) {
                SCOPED_TRACE(testing::Message() << "read " << nth << " fails with " << error);
                os::injectFault({os::Call::Read, nth, error, false});
                const FileStatus status = reader.read();
                os::clearFaults();
                ++injected;
                EXPECT_TRUE(status.error.startsWith(QStringLiteral("Cannot read CAR")))
                    << status.error.toStdString();
                EXPECT_TRUE(status.error.endsWith(QString::fromLocal8Bit(std::strerror(error))))
                    << status.error.toStdString();
            }
        }
    }
    std::cout << "[ faults   ] read faults injected: " << injected << '\n';
    // After every injected failure, the log must read back byte for byte as it was written.
    QFile after(QStringLiteral("CAR.DAT"));
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_TRUE(after.readAll() == log);
    QDir::setCurrent(previous);
}

} // namespace
} // namespace vantrel::test
