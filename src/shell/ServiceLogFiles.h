#pragma once

#include <QString>

namespace vantrel {

// The main window's Export Service Log and Import Service Log for the vehicle `vehicleName`: the
// file dialogs and messages around the export and import of the interchange module.

// Asks where to save the log, as CSV or JSON by the extension chosen, or as the files LubeLogger
// or Fuelly imports by the type chosen (see PeerExportFiles.h), writes it there whole or not at
// all, and says which.
void exportServiceLogFile(const QString& vehicleName);

// Asks for the file to import, reads and checks all of it, tells what it would add, skip and cut
// and asks whether to go on; then adds the entries and says how many, or says why nothing was
// added.
void importServiceLogFile(const QString& vehicleName);

} // namespace vantrel
