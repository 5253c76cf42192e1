#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

namespace vantrel {

// The cells of the trackers whose files say how they write dates, numbers and units: Fuelio,
// Drivvo and Spritmonitor. Each reader gives the value, or nothing and the reason in `reason`,
// worded to follow "column NAME: ", as the readers of CellValues.h do.

// How a file writes its dates: YYYY-MM-DD or DD.MM.YYYY, either with a time after it or not.
enum class DateForm { YearMonthDay, DayMonthYear };

// The 8 characters MM/DD/YY of a date written in `form`; readDateCell's checks of the day and
// the year hold.
std::optional<QByteArray> readDateIn(QByteArrayView cell, DateForm form, QString& reason);

// How a file writes the decimal mark of its numbers: a point, or either a point or a comma for a
// file that groups no digits.
enum class TrackerDecimal { Point, PointOrComma };

enum class Distance { Miles, Kilometres };
enum class Volume { UsGallons, Litres, ImperialGallons };

// What a number cell gives: a distance, a volume, a price per volume, or money as it is.
enum class Figure { Distance, Volume, PricePerVolume, Money };

// The units and the decimal mark of a file.
struct FileUnits {
    Distance distance = Distance::Miles;
    Volume volume = Volume::UsGallons;
    TrackerDecimal decimal = TrackerDecimal::Point;
    // Whether figures are converted to miles and US gallons.
    bool converts() const { return distance != Distance::Miles || volume != Volume::UsGallons; }
};

// A number cell read as readConvertedCell reads it, the decimal mark as `units` has it, in
// miles, US gallons or per US gallon: converted in double precision with the exact factors
// (1.609344 km to the mile, 3.785411784 litres and 4.54609 litres to the US and the imperial
// gallon) and rounded once to the single the field holds.
std::optional<float> readFigure(QByteArrayView cell, Figure figure, const FileUnits& units,
                                QString& reason);

// The days since 1 January 1970 of a date stored MM/DD/YY (the years two digits stand for
// being 1970 to 2069), to put entries in date order.
int dayNumberOf(const char* storedDate);

} // namespace vantrel
