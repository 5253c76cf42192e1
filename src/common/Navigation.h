#pragma once

#include <QtGlobal>

namespace vantrel {

class Form;

// The ways from one window to another. A window opens another, or goes back to the main window,
// through these functions, never through the other window's header; each is defined beside the
// window it reaches, which is made on first use like every form.

// The main window, to which every task window goes back.
Form& mainWindow();
// The service log of the chosen vehicle, which its summary goes back to.
Form& browseWindow();
// The summary of the chosen vehicle's service log.
Form& summaryWindow();
// The fuel economy of the chosen vehicle.
Form& fuelEconomyWindow();
// The service history of the chosen vehicle.
Form& historyWindow();
// The reminders window, set to show every vehicle's reminders or the chosen vehicle's alone.
Form& remindersWindow(bool allVehicles);
// The service log of the chosen vehicle, browsed from entry `entry` (from 1) instead of the first.
void openBrowseAt(qint32 entry);
// The chosen vehicle's own window, which its insurance page goes back to.
Form& vehicleInfoWindow();

} // namespace vantrel
