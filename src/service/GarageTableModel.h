#pragma once

#include "garage/GarageFigures.h"

#include <QAbstractTableModel>

#include <vector>

namespace vantrel {

// The table of the garage window: a row of each vehicle, sorted by any column with blanks last.
// A row that cannot be read is shown in the warning colours, why in its Note column.
class GarageTableModel final : public QAbstractTableModel {
  public:
    explicit GarageTableModel(QObject* parent);

    // Shows `rows` in the order given.
    void setRows(std::vector<GarageRow> rows);
    // The rows in the order shown.
    const std::vector<GarageRow>& rows() const { return rows_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void sort(int column, Qt::SortOrder order) override;

  private:
    std::vector<GarageRow> rows_;
};

} // namespace vantrel
