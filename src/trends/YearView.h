#pragma once

#include "trends/FuelEconomy.h"

#include <QDate>

#include <cstddef>
#include <optional>
#include <vector>

namespace vantrel {

// Which fills are dated in a year, told by comparing their days with the year's first and last.
class YearOfFills {
  public:
    explicit YearOfFills(int year) : first_(year, 1, 1), last_(year, 12, 31) {}
    bool holds(const Fill& fill) const {
        const QDate date = fill.date();
        return date.isValid() && date >= first_ && date <= last_;
    }

  private:
    QDate first_, last_;
};

// The places in `series.fills` of the fills dated in `year`, or of the undated fills when `year`
// is missing, in the order of the series.
std::vector<std::size_t> fillsOf(const EconomySeries& series, std::optional<int> year);

// A point of the economy chart.
struct EconomyPoint {
    QDate date;
    float economy_mpg = 0;
};

// The chart points of the chosen fills: one per counted, dated fill, in date order. Beyond
// `maxPoints` fills, neighbouring fills are taken together so that there are at most that many
// points, each the economy of its group (its distance over its fuel) at its last fill's date.
std::vector<EconomyPoint> economyPoints(const EconomySeries& series,
                                        const std::vector<std::size_t>& chosen,
                                        std::size_t maxPoints);

} // namespace vantrel
