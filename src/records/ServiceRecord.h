#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

namespace vantrel {

inline constexpr int ServiceRecordLength = 102;

// One entry of a service file: three texts, then little-endian singles and one 16-bit integer,
// packed without gaps.
struct ServiceRecord {
    QString Date, Dealer, Brand;
    float Gallons = 0, PricePerGallon = 0;
    qint16 Quarts = 0;
    float PricePerQuart = 0, OilFilter = 0, FuelFilter = 0, AirFilter = 0, Lube = 0, Fluid = 0,
          Coolant = 0, Warranty = 0, NonWarranty = 0, Odometer = 0, Other = 0;
};

// The 102 bytes of the entry.
QByteArray encodeService(const ServiceRecord& service);

// Reads the first 102 bytes; missing text bytes read as spaces, missing number bytes as zero.
// Any bit pattern of a single is taken as it is, NaN and infinity included.
ServiceRecord decodeService(QByteArrayView bytes);

} // namespace vantrel
