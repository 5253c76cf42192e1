#pragma once

#include "interchange/ImportUnits.h"
#include "interchange/LogImport.h"

#include <optional>

#include <span>

namespace vantrel {

// What an imported column becomes.
enum class ColumnRole {
    Dropped,     // read by no field
    StoredText,  // a text field, as written
    StoredDate,  // Vantrel's own Date: as written when it fits, else a date made MM/DD/YY
    Date,        // the entry's date, converted to MM/DD/YY
    Number,      // a single field
    Whole,       // the 16-bit Quarts
    FuelCost,    // the cost of a fill-up: the price per gallon is the cost over the gallons
    Car,         // Fuelly's car name
    PartialFlag, // true for a partial fill-up
    FullFlag,    // false for a partial fill-up
    MissedFlag,  // true for a fill-up after one that was not logged
    Fill,        // Vantrel's own Fill: "full", "partial" or "missed"; empty is full
    Note,        // the entry's note, kept whole beside the log
    NotedText,   // a text field, as written, and the entry's note, kept whole
    Tags,        // the entry's tags, split at any of the column's separators
};

struct ImportColumn {
    const char* name;
    ColumnRole role;
    int offset = 0; // where the field sits in the entry
    int width = 0;  // of a text field
    bool optional = false;
    const char* separators = ""; // of tags
};

struct FormatColumns {
    ImportFormat format;
    std::span<const ImportColumn> columns;
    // The units the columns' names give; none when the file does not say.
    std::optional<UnitSystem> units = std::nullopt;
};

// The columns of each format, in the order of the header they are known by.
std::span<const FormatColumns> importFormats();

} // namespace vantrel
