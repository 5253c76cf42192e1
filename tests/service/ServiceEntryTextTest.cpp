/*
 * Checks the conversion between a service record and the texts of its entry boxes.
 * clearedEntryTexts gives a blank form, shownEntryTexts formats a record for display, and
 * storedEntry parses the texts back into a record, reporting in notANumber the first box whose
 * text is not a number. The cases fix the formats: money is shown as "$ " with two decimals and
 * stored rounded to cents, commas and a leading "$ " are accepted, and the boxes are checked in a
 * set order. The last test shows a record, reads it back and compares the encoded bytes.
 */
#include "service/ServiceEntryText.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

// Starts from cleared texts and fills the Date box, so the text put into `box` is the only other
// box that differs. If `box` is Date itself, `text` replaces that date.
EntryTexts textsWith(EntryBox box, const QString& text) {
    EntryTexts texts = clearedEntryTexts();
    texts[static_cast<std::size_t>(EntryBox::Date)] = QStringLiteral("01/15/98");
    texts[static_cast<std::size_t>(box)] = text;
    return texts;
}

TEST(ServiceEntryText, ClearedTextsAreEmptyTextsAndZeros) {
    const EntryTexts texts = clearedEntryTexts();
    // The first three boxes are expected to be empty QStrings and every later box "0".
    // entryBoxName labels the index that fails.
    for (std::size_t i = 0; i < EntryBoxCount; ++i)
        EXPECT_EQ(texts[i], i < 3 ? QString() : QStringLiteral("0")) << entryBoxName(EntryBox(i));
}

TEST(ServiceEntryText, ShownTexts) {
    ServiceRecord entry;
    entry.Date = QStringLiteral("01/15/98");
    // The leading blanks are expected back as they are.
    entry.Dealer = QStringLiteral("  JOE'S");
    entry.Gallons = 12.5f;
    entry.PricePerGallon = 1.29f;
    entry.Quarts = 4;
    entry.PricePerQuart = 15;
    // The expected "$ 123456.80" shows that only seven significant digits are kept: 123456.78
    // becomes 123456.8, which is then padded to two decimals.
    entry.Warranty = 123456.78f;
    // 0.125 is exactly representable and is expected to round up to "$ 0.13".
    entry.NonWarranty = 0.125f;
    entry.Odometer = 123456;
    entry.Other = 1234567.0f;
    const EntryTexts texts = shownEntryTexts(entry);
    // Looks up the shown text of one box by its enum index.
    auto shown = [&](EntryBox box) { return texts[static_cast<std::size_t>(box)]; };
    EXPECT_EQ(shown(EntryBox::Date), QStringLiteral("01/15/98"));
    EXPECT_EQ(shown(EntryBox::Dealer), QStringLiteral("  JOE'S"));
    // Brand is never set, so it shows empty. Lube, also unset, shows "$ 0.00" further down.
    EXPECT_EQ(shown(EntryBox::Brand), QString());
    EXPECT_EQ(shown(EntryBox::Gallons), QStringLiteral("12.5"));
    EXPECT_EQ(shown(EntryBox::PricePerGallon), QStringLiteral("$ 1.29"));
    EXPECT_EQ(shown(EntryBox::Quarts), QStringLiteral("4"));
    // Whole amounts still get two decimals, while Quarts and Odometer get no "$" and no padding.
    EXPECT_EQ(shown(EntryBox::PricePerQuart), QStringLiteral("$ 15.00"));
    EXPECT_EQ(shown(EntryBox::Lube), QStringLiteral("$ 0.00"));
    EXPECT_EQ(shown(EntryBox::Warranty), QStringLiteral("$ 123456.80"));
    EXPECT_EQ(shown(EntryBox::NonWarranty), QStringLiteral("$ 0.13"));
    EXPECT_EQ(shown(EntryBox::Odometer), QStringLiteral("123456"));
    EXPECT_EQ(shown(EntryBox::Other), QStringLiteral("$ 1234567.00"));
}

TEST(ServiceEntryText, StoredNumbers) {
    struct Case {
        EntryBox box;
        const char* text;
        // A pointer to the float member lets one loop check a different field for each case.
        float ServiceRecord::*field;
        float stored;
    };
    // Money is rounded to cents (1.295 to 1.30, 2.994 to 2.99, 0.005 to 0.01), but gallons keep
    // 12.345. An empty box stores 0, "5." and ".5" both parse, and the odometer accepts a
    // thousands comma and keeps its fraction.
    const Case cases[] = {
        {EntryBox::Gallons, "12.345", &ServiceRecord::Gallons, 12.345f},
        {EntryBox::Gallons, "", &ServiceRecord::Gallons, 0.0f},
        {EntryBox::PricePerGallon, "$ 1.29", &ServiceRecord::PricePerGallon, 1.29f},
        {EntryBox::PricePerGallon, "1.295", &ServiceRecord::PricePerGallon, 1.30f},
        {EntryBox::PricePerQuart, "2.994", &ServiceRecord::PricePerQuart, 2.99f},
        {EntryBox::Lube, "", &ServiceRecord::Lube, 0.0f},
        {EntryBox::Fluid, "5.", &ServiceRecord::Fluid, 5.0f},
        {EntryBox::Coolant, ".5", &ServiceRecord::Coolant, 0.5f},
        {EntryBox::Warranty, "123456.78", &ServiceRecord::Warranty, 123456.78f},
        {EntryBox::NonWarranty, "$ 150.25", &ServiceRecord::NonWarranty, 150.25f},
        {EntryBox::Other, "0.005", &ServiceRecord::Other, 0.01f},
        {EntryBox::OilFilter, "4.75", &ServiceRecord::OilFilter, 4.75f},
        {EntryBox::FuelFilter, "9", &ServiceRecord::FuelFilter, 9.0f},
        {EntryBox::AirFilter, "$ 0.00", &ServiceRecord::AirFilter, 0.0f},
        {EntryBox::Odometer, "123,456", &ServiceRecord::Odometer, 123456.0f},
        {EntryBox::Odometer, "12345.6", &ServiceRecord::Odometer, 12345.6f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << entryBoxName(c.box) << " \"" << c.text << '"');
        const StoredEntry stored = storedEntry(textsWith(c.box, QString::fromLatin1(c.text)));
        // ASSERT ends the whole test at the first case that fails to parse, so no field is
        // compared for it.
        ASSERT_FALSE(stored.notANumber.has_value());
        // The comparison is exact, so the stored value must be the very float of the expected
        // literal, for example the float nearest 1.30.
        EXPECT_EQ(stored.entry.*c.field, c.stored);
    }
}

TEST(ServiceEntryText, StoredQuartsAndTexts) {
    // Quarts is stored as a whole number, not through the float cases above.
    EntryTexts texts = textsWith(EntryBox::Quarts, QStringLiteral("12"));
    texts[static_cast<std::size_t>(EntryBox::Dealer)] = QStringLiteral(" CORNER GARAGE ");
    const StoredEntry stored = storedEntry(texts);
    EXPECT_EQ(stored.entry.Quarts, 12);
    EXPECT_EQ(stored.entry.Date, QStringLiteral("01/15/98"));
    // Text boxes are stored unchanged, blanks on both ends included.
    EXPECT_EQ(stored.entry.Dealer, QStringLiteral(" CORNER GARAGE "));
}

TEST(ServiceEntryText, ABoxThatIsNoNumberIsNamedFirstInStoredOrder) {
    struct Case {
        EntryBox box;
        const char* text;
    };
    // Sixty nines is far above the largest float (about 3.4e38), so the text must be refused as no
    // number.
    const std::string tooLarge(60, '9');
    // Extra dots, a lone ".", an exponent, a number that is too large and mixed commas and dots
    // are all refused, and the box holding the text is the one named.
    const Case cases[] = {
        {EntryBox::Gallons, "1.2.3"},  {EntryBox::PricePerGallon, "."},
        {EntryBox::Quarts, "1.2.3"},   {EntryBox::Lube, ".."},
        {EntryBox::Other, "1e5"},      {EntryBox::Other, tooLarge.c_str()},
        {EntryBox::Odometer, "1.2.3"}, {EntryBox::AirFilter, "1,2.3.4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << entryBoxName(c.box) << " \"" << c.text << '"');
        const StoredEntry stored = storedEntry(textsWith(c.box, QString::fromLatin1(c.text)));
        EXPECT_EQ(stored.notANumber, c.box);
    }
    // Other Expenses is stored before the odometer, though it comes before the filters in
    // the tab order.
    EntryTexts texts = textsWith(EntryBox::Odometer, QStringLiteral(".."));
    texts[static_cast<std::size_t>(EntryBox::Other)] = QStringLiteral("..");
    texts[static_cast<std::size_t>(EntryBox::AirFilter)] = QStringLiteral("..");
    // With Odometer, Other and AirFilter all bad, AirFilter is named, so the filters are checked
    // before both of the others.
    EXPECT_EQ(storedEntry(texts).notANumber, EntryBox::AirFilter);
    texts[static_cast<std::size_t>(EntryBox::AirFilter)] = QStringLiteral("1");
    // Once AirFilter parses, Other is named ahead of Odometer.
    EXPECT_EQ(storedEntry(texts).notANumber, EntryBox::Other);
}

TEST(ServiceEntryText, AShownEntryReadsBackAsTheSameRecord) {
    ServiceRecord entry;
    entry.Date = QStringLiteral("12/31/97");
    entry.Dealer = QStringLiteral("MAIN ST. SUNOCO");
    entry.Brand = QStringLiteral("SUNOCO");
    entry.Gallons = 14.7f;
    entry.PricePerGallon = 1.199f;
    entry.Quarts = 2;
    entry.PricePerQuart = 1.89f;
    entry.Warranty = 1250.5f;
    entry.Odometer = 45678.9f;
    entry.Other = 0.99f;
    // The encoded bytes are compared, so every field, set or left at its default, must come back
    // identical. PricePerGallon 1.199 is shown as "$ 1.20" and so comes back as 1.20.
    EXPECT_EQ(encodeService(storedEntry(shownEntryTexts(entry)).entry), encodeService([&] {
                  ServiceRecord rounded = entry;
                  rounded.PricePerGallon = 1.20f; // money is held to two decimals
                  return rounded;
              }()));
}

} // namespace
} // namespace vantrel
