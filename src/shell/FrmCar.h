#pragma once

#include "toolkit/Form.h"

namespace vantrel {

class FileListBox;

// The main window: the list of vehicles of the working folder and the menu
// from which every other window is opened. Every return to it lands in the
// state with no vehicle selected.
class FrmCar final : public Form {
  public:
    FrmCar();

    // Looks for vehicle files in the list, which its caller has just refreshed; when there is
    // none, offers to add a vehicle or ends the program.
    void LooKForFiles();

  protected:
    void build(QMainWindow& window) override;
    void onLoad() override;
    // Closing the window does what Exit does.
    void onCloseRequest() override { mnuExitClick(); }
    void onActivate() override;

  private:
    void buildMenu();
    void Select();
    void mnuExitClick();
    void mnuAboutClick();
    void AddNewVehicle();
    void mnuDelVehicleClick();
    void mnuInfoClick();
    void mnuExportClick();
    void mnuImportClick();
    void mnuGasClick();
    void mnuBrowseClick();
    // Vehicle report, Summary report and Fuel Economy: the report window over the hidden main
    // window.
    void openReport(Form& report);
    // The Reminders window of the selected vehicle, or of every vehicle.
    void openReminders(bool allVehicles);
    // Back to the state with no vehicle selected, without reading the folder again.
    void forgetSelection();

    void showVehicleMenus(bool shown);
    void showSelectedPicture(bool selected);

    // Whether the activation ran while the window was being loaded.
    bool activatedDuringLoad_ = false;
};

FrmCar& frmCar();

} // namespace vantrel
