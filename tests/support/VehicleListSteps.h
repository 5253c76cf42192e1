#pragma once

#include "shell/FrmCar.h"
#include "toolkit/FileListBox.h"

#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

namespace vantrel::test {

// The main window's list of vehicles, as a person sees and uses it.
inline FileListBox* vehicleList() {
    return frmCar().control<FileListBox>("lstSelect");
}

// The entries of the list that show `name` exactly.
inline QModelIndexList entriesShowing(const QString& name) {
    const QAbstractItemModel* model = vehicleList()->model();
    return model->match(model->index(0, 0), Qt::DisplayRole, name, -1, Qt::MatchExactly);
}

// Clicks the entry `entry` of the list.
inline void clickEntry(const QModelIndex& entry) {
    FileListBox* list = vehicleList();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(entry).center());
}

// Clicks the one entry of the list that shows `name`.
inline void clickVehicle(const QString& name) {
    const QModelIndexList entries = entriesShowing(name);
    ASSERT_EQ(entries.size(), 1) << name.toStdString();
    clickEntry(entries.first());
}

// The names the list shows, row by row.
inline QStringList shownVehicles() {
    FileListBox* list = vehicleList();
    QStringList shown;
    for (int row = 0; row < list->count(); ++row)
        shown << list->model()->index(row, 0).data().toString();
    return shown;
}

} // namespace vantrel::test
