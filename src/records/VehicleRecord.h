#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <array>

namespace vantrel {

inline constexpr int VehicleRecordLength = 593;

// The one record of a vehicle file: 35 text fields. A member holds the field's text as read
// (trailing spaces removed) or as a window put it (any length; writing cuts it to its width).
struct VehicleRecord {
    QString Make;
    QString Model;
    QString Year;
    QString SerialNumber;
    QString LicenseNumber;
    QString PaintCode;
    QString Odometer;
    QString Warranty;
    QString DatePurchased;
    QString Dealer;
    QString DealerAddress;
    QString DealerCity;
    QString DealerState;
    QString DealerPhone;
    QString DealerZip;
    QString LienHolder;
    QString LienAddress;
    QString LienCity;
    QString LienState;
    QString LienPhone;
    QString LienZip;
    QString AccountNumber;
    QString InsCompany;
    QString InsAddress;
    QString InsCity;
    QString InsState;
    QString InsZip;
    QString InsPhone;
    QString InsAgent;
    QString PolicyNumber;
    QString InsPremium;
    QString InsTerm;
    QString InsDate;
    QString InsCoverage;
    QString InsDeductable;

    bool operator==(const VehicleRecord&) const = default;
};

// Where a field of the vehicle record sits in the file.
struct VehicleField {
    const char* name;
    int offset;
    int width;
    QString VehicleRecord::*member;
};

// The 35 fields in record order.
const std::array<VehicleField, 35>& vehicleFields();

// The 593 bytes of the record: each text cut to its width or filled with spaces, Windows-1252.
QByteArray encodeVehicle(const VehicleRecord& vehicle);

// Reads the first 593 bytes; bytes missing from a short buffer read as spaces.
VehicleRecord decodeVehicle(QByteArrayView bytes);

} // namespace vantrel
