#pragma once

class QAbstractBarSeries;
class QChart;

namespace vantrel {

// Adds to `chart`, on its left, the axis of money the cost charts share: "Cost ($)" in whole
// dollars from 0 to a little above `highest` (1 when there is no cost), on nice numbers, and
// attaches `bars` to it.
void attachCostAxis(QChart* chart, QAbstractBarSeries* bars, double highest);

} // namespace vantrel
