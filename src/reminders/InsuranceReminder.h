#pragma once

#include "records/VehicleRecord.h"
#include "reminders/Reminder.h"

#include <optional>

namespace vantrel {

// The vehicle record's insurance date as a reminder of its own, "Insurance premium due", read-only
// and following the record; nothing when the date does not read as one. The date is typed freely:
// month, day and year separated by '/', '-' or '.', the year of two digits (by the stored-date
// rule) or of four.
std::optional<Reminder> insuranceReminder(const VehicleRecord& vehicle);

} // namespace vantrel
