/*
 * Lists the CSV layouts the importer recognizes: each format's header columns, in order, and what
 * each column becomes in a stored entry. Each ImportColumn gives the column name, its ColumnRole,
 * the field's offset and width in the record, whether the column may be missing, and the tag
 * separators. importFormats returns the five tables in a fixed order. layoutOf in ImportRows.cpp
 * takes the first table whose columns all fit the header, so this order settles any header that
 * two tables could fit.
 */
#include "interchange/ImportFormats.h"

#include "records/ServiceRecord.h"

#include <array>

namespace vantrel {

namespace {

using namespace serviceField;

using R = ColumnRole;

// The program's own format. Date is kept as written text of width DateWidth. IsoDate, Fill, Note
// and Tags may be absent, so headers without them still match. Tags are split only at ';'.
constexpr ImportColumn VantrelColumns[] = {
    {"Date", R::StoredDate, DateAt, DateWidth},
    {"IsoDate", R::Dropped, 0, 0, true},
    {"Dealer", R::StoredText, DealerAt, DealerWidth},
    {"Brand", R::StoredText, BrandAt, BrandWidth},
    {"Gallons", R::Number, GallonsAt},
    {"PricePerGallon", R::Number, PricePerGallonAt},
    {"Quarts", R::Whole, QuartsAt},
    {"PricePerQuart", R::Number, PricePerQuartAt},
    {"OilFilter", R::Number, OilFilterAt},
    {"FuelFilter", R::Number, FuelFilterAt},
    {"AirFilter", R::Number, AirFilterAt},
    {"Lube", R::Number, LubeAt},
    {"Fluid", R::Number, FluidAt},
    {"Coolant", R::Number, CoolantAt},
    {"Warranty", R::Number, WarrantyAt},
    {"NonWarranty", R::Number, NonWarrantyAt},
    {"Odometer", R::Number, OdometerAt},
    {"Other", R::Number, OtherAt},
    {"Fill", R::Fill, 0, 0, true},
    {"Note", R::Note, 0, 0, true},
    {"Tags", R::Tags, 0, 0, true, ";"},
};

// Its column names give US units, so this table is marked UnitSystem::Us. Tags are split at commas
// and semicolons, and notes are stored both in the dealer field and as the entry's note.
constexpr ImportColumn FuellyColumns[] = {
    {"car_name", R::Car},
    {"model", R::Dropped},
    {"mpg", R::Dropped},
    {"odometer", R::Number, OdometerAt},
    {"miles", R::Dropped},
    {"gallons", R::Number, GallonsAt},
    {"price", R::Number, PricePerGallonAt},
    {"city_percentage", R::Dropped},
    {"fuelup_date", R::Date, DateAt},
    {"date_added", R::Dropped},
    {"tags", R::Tags, 0, 0, false, ",;"},
    {"notes", R::NotedText, DealerAt, DealerWidth},
    {"missed_fuelup", R::MissedFlag},
    {"partial_fuelup", R::PartialFlag},
    {"latitude", R::Dropped},
    {"longitude", R::Dropped},
    {"brand", R::StoredText, BrandAt, BrandWidth},
};

// Fuelly's export for a metric account, as a user pasted it in hargata/lubelog#2: the same columns
// with l/100km, km and litres in place of mpg, miles and gallons, the price per litre.
constexpr ImportColumn FuellyMetricColumns[] = {
    {"car_name", R::Car},
    {"model", R::Dropped},
    {"l/100km", R::Dropped},
    {"odometer", R::Number, OdometerAt},
    {"km", R::Dropped},
    {"litres", R::Number, GallonsAt},
    {"price", R::Number, PricePerGallonAt},
    {"city_percentage", R::Dropped},
    {"fuelup_date", R::Date, DateAt},
    {"date_added", R::Dropped},
    {"tags", R::Tags, 0, 0, false, ",;"},
    {"notes", R::NotedText, DealerAt, DealerWidth},
    {"missed_fuelup", R::MissedFlag},
    {"partial_fuelup", R::PartialFlag},
    {"latitude", R::Dropped},
    {"longitude", R::Dropped},
    {"brand", R::StoredText, BrandAt, BrandWidth},
};

// LubeLogger's exports before February 2024 lack IsFillToFull, MissedFuelUp, Notes and Tags
// (GasRecordExportModel and ServiceRecordExportModel in hargata/lubelog's Models/ImportModel.cs of
// then): they are optional.
constexpr ImportColumn LubeLoggerFuelColumns[] = {
    {"Date", R::Date, DateAt},
    {"Odometer", R::Number, OdometerAt},
    {"FuelConsumed", R::Number, GallonsAt},
    {"Cost", R::FuelCost},
    {"FuelEconomy", R::Dropped},
    {"IsFillToFull", R::FullFlag, 0, 0, true},
    {"MissedFuelUp", R::MissedFlag, 0, 0, true},
    {"Notes", R::NotedText, DealerAt, DealerWidth, true},
    {"Tags", R::Tags, 0, 0, true, " ;"},
};

// Told apart from the fuel table by Description, which the fuel table lacks, and FuelConsumed,
// which this one lacks. Cost here is stored whole in the non-warranty field instead of being
// divided over gallons, and Notes becomes only a note.
constexpr ImportColumn LubeLoggerServiceColumns[] = {
    {"Date", R::Date, DateAt},           {"Description", R::StoredText, DealerAt, DealerWidth},
    {"Cost", R::Number, NonWarrantyAt},  {"Notes", R::Note},
    {"Odometer", R::Number, OdometerAt}, {"Tags", R::Tags, 0, 0, true, " ;"},
};

// Only the first three tables name their units; the last two leave them empty, so their units are
// decided elsewhere. The US and metric tables differ in three required names, and the US table is
// tried first.
constexpr std::array<FormatColumns, 5> Formats = {{
    {ImportFormat::Vantrel, VantrelColumns, UnitSystem::Us},
    {ImportFormat::Fuelly, FuellyColumns, UnitSystem::Us},
    {ImportFormat::Fuelly, FuellyMetricColumns, UnitSystem::Metric},
    {ImportFormat::LubeLoggerFuel, LubeLoggerFuelColumns},
    {ImportFormat::LubeLoggerService, LubeLoggerServiceColumns},
}};

// The fields are laid out by the record layer; the columns above must agree with it.
static_assert(OtherAt + 4 == ServiceRecordLength);

} // namespace

// Returns a view over Formats, which has static storage, so ImportLayout can keep pointers into
// the tables for as long as the program runs.
std::span<const FormatColumns> importFormats() {
    return Formats;
}

} // namespace vantrel
