/*
 * Names the unit systems for the command line and for messages, and converts a figure read in a
 * unit system into the US gallons and miles that an entry's fields hold. Only the odometer,
 * gallons and price-per-gallon fields change with the units.
 */
#include "interchange/ImportUnits.h"

#include "records/ServiceRecord.h"
#include "trends/Units.h"

namespace vantrel {

namespace {

// Litres in one volume unit of `units`.
double litresPerVolume(UnitSystem units) {
    switch (units) {
    case UnitSystem::Us:
        return LitresPerUsGallon;
    case UnitSystem::Metric:
    case UnitSystem::MilesAndLitres:
        return 1.0;
    case UnitSystem::Uk:
        return LitresPerImperialGallon;
    }
    // Reached only for a value outside the enum's four members, which is then treated as US
    // gallons.
    return LitresPerUsGallon;
}

} // namespace

QString unitSystemName(UnitSystem units) {
    switch (units) {
    case UnitSystem::Us:
        return QStringLiteral("us");
    case UnitSystem::Metric:
        return QStringLiteral("metric");
    case UnitSystem::Uk:
        return QStringLiteral("uk");
    case UnitSystem::MilesAndLitres:
        return QStringLiteral("miles-litres");
    }
    // An empty name for a value outside the four members, which unitSystemNamed can never match.
    return {};
}

std::optional<UnitSystem> unitSystemNamed(QStringView name) {
    // Matching ignores case, so "Metric" and "MILES-LITRES" are both accepted.
    for (const UnitSystem units :
         {UnitSystem::Us, UnitSystem::Metric, UnitSystem::Uk, UnitSystem::MilesAndLitres}) {
        if (name.compare(unitSystemName(units), Qt::CaseInsensitive) == 0)
            return units;
    }
    return std::nullopt;
}

QString unitSystemWords(UnitSystem units) {
    switch (units) {
    case UnitSystem::Us:
        return QStringLiteral("US gallons and miles");
    case UnitSystem::Metric:
        return QStringLiteral("litres and kilometres");
    case UnitSystem::Uk:
        return QStringLiteral("imperial gallons and miles");
    case UnitSystem::MilesAndLitres:
        return QStringLiteral("litres and miles");
    }
    return {};
}

double inStoredUnits(double value, UnitSystem units, int offset) {
    // US figures are already in stored units for every field.
    if (units == UnitSystem::Us)
        return value;
    switch (offset) {
    case serviceField::OdometerAt:
        // Only metric gives kilometres. The UK and miles-and-litres systems already count miles.
        return units == UnitSystem::Metric ? value / KilometresPerMile : value;
    case serviceField::GallonsAt:
        // For example, 10 litres becomes 10 / 3.785411784 ≈ 2.642 US gallons, and 10 imperial
        // gallons becomes 10 × 4.54609 / 3.785411784 ≈ 12.009.
        return value * litresPerVolume(units) / LitresPerUsGallon;
    case serviceField::PricePerGallonAt:
        // A price per volume unit scales the other way: 1.50 per litre is 1.50 × 3.785411784 ≈
        // 5.678 per US gallon.
        return value * LitresPerUsGallon / litresPerVolume(units);
    default:
        return value;
    }
}

} // namespace vantrel
