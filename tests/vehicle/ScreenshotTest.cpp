#include "vehicle/VehicleWindowTest.h"

#include <QDir>
#include <QPixmap>

namespace vantrel::test {
namespace {

using ScreenshotTest = VehicleWindowTest;

// Pictures of both windows filled with a vehicle, for looking at the layout. Runs only when
// VANTREL_SHOTS names the folder to write them to.
TEST_F(ScreenshotTest, SavesBothWindowsFilledWithAVehicle) {
    const QString shots = qEnvironmentVariable("VANTREL_SHOTS");
    if (shots.isEmpty())
        GTEST_SKIP() << "set VANTREL_SHOTS to a folder to write the pictures";
    ASSERT_TRUE(QDir().mkpath(shots));
    writeFile(QStringLiteral("CAVALIER"), encodeVehicle(sampleVehicle()));
    gVehicleName = QStringLiteral("CAVALIER");
    gNewMode = VbFalse;
    frmVehicleInfo().Load();
    settle();
    EXPECT_TRUE(
        frmVehicleInfo().window()->grab().save(shots + QStringLiteral("/frmVehicleInfo.png")));
    chooseVehicleCommand("mnuInsInfo");
    settle();
    EXPECT_TRUE(frmInsurance().window()->grab().save(shots + QStringLiteral("/frmInsurance.png")));
    chooseInsuranceCommand("mnuVehicleInfo");
    chooseVehicleCommand("mnuExit");
}

} // namespace
} // namespace vantrel::test
