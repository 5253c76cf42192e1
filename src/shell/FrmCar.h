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

    // Looks for vehicle files; when there is none, offers to add a vehicle or ends the program.
    void LooKForFiles();

  protected:
    void build(QMainWindow& window) override;
    void onLoad() override;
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
    // Vehicle report and Summary report: the page-like window over the hidden main window.
    void openReport(Form& report);
    // Back to the state with no vehicle selected, without reading the folder again.
    void forgetSelection();

    void showVehicleMenus(bool shown);
    void showSelectedPicture(bool selected);
};

FrmCar& frmCar();

} // namespace vantrel
