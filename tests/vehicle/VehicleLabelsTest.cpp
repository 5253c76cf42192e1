#include "cli/VehicleLabels.h"
#include "vehicle/VehicleWindowTest.h"

#include <QLabel>

#include <algorithm>
#include <vector>

namespace vantrel::test {
namespace {

// vantrel-cli's `show` prints each field under the label the vehicle or insurance window gives
// it: the labels it names are the windows' own, with their captions, and each field is there
// once.
TEST_F(VehicleWindowTest, ShowOnTheCommandLineUsesTheWindowsLabels) {
    gVehicleName = QStringLiteral("LABELS");
    gNewMode = VbTrue;
    frmVehicleInfo().Load();
    frmInsurance().Load();
    std::vector<QString VehicleRecord::*> fields;
    for (const cli::VehicleLabel& label : cli::vehicleLabels()) {
        SCOPED_TRACE(label.label);
        Form& window = QLatin1String(label.window) == QLatin1String("frmInsurance")
                           ? static_cast<Form&>(frmInsurance())
                           : static_cast<Form&>(frmVehicleInfo());
        EXPECT_EQ(window.window()->objectName(), QLatin1String(label.window));
        EXPECT_EQ(window.control<QLabel>(label.label)->text(), QString::fromLatin1(label.caption));
        EXPECT_EQ(std::count(fields.begin(), fields.end(), label.field), 0) << "one label a field";
        fields.push_back(label.field);
    }
    EXPECT_EQ(fields.size(), vehicleFields().size());
    frmInsurance().Unload();
    frmVehicleInfo().Unload();
}

} // namespace
} // namespace vantrel::test
