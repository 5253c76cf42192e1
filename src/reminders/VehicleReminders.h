#pragma once

#include "extras/ReminderStore.h"
#include "reminders/ReminderRows.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

namespace vantrel {

// The reminders of a vehicle of the working folder as every list shows them.
struct VehicleReminders {
    std::vector<ReminderRow> rows; // in the store's order, the insurance last
    OdometerReadings readings;     // read only when a reminder is by odometer
    // Why the reminders, the record or the log could not be read, naming the file; the rows hold
    // what could be read.
    QString error;
};

// Reads the reminders of the vehicle `vehicle` from `store` (open), its record for the insurance
// and, when one of them is by odometer, its log for the readings, and gives each its state on
// `today`. Nothing is created or written: a vehicle without a log has no readings.
VehicleReminders vehicleReminders(ReminderStore& store, const QString& vehicle, const QDate& today,
                                  const DueMargin& margin);

// The reminders of the vehicles `vehicles` (the vehicle files of the working folder), read as
// vehicleReminders reads each, most urgent first; `errors` holds one line for each vehicle that
// could not be read in full.
struct FolderReminders {
    std::vector<ReminderRow> rows;
    QStringList errors;
};
FolderReminders folderReminders(ReminderStore& store, const QStringList& vehicles,
                                const QDate& today, const DueMargin& margin);

// The readings of the vehicle's log in the working folder, read front to back once; none when it
// has no log.
FileStatus readOdometerReadings(const QString& vehicle, OdometerReadings& readings);

} // namespace vantrel
