#pragma once

#include "records/ServiceRecord.h"

#include <QtEndian>
#include <QtGlobal>

#include <bit>

namespace vantrel::entry {

// The fields of a stored service entry read straight from its 102 bytes (at the places
// serviceField gives), so that a long log is read without decoding the texts of every entry.

inline float single(const char* record, int offset) {
    return std::bit_cast<float>(qFromLittleEndian<quint32>(record + offset));
}

inline qint16 integer(const char* record, int offset) {
    return qFromLittleEndian<qint16>(record + offset);
}

inline qint16 quarts(const char* record) {
    return integer(record, serviceField::QuartsAt);
}

} // namespace vantrel::entry
