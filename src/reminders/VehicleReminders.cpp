/*
 * Gathers a vehicle's reminders for display without creating or writing any file. It reads the
 * stored reminders and the vehicle record, and it reads the service log's odometer readings only
 * when some reminder needs them, then turns all of it into rows. Each failed read adds its message
 * to one newline-joined error text, and the remaining reads still run, so the rows hold whatever
 * could be read. folderReminders repeats this for each vehicle, splits the errors back into lines
 * and sorts all rows together by urgency.
 */
#include "reminders/VehicleReminders.h"

#include "records/FileNames.h"
#include "records/ServiceLog.h"
#include "records/ServiceLogSweep.h"
#include "records/ServiceRecord.h"

#include <QFile>

#include <iterator>

namespace vantrel {

namespace {

// The record of the vehicle file, read without creating it; blanks when there is none.
FileStatus readRecord(const QString& vehicle, VehicleRecord& record) {
    const QString name = resolveName(vehicle);
    const std::optional<EntryKind> kind = entryKindAt(QFile::encodeName(name), true);
    // A missing vehicle file is no error: `record` is left as it came in.
    if (!kind)
        return {};
    if (*kind != EntryKind::File)
        return {QStringLiteral("Cannot read %1: it is %2").arg(name, entryKindText(*kind))};
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("Cannot read %1: %2").arg(name, file.errorString())};
    // At most one record's length is read; a shorter file is decoded from the bytes it has.
    const QByteArray bytes = file.read(VehicleRecordLength);
    if (file.error() != QFileDevice::NoError)
        return {QStringLiteral("Cannot read %1: %2").arg(name, file.errorString())};
    record = decodeVehicle(bytes);
    return {};
}

void addError(QString& errors, const FileStatus& status) {
    if (status.ok())
        return;
    // Messages are joined with newlines, so folderReminders can split them back into one line for
    // each failure.
    if (!errors.isEmpty())
        errors += u'\n';
    errors += status.error;
}

} // namespace

FileStatus readOdometerReadings(const QString& vehicle, OdometerReadings& readings) {
    const QString log = resolveName(serviceFileName(vehicle));
    // A vehicle with no log gives no readings and no error; the sweep never runs.
    if (!nameExists(log))
        return {};
    return sweepServiceLog(
        log,
        [&](const char* bytes, qint64 size) {
            addOdometerReadings(QByteArrayView(bytes, size), readings);
        },
        [&](qint64 entries) { readings.dated.reserve(std::size_t(entries)); });
}

VehicleReminders vehicleReminders(ReminderStore& store, const QString& vehicle, const QDate& today,
                                  const DueMargin& margin) {
    VehicleReminders read;
    std::vector<Reminder> stored;
    addError(read.error, store.reminders(vehicle, stored));
    VehicleRecord record;
    addError(read.error, readRecord(vehicle, record));
    // The log is swept only when a stored reminder needs readings; otherwise `read.readings` stays
    // empty.
    if (needsReadings(stored))
        addError(read.error, readOdometerReadings(vehicle, read.readings));
    read.rows = reminderRows(vehicle, record, stored, read.readings, today, margin);
    return read;
}

FolderReminders folderReminders(ReminderStore& store, const QStringList& vehicles,
                                const QDate& today, const DueMargin& margin) {
    FolderReminders read;
    for (const QString& vehicle : vehicles) {
        VehicleReminders each = vehicleReminders(store, vehicle, today, margin);
        if (!each.error.isEmpty())
            read.errors << each.error.split(u'\n');
        read.rows.insert(read.rows.end(), std::make_move_iterator(each.rows.begin()),
                         std::make_move_iterator(each.rows.end()));
    }
    sortByUrgency(read.rows);
    return read;
}

} // namespace vantrel
