#include "records/StoredDates.h"

#include "records/ServiceDate.h"
#include "records/ServiceRecord.h"

#include <cstring>

namespace vantrel {

QDate StoredDates::dateOf(const char* record) {
    static_assert(serviceField::DateWidth == sizeof(quint64));
    quint64 bytes = 0;
    std::memcpy(&bytes, record + serviceField::DateAt, sizeof bytes);
    Slot& slot = slots_[(bytes * 0x9E3779B97F4A7C15ULL) >> 52];
    if (!slot.used || slot.bytes != bytes) {
        slot.bytes = bytes;
        slot.date =
            serviceDateOf(QByteArrayView(record + serviceField::DateAt, serviceField::DateWidth))
                .value_or(QDate());
        slot.used = true;
    }
    return slot.date;
}

} // namespace vantrel
