#pragma once

#include "records/ServiceRecord.h"

#include <QByteArray>
#include <QString>

#include <csignal>
#include <sys/resource.h>

namespace vantrel::test {

// A realistic entry, different for every n: amounts with two decimals, gallons with one.
inline ServiceRecord sampleEntry(int n) {
    ServiceRecord entry;
    entry.Date = QStringLiteral("01/%1/98").arg(n, 2, 10, QLatin1Char('0'));
    entry.Dealer = QStringLiteral("CORNER GARAGE %1").arg(n);
    entry.Brand = QStringLiteral("SHELL");
    entry.Gallons = 10.5f + static_cast<float>(n);
    entry.PricePerGallon = 1.29f;
    entry.Quarts = static_cast<qint16>(n % 5);
    entry.PricePerQuart = 2.49f;
    entry.OilFilter = 4.75f;
    entry.Lube = 12.5f;
    entry.Coolant = 8.99f;
    entry.NonWarranty = 150.25f;
    entry.Odometer = 12000.0f + 250.0f * static_cast<float>(n);
    entry.Other = 3.1f;
    return entry;
}

// The service file of `count` sample entries, 1 to count.
inline QByteArray sampleLog(int count) {
    QByteArray bytes;
    for (int n = 1; n <= count; ++n)
        bytes += encodeService(sampleEntry(n));
    return bytes;
}

// Record n (from 1) of a service file's bytes.
inline QByteArray recordOf(const QByteArray& log, int n) {
    return log.mid(static_cast<qsizetype>(n - 1) * ServiceRecordLength, ServiceRecordLength);
}

// Makes every write of this process fail at `bytes` into a file, as on a full disk; root is
// bound by it too. The signal such a write raises is ignored, so the write fails with EFBIG.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = old_;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit old_{};
    void (*previousHandler_)(int) = nullptr;
};

} // namespace vantrel::test
