/*
 * Builds the vehicle window (vehicle, dealer and lien blocks above a footer) from a table of 22
 * labelled boxes, and runs its three bar commands. On each load, onLoad either blanks the boxes
 * for a new vehicle or opens the vehicle file and shows gVehicle. It then loads the insurance
 * window, shows itself and hides the main window. Save gathers the boxes of both windows into
 * gVehicle and replaces the start of the vehicle file. Insurance Info and Exit move to the
 * insurance or main window. loadedFile_ carries the on-disk file name from onLoad to Save.
 */
#include "vehicle/FrmVehicleInfo.h"

#include "common/Navigation.h"
#include "common/Pictures.h"
#include "records/ProgramState.h"
#include "records/RecordFiles.h"
#include "toolkit/Colours.h"
#include "toolkit/FormRegistry.h"
#include "toolkit/KeyBinding.h"
#include "toolkit/Platform.h"
#include "toolkit/TextBox.h"
#include "vehicle/FrmInsurance.h"
#include "vehicle/VehicleBoxes.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>

namespace vantrel {

namespace {

using namespace colour;

constexpr int Width = 7485;
constexpr int ClientHeight = 5055;
constexpr int FrameLeft = 60;
constexpr int FrameWidth = Width - 120;
constexpr int VehicleTop = 60;
constexpr int VehicleHeight = 1620;
// Blocks stack 60 twips apart. The dealer block starts at 60 + 1620 + 60 = 1740 and the lien block
// at 1740 + 1260 + 60 = 3060, ending at 4680, just above the footer at 5055 − 315 = 4740.
constexpr int DealerTop = VehicleTop + VehicleHeight + 60;
constexpr int DealerHeight = 1260;
constexpr int LienTop = DealerTop + DealerHeight + 60;
constexpr int LienHeight = 1620;
constexpr int PanelHeight = 315;
// As in the insurance window, a full date means at least eight characters, and only the length is
// checked.
constexpr int FullDateLength = 8;

// Rows of a block and its two columns of labels and boxes; the phone boxes stand at the right
// with their labels above them.
constexpr int row(int n) {
    // Rows are 360 twips apart, starting at 120. The vehicle block's row(3) box ends at 1200 + 300
    // = 1500, inside its 1620 twips.
    return 120 + 360 * n;
}
constexpr int LabelA = 0;
constexpr int LabelAWidth = 1680;
constexpr int BoxA = 1740;
constexpr int LabelB = 4500;
constexpr int LabelBWidth = 1620;
constexpr int BoxB = 6180;
// The phone labels sit above their boxes, so each label and its box share this left edge and
// width.
constexpr int Phone = 5700;

using VR = VehicleRecord;

// clang-format off
constexpr std::array<VehicleBox, 22> Boxes{{
    {"SSFrame1", "lblMake", "Make:", "txtMake", 15, &VR::Make, LabelA, LabelAWidth, BoxA, 1440, row(0)},
    {"SSFrame1", "lblModel", "Model:", "txtModel", 15, &VR::Model, 3240, 840, 4140, 1440, row(0)},
    {"SSFrame1", "lblYear", "Year:", "txtYear", 4, &VR::Year, 5580, 540, BoxB, 600, row(0)},
    {"SSFrame1", "lblSN", "Serial Number:", "txtSerialNumber", 30, &VR::SerialNumber, LabelA, LabelAWidth, BoxA, 2760, row(1)},
    {"SSFrame1", "lblLicenseNumber", "License Number:", "txtLicenseNumber", 8, &VR::LicenseNumber, LabelB, LabelBWidth, BoxB, 1080, row(1)},
    {"SSFrame1", "lblPaintCode", "Paint Code:", "txtPaintCode", 20, &VR::PaintCode, LabelA, LabelAWidth, BoxA, 2100, row(2)},
    {"SSFrame1", "lblOdometer", "Odometer:", "txtOdometer", 7, &VR::Odometer, LabelB, LabelBWidth, BoxB, 1080, row(2)},
    {"SSFrame1", "lblWarranty", "Warranty:", "txtWarranty", 30, &VR::Warranty, LabelA, LabelAWidth, BoxA, 2760, row(3)},
    {"SSFrame1", "lblDatePurchased", "Date Purchased:", "txtDatePurchased", 10, &VR::DatePurchased, LabelB, LabelBWidth, BoxB, 1080, row(3)},
    {"SSFrame2", "lblDealer", "Dealer:", "txtDealer", 30, &VR::Dealer, LabelA, LabelAWidth, BoxA, 2760, row(0)},
    {"SSFrame2", "lblDealerAddress", "Address:", "txtDealerAddress", 30, &VR::DealerAddress, LabelA, LabelAWidth, BoxA, 2760, row(1)},
    {"SSFrame2", "lblDealerCity", "City:", "txtDealerCity", 15, &VR::DealerCity, LabelA, LabelAWidth, BoxA, 1500, row(2)},
    {"SSFrame2", "lblDealerState", "State:", "txtDealerState", 5, &VR::DealerState, 3300, 660, 4020, 600, row(2)},
    {"SSFrame2", "lblDealerBusiness", "Phone", "txtDealerPhone", 15, &VR::DealerPhone, Phone, 1560, Phone, 1560, row(1), true},
    {"SSFrame2", "lblZip", "Zip:", "txtDealerzip", 12, &VR::DealerZip, LabelB, LabelBWidth, BoxB, 1080, row(2)},
    {"lblLienZip", "lblLienHolder", "Lien Holder:", "txtLienHolder", 30, &VR::LienHolder, LabelA, LabelAWidth, BoxA, 2760, row(0)},
    {"lblLienZip", "lblLienAddress", "Address:", "txtLienAddress", 30, &VR::LienAddress, LabelA, LabelAWidth, BoxA, 2760, row(1)},
    {"lblLienZip", "lblLienCity", "City:", "txtLienCity", 15, &VR::LienCity, LabelA, LabelAWidth, BoxA, 1500, row(2)},
    {"lblLienZip", "lblLienState", "State:", "txtLienState", 5, &VR::LienState, 3300, 660, 4020, 600, row(2)},
    {"lblLienZip", "lblLienPH", "Phone", "txtLienPhone", 14, &VR::LienPhone, Phone, 1560, Phone, 1560, row(1), true},
    {"lblLienZip", "lblLienFax", "Zip:", "txtLienZip", 12, &VR::LienZip, LabelB, LabelBWidth, BoxB, 1080, row(2)},
    {"lblLienZip", "lblLienAccountNumber", "Account Number:", "txtAccountNumber", 15, &VR::AccountNumber, LabelA, LabelAWidth, BoxA, 1560, row(3)},
}};
// clang-format on

} // namespace

FrmVehicleInfo& frmVehicleInfo() {
    return formInstance<FrmVehicleInfo>();
}

// Gives the vehicle window as a plain Form, through which the insurance window shows it again.
Form& vehicleInfoWindow() {
    return frmVehicleInfo();
}

FrmVehicleInfo::FrmVehicleInfo() : Form(QStringLiteral("frmVehicleInfo")) {}

void FrmVehicleInfo::build(QMainWindow& window) {
    window.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    window.setWindowTitle(QStringLiteral("Vehicle Information"));
    window.setWindowIcon(programIcon());
    QWidget* client = setDesignSize(Width, ClientHeight);
    keepDesignColours(window, client, LightGrey);

    buildFrames(client);
    // Labels here use a larger Arial size (9.75) than the insurance window's 8.25; the boxes keep
    // 8.25.
    makeVehicleBoxes(window, Boxes, {Qt::black, {}, true, false, 9.75, QStringLiteral("Arial")},
                     {Qt::black, {}, true, false, 8.25});
    setTabOrder(*this, KeyRules);
    bindKeyRules(*this, KeyRules);

    QObject::connect(addBarCommand("mnuSave", QStringLiteral("&Save Vehicle")), &QAction::triggered,
                     [this] { mnuSaveClick(); });
    QObject::connect(addBarCommand("mnuInsInfo", QStringLiteral("&Insurance Info")),
                     &QAction::triggered, [this] { mnuInsInfoClick(); });
    QObject::connect(addBarCommand("mnuExit", QStringLiteral("&Exit")), &QAction::triggered,
                     [this] { mnuExitClick(); });
}

void FrmVehicleInfo::buildFrames(QWidget* client) {
    makePanel(client, "SSFrame1", FrameLeft, VehicleTop, FrameWidth, VehicleHeight, LightGrey)
        ->setFrameShadow(QFrame::Sunken);
    makePanel(client, "SSFrame2", FrameLeft, DealerTop, FrameWidth, DealerHeight, LightGrey)
        ->setFrameShadow(QFrame::Sunken);
    // The lien block is the frame named lblLienZip, and the Boxes table places the lien labels and
    // boxes in it by that name.
    makeFrame(client, "lblLienZip", QString(), FrameLeft, LienTop, FrameWidth, LienHeight,
              {Qt::black, LightGrey});
    // The footer spans the full width at the bottom of the client area, below the lien block.
    QLabel* footer = makeLabel(client, "SSPanel1", QStringLiteral("Vantrel Ver. 1.00"), 0,
                               ClientHeight - PanelHeight, Width, PanelHeight,
                               {Qt::black, LightGrey, true, false, 8.25});
    footer->setFrameStyle(QFrame::Panel | QFrame::Raised);
    footer->setAlignment(Qt::AlignCenter);
}

void FrmVehicleInfo::onLoad() {
    centre();
    setCaption(QStringLiteral("Vehicle Information for ") + gVehicleName.toUpper());
    // Cleared on every load, so a new vehicle entered after an edited one is saved under its own
    // name, not the earlier file.
    loadedFile_.clear();
    if (gNewMode != VbFalse) {
        clearBoxes(*this, Boxes);
    } else {
        // A record that cannot be read is not shown as empty boxes, which Save would then
        // write over it.
        if (const FileStatus opened = OpenVehicleFile(); !opened.ok()) {
            files::closeAll();
            SetMousePointer(PointerDefault);
            MsgBox(QStringLiteral("The vehicle information cannot be shown.\n") + opened.error,
                   MbCritical, QStringLiteral("Vehicle Information"));
            Unload();
            return;
        }
        // The file's name as it is on disk, kept for Save.
        loadedFile_ = files::nameOf(gFileNum);
        fillBoxes(*this, Boxes, gVehicle);
    }
    // The insurance window is loaded only after gVehicle has been read, because its onLoad fills
    // its own boxes from gVehicle in edit mode.
    frmInsurance().Load();
    Show();
    control<TextBox>("txtMake")->setFocus();
    // The main window is hidden only after this window has been shown.
    mainWindow().Hide();
    // The mouse pointer is reset here only in edit mode.
    if (gNewMode == VbFalse)
        SetMousePointer(PointerDefault);
}

bool FrmVehicleInfo::checkPurchaseDate() {
    TextBox* date = control<TextBox>("txtDatePurchased");
    if (date->text().size() >= FullDateLength)
        return true;
    MsgBox(fullDateMessage(), MbCritical, QStringLiteral("Error"));
    date->setFocus();
    return false;
}

void FrmVehicleInfo::mnuSaveClick() {
    // The checks run in order, purchase date first and then the odometer. Each stops the save with
    // its own message and puts the focus on its box.
    if (!checkPurchaseDate())
        return;
    TextBox* odometer = control<TextBox>("txtOdometer");
    if (odometer->text().isEmpty()) {
        MsgBox(QStringLiteral("Odometer reading is required!"), MbCritical,
               QStringLiteral("Save Vehicle"));
        odometer->setFocus();
        return;
    }
    // The name is upper-cased before it is used as a file name, so a new vehicle named Camry is
    // written to CAMRY.
    gVehicleName = gVehicleName.toUpper();
    storeBoxes(*this, Boxes, gVehicle);
    // The boxes of both windows go into gVehicle before it is encoded, so one record holds the
    // vehicle, dealer, lien and insurance fields.
    frmInsurance().storeInto(gVehicle);
    // Record 1 is replaced in one step, and whatever follows it in the file stays: a crash leaves
    // the old record or the new.
    // A stored vehicle is written back to the file it was read from, which the upper-case name
    // would not find when another file bears that name in other letter case.
    const QString file = loadedFile_.isEmpty() ? gVehicleName : loadedFile_;
    const FileStatus saved = files::replaceFileStart(file, encodeVehicle(gVehicle));
    if (!saved.ok()) {
        MsgBox(QStringLiteral("The vehicle could not be saved; its file is unchanged.\n\n") +
                   saved.error,
               MbCritical, QStringLiteral("Save Vehicle"));
        // On failure this window stays open with the boxes as typed, so the save can be tried
        // again; gVehicle already holds the new texts.
        return;
    }
    // Files are closed and the main window shown only after a successful write.
    files::closeAll();
    mainWindow().Show();
}

void FrmVehicleInfo::mnuInsInfoClick() {
    // The insurance window is reached only with a full purchase date, the same check Save makes.
    if (!checkPurchaseDate())
        return;
    // The insurance window is shown before this one hides.
    frmInsurance().Show();
    Hide();
}

void FrmVehicleInfo::mnuExitClick() {
    // Exit writes nothing. Files are closed, gNewMode goes back to VbFalse so the next load is an
    // edit, and the main window is shown. The typed texts are replaced on the next load, which
    // always clears or fills the boxes.
    files::closeAll();
    gNewMode = VbFalse;
    mainWindow().Show();
}

} // namespace vantrel
