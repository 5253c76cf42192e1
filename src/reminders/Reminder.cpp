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
    return {};
}

std::optional<ReminderKind> reminderKindNamed(const QString& word) {
    for (const auto& [kind, name] : KindNames)
        if (word.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return kind;
    return std::nullopt;
}

} // namespace vantrel
