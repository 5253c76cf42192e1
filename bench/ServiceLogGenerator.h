#pragma once

// Service logs of varied, realistic entries, written as a whole or one append at a time.

#include "records/ServiceRecord.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace vantrel::bench {

// The entry `i` of a log: varied, realistic figures.
inline ServiceRecord sampleEntry(int i) {
    ServiceRecord entry;
    entry.Date = QStringLiteral("%1/%2/98")
                     .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
                     .arg(1 + i % 28, 2, 10, QLatin1Char('0'));
    entry.Dealer = QStringLiteral("CORNER GARAGE");
    entry.Brand = QStringLiteral("SHELL");
    entry.Gallons = float(8 + i % 9) + 0.5f;
    entry.PricePerGallon = 1.09f + float(i % 7) * 0.1f;
    entry.Quarts = qint16(i % 3);
    entry.PricePerQuart = 2.49f;
    entry.OilFilter = i % 10 == 0 ? 4.95f : 0.0f;
    entry.Other = float(i % 5);
    entry.Odometer = 12000.0f + float(i);
    return entry;
}

// Writes a service file of `entries` sample entries without other costs, a thousand records at
// a time.
inline void writeServiceLog(const QString& path, int entries) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort();
    constexpr int Batch = 1000;
    QByteArray batch;
    batch.reserve(Batch * ServiceRecordLength);
    for (int i = 0; i < entries; ++i) {
        ServiceRecord entry = sampleEntry(i);
        entry.Other = 0.0f;
        batch += encodeService(entry);
        if (batch.size() == Batch * ServiceRecordLength || i + 1 == entries) {
            if (file.write(batch) != batch.size())
                std::abort();
            batch.clear();
        }
    }
}

// Writes a service log of `entries` sample entries one 102-byte write at a time at the end of
// the file, as Save adds them (without Save's flush to disk after each, which would take hours).
inline void appendServiceLog(const QString& path, int entries) {
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0)
        std::abort();
    for (int i = 0; i < entries; ++i) {
        const QByteArray record = encodeService(sampleEntry(i));
        if (::write(fd, record.constData(), record.size()) != record.size())
            std::abort();
    }
    ::close(fd);
}

} // namespace vantrel::bench
