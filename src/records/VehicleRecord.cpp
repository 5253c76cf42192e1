/*
 * Lays out the one vehicle record as 35 fixed-width text fields in a single table. Both the
 * encoder and the decoder walk this table, so each field's offset, width and member are defined in
 * one place. Encoding starts from a record of spaces and writes each member into its window.
 * Decoding reads each window back into its member.
 */
#include "records/VehicleRecord.h"

#include "records/FixedText.h"

namespace vantrel {

// Each field starts where the previous one ends: Make ends at 0+15=15, where Model begins, and the
// last field, at 583 with width 10, ends exactly at 593. An edit must keep this chain and the
// count of 35 unbroken.
const std::array<VehicleField, 35>& vehicleFields() {
    using R = VehicleRecord;
    // A function-local static, built once on the first call and shared by every later encode and
    // decode.
    static const std::array<VehicleField, 35> fields = {{
        {"Make", 0, 15, &R::Make},
        {"Model", 15, 15, &R::Model},
        {"Year", 30, 4, &R::Year},
        {"SerialNumber", 34, 30, &R::SerialNumber},
        {"LicenseNumber", 64, 8, &R::LicenseNumber},
        {"PaintCode", 72, 20, &R::PaintCode},
        {"Odometer", 92, 7, &R::Odometer},
        {"Warranty", 99, 30, &R::Warranty},
        {"DatePurchased", 129, 10, &R::DatePurchased},
        {"Dealer", 139, 30, &R::Dealer},
        {"DealerAddress", 169, 30, &R::DealerAddress},
        {"DealerCity", 199, 15, &R::DealerCity},
        {"DealerState", 214, 5, &R::DealerState},
        {"DealerPhone", 219, 15, &R::DealerPhone},
        {"DealerZip", 234, 12, &R::DealerZip},
        {"LienHolder", 246, 30, &R::LienHolder},
        {"LienAddress", 276, 30, &R::LienAddress},
        {"LienCity", 306, 15, &R::LienCity},
        {"LienState", 321, 3, &R::LienState},
        {"LienPhone", 324, 15, &R::LienPhone},
        {"LienZip", 339, 12, &R::LienZip},
        {"AccountNumber", 351, 15, &R::AccountNumber},
        {"InsCompany", 366, 30, &R::InsCompany},
        {"InsAddress", 396, 25, &R::InsAddress},
        {"InsCity", 421, 20, &R::InsCity},
        {"InsState", 441, 5, &R::InsState},
        {"InsZip", 446, 10, &R::InsZip},
        {"InsPhone", 456, 15, &R::InsPhone},
        {"InsAgent", 471, 25, &R::InsAgent},
        {"PolicyNumber", 496, 25, &R::PolicyNumber},
        {"InsPremium", 521, 10, &R::InsPremium},
        {"InsTerm", 531, 12, &R::InsTerm},
        {"InsDate", 543, 10, &R::InsDate},
        {"InsCoverage", 553, 30, &R::InsCoverage},
        {"InsDeductable", 583, 10, &R::InsDeductable},
    }};
    return fields;
}

QByteArray encodeVehicle(const VehicleRecord& vehicle) {
    // Bytes that no field covers, if any, stay spaces.
    QByteArray record(VehicleRecordLength, ' ');
    for (const VehicleField& field : vehicleFields())
        putFixedText(record, field.offset, field.width, vehicle.*field.member);
    return record;
}

VehicleRecord decodeVehicle(QByteArrayView bytes) {
    VehicleRecord vehicle;
    // Fields are read independently, so a field lying past the end of a short buffer does not
    // affect the fields before it.
    for (const VehicleField& field : vehicleFields())
        vehicle.*field.member = takeFixedText(bytes, field.offset, field.width);
    return vehicle;
}

} // namespace vantrel
