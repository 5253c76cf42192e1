/*
 * Presents a chosen subset of an economy series' fills as a flat Qt table. `rows_` holds indices
 * into `series_->fills`, and each cell's text is built on demand from that fill and the current
 * units. show swaps series, indices, units and headings inside one model reset, so attached views
 * never pair a series with stale indices or headings.
 */
#include "reports/FillTableModel.h"

#include "trends/TrendText.h"

#include <limits>

namespace vantrel {

void FillTableModel::show(const EconomySeries* series, std::vector<std::size_t> rows, Units units) {
    beginResetModel();
    series_ = series;
    rows_ = std::move(rows);
    units_ = units;
    headings_ = fillHeadings(units);
    endResetModel();
}

int FillTableModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid())
        return 0;
    // Qt counts rows in int, so a larger index list is capped at the int maximum.
    return static_cast<int>(std::min<std::size_t>(rows_.size(), std::numeric_limits<int>::max()));
}

int FillTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(headings_.size());
}

const Fill& FillTableModel::fillAt(int row) const {
    return series_->fills[rows_[static_cast<std::size_t>(row)]];
}

QStringList FillTableModel::rowTexts(int row) const {
    return fillRowTexts(fillAt(row), units_);
}

QVariant FillTableModel::data(const QModelIndex& index, int role) const {
    // A null series, as after the form unloads, gives no data for any cell.
    if (!index.isValid() || !series_)
        return {};
    if (role == Qt::DisplayRole)
        return fillCellText(fillAt(index.row()), index.column(), units_);
    if (role == Qt::TextAlignmentRole) {
        return QVariant::fromValue(Qt::AlignVCenter | alignmentOf(index.column()));
    }
    return {};
}

Qt::Alignment FillTableModel::alignmentOf(int column) const {
    return isFillFigure(column, units_) ? Qt::AlignRight : Qt::AlignLeft;
}

QVariant FillTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return {};
    // QStringList::value gives an empty string for a section outside the headings rather than
    // failing.
    return headings_.value(section);
}

} // namespace vantrel
