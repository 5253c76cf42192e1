#include "trends/FuelEconomy.h"

#include "records/EntryBytes.h"
#include "records/ServiceRecord.h"
#include "trends/ServiceLogScan.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vantrel {

namespace {

// A reading the series takes as none: 0 (an empty box), or no positive number in a damaged entry.
bool isBlankOdometer(float odometer) {
    return !(odometer > 0) || !std::isfinite(odometer);
}

// The reading fills are ordered by; the fills without one come first.
float orderOf(const Fill& fill) {
    return fill.note == FillNote::BlankOdometer ? -std::numeric_limits<float>::infinity()
                                                : fill.odometer_miles;
}

constexpr auto Before = [](const Fill& a, const Fill& b) { return orderOf(a) < orderOf(b); };

} // namespace

void EconomyCollector::reserve(qint64 entries) {
    fills_.reserve(static_cast<std::size_t>(entries));
}

// Places `fill` after the fills before it in odometer order: a fill with a reading above the
// last one gets the distance and economy over it, any other is left out.
void EconomyCollector::place(Fill& fill) {
    if (fill.note == FillNote::BlankOdometer)
        return;
    if (!previous_) {
        fill.note = FillNote::First;
    } else if (!(fill.odometer_miles > *previous_)) {
        fill.note = FillNote::OdometerNotAbove;
    } else {
        const float distance = fill.odometer_miles - *previous_;
        fill.setCounted(distance);
        distance_ += distance;
        fuel_ += fill.fuel_gallons;
    }
    previous_ = fill.odometer_miles;
}

void EconomyCollector::add(const char* entries, qint64 count) {
    for (qint64 i = 0; i < count; ++i, entries += ServiceRecordLength) {
        entry::fetchAhead(entries);
        ++entries_;
        const float gallons = entry::single(entries, serviceField::GallonsAt);
        if (!(gallons > 0))
            continue;
        Fill& fill = fills_.emplace_back();
        fill.entryNumber = entries_;
        fill.setDate(dates_.dateOf(entries));
        fill.odometer_miles = entry::single(entries, serviceField::OdometerAt);
        fill.fuel_gallons = gallons;
        fill.fuelCost = gallons * entry::single(entries, serviceField::PricePerGallonAt);
        if (isBlankOdometer(fill.odometer_miles))
            fill.note = FillNote::BlankOdometer;
        // Most logs are entered in odometer order: their fills are placed as they come.
        if (inOrder_ && fills_.size() > 1 && Before(fill, fills_[fills_.size() - 2]))
            inOrder_ = false;
        if (inOrder_)
            place(fill);
    }
}

EconomySeries EconomyCollector::finish() && {
    if (!inOrder_) {
        std::stable_sort(fills_.begin(), fills_.end(), Before);
        previous_.reset();
        distance_ = fuel_ = 0;
        for (Fill& fill : fills_)
            place(fill);
    }
    EconomySeries series;
    series.fills = std::move(fills_);
    series.countedDistance_miles = distance_;
    series.countedFuel_gallons = fuel_;
    if (fuel_ > 0)
        series.averageEconomy_mpg = distance_ / fuel_;
    return series;
}

EconomySeries economyOf(QByteArrayView log) {
    EconomyCollector collector;
    scanServiceLog(
        log, [&collector](const char* entries, qint64 count) { collector.add(entries, count); });
    return std::move(collector).finish();
}

} // namespace vantrel
