#include "charts/EconomyCharts.h"

#include "charts/CostAxis.h"
#include "charts/WholeLabels.h"
#include "trends/TrendText.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QDateTime>
#include <QLegend>
#include <QLineSeries>
#include <QLocale>
#include <QStackedBarSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace vantrel {

namespace {

// The most month labels a date axis carries.
constexpr int MostMonthLabels = 12;

// The lines the chart colours itself, in colours that stand out from the background of the
// light theme and of the dark one: the lifetime average, and the other vehicle's line in a colour
// none of the chart's own lines takes.
struct LineColours {
    QColor average;
    QColor compared;
};
const LineColours LightLines{Qt::black, QColor(0xD0, 0x40, 0x10)};
const LineColours DarkLines{QColor(0xE0, 0xE0, 0xE0), QColor(0xF0, 0x80, 0x50)};

qreal timeOf(const QDate& date) {
    return static_cast<qreal>(date.startOfDay().toMSecsSinceEpoch());
}

QChart* emptyChart(const QString& title, const ChartLook& look) {
    QChart* chart = newChart(look);
    chart->setTitle(title);
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->setMargins(QMargins(4, 4, 4, 4));
    return chart;
}

QLineSeries* lineSeries(const char* name, const QString& title) {
    auto* series = new QLineSeries;
    series->setObjectName(QString::fromLatin1(name));
    series->setName(title);
    return series;
}

QChart* costsChart(const QStringList& categories, const std::vector<KindCosts>& bars,
                   const ChartLook& look) {
    QChart* chart = emptyChart(QStringLiteral("Costs by kind"), look);
    auto* stacks = new QStackedBarSeries;
    stacks->setObjectName(QStringLiteral("serCosts"));
    float highest = 0;
    for (const KindCosts& bar : bars) {
        if (std::isfinite(totalOf(bar)))
            highest = std::max(highest, totalOf(bar));
    }
    for (int kind = 0; kind < CostKindCount; ++kind) {
        auto* set = new QBarSet(costKindName(CostKind(kind)));
        for (const KindCosts& bar : bars)
            set->append(std::isfinite(bar[kind]) ? bar[kind] : 0.0);
        stacks->append(set);
    }
    chart->addSeries(stacks);
    auto* months = new QBarCategoryAxis;
    months->append(categories);
    chart->addAxis(months, Qt::AlignBottom);
    stacks->attachAxis(months);
    attachCostAxis(chart, stacks, highest);
    setChartFonts(*chart, look);
    QFont small = months->labelsFont();
    small.setPointSizeF(small.pointSizeF() * 0.8);
    months->setLabelsFont(small);
    keepLabelsWhole(chart, months);
    return chart;
}

// The costs chart of one bar named `single`.
QChart* singleCostsChart(const QString& single, const KindCosts& costs, const ChartLook& look) {
    return costsChart({single}, {costs}, look);
}

// The chart points of an economy line in `units`, raising `high` to the highest of them. A
// damaged entry can make an economy that is no finite number: it has no place on a chart.
QList<QPointF> economyLine(const std::vector<EconomyPoint>& points, Units units, double& high) {
    QList<QPointF> line;
    line.reserve(static_cast<qsizetype>(points.size()));
    for (const EconomyPoint& point : points) {
        const double value = economyValue(point.economy_mpg, units);
        if (!std::isfinite(value))
            continue;
        line.append({timeOf(point.date), value});
        high = std::max(high, value);
    }
    return line;
}

// The first and the last date of two lines of points in date order, or today for none.
QDate firstDate(const std::vector<EconomyPoint>& a, const std::vector<EconomyPoint>& b) {
    if (a.empty() || b.empty())
        return a.empty() ? (b.empty() ? QDate::currentDate() : b.front().date) : a.front().date;
    return std::min(a.front().date, b.front().date);
}

QDate lastDate(const std::vector<EconomyPoint>& a, const std::vector<EconomyPoint>& b,
               QDate first) {
    if (a.empty() || b.empty())
        return a.empty() ? (b.empty() ? first : b.back().date) : a.back().date;
    return std::max(a.back().date, b.back().date);
}

// A date axis from `first` to `last` with a label on the first day of each month in between: of
// every month for a year ("Jan"), of every so many months for a longer span ("Jan 98", "Apr 98",
// counted from January), no more than a dozen. A span with no first of a month in it has its
// first day as the one label.
QCategoryAxis* monthAxis(QDate first, QDate last, bool oneYear) {
    auto* axis = new QCategoryAxis;
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    axis->setStartValue(timeOf(first));
    axis->setRange(timeOf(first), timeOf(last));
    QDate month(first.year(), first.month(), 1);
    if (month < first)
        month = month.addMonths(1);
    const int months = (last.year() - month.year()) * 12 + last.month() - month.month() + 1;
    int step = 1;
    for (const int every : {1, 2, 3, 4, 6, 12}) {
        step = every;
        if (months <= every * MostMonthLabels)
            break;
    }
    if (months > step * MostMonthLabels)
        step = 12 * ((months + 12 * MostMonthLabels - 1) / (12 * MostMonthLabels));
    while ((month.month() - 1) % std::min(step, 12) != 0 && month <= last)
        month = month.addMonths(1);
    const QString format = oneYear ? QStringLiteral("MMM") : QStringLiteral("MMM yy");
    if (month > last)
        axis->append(first.toString(QStringLiteral("d MMM yy")), timeOf(first));
    for (; month <= last; month = month.addMonths(step))
        axis->append(month.toString(format), timeOf(month));
    return axis;
}

} // namespace

QChart* economyChart(const std::vector<EconomyPoint>& points, std::optional<float> average_mpg,
                     Units units, std::optional<int> year, const ComparedLine* compared,
                     const ChartLook& look) {
    const LineColours& colours = look.dark ? DarkLines : LightLines;
    QChart* chart = emptyChart(economyAxisTitle(units) + QStringLiteral(" per fill"), look);
    QLineSeries* economy =
        lineSeries("serEconomy", compared ? compared->shown : QStringLiteral("Each fill"));
    economy->setPointsVisible(true);
    double low = 0, high = 1;
    economy->replace(economyLine(points, units, high));
    chart->addSeries(economy);

    QLineSeries* average =
        lineSeries("serAverage", compared ? compared->shown + QStringLiteral(" lifetime average")
                                          : QStringLiteral("Lifetime average"));
    const std::vector<EconomyPoint> none;
    const std::vector<EconomyPoint>& others = compared ? compared->points : none;
    QDate first = year ? QDate(*year, 1, 1) : firstDate(points, others);
    QDate last = year ? QDate(*year, 12, 31) : lastDate(points, others, first);
    if (first == last) {
        first = first.addDays(-1);
        last = last.addDays(1);
    }
    if (average_mpg && std::isfinite(economyValue(*average_mpg, units))) {
        const double value = economyValue(*average_mpg, units);
        average->append(timeOf(first), value);
        average->append(timeOf(last), value);
        high = std::max(high, value);
    }
    QPen dashed = average->pen();
    dashed.setColor(colours.average);
    dashed.setStyle(Qt::DashLine);
    dashed.setWidth(2);
    average->setPen(dashed);
    chart->addSeries(average);

    QList<QLineSeries*> lines{economy, average};
    if (compared) {
        QLineSeries* other = lineSeries("serCompared", compared->other);
        other->setPointsVisible(true);
        other->replace(economyLine(others, units, high));
        chart->addSeries(other);
        other->setColor(colours.compared);
        lines.append(other);
    }

    QCategoryAxis* dates = monthAxis(first, last, year.has_value());
    chart->addAxis(dates, Qt::AlignBottom);
    auto* values = new QValueAxis;
    values->setTitleText(economyUnitName(units));
    values->setRange(low, high * 1.1);
    values->applyNiceNumbers();
    values->setLabelFormat(QStringLiteral("%.0f"));
    chart->addAxis(values, Qt::AlignLeft);
    for (QLineSeries* series : lines) {
        series->attachAxis(dates);
        series->attachAxis(values);
    }
    setChartFonts(*chart, look);
    // A month's short name is drawn whole: cut, "May" would read "M...".
    keepLabelsWhole(chart, dates);
    return chart;
}

QChart* monthlyCostsChart(const YearCosts& year, const ChartLook& look) {
    QStringList months;
    const QLocale english(QLocale::English);
    for (int month = 1; month <= 12; ++month)
        months << english.monthName(month, QLocale::ShortFormat);
    return costsChart(months, {year.months.begin(), year.months.end()}, look);
}

QChart* costsChartOf(const PeriodCosts& costs, std::optional<int> year, bool anyChoice,
                     const ChartLook& look) {
    if (!anyChoice)
        return monthlyCostsChart(YearCosts{}, look);
    if (year)
        return monthlyCostsChart(*costs.yearOf(*year), look);
    return singleCostsChart(QStringLiteral("Undated"), costs.undated, look);
}

} // namespace vantrel
