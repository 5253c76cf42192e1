#pragma once

#include "charts/ChartLook.h"

QT_BEGIN_NAMESPACE
class QChart;
class QChartView;
class QWidget;
QT_END_NAMESPACE

namespace vantrel {

// The look of the desktop's theme and of the window's font, for a chart shown in `view`.
ChartLook screenLook(const QWidget& view);

// Shows `chart` in `view` in place of the chart it showed, which goes, and tells a screen reader
// what it shows.
void replaceChart(QChartView& view, QChart* chart);

} // namespace vantrel
