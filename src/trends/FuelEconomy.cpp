#include "trends/FuelEconomy.h"

#include "records/ServiceDate.h"
#include "records/ServiceRecord.h"
#include "trends/EntryBytes.h"
#include "trends/ServiceLogScan.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace vantrel {

namespace {

// The reading fills are ordered by; the fills without one come first.
float orderOf(const Fill& fill) {
    return fill.note == FillNote::BlankOdometer ? -std::numeric_limits<float>::infinity()
                                                : fill.odometer_miles;
}

bool before(const Fill& a, const Fill& b) {
    return orderOf(a) < orderOf(b);
}

} // namespace

bool isBlankOdometer(float odometer) {
    return !(odometer > 0) || !std::isfinite(odometer);
}

void EconomyCollector::add(const char* entries, qint64 count) {
    // Most entries of a log carry the date of the entry before.
    char lastDate[serviceField::DateWidth] = {};
    QDate lastRead;
    for (qint64 i = 0; i < count; ++i, entries += ServiceRecordLength) {
        ++entries_;
        const float gallons = entry::single(entries, serviceField::GallonsAt);
        if (!(gallons > 0))
            continue;
        Fill fill;
        fill.entryNumber = entries_;
        if (std::memcmp(lastDate, entries + serviceField::DateAt, serviceField::DateWidth) != 0) {
            std::memcpy(lastDate, entries + serviceField::DateAt, serviceField::DateWidth);
            lastRead = serviceDateOf(entry::date(entries)).value_or(QDate());
        }
        fill.date = lastRead;
        fill.odometer_miles = entry::single(entries, serviceField::OdometerAt);
        fill.fuel_gallons = gallons;
        fill.fuelCost = gallons * entry::single(entries, serviceField::PricePerGallonAt);
        if (isBlankOdometer(fill.odometer_miles))
            fill.note = FillNote::BlankOdometer;
        fills_.push_back(fill);
    }
}

EconomySeries EconomyCollector::finish() && {
    EconomySeries series;
    series.fills = std::move(fills_);
    std::vector<Fill>& fills = series.fills;
    if (!std::is_sorted(fills.begin(), fills.end(), before))
        std::stable_sort(fills.begin(), fills.end(), before);

    std::optional<float> previous; // the reading the next distance starts from
    for (Fill& fill : fills) {
        if (fill.note == FillNote::BlankOdometer)
            continue;
        if (!previous) {
            fill.note = FillNote::First;
        } else if (!(fill.odometer_miles > *previous)) {
            fill.note = FillNote::OdometerNotAbove;
        } else {
            const float distance = fill.odometer_miles - *previous;
            fill.distance_miles = distance;
            fill.economy_mpg = distance / fill.fuel_gallons;
            fill.fuelCostPerMile = fill.fuelCost / distance;
            series.countedDistance_miles += distance;
            series.countedFuel_gallons += fill.fuel_gallons;
        }
        previous = fill.odometer_miles;
    }
    if (series.countedFuel_gallons > 0)
        series.averageEconomy_mpg = series.countedDistance_miles / series.countedFuel_gallons;
    return series;
}

EconomySeries economyOf(QByteArrayView log) {
    EconomyCollector collector;
    scanServiceLog(
        log, [&collector](const char* entries, qint64 count) { collector.add(entries, count); });
    return std::move(collector).finish();
}

} // namespace vantrel
