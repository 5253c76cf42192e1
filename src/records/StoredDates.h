#pragma once

#include <QDate>
#include <QtGlobal>

#include <array>

namespace vantrel {

// Reads the stored dates of entries by serviceDateOf, keeping the last few thousand it read: a log
// names at most 36,525 different days (two-digit years), and mostly in date order, so a long log
// reads each of its days about once.
class StoredDates {
  public:
    // The date of the stored entry at `record`; null when its date does not read.
    QDate dateOf(const char* record);

  private:
    struct Slot {
        quint64 bytes = 0;
        QDate date;
        bool used = false;
    };
    std::array<Slot, 4096> slots_{};
};

} // namespace vantrel
