#pragma once

#include "records/FillMark.h"
#include "records/ServiceDate.h"

#include <QByteArrayView>
#include <QDate>
#include <QtGlobal>

#include <optional>
#include <span>
#include <vector>

namespace vantrel {

// What a fill is in the economy series. A fill's mark is read into its note as it is read.
enum class FillNote : quint8 {
    Counted,          // a distance from the full fill before, and an economy over it
    First,            // the first full fill with a reading: it starts the first distance
    OdometerNotAbove, // its reading is not above the full fill before: left out
    BlankOdometer,    // no reading: left out, and it starts no distance, whatever its mark
    Partial,          // marked partial: no economy of its own
    MissedBefore,     // marked missed: left out, and it starts the distance again
};

// One fuel purchase (an entry with gallons above 0), in US units as stored. Kept to 32 bytes, as a
// long log makes a million of them.
struct Fill {
    // Its place in the service file, from 1, in 40 bits: a log of 2^39 entries would fill 56 TB.
    qint64 entryNumber : 40 = 0;
    FillNote note = FillNote::Counted;

  private:
    quint16 day_ = NoDay; // the days since the first day a stored date can name, or NoDay

  public:
    float odometer_miles = 0;
    float fuel_gallons = 0;
    float fuelCost = 0; // gallons times price per gallon

    // The stored date; null when it does not read.
    QDate date() const { return day_ == NoDay ? QDate() : QDate::fromJulianDay(FirstDay + day_); }
    void setDate(QDate date) {
        day_ = date.isValid() ? quint16(date.toJulianDay() - FirstDay) : NoDay;
    }

    // Only for a counted fill: the distance since the full fill before; the fuel used over it
    // and its cost, which are this fill's and those of the partial fills between; the distance
    // over that fuel, and that cost over the distance.
    std::optional<float> distance_miles() const { return counted(distance_); }
    std::optional<float> usedFuel_gallons() const { return counted(usedFuel_); }
    std::optional<float> usedFuelCost() const { return counted(usedCost_); }
    std::optional<float> economy_mpg() const { return counted(distance_ / usedFuel_); }
    std::optional<float> fuelCostPerMile() const { return counted(usedCost_ / distance_); }
    void setCounted(float distance, float usedFuel, float usedCost) {
        note = FillNote::Counted;
        distance_ = distance;
        usedFuel_ = usedFuel;
        usedCost_ = usedCost;
    }

  private:
    // Stored dates read as years 1970 to 2069: 36,525 days, which fit 16 bits with room to spare.
    static constexpr qint64 FirstDay = 2440588; // the Julian day of 01/01/1970
    static constexpr quint16 NoDay = 0xFFFF;
    static_assert(FirstStoredYear == 1970 && (LastStoredYear - FirstStoredYear + 1) * 366 < NoDay);

    std::optional<float> counted(float figure) const {
        return note == FillNote::Counted ? std::optional(figure) : std::nullopt;
    }

    float distance_ = 0;
    float usedFuel_ = 0, usedCost_ = 0;
};
static_assert(sizeof(Fill) == 32);

// The fills of a log, one after the other.
using FillList = std::vector<Fill>;

// The fills of a log in odometer order (entries with equal readings, and the entries without a
// reading, in the order entered), with the totals of the counted fills.
//
// Along that order, the fuel of a partial fill goes with the next full fill: a full fill's
// distance runs from the full fill before it, over its own fuel and that of the partial fills
// between. A fill marked missed has no economy and starts the distance again: the partial fills
// before it are not counted. A partial fill before the first full fill, or after the last, is not
// counted either.
struct EconomySeries {
    FillList fills;
    float countedDistance_miles = 0;
    float countedFuel_gallons = 0; // the fuel used over the counted distance
    // The counted distance over the counted fuel; missing without a counted fill.
    std::optional<float> averageEconomy_mpg;
};

// Builds the series from the entries handed to it, in the order of the file, with the marks of
// its entries in any order (an entry given twice takes the first of its marks; a mark of an entry
// that is no fill is passed over). Without marks every fill is full.
class EconomyCollector {
  public:
    explicit EconomyCollector(FillMarks marks = {});
    // Makes room for the fills of a log of `entries` entries at once.
    void reserve(qint64 entries);
    void add(const char* entries, qint64 count);
    // Gives the mark of an entry not added yet, numbered after every entry of the marks given
    // before: that of an entry appended to the log since the collector was made.
    void addMark(EntryMark mark);
    EconomySeries finish() &&;

    // Whether every fill added so far came in odometer order: each was then placed as it came,
    // and is final.
    bool inOrder() const { return inOrder_; }
    // The fills added since the last forgetPlaced(), placed: only while inOrder(), for a reader
    // that writes a series as its log is read instead of holding it whole.
    std::span<const Fill> placed() const { return fills_; }
    // Lets go of the fills placed so far; the series goes on from the last of them, and finish()
    // then holds only the fills added since, with the totals of all.
    void forgetPlaced() { fills_.clear(); }

  private:
    FillMark markOf(qint64 entryNumber);
    void place(Fill& fill);
    void count(Fill& fill, float distance);

    FillList fills_;
    qint64 entries_ = 0;
    FillMarks marks_;
    std::size_t nextMark_ = 0; // the first mark of an entry not yet read
    qint64 nextMarked_;        // its entry number, or the largest number when none is left
    bool inOrder_ = true;      // the fills so far came in odometer order, and are placed
    float lastOrder_;          // the reading the last fill is ordered by
    // The reading the next distance starts from: that of the last full or missed fill.
    std::optional<float> full_;
    float partialFuel_ = 0, partialCost_ = 0; // of the partial fills since that fill
    float distance_ = 0, fuel_ = 0;           // of the fills counted so far
};

// Whether the fills of a log come in odometer order, as EconomyCollector orders them, read off
// its entries alone a block at a time: a series then needs no sorting, and each fill is final as
// soon as it is read.
class FillOrderCheck {
  public:
    void add(const char* entries, qint64 count);
    // Takes the check of the entries that follow those checked here.
    void append(const FillOrderCheck& later);
    bool inOrder() const { return inOrder_; }

  private:
    // The readings the first and the last fill are ordered by; none before a fill.
    std::optional<float> first_, last_;
    bool inOrder_ = true;
};

// The series of the log held in `log`, with the marks of its entries.
EconomySeries economyOf(QByteArrayView log, FillMarks marks = {});

} // namespace vantrel
