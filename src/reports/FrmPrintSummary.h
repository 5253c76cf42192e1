#pragma once

#include "toolkit/Form.h"

namespace vantrel {

// The expense summary as a printable page, opened from the main window's Reports menu.
class FrmPrintSummary final : public Form {
  public:
    FrmPrintSummary();

  protected:
    void build(QMainWindow& window) override;
    void onLoad() override;
    // Closing the window does what Exit does.
    void onCloseRequest() override { mnuExitClick(); }

  private:
    void mnuPrintClick();
    void mnuExitClick();
};

FrmPrintSummary& frmPrintSummary();

} // namespace vantrel
