#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace vantrel {

// The units of another tracker's file. The log holds US gallons and miles; a figure in other units
// is converted with the exact factors (a US gallon is 3.785411784 litres, an imperial gallon
// 4.54609 litres, a mile 1.609344 km) in double precision and rounded once to its field.
enum class UnitSystem {
    Us,     // US gallons and miles
    Metric, // litres and kilometres
    Uk,     // imperial gallons and miles
    // litres and miles: what LubeLogger keeps for a person who asks for UK miles per gallon
    MilesAndLitres,
};

// "us", "metric" and "uk", the names the command line uses.
QString unitSystemName(UnitSystem units);
std::optional<UnitSystem> unitSystemNamed(QStringView name);

// "US gallons and miles", "litres and kilometres", "imperial gallons and miles".
QString unitSystemWords(UnitSystem units);

// A figure given in `units` for the field at `offset` of an entry, in the units the field holds:
// the odometer in miles, the gallons in US gallons, the price per gallon per US gallon; the other
// fields (costs and totals) are kept as they are.
double inStoredUnits(double value, UnitSystem units, int offset);

} // namespace vantrel
