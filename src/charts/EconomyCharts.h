#pragma once

#include "charts/ChartLook.h"
#include "trends/PeriodCosts.h"
#include "trends/Units.h"
#include "trends/YearView.h"

#include <QString>

#include <optional>
#include <vector>

QT_BEGIN_NAMESPACE
class QChart;
QT_END_NAMESPACE

namespace vantrel {

// Another vehicle's economy per fill, drawn over the same dates as the shown vehicle's.
struct ComparedLine {
    QString shown; // the name of the vehicle whose economy the chart shows
    QString other; // the name of the vehicle of `points`
    std::vector<EconomyPoint> points;
};

// The economy chart: a line of the economy per fill (series "serEconomy") over the days of
// `year` (or the dates of the points), and the lifetime average as a level line across them
// ("serAverage"). With `compared`, the other vehicle's economy per fill is a line of its own
// ("serCompared") over the same axes, and the legend names the vehicle of each line. Each chart
// is drawn in `look`, light unless told.
QChart* economyChart(const std::vector<EconomyPoint>& points, std::optional<float> average_mpg,
                     Units units, std::optional<int> year, const ComparedLine* compared = nullptr,
                     const ChartLook& look = {});

// The costs chart: one bar a month, each stacked by kind, one bar set per kind named after it.
QChart* monthlyCostsChart(const YearCosts& year, const ChartLook& look = {});

// The costs chart of a choice: the months of `year`, the undated entries as one bar when `year`
// is missing, or no bars at all when the log gives nothing to choose.
QChart* costsChartOf(const PeriodCosts& costs, std::optional<int> year, bool anyChoice,
                     const ChartLook& look = {});

} // namespace vantrel
