/*
 * Connects charts to the widgets that show them.
 */
#include "common/ChartViews.h"

#include "charts/ChartDescription.h"
#include "toolkit/ThemeColours.h"

#include <QChart>
#include <QChartView>

namespace vantrel {

ChartLook screenLook(const QWidget& view) {
    return {theme::isDark(view.palette()), view.font()};
}

void replaceChart(QChartView& view, QChart* chart) {
    QChart* old = view.chart();
    view.setChart(chart);
    view.setAccessibleDescription(chartDescription(*chart));
    // The old chart is deleted only after the view holds the new one.
    delete old;
}

} // namespace vantrel
