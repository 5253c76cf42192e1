/*
 * Sets and fills the globals that windows hand to one another, reading a vehicle file's first
 * record through the numbered files.
 */
#include "records/ProgramState.h"

namespace vantrel {

void resetProgramState() {
    gVehicle = {};
    gNewMode = VbFalse;
    gFileNum = 0;
    gRecLen = 0;
    gRecNum = 0;
    gRecCount = 0;
    gVehicleName.clear();
    gService = {};
}

FileStatus OpenVehicleFile() {
    // The record length and file number are set before opening, so gRecLen and gFileNum hold them
    // even on failure.
    gRecLen = VehicleRecordLength;
    gFileNum = static_cast<qint16>(files::freeFile());
    gVehicle = {};
    if (FileStatus status = files::open(gFileNum, gVehicleName, gRecLen); !status.ok())
        return status;
    gRecNum = 1;
    QByteArray record;
    if (FileStatus status = files::get(gFileNum, gRecNum, record); !status.ok())
        return status;
    gVehicle = decodeVehicle(record);
    return {};
}

} // namespace vantrel
