#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

namespace vantrel {

inline constexpr int ServiceRecordLength = 102;

// Where each field of an entry begins, in bytes from the start of its record; the texts' widths.
namespace serviceField {
inline constexpr int DateAt = 0, DateWidth = 8;
inline constexpr int DealerAt = 8, DealerWidth = 25;
inline constexpr int BrandAt = 33, BrandWidth = 15;
inline constexpr int GallonsAt = 48;
inline constexpr int PricePerGallonAt = 52;
inline constexpr int QuartsAt = 56;
inline constexpr int PricePerQuartAt = 58;
inline constexpr int OilFilterAt = 62;
inline constexpr int FuelFilterAt = 66;
inline constexpr int AirFilterAt = 70;
inline constexpr int LubeAt = 74;
inline constexpr int FluidAt = 78;
inline constexpr int CoolantAt = 82;
inline constexpr int WarrantyAt = 86;
inline constexpr int NonWarrantyAt = 90;
inline constexpr int OdometerAt = 94;
inline constexpr int OtherAt = 98;
// The numbers follow the texts.
inline constexpr int NumbersAt = GallonsAt;
} // namespace serviceField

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
