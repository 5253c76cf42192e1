#pragma once

#include "reminders/ReminderRows.h"

#include <QAbstractTableModel>

#include <vector>

namespace vantrel {

// The table of the Reminders window: one row of each reminder, most urgent first, with the
// vehicle's column when it lists every vehicle. A row that is due is shown in the warning colours,
// one that is soon on a light yellow; the insurance's row says in its tool tip that it follows the
// vehicle record.
class ReminderTableModel final : public QAbstractTableModel {
  public:
    enum Column {
        ColVehicle,
        ColUrgency,
        ColText,
        ColDueDate,
        ColDueReading,
        ColPredicted,
        ColRepeat,
        ColKind,
        ColNote,
        ColumnCount
    };

    explicit ReminderTableModel(QObject* parent);

    // Shows `rows` (sorted by urgency), with the vehicle's column when `withVehicle`.
    void setRows(std::vector<ReminderRow> rows, bool withVehicle);
    const std::vector<ReminderRow>& rows() const { return rows_; }
    // The column shown at `section`.
    Column columnAt(int section) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  private:
    std::vector<ReminderRow> rows_;
    bool withVehicle_ = false;
};

// What the tool tip of the insurance's row and its disabled buttons say.
QString followsRecordText();

} // namespace vantrel
