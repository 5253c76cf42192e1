#pragma once

#include "records/RecordFiles.h"
#include "records/VehicleRecord.h"

#include <QString>

namespace vantrel {

// Reads the record of the vehicle file `vehicleName` (created empty when missing, so read as
// blanks) into `vehicle`, under a free file number that is closed again. On failure `vehicle` is
// left as it was and the reason is returned.
FileStatus readVehicleRecord(const QString& vehicleName, VehicleRecord& vehicle);

} // namespace vantrel
