#pragma once

// Number texts shared by every window: display patterns, the general number form, the money
// display, and reading a number typed into a box.
//
// Patterns and the general form work on the decimal text of a value, not on its binary fraction:
// a double is first written with 15 significant digits and a single with 7, and that decimal text
// is then rounded with halves away from zero. So a single holding 123456.78 shows as 123456.80
// and 0.125 as 0.13.

#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <optional>

namespace vantrel {

// Formats value by a display pattern such as "##0.00", "####0.0" or "#######0": '#' digits are
// printed only when significant, '0' digits always, and the pattern's decimals are printed exactly.
// No thousands separator, no filling blanks, "-" before a negative value that does not round to
// zero. NaN prints "NaN", infinities "Infinity" and "-Infinity".
QString formatPattern(double value, QStringView pattern);

// The same for a single, first written with 7 significant digits.
QString formatSingle(float value, QStringView pattern);

// The shortest text of a single with at most 7 significant digits: 0.5, 12.5, 123456, -3.25,
// exponent form from ten million up ("1.234568E+07") and for values that would need more than
// seven decimal places ("1E-08"). Zero, negative zero included, is "0".
QString generalNumber(float value);

// The same for a double with 15 significant digits, exponent form from 1E+15 up and beyond
// fifteen decimal places.
QString generalNumberDouble(double value);

// The service window's money display: "$ " followed by the value in "##0.00".
QString moneyText(float value);

enum class NumberStatus { Ok, NotANumber, OutOfRange };

struct BoxNumber {
    NumberStatus status;
    double value;
};

// Reads the text of a number box. Blanks around the text, one leading "$" (possibly followed by
// blanks) and every ',' (a digit-group separator) are ignored; '.' is the decimal point. An empty
// box reads as 0. Signs, exponents, inner blanks, a lone '.' or a second point are not numbers;
// a number beyond the range of a double is OutOfRange.
BoxNumber readBoxNumber(QStringView text);

// The number of a box as the nearest single; nullopt when it is no number or beyond a single.
std::optional<float> readSingle(QStringView text);

// The number of a box rounded to a whole number, halves away from zero; nullopt when it is no
// number or does not fit a 16-bit integer.
std::optional<qint16> readInteger16(QStringView text);

// The number of a money box rounded to two decimals, halves away from zero, then held as the
// nearest single; nullopt when it is no number or beyond a single.
std::optional<float> readMoney(QStringView text);

// The service window's running fuel total: gallons times price in double precision, "$" and
// "###0.00"; "$0.00" when either box holds no number.
QString runningTotalText(QStringView gallonsText, QStringView priceText);

} // namespace vantrel
