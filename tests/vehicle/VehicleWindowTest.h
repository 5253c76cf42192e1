#pragma once

#include "records/ProgramState.h"
#include "records/VehicleRecord.h"
#include "shell/FrmCar.h"
#include "support/VehicleListSteps.h"
#include "support/SampleRecords.h"
#include "support/WindowTest.h"
#include "toolkit/TextBox.h"
#include "vehicle/FrmInsurance.h"
#include "vehicle/FrmVehicleInfo.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>

namespace vantrel::test {

// The box of a record field: "txt" and the field's name, as the windows name them.
inline QString boxOf(const VehicleField& field) {
    return QStringLiteral("txt") + QLatin1String(field.name);
}

inline bool isInsuranceField(const VehicleField& field) {
    return field.offset >= 366;
}

// Compares two vehicles field by field, naming the fields that differ.
inline void expectSameVehicle(const VehicleRecord& actual, const VehicleRecord& expected) {
    for (const VehicleField& field : vehicleFields())
        EXPECT_EQ(actual.*field.member, expected.*field.member) << field.name;
}

class VehicleWindowTest : public WindowTest {
  protected:
    static TextBox* vehicleBox(const QString& name) {
        return frmVehicleInfo().window()->findChild<TextBox*>(name, Qt::FindChildrenRecursively);
    }
    static TextBox* insuranceBox(const QString& name) {
        return frmInsurance().window()->findChild<TextBox*>(name, Qt::FindChildrenRecursively);
    }
    // The box of a field, whichever window holds it; the vehicle window spells one "zip".
    static TextBox* boxFor(const VehicleField& field) {
        const QString name = boxOf(field);
        if (isInsuranceField(field))
            return insuranceBox(name);
        for (TextBox* box : frmVehicleInfo().window()->findChildren<TextBox*>()) {
            if (box->objectName().compare(name, Qt::CaseInsensitive) == 0)
                return box;
        }
        return nullptr;
    }

    // The name of the control that has the focus, or nothing.
    static QString focusName() {
        QWidget* focused = QApplication::focusWidget();
        return focused ? focused->objectName() : QString();
    }

    // Types `keys` into a box after moving the focus into it, which selects what it held.
    static void typeIntoBox(TextBox* box, const QString& keys) {
        box->clearFocus();
        box->setFocus();
        typeInto(box, keys);
    }

    // Types the fields of `vehicle` of one window in small letters, as a person would.
    static void typeFields(const VehicleRecord& vehicle, bool insurance) {
        for (const VehicleField& field : vehicleFields()) {
            if (isInsuranceField(field) == insurance)
                typeIntoBox(boxFor(field), (vehicle.*field.member).toLower());
        }
    }

    static void chooseVehicleCommand(const char* name) {
        choose(frmVehicleInfo().control<QAction>(name));
    }
    static void chooseInsuranceCommand(const char* name) {
        choose(frmInsurance().control<QAction>(name));
    }

    // The record bytes a window holding `vehicle` writes.
    static QByteArray recordOf(const VehicleRecord& vehicle) { return encodeVehicle(vehicle); }

    // Selects a vehicle in the main window's list by a click, as a person does.
    static void selectVehicle(const QString& name) {
        ASSERT_NO_FATAL_FAILURE(clickVehicle(name));
        ASSERT_EQ(gVehicleName, name);
    }

    static QStringList listedVehicles() { return shownVehicles(); }

    // Every entry of the working folder, hidden ones included.
    QStringList folderEntries() const {
        return QDir(folder->path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                       QDir::Name);
    }

    static void expectNoVehicleSelected() {
        EXPECT_TRUE(gVehicleName.isEmpty());
        for (const char* name : {"mnuDelVehicle", "mnuInfo", "mnuCare", "mnuReports"})
            EXPECT_FALSE(frmCar().control<QAction>(name)->isVisible()) << name;
        EXPECT_FALSE(frmCar().control<QLabel>("lblCurrentVehicle")->isVisible() &&
                     !frmCar().control<QLabel>("lblCurrentVehicle")->text().isEmpty())
            << "no vehicle is named as current";
        EXPECT_TRUE(frmCar().control<QLabel>("Image3")->isVisible());
        EXPECT_FALSE(frmCar().control<QLabel>("Image4")->isVisible());
        EXPECT_TRUE(vehicleList()->selectionModel()->selectedIndexes().isEmpty());
    }

    // The vehicle windows were closed and the main window is back.
    static void expectBackInMainWindow() {
        EXPECT_FALSE(frmVehicleInfo().isLoaded());
        EXPECT_FALSE(frmInsurance().isLoaded());
        EXPECT_TRUE(frmCar().isVisible());
    }
};

} // namespace vantrel::test
