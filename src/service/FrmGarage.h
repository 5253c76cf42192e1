#pragma once

#include "garage/GarageFigures.h"
#include "toolkit/Form.h"

#include <QDate>

#include <vector>

namespace vantrel {

class GarageTableModel;

// The garage: every vehicle of the working folder in one table, with its last entry, its miles
// and cost of this year and of the last 12 months, its economy over them, its lifetime cost per
// mile and its next reminder, sorted by any column, and a chart of the last 12 months' cost of
// each. A vehicle that cannot be read keeps its row, saying why. It opens the chosen vehicle's
// Fuel Economy, Service History or Reminders, prints the table as it is shown and exports it as
// CSV. Opened from the main
// window's Car menu, with no vehicle selected.
class FrmGarage final : public Form {
  public:
    FrmGarage();

  protected:
    void build(QMainWindow& window) override;
    void onLoad() override;
    void onUnload() override;
    void onCloseRequest() override { mnuExitClick(); }

  private:
    void chosenChanged();
    // Draws the chart of the rows shown anew, in the look of the desktop's theme and of the
    // window's font.
    void showChart();
    // The chosen vehicle's window `report`, over this window hidden, as the main window opens it.
    void openVehicleWindow(Form& report);
    void cmdRemindersClick();
    void setPrinting(bool printing);
    void mnuPrintClick();
    void mnuExportClick();
    void mnuExitClick();

    // The row chosen, or nullptr.
    const GarageRow* chosen() const;

    GarageTableModel* table_ = nullptr;
    // The rows the chart shows, in the order of the vehicles' names however the table is sorted.
    std::vector<GarageRow> chartRows_;
    // The day the figures shown were reckoned for.
    QDate reckoned_;
    bool cancelPrint_ = false;
};

FrmGarage& frmGarage();

} // namespace vantrel
