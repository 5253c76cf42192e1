#include "charts/EconomyCharts.h"
#include "charts/GarageCharts.h"
#include "support/Contrast.h"
#include "support/Themes.h"

#include <QApplication>
#include <QLineSeries>

#include <gtest/gtest.h>

#include <memory>

namespace vantrel::test {
namespace {

// The least contrast of a line against what it is drawn over.
constexpr double LeastLineContrast = 3.0;

std::vector<EconomyPoint> points() {
    return {{QDate(2003, 1, 5), 25.0f}, {QDate(2003, 2, 10), 30.0f}};
}

// The economy chart with a vehicle compared, in `look`.
QChart* comparedChart(const ChartLook& look) {
    const ComparedLine compared{QStringLiteral("TAURUS"), QStringLiteral("CIVIC"), points()};
    return economyChart(points(), 27.0f, Units::US, 2003, &compared, look);
}

// Every chart text against every colour of the chart's background, and the lines the chart
// colours itself, the average and the compared vehicle's, in either look.
TEST(ChartLookTest, TextsAndTheChartsOwnLinesStandOutInTheLightAndTheDarkLook) {
    for (const bool dark : {false, true}) {
        const ChartLook look{dark, std::nullopt};
        const std::unique_ptr<QChart> charts[] = {
            std::unique_ptr<QChart>(comparedChart(look)),
            std::unique_ptr<QChart>(monthlyCostsChart(YearCosts{}, look)),
            std::unique_ptr<QChart>(garageCostsChart({}, look)),
        };
        for (const std::unique_ptr<QChart>& chart : charts) {
            EXPECT_EQ(chart->theme(), dark ? QChart::ChartThemeDark : QChart::ChartThemeLight);
            QChartView view(chart.get());
            ContrastCheck check;
            EXPECT_TRUE(check.failuresIn(&view).isEmpty())
                << chart->title().toStdString() << (dark ? " dark: " : " light: ")
                << check.failuresIn(&view).join(u'\n').toStdString();
            view.setChart(new QChart);
            for (QAbstractSeries* series : chart->series()) {
                if (series->objectName() == QLatin1String("serEconomy"))
                    continue; // the theme's own first colour
                const auto* line = qobject_cast<QLineSeries*>(series);
                if (!line)
                    continue;
                for (const QColor& back : coloursOf(chart->backgroundBrush()))
                    EXPECT_GE(contrastRatio(line->color(), back), LeastLineContrast)
                        << series->objectName().toStdString() << (dark ? " dark" : " light") << ": "
                        << line->color().name().toStdString() << " on "
                        << back.name().toStdString();
            }
        }
    }
}

// Files and paper are drawn light, whatever the desktop's theme.
TEST(ChartLookTest, AChartIsLightUnlessToldOnADarkDesktopToo) {
    const QPalette before = QApplication::palette();
    QApplication::setPalette(darkPalette());
    const std::unique_ptr<QChart> economy(economyChart(points(), 27.0f, Units::US, 2003));
    const std::unique_ptr<QChart> costs(monthlyCostsChart(YearCosts{}));
    QApplication::setPalette(before);
    EXPECT_EQ(economy->theme(), QChart::ChartThemeLight);
    EXPECT_EQ(costs->theme(), QChart::ChartThemeLight);
}

} // namespace
} // namespace vantrel::test
