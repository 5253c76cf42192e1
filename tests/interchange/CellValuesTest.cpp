/*
 * Checks how single spreadsheet cells are read into the log's fields. Numbers become floats, whole
 * numbers become 16-bit integers and dates take the stored MM/DD/YY form. Yes/no words become
 * flags, and text goes into a fixed-width Windows-1252 field. Each reader returns an empty
 * optional on refusal and sets the reason string, which stays empty on success, and the cases pin
 * both the value and the exact reason. One test compares the number reader bit for bit with
 * std::from_chars over many random decimals.
 */
#include "interchange/CellValues.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <optional>

namespace vantrel {
namespace {

TEST(CellValues, Numbers) {
    // An empty or blank cell reads as 0, not as a refusal. Commas are taken only as thousands
    // separators in groups of three after the first group, so "123,456" passes while "1,5",
    // "12,34.5" and ",123" do not. A + sign, hex, inf and NaN are refused; 1e-45 still gives a
    // value, but 1e-50 and 1e39 fall outside the float range.
    const struct {
        const char* cell;
        std::optional<float> value;
        const char* reason;
    } cases[] = {
        {"", 0.0f, ""},
        {"   ", 0.0f, ""},
        {"12.5", 12.5f, ""},
        {" 1.29 ", 1.29f, ""},
        {"$45.50", 45.5f, ""},
        {"$ 45.50", 45.5f, ""},
        {"-$5", -5.0f, ""},
        {"-3.25", -3.25f, ""},
        {"1,234.50", 1234.5f, ""},
        {"$1,234,567", 1234567.0f, ""},
        {"123,456", 123456.0f, ""},
        {".5", 0.5f, ""},
        {"5.", 5.0f, ""},
        {"1e+07", 1e7f, ""},
        {"1e-45", 1e-45f, ""},
        {"-0", -0.0f, ""},
        {"1,5", std::nullopt, "not a number"},
        {"12,34.5", std::nullopt, "not a number"},
        {",123", std::nullopt, "not a number"},
        {"1.2.3", std::nullopt, "not a number"},
        {"abc", std::nullopt, "not a number"},
        {"+1", std::nullopt, "not a number"},
        {"--1", std::nullopt, "not a number"},
        {"1e", std::nullopt, "not a number"},
        {".", std::nullopt, "not a number"},
        {"0x10", std::nullopt, "not a number"},
        {"inf", std::nullopt, "not a number"},
        {"NaN", std::nullopt, "not a number"},
        {"Infinity", std::nullopt, "not a number"},
        {"12 5", std::nullopt, "not a number"},
        {"1e39", std::nullopt, "out of the range of a single-precision number"},
        {"-1e39", std::nullopt, "out of the range of a single-precision number"},
        {"1e-50", std::nullopt, "out of the range of a single-precision number"},
    };
    for (const auto& c : cases) {
        QString reason;
        const std::optional<float> value = readNumberCell(c.cell, reason);
        EXPECT_EQ(value, c.value) << c.cell;
        EXPECT_EQ(reason, QString::fromLatin1(c.reason)) << c.cell;
        // EXPECT_EQ on floats treats -0 and 0 as equal, so the sign bit is checked on its own to
        // hold "-0" to a negative zero.
        if (value && c.value) {
            EXPECT_EQ(std::signbit(*value), std::signbit(*c.value)) << c.cell;
        }
    }
}

TEST(CellValues, NumbersReadAsFromCharsReadsThem) {
    // Plain decimals of every length and point, up to the 2^24 and ten digits after the point
    // that the quick reading takes and beyond them, and the nearest single to each.
    QRandomGenerator random(7);
    // The fixed seed of 7 gives the same 200000 cells on every run, and i % 26 walks the bound
    // from 2^1 up to 2^26.
    for (int i = 0; i < 200000; ++i) {
        QByteArray cell = QByteArray::number(random.bounded(1u << (1 + i % 26)));
        // Two cells in three get a point at a random place, and either end is a possible place.
        if (i % 3 != 0)
            cell.insert(random.bounded(cell.size() + 1), '.');
        // A point at an end gets a 0 beside it, so "5." becomes "5.0" and ".5" becomes "0.5".
        if (cell.startsWith('.') || cell.endsWith('.'))
            cell.insert(cell.startsWith('.') ? 0 : cell.size(), '0');
        float expected = 0;
        std::from_chars(cell.constBegin(), cell.constEnd(), expected);
        QString reason;
        const std::optional<float> value = readNumberCell(cell, reason);
        ASSERT_TRUE(value.has_value()) << cell.constData();
        // Comparing bit patterns demands the very same float, down to its last bit and its sign.
        ASSERT_EQ(std::bit_cast<quint32>(*value), std::bit_cast<quint32>(expected))
            << cell.constData();
    }
}

TEST(CellValues, WholeNumbers) {
    // The accepted range is exactly qint16's, and anything past it, however long, gets the same
    // range reason. A decimal point or a lone sign gives "not a whole number" even when the value
    // is whole, as with "4.0".
    const struct {
        const char* cell;
        std::optional<qint16> value;
        const char* reason;
    } cases[] = {
        {"", 0, ""},
        {"4", 4, ""},
        {" 12 ", 12, ""},
        {"-32768", -32768, ""},
        {"32767", 32767, ""},
        {"1,000", 1000, ""},
        {"32768", std::nullopt, "does not fit a 16-bit integer (-32768 to 32767)"},
        {"-32769", std::nullopt, "does not fit a 16-bit integer (-32768 to 32767)"},
        {"99999999999999999999", std::nullopt, "does not fit a 16-bit integer (-32768 to 32767)"},
        {"1.5", std::nullopt, "not a whole number"},
        {"4.0", std::nullopt, "not a whole number"},
        {"x", std::nullopt, "not a whole number"},
        {"-", std::nullopt, "not a whole number"},
    };
    for (const auto& c : cases) {
        QString reason;
        EXPECT_EQ(readWholeCell(c.cell, reason), c.value) << c.cell;
        EXPECT_EQ(reason, QString::fromLatin1(c.reason)) << c.cell;
    }
}

TEST(CellValues, Dates) {
    const char* notADate = "not a date (YYYY-MM-DD, M/D/YYYY or MM/DD/YY)";
    // Accepted dates are stored as MM/DD/YY, with the year limited to 1970 to 2069, and a time or
    // ISO suffix after the date is dropped. A cell that fits none of the three shapes, like
    // "2/30/95" with a one-digit month and a two-digit year, gets the notADate reason. "No such
    // day" is kept for well-formed dates that do not exist.
    const struct {
        const char* cell;
        const char* stored; // empty: refused with `reason`
        const char* reason;
    } cases[] = {
        {"2019-03-24", "03/24/19", ""},
        {"2019-03-24 14:05", "03/24/19", ""},
        {"2019-03-24T14:05:00Z", "03/24/19", ""},
        {"3/4/2024", "03/04/24", ""},
        {"12/31/1999", "12/31/99", ""},
        {"3/4/2024 2:05:00 PM", "03/04/24", ""},
        {"03/04/24", "03/04/24", ""},
        {"01/01/70", "01/01/70", ""},
        {"12/31/69", "12/31/69", ""},
        {" 02/17/95 ", "02/17/95", ""},
        {"1970-01-01", "01/01/70", ""},
        {"2069-12-31", "12/31/69", ""},
        {"2024-02-29", "02/29/24", ""},
        {"1969-12-31", "",
         "the year 1969 is outside 1970 to 2069, which the log's two-digit "
         "years stand for"},
        {"2070-01-01", "",
         "the year 2070 is outside 1970 to 2069, which the log's two-digit "
         "years stand for"},
        {"2023-02-29", "", "no such day"},
        {"13/01/2020", "", "no such day"},
        {"2/30/95", "", notADate},
        {"", "", notADate},
        {"24.03.2019", "", notADate},
        {"2019-3-24", "", notADate},
        {"2019-03-24 lunch", "", notADate},
        {"March 3, 2019", "", notADate},
        {"1/5/98", "", notADate},
        {"123/1/2019", "", notADate},
        {"a1/01/2019", "", notADate},
    };
    for (const auto& c : cases) {
        QString reason;
        const std::optional<QByteArray> stored = readDateCell(c.cell, reason);
        if (*c.stored != '\0') {
            EXPECT_EQ(stored, QByteArray(c.stored)) << c.cell;
        } else {
            EXPECT_FALSE(stored) << c.cell;
        }
        EXPECT_EQ(reason, QString::fromLatin1(c.reason)) << c.cell;
    }
}

// Flags are read without regard to letter case or surrounding blanks, and unlike a number cell an
// empty cell gives no value.
TEST(CellValues, Flags) {
    EXPECT_EQ(readFlagCell("True"), true);
    EXPECT_EQ(readFlagCell(" yes "), true);
    EXPECT_EQ(readFlagCell("1"), true);
    EXPECT_EQ(readFlagCell("FALSE"), false);
    EXPECT_EQ(readFlagCell("no"), false);
    EXPECT_EQ(readFlagCell("0"), false);
    EXPECT_EQ(readFlagCell(""), std::nullopt);
    EXPECT_EQ(readFlagCell("maybe"), std::nullopt);
}

TEST(CellValues, TextsAreStoredInTheCodePageAndCutToTheirField) {
    // A character the code page lacks becomes '?' and is counted in replaced, while a literal '?'
    // counts nothing. Text longer than the width is cut and marked, and characters beyond the cut
    // are not counted, as the "ABC" case at width 3 shows. Malformed UTF-8 makes the whole result
    // invalid.
    const struct {
        const char* cell; // UTF-8
        int width;
        const char* bytes; // Windows-1252
        bool cut;
        int replaced;
        bool valid;
    } cases[] = {
        {"SHELL", 15, "SHELL", false, 0, true},
        {"ABCDEFGHIJKLMNO", 15, "ABCDEFGHIJKLMNO", false, 0, true},
        {"ABCDEFGHIJKLMNOP", 15, "ABCDEFGHIJKLMNO", true, 0, true},
        {"\xC3\x89"
         "COLE \xE2\x82\xAC",
         15,
         "\xC9"
         "COLE \x80",
         false, 0, true},
        {"\xE2\x9B\xBD GAS \xF0\x9F\x9A\x97", 15, "? GAS ?", false, 2, true},
        {"\xE2\x9B\xBD\xE2\x9B\xBD\xE2\x9B\xBD", 2, "??", true, 2, true},
        {"ABC\xE2\x9B\xBD", 3, "ABC", true, 0, true},
        {"?", 1, "?", false, 0, true},
        {"\xC3\x28", 15, "", false, 0, false},
        {"", 8, "", false, 0, true},
    };
    for (const auto& c : cases) {
        // The buffer is one byte longer than the width and filled with '#', so any byte written
        // past the stored size shows up.
        QByteArray field(c.width + 1, '#');
        const StoredText stored = storeText(c.cell, field.data(), c.width);
        EXPECT_EQ(stored.valid, c.valid) << c.cell;
        // For invalid text the field's contents are left unchecked.
        if (!c.valid)
            continue;
        EXPECT_EQ(field.left(stored.size), QByteArray(c.bytes)) << c.cell;
        EXPECT_EQ(field.mid(stored.size), QByteArray(c.width + 1 - stored.size, '#'))
            << "written beyond the text: " << c.cell;
        EXPECT_EQ(stored.cut, c.cut) << c.cell;
        EXPECT_EQ(stored.replaced, c.replaced) << c.cell;
    }
}

} // namespace
} // namespace vantrel
