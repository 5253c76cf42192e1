#include "cli/ChartDrawing.h"

#include "charts/ChartApplication.h"
#include "charts/ChartFile.h"
#include "charts/EconomyCharts.h"
#include "records/OutputFile.h"
#include "trends/YearView.h"

#include <QChart>

// The drawing of vantrel-cli's charts, in a module of its own: the one part of the command line
// over Qt Widgets, Qt Charts and Qt SVG, loaded by `chart` alone.

namespace vantrel::cli {

namespace {

void nameTheYear(QChart& chart, std::optional<int> year) {
    if (year)
        chart.setTitle(chart.title() + QStringLiteral(", ") + QString::number(*year));
}

// The economy of the fills of the year, or of every fill, with the lifetime average.
QChart* economyChartForFile(const EconomySeries& series, const std::vector<std::size_t>& fills,
                            Units units, std::optional<int> year) {
    const auto points = economyPoints(series, fills, std::size_t(ChartFileSize.width()));
    QChart* chart = economyChart(points, series.averageEconomy_mpg, units, year);
    nameTheYear(*chart, year);
    return chart;
}

// The costs of each month of the year, or of the last year with entries.
QChart* costsChartForFile(const PeriodCosts& costs, std::optional<int> year) {
    if (!year && !costs.years.empty())
        year = costs.years.back().year;
    const YearCosts* dated = year ? costs.yearOf(*year) : nullptr;
    QChart* chart = monthlyCostsChart(dated ? *dated : YearCosts{});
    nameTheYear(*chart, year);
    return chart;
}

FileStatus draw(const ChartRequest& request) {
    const std::unique_ptr<QChart> chart(
        request.economy ? economyChartForFile(request.trends.economy, request.fills, request.units,
                                              request.year)
                        : costsChartForFile(request.trends.costs, request.year));
    return writeOutputFile(
        request.path, [&](QIODevice& file) { return drawChartFile(*chart, request.format, file); });
}

const ChartDrawing Drawing{makeChartApplication, canDrawCharts, draw};

} // namespace

} // namespace vantrel::cli

extern "C" Q_DECL_EXPORT const vantrel::cli::ChartDrawing* vantrelChartDrawing() {
    return &vantrel::cli::Drawing;
}
