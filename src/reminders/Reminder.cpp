/*
 * Maps reminder kinds to and from their stored words through one table, and moves a reminder on
 * when it is completed. Both lookups walk KindNames in order, so a kind or a word missing from the
 * table gives an empty name or nothing.
 */
#include "reminders/Reminder.h"

#include <array>
#include <utility>

namespace vantrel {

namespace {

constexpr std::array<std::pair<ReminderKind, const char*>, 9> KindNames = {{
    {ReminderKind::Oil, "oil"},
    {ReminderKind::OilFilter, "oil filter"},
    {ReminderKind::FuelFilter, "fuel filter"},
    {ReminderKind::AirFilter, "air filter"},
    {ReminderKind::Lube, "lube"},
    {ReminderKind::Fluid, "fluid"},
    {ReminderKind::Coolant, "coolant"},
    {ReminderKind::Repairs, "repairs"},
    {ReminderKind::Other, "other"},
}};

} // namespace

QString reminderKindName(ReminderKind kind) {
    for (const auto& [each, name] : KindNames)
        if (each == kind)
            return QString::fromLatin1(name);
    // Reached only for a kind with no row in KindNames.
    return {};
}

std::optional<ReminderKind> reminderKindNamed(const QString& word) {
    for (const auto& [kind, name] : KindNames)
        if (word.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return kind;
    return std::nullopt;
}

void completeReminder(Reminder& reminder, const QDate& date, std::optional<qint64> odometer) {
    reminder.startDate = date;
    reminder.startOdometer = odometer;
    // A reminder with neither months nor miles is marked done and keeps its due date and reading;
    // a repeating one stays open and gets new dues below.
    reminder.done = !reminder.repeats();
    if (!reminder.repeats())
        return;
    // Example: completed at 42,000 with everyMiles 3,000 gives a due reading of 45,000; completed
    // with no reading, the due reading is cleared, so it is due by date alone.
    reminder.dueDate = reminder.everyMonths > 0 ? date.addMonths(reminder.everyMonths) : QDate();
    reminder.dueOdometer = reminder.everyMiles > 0 && odometer
                               ? std::optional<qint64>(*odometer + reminder.everyMiles)
                               : std::nullopt;
}

} // namespace vantrel
