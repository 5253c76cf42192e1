#pragma once

#include "records/RecordFiles.h"

#include <QIODevice>
#include <QSize>
#include <QString>

#include <optional>

QT_BEGIN_NAMESPACE
class QChart;
QT_END_NAMESPACE

namespace vantrel {

// The kinds of file a chart is drawn into: SVG and PDF as drawing, their texts kept as text, and
// PNG as a picture.
enum class ChartFormat { Svg, Png, Pdf };

// The format that a file name's extension (.svg, .png or .pdf, in any case) asks for.
std::optional<ChartFormat> chartFormatOf(const QString& fileName);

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
