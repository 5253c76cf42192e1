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

  private:
    void mnuExitClick();
};

FrmSummary& frmSummary();

} // namespace vantrel
