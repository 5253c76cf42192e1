/*
 * Builds a speakable description from a chart's title, the names of its series and the titles of
 * its axes. Unnamed series and untitled axes are skipped, and an empty list adds no text.
 */
#include "charts/ChartDescription.h"

#include <QAbstractAxis>
#include <QAbstractSeries>
#include <QChart>
#include <QStringList>

namespace vantrel {

QString chartDescription(const QChart& chart) {
    QStringList series;
    for (const QAbstractSeries* one : chart.series()) {
        if (!one->name().isEmpty())
            series << one->name();
    }
    QStringList axes;
    for (const QAbstractAxis* axis : chart.axes()) {
        if (!axis->titleText().isEmpty())
            axes << axis->titleText();
    }
    // The title "Costs by kind" with series Fuel and Oil and no titled axis gives "Costs by kind:
    // Fuel, Oil".
    QString description = chart.title();
    if (!series.isEmpty())
        description += QStringLiteral(": ") + series.join(QStringLiteral(", "));
    if (!axes.isEmpty())
        description += QStringLiteral("; axes ") + axes.join(QStringLiteral(", "));
    return description;
}

} // namespace vantrel
