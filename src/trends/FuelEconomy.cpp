#include "trends/FuelEconomy.h"

#include "records/EntryBytes.h"
#include "records/EntryDate.h"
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

constexpr float BeforeAll = -std::numeric_limits<float>::infinity();

// The reading fills are ordered by; the fills without one come first.
float orderOf(const Fill& fill) {
    return fill.note == FillNote::BlankOdometer ? BeforeAll : fill.odometer_miles;
}

float orderOf(float odometer) {
    return isBlankOdometer(odometer) ? BeforeAll : odometer;
}

constexpr auto Before = [](const Fill& a, const Fill& b) { return orderOf(a) < orderOf(b); };

constexpr qint64 NoMark = std::numeric_limits<qint64>::max();

// The note a fill with a reading starts from: its mark.
FillNote noteOf(FillMark mark) {
    switch (mark) {
    case FillMark::Partial:
        return FillNote::Partial;
    case FillMark::Missed:
        return FillNote::MissedBefore;
    case FillMark::Full:
        break;
    }
    return FillNote::Counted;
}

} // namespace

EconomyCollector::EconomyCollector(FillMarks marks)
    : marks_(std::move(marks)), lastOrder_(BeforeAll) {
    if (!std::ranges::is_sorted(marks_, {}, &EntryMark::entryNumber))
        std::ranges::stable_sort(marks_, {}, &EntryMark::entryNumber);
    nextMarked_ = marks_.empty() ? NoMark : marks_.front().entryNumber;
}

void EconomyCollector::reserve(qint64 entries) {
    fills_.reserve(static_cast<std::size_t>(entries));
}

// The mark of entry `entryNumber`, the marks of the entries before it passed.
FillMark EconomyCollector::markOf(qint64 entryNumber) {
    while (nextMark_ < marks_.size() && marks_[nextMark_].entryNumber < entryNumber)
        ++nextMark_;
    FillMark mark = FillMark::Full;
    if (nextMark_ < marks_.size() && marks_[nextMark_].entryNumber == entryNumber)
        mark = marks_[nextMark_++].mark;
    nextMarked_ = nextMark_ < marks_.size() ? marks_[nextMark_].entryNumber : NoMark;
    return mark;
}

// Places `fill` after the fills before it in odometer order: a full fill with a reading above the
// full fill before gets the distance and economy over it; a partial fill's fuel is kept for the
// next full fill; any other fill is left out, a missed one starting the distance again.
void EconomyCollector::place(Fill& fill) {
    if (fill.note == FillNote::BlankOdometer)
        return;
    if (fill.note == FillNote::Partial) {
        partialFuel_ += fill.fuel_gallons;
        partialCost_ += fill.fuelCost;
        return;
    }
    if (fill.note != FillNote::MissedBefore) {
        if (!full_) {
            fill.note = FillNote::First;
        } else if (!(fill.odometer_miles > *full_)) {
            fill.note = FillNote::OdometerNotAbove;
            return;
        } else {
            count(fill, fill.odometer_miles - *full_);
        }
    }
    full_ = fill.odometer_miles;
    partialFuel_ = partialCost_ = 0;
}

// Counts the full fill `fill` over `distance`, with the partial fills since the full fill before.
void EconomyCollector::count(Fill& fill, float distance) {
    // Without partial fills, the fill's own fuel and cost to the bit.
    const bool partials = partialFuel_ > 0;
    const float fuel = partials ? partialFuel_ + fill.fuel_gallons : fill.fuel_gallons;
    fill.setCounted(distance, fuel, partials ? partialCost_ + fill.fuelCost : fill.fuelCost);
    distance_ += distance;
    fuel_ += fuel;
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
        fill.setDate(entryDate(entries));
        fill.odometer_miles = entry::single(entries, serviceField::OdometerAt);
        fill.fuel_gallons = gallons;
        fill.fuelCost = gallons * entry::single(entries, serviceField::PricePerGallonAt);
        if (isBlankOdometer(fill.odometer_miles))
            fill.note = FillNote::BlankOdometer;
        else if (entries_ >= nextMarked_)
            fill.note = noteOf(markOf(entries_));
        // Most logs are entered in odometer order: their fills are placed as they come.
        const float order = orderOf(fill);
        inOrder_ = inOrder_ && !(order < lastOrder_);
        lastOrder_ = order;
        if (inOrder_)
            place(fill);
    }
}

void EconomyCollector::addMark(EntryMark mark) {
    marks_.push_back(mark);
    if (nextMark_ + 1 == marks_.size())
        nextMarked_ = mark.entryNumber;
}

EconomySeries EconomyCollector::finish() && {
    if (!inOrder_) {
        std::stable_sort(fills_.begin(), fills_.end(), Before);
        full_.reset();
        partialFuel_ = partialCost_ = 0;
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

void FillOrderCheck::add(const char* entries, qint64 count) {
    for (qint64 i = 0; inOrder_ && i < count; ++i, entries += ServiceRecordLength) {
        if (!(entry::single(entries, serviceField::GallonsAt) > 0))
            continue;
        const float order = orderOf(entry::single(entries, serviceField::OdometerAt));
        inOrder_ = !(last_ && order < *last_);
        last_ = order;
        if (!first_)
            first_ = order;
    }
}

void FillOrderCheck::append(const FillOrderCheck& later) {
    inOrder_ = inOrder_ && later.inOrder_ && !(last_ && later.first_ && *later.first_ < *last_);
    if (later.last_)
        last_ = later.last_;
    if (!first_)
        first_ = later.first_;
}

EconomySeries economyOf(QByteArrayView log, FillMarks marks) {
    EconomyCollector collector(std::move(marks));
    scanServiceLog(
        log, [&collector](const char* entries, qint64 count) { collector.add(entries, count); });
    return std::move(collector).finish();
}

} // namespace vantrel
