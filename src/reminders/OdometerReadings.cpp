#include "reminders/OdometerReadings.h"

#include "records/ServiceRecord.h"
#include "records/StoredDates.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace vantrel {

namespace {

// The readings that do not go down, in date order.
std::vector<DatedReading> risingReadings(const std::vector<DatedReading>& dated) {
    std::vector<DatedReading> sorted = dated;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const DatedReading& a, const DatedReading& b) { return a.date < b.date; });
    std::vector<DatedReading> rising;
    for (const DatedReading& reading : sorted)
        if (rising.empty() || reading.odometer >= rising.back().odometer)
            rising.push_back(reading);
    return rising;
}

std::optional<double> rateOver(std::vector<DatedReading>::const_iterator first,
                               std::vector<DatedReading>::const_iterator last, const QDate& today) {
    if (first == last)
        return std::nullopt;
    const DatedReading& from = *first;
    const DatedReading& to = *(last - 1);
    const double miles = to.odometer - from.odometer;
    if (from.date.daysTo(to.date) <= 0 || !(miles > 0))
        return std::nullopt;
    return miles / double(from.date.daysTo(std::max(to.date, today)));
}

} // namespace

void addOdometerReadings(QByteArrayView entries, StoredDates& dates, OdometerReadings& readings) {
    const QByteArrayView log = entries;
    for (qsizetype at = 0; at + ServiceRecordLength <= log.size(); at += ServiceRecordLength) {
        const char* record = log.data() + at;
        float odometer = 0;
        std::memcpy(&odometer, record + serviceField::OdometerAt, sizeof odometer);
        const double reading = odometer;
        // NaN and infinity are kept as the file holds them but are no reading.
        if (!std::isfinite(reading))
            continue;
        readings.highest = std::max(readings.highest, reading);
        const QDate date = dates.dateOf(record);
        // An entry left at 0 miles has no reading to drive from.
        if (date.isValid() && reading > 0)
            readings.dated.push_back({date, reading});
    }
}

OdometerReadings odometerReadings(QByteArrayView log) {
    OdometerReadings readings;
    StoredDates dates;
    addOdometerReadings(log, dates, readings);
    return readings;
}

std::optional<double> milesPerDay(const OdometerReadings& readings, const QDate& today) {
    const std::vector<DatedReading> rising = risingReadings(readings.dated);
    const QDate from = today.addDays(-RateDays);
    const auto recent = std::find_if(rising.begin(), rising.end(),
                                     [&](const DatedReading& r) { return r.date >= from; });
    if (auto rate = rateOver(recent, rising.end(), today))
        return rate;
    return rateOver(rising.begin(), rising.end(), today);
}

} // namespace vantrel
