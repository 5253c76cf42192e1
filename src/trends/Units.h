#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace vantrel {

// The units figures are shown in. The files always hold US units: miles and US gallons.
enum class Units { US, Metric };

inline constexpr double KilometresPerMile = 1.609344;
inline constexpr double LitresPerUsGallon = 3.785411784;
inline constexpr double LitresPerImperialGallon = 4.54609;

constexpr double kilometresOf(double miles) {
    return miles * KilometresPerMile;
}

constexpr double litresOf(double gallons) {
    return gallons * LitresPerUsGallon;
}

// Miles per gallon as litres per 100 km; 0 MPG has no such figure and gives infinity.
constexpr double litresPer100KmOf(double mpg) {
    return 100.0 * LitresPerUsGallon / (KilometresPerMile * mpg);
}

constexpr double kilometresPerLitreOf(double mpg) {
    return mpg * KilometresPerMile / LitresPerUsGallon;
}

// A cost per mile as a cost per kilometre.
constexpr double perKilometreOf(double perMile) {
    return perMile / KilometresPerMile;
}

// "us" and "metric", the names the setting and the command line use.
QString unitsName(Units units);
std::optional<Units> unitsNamed(QStringView name);

} // namespace vantrel
