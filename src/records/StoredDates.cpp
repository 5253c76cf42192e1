/*
 * On a cache miss, fills the slot with the eight raw date bytes as its key and their date, which
 * is null when unreadable, so a date that fails to read is also cached.
 */
#include "records/StoredDates.h"

#include "records/ServiceDate.h"

namespace vantrel {

QDate StoredDates::read(Slot& slot, quint64 bytes, const char* record) {
    slot.bytes = bytes;
    slot.date =
        serviceDateOf(QByteArrayView(record + serviceField::DateAt, serviceField::DateWidth))
            .value_or(QDate());
    slot.used = true;
    return slot.date;
}

} // namespace vantrel
