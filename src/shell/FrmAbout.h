#pragma once

#include "toolkit/Form.h"

namespace vantrel {

// The About box: the program's name, version and rights.
class FrmAbout final : public Form {
  public:
    FrmAbout();

    static const QString RightsLine;

  protected:
    void build(QMainWindow& window) override;
    void onLoad() override;
    void onDeactivate() override;
    void onUnload() override;
};

FrmAbout& frmAbout();

} // namespace vantrel
