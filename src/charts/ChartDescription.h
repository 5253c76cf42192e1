#pragma once

#include <QString>

QT_BEGIN_NAMESPACE
class QChart;
QT_END_NAMESPACE

namespace vantrel {

// What `chart` shows, in words a screen reader can speak: its title, its series and its axes,
// "Cost by month: Fuel, Oil; axes Cost ($)".
QString chartDescription(const QChart& chart);

} // namespace vantrel
