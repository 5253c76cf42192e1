/*
 * Runs the remind, done, snooze and forget commands on a vehicle's reminders. Each command checks
 * its arguments and resolves the vehicle, then hands a lambda to changeReminders. changeReminders
 * takes the folder lock, opens the extras database for writing and runs the lambda on a
 * ReminderStore. The lambda sets the success line and returns the store's status. The line is
 * printed only on success, and a failure is written with the command's own closing sentence.
 */
#include "cli/Context.h"
#include "cli/Folder.h"

#include "extras/ExtrasStore.h"
#include "extras/ReminderStore.h"
#include "records/FolderLock.h"
#include "reminders/VehicleReminders.h"

#include <cmath>
#include <functional>

namespace vantrel::cli {

namespace {

int usage(const Context& context, const QString& message) {
    return context.fail(message + QStringLiteral(" (see vantrel-cli --help)"), ExitUsage);
}

// The reminder id the command's second word gives, or nothing once the usage error is written.
std::optional<qint64> reminderId(const Context& context) {
    const Invocation& invocation = context.invocation;
    const QString& text = invocation.arguments.at(1);
    bool isNumber = false;
    const qint64 id = text.toLongLong(&isNumber);
    // Only whole numbers from 1 pass: "7" gives 7, while "0", "-2" or "7a" write the usage error
    // and give nothing.
    if (isNumber && id >= 1)
        return id;
    usage(
        context,
        QStringLiteral("%1 takes a reminder id from 1, not \"%2\".").arg(invocation.command, text));
    return std::nullopt;
}

// The vehicle's highest odometer reading, from its log; nothing when the log has none.
FileStatus highestReading(const QString& vehicle, std::optional<qint64>& highest) {
    OdometerReadings readings;
    const FileStatus read = readOdometerReadings(vehicle, readings);
    // A failed read, or a highest reading of 0 or less, leaves `highest` unset; otherwise it is
    // rounded to the nearest whole number, so 45210.6 becomes 45211.
    if (read.ok() && readings.highest > 0)
        highest = std::llround(readings.highest);
    return read;
}

// Runs `change` on the reminders under the folder lock, with the database opened for writing, and
// writes the line it gives; `nothing` ends the message of a failure.
int changeReminders(const Context& context, const QString& nothing,
                    const std::function<FileStatus(ReminderStore&, QString&)>& change) {
    // The lock is taken before the database opens and is kept until the function returns, so the
    // open, the change and its reply all happen under it.
    FolderLock lock(context.folder);
    if (!lock.tryLock())
        return context.fail(QStringLiteral("%1: %2 %3").arg(context.folder, lock.error(), nothing),
                            ExitFailure);
    ExtrasStore extras;
    FileStatus status = extras.openForWriting(context.folder);
    ReminderStore store(extras);
    QString done;
    // When the open failed the change never runs, and the open's error heads the failure message.
    if (status.ok())
        status = change(store, done);
    if (!status.ok())
        return context.fail(status.error + QStringLiteral(". ") + nothing, ExitFailure);
    // The line is written only on success; a line the change set before failing is dropped.
    context.out << done << '\n';
    return ExitOk;
}

const QString NothingChanged = QStringLiteral("Nothing was changed.");

} // namespace

int remindCommand(const Context& context) {
    const Invocation& invocation = context.invocation;
    const ReminderOptions& options = invocation.reminder;
    // A reminder needs a due date, a due odometer or both; with neither it is refused before the
    // vehicle is looked up.
    if (!options.date.isValid() && !options.odometer)
        return usage(context, QStringLiteral("remind needs --date, --odometer or both."));
    const auto name = context.vehicleNamed(FolderNames(), invocation.arguments.at(0));
    if (!name)
        return ExitFailure;
    Reminder reminder;
    reminder.text = invocation.arguments.at(1);
    reminder.dueDate = options.date;
    reminder.dueOdometer = options.odometer;
    reminder.everyMonths = options.everyMonths;
    reminder.everyMiles = options.everyMiles;
    reminder.kind = options.kind;
    reminder.note = options.note;
    // The reminder starts today; its start odometer is read later, inside the lock.
    reminder.startDate = context.today;
    return changeReminders(
        context, QStringLiteral("Nothing was added."), [&](ReminderStore& store, QString& done) {
            FileStatus status = highestReading(*name, reminder.startOdometer);
            if (status.ok())
                status = store.add(*name, reminder);
            // The id is read after store.add, so the message carries the id the store leaves in
            // the reminder.
            done = QStringLiteral("Added reminder %1 to %2.").arg(reminder.id).arg(*name);
            return status;
        });
}

int doneCommand(const Context& context) {
    const Invocation& invocation = context.invocation;
    const auto id = reminderId(context);
    if (!id)
        return ExitUsage;
    const auto name = context.vehicleNamed(FolderNames(), invocation.arguments.at(0));
    if (!name)
        return ExitFailure;
    const ReminderOptions& options = invocation.reminder;
    // Without --date the completion is dated today.
    const QDate date = options.date.isValid() ? options.date : context.today;
    return changeReminders(context, NothingChanged, [&](ReminderStore& store, QString& done) {
        std::optional<qint64> odometer = options.odometer;
        FileStatus status;
        // Without --odometer the vehicle's highest logged reading is used; with no readings,
        // complete gets no odometer.
        if (!odometer)
            status = highestReading(*name, odometer);
        if (status.ok())
            status = store.complete(*name, *id, date, odometer);
        done = QStringLiteral("Completed reminder %1 of %2.").arg(*id).arg(*name);
        return status;
    });
}

int snoozeCommand(const Context& context) {
    const Invocation& invocation = context.invocation;
    const auto id = reminderId(context);
    if (!id)
        return ExitUsage;
    const ReminderOptions& options = invocation.reminder;
    // Exactly one of --days and --miles is allowed: both given, or neither, is a usage error.
    if (options.days.has_value() == options.miles.has_value())
        return usage(context, QStringLiteral("snooze takes --days or --miles, one of them."));
    const auto name = context.vehicleNamed(FolderNames(), invocation.arguments.at(0));
    if (!name)
        return ExitFailure;
    return changeReminders(context, NothingChanged, [&](ReminderStore& store, QString& done) {
        done = QStringLiteral("Snoozed reminder %1 of %2 by %3.")
                   .arg(*id)
                   .arg(*name, options.days ? QStringLiteral("%1 days").arg(*options.days)
                                            : QStringLiteral("%1 miles").arg(*options.miles));
        // Days are used when given, miles otherwise; the check above makes sure exactly one is
        // set.
        return options.days ? store.snoozeDays(*name, *id, *options.days)
                            : store.snoozeMiles(*name, *id, *options.miles);
    });
}

int forgetCommand(const Context& context) {
    const auto id = reminderId(context);
    if (!id)
        return ExitUsage;
    const auto name = context.vehicleNamed(FolderNames(), context.invocation.arguments.at(0));
    if (!name)
        return ExitFailure;
    return changeReminders(context, NothingChanged, [&](ReminderStore& store, QString& done) {
        done = QStringLiteral("Deleted reminder %1 of %2.").arg(*id).arg(*name);
        return store.remove(*name, *id);
    });
}

} // namespace vantrel::cli
