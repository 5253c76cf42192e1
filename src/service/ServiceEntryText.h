#pragma once

#include "records/ServiceRecord.h"

#include <QString>

#include <array>
#include <cstddef>
#include <optional>

namespace vantrel {

// The 17 boxes of a service entry, in tab order.
enum class EntryBox {
    Date,
    Dealer,
    Brand,
    Gallons,
    PricePerGallon,
    Quarts,
    PricePerQuart,
    Lube,
    Fluid,
    Coolant,
    Warranty,
    NonWarranty,
    Other,
    OilFilter,
    FuelFilter,
    AirFilter,
    Odometer,
};

inline constexpr std::size_t EntryBoxCount = 17;

// The texts of the 17 boxes, indexed by EntryBox.
using EntryTexts = std::array<QString, EntryBoxCount>;

// The text box of each box ("txtDate", ...), and the name the person knows it by ("Date",
// "Price / Gallon", ...).
const char* entryBoxName(EntryBox box);
QString entryBoxTitle(EntryBox box);

// What a new entry starts with: empty texts, "0" in every number box.
EntryTexts clearedEntryTexts();

// What a stored entry shows: the texts as stored, gallons and odometer in the general number
// form, quarts as a whole number, money as "$ " and two decimals.
EntryTexts shownEntryTexts(const ServiceRecord& entry);

// The entry the boxes hold, or the first box (in the order the fields are stored) whose text is
// no number or too large for its field. Texts are taken as typed (a record cuts them to their
// field's width); gallons and the
// odometer are taken as read, quarts as a whole number, money rounded to two decimals.
struct StoredEntry {
    ServiceRecord entry;
    std::optional<EntryBox> notANumber;
};
StoredEntry storedEntry(const EntryTexts& texts);

} // namespace vantrel
