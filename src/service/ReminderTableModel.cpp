/*
 * Holds its own copy of the reminder rows and shows them in up to nine columns. When the vehicle
 * column is left out, every other column moves one place left, and columnAt turns a view section
 * back into a Column before the heading, cell text or alignment is chosen. Colours follow each
 * row's urgency. The tool tip shows the insurance notice, the whole reminder text or the whole
 * note.
 */
#include "service/ReminderTableModel.h"

#include "toolkit/ThemeColours.h"

#include "reminders/ReminderCells.h"

#include <QBrush>
#include <QColor>
#include <QGuiApplication>

namespace vantrel {

namespace {

// The colours of a row that is due, as the service history marks an odd reading, and of one
// that is soon.

QString headingOf(ReminderTableModel::Column column) {
    // ColumnCount is not a real column, so it falls through to an empty heading, as it does for
    // cell text.
    switch (column) {
    case ReminderTableModel::ColVehicle:
        return QStringLiteral("Vehicle");
    case ReminderTableModel::ColUrgency:
        return QStringLiteral("Urgency");
    case ReminderTableModel::ColText:
        return QStringLiteral("Reminder");
    case ReminderTableModel::ColDueDate:
        return QStringLiteral("Due Date");
    case ReminderTableModel::ColDueReading:
        return QStringLiteral("Due Reading");
    case ReminderTableModel::ColPredicted:
        return QStringLiteral("Predicted");
    case ReminderTableModel::ColRepeat:
        return QStringLiteral("Repeat");
    case ReminderTableModel::ColKind:
        return QStringLiteral("Kind");
    case ReminderTableModel::ColNote:
        return QStringLiteral("Note");
    case ReminderTableModel::ColumnCount:
        break;
    }
    return {};
}

QString cellText(const ReminderRow& row, ReminderTableModel::Column column) {
    const Reminder& reminder = row.reminder;
    switch (column) {
    case ReminderTableModel::ColVehicle:
        return row.vehicle;
    case ReminderTableModel::ColUrgency:
        return urgencyText(row.state.urgency);
    case ReminderTableModel::ColText:
        return reminder.text;
    case ReminderTableModel::ColDueDate:
        return reminderDateText(reminder.dueDate);
    case ReminderTableModel::ColDueReading:
        return dueReadingText(reminder);
    case ReminderTableModel::ColPredicted:
        return predictedText(row.state);
    case ReminderTableModel::ColRepeat:
        return repeatText(reminder);
    case ReminderTableModel::ColKind:
        return kindText(reminder);
    case ReminderTableModel::ColNote:
        // Only the first line of the note shows in the cell, so "Check belts\nand hoses" shows as
        // "Check belts"; the tool tip carries the whole note.
        return reminder.note.section(u'\n', 0, 0);
    case ReminderTableModel::ColumnCount:
        break;
    }
    return {};
}

} // namespace

QString followsRecordText() {
    return QStringLiteral("The insurance follows the vehicle record: change its date in Vehicle "
                          "Info.");
}

ReminderTableModel::ReminderTableModel(QObject* parent) : QAbstractTableModel(parent) {}

void ReminderTableModel::setRows(std::vector<ReminderRow> rows, bool withVehicle) {
    beginResetModel();
    rows_ = std::move(rows);
    // The rows and the vehicle flag change inside one reset, so views see the new column count and
    // the new rows together.
    withVehicle_ = withVehicle;
    endResetModel();
}

ReminderTableModel::Column ReminderTableModel::columnAt(int section) const {
    // Without the vehicle column, section 0 is ColUrgency and section 7 is ColNote.
    return Column(withVehicle_ ? section : section + 1);
}

int ReminderTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(rows_.size());
}

int ReminderTableModel::columnCount(const QModelIndex& parent) const {
    // There are nine columns with the vehicle column and eight without it.
    return parent.isValid() ? 0 : ColumnCount - (withVehicle_ ? 0 : 1);
}

QVariant ReminderTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const ReminderRow& row = rows_[std::size_t(index.row())];
    const Column column = columnAt(index.column());
    const Urgency urgency = row.state.urgency;
    switch (role) {
    case Qt::DisplayRole:
        return cellText(row, column);
    case Qt::TextAlignmentRole:
        // Only the due reading is aligned right; the due date and every other column stay left.
        return QVariant::fromValue(column == ColDueReading ? Qt::AlignRight | Qt::AlignVCenter
                                                           : Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::ForegroundRole:
        // Due takes the warning colours and Soon takes the soon colours. Done gets only a quieter
        // text with no background, and any other urgency keeps the view's defaults.
        if (urgency == Urgency::Due)
            return QBrush(theme::warning(QGuiApplication::palette()).text);
        if (urgency == Urgency::Soon)
            return QBrush(theme::soon(QGuiApplication::palette()).text);
        return urgency == Urgency::Done
                   ? QVariant(QBrush(theme::quietText(QGuiApplication::palette())))
                   : QVariant();
    case Qt::BackgroundRole:
        if (urgency == Urgency::Due)
            return QBrush(theme::warning(QGuiApplication::palette()).background);
        return urgency == Urgency::Soon
                   ? QVariant(QBrush(theme::soon(QGuiApplication::palette()).background))
                   : QVariant();
    case Qt::ToolTipRole:
        // The insurance notice comes before the text or note tool tip, and it shows on every
        // column of that row.
        if (row.reminder.followsRecord)
            return followsRecordText();
        // The whole of a text or note the column may cut short.
        if (column == ColText)
            return row.reminder.text;
        return column == ColNote && !row.reminder.note.isEmpty() ? QVariant(row.reminder.note)
                                                                 : QVariant();
    default:
        return {};
    }
}

QVariant ReminderTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // The bound is the current column count, so with eight columns section 8 has no heading.
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return {};
    if (role == Qt::DisplayRole)
        return headingOf(columnAt(section));
    return {};
}

} // namespace vantrel
