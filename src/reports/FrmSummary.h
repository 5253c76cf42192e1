#pragma once

#include "toolkit/Form.h"

namespace vantrel {

// The expense summary on the screen, opened from the service window, to which Exit returns.
class FrmSummary final : public Form {
  public:
    FrmSummary();

  protected:
    void build(QMainWindow& window) override;
    void onLoad() override;
    // Closing the window does what Exit does.
    void onCloseRequest() override { mnuExitClick(); }

  private:
    void mnuExitClick();
};

FrmSummary& frmSummary();

} // namespace vantrel
