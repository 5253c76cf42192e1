#include "charts/EconomyCharts.h"

#include <QCategoryAxis>
#include <QChart>
#include <QDateTime>

#include <gtest/gtest.h>

#include <memory>

namespace vantrel::test {
namespace {

QDate dateOf(qreal time) {
    return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(time)).date();
}

qreal timeOf(QDate date) {
    return static_cast<qreal>(date.startOfDay().toMSecsSinceEpoch());
}

struct Labels {
    QStringList texts;
    QList<QDate> dates;
};

// The labels of the chart's date axis and the days they stand on.
Labels dateLabels(const QChart& chart) {
    auto* axis = qobject_cast<QCategoryAxis*>(chart.axes(Qt::Horizontal).value(0));
    EXPECT_NE(axis, nullptr) << "the dates have an axis labelled at chosen days";
    if (!axis)
        return {};
    EXPECT_EQ(axis->labelsPosition(), QCategoryAxis::AxisLabelsPositionOnValue)
        << "each label stands on its day, not between two";
    Labels labels;
    for (const QString& label : axis->categoriesLabels()) {
        labels.texts << label;
        labels.dates << dateOf(axis->endValue(label));
        EXPECT_EQ(axis->endValue(label), timeOf(labels.dates.back())) << "at the start of the day";
    }
    return labels;
}

// A chosen year has a label on the first day of each of its twelve months, where its line's
// points of that day stand.
TEST(EconomyChartDates, AYearHasALabelOnTheFirstDayOfEachMonth) {
    for (const int year : {1998, 2000, 2026}) {
        SCOPED_TRACE(year);
        const std::vector<EconomyPoint> points{{QDate(year, 2, 1), 25}, {QDate(year, 9, 1), 30}};
        const std::unique_ptr<QChart> chart(economyChart(points, 27.0f, Units::US, year, nullptr));
        const Labels labels = dateLabels(*chart);
        QStringList months;
        QList<QDate> firsts;
        for (int month = 1; month <= 12; ++month) {
            months << QDate(year, month, 1).toString(QStringLiteral("MMM"));
            firsts << QDate(year, month, 1);
        }
        EXPECT_EQ(labels.texts, months);
        EXPECT_EQ(labels.dates, firsts);
        const auto* axis = qobject_cast<QCategoryAxis*>(chart->axes(Qt::Horizontal).value(0));
        ASSERT_NE(axis, nullptr);
        EXPECT_EQ(dateOf(axis->min()), QDate(year, 1, 1));
        EXPECT_EQ(dateOf(axis->max()), QDate(year, 12, 31));
    }
}

// Without a year, the labels stand on firsts of months within the dates of the points, every
// month or every few months, never more than a dozen; a span within one month is labelled on its
// first day.
TEST(EconomyChartDates, AllYearsHaveTheirLabelsOnFirstsOfMonths) {
    struct Case {
        const char* what;
        QDate first, last;
        QStringList texts; // empty: only counted and checked to be firsts of months
    };
    const Case cases[] = {
        {"a season", QDate(2003, 3, 5), QDate(2003, 6, 1), {"Apr 03", "May 03", "Jun 03"}},
        {"from a first", QDate(2003, 3, 1), QDate(2003, 5, 20), {"Mar 03", "Apr 03", "May 03"}},
        {"two years", QDate(2001, 12, 20), QDate(2003, 12, 2), {}},
        {"ten years", QDate(1995, 1, 10), QDate(2004, 12, 20), {}},
        {"within a month", QDate(2003, 3, 5), QDate(2003, 3, 20), {"5 Mar 03"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<EconomyPoint> points{{c.first, 25}, {c.last, 30}};
        const std::unique_ptr<QChart> chart(
            economyChart(points, std::nullopt, Units::Metric, std::nullopt, nullptr));
        const Labels labels = dateLabels(*chart);
        ASSERT_FALSE(labels.dates.isEmpty());
        EXPECT_LE(labels.dates.size(), 12);
        if (!c.texts.isEmpty()) {
            EXPECT_EQ(labels.texts, c.texts);
        }
        if (c.first.month() == c.last.month() && c.first.year() == c.last.year())
            continue;
        const auto monthsFrom = [](QDate a, QDate b) {
            return (b.year() - a.year()) * 12 + b.month() - a.month();
        };
        const int step = labels.dates.size() > 1 ? monthsFrom(labels.dates[0], labels.dates[1]) : 1;
        EXPECT_LT(labels.dates.front().addMonths(-step), c.first) << "from the span's start";
        EXPECT_EQ((labels.dates.front().month() - 1) % std::min(step, 12), 0)
            << "counted from January";
        EXPECT_GT(labels.dates.back().addMonths(step), c.last) << "to its last";
        for (qsizetype i = 0; i < labels.dates.size(); ++i) {
            const QDate date = labels.dates[i];
            EXPECT_EQ(date.day(), 1) << labels.texts[i].toStdString();
            EXPECT_GE(date, c.first);
            EXPECT_LE(date, c.last);
            EXPECT_EQ(labels.texts[i], date.toString(QStringLiteral("MMM yy")));
            if (i > 0) {
                EXPECT_EQ(labels.dates[i - 1].addMonths(step), date) << "every so many months";
            }
        }
    }
}

} // namespace
} // namespace vantrel::test
