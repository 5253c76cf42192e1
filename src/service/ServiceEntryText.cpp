/*
 * Pairs each entry box with its text-box name, its title, its kind and the ServiceRecord member it
 * fills, and converts between a record and the boxes' texts in both directions. Fields is read in
 * tab order for display. storedEntry walks StoredOrder instead, so the box it reports as failing
 * is the first one in stored order. Quarts has no member pointer and is read and written through
 * ServiceRecord::Quarts directly.
 */
#include "service/ServiceEntryText.h"

#include "records/NumberText.h"

namespace vantrel {

namespace {

// The kind chooses how a box's text is formatted for display and how it is read back when the
// entry is stored.
enum class Kind { Text, Number, Whole, Money };

struct BoxField {
    const char* name;
    const char* title;
    Kind kind;
    // The pointer used is the one matching the kind: text for Text, number for Number and Money.
    // Whole leaves both pointers null.
    QString ServiceRecord::*text = nullptr;
    float ServiceRecord::*number = nullptr;
};

// Indexed by EntryBox.
const std::array<BoxField, EntryBoxCount> Fields = {{
    {"txtDate", "Date", Kind::Text, &ServiceRecord::Date},
    {"txtDealer", "Dealer", Kind::Text, &ServiceRecord::Dealer},
    {"txtBrand", "Brand", Kind::Text, &ServiceRecord::Brand},
    {"txtGallons", "Gallons", Kind::Number, nullptr, &ServiceRecord::Gallons},
    {"txtPricePerGallon", "Price / Gallon", Kind::Money, nullptr, &ServiceRecord::PricePerGallon},
    {"txtQuarts", "Quarts", Kind::Whole},
    {"txtPricePerQuart", "Price / Quart", Kind::Money, nullptr, &ServiceRecord::PricePerQuart},
    {"txtLube", "Lubrication", Kind::Money, nullptr, &ServiceRecord::Lube},
    {"txtFluid", "Transmission Fluid", Kind::Money, nullptr, &ServiceRecord::Fluid},
    {"txtCoolant", "Coolant", Kind::Money, nullptr, &ServiceRecord::Coolant},
    {"txtWarranty", "Warranty Repairs", Kind::Money, nullptr, &ServiceRecord::Warranty},
    {"txtNonWarranty", "Non-Warranty Repairs", Kind::Money, nullptr, &ServiceRecord::NonWarranty},
    {"txtOther", "Other Expenses", Kind::Money, nullptr, &ServiceRecord::Other},
    {"txtOilFilter", "Oil Filter", Kind::Money, nullptr, &ServiceRecord::OilFilter},
    {"txtFuelFilter", "Fuel Filter", Kind::Money, nullptr, &ServiceRecord::FuelFilter},
    {"txtAirFilter", "Air Filter", Kind::Money, nullptr, &ServiceRecord::AirFilter},
    {"txtOdometer", "Odometer", Kind::Number, nullptr, &ServiceRecord::Odometer},
}};

// The order in which the fields of a record are stored.
constexpr std::array<EntryBox, EntryBoxCount> StoredOrder = {
    EntryBox::Date,           EntryBox::Dealer,     EntryBox::Brand,         EntryBox::Gallons,
    EntryBox::PricePerGallon, EntryBox::Quarts,     EntryBox::PricePerQuart, EntryBox::Lube,
    EntryBox::Fluid,          EntryBox::Coolant,    EntryBox::Warranty,      EntryBox::NonWarranty,
    EntryBox::OilFilter,      EntryBox::FuelFilter, EntryBox::AirFilter,     EntryBox::Other,
    EntryBox::Odometer,
};

// The rows of Fields must stay in EntryBox order, because the enum's value is used directly as the
// index.
const BoxField& fieldOf(EntryBox box) {
    return Fields[static_cast<std::size_t>(box)];
}

} // namespace

const char* entryBoxName(EntryBox box) {
    return fieldOf(box).name;
}

QString entryBoxTitle(EntryBox box) {
    return QString::fromLatin1(fieldOf(box).title);
}

EntryTexts clearedEntryTexts() {
    EntryTexts texts;
    for (std::size_t i = 0; i < EntryBoxCount; ++i) {
        // Text boxes keep an empty string; every other kind starts at "0".
        if (Fields[i].kind != Kind::Text)
            texts[i] = QStringLiteral("0");
    }
    return texts;
}

EntryTexts shownEntryTexts(const ServiceRecord& entry) {
    EntryTexts texts;
    for (std::size_t i = 0; i < EntryBoxCount; ++i) {
        const BoxField& field = Fields[i];
        switch (field.kind) {
        case Kind::Text:
            texts[i] = entry.*field.text;
            break;
        case Kind::Number:
            texts[i] = generalNumber(entry.*field.number);
            break;
        case Kind::Whole:
            texts[i] = QString::number(entry.Quarts);
            break;
        case Kind::Money:
            texts[i] = moneyText(entry.*field.number);
            break;
        }
    }
    return texts;
}

StoredEntry storedEntry(const EntryTexts& texts) {
    StoredEntry stored;
    // Stored order differs from tab order only in Other, which comes after AirFilter here. If both
    // Other and OilFilter hold text that does not read, OilFilter is the box reported.
    for (const EntryBox box : StoredOrder) {
        const BoxField& field = fieldOf(box);
        const QString& text = texts[static_cast<std::size_t>(box)];
        switch (field.kind) {
        case Kind::Text:
            stored.entry.*field.text = text;
            // continue moves on to the next box; break leaves the switch and falls through to the
            // failure below it.
            continue;
        case Kind::Whole:
            if (const auto quarts = readInteger16(text)) {
                stored.entry.Quarts = *quarts;
                continue;
            }
            break;
        case Kind::Number:
            if (const auto number = readSingle(text)) {
                stored.entry.*field.number = *number;
                continue;
            }
            break;
        case Kind::Money:
            if (const auto money = readMoney(text)) {
                stored.entry.*field.number = *money;
                continue;
            }
            break;
        }
        // The first text that does not read stops the walk. The boxes before it are already set in
        // the returned entry, and the boxes after it are not filled from the texts.
        stored.notANumber = box;
        return stored;
    }
    return stored;
}

} // namespace vantrel
