/*
 * On every change of the plot area, decides whether the labels of a category axis lie flat or
 * stand upright. It compares the widest label plus one space with the smallest gap between two
 * labels, measured as a share of the plot's width. Truncation is turned off once, up front, so the
 * chosen angle alone keeps the labels whole.
 */
#include "charts/WholeLabels.h"

#include <QBarCategoryAxis>
#include <QCategoryAxis>
#include <QChart>
#include <QFontMetricsF>

#include <algorithm>
#include <limits>

namespace vantrel {

namespace {

// The least room, in the share of the axis's length, between two labels of `axis`.
double leastShareBetweenLabels(QAbstractAxis* axis) {
    // Bar categories are evenly spaced: 4 categories give each label 1/4 of the width. An empty
    // axis gets the whole width.
    if (auto* bars = qobject_cast<QBarCategoryAxis*>(axis))
        return bars->count() > 0 ? 1.0 / bars->count() : 1.0;
    auto* categories = qobject_cast<QCategoryAxis*>(axis);
    if (categories == nullptr || categories->count() < 2)
        return 1.0;
    const double span = categories->max() - categories->min();
    // A zero or negative span would divide by zero or give a negative share, so the whole width is
    // assumed instead.
    if (span <= 0)
        return 1.0;
    const QStringList labels = categories->categoriesLabels();
    double least = std::numeric_limits<double>::max();
    // With at least two labels the loop runs at least once, replacing the max-double start. For
    // min 0, max 12 and end values 3, 6 and 12, the gaps are 3 and 6, so the share is 3 / 12 =
    // 0.25.
    for (qsizetype i = 1; i < labels.size(); ++i)
        least =
            std::min(least, categories->endValue(labels[i]) - categories->endValue(labels[i - 1]));
    return least / span;
}

QStringList labelsOf(QAbstractAxis* axis) {
    if (auto* bars = qobject_cast<QBarCategoryAxis*>(axis))
        return bars->categories();
    if (auto* categories = qobject_cast<QCategoryAxis*>(axis))
        return categories->categoriesLabels();
    return {};
}

} // namespace

void keepLabelsWhole(QChart* chart, QAbstractAxis* axis) {
    axis->setTruncateLabels(false);
    // Using the axis as the context object ends the connection when the axis is destroyed, so the
    // lambda never touches a deleted axis.
    QObject::connect(chart, &QChart::plotAreaChanged, axis, [axis](const QRectF& plot) {
        const QFontMetricsF metrics(axis->labelsFont());
        double widest = 0;
        for (const QString& label : labelsOf(axis))
            widest = std::max(widest, metrics.horizontalAdvance(label));
        // A gap of a space's width keeps two labels from reading as one ("FebMar").
        const double needed = widest + metrics.horizontalAdvance(QLatin1Char(' '));
        // For example, a plot 400 wide with 8 bar categories leaves 50 per label. A widest label
        // of 46 plus a space of 4 needs exactly 50 and stays flat, because the test is strictly
        // greater; a label of 47 turns the labels upright.
        axis->setLabelsAngle(needed > plot.width() * leastShareBetweenLabels(axis) ? -90 : 0);
    });
}

} // namespace vantrel
