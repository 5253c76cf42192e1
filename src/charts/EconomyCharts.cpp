#include "charts/EconomyCharts.h"

#include "trends/TrendText.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QLegend>
#include <QLineSeries>
#include <QLocale>
#include <QStackedBarSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace vantrel {

namespace {

// The other vehicle's line, in a colour none of the chart's own lines takes.
const QColor ComparedColour(0xD0, 0x40, 0x10);

qreal timeOf(const QDate& date) {
    return static_cast<qreal>(date.startOfDay().toMSecsSinceEpoch());
}

// The chart's texts without ligatures, so that a printed "fill" is found as the word it is.
QFont plain(QFont font) {
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

void plainTexts(QChart* chart) {
    chart->setTitleFont(plain(chart->titleFont()));
    chart->legend()->setFont(plain(chart->legend()->font()));
    for (QAbstractAxis* axis : chart->axes()) {
        axis->setLabelsFont(plain(axis->labelsFont()));
        axis->setTitleFont(plain(axis->titleFont()));
    }
}

QChart* emptyChart(const QString& title) {
    auto* chart = new QChart;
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

QChart* costsChart(const QStringList& categories, const std::vector<KindCosts>& bars) {
    QChart* chart = emptyChart(QStringLiteral("Costs by kind"));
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
    QFont small = months->labelsFont();
    small.setPointSizeF(small.pointSizeF() * 0.8);
    months->setLabelsFont(small);
    chart->addAxis(months, Qt::AlignBottom);
    stacks->attachAxis(months);
    auto* money = new QValueAxis;
    money->setTitleText(QStringLiteral("Cost ($)"));
    money->setLabelFormat(QStringLiteral("%.0f"));
    money->setRange(0, highest > 0 ? highest * 1.05 : 1);
    money->applyNiceNumbers();
    chart->addAxis(money, Qt::AlignLeft);
    stacks->attachAxis(money);
    plainTexts(chart);
    return chart;
}

// The costs chart of one bar named `single`.
QChart* singleCostsChart(const QString& single, const KindCosts& costs) {
    return costsChart({single}, {costs});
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

} // namespace

QChart* economyChart(const std::vector<EconomyPoint>& points, std::optional<float> average_mpg,
                     Units units, std::optional<int> year, const ComparedLine* compared) {
    QChart* chart = emptyChart(economyAxisTitle(units) + QStringLiteral(" per fill"));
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
        other->setColor(ComparedColour);
        lines.append(other);
    }

    auto* dates = new QDateTimeAxis;
    dates->setFormat(year ? QStringLiteral("MMM") : QStringLiteral("MMM yy"));
    dates->setRange(first.startOfDay(), last.startOfDay());
    dates->setTickCount(year ? 7 : 5);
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
    plainTexts(chart);
    return chart;
}

QChart* monthlyCostsChart(const YearCosts& year) {
    QStringList months;
    const QLocale english(QLocale::English);
    for (int month = 1; month <= 12; ++month)
        months << english.monthName(month, QLocale::ShortFormat);
    return costsChart(months, {year.months.begin(), year.months.end()});
}

QChart* costsChartOf(const PeriodCosts& costs, std::optional<int> year, bool anyChoice) {
    if (!anyChoice)
        return monthlyCostsChart(YearCosts{});
    if (year)
        return monthlyCostsChart(*costs.yearOf(*year));
    return singleCostsChart(QStringLiteral("Undated"), costs.undated);
}

} // namespace vantrel
