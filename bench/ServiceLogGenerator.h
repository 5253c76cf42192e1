#pragma once

#include "records/ServiceRecord.h"

#include <QFile>
#include <QString>

#include <cstdlib>

namespace vantrel::bench {

// Writes a service file of `entries` varied, realistic entries, a thousand records at a time.
inline void writeServiceLog(const QString& path, int entries) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort();
    constexpr int Batch = 1000;
    QByteArray batch;
    batch.reserve(Batch * ServiceRecordLength);
    ServiceRecord entry;
    entry.Dealer = QStringLiteral("CORNER GARAGE");
    entry.Brand = QStringLiteral("SHELL");
    for (int i = 0; i < entries; ++i) {
        entry.Date = QStringLiteral("%1/%2/98")
                         .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
                         .arg(1 + i % 28, 2, 10, QLatin1Char('0'));
        entry.Gallons = float(8 + i % 9) + 0.5f;
        entry.PricePerGallon = 1.09f + float(i % 7) * 0.1f;
        entry.Quarts = qint16(i % 3);
        entry.PricePerQuart = 2.49f;
        entry.OilFilter = i % 10 == 0 ? 4.95f : 0.0f;
        entry.Odometer = 12000.0f + float(i);
        batch += encodeService(entry);
        if (batch.size() == Batch * ServiceRecordLength || i + 1 == entries) {
            if (file.write(batch) != batch.size())
                std::abort();
            batch.clear();
        }
    }
}

} // namespace vantrel::bench
