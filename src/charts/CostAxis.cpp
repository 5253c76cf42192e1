/*
 * Makes the shared money axis from zero to 5 % above the highest cost, widened by
 * applyNiceNumbers: 200 sets 210 first.
 */
#include "charts/CostAxis.h"

#include <QAbstractBarSeries>
#include <QChart>
#include <QValueAxis>

namespace vantrel {

void attachCostAxis(QChart* chart, QAbstractBarSeries* bars, double highest) {
    auto* money = new QValueAxis;
    money->setTitleText(QStringLiteral("Cost ($)"));
    money->setLabelFormat(QStringLiteral("%.0f"));
    // A highest of zero, below zero or NaN gives 0 to 1.
    money->setRange(0, highest > 0 ? highest * 1.05 : 1);
    money->applyNiceNumbers();
    chart->addAxis(money, Qt::AlignLeft);
    bars->attachAxis(money);
}

} // namespace vantrel
