#pragma once

#include "records/StoredDates.h"

#include <QByteArrayView>
#include <QDate>
#include <QtGlobal>

#include <limits>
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

// One fuel purchase (an entry with gallons above 0), in US units as stored. Kept to 32 bytes, as a
// long log makes a million of them.
struct Fill {
    qint64 entryNumber = 0; // its place in the service file, from 1
    float odometer_miles = 0;
    float fuel_gallons = 0;
    float fuelCost = 0; // gallons times price per gallon
    FillNote note = FillNote::Counted;

    // The stored date; null when it does not read.
    QDate date() const { return day_ == NoDay ? QDate() : QDate::fromJulianDay(day_); }
    void setDate(QDate date) { day_ = date.isValid() ? qint32(date.toJulianDay()) : NoDay; }

    // Only for a counted fill: the distance since the fill before, the distance over the fuel
    // bought here, and the fuel cost over the distance.
    std::optional<float> distance_miles() const {
        return note == FillNote::Counted ? std::optional(distance_) : std::nullopt;
    }
    std::optional<float> economy_mpg() const {
        return note == FillNote::Counted ? std::optional(distance_ / fuel_gallons) : std::nullopt;
    }
    std::optional<float> fuelCostPerMile() const {
        return note == FillNote::Counted ? std::optional(fuelCost / distance_) : std::nullopt;
    }
    void setCounted(float distance) {
        note = FillNote::Counted;
        distance_ = distance;
    }

  private:
    // Stored dates read as years 1970 to 2069, whose Julian days fit 32 bits with room to spare.
    static constexpr qint32 NoDay = std::numeric_limits<qint32>::min();

    float distance_ = 0;
    qint32 day_ = NoDay;
};
static_assert(sizeof(Fill) == 32);

// The fills of a log, one after the other.
using FillList = std::vector<Fill>;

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

} // namespace vantrel
