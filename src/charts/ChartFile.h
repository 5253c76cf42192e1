#pragma once

#include "charts/ChartFormat.h"
#include "records/RecordFiles.h"

#include <QIODevice>
#include <QSize>
#include <QString>

QT_BEGIN_NAMESPACE
class QChart;
QT_END_NAMESPACE

namespace vantrel {

// The size a chart file is drawn at, in pixels of 1/96 inch.
inline constexpr QSize ChartFileSize{800, 500};

// Draws `chart`, laid out at `size`, onto `out` in `format`. The chart is put into a graphics
// scene of its own while it is drawn and taken out again; no window is made, so that the
// offscreen platform will do. Needs a QApplication. An error names the output.
FileStatus drawChartFile(QChart& chart, ChartFormat format, QIODevice& out,
                         QSize size = ChartFileSize);

// Whether this process can draw charts: Qt Charts wants a QApplication.
bool canDrawCharts();

} // namespace vantrel
