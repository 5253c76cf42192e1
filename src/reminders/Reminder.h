#pragma once

#include <QDate>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace vantrel {

// The kind of entry that completes a reminder, by the cost field it fills; Repairs is the
// warranty and the non-warranty repairs together.
enum class ReminderKind {
    Oil,
    OilFilter,
    FuelFilter,
    AirFilter,
    Lube,
    Fluid,
    Coolant,
    Repairs,
    Other
};

// The kind's word as stored and typed: "oil", "oil filter", ..., "other".
QString reminderKindName(ReminderKind kind);
// The kind a word names, without regard to letter case; nothing for any other word.
std::optional<ReminderKind> reminderKindNamed(const QString& word);

// Something to be done on a vehicle: due on a day, at an odometer reading, or at whichever of the
// two comes first; repeated every so many months and/or miles from its last completion.
struct Reminder {
    qint64 id = 0; // its row in the companion database; 0 for one not stored
    QString text;
    QDate dueDate;                     // null: not due by date
    std::optional<qint64> dueOdometer; // not due by reading when empty
    int everyMonths = 0;               // 0: not repeated by date
    qint64 everyMiles = 0;             // 0: not repeated by reading
    std::optional<ReminderKind> kind;
    QString note;
    QDate startDate;                     // when it was made or last completed
    std::optional<qint64> startOdometer; // the reading then, when known
    bool done = false;                   // completed, and not repeated
    bool followsRecord = false;          // the vehicle record's insurance date: read-only

    bool repeats() const { return everyMonths > 0 || everyMiles > 0; }
    bool operator==(const Reminder&) const = default;
};

// Completes `reminder` on `date` at `odometer` (empty: not known): a repeating one starts again
// from there, its due date that many months on and its due reading that many miles on (a reminder
// repeated by miles needs the reading); any other is done.
void completeReminder(Reminder& reminder, const QDate& date, std::optional<qint64> odometer);

// One completion of a reminder, kept as its history.
struct Completion {
    QDate date;
    std::optional<qint64> odometer;
    bool operator==(const Completion&) const = default;
};

} // namespace vantrel
