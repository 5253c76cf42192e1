#pragma once

#include "records/VehicleRecord.h"
#include "reminders/DueState.h"
#include "reminders/OdometerReadings.h"
#include "reminders/Reminder.h"

#include <QDate>
#include <QString>

#include <vector>

namespace vantrel {

// A reminder of a vehicle with its state on a day: one row of every list of reminders, on screen
// and on the command line.
struct ReminderRow {
    QString vehicle;
    Reminder reminder;
    DueState state;
};

// Whether any of `reminders` is due at a reading, so that the vehicle's log must be read for
// their states; a list of reminders by date alone needs no log.
bool needsReadings(const std::vector<Reminder>& reminders);

// The rows of the vehicle `vehicle` on `today`: its stored reminders and, when the record's
// insurance date reads as one, the insurance; each with its state from `readings`, in the order
// given, the insurance last.
std::vector<ReminderRow> reminderRows(const QString& vehicle, const VehicleRecord& record,
                                      const std::vector<Reminder>& stored,
                                      const OdometerReadings& readings, const QDate& today,
                                      const DueMargin& margin);

// Most urgent first: by urgency, then by the first date (a row without one after those with
// one), then by vehicle (without regard to case), text and id, so that the order never depends on
// the order read.
void sortByUrgency(std::vector<ReminderRow>& rows);

// Whether a row is due or soon: what the start-up list and `due` show.
bool isDueOrSoon(const ReminderRow& row);

} // namespace vantrel
