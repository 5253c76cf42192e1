#include "reminders/OdometerReadings.h"

#include "records/EntryDate.h"
#include "records/ServiceRecord.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace vantrel {

namespace {

// Of the readings in date order that do not go down (each at least the one kept before it): the
// first, the first on or after `from`, and the last.
struct RisingSpan {
    const DatedReading* first = nullptr;
    const DatedReading* firstFrom = nullptr;
    const DatedReading* last = nullptr;
};

RisingSpan risingSpan(const std::vector<DatedReading>& inDateOrder, const QDate& from) {
    RisingSpan span;
    for (const DatedReading& reading : inDateOrder) {
        if (span.last && reading.odometer < span.last->odometer)
            continue;
        if (!span.first)
            span.first = &reading;
        if (!span.firstFrom && reading.date >= from)
            span.firstFrom = &reading;
        span.last = &reading;
    }
    return span;
}

// The miles a day from `from` to `to`, over the days from `from` to `today` or to `to` when that
// is later; nothing unless they differ in day and in reading.
std::optional<double> rateOver(const DatedReading* from, const DatedReading* to,
                               const QDate& today) {
    if (!from)
        return std::nullopt;
    const double miles = to->odometer - from->odometer;
    if (from->date.daysTo(to->date) <= 0 || !(miles > 0))
        return std::nullopt;
    return miles / double(from->date.daysTo(std::max(to->date, today)));
}

} // namespace

void addOdometerReadings(QByteArrayView entries, OdometerReadings& readings) {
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
        const QDate date = entryDate(record);
        // An entry left at 0 miles has no reading to drive from.
        if (date.isValid() && reading > 0)
            readings.dated.push_back({date, reading});
    }
}

OdometerReadings odometerReadings(QByteArrayView log) {
    OdometerReadings readings;
    addOdometerReadings(log, readings);
    return readings;
}

std::optional<double> milesPerDay(const OdometerReadings& readings, const QDate& today) {
    const auto byDate = [](const DatedReading& a, const DatedReading& b) {
        return a.date < b.date;
    };
    // A log kept by adding each entry as it comes is in date order already, and is not copied.
    std::vector<DatedReading> sorted;
    const std::vector<DatedReading>* inOrder = &readings.dated;
    if (!std::is_sorted(inOrder->begin(), inOrder->end(), byDate)) {
        sorted = readings.dated;
        std::stable_sort(sorted.begin(), sorted.end(), byDate);
        inOrder = &sorted;
    }
    const RisingSpan span = risingSpan(*inOrder, today.addDays(-RateDays));
    if (auto rate = rateOver(span.firstFrom, span.last, today))
        return rate;
    return rateOver(span.first, span.last, today);
}

} // namespace vantrel
