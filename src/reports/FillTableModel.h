#pragma once

#include "trends/FuelEconomy.h"
#include "trends/Units.h"

#include <QAbstractTableModel>
#include <QStringList>

#include <cstddef>
#include <vector>

namespace vantrel {

// The table of the chosen fills: their texts are made as rows come into view, so a year of many
// thousand fills opens at once.
class FillTableModel final : public QAbstractTableModel {
  public:
    using QAbstractTableModel::QAbstractTableModel;

    // Shows the fills of `series` at the places `rows`; the series must outlive the model's use.
    void show(const EconomySeries* series, std::vector<std::size_t> rows, Units units);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The texts of row `row`, as shown.
    QStringList rowTexts(int row) const;
    const QStringList& headings() const { return headings_; }
    // Figures stand to the right, words to the left.
    Qt::Alignment alignmentOf(int column) const;

  private:
    const Fill& fillAt(int row) const;

    const EconomySeries* series_ = nullptr;
    std::vector<std::size_t> rows_;
    Units units_ = Units::US;
    QStringList headings_;
};

} // namespace vantrel
