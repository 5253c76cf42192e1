#pragma once

#include "charts/ChartLook.h"
#include "extras/ComparedEconomy.h"
#include "toolkit/Form.h"
#include "trends/TrendText.h"
#include "trends/Trends.h"
#include "trends/Units.h"

#include <QString>

#include <cstddef>
#include <optional>
#include <vector>

namespace vantrel {

class FillTableModel;
struct EconomyPrintout;

// The fuel economy of the selected vehicle a year at a time: the economy per fill and the costs
// per month as charts, the table of the year's fills and the year's figures, in US or metric
// units. Another vehicle's economy per fill can be drawn over the same dates, to compare the two.
// Opened from the main window's Reports menu; it prints as a report.
class FrmFuelEconomy final : public Form {
  public:
    FrmFuelEconomy();

  protected:
    void build(QMainWindow& window) override;
    void onLoad() override;
    void onActivate() override;
    void onUnload() override;
    void onCloseRequest() override { mnuExitClick(); }

  private:
    void cboYearClick();
    void cboUnitsClick();
    void cboCompareClick();
    void mnuPrintClick();
    void mnuExitClick();
    // Lets nothing but Cancel Printing be used while the pages print.
    void setPrinting(bool printing);

    // The year chosen; missing for the undated entries.
    std::optional<int> chosenYear() const;
    Units chosenUnits() const;
    // Shows the year chosen: takes its fills and its totals (from the expense summary of that
    // year), shows them in the units chosen, then its costs chart; a summary that cannot be made
    // is reported.
    void showChoice();
    // Shows the table, the economy chart and the figures of the year chosen in the units chosen.
    void showInUnits();
    // The charts of the year and units chosen, drawn in `look`.
    QChart* economyChartIn(const ChartLook& look) const;
    QChart* costsChartIn(const ChartLook& look) const;
    // Draws the chart of the choice shown anew, in the look of the desktop's theme and of the
    // window's font.
    void showEconomyChart();
    void showCostsChart();
    EconomyPrintout printout() const;

    Trends trends_;
    std::vector<std::size_t> fills_; // the places of the year's fills in the series
    PeriodTotals totals_;            // the year's totals
    // The vehicle chosen to compare with, drawn over the same dates; none while its name is empty.
    ComparedEconomy compared_;
    // What the companion database gave to tell, told once the window is shown: why it cannot be
    // read, or that it was written by a newer version.
    QString extrasWarning_;
    bool cancelPrint_ = false;
    QString extrasNotice_;
    FillTableModel* table_ = nullptr;
};

FrmFuelEconomy& frmFuelEconomy();

} // namespace vantrel
