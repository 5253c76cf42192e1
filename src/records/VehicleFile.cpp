/*
 * Reads record 1 of a vehicle file under a free file number and closes the number before decoding,
 * so it is released whether or not the read succeeded.
 */
#include "records/VehicleFile.h"

namespace vantrel {

FileStatus readVehicleRecord(const QString& vehicleName, VehicleRecord& vehicle) {
    const int fileNum = files::freeFile();
    if (FileStatus status = files::open(fileNum, vehicleName, VehicleRecordLength); !status.ok())
        return status;
    QByteArray record;
    FileStatus status = files::get(fileNum, 1, record);
    files::close(fileNum);
    if (status.ok())
        vehicle = decodeVehicle(record);
    return status;
}

} // namespace vantrel
