#pragma once

#include "charts/ChartLook.h"
#include "garage/GarageFigures.h"

#include <vector>

QT_BEGIN_NAMESPACE
class QChart;
QT_END_NAMESPACE

namespace vantrel {

// The garage's chart: the cost of the last 12 months of each vehicle as a bar (series
// "serGarageCosts", one bar set), in the order of `rows`. A vehicle that cannot be read has no
// bar. Drawn in `look`, light unless told.
QChart* garageCostsChart(const std::vector<GarageRow>& rows, const ChartLook& look = {});

} // namespace vantrel
