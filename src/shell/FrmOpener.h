#pragma once

#include "toolkit/Form.h"

namespace vantrel {

// The splash shown for two seconds at start-up, under the hourglass.
class FrmOpener final : public Form {
  public:
    FrmOpener();

    static constexpr int TimerInterval = 2000;

  protected:
    void build(QMainWindow& window) override;
    void onLoad() override;

  private:
    void Timer1Tick();
};

FrmOpener& frmOpener();

} // namespace vantrel
