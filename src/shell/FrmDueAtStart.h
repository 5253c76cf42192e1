#pragma once

#include "reminders/ReminderRows.h"
#include "toolkit/Form.h"

#include <vector>

namespace vantrel {

// The small window that lists, over the main window at start, the reminders of every vehicle
// that are due or soon, with "Don't show at start" to turn the list off.
class FrmDueAtStart final : public Form {
  public:
    FrmDueAtStart();

    // Shows `rows` over the main window.
    void list(const std::vector<ReminderRow>& rows);

  protected:
    void build(QMainWindow& window) override;
    // Closing the window does what Close does.
    void onCloseRequest() override { Unload(); }
    void onUnload() override;
};

FrmDueAtStart& frmDueAtStart();

// Once the main window is up and has painted, reads what is due or soon in the working folder
// and lists it, unless the list is turned off; nothing appears when nothing is due or soon or
// when the reminders cannot be read.
void listDueAtStartLater();

} // namespace vantrel
