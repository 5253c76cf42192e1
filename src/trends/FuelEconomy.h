#pragma once

#include "records/StoredDates.h"
#include "trends/HugePageAllocator.h"
#include <QByteArrayView>

#include <QDate>
#include <QtGlobal>

#include <cmath>
#include <optional>
#include <vector>

namespace vantrel {

// What a fill is in the economy series.
enum class FillNote : quint8 {
    Counted,          // a distance from the fill before, and an economy over it
    First,            // the first fill with a reading: it starts the first distance
    OdometerNotAbove, // its reading is not above the fill before: left out
    BlankOdometer,    // no reading: left out, and it starts no distance
};

// One fuel purchase (an entry with gallons above 0), in US units as stored.
struct Fill {
    qint64 entryNumber = 0; // its place in the service file, from 1
    QDate date;             // null when the stored date does not read
    float odometer_miles = 0;
    float fuel_gallons = 0;
    float fuelCost = 0; // gallons times price per gallon
    FillNote note = FillNote::Counted;
    // Only for a counted fill: the distance since the fill before.
    std::optional<float> distance_miles;

    // Only for a counted fill: the distance over the fuel bought here, and the fuel cost over
    // the distance.
    std::optional<float> economy_mpg() const {
        return distance_miles ? std::optional(*distance_miles / fuel_gallons) : std::nullopt;
    }
    std::optional<float> fuelCostPerMile() const {
        return distance_miles ? std::optional(fuelCost / *distance_miles) : std::nullopt;
    }
};

// The fills of a log, one after the other.
using FillList = std::vector<Fill, HugePageAllocator<Fill>>;

// The fills of a log in odometer order (entries with equal readings, and the entries without a
// reading, in the order entered), with the totals of the counted fills.
struct EconomySeries {
    FillList fills;
    float countedDistance_miles = 0;
    float countedFuel_gallons = 0;
    // The counted distance over the counted fuel; missing without a counted fill.
    std::optional<float> averageEconomy_mpg;
};

// Builds the series from the entries handed to it, in the order of the file.
class EconomyCollector {
  public:
    // Makes room for the fills of a log of `entries` entries at once.
    void reserve(qint64 entries);
    void add(const char* entries, qint64 count);
    EconomySeries finish() &&;

  private:
    void place(Fill& fill);

    FillList fills_;
    qint64 entries_ = 0;
    StoredDates dates_;
    bool inOrder_ = true;           // the fills so far came in odometer order, and are placed
    std::optional<float> previous_; // the reading the next distance starts from
    float distance_ = 0, fuel_ = 0; // of the fills counted so far
};

// The series of the log held in `log`.
EconomySeries economyOf(QByteArrayView log);

// A reading the series takes as none: 0 (an empty box), or no positive number in a damaged entry.
inline bool isBlankOdometer(float odometer) {
    return !(odometer > 0) || !std::isfinite(odometer);
}

} // namespace vantrel
