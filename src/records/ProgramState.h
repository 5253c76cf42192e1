#pragma once

#include "records/RecordFiles.h"
#include "records/ServiceRecord.h"
#include "records/VehicleRecord.h"

#include <QString>
#include <QtGlobal>

namespace vantrel {

// Truth values held in 16-bit integers.
inline constexpr qint16 VbTrue = -1;
inline constexpr qint16 VbFalse = 0;

// What one window hands to the next. A window that opens another sets these and then loads it;
// the loaded window reads them.
inline VehicleRecord gVehicle;
inline qint16 gNewMode = VbFalse;
inline qint16 gFileNum = 0;
inline qint32 gRecLen = 0;
inline qint32 gRecNum = 0;
inline qint32 gRecCount = 0;
inline QString gVehicleName;
inline ServiceRecord gService;

// Puts every variable back to its value at start-up.
void resetProgramState();

// Opens the vehicle file named gVehicleName under the next free file number (creating it empty
// when missing) and reads its record into gVehicle. The file stays open in gFileNum. On failure
// gVehicle is blank and the message is returned.
FileStatus OpenVehicleFile();

} // namespace vantrel
