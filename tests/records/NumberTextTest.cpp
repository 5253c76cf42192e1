/*
 * Checks the conversions of records/NumberText between numbers and text, each against a table of
 * inputs and expected text. formatPattern and formatSingle fill a pattern of "#" and "0" from a
 * double or a float. generalNumber and generalNumberDouble give the shortest text at seven or
 * fifteen significant digits. readBoxNumber reads an entry box into a value and a status, the
 * field readers convert that value, and runningTotalText multiplies two boxes.
 */
#include "records/NumberText.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

using namespace vantrel;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Converts to std::string so EXPECT_EQ can compare with the plain char literals of the tables and
// print both sides when a case fails.
std::string text(const QString& s) {
    return s.toStdString();
}

TEST(NumberText, FormatPatternRoundsTheDecimalTextHalfAwayFromZero) {
    const struct {
        double value;
        const char16_t* pattern;
        const char* expected;
    } cases[] = {
        {0.125, u"##0.00", "0.13"},
        {0.005, u"##0.00", "0.01"},
        {-0.005, u"##0.00", "-0.01"},
        {-0.004, u"##0.00", "0.00"},
        {-0.0, u"####0.00", "0.00"},
        {0.0, u"#######0", "0"},
        {1.005, u"#0.00", "1.01"},
        {9.995, u"##0.00", "10.00"},
        {99.96, u"#0.0", "100.0"},
        {199.96, u"#####0.0", "200.0"},
        {12.5 * 1.3, u"###0.00", "16.25"},
        {2.5, u"#######0", "3"},
        {-2.5, u"#######0", "-3"},
        {0.49, u"#######0", "0"},
        {1234.5, u"##0.00", "1234.50"},
        {1e7, u"##0.00", "10000000.00"},
        {1e7, u"#######0", "10000000"},
        {12345678.96, u"####0.0", "12345679.0"},
        {-9876543.21, u"####0.00", "-9876543.21"},
        {1e-20, u"##0.00", "0.00"},
        {0.7, u"00.00", "00.70"},
        {kNaN, u"##0.00", "NaN"},
        {kInf, u"##0.00", "Infinity"},
        {-kInf, u"#######0", "-Infinity"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(text(formatPattern(c.value, c.pattern)), c.expected)
            << c.value << " " << QString::fromUtf16(c.pattern).toStdString();
}

TEST(NumberText, FormatSingleRoundsSevenSignificantDigits) {
    const struct {
        float value;
        const char16_t* pattern;
        const char* expected;
    } cases[] = {
        {123456.78f, u"##0.00", "123456.80"},
        {0.125f, u"##0.00", "0.13"},
        {0.005f, u"##0.00", "0.01"},
        {2.675f, u"##0.00", "2.68"},
        {1.29f, u"#0.00", "1.29"},
        {1.299f * 3, u"###0.00", "3.90"},
        {-1.05f, u"####0.0", "-1.1"},
        {12345678.0f, u"#######0", "12345680"},
        {std::numeric_limits<float>::quiet_NaN(), u"##0.00", "NaN"},
        {-std::numeric_limits<float>::infinity(), u"##0.00", "-Infinity"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(text(formatSingle(c.value, c.pattern)), c.expected) << c.value;
}

// No exponent form is used, whatever the size. 1e38f is not exact in a float, but the seven-digit
// rounding turns it into a 1 and 38 zeros. The largest double has 309 integer digits, and the
// point and one decimal make 311 characters.
TEST(NumberText, HugeValuesPrintEveryDigit) {
    EXPECT_EQ(text(formatSingle(1e38f, u"##0.00")), "1" + std::string(38, '0') + ".00");
    EXPECT_EQ(text(formatPattern(-1e300, u"#######0")), "-1" + std::string(300, '0'));
    EXPECT_EQ(text(formatPattern(std::numeric_limits<double>::max(), u"#0.0")).size(), 311u);
}

// The cases keep the fixed form while it has at most seven integer digits and needs no more than
// seven decimals. So 9999999 stays fixed and 1e7 gives 1E+07, and 1e-7 gives 0.0000001, while
// 1.5e-7 and 1/30, which would need eight decimals, switch to a mantissa with an exponent of at
// least two digits.
TEST(NumberText, GeneralNumberIsTheShortestSevenDigitText) {
    const struct {
        float value;
        const char* expected;
    } cases[] = {
        {0.0f, "0"},
        {-0.0f, "0"},
        {0.5f, "0.5"},
        {12.5f, "12.5"},
        {123456.0f, "123456"},
        {1234567.0f, "1234567"},
        {9999999.0f, "9999999"},
        {1e7f, "1E+07"},
        {12345678.0f, "1.234568E+07"},
        {-12345678.0f, "-1.234568E+07"},
        {1e38f, "1E+38"},
        {-3.25f, "-3.25"},
        {1.1f, "1.1"},
        {0.1f, "0.1"},
        {1 / 3.f, "0.3333333"},
        {123456.78f, "123456.8"},
        {1e-7f, "0.0000001"},
        {1e-8f, "1E-08"},
        {1.5e-7f, "1.5E-07"},
        {1 / 30.f, "3.333334E-02"},
        {std::numeric_limits<float>::denorm_min(), "1.401298E-45"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(text(generalNumber(c.value)), c.expected) << c.value;
}

// At fifteen digits 999999999999999 stays fixed and 1e15 switches to 1E+15, and 1/3 shows fifteen
// threes.
TEST(NumberText, GeneralNumberDoubleUsesFifteenDigits) {
    const struct {
        double value;
        const char* expected;
    } cases[] = {
        {0.1, "0.1"},
        {12.5 * 1.3, "16.25"},
        {1.0 / 3, "0.333333333333333"},
        {999999999999999.0, "999999999999999"},
        {1e15, "1E+15"},
        {-123456789012345678.0, "-1.23456789012346E+17"},
        {1e-300, "1E-300"},
        {kNaN, "NaN"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(text(generalNumberDouble(c.value)), c.expected) << c.value;
}

// The value follows a dollar sign and a blank, with two decimals after seven-digit rounding, so
// 123456.78 shows as 123456.80.
TEST(NumberText, MoneyTextHasDollarBlankAndTwoDecimals) {
    const struct {
        float value;
        const char* expected;
    } cases[] = {
        {1.29f, "$ 1.29"},
        {0.0f, "$ 0.00"},
        {15.0f, "$ 15.00"},
        {123456.78f, "$ 123456.80"},
        {std::numeric_limits<float>::infinity(), "$ Infinity"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(text(moneyText(c.value)), c.expected) << c.value;
}

// Blanks around the number, one leading dollar sign and group commas are skipped, and text that is
// left empty reads as zero with status Ok. Signs, exponents, a second point and a blank between
// digits give NotANumber, and every failing case expects the value 0.
TEST(NumberText, ReadBoxNumberSkipsBlanksDollarAndGroupCommas) {
    // Four hundred zeros after the point lie below the smallest double, so this reads as 0 with
    // Ok. A 1 followed by 400 zeros lies above the largest double and gives OutOfRange.
    const std::string tiny = "0." + std::string(400, '0') + "1";
    const std::string huge = "1" + std::string(400, '0');
    const struct {
        QString text;
        NumberStatus status;
        double value;
    } cases[] = {
        {"", NumberStatus::Ok, 0},
        {"   ", NumberStatus::Ok, 0},
        {" $ ", NumberStatus::Ok, 0},
        {"  12.5 ", NumberStatus::Ok, 12.5},
        {"$ 1.29", NumberStatus::Ok, 1.29},
        {"$1.29", NumberStatus::Ok, 1.29},
        {"123,456", NumberStatus::Ok, 123456},
        {"1,234.5", NumberStatus::Ok, 1234.5},
        {".5", NumberStatus::Ok, 0.5},
        {"5.", NumberStatus::Ok, 5},
        {QString::fromStdString(tiny), NumberStatus::Ok, 0},
        {".", NumberStatus::NotANumber, 0},
        {",", NumberStatus::NotANumber, 0},
        {"1.2.3", NumberStatus::NotANumber, 0},
        {"abc", NumberStatus::NotANumber, 0},
        {"1e5", NumberStatus::NotANumber, 0},
        {"-5", NumberStatus::NotANumber, 0},
        {"+5", NumberStatus::NotANumber, 0},
        {"1 2", NumberStatus::NotANumber, 0},
        {"$$5", NumberStatus::NotANumber, 0},
        {"5$", NumberStatus::NotANumber, 0},
        {QString::fromUtf8("\xef\xbc\x95"), NumberStatus::NotANumber, 0},
        {QString::fromStdString(huge), NumberStatus::OutOfRange, 0},
    };
    for (const auto& c : cases) {
        const BoxNumber read = readBoxNumber(c.text);
        EXPECT_EQ(read.status, c.status) << c.text.toStdString();
        EXPECT_EQ(read.value, c.value) << c.text.toStdString();
    }
}

// A box that is no number, or too large for a float, gives no value from any reader. readInteger16
// turns 12.5 into 13 and has no value for 32767.5, which rounds past 16 bits. readMoney rounds to
// cents on the decimal text (1.005 gives 1.01), and 16777217 comes back as 16777216, the nearest
// float.
TEST(NumberText, FieldReadersConvertTheBoxNumber) {
    const QString tooBigForSingle = "99999999999999999999999999999999999999999";
    const struct {
        QString text;
        std::optional<float> single;
        std::optional<qint16> integer;
        std::optional<float> money;
    } cases[] = {
        {"", 0.0f, 0, 0.0f},
        {"12.5", 12.5f, 13, 12.5f},
        {"$ 1.29", 1.29f, 1, 1.29f},
        {"1.005", 1.005f, 1, 1.01f},
        {"2.675", 2.675f, 3, 2.68f},
        {"2.4", 2.4f, 2, 2.4f},
        {"0.004", 0.004f, 0, 0.0f},
        {"9.995", 9.995f, 10, 10.0f},
        {"123456.78", 123456.78f, std::nullopt, 123456.78f},
        {"16777217", 16777216.0f, std::nullopt, 16777216.0f},
        {"32767", 32767.0f, 32767, 32767.0f},
        {"32767.5", 32767.5f, std::nullopt, 32767.5f},
        {".", std::nullopt, std::nullopt, std::nullopt},
        {"1e5", std::nullopt, std::nullopt, std::nullopt},
        {tooBigForSingle, std::nullopt, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(readSingle(c.text), c.single) << c.text.toStdString();
        EXPECT_EQ(readInteger16(c.text), c.integer) << c.text.toStdString();
        EXPECT_EQ(readMoney(c.text), c.money) << c.text.toStdString();
    }
}

// The product follows a dollar sign with no blank and has two decimals and every integer digit. A
// box that is empty or no number counts as zero. 99999 times 9999999 is 999989900001.
TEST(NumberText, RunningTotalMultipliesBothBoxes) {
    const struct {
        const char* gallons;
        const char* price;
        const char* expected;
    } cases[] = {
        {"12.5", "1.3", "$16.25"},
        {"3", "1.299", "$3.90"},
        {"10", "1.25", "$12.50"},
        {"2", "$ 1.29", "$2.58"},
        {"0", "0", "$0.00"},
        {"", "1.3", "$0.00"},
        {"99999", "9999999", "$999989900001.00"},
        {".", "1.3", "$0.00"},
        {"12.5", "1.2.3", "$0.00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(
            text(runningTotalText(QString::fromLatin1(c.gallons), QString::fromLatin1(c.price))),
            c.expected)
            << c.gallons << " x " << c.price;
}

} // namespace
