#pragma once

#include <QFont>

#include <optional>

QT_BEGIN_NAMESPACE
class QChart;
QT_END_NAMESPACE

namespace vantrel {

// How a chart is drawn: in Qt Charts' light theme, as on paper and in files, or in its dark one
// for a dark desktop; its texts in the application's font or in the font of the window showing
// it.
struct ChartLook {
    bool dark = false;
    // The font the chart's texts follow, its axis titles in bold; none: the application's.
    std::optional<QFont> font;
};

// A chart without series in `look`'s theme; series and axes added to it take that theme.
QChart* newChart(const ChartLook& look);

// Gives the texts of `chart`, its axes' and its legend's the font of `look`, if it has one, all
// without ligatures, so that a printed "fill" is found as the word it is.
void setChartFonts(QChart& chart, const ChartLook& look);

} // namespace vantrel
