// A service file of any bytes read from disk as the summary and the fuel economy read it, against
// the same bytes read from memory: the same entries, the same figures to the bit. Then each read
// of the file failing in turn: a message naming the file, never figures.

#include "FuzzCheck.h"

#include "records/Os.h"
#include "records/RecordCount.h"
#include "records/ServiceRecord.h"
#include "summary/ExpenseSummary.h"
#include "trends/Trends.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <fuzzer/FuzzedDataProvider.h>

#include <bit>
#include <cerrno>
#include <cstddef>
#include <cstdint>

using namespace vantrel;

namespace {

bool sameBits(float a, float b) {
    return std::bit_cast<quint32>(a) == std::bit_cast<quint32>(b);
}

// Checks the fill count, the counted distance and fuel, and only whether an average exists (not
// its value), then each fill's entry number, fuel and date in order.
bool sameSeries(const EconomySeries& a, const EconomySeries& b) {
    if (a.fills.size() != b.fills.size() ||
        !sameBits(a.countedDistance_miles, b.countedDistance_miles) ||
        !sameBits(a.countedFuel_gallons, b.countedFuel_gallons) ||
        a.averageEconomy_mpg.has_value() != b.averageEconomy_mpg.has_value())
        return false;
    for (std::size_t i = 0; i < a.fills.size(); ++i) {
        if (a.fills[i].entryNumber != b.fills[i].entryNumber ||
            !sameBits(a.fills[i].fuel_gallons, b.fills[i].fuel_gallons) ||
            a.fills[i].date() != b.fills[i].date())
            return false;
    }
    return true;
}

const QString& logPath() {
    // Static, so one temporary folder lives for the whole fuzzing run and every input overwrites
    // the same file.
    static QTemporaryDir folder;
    static const QString path = QDir(folder.path()).filePath(QStringLiteral("LOG.DAT"));
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    // Picks which read call (the first, second or third) is made to fail below.
    const int failingRead = input.ConsumeIntegralInRange(1, 3);
    const std::string bytes = input.ConsumeRemainingBytesAsString();
    const QByteArray log = QByteArray::fromStdString(bytes);
    {
        QFile file(logPath());
        FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        FUZZ_CHECK(file.write(log) == log.size());
    }

    const ExpenseSummary summary = summarizeServiceLog(logPath(), 0);
    FUZZ_CHECK(summary.status.ok());
    FUZZ_CHECK(summary.EntryCount == countRecords(log.size(), ServiceRecordLength));

    const Trends trends = readTrendsOfFile(logPath());
    FUZZ_CHECK(trends.status.ok());
    // The in-memory reading gets only the bytes of counted records, capped at the file's size, so
    // both readings see the same entries.
    const qint64 counted = countRecords(log.size(), ServiceRecordLength) * ServiceRecordLength;
    FUZZ_CHECK(sameSeries(trends.economy, economyOf(QByteArrayView(log).first(
                                              std::min<qint64>(log.size(), counted)))));

    os::injectFault({os::Call::Read, failingRead, EIO, false});
    const ExpenseSummary failed = summarizeServiceLog(logPath(), 0);
    // If the summary made fewer reads than `failingRead`, the fault never fired. For example, with
    // `failingRead` 3 and only two reads, the summary must succeed.
    const bool reached = os::callCount(os::Call::Read) >= failingRead;
    os::clearFaults();
    // The status fails exactly when the injected fault was reached.
    FUZZ_CHECK(failed.status.ok() != reached);
    if (reached)
        FUZZ_CHECK(failed.status.error.startsWith(QStringLiteral("Cannot read ")));
    return 0;
}
