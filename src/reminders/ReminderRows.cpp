/*
 * Builds and orders the rows of the reminder lists. reminderRows gives each stored reminder, then
 * the record's insurance reminder when there is one, its DueState from the same readings, with the
 * miles a day worked out only when asked for. sortByUrgency then puts rows of any vehicles into
 * one order that does not rest on the order given.
 */
#include "reminders/ReminderRows.h"

#include "reminders/InsuranceReminder.h"

#include <algorithm>
#include <tuple>

namespace vantrel {

bool needsReadings(const std::vector<Reminder>& reminders) {
    return std::any_of(reminders.begin(), reminders.end(), [](const Reminder& reminder) {
        return !reminder.done && reminder.dueOdometer.has_value();
    });
}

std::vector<ReminderRow> reminderRows(const QString& vehicle, const VehicleRecord& record,
                                      const std::vector<Reminder>& stored,
                                      const OdometerReadings& readings, const QDate& today,
                                      const DueMargin& margin) {
    std::vector<ReminderRow> rows;
    rows.reserve(stored.size() + 1);
    // Worked out once, by the first reminder that needs it.
    std::optional<std::optional<double>> perDay;
    const auto rate = [&] {
        if (!perDay)
            perDay = milesPerDay(readings, today);
        return *perDay;
    };
    for (const Reminder& reminder : stored)
        rows.push_back({vehicle, reminder, dueState(reminder, readings, today, margin, rate)});
    if (const std::optional<Reminder> insurance = insuranceReminder(record))
        rows.push_back({vehicle, *insurance, dueState(*insurance, readings, today, margin)});
    return rows;
}

void sortByUrgency(std::vector<ReminderRow>& rows) {
    const auto key = [](const ReminderRow& row) {
        const QDate& first = row.state.firstDate;
        // Within one urgency, !first.isValid() puts undated rows after dated ones; the Julian day
        // orders the dated rows, the 0 only filling the slot for undated ones that the flag has
        // already set apart.
        return std::make_tuple(row.state.urgency, !first.isValid(),
                               first.isValid() ? first.toJulianDay() : 0);
    };
    std::stable_sort(rows.begin(), rows.end(), [&](const ReminderRow& a, const ReminderRow& b) {
        if (key(a) != key(b))
            return key(a) < key(b);
        if (const int byVehicle = a.vehicle.compare(b.vehicle, Qt::CaseInsensitive))
            return byVehicle < 0;
        // The text is compared with case, unlike the vehicle; the id breaks any tie left.
        if (const int byText = a.reminder.text.compare(b.reminder.text))
            return byText < 0;
        return a.reminder.id < b.reminder.id;
    });
}

bool isDueOrSoon(const ReminderRow& row) {
    return row.state.urgency == Urgency::Due || row.state.urgency == Urgency::Soon;
}

} // namespace vantrel
