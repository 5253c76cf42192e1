/*
 * Turns the vehicle record's insurance date into a date-only reminder marked as following the
 * record, which the LogCompletion constructor leaves out.
 */
#include "reminders/InsuranceReminder.h"

#include "reminders/TypedDay.h"

namespace vantrel {

std::optional<Reminder> insuranceReminder(const VehicleRecord& vehicle) {
    const QDate date = typedDay(vehicle.InsDate);
    if (!date.isValid())
        return std::nullopt;
    Reminder reminder;
    reminder.text = QStringLiteral("Insurance premium due");
    reminder.dueDate = date;
    reminder.followsRecord = true;
    return reminder;
}

} // namespace vantrel
