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

} // namespace

QChart* economyChart(const std::vector<EconomyPoint>& points, std::optional<float> average_mpg,
                     Units units, std::optional<int> year) {
    QChart* chart = emptyChart(economyAxisTitle(units) + QStringLiteral(" per fill"));
    QLineSeries* economy = lineSeries("serEconomy", QStringLiteral("Each fill"));
    economy->setPointsVisible(true);
    QList<QPointF> line;
    line.reserve(static_cast<qsizetype>(points.size()));
    double low = 0, high = 1;
    // A damaged entry can make an economy that is no finite number: it has no place on a chart.
    for (const EconomyPoint& point : points) {
        const double value = economyValue(point.economy_mpg, units);
        if (!std::isfinite(value))
            continue;
        line.append({timeOf(point.date), value});
        high = std::max(high, value);
    }
    economy->replace(line);
    chart->addSeries(economy);

    QLineSeries* average = lineSeries("serAverage", QStringLiteral("Lifetime average"));
    QDate first = year             ? QDate(*year, 1, 1)
                  : points.empty() ? QDate::currentDate()
                                   : points.front().date;
    QDate last = year ? QDate(*year, 12, 31) : points.empty() ? first : points.back().date;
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
    for (QLineSeries* series : {economy, average}) {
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
