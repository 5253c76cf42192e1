#pragma once

#include "toolkit/Form.h"

namespace vantrel {

// The About box: the program's name, version and rights.
class FrmAbout final : public Form {
  public:
    FrmAbout();

    static const QString RightsLine;
    // The version of this build, the one `vantrel --version` and the package give, under the
    // rights line; "Ver. 1.00" above it is the About box's own text.
    static const QString BuildLine;

  protected:
    void build(QMainWindow& window) override;
    void onLoad() override;
    // Closing the window does what OK does.
    void onCloseRequest() override { Unload(); }
    void onDeactivate() override;
    void onUnload() override;
};

FrmAbout& frmAbout();

} // namespace vantrel
