#include "cli/Context.h"
#include "cli/Folder.h"
#include "cli/Table.h"

#include "cli/DueNotification.h"
#include "cli/Module.h"
#include "extras/ExtrasStore.h"
#include "extras/ReminderStore.h"
#include "records/OutputFile.h"
#include "reminders/ReminderCalendar.h"
#include "reminders/ReminderCells.h"
#include "reminders/ReminderSettings.h"
#include "reminders/VehicleReminders.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace vantrel::cli {

namespace {

// The rows as a table, with a column of the vehicles when `withVehicle`.
void writeTable(QTextStream& out, const std::vector<ReminderRow>& rows, bool withVehicle) {
    std::vector<QByteArray> header{"ID",           "Urgency",   "Reminder", "Due date",
                                   "Due odometer", "Predicted", "Repeat",   "Kind"};
    std::vector<bool> right{true, false, false, false, true, false, false, false};
    if (withVehicle) {
        header.insert(header.begin(), "Vehicle");
        right.insert(right.begin(), false);
    }
    Table table(header, right);
    std::vector<std::vector<QByteArray>> lines;
    for (const ReminderRow& row : rows) {
        const Reminder& reminder = row.reminder;
        std::vector<QByteArray> cells{
            reminder.followsRecord ? QByteArray() : QByteArray::number(reminder.id),
            urgencyText(row.state.urgency).toUtf8(),
            reminder.text.toUtf8(),
            reminderDateText(reminder.dueDate).toUtf8(),
            reminder.dueOdometer ? QByteArray::number(*reminder.dueOdometer) : QByteArray(),
            predictedText(row.state).toUtf8(),
            repeatText(reminder).toUtf8(),
            kindText(reminder).toUtf8()};
        if (withVehicle)
            cells.insert(cells.begin(), row.vehicle.toUtf8());
        table.measure(cells);
        lines.push_back(std::move(cells));
    }
    table.writeHeader(out);
    for (const auto& cells : lines)
        table.writeRow(out, cells);
}

QJsonValue dateJson(const QDate& date) {
    return date.isValid() ? QJsonValue(date.toString(Qt::ISODate)) : QJsonValue();
}

void writeJson(QTextStream& out, const std::vector<ReminderRow>& rows) {
    QJsonArray list;
    for (const ReminderRow& row : rows) {
        const Reminder& reminder = row.reminder;
        QJsonObject object;
        object.insert(QStringLiteral("vehicle"), row.vehicle);
        object.insert(QStringLiteral("id"),
                      reminder.followsRecord ? QJsonValue() : QJsonValue(reminder.id));
        object.insert(QStringLiteral("urgency"), urgencyText(row.state.urgency));
        object.insert(QStringLiteral("text"), reminder.text);
        object.insert(QStringLiteral("dueDate"), dateJson(reminder.dueDate));
        object.insert(QStringLiteral("dueOdometer"),
                      reminder.dueOdometer ? QJsonValue(*reminder.dueOdometer) : QJsonValue());
        object.insert(QStringLiteral("predictedDate"), dateJson(row.state.predictedDate));
        object.insert(QStringLiteral("prediction"), row.state.prediction == Prediction::None
                                                        ? QJsonValue()
                                                        : QJsonValue(predictedText(row.state)));
        object.insert(QStringLiteral("everyMonths"), reminder.everyMonths);
        object.insert(QStringLiteral("everyMiles"), reminder.everyMiles);
        object.insert(QStringLiteral("kind"),
                      reminder.kind ? QJsonValue(reminderKindName(*reminder.kind)) : QJsonValue());
        object.insert(QStringLiteral("note"), reminder.note);
        object.insert(QStringLiteral("followsRecord"), reminder.followsRecord);
        list.append(object);
    }
    out << QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Indented));
}

int usage(const Context& context, const QString& message) {
    return context.fail(message + QStringLiteral(" (see vantrel-cli --help)"), ExitUsage);
}

// The saved soon margin, in days by --within-days when given.
DueMargin readMargin(const Context& context) {
    DueMargin margin = savedDueMargin();
    if (const auto days = context.invocation.reminder.withinDays)
        margin.days = *days;
    return margin;
}

// The reminders read for a list, and whether anything could not be read.
struct ListRead {
    std::vector<ReminderRow> rows;
    bool failed = false;
};

// Reads the reminders of `vehicles`, most urgent first, soon by the saved margin (in days by
// --within-days when given), from the database opened for reading, which is never made; each
// file that cannot be read is told of, and what could be read is listed.
ListRead readReminders(const Context& context, const QStringList& vehicles) {
    ListRead read;
    const DueMargin margin = readMargin(context);
    ExtrasStore extras;
    const FileStatus opened = extras.openForReading(context.folder);
    // A newer database is read all the same; a damaged one holds no reminders to list.
    if (!opened.ok() && extras.state() != ExtrasStore::State::ReadOnly) {
        context.warn(opened.error);
        read.failed = true;
    }
    ReminderStore store(extras);
    FolderReminders folder = folderReminders(store, vehicles, context.today, margin);
    for (const QString& error : folder.errors) {
        context.warn(error);
        read.failed = true;
    }
    read.rows = std::move(folder.rows);
    return read;
}

// The reminders as an iCalendar file at -o FILE, written whole or not at all.
int writeCalendar(const Context& context, const ListRead& read) {
    const QByteArray calendar =
        reminderCalendar(read.rows, readMargin(context), QDateTime::currentDateTimeUtc());
    const FileStatus written =
        writeOutputFile(context.givenPath(context.invocation.output), [&](QIODevice& file) {
            return file.write(calendar) == calendar.size()
                       ? FileStatus{}
                       : FileStatus{QStringLiteral("Cannot write %1: %2")
                                        .arg(context.invocation.output, file.errorString())};
        });
    if (!written.ok())
        return context.fail(written.error, ExitFailure);
    return read.failed ? ExitFailure : ExitOk;
}

int writeList(const Context& context, const ListRead& read, bool withVehicle, const QString& none) {
    if (context.invocation.json)
        writeJson(context.out, read.rows);
    else if (!read.rows.empty())
        writeTable(context.out, read.rows, withVehicle);
    else if (!none.isEmpty())
        context.out << none << '\n';
    return read.failed ? ExitFailure : ExitOk;
}

// notifyDue, through the notification module; a module that cannot be loaded sends nothing and
// says why. Nothing due loads nothing.
DueNotificationResult notifyThroughModule(const std::vector<ReminderRow>& rows) {
    if (rows.empty())
        return {NotificationStatus::NothingDue, QStringLiteral("Nothing is due.")};
    const ModuleEntry module =
        moduleEntry(QString::fromLatin1(DueNotificationModule), DueNotificationEntry);
    if (module.entry == nullptr)
        return {NotificationStatus::NotDelivered,
                QStringLiteral("Cannot send the notification: %1").arg(module.error)};
    DueNotificationResult result;
    reinterpret_cast<DueNotificationEntryPoint>(module.entry)(rows, result);
    return result;
}

} // namespace

int remindersCommand(const Context& context) {
    const Invocation& invocation = context.invocation;
    if (invocation.ics && invocation.output.isEmpty())
        return usage(context, QStringLiteral("reminders --ics needs -o FILE."));
    if (invocation.ics && invocation.json)
        return usage(context, QStringLiteral("--ics and --json exclude each other."));
    if (!invocation.ics && !invocation.output.isEmpty())
        return usage(context, QStringLiteral("reminders -o goes with --ics."));
    const FolderNames names;
    const QStringList& arguments = invocation.arguments;
    if (invocation.ics) {
        QStringList vehicles = names.vehicles();
        if (!arguments.isEmpty()) {
            const auto name = context.vehicleNamed(names, arguments.at(0));
            if (!name)
                return ExitFailure;
            vehicles = {*name};
        }
        return writeCalendar(context, readReminders(context, vehicles));
    }
    if (arguments.isEmpty()) {
        const ListRead read = readReminders(context, names.vehicles());
        return writeList(context, read, true,
                         QStringLiteral("No reminders in %1.").arg(context.folder));
    }
    const auto name = context.vehicleNamed(names, arguments.at(0));
    if (!name)
        return ExitFailure;
    const ListRead read = readReminders(context, {*name});
    return writeList(context, read, false, QStringLiteral("No reminders for %1.").arg(*name));
}

int dueCommand(const Context& context) {
    ListRead read = readReminders(context, FolderNames().vehicles());
    std::erase_if(read.rows, [](const ReminderRow& row) { return !isDueOrSoon(row); });
    // Nothing is written when nothing is due, so that a script can tell by the output alone.
    const int status = writeList(context, read, true, QString());
    if (context.invocation.notify) {
        // Nothing due, nothing said; a desktop that cannot be told is said once, and the list
        // has been written all the same.
        const DueNotificationResult told = notifyThroughModule(read.rows);
        if (told.status == NotificationStatus::NoSessionBus ||
            told.status == NotificationStatus::NotDelivered)
            context.warn(told.note);
    }
    return status;
}

} // namespace vantrel::cli
