/*
 * Maps units to and from their stored names; any other name gives no units.
 */
#include "trends/Units.h"

namespace vantrel {

QString unitsName(Units units) {
    return units == Units::Metric ? QStringLiteral("metric") : QStringLiteral("us");
}

std::optional<Units> unitsNamed(QStringView name) {
    if (name == u"us")
        return Units::US;
    if (name == u"metric")
        return Units::Metric;
    return std::nullopt;
}

} // namespace vantrel
