#pragma once

// The fleet of the benchmarks over every vehicle: 1,000 vehicles, each with a log of 10,000 entries
// built by 102-byte appends in date order, as a log kept at the pump grows (an entry a day from
// 01/01/90, 30 miles on each time), and 10 reminders in the companion database (by date, by
// odometer and by both, some repeating), so that every vehicle's log is read for its readings;
// made once for the benchmark's run. And the measure of the benchmarks over it: every log swept
// once.

#include "BenchSupport.h"
#include "ServiceLogGenerator.h"
#include "extras/ExtrasStore.h"
#include "extras/ReminderStore.h"
#include "records/ServiceLog.h"
#include "records/ServiceLogSweep.h"

#include <QDate>
#include <QDir>
#include <QFile>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace vantrel::bench::fleet {

constexpr int Vehicles = 1'000;
constexpr int Entries = 10'000;
constexpr int RemindersEach = 10;

constexpr qint64 MilesEach = 30;
const QDate FirstDay(1990, 1, 1);
// The day the command takes for today: a fortnight after the last entry.
const QDate Today = FirstDay.addDays(Entries - 1 + 14);

// The reminder `i` of a vehicle: by date, by odometer (about where its log ends) or by both, every
// third repeating.
inline Reminder sampleReminder(int i) {
    Reminder reminder;
    reminder.text = QStringLiteral("Service %1").arg(i);
    if (i % 3 != 1)
        reminder.dueDate = Today.addDays(i * 9 - 30);
    if (i % 3 != 0)
        reminder.dueOdometer = 12'000 + Entries * MilesEach - 500 + i * 150;
    if (i % 3 == 2) {
        reminder.everyMonths = 6;
        reminder.everyMiles = 5'000;
    }
    reminder.kind = ReminderKind(i % 9);
    reminder.startDate = FirstDay;
    return reminder;
}

// A log of the varied sample entries, one a day from FirstDay, each 30 miles on, written one
// 102-byte append at a time.
inline void appendDatedLog(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0)
        std::abort();
    for (int i = 0; i < Entries; ++i) {
        ServiceRecord entry = sampleEntry(i);
        entry.Date = FirstDay.addDays(i).toString(u"MM/dd/yy");
        entry.Odometer = float(12'000 + qint64(i) * MilesEach);
        const QByteArray record = encodeService(entry);
        if (::write(fd, record.constData(), record.size()) != record.size())
            std::abort();
    }
    ::close(fd);
}

inline QString fleetFolder() {
    return folderMadeOnce(QStringLiteral("fleet"), [](const QDir& folder) {
        writeVehicleFiles(folder, Vehicles);
        const QStringList vehicles = folder.entryList(QDir::Files, QDir::Name);
        ExtrasStore extras;
        if (!extras.openForWriting(folder.path()).ok())
            std::abort();
        ReminderStore store(extras);
        for (const QString& vehicle : vehicles) {
            appendDatedLog(folder.filePath(serviceFileName(vehicle)));
            for (int i = 0; i < RemindersEach; ++i) {
                Reminder reminder = sampleReminder(i);
                if (!store.add(vehicle, reminder).ok())
                    std::abort();
            }
        }
    });
}

// Every log of the fleet swept once, each entry's first byte added up.
inline void sweepEveryLog(const QString& folder) {
    const QDir dir(folder);
    quint64 sum = 0;
    for (const QString& log : dir.entryList({QStringLiteral("*.DAT")}, QDir::Files)) {
        const FileStatus swept =
            sweepServiceLog(dir.filePath(log), [&](const char* bytes, qint64 size) {
                for (qint64 at = 0; at < size; at += ServiceRecordLength)
                    sum += quint8(bytes[at]);
            });
        if (!swept.ok())
            std::abort();
    }
    benchmark::DoNotOptimize(sum);
}

} // namespace vantrel::bench::fleet
