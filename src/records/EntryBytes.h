#pragma once

#include "records/ServiceRecord.h"

#include <QtEndian>
#include <QtGlobal>

#include <bit>
#include <cstdint>

namespace vantrel::entry {

// The fields of a stored service entry read and written straight in its 102 bytes (at the places
// serviceField gives), so that a long log is read without decoding the texts of every entry.

inline float single(const char* record, int offset) {
    return std::bit_cast<float>(qFromLittleEndian<quint32>(record + offset));
}

// Stores `value` as the single at `offset`, in the file's byte order.
inline void putSingle(char* record, int offset, float value) {
    qToLittleEndian(std::bit_cast<quint32>(value), record + offset);
}

inline qint16 integer(const char* record, int offset) {
    return qFromLittleEndian<qint16>(record + offset);
}

inline qint16 quarts(const char* record) {
    return integer(record, serviceField::QuartsAt);
}

// How far ahead of the entry being read a long log's bytes are asked for: a page, so that the
// wait for memory overlaps the work on the entries before it.
inline constexpr int FetchAhead = 4096;

// Asks for the bytes a page ahead of the entry at `record`: two cache lines an entry, so that no
// line of the log is missed. The address is counted as a number, since near the end of a log, or
// for a lone entry, it lies past the bytes that `record` points into; a prefetch never reads it.
inline void fetchAhead(const char* record) {
    const std::uintptr_t ahead = reinterpret_cast<std::uintptr_t>(record) + FetchAhead;
    __builtin_prefetch(reinterpret_cast<const void*>(ahead));
    __builtin_prefetch(reinterpret_cast<const void*>(ahead + 64));
}

} // namespace vantrel::entry
