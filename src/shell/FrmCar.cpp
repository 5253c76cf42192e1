/*
 * The main window, which lists the vehicle files of the working folder and opens every other
 * window from its menus. Clicking a list entry puts its name into the shared gVehicleName and
 * shows the commands that need a vehicle. Each activation unloads the other windows, reads the
 * folder again and clears the selection, so every return lands with no vehicle selected.
 * LooKForFiles runs after each re-read; when the list is empty it offers to add a vehicle or ends
 * the program. Reports open over the hidden main window, and gNewMode is set before a vehicle or
 * records window loads.
 */
#include "shell/FrmCar.h"

#include "common/Navigation.h"
#include "common/Pictures.h"
#include "extras/LogChanges.h"
#include "records/ProgramState.h"
#include "records/RecordFiles.h"
#include "records/VehicleName.h"
#include "reports/FrmFuelEconomy.h"
#include "reports/FrmInfoReport.h"
#include "reports/FrmPrintSummary.h"
#include "service/FrmBrowse.h"
#include "service/FrmGarage.h"
#include "service/FrmHistory.h"
#include "service/FrmQuickFill.h"
#include "service/FrmReminderEdit.h"
#include "service/FrmReminders.h"
#include "shell/FrmAbout.h"
#include "shell/FrmOpener.h"
#include "shell/ServiceLogFiles.h"
#include "toolkit/Colours.h"
#include "toolkit/Controls.h"
#include "toolkit/FileListBox.h"
#include "toolkit/FormRegistry.h"
#include "toolkit/Platform.h"
#include "toolkit/Shape.h"
#include "toolkit/Twips.h"
#include "vehicle/FrmInsurance.h"
#include "vehicle/FrmVehicleInfo.h"

#include <QAction>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>

namespace vantrel {

namespace {

using namespace colour;

// Sizes are in the design units that setDesignSize and twipsRect take. The footer takes the bottom
// 330 of the 3840, which leaves 3510 for the panel above it.
constexpr int Width = 6000;
constexpr int ClientHeight = 3840;
constexpr int FooterHeight = 330;

} // namespace

// Every caller gets the same registered instance, so the state kept here is shared by all of them.
FrmCar& frmCar() {
    return formInstance<FrmCar>();
}

// Gives code that deals only in Form a way to reach the main window.
Form& mainWindow() {
    return frmCar();
}

FrmCar::FrmCar() : Form(QStringLiteral("frmCar")) {}

void FrmCar::build(QMainWindow& window) {
    // The window has a minimise and a close button but no maximise button.
    window.setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    window.setWindowTitle(AppTitle);
    window.setWindowIcon(programIcon());
    QWidget* client = setDesignSize(Width, ClientHeight);
    keepDesignColours(window, client, Qt::white);
    buildMenu();

    // The panel fills the client area down to the footer: 3840 - 330 = 3510 high.
    QFrame* panel =
        makePanel(client, "frmChoice", 0, 0, Width, ClientHeight - FooterHeight, Qt::white);

    // The blue box spans 2520..5760 across and 420..3420 down, framing both the prompt and the
    // list inside it.
    auto* backdrop = new Shape(panel, "Shape2", true, Blue.darker(130), Blue);
    backdrop->setGeometry(twipsRect(2520, 420, 3240, 3000));
    QLabel* prompt = makeLabel(panel, "Label2", QStringLiteral("Select a Vehicle from this List!"),
                               2580, 520, 3120, 300, {Yellow, {}, true, false, 9.75});
    // The prompt's visibility is switched by onLoad, onActivate, Select and LooKForFiles.
    prompt->setAlignment(Qt::AlignCenter);
    auto* list = new FileListBox(panel);
    list->setObjectName(QStringLiteral("lstSelect"));
    list->setAccessibleName(QStringLiteral("Vehicles"));
    list->setGeometry(twipsRect(2760, 900, 2760, 2340));
    QPalette listColours = list->palette();
    listColours.setColor(QPalette::Text, Red);
    listColours.setColor(QPalette::Base, Qt::white);
    list->setPalette(listColours);
    list->setFont(fontOf({Red, {}, true, false, 9.75}));
    list->setPattern(QStringLiteral("*."));
    // A click is the only way a vehicle becomes selected.
    list->onClick = [this] { Select(); };

    QLabel* current = makeLabel(panel, "lblCurrentVehicle", QString(), 240, 90, 2200, 300,
                                {Red, {}, true, false, 9.75});
    // The label stays on one line; Select calls adjustSize so that the label widens to fit the
    // vehicle's name.
    current->setWordWrap(false);

    const QSize carSize(twips(2040), twips(1020));
    // Image3 (grey) and Image4 (red) lie at the same place. showSelectedPicture shows exactly one
    // of them: grey when no vehicle is selected, red when one is.
    makePicture(panel, "Image3", carPicture(carSize, QColor(150, 150, 160)), 240, 600, 2040, 1020);
    makePicture(panel, "Image4", carPicture(carSize, Red), 240, 600, 2040, 1020);
    makePicture(panel, "Image1", fuelPumpPicture(QSize(twips(600), twips(600))), 420, 1860, 600,
                600);
    makePicture(panel, "Image2", spannerPicture(QSize(twips(600), twips(600))), 1500, 1860, 600,
                600);
    makeLine(panel, "Line1", 240, 2700, 2280, 2700, 2, Blue);
    makeLabel(panel, "Label3", QStringLiteral("Vantrel"), 300, 2820, 1980, 600,
              {Blue, {}, false, true, 20, QStringLiteral("Brush Script MT")});

    // The footer spans the full width of the bottom 330-unit strip, below the panel.
    QLabel* footer = makeLabel(client, "Label1",
                               QStringLiteral("Ver. 1.01   \u00A9 2026 The Vantrel developers. "
                                              "Licence: GPL-3.0-or-later."),
                               0, ClientHeight - FooterHeight, Width, FooterHeight,
                               {Qt::black, LightGrey, false, false, 8.25});
    footer->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    footer->setIndent(twips(90));
}

// The object names given here are the ones that control() and showVehicleMenus look up later, so a
// command hidden with no vehicle selected must keep its name in that list.
void FrmCar::buildMenu() {
    QMenu* car = addMenu("mnuCar", QStringLiteral("&Car"));
    QObject::connect(addMenuCommand(car, "mnuAdd", QStringLiteral("&Add New Vehicle")),
                     &QAction::triggered, [this] { AddNewVehicle(); });
    QObject::connect(addMenuCommand(car, "mnuDelVehicle", QStringLiteral("&Delete Vehicle")),
                     &QAction::triggered, [this] { mnuDelVehicleClick(); });
    car->addSeparator()->setObjectName(QStringLiteral("mnuSep3"));
    QObject::connect(addMenuCommand(car, "mnuInfo", QStringLiteral("&Vehicle Info")),
                     &QAction::triggered, [this] { mnuInfoClick(); });
    QObject::connect(addMenuCommand(car, "mnuExport", QStringLiteral("E&xport Service Log\u2026")),
                     &QAction::triggered, [this] { mnuExportClick(); });
    QObject::connect(addMenuCommand(car, "mnuImport", QStringLiteral("&Import Service Log\u2026")),
                     &QAction::triggered, [this] { mnuImportClick(); });
    // The same Reminders window serves both commands; the flag given to openReminders picks every
    // vehicle here and the selected one under Care.
    QObject::connect(
        addMenuCommand(car, "mnuAllReminders", QStringLiteral("&Reminders for All Vehicles")),
        &QAction::triggered, [this] { openReminders(true); });
    QObject::connect(addMenuCommand(car, "mnuGarage", QStringLiteral("&Garage")),
                     &QAction::triggered, [this] { openReport(frmGarage()); });
    car->addSeparator()->setObjectName(QStringLiteral("mnuSep2"));
    QObject::connect(addMenuCommand(car, "mnuExit", QStringLiteral("&Exit")), &QAction::triggered,
                     [this] { mnuExitClick(); });

    QMenu* care = addMenu("mnuCare", QStringLiteral("C&are"));
    QObject::connect(addMenuCommand(care, "mnuGas", QStringLiteral("&Gas/Service/Repairs")),
                     &QAction::triggered, [this] { mnuGasClick(); });
    QObject::connect(addMenuCommand(care, "mnuBrowse", QStringLiteral("&Browse Records")),
                     &QAction::triggered, [this] { mnuBrowseClick(); });
    QObject::connect(addMenuCommand(care, "mnuHistory", QStringLiteral("Service &History")),
                     &QAction::triggered, [this] { openReport(frmHistory()); });
    QObject::connect(addMenuCommand(care, "mnuReminders", QStringLiteral("&Reminders")),
                     &QAction::triggered, [this] { openReminders(false); });
    QAction* quickFill = addMenuCommand(care, "mnuQuickFill", QStringLiteral("&Quick Fill-up"));
    quickFill->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    QObject::connect(quickFill, &QAction::triggered, [this] { openReport(frmQuickFill()); });

    QMenu* reports = addMenu("mnuReports", QStringLiteral("&Reports"));
    QObject::connect(addMenuCommand(reports, "mnuViewVehicle", QStringLiteral("&Vehicle")),
                     &QAction::triggered, [this] { openReport(frmInfoReport()); });
    QObject::connect(addMenuCommand(reports, "mnuSummary", QStringLiteral("&Summary")),
                     &QAction::triggered, [this] { openReport(frmPrintSummary()); });
    QObject::connect(addMenuCommand(reports, "mnuFuelEconomy", QStringLiteral("&Fuel Economy")),
                     &QAction::triggered, [this] { openReport(frmFuelEconomy()); });

    // About sits directly on the menu bar and is not in showVehicleMenus' list, so it stays
    // available with no vehicle selected.
    QObject::connect(addBarCommand("mnuAbout", QStringLiteral("About")), &QAction::triggered,
                     [this] { mnuAboutClick(); });
}

void FrmCar::onLoad() {
    SetMousePointer(PointerDefault);
    centre();
    showVehicleMenus(false);
    // The prompt is shown only from onActivate onwards.
    control<QLabel>("Label2")->hide();
    // Unloaded before the window is shown: its activation may open the vehicle window for a
    // new vehicle, which must outlive this load.
    frmVehicleInfo().Unload();
    // The splash goes before the activation, which may ask whether to add a vehicle.
    frmOpener().Unload();
    // The flag is reset just before Show, so it reads true afterwards only if showing the window
    // raised onActivate.
    activatedDuringLoad_ = false;
    // Showing the window can raise onActivate, which unloads the other windows, refreshes the list
    // and may run LooKForFiles' add-or-end prompt.
    Show();
    // Unloaded only after the window is shown.
    frmBrowse().Unload();
    // The activation that showing the window raised has just read the folder into the list.
    if (!activatedDuringLoad_)
        control<FileListBox>("lstSelect")->Refresh();
}

// Runs on each return to the main window. It closes all the windows listed below, so none of them
// is left open on a vehicle that is no longer selected.
void FrmCar::onActivate() {
    activatedDuringLoad_ = true;
    frmBrowse().Unload();
    frmVehicleInfo().Unload();
    frmInsurance().Unload();
    frmInfoReport().Unload();
    frmPrintSummary().Unload();
    frmFuelEconomy().Unload();
    frmHistory().Unload();
    frmReminderEdit().Unload();
    frmReminders().Unload();
    frmQuickFill().Unload();
    frmGarage().Unload();
    // The refresh must come before LooKForFiles, which decides by the list's count.
    control<FileListBox>("lstSelect")->Refresh();
    gVehicleName.clear();
    control<QLabel>("lblCurrentVehicle")->hide();
    showVehicleMenus(false);
    control<QLabel>("Label2")->show();
    LooKForFiles();
    // LooKForFiles may have shown the red picture; with no vehicle selected the grey one is put
    // back.
    showSelectedPicture(false);
}

void FrmCar::Select() {
    // The selected file's name becomes the current vehicle. For a file "truck", the label reads
    // "Current Vehicle is TRUCK".
    gVehicleName = control<FileListBox>("lstSelect")->fileName();
    showVehicleMenus(true);
    control<QLabel>("Label2")->show();
    QLabel* current = control<QLabel>("lblCurrentVehicle");
    current->setText(QStringLiteral("Current Vehicle is ") + gVehicleName.toUpper());
    current->adjustSize();
    current->show();
    showSelectedPicture(true);
}

void FrmCar::mnuExitClick() {
    // Files are closed before the program ends, as on every path that ends it.
    files::closeAll();
    EndProgram();
}

void FrmCar::mnuGasClick() {
    // This command and Browse Records load the same window and differ only in gNewMode: VbTrue
    // here, VbFalse there.
    gNewMode = VbTrue;
    frmBrowse().Load();
}

void FrmCar::mnuBrowseClick() {
    SetMousePointer(PointerHourglass);
    gNewMode = VbFalse;
    frmBrowse().Load();
}

// Load can leave the report unloaded. In that case the main window stays shown and nothing is
// hidden, and the pointer is reset either way.
void FrmCar::openReport(Form& report) {
    SetMousePointer(PointerHourglass);
    report.Load();
    if (report.isLoaded()) {
        report.Show();
        Hide();
    }
    SetMousePointer(PointerDefault);
}

void FrmCar::openReminders(bool allVehicles) {
    // Set before openReport, so the choice is in place when the window loads.
    frmReminders().setAllVehicles(allVehicles);
    openReport(frmReminders());
}

void FrmCar::mnuAboutClick() {
    // About opens over the main window without hiding it.
    frmAbout().Show();
}

void FrmCar::LooKForFiles() {
    // With files listed, the prompt and the red picture are shown. Callers that have no selection,
    // such as onActivate and the delete command, switch back to the grey picture afterwards.
    if (control<FileListBox>("lstSelect")->count() > 0) {
        control<QLabel>("Label2")->show();
        control<QLabel>("Image4")->show();
        return;
    }
    showSelectedPicture(false);
    control<QLabel>("lblCurrentVehicle")->hide();
    control<QLabel>("Label2")->hide();
    // Yes leads to adding a vehicle. Any other answer ends the program after a notice, with its
    // files closed first.
    if (MsgBox(QStringLiteral("No Records Exist, OK to add?"), MbYesNoInformation,
               QStringLiteral("VANTREL")) == MsgAnswer::Yes) {
        control<QLabel>("Label2")->hide();
        showVehicleMenus(false);
        AddNewVehicle();
        return;
    }
    MsgBox(QStringLiteral("Terminating Program!"));
    files::closeAll();
    EndProgram();
}

void FrmCar::AddNewVehicle() {
    // Files are closed before the new name is taken.
    files::closeAll();
    gVehicleName = InputBox(QStringLiteral("Enter Name for Vehicle File!"),
                            QStringLiteral("Create New Vehicle File"));
    // An empty answer, whether from a blank entry or a cancelled box, drops the selection and adds
    // nothing.
    if (gVehicleName.isEmpty()) {
        forgetSelection();
        return;
    }
    // A name is a file name in the working folder: one that could reach another folder, name
    // several files or make no vehicle file is refused before anything is written.
    if (const auto refusal = vehicleNameRefusal(gVehicleName)) {
        forgetSelection();
        MsgBox(*refusal, MbCritical, QStringLiteral("Add Vehicle"));
        return;
    }
    // An existing file is never opened as new; the name is dropped and the user is told.
    if (files::exists(gVehicleName)) {
        forgetSelection();
        MsgBox(QStringLiteral("Vehicle Record Already Exists!"));
        return;
    }
    // Only a name that passed both checks reaches this point, and the vehicle window then loads in
    // new mode for it.
    gNewMode = VbTrue;
    frmVehicleInfo().Load();
}

void FrmCar::mnuDelVehicleClick() {
    // Any answer other than Yes leaves everything as it was.
    if (MsgBox(QStringLiteral("Sure you want to Delete this Vehicle?"), MbYesNoQuestion,
               QStringLiteral("Delete Vehicle")) != MsgAnswer::Yes)
        return;
    // Each step that fails is skipped: a file that can't be removed stays and is listed again.
    files::closeAll();
    // Only the warning about the vehicle's extra files is taken from the result; it is shown last,
    // once the window is redrawn.
    const QString extrasWarning = deleteVehicleFiles(gVehicleName).extrasWarning;
    gVehicleName.clear();
    showVehicleMenus(false);
    // The list is read again before LooKForFiles, so deleting the last vehicle leads to the
    // add-or-end prompt.
    control<FileListBox>("lstSelect")->Refresh();
    LooKForFiles();
    control<QLabel>("Label2")->show();
    control<QLabel>("lblCurrentVehicle")->setText(QString());
    // LooKForFiles shows the picture of a selected vehicle, but none is selected any more.
    showSelectedPicture(false);
    if (!extrasWarning.isEmpty())
        MsgBox(extrasWarning, MbExclamation, QStringLiteral("Delete Vehicle"));
}

void FrmCar::mnuInfoClick() {
    // VbFalse opens the information of the selected vehicle rather than a new one.
    gNewMode = VbFalse;
    SetMousePointer(PointerHourglass);
    frmVehicleInfo().Load();
}

void FrmCar::mnuExportClick() {
    // Export and Import act on gVehicleName; both commands are visible only while a vehicle is
    // selected.
    exportServiceLogFile(gVehicleName);
}

void FrmCar::mnuImportClick() {
    importServiceLogFile(gVehicleName);
}

// Unlike onActivate, this keeps the list as it was read and only clears the name, the vehicle
// commands, the label, the list's selection and the red picture.
void FrmCar::forgetSelection() {
    gVehicleName.clear();
    showVehicleMenus(false);
    control<QLabel>("lblCurrentVehicle")->hide();
    control<FileListBox>("lstSelect")->clearSelection();
    showSelectedPicture(false);
}

void FrmCar::showVehicleMenus(bool shown) {
    // mnuCare and mnuReports name whole menus, so hiding them hides every command in them.
    for (const char* name :
         {"mnuDelVehicle", "mnuInfo", "mnuExport", "mnuImport", "mnuCare", "mnuReports"})
        control<QAction>(name)->setVisible(shown);
}

void FrmCar::showSelectedPicture(bool selected) {
    control<QLabel>("Image3")->setVisible(!selected);
    control<QLabel>("Image4")->setVisible(selected);
}

} // namespace vantrel
