/*
 * Serves a plain list of file names as a flat, selectable, read-only Qt list model whose rows the
 * names fill wholesale.
 */
#include "toolkit/FileNameModel.h"

namespace vantrel {

int FileNameModel::rowCount(const QModelIndex& parent) const {
    // A list has only top-level rows; any valid parent has none.
    return parent.isValid() ? 0 : int(names_.size());
}

QVariant FileNameModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid) ||
        (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return names_[index.row()];
}

Qt::ItemFlags FileNameModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
}

void FileNameModel::setNames(QStringList names) {
    if (!names_.isEmpty()) {
        // Removal is skipped for an empty list, since a range from 0 to -1 is not a valid removal.
        beginRemoveRows({}, 0, int(names_.size()) - 1);
        names_.clear();
        endRemoveRows();
    }
    // An empty new list leaves the model just cleared, with no empty insertion.
    if (names.isEmpty())
        return;
    beginInsertRows({}, 0, int(names.size()) - 1);
    names_ = std::move(names);
    endInsertRows();
}

} // namespace vantrel
