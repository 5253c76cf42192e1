#pragma once

#include "records/ServiceRecord.h"

#include <QDate>
#include <QtGlobal>

#include <array>
#include <cstring>

namespace vantrel {

// Reads the stored dates of entries by serviceDateOf, keeping the last few thousand it read: a log
// names at most 36,525 different days (two-digit years), and mostly in date order, so a long log
// reads each of its days about once.
class StoredDates {
  public:
    // The date of the stored entry at `record`; null when its date does not read.
    QDate dateOf(const char* record) {
        static_assert(serviceField::DateWidth == sizeof(quint64));
        quint64 bytes = 0;
        std::memcpy(&bytes, record + serviceField::DateAt, sizeof bytes);
        Slot& slot = slots_[(bytes * 0x9E3779B97F4A7C15ULL) >> 52];
        if (slot.used && slot.bytes == bytes) [[likely]]
            return slot.date;
        return read(slot, bytes, record);
    }

  private:
    struct Slot {
        quint64 bytes = 0;
        QDate date;
        bool used = false;
    };

    static QDate read(Slot& slot, quint64 bytes, const char* record);

    std::array<Slot, 4096> slots_{};
};

} // namespace vantrel
