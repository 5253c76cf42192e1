#pragma once

#include <QString>
#include <QtGlobal>

#include <vector>

namespace vantrel {

// Odometer readings that look wrong, as the service history window marks them and check lists
// them.
//
// The readings are taken in the order of the log. A reading is one that is finite and above 0;
// an entry without one (0, or a damaged number) is passed over. Each reading is compared with
// the last reading before it that was not itself marked (the reference):
//  - a reading below the reference is marked Lower: the odometer went down, as a typo of 8929
//    for 89390 makes it;
//  - a reading more than JumpFactor times the vehicle's usual step beyond the reference is marked
//    Jump. The usual step is the median of the steps up between readings that follow each other
//    in the log; it is known once the log has at least MinimumSteps of them, and until then no
//    reading is marked a jump. The median is not moved by a few wild readings, and ten times the
//    usual distance leaves room for several fills that were not logged.
// A marked reading never becomes the reference, so one typo marks one entry, not every entry
// after it.
enum class ReadingMark : quint8 { None, Lower, Jump };

inline constexpr double JumpFactor = 10;
inline constexpr std::size_t MinimumSteps = 3;

struct OddReading {
    qint64 entry = 0; // from 1
    ReadingMark mark = ReadingMark::None;
    float reading = 0;
    float reference = 0; // the reading it was compared with
    float usualStep = 0; // the median step; 0 until known
};

// The marked readings of a log whose entries have the odometer `readings`, in entry order.
std::vector<OddReading> oddReadings(const std::vector<float>& readings);

// Why a reading is marked, as a sentence ending in a full stop: "odometer 8929 is below the
// reading before it, 89210." or "odometer 893900 is 804690 beyond the reading before it, 89210;
// the usual distance between entries is 300."
QString oddReadingText(const OddReading& odd);

} // namespace vantrel
