/*
 * Builds the insurance window from a table of thirteen labelled boxes in two stacked frames, and
 * moves those box texts to and from the shared vehicle record. build lays the window out. onLoad
 * either blanks the boxes for a new vehicle or shows gVehicle's insurance fields. storeInto is
 * called by the vehicle window when it saves. The way back to the vehicle window, by the bar
 * command or by closing, requires a Date Due of at least eight characters.
 */
#include "vehicle/FrmInsurance.h"

#include "common/Navigation.h"
#include "common/Pictures.h"
#include "records/ProgramState.h"
#include "toolkit/Colours.h"
#include "toolkit/FormRegistry.h"
#include "toolkit/KeyBinding.h"
#include "toolkit/Platform.h"
#include "toolkit/TextBox.h"

#include <QAction>
#include <QGroupBox>

namespace vantrel {

namespace {

using namespace colour;

constexpr int Width = 7230;
constexpr int FrameWidth = Width - 120;
constexpr int FrameHeight = 1860;
constexpr int FrameGap = 90;
// The frames start 60 twips from the top, one below the other with a 90-twip gap and 60 twips
// below: 60 + 2·1860 + 90 + 60 = 3930.
constexpr int ClientHeight = 60 + 2 * FrameHeight + FrameGap + 60;
// A full date means at least eight characters, the length of MM/DD/YY as in 01/15/98. Only the
// length is checked, not whether the text is a real date.
constexpr int FullDateLength = 8;

// Rows of a frame and the two columns of labels and boxes.
constexpr int row(int n) {
    // Rows are 420 twips apart, starting at 150. row(3) = 1410, and its 300-twip box ends at 1710,
    // inside the 1860-twip frame.
    return 150 + 420 * n;
}
constexpr int LabelA = 60;
constexpr int LabelAWidth = 1380;
constexpr int BoxA = 1500;
constexpr int LabelB = 4080;
constexpr int LabelBWidth = 1380;
constexpr int BoxB = 5520;

using VR = VehicleRecord;

// clang-format off
constexpr std::array<VehicleBox, 13> Boxes{{
    {"Frame1", "Label1", "Company:", "txtInsCompany", 30, &VR::InsCompany, LabelA, LabelAWidth, BoxA, 3000, row(0)},
    {"Frame1", "Label2", "Address:", "txtInsAddress", 25, &VR::InsAddress, LabelA, LabelAWidth, BoxA, 2550, row(1)},
    {"Frame1", "Label3", "City:", "txtInsCity", 20, &VR::InsCity, LabelA, LabelAWidth, BoxA, 2100, row(2)},
    {"Frame1", "Label4", "State:", "txtInsState", 5, &VR::InsState, 3660, 600, 4320, 600, row(2)},
    {"Frame1", "Label5", "Zip:", "txtInsZip", 10, &VR::InsZip, 4980, 480, BoxB, 1500, row(2)},
    {"Frame1", "Label7", "Agent:", "txtInsAgent", 25, &VR::InsAgent, LabelA, LabelAWidth, BoxA, 2550, row(3)},
    {"Frame1", "Label6", "Phone :", "txtInsPhone", 15, &VR::InsPhone, LabelB, LabelBWidth, BoxB, 1500, row(3)},
    {"Frame2", "Label8", "Policy Number:", "txtPolicyNumber", 25, &VR::PolicyNumber, LabelA, LabelAWidth, BoxA, 2550, row(0)},
    {"Frame2", "Label9", "Premium:", "txtInsPremium", 10, &VR::InsPremium, LabelA, LabelAWidth, BoxA, 1200, row(1)},
    {"Frame2", "Label10", "Term:", "txtInsTerm", 0, &VR::InsTerm, LabelB, LabelBWidth, BoxB, 1500, row(1)},
    {"Frame2", "Label12", "Date Due:", "txtInsDate", 10, &VR::InsDate, LabelA, LabelAWidth, BoxA, 1200, row(2)},
    {"Frame2", "Label13", "Deductible:", "txtInsDeductable", 10, &VR::InsDeductable, LabelB, LabelBWidth, BoxB, 1200, row(2)},
    {"Frame2", "Label11", "Coverage:", "txtInsCoverage", 30, &VR::InsCoverage, LabelA, LabelAWidth, BoxA, 3000, row(3)},
}};
// clang-format on

} // namespace

FrmInsurance& frmInsurance() {
    return formInstance<FrmInsurance>();
}

FrmInsurance::FrmInsurance() : Form(QStringLiteral("frmInsurance")) {}

void FrmInsurance::build(QMainWindow& window) {
    // CustomizeWindowHint with only WindowTitleHint asks Qt for a title bar without its default
    // minimize, maximize and close buttons.
    window.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    window.setWindowTitle(QStringLiteral("Insurance Information"));
    window.setWindowIcon(programIcon());
    QWidget* client = setDesignSize(Width, ClientHeight);
    keepDesignColours(window, client, LightGrey);

    makeFrame(client, "Frame1", QString(), 60, 60, FrameWidth, FrameHeight, {Qt::black, LightGrey});
    makeFrame(client, "Frame2", QString(), 60, 60 + FrameHeight + FrameGap, FrameWidth, FrameHeight,
              {Qt::black, LightGrey});
    makeVehicleBoxes(window, Boxes, {Qt::black, {}, true, false, 8.25, QStringLiteral("Arial")},
                     {Qt::black, {}, true, false, 8.25});
    setTabOrder(*this, KeyRules);
    bindKeyRules(*this, KeyRules);

    QObject::connect(addBarCommand("mnuVehicleInfo", QStringLiteral("Vehicle Information")),
                     &QAction::triggered, [this] { mnuVehicleInfoClick(); });
}

void FrmInsurance::onLoad() {
    centre();
    setCaption(QStringLiteral("Insurance Information for ") + gVehicleName.toUpper());
    // Any gNewMode other than VbFalse counts as a new vehicle. The boxes are blanked, and Premium
    // and Deductible start at 0 rather than empty.
    if (gNewMode != VbFalse) {
        clearBoxes(*this, Boxes);
        control<TextBox>("txtInsPremium")->setText(QStringLiteral("0"));
        control<TextBox>("txtInsDeductable")->setText(QStringLiteral("0"));
    } else {
        // In edit mode the boxes show gVehicle as the vehicle window leaves it when it loads this
        // one.
        fillBoxes(*this, Boxes, gVehicle);
    }
}

void FrmInsurance::storeInto(VehicleRecord& vehicle) const {
    storeBoxes(*this, Boxes, vehicle);
}

void FrmInsurance::mnuVehicleInfoClick() {
    TextBox* date = control<TextBox>("txtInsDate");
    // A short or empty Date Due keeps the user here with a message. For example, 1/5/98 has six
    // characters and is refused, while 01/05/98 passes.
    if (date->text().size() >= FullDateLength) {
        // The vehicle window is shown before this one hides.
        vehicleInfoWindow().Show();
        Hide();
        return;
    }
    MsgBox(fullDateMessage(), MbCritical, QStringLiteral("Error"));
    date->setFocus();
}

} // namespace vantrel
