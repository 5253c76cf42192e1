/*
 * Presents a HistoryLog to a view without copying it: the row count, the entry order, the record
 * bytes and the cell texts are all asked of the log on demand. Sorting is done by the log inside a
 * model reset. An entry whose odometer reading the log marks as odd has its Odometer cell drawn in
 * the warning colours, with the reason as the tool tip.
 */
#include "service/HistoryTableModel.h"

#include "toolkit/ThemeColours.h"

#include "history/HistoryLog.h"
#include "history/HistoryText.h"
#include "toolkit/Platform.h"

#include <QBrush>
#include <QColor>
#include <QGuiApplication>

namespace vantrel {

namespace {

// The colours of a marked odometer reading.

} // namespace

HistoryTableModel::HistoryTableModel(HistoryLog& log, QObject* parent)
    : QAbstractTableModel(parent), log_(log) {}

void HistoryTableModel::refresh() {
    // Nothing is stored here, so an empty reset is enough to make views ask the log again for its
    // rows.
    beginResetModel();
    endResetModel();
}

int HistoryTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(log_.rowCount());
}

int HistoryTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : HistoryColumnCount;
}

Qt::Alignment HistoryTableModel::alignmentOf(int column) {
    switch (column) {
    case ColEntry:
    case ColOdometer:
    case ColCost:
        return Qt::AlignRight | Qt::AlignVCenter;
    default:
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

QVariant HistoryTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= log_.rowCount())
        return {};
    const qint64 entry = log_.entryAt(index.row());
    const int column = index.column();
    // Only the Odometer cell looks up an odd reading, so the other cells of the same entry keep
    // their normal colours.
    const OddReading* odd = column == ColOdometer ? log_.oddReadingOf(entry) : nullptr;
    switch (role) {
    case Qt::DisplayRole: {
        QByteArray record;
        // A record that cannot be read leaves the cell blank instead of reporting an error for
        // each cell.
        if (!log_.record(entry, record).ok())
            return {};
        return log_.cellText(entry, record.constData(), column);
    }
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(alignmentOf(column));
    case Qt::ForegroundRole:
        return odd ? QVariant(QBrush(theme::warning(QGuiApplication::palette()).text)) : QVariant();
    case Qt::BackgroundRole:
        return odd ? QVariant(QBrush(theme::warning(QGuiApplication::palette()).background))
                   : QVariant();
    case Qt::ToolTipRole: {
        if (odd) {
            const QString why = oddReadingText(*odd);
            // Capitalises the first letter for the tool tip, so a reason starting "lower" shows as
            // "Lower"; an empty reason stays empty.
            return why.left(1).toUpper() + why.mid(1);
        }
        // A note's tool tip appears only on the Note column, and only when the note is not empty.
        const EntryExtras* extras = column == ColNote ? log_.extrasOf(entry) : nullptr;
        return extras && !extras->note.isEmpty() ? QVariant(extras->note) : QVariant();
    }
    default:
        return {};
    }
}

QVariant HistoryTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= HistoryColumnCount)
        return {};
    if (role == Qt::DisplayRole)
        return historyHeading(section);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(alignmentOf(section));
    // The first click on a heading sorts upwards.
    if (role == Qt::InitialSortOrderRole)
        return QVariant::fromValue(Qt::AscendingOrder);
    return {};
}

void HistoryTableModel::sort(int column, Qt::SortOrder order) {
    SetMousePointer(PointerHourglass);
    // The reset brackets the sort because the log reorders its index in place. The reset ends even
    // when sorting fails, so views reread whatever order the log then holds.
    beginResetModel();
    const FileStatus sorted = log_.sortBy(column, order == Qt::DescendingOrder);
    endResetModel();
    // The pointer is restored before any message box, so it does not stay an hourglass while the
    // error shows.
    SetMousePointer(PointerDefault);
    if (!sorted.ok())
        MsgBox(sorted.error, MbCritical, QStringLiteral("Service History"));
}

} // namespace vantrel
