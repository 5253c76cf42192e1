#pragma once

#include "records/ServiceDate.h"
#include "records/ServiceRecord.h"

#include <QDate>

namespace vantrel {

// The date of the stored entry at `record`, read by serviceDateOf; null when its date does not
// read. Every entry of a long log is dated through here, without a copy or a look-up.
inline QDate entryDate(const char* record) {
    static_assert(serviceField::DateWidth == 8);
    const qint64 julianDay = storedDate::julianDayOfField(record + serviceField::DateAt);
    return julianDay == 0 ? QDate() : QDate::fromJulianDay(julianDay);
}

} // namespace vantrel
