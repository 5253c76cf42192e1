#pragma once

#include "records/ServiceRecord.h"

#include <QByteArrayView>
#include <QtEndian>
#include <QtGlobal>

#include <bit>

namespace vantrel::entry {

// The fields of a stored service entry that the trends read, straight from its 102 bytes, so
// that a long log is read without decoding the texts of every entry.

inline constexpr int DateAt = 0, DateWidth = 8;
inline constexpr int GallonsAt = 48, PricePerGallonAt = 52, QuartsAt = 56, PricePerQuartAt = 58,
                     OilFilterAt = 62, FuelFilterAt = 66, AirFilterAt = 70, LubeAt = 74,
                     FluidAt = 78, CoolantAt = 82, WarrantyAt = 86, NonWarrantyAt = 90,
                     OdometerAt = 94, OtherAt = 98;

inline float single(const char* record, int offset) {
    return std::bit_cast<float>(qFromLittleEndian<quint32>(record + offset));
}

inline qint16 quarts(const char* record) {
    return qFromLittleEndian<qint16>(record + QuartsAt);
}

inline QByteArrayView date(const char* record) {
    return {record + DateAt, DateWidth};
}

} // namespace vantrel::entry
