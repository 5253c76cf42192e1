#include "cli/FixedText.h"

#include "records/NumberText.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>

namespace vantrel::cli {

namespace {

constexpr const char16_t* Patterns[] = {u"0", u"0.0", u"0.00", u"0.000"};

// The scaled values whose whole part a double holds exactly, with room for the margin below.
constexpr double LargestQuick = 1e12;

// The texts of 0 to 99, two digits each: a number is written two digits at a time, as a division
// by 100 costs no more than one by 10.
constexpr auto DigitPairs = [] {
    std::array<char, 200> pairs{};
    for (int i = 0; i < 100; ++i) {
        pairs[std::size_t(2 * i)] = char('0' + i / 10);
        pairs[std::size_t(2 * i + 1)] = char('0' + i % 10);
    }
    return pairs;
}();

// `number` as digits of `decimals` decimals, one digit at least before them, written back from
// `end`; returns where they start.
char* writeDigitsBack(char* end, std::uint64_t number, int decimals) {
    char* from = end;
    for (; number >= 100; number /= 100) {
        from -= 2;
        std::memcpy(from, &DigitPairs[std::size_t(2 * (number % 100))], 2);
    }
    if (number >= 10) {
        from -= 2;
        std::memcpy(from, &DigitPairs[std::size_t(2 * number)], 2);
    } else {
        *--from = char('0' + number);
    }
    while (end - from <= decimals)
        *--from = '0';
    return from;
}

char* writeScaled(char* to, std::uint64_t number, int decimals, bool negative) {
    if (number != 0 && negative)
        *to++ = '-';
    char digits[24];
    char* const end = digits + sizeof digits;
    char* const point = end - decimals;
    to = std::copy(writeDigitsBack(end, number, decimals), point, to);
    if (decimals > 0) {
        *to++ = '.';
        to = std::copy(point, end, to);
    }
    return to;
}

// A single's seven significant digits, rounded to `decimals` decimals with halves away from zero,
// as a whole number of the last decimal; nothing for a single of more than seven whole digits
// or below a millionth. A single times a power of ten up to 10^12 is exact in a double, so its
// seven digits are that product rounded to a whole number (halves to even, as the digits are
// written) and their rounding is done on whole numbers. A single times 10^6 is exact too, so the
// number of its whole digits is found by exact comparisons.
std::optional<std::uint64_t> singleScaled(double magnitude, int decimals) {
    int exponent = 6;
    while (exponent >= -6 && magnitude * 1e6 < double(fixed::Powers[exponent + 6]))
        --exponent;
    if (exponent < -6 || magnitude >= 1e7)
        return std::nullopt;
    const int shift = 6 - exponent;
    const auto digits =
        static_cast<std::uint64_t>(std::nearbyint(magnitude * double(fixed::Powers[shift])));
    if (shift <= decimals)
        return digits * fixed::Powers[decimals - shift];
    const std::uint64_t unit = fixed::Powers[shift - decimals];
    return digits / unit + (digits % unit * 2 >= unit ? 1 : 0);
}

} // namespace

// formatPattern writes the value with 15 significant digits (formatSingle with 7), then rounds
// that decimal text with halves away from zero. That text lies within half a unit of its last
// digit of the value, a relative 0.5e-14 (0.5e-6); scaling by a power of ten adds at most 2^-53.
// So unless the scaled value lies within 1e-14 (1e-6) of itself from a half, both texts round to
// the same whole number, read straight off the scaled value. An exact half whose digits all fit
// the significant digits is written as it is and rounds up. A single near a half is rounded from
// its seven digits; the few other values that come that near, and the values too large for the
// quick way, go the long way.
char* writeFixedFully(char* to, double value, int decimals, bool single) {
    const double magnitude = std::fabs(value);
    const double scaled = magnitude * fixed::Scales[decimals];
    const bool negative = std::signbit(value);
    if (scaled < LargestQuick) {
        const double whole = std::floor(scaled);
        const double fraction = scaled - whole;
        if (std::fabs(fraction - 0.5) > scaled * (single ? 1e-6 : 1e-14))
            return writeScaled(to, std::uint64_t(whole) + (fraction > 0.5 ? 1 : 0), decimals,
                               negative);
        if (fraction == 0.5 && std::fma(magnitude, fixed::Scales[decimals], -scaled) == 0 &&
            (2 * whole + 1) * 5 < (single ? 1e7 : 1e15))
            return writeScaled(to, std::uint64_t(whole) + 1, decimals, negative);
        if (single) {
            if (const std::optional<std::uint64_t> number = singleScaled(magnitude, decimals))
                return writeScaled(to, *number, decimals, negative);
        }
    }
    const QString slow = single ? formatSingle(static_cast<float>(value), Patterns[decimals])
                                : formatPattern(value, Patterns[decimals]);
    for (const QChar c : slow)
        *to++ = c.toLatin1();
    return to;
}

char* writeFixed(char* to, double value, int decimals, bool single) {
    switch (decimals * 2 + (single ? 1 : 0)) {
    case 0:
        return writeFixedAs<0, false>(to, value);
    case 1:
        return writeFixedAs<0, true>(to, value);
    case 2:
        return writeFixedAs<1, false>(to, value);
    case 3:
        return writeFixedAs<1, true>(to, value);
    case 4:
        return writeFixedAs<2, false>(to, value);
    case 5:
        return writeFixedAs<2, true>(to, value);
    case 6:
        return writeFixedAs<3, false>(to, value);
    default:
        return writeFixedAs<3, true>(to, value);
    }
}

} // namespace vantrel::cli
