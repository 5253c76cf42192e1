#include "cli/Context.h"
#include "cli/Folder.h"
#include "cli/LogTrends.h"

#include "charts/ChartFile.h"
#include "charts/EconomyCharts.h"
#include "records/OutputFile.h"
#include "trends/YearView.h"

#include <QChart>

#include <memory>

namespace vantrel::cli {

namespace {

// Why the options do not make a chart, or nothing when they do.
std::optional<QString> misfit(const Invocation& invocation) {
    if (invocation.economy && invocation.costs)
        return QStringLiteral("--economy and --costs exclude each other.");
    if (!invocation.economy && !invocation.costs)
        return QStringLiteral("chart needs --economy or --costs.");
    if (invocation.output.isEmpty())
        return QStringLiteral("chart needs -o FILE.");
    if (!chartFormatOf(invocation.output))
        return QStringLiteral("chart draws into .svg, .png or .pdf files, not \"%1\".")
            .arg(invocation.output);
    return std::nullopt;
}

void nameTheYear(QChart& chart, std::optional<int> year) {
    if (year)
        chart.setTitle(chart.title() + QStringLiteral(", ") + QString::number(*year));
}

// The economy of the fills of the year, or of every fill, with the lifetime average.
QChart* economyChartForFile(const EconomySeries& series, Units units, std::optional<int> year) {
    const auto points =
        economyPoints(series, fillsIn(series, year), std::size_t(ChartFileSize.width()));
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

} // namespace

int chartCommand(const Context& context) {
    const Invocation& invocation = context.invocation;
    if (const auto why = misfit(invocation))
        return context.fail(*why + QStringLiteral(" (see vantrel-cli --help)"), ExitUsage);
    const FolderNames names;
    const auto name = context.vehicleNamed(names, invocation.arguments.at(0));
    if (!name)
        return ExitFailure;
    const Trends trends = readLogTrends(context, names, *name);
    if (!trends.status.ok())
        return context.fail(trends.status.error, ExitFailure);
    if (!canDrawCharts())
        return context.fail(QStringLiteral("Charts can be drawn only by vantrel-cli itself."),
                            ExitFailure);
    const std::unique_ptr<QChart> chart(
        invocation.economy ? economyChartForFile(trends.economy, invocation.units, invocation.year)
                           : costsChartForFile(trends.costs, invocation.year));
    const ChartFormat format = *chartFormatOf(invocation.output);
    const FileStatus status =
        writeOutputFile(context.givenPath(invocation.output),
                        [&](QIODevice& file) { return drawChartFile(*chart, format, file); });
    return status.ok() ? ExitOk : context.fail(status.error, ExitFailure);
}

} // namespace vantrel::cli
