/*
 * Builds the garage bar chart: one bar per readable vehicle, showing its cost over the last 12
 * months, in the order of the rows. The chart also gets a category axis of vehicle names and a
 * cost axis sized to the highest bar.
 */
#include "charts/GarageCharts.h"

#include "charts/CostAxis.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QLegend>

#include <algorithm>
#include <cmath>

namespace vantrel {

QChart* garageCostsChart(const std::vector<GarageRow>& rows, const ChartLook& look) {
    QChart* chart = newChart(look);
    chart->setTitle(QStringLiteral("Cost of the last 12 months"));
    chart->legend()->hide();
    chart->setMargins(QMargins(4, 4, 4, 4));
    auto* bars = new QBarSeries;
    bars->setObjectName(QStringLiteral("serGarageCosts"));
    auto* costs = new QBarSet(QStringLiteral("Cost 12 mo"));
    QStringList vehicles;
    float highest = 0;
    for (const GarageRow& row : rows) {
        // A row whose status is not ok adds neither a name nor a bar, so the names and the values
        // stay the same length and in step.
        if (!row.status.ok())
            continue;
        // A NaN or infinite cost is drawn as 0, so neither the bar nor the highest value that
        // sizes the cost axis becomes non-finite.
        const float cost = std::isfinite(row.costLast12Months) ? row.costLast12Months : 0;
        vehicles << row.vehicle;
        costs->append(cost);
        // highest starts at 0, so with no readable rows, or only zero costs, attachCostAxis is
        // given 0.
        highest = std::max(highest, cost);
    }
    bars->append(costs);
    chart->addSeries(bars);
    auto* names = new QBarCategoryAxis;
    names->append(vehicles);
    chart->addAxis(names, Qt::AlignBottom);
    bars->attachAxis(names);
    attachCostAxis(chart, bars, highest);
    setChartFonts(*chart, look);
    return chart;
}

} // namespace vantrel
