#pragma once

#include <QAbstractTableModel>

namespace vantrel {

class HistoryLog;

// The table of the service history over its index: a row's texts are made from the entry's bytes
// as the row comes into view, so a log of a million entries opens at once. A marked odometer
// reading is shown in the warning colour, with why in its tool tip.
class HistoryTableModel final : public QAbstractTableModel {
  public:
    HistoryTableModel(HistoryLog& log, QObject* parent);

    // Shows the index afresh after it was opened, sorted or filtered.
    void refresh();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // A click on a heading: the index sorted by that column.
    void sort(int column, Qt::SortOrder order) override;

    // Figures stand to the right, words to the left.
    static Qt::Alignment alignmentOf(int column);

  private:
    HistoryLog& log_;
};

} // namespace vantrel
