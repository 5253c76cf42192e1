/*
 * Picks a period's fills out of the economy series, then thins their economies into at most a
 * given number of chart points, each with a date and an MPG.
 */
#include "trends/YearView.h"

#include <algorithm>

namespace vantrel {

std::vector<std::size_t> fillsOf(const EconomySeries& series, std::optional<int> year) {
    std::vector<std::size_t> chosen;
    const std::optional<YearOfFills> dated =
        year ? std::optional(YearOfFills(*year)) : std::nullopt;
    for (std::size_t i = 0; i < series.fills.size(); ++i) {
        const Fill& fill = series.fills[i];
        // With a year, YearOfFills decides which fills belong; without one, only the fills with no
        // valid date are chosen.
        if (dated ? dated->holds(fill) : !fill.date().isValid())
            chosen.push_back(i);
    }
    return chosen;
}

std::vector<EconomyPoint> economyPoints(const EconomySeries& series,
                                        const std::vector<std::size_t>& chosen,
                                        std::size_t maxPoints) {
    std::vector<const Fill*> counted;
    for (const std::size_t i : chosen) {
        const Fill& fill = series.fills[i];
        // Only fills that have an economy and a valid date can be plotted.
        if (fill.economy_mpg() && fill.date().isValid())
            counted.push_back(&fill);
    }
    // The sort is stable, so fills on the same date keep their log order.
    std::stable_sort(counted.begin(), counted.end(),
                     [](const Fill* a, const Fill* b) { return a->date() < b->date(); });
    std::vector<EconomyPoint> points;
    // Asking for zero points gives none.
    if (maxPoints == 0 || counted.empty())
        return points;
    const std::size_t groups = std::min(maxPoints, counted.size());
    points.reserve(groups);
    for (std::size_t g = 0; g < groups; ++g) {
        // The fills are split into groups of nearly equal size. For example, 10 fills into 4
        // points gives the ranges 0–2, 2–5, 5–7 and 7–10.
        const std::size_t from = g * counted.size() / groups;
        const std::size_t to = (g + 1) * counted.size() / groups;
        if (to - from == 1) {
            points.push_back({counted[from]->date(), *counted[from]->economy_mpg()});
            continue;
        }
        float distance = 0, fuel = 0;
        for (std::size_t i = from; i < to; ++i) {
            distance += *counted[i]->distance_miles();
            fuel += *counted[i]->usedFuel_gallons();
        }
        // A group of several fills plots its total distance over its total fuel, dated by its last
        // fill, so longer fills weigh more than in a plain average.
        points.push_back({counted[to - 1]->date(), distance / fuel});
    }
    return points;
}

} // namespace vantrel
