#pragma once

#include <QAbstractListModel>
#include <QStringList>

namespace vantrel {

// File names shown one to a row, to be selected and never edited. The names are held once, as
// given: a list of thousands costs little more than the names themselves.
class FileNameModel final : public QAbstractListModel {
  public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    const QStringList& names() const { return names_; }
    // Takes the place of the names shown: the rows there were go, then the new ones come in one
    // insertion.
    void setNames(QStringList names);

  private:
    QStringList names_;
};

} // namespace vantrel
