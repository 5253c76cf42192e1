/*
 * Holds its own copy of the garage rows and presents them to a view. Cell texts and headings come
 * from the shared garage cell functions, and figures align right. A row whose status is not ok is
 * drawn in the palette's warning colours, with its error as the tool tip. Sorting reorders the
 * stored rows themselves and moves the view's persistent indexes with them, so a selection stays
 * on the same vehicle.
 */
#include "service/GarageTableModel.h"

#include "toolkit/ThemeColours.h"

#include "garage/GarageCells.h"

#include <QBrush>
#include <QColor>
#include <QGuiApplication>

#include <algorithm>
#include <numeric>

namespace vantrel {

namespace {

// The colours of a row that cannot be read.

Qt::Alignment alignmentOf(int column) {
    return garageFigureColumn(column) ? Qt::AlignRight | Qt::AlignVCenter
                                      : Qt::AlignLeft | Qt::AlignVCenter;
}

} // namespace

GarageTableModel::GarageTableModel(QObject* parent) : QAbstractTableModel(parent) {}

void GarageTableModel::setRows(std::vector<GarageRow> rows) {
    // The reset tells attached views to drop everything they held, because both the number of rows
    // and their order may change.
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

int GarageTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(rows_.size());
}

int GarageTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : GarageColumnCount;
}

QVariant GarageTableModel::data(const QModelIndex& index, int role) const {
    // A row at or past the end gives no data for any role.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const GarageRow& row = rows_[std::size_t(index.row())];
    const bool damaged = !row.status.ok();
    switch (role) {
    case Qt::DisplayRole:
        return garageCellText(row, index.column());
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(alignmentOf(index.column()));
    case Qt::ForegroundRole:
        // The colours are taken from the application palette on each call, so they follow a change
        // of palette.
        return damaged ? QVariant(QBrush(theme::warning(QGuiApplication::palette()).text))
                       : QVariant();
    case Qt::BackgroundRole:
        return damaged ? QVariant(QBrush(theme::warning(QGuiApplication::palette()).background))
                       : QVariant();
    case Qt::ToolTipRole:
        return damaged ? QVariant(row.status.error) : QVariant();
    default:
        return {};
    }
}

QVariant GarageTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= GarageColumnCount)
        return {};
    if (role == Qt::DisplayRole)
        return garageHeading(section);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(alignmentOf(section));
    // The first click on a heading sorts upwards.
    if (role == Qt::InitialSortOrderRole)
        return QVariant::fromValue(Qt::AscendingOrder);
    return {};
}

void GarageTableModel::sort(int column, Qt::SortOrder order) {
    if (column < 0 || column >= GarageColumnCount)
        return;
    // The descending flag is passed into garageRowBefore rather than reversing the comparison, so
    // that function decides how each row falls in descending order.
    const bool descending = order == Qt::DescendingOrder;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<std::size_t> taken(rows_.size());
    std::iota(taken.begin(), taken.end(), std::size_t(0));
    // stable_sort keeps rows that compare equal in their present order, so sorting by one column
    // after another keeps the earlier order among ties.
    std::stable_sort(taken.begin(), taken.end(), [&](std::size_t a, std::size_t b) {
        return garageRowBefore(rows_[a], rows_[b], column, descending);
    });
    std::vector<GarageRow> sorted;
    sorted.reserve(rows_.size());
    // placeOf maps a row's old position to its new one. With taken = {2, 0, 1}, the old row 2
    // comes first, so placeOf becomes {1, 2, 0}, and a persistent index on old row 0 moves to row
    // 1.
    std::vector<int> placeOf(rows_.size());
    for (std::size_t place = 0; place < taken.size(); ++place) {
        sorted.push_back(std::move(rows_[taken[place]]));
        placeOf[taken[place]] = int(place);
    }
    rows_ = std::move(sorted);
    QModelIndexList from = persistentIndexList();
    QModelIndexList to;
    for (const QModelIndex& index : from)
        to << this->index(placeOf[std::size_t(index.row())], index.column());
    changePersistentIndexList(from, to);
    // This is emitted only after the persistent indexes have moved, so views repaint with the
    // selection already on its new rows.
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

} // namespace vantrel
