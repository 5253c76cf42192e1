/*
 * Turns floats and doubles into display text, and box text back into numbers, doing all rounding
 * on decimal digit strings rather than in binary. Formatting prints the value with std::to_chars
 * in scientific form, at 7 or 15 significant digits, into a Decimal. That Decimal is then either
 * rounded to a pattern's decimal places (roundScaled, then pointText) or laid out in general form.
 * Reading strips a box's text to digits and one point through cleanBoxText. It then parses that
 * with std::from_chars, or first rounds its digit string for whole numbers and money.
 */
#include "records/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

namespace vantrel {

namespace {

// A finite decimal number as a digit string: the first intDigits digits stand before the point
// (intDigits may be zero or negative for a value below 1, or exceed the digit count).
struct Decimal {
    bool negative = false;
    std::string digits;
    // Made by decimalOf, digits start at the first significant digit: 1234.5 is "12345" with
    // intDigits 4, and 0.05 has intDigits -1. decimalOfClean may leave leading zeros.
    int intDigits = 0;
};

// Writes value with precision + 1 significant digits, correctly rounded, as a Decimal.
template <typename T> Decimal decimalOf(T value, int precision) {
    // At 15 significant digits the longest scientific text, such as -1.23456789012345e-308, is 22
    // characters.
    char buffer[64];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value,
                                       std::chars_format::scientific, precision);
    const std::string_view text(buffer, static_cast<std::size_t>(written.ptr - buffer));

    Decimal decimal;
    std::size_t pos = 0;
    if (text[pos] == '-') {
        decimal.negative = true;
        ++pos;
    }
    const std::size_t exponentMark = text.find('e', pos);
    for (; pos < exponentMark; ++pos) {
        if (text[pos] != '.')
            decimal.digits.push_back(text[pos]);
    }
    // std::from_chars accepts a leading '-' but not '+', so the '+' of an exponent such as e+03 is
    // stepped over first.
    pos = exponentMark + 1;
    if (text[pos] == '+')
        ++pos;
    int exponent = 0;
    std::from_chars(text.data() + pos, text.data() + text.size(), exponent);
    // A mantissa d.ddd times 10^exponent has exponent + 1 digits before the point, so 1.5e+03
    // gives intDigits 4.
    decimal.intDigits = exponent + 1;
    return decimal;
}

// The decimal times 10^decimals, rounded to a whole number with halves away from zero, as an
// unsigned digit string without leading zeros ("0" for zero).
std::string roundScaled(const Decimal& decimal, int decimals) {
    // kept counts the digits before the rounding place: digits "12345" with intDigits 1 and two
    // decimals keeps 3, giving "123" for 1.23.
    const int kept = decimal.intDigits + decimals;
    // When kept is below zero, the first digit lies two or more places past the last kept one, so
    // the result is 0. At exactly zero nothing is kept and the first digit alone decides: 0.006 at
    // two decimals becomes "1", that is 0.01.
    if (kept < 0)
        return "0";
    const auto keptSize = static_cast<std::size_t>(kept);
    std::string scaled = decimal.digits.substr(0, keptSize);
    scaled.resize(keptSize, '0');
    // The sign is handled apart, so rounding the magnitude up on a first dropped digit of 5 or
    // more rounds halves away from zero.
    const bool roundUp = keptSize < decimal.digits.size() && decimal.digits[keptSize] >= '5';
    if (roundUp) {
        auto digit = scaled.rbegin();
        for (; digit != scaled.rend() && *digit == '9'; ++digit)
            *digit = '0';
        // A carry past the front adds a digit: 0.995f prints as "9950000" with intDigits 0, keeps
        // "99", rounds to "00" and becomes "100", read as 1.00 at two decimals.
        if (digit == scaled.rend())
            scaled.insert(scaled.begin(), '1');
        else
            ++*digit;
    }
    // Leading zeros come from cleaned text such as "007", or from a kept part that rounds to all
    // zeros.
    const std::size_t firstSignificant = scaled.find_first_not_of('0');
    return firstSignificant == std::string::npos ? std::string("0")
                                                 : scaled.substr(firstSignificant);
}

// Puts the point into a scaled digit string, with at least minIntDigits digits before it.
std::string pointText(std::string scaled, int decimals, int minIntDigits) {
    // Zeros go in front until the integer part is wide enough: "5" with two decimals and
    // minIntDigits 1 becomes "005", then "0.05".
    const auto minSize = static_cast<std::size_t>(decimals + minIntDigits);
    if (scaled.size() < minSize)
        scaled.insert(0, minSize - scaled.size(), '0');
    if (decimals > 0)
        scaled.insert(scaled.size() - static_cast<std::size_t>(decimals), 1, '.');
    return scaled;
}

struct PatternShape {
    int decimals = 0;
    int minIntDigits = 0;
};

// Each character after the point counts as a decimal place, and each '0' before it as a required
// integer digit; '#' and other characters add nothing, so "##0.00" gives two decimals and one
// integer digit.
PatternShape shapeOf(QStringView pattern) {
    PatternShape shape;
    bool afterPoint = false;
    for (const QChar c : pattern) {
        if (c == u'.')
            afterPoint = true;
        else if (afterPoint)
            ++shape.decimals;
        else if (c == u'0')
            ++shape.minIntDigits;
    }
    // At least one digit always stands before the point, so 0.5 under "#.00" reads "0.50".
    shape.minIntDigits = std::max(shape.minIntDigits, 1);
    return shape;
}

std::optional<QString> nonFiniteText(double value) {
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-Infinity") : QStringLiteral("Infinity");
    return std::nullopt;
}

QString patternText(const Decimal& decimal, QStringView pattern) {
    const PatternShape shape = shapeOf(pattern);
    const std::string scaled = roundScaled(decimal, shape.decimals);
    std::string text = pointText(scaled, shape.decimals, shape.minIntDigits);
    // The sign is added only when the rounded digits are not zero, so -0.004 under "0.00" gives
    // "0.00".
    if (decimal.negative && scaled != "0")
        text.insert(0, 1, '-');
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// The general form of a decimal written with `significant` digits: plain when it needs no more
// than `significant` digits before the point nor `significant` decimal places, else exponent form.
QString generalText(Decimal decimal, int significant) {
    // to_chars pads to its precision, so trailing zeros are dropped first: 2.5f arrives as
    // "2500000" and leaves as "25".
    const std::size_t lastSignificant = decimal.digits.find_last_not_of('0');
    // Digits that are all zero mean a zero of either sign, written "0".
    if (lastSignificant == std::string::npos)
        return QStringLiteral("0");
    std::string& digits = decimal.digits;
    digits.erase(lastSignificant + 1);
    const int size = static_cast<int>(digits.size());
    const int exponent = decimal.intDigits - 1;
    const int decimalPlaces = std::max(0, size - decimal.intDigits);

    std::string text = decimal.negative ? "-" : "";
    // With 7 significant digits, 12345678f becomes "1.234568E+07". 0.0001234 has seven decimal
    // places and stays plain, while 0.00001234 needs eight and becomes "1.234E-05".
    if (exponent >= significant || decimalPlaces > significant) {
        text += digits[0];
        if (size > 1)
            text += '.' + digits.substr(1);
        const std::string exponentDigits = std::to_string(std::abs(exponent));
        text += exponent < 0 ? "E-" : "E+";
        // The exponent always shows at least two digits, as in E+07.
        if (exponentDigits.size() < 2)
            text += '0';
        text += exponentDigits;
    } else if (decimal.intDigits <= 0) {
        text += "0." + std::string(static_cast<std::size_t>(-decimal.intDigits), '0') + digits;
    } else if (decimal.intDigits >= size) {
        // A value with more integer digits than significant ones gets its zeros back: "15" with
        // intDigits 4 is 1500.
        text += digits + std::string(static_cast<std::size_t>(decimal.intDigits - size), '0');
    } else {
        const auto intSize = static_cast<std::size_t>(decimal.intDigits);
        text += digits.substr(0, intSize) + '.' + digits.substr(intSize);
    }
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// A box's text reduced to its digits and at most one point, or why it is no number.
struct CleanText {
    NumberStatus status = NumberStatus::Ok;
    std::string text;
};

// Surrounding blanks and one leading '$' are dropped, and commas are skipped anywhere. A second
// point, a minus sign or any other character makes the text NotANumber.
CleanText cleanBoxText(QStringView boxText) {
    QStringView rest = boxText.trimmed();
    if (rest.startsWith(u'$'))
        rest = rest.sliced(1).trimmed();

    CleanText clean;
    bool sawPoint = false;
    bool sawDigit = false;
    for (const QChar c : rest) {
        if (c >= u'0' && c <= u'9') {
            sawDigit = true;
            clean.text.push_back(static_cast<char>(c.unicode()));
        } else if (c == u'.' && !sawPoint) {
            sawPoint = true;
            clean.text.push_back('.');
        } else if (c != u',') {
            return {NumberStatus::NotANumber, {}};
        }
    }
    if (!sawDigit) {
        if (!rest.isEmpty())
            return {NumberStatus::NotANumber, {}};
        // A blank box, or one holding just "$", reads as 0. Other text with no digit, such as "."
        // or ",", is NotANumber.
        clean.text.assign(1, '0');
    }
    return clean;
}

// Leading zeros of the text stay in digits: "0.50" becomes "050" with intDigits 1, and roundScaled
// strips them later.
Decimal decimalOfClean(const std::string& clean) {
    Decimal decimal;
    const std::size_t point = clean.find('.');
    decimal.digits = clean;
    if (point == std::string::npos) {
        decimal.intDigits = static_cast<int>(clean.size());
    } else {
        decimal.digits.erase(point, 1);
        decimal.intDigits = static_cast<int>(point);
    }
    return decimal;
}

// Parses a cleaned box text as the nearest T. A value too small for T is 0; nullopt when it is
// too large for T, the only other way a cleaned text can fail.
template <typename T> std::optional<T> parseFixed(const std::string& clean) {
    T value = 0;
    const auto error =
        std::from_chars(clean.data(), clean.data() + clean.size(), value, std::chars_format::fixed)
            .ec;
    if (error == std::errc())
        return value;
    // from_chars reports result_out_of_range both for values too large and too small. A text that
    // is all zeros, or zeros up to its point, is below 1, so there the failure was underflow.
    const std::size_t firstNonZero = clean.find_first_not_of('0');
    if (firstNonZero == std::string::npos || clean[firstNonZero] == '.')
        return T(0);
    return std::nullopt;
}

} // namespace

QString formatPattern(double value, QStringView pattern) {
    if (const auto special = nonFiniteText(value))
        return *special;
    // 14 here and 6 in the float functions give 15 and 7 significant digits, printed from the
    // value in its own type, so 0.1f prints as 1.000000e-01.
    return patternText(decimalOf(value, 14), pattern);
}

QString formatSingle(float value, QStringView pattern) {
    if (const auto special = nonFiniteText(value))
        return *special;
    return patternText(decimalOf(value, 6), pattern);
}

QString generalNumber(float value) {
    if (const auto special = nonFiniteText(value))
        return *special;
    return generalText(decimalOf(value, 6), 7);
}

QString generalNumberDouble(double value) {
    if (const auto special = nonFiniteText(value))
        return *special;
    return generalText(decimalOf(value, 14), 15);
}

// 3.456f gives "$ 3.46".
QString moneyText(float value) {
    return QStringLiteral("$ ") + formatSingle(value, u"##0.00");
}

BoxNumber readBoxNumber(QStringView text) {
    const CleanText clean = cleanBoxText(text);
    if (clean.status != NumberStatus::Ok)
        return {clean.status, 0.0};
    const std::optional<double> value = parseFixed<double>(clean.text);
    if (!value)
        return {NumberStatus::OutOfRange, 0.0};
    return {NumberStatus::Ok, *value};
}

std::optional<float> readSingle(QStringView text) {
    const CleanText clean = cleanBoxText(text);
    if (clean.status != NumberStatus::Ok)
        return std::nullopt;
    return parseFixed<float>(clean.text);
}

std::optional<qint16> readInteger16(QStringView text) {
    const CleanText clean = cleanBoxText(text);
    if (clean.status != NumberStatus::Ok)
        return std::nullopt;
    // The whole number is rounded on the decimal digits, halves away from zero, so "2.5" gives 3.
    const std::string whole = roundScaled(decimalOfClean(clean.text), 0);
    int value = 0;
    const auto error = std::from_chars(whole.data(), whole.data() + whole.size(), value).ec;
    // from_chars fails beyond int's range, and anything above 32767 is refused too; "32767.5"
    // rounds to 32768 and is refused.
    if (error != std::errc() || value > std::numeric_limits<qint16>::max())
        return std::nullopt;
    return static_cast<qint16>(value);
}

std::optional<float> readMoney(QStringView text) {
    const CleanText clean = cleanBoxText(text);
    if (clean.status != NumberStatus::Ok)
        return std::nullopt;
    // The text is rounded to cents on its digits before parsing: "1.005" keeps "100", rounds to
    // "101" and is parsed as "1.01".
    return parseFixed<float>(pointText(roundScaled(decimalOfClean(clean.text), 2), 2, 1));
}

QString runningTotalText(QStringView gallonsText, QStringView priceText) {
    const BoxNumber gallons = readBoxNumber(gallonsText);
    const BoxNumber price = readBoxNumber(priceText);
    // If either box is unreadable, the total shows "$0.00"; a blank box is not unreadable, since
    // it reads as 0.
    if (gallons.status != NumberStatus::Ok || price.status != NumberStatus::Ok)
        return QStringLiteral("$0.00");
    // The product is taken in double: "10" gallons at "3.499" is 34.99, shown as "$34.99" with no
    // space after the sign, unlike moneyText.
    return u'$' + formatPattern(gallons.value * price.value, u"###0.00");
}

} // namespace vantrel
