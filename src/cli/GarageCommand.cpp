/*
 * Runs the garage command. It reads one row per vehicle file through readGarage and reports the
 * database error and each unreadable row on the error stream. It then prints the rows either as an
 * aligned table or as an indented JSON array. The table is built in two passes, measuring every
 * row before writing any. The JSON writes as null every figure that a failed row could not read.
 */
#include "cli/Context.h"
#include "cli/Folder.h"
#include "cli/Table.h"

#include "garage/GarageCells.h"
#include "garage/GarageFigures.h"
#include "interchange/LogColumns.h"
#include "reminders/ReminderCells.h"
#include "reminders/ReminderSettings.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace vantrel::cli {

namespace {

// The row's cells, as the garage window shows them; a row whose files cannot be read shows why
// in its last cell.
std::vector<QByteArray> rowCells(const GarageRow& row) {
    std::vector<QByteArray> cells;
    for (int column = 0; column < GarageColumnCount; ++column)
        cells.push_back(garageCellText(row, column).toUtf8());
    return cells;
}

// All rows are turned into cells and measured before the header is written, since each column's
// width depends on its widest cell.
void writeTable(QTextStream& out, const std::vector<GarageRow>& rows) {
    std::vector<QByteArray> headings;
    std::vector<bool> rightAligned;
    for (int column = 0; column < GarageColumnCount; ++column) {
        headings.push_back(garageHeading(column).toUtf8());
        rightAligned.push_back(garageFigureColumn(column));
    }
    Table table(std::move(headings), std::move(rightAligned));
    std::vector<std::vector<QByteArray>> lines;
    for (const GarageRow& row : rows) {
        lines.push_back(rowCells(row));
        // The cells are kept so that the second pass writes exactly what was measured.
        table.measure(lines.back());
    }
    table.writeHeader(out);
    for (const auto& cells : lines)
        table.writeRow(out, cells);
}

QJsonValue numberJson(const std::optional<float>& value) {
    // NaN and the infinities have no JSON form, so they become null, as an absent value does.
    return value && std::isfinite(*value) ? QJsonValue(shortestValue(*value)) : QJsonValue();
}

QJsonValue dateJson(const QDate& date) {
    return date.isValid() ? QJsonValue(date.toString(Qt::ISODate)) : QJsonValue();
}

QJsonValue reminderJson(const std::optional<ReminderRow>& row) {
    if (!row)
        return {};
    const Reminder& reminder = row->reminder;
    QJsonObject object;
    // The id is written only for a reminder that does not follow a record; one that follows a
    // record gets null.
    object.insert(QStringLiteral("id"),
                  reminder.followsRecord ? QJsonValue() : QJsonValue(reminder.id));
    object.insert(QStringLiteral("text"), reminder.text);
    object.insert(QStringLiteral("urgency"), urgencyText(row->state.urgency));
    object.insert(QStringLiteral("dueDate"), dateJson(reminder.dueDate));
    object.insert(QStringLiteral("dueOdometer"),
                  reminder.dueOdometer ? QJsonValue(*reminder.dueOdometer) : QJsonValue());
    object.insert(QStringLiteral("predictedDate"), dateJson(row->state.predictedDate));
    return object;
}

QJsonObject rowJson(const GarageRow& row) {
    // For a row whose files could not be read, the entry count and the year and 12-month figures
    // are written as null rather than as whatever the row holds.
    const bool read = row.status.ok();
    const auto figure = [read](float value) {
        return read ? std::optional<float>(value) : std::nullopt;
    };
    QJsonObject object;
    object.insert(QStringLiteral("vehicle"), row.vehicle);
    object.insert(QStringLiteral("entries"), read ? QJsonValue(row.entries) : QJsonValue());
    object.insert(QStringLiteral("lastDate"), dateJson(row.lastDate));
    object.insert(QStringLiteral("lastOdometer"), numberJson(row.lastOdometer));
    object.insert(QStringLiteral("milesThisYear"), numberJson(figure(row.milesThisYear)));
    object.insert(QStringLiteral("milesLast12Months"), numberJson(figure(row.milesLast12Months)));
    object.insert(QStringLiteral("costThisYear"), numberJson(figure(row.costThisYear)));
    object.insert(QStringLiteral("costLast12Months"), numberJson(figure(row.costLast12Months)));
    // Economy and cost per mile are already optional, so the read flag does not gate them; they
    // are null only when absent or not finite.
    object.insert(QStringLiteral("mpgLast12Months"), numberJson(row.economyLast12Months_mpg));
    object.insert(QStringLiteral("costPerMile"), numberJson(row.costPerMile));
    object.insert(QStringLiteral("nextReminder"), reminderJson(row.nextReminder));
    object.insert(QStringLiteral("error"), read ? QJsonValue() : QJsonValue(row.status.error));
    object.insert(QStringLiteral("warnings"), QJsonArray::fromStringList(row.warnings));
    return object;
}

void writeJson(QTextStream& out, const std::vector<GarageRow>& rows) {
    QJsonArray list;
    for (const GarageRow& row : rows)
        list.append(rowJson(row));
    out << QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Indented));
}

} // namespace

int garageCommand(const Context& context) {
    const FolderNames names;
    const Garage garage =
        readGarage(context.folder, names.vehicles(), context.today, savedDueMargin());
    int status = ExitOk;
    // A failure sets the exit status but does not stop the command, so the rows that were read are
    // still printed.
    if (!garage.databaseError.isEmpty())
        status = context.fail(garage.databaseError, ExitFailure);
    for (const GarageRow& row : garage.rows) {
        if (!row.status.ok())
            status = context.fail(row.status.error, ExitFailure);
    }
    for (const QString& warning : garage.warnings)
        context.warn(warning);
    const std::vector<GarageRow>& rows = garage.rows;
    // JSON output is written even with no vehicles, as an empty array, so only the table form
    // prints the sentence.
    if (context.invocation.json)
        writeJson(context.out, rows);
    else if (rows.empty())
        context.out << "No vehicles in " << context.folder << ".\n";
    else
        writeTable(context.out, rows);
    // ExitFailure if the database or any row failed, else ExitOk.
    return status;
}

} // namespace vantrel::cli
