/*
 * Makes a chart in the light or dark theme and sets its fonts. setChartFonts reaches only axes
 * already added; it first gives the look's font, if any, to the title, legend and axes, then turns
 * shaping off in each of those fonts.
 */
#include "charts/ChartLook.h"

#include <QAbstractAxis>
#include <QChart>
#include <QLegend>

namespace vantrel {

namespace {

QFont plain(QFont font) {
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

QFont bold(QFont font) {
    font.setBold(true);
    return font;
}

} // namespace

QChart* newChart(const ChartLook& look) {
    auto* chart = new QChart;
    chart->setTheme(look.dark ? QChart::ChartThemeDark : QChart::ChartThemeLight);
    // A name the legend has no room for is cut short, and shown whole when pointed at.
    chart->legend()->setShowToolTips(true);
    return chart;
}

void setChartFonts(QChart& chart, const ChartLook& look) {
    if (look.font) {
        chart.setTitleFont(*look.font);
        chart.legend()->setFont(*look.font);
        for (QAbstractAxis* axis : chart.axes()) {
            axis->setLabelsFont(*look.font);
            // Axis titles take the same font in bold.
            axis->setTitleFont(bold(*look.font));
        }
    }
    // This runs with or without a look font, so the theme's own fonts also lose shaping.
    chart.setTitleFont(plain(chart.titleFont()));
    chart.legend()->setFont(plain(chart.legend()->font()));
    for (QAbstractAxis* axis : chart.axes()) {
        axis->setLabelsFont(plain(axis->labelsFont()));
        axis->setTitleFont(plain(axis->titleFont()));
    }
}

} // namespace vantrel
