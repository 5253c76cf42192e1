/*
 * Turns GarageRow values into the garage table's cell texts, sort order and CSV. garageCellText
 * decides what each column shows, and keyOf follows the same per-column rules to build a SortKey
 * (a number, a text, or blank) so that garageRowBefore compares figures by value and texts without
 * regard to case. writeGarageCsv builds its heading row from garageHeading and each row from
 * garageCellText, so the CSV holds the same texts as the table.
 */
#include "garage/GarageCells.h"

#include "interchange/CsvField.h"
#include "records/NumberText.h"
#include "reminders/ReminderCells.h"

#include <QStringList>

#include <cmath>

namespace vantrel {

namespace {

QString milesCell(float miles) {
    // Rounds to the nearest whole mile before formatting, halves away from zero: 1234.5 becomes
    // 1235.
    return milesText(qint64(std::llround(miles)));
}

// A missing value gives an empty cell rather than a zero.
QString optionalCell(const std::optional<float>& value, QStringView pattern) {
    return value ? formatSingle(*value, pattern) : QString();
}

// What a row is sorted by in a column: a number, a text, or nothing for a blank cell.
struct SortKey {
    bool blank = true;
    double number = 0;
    QString text;
};

// A missing value, NaN or infinity is blank, so it is never compared as a number.
SortKey numberKey(std::optional<double> value) {
    if (!value || !std::isfinite(*value))
        return {};
    return {false, *value, {}};
}

// An empty text is blank, so a missing reminder or note sorts last.
SortKey textKey(const QString& text) {
    return {text.isEmpty(), 0, text};
}

// A row whose status is not ok has blank keys for every figure and date, so such rows gather at
// the end; the vehicle, reminder, urgency and note columns keep their keys.
SortKey keyOf(const GarageRow& row, int column) {
    const bool read = row.status.ok();
    // Figures that are always present, such as miles this year, are blank only for an unread row,
    // so a real 0 still sorts as 0.
    const auto figure = [read](float value) {
        return read ? std::optional<double>(value) : std::nullopt;
    };
    const auto optional = [](const std::optional<float>& value) {
        return value ? std::optional<double>(*value) : std::nullopt;
    };
    const ReminderRow* next = row.nextReminder ? &*row.nextReminder : nullptr;
    switch (column) {
    case GarageVehicle:
        return textKey(row.vehicle);
    // Dates compare by Julian day number; a null date is blank.
    case GarageLastDate:
        return numberKey(read && row.lastDate.isValid()
                             ? std::optional<double>(double(row.lastDate.toJulianDay()))
                             : std::nullopt);
    case GarageLastOdometer:
        return numberKey(read ? optional(row.lastOdometer) : std::nullopt);
    case GarageMilesThisYear:
        return numberKey(figure(row.milesThisYear));
    case GarageMiles12Months:
        return numberKey(figure(row.milesLast12Months));
    case GarageCostThisYear:
        return numberKey(figure(row.costThisYear));
    case GarageCost12Months:
        return numberKey(figure(row.costLast12Months));
    case GarageEconomy12Months:
        return numberKey(read ? optional(row.economyLast12Months_mpg) : std::nullopt);
    case GarageCostPerMile:
        return numberKey(read ? optional(row.costPerMile) : std::nullopt);
    case GarageNextReminder:
        return textKey(next ? next->reminder.text : QString());
    case GarageUrgency:
        // Compares the integer value of the Urgency enum.
        return numberKey(next ? std::optional<double>(int(next->state.urgency)) : std::nullopt);
    // Covers the Note column and any column out of range: blank for a read row, the error text
    // otherwise.
    default:
        return textKey(read ? QString() : row.status.error);
    }
}

} // namespace

QString garageHeading(int column) {
    static const char* const Headings[GarageColumnCount] = {
        "Vehicle",     "Last date",      "Last odometer", "Miles this year",
        "Miles 12 mo", "Cost this year", "Cost 12 mo",    "MPG 12 mo",
        "Cost/mile",   "Next reminder",  "Urgency",       "Note"};
    // A column out of range has an empty heading.
    return column >= 0 && column < GarageColumnCount ? QString::fromLatin1(Headings[column])
                                                     : QString();
}

// Relies on the enum order: the columns from Last odometer through Cost/mile, so Last date is not
// a figure column.
bool garageFigureColumn(int column) {
    return column >= GarageLastOdometer && column <= GarageCostPerMile;
}

// The vehicle, reminder, urgency and note cells are shown even for an unread row; every other cell
// of such a row is empty.
QString garageCellText(const GarageRow& row, int column) {
    const ReminderRow* next = row.nextReminder ? &*row.nextReminder : nullptr;
    if (column == GarageVehicle)
        return row.vehicle;
    if (column == GarageNextReminder)
        return next ? next->reminder.text : QString();
    if (column == GarageUrgency)
        return next ? urgencyText(next->state.urgency) : QString();
    if (column == GarageNote)
        return row.status.ok() ? QString() : row.status.error;
    if (!row.status.ok())
        return {};
    switch (column) {
    case GarageLastDate:
        return reminderDateText(row.lastDate);
    case GarageLastOdometer:
        // The odometer is missing when the log has no entries, giving an empty cell.
        return row.lastOdometer ? generalNumber(*row.lastOdometer) : QString();
    case GarageMilesThisYear:
        return milesCell(row.milesThisYear);
    case GarageMiles12Months:
        return milesCell(row.milesLast12Months);
    case GarageCostThisYear:
        return formatSingle(row.costThisYear, u"##0.00");
    case GarageCost12Months:
        return formatSingle(row.costLast12Months, u"##0.00");
    case GarageEconomy12Months:
        return optionalCell(row.economyLast12Months_mpg, u"##0.0");
    case GarageCostPerMile:
        return optionalCell(row.costPerMile, u"##0.000");
    default:
        return {};
    }
}

// Two blank keys, or two equal keys, give false both ways, as a strict ordering for sorting needs.
// With numbers 3 for `a` and 5 for `b`, ascending gives true and descending gives false.
bool garageRowBefore(const GarageRow& a, const GarageRow& b, int column, bool descending) {
    const SortKey first = keyOf(a, column);
    const SortKey second = keyOf(b, column);
    if (first.blank || second.blank)
        return !first.blank && second.blank;
    if (first.text.isEmpty() && second.text.isEmpty())
        return descending ? second.number < first.number : first.number < second.number;
    const int order = first.text.compare(second.text, Qt::CaseInsensitive);
    return descending ? order > 0 : order < 0;
}

// Stops at the first failed write and returns its error, leaving the lines already written in
// `out`.
FileStatus writeGarageCsv(const std::vector<GarageRow>& rows, QIODevice& out) {
    const auto writeLine = [&out](const QStringList& fields) -> FileStatus {
        const QByteArray line = fields.join(u',').toUtf8() + "\r\n";
        // A short write counts as a failure, not just a negative result.
        if (out.write(line) != line.size())
            return {QStringLiteral("Cannot write the CSV file: %1").arg(out.errorString())};
        return {};
    };
    QStringList headings;
    for (int column = 0; column < GarageColumnCount; ++column)
        headings << csvField(garageHeading(column));
    if (FileStatus written = writeLine(headings); !written.ok())
        return written;
    for (const GarageRow& row : rows) {
        QStringList fields;
        for (int column = 0; column < GarageColumnCount; ++column)
            fields << csvField(garageCellText(row, column));
        if (FileStatus written = writeLine(fields); !written.ok())
            return written;
    }
    return {};
}

} // namespace vantrel
