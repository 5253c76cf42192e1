#pragma once

#include <QByteArrayView>
#include <QDate>

#include <optional>
#include <vector>

namespace vantrel {

// One entry's odometer reading on the day its stored date names.
struct DatedReading {
    QDate date;
    double odometer = 0;
    bool operator==(const DatedReading&) const = default;
};

// What a log tells of its vehicle's odometer: the highest reading of any entry, and the readings
// of the entries whose dates read and whose odometer is above 0, in log order.
struct OdometerReadings {
    double highest = 0;
    std::vector<DatedReading> dated;
};

// The readings of the 102-byte entries in `log` (a service file's bytes; a short last entry is
// not read). Dates are read by the stored-date rule.
OdometerReadings odometerReadings(QByteArrayView log);
// Adds the readings of `entries`, the next whole entries of a log read in pieces, to `readings`.
void addOdometerReadings(QByteArrayView entries, OdometerReadings& readings);

// The miles per day the vehicle is driven: the distance of its dated readings of the last RateDays
// days up to `today`, over the days from the first of them to `today` (a vehicle left standing
// drives fewer miles a day the longer it stands); all the readings when those of that span are
// not enough. A reading lower than one before it (by date, then by log order) is ignored. Nothing
// unless two readings on different days differ.
inline constexpr int RateDays = 180;
std::optional<double> milesPerDay(const OdometerReadings& readings, const QDate& today);

} // namespace vantrel
