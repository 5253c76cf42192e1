/*
 * Completes reminders from newly added log entries. The constructor keeps only reminders that have
 * a kind, are not done and do not follow the record. add steps through its bytes one 102-byte
 * record at a time and completes each open reminder whose kind has a positive cost in a dated
 * entry, recording completions in order.
 */
#include "reminders/LogCompletion.h"

#include "records/EntryBytes.h"
#include "records/EntryDate.h"

#include <cmath>

namespace vantrel {

using namespace serviceField;
using entry::single;

float kindCost(const char* record, ReminderKind kind) {
    switch (kind) {
    case ReminderKind::Oil:
        // Example: 5 quarts at 4.00 a quart costs 20.00.
        return static_cast<float>(entry::quarts(record)) * single(record, PricePerQuartAt);
    case ReminderKind::OilFilter:
        return single(record, OilFilterAt);
    case ReminderKind::FuelFilter:
        return single(record, FuelFilterAt);
    case ReminderKind::AirFilter:
        return single(record, AirFilterAt);
    case ReminderKind::Lube:
        return single(record, LubeAt);
    case ReminderKind::Fluid:
        return single(record, FluidAt);
    case ReminderKind::Coolant:
        return single(record, CoolantAt);
    case ReminderKind::Repairs:
        return single(record, WarrantyAt) + single(record, NonWarrantyAt);
    case ReminderKind::Other:
        return single(record, OtherAt);
    }
    // Reached only for a value outside the listed kinds; it counts as no cost.
    return 0;
}

LogCompletion::LogCompletion(std::vector<Reminder> reminders) {
    for (Reminder& reminder : reminders)
        if (reminder.kind && !reminder.done && !reminder.followsRecord)
            open_.push_back({std::move(reminder)});
}

void LogCompletion::add(QByteArrayView entries) {
    if (open_.empty())
        return;
    // Trailing bytes that fall short of a whole record are skipped.
    for (qsizetype at = 0; at + ServiceRecordLength <= entries.size(); at += ServiceRecordLength) {
        const char* record = entries.data() + at;
        const QDate date = entryDate(record);
        if (!date.isValid())
            continue;
        const float odometer = single(record, OdometerAt);
        // A NaN, infinite, zero or negative odometer counts as no reading. Example: 41234.6 rounds
        // to 41235.
        const std::optional<qint64> reading = std::isfinite(odometer) && odometer > 0
                                                  ? std::optional<qint64>(std::llround(odometer))
                                                  : std::nullopt;
        for (Open& open : open_) {
            Reminder& reminder = open.reminder;
            // Written as a negated comparison, so a NaN cost also counts as no cost.
            if (reminder.done || !(kindCost(record, *reminder.kind) > 0))
                continue;
            // Once this object has completed the reminder, another entry dated on its start date
            // is skipped, so entries of one day count as a single service.
            if (reminder.startDate.isValid() &&
                (date < reminder.startDate || (open.completedHere && date == reminder.startDate)))
                continue;
            if (reminder.everyMiles > 0 && !reading)
                continue;
            completeReminder(reminder, date, reading);
            open.completedHere = true;
            completions_.push_back({reminder.id, {date, reading}});
        }
    }
}

} // namespace vantrel
