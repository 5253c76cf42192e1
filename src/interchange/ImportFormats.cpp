#include "interchange/ImportFormats.h"

#include "records/ServiceRecord.h"

#include <array>

namespace vantrel {

namespace {

// Field offsets of the entry's 102 bytes (docs/file-format.md).
constexpr int Date = 0, Dealer = 8, Brand = 33, Gallons = 48, PricePerGallon = 52, Quarts = 56,
              PricePerQuart = 58, OilFilter = 62, FuelFilter = 66, AirFilter = 70, Lube = 74,
              Fluid = 78, Coolant = 82, Warranty = 86, NonWarranty = 90, Odometer = 94, Other = 98;

using R = ColumnRole;

constexpr ImportColumn VantrelColumns[] = {
    {"Date", R::StoredDate, Date, 8},      {"IsoDate", R::Dropped, 0, 0, true},
    {"Dealer", R::StoredText, Dealer, 25}, {"Brand", R::StoredText, Brand, 15},
    {"Gallons", R::Number, Gallons},       {"PricePerGallon", R::Number, PricePerGallon},
    {"Quarts", R::Whole, Quarts},          {"PricePerQuart", R::Number, PricePerQuart},
    {"OilFilter", R::Number, OilFilter},   {"FuelFilter", R::Number, FuelFilter},
    {"AirFilter", R::Number, AirFilter},   {"Lube", R::Number, Lube},
    {"Fluid", R::Number, Fluid},           {"Coolant", R::Number, Coolant},
    {"Warranty", R::Number, Warranty},     {"NonWarranty", R::Number, NonWarranty},
    {"Odometer", R::Number, Odometer},     {"Other", R::Number, Other},
};

constexpr ImportColumn FuellyColumns[] = {
    {"car_name", R::Car},
    {"model", R::Dropped},
    {"mpg", R::Dropped},
    {"odometer", R::Number, Odometer},
    {"miles", R::Dropped},
    {"gallons", R::Number, Gallons},
    {"price", R::Number, PricePerGallon},
    {"city_percentage", R::Dropped},
    {"fuelup_date", R::Date, Date},
    {"date_added", R::Dropped},
    {"tags", R::Dropped},
    {"notes", R::StoredText, Dealer, 25},
    {"missed_fuelup", R::Dropped},
    {"partial_fuelup", R::PartialFlag},
    {"latitude", R::Dropped},
    {"longitude", R::Dropped},
    {"brand", R::StoredText, Brand, 15},
};

constexpr ImportColumn LubeLoggerFuelColumns[] = {
    {"Date", R::Date, Date},
    {"Odometer", R::Number, Odometer},
    {"FuelConsumed", R::Number, Gallons},
    {"Cost", R::FuelCost},
    {"FuelEconomy", R::Dropped},
    {"IsFillToFull", R::FullFlag},
    {"MissedFuelUp", R::Dropped},
    {"Notes", R::StoredText, Dealer, 25},
    {"Tags", R::Dropped},
};

constexpr ImportColumn LubeLoggerServiceColumns[] = {
    {"Date", R::Date, Date},           {"Description", R::StoredText, Dealer, 25},
    {"Cost", R::Number, NonWarranty},  {"Notes", R::Dropped},
    {"Odometer", R::Number, Odometer}, {"Tags", R::Dropped},
};

constexpr std::array<FormatColumns, 4> Formats = {{
    {ImportFormat::Vantrel, VantrelColumns},
    {ImportFormat::Fuelly, FuellyColumns},
    {ImportFormat::LubeLoggerFuel, LubeLoggerFuelColumns},
    {ImportFormat::LubeLoggerService, LubeLoggerServiceColumns},
}};

// The fields are laid out by the record layer; the columns above must agree with it.
static_assert(Other + 4 == ServiceRecordLength);

} // namespace

std::span<const FormatColumns> importFormats() {
    return Formats;
}

} // namespace vantrel
