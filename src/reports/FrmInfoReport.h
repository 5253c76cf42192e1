#pragma once

#include "toolkit/Form.h"

namespace vantrel {

// Everything the vehicle file holds, as a printable page, opened from the main window's Reports
// menu. It changes nothing in the file.
class FrmInfoReport final : public Form {
  public:
    FrmInfoReport();

  protected:
    void build(QMainWindow& window) override;
    void onLoad() override;
    // Closing the window does what Exit does.
    void onCloseRequest() override { mnuExitClick(); }

  private:
    void mnuPrintClick();
    void mnuExitClick();
};

FrmInfoReport& frmInfoReport();

} // namespace vantrel
