#pragma once

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace vantrel::cli {

// The most a figure's text can take: the digits of the largest double and the decimals. The
// writers below may write past the end of a text, but never past this many bytes from its start.
inline constexpr std::size_t LongestFixed = 320;

// A figure's text in bytes, as formatPattern (`single` false) or formatSingle (`single` true)
// writes it with a pattern of `decimals` decimals (0 to 3) and one digit at least before the
// point, written at `to`; returns the end of the text. For the many rows of a long table, where a
// QString a figure costs more than the figure.
char* writeFixed(char* to, double value, int decimals, bool single);

// writeFixed for any figure, the long way: for those the quick way below leaves.
char* writeFixedFully(char* to, double value, int decimals, bool single);

namespace fixed {

inline constexpr double Scales[] = {1, 10, 100, 1000};
// The powers of ten a figure's digits are counted and rounded by.
inline constexpr std::uint64_t Powers[] = {
    1,        10,        100,        1000,        10000,        100000,       1000000,
    10000000, 100000000, 1000000000, 10000000000, 100000000000, 1000000000000};

// The eight digits of `number`, below 10^8, as eight ASCII bytes, the first digit in the lowest:
// split in halves of four digits, then two, then one, each step on all parts at once.
inline std::uint64_t eightDigits(std::uint32_t number) {
    const std::uint64_t fours = (number / 10000) | (std::uint64_t(number % 10000) << 32);
    // n * 10486 >> 20 is n / 100 for every n below 10^4, and n * 103 >> 10 is n / 10 below 100.
    const std::uint64_t hundreds = ((fours * 10486) >> 20) & 0x0000007F0000007FU;
    const std::uint64_t twos = hundreds | ((fours - hundreds * 100) << 16);
    const std::uint64_t tens = ((twos * 103) >> 10) & 0x000F000F000F000FU;
    return (tens | ((twos - tens * 10) << 8)) + 0x3030303030303030U;
}

// Writes the eight bytes of `bytes` at `to`, the lowest first.
inline void writeEight(char* to, std::uint64_t bytes) {
    if constexpr (std::endian::native == std::endian::big)
        bytes = __builtin_bswap64(bytes);
    std::memcpy(to, &bytes, sizeof bytes);
}

// The digits of `number`, below 10^8: 1 for 0.
inline int digitsOf(std::uint32_t number) {
    // 1233 / 4096 is a little above log10(2): a first guess from the bits, one too low at most.
    const int guess = (std::bit_width(number) * 1233) >> 12;
    return guess + (number >= Powers[guess] ? 1 : 0) + (number == 0 ? 1 : 0);
}

// `number`, below 10^8, in units of the last of `Decimals` decimals, with one digit at least
// before the point: its last digits written whole, then the point and the decimals over them.
template <int Decimals> char* writeSmallScaled(char* to, std::uint32_t number) {
    const int count = std::max(digitsOf(number), Decimals + 1);
    const std::uint64_t digits = eightDigits(number);
    writeEight(to, digits >> (8 * (8 - count)));
    if constexpr (Decimals == 0) {
        return to + count;
    } else {
        writeEight(to + count - Decimals, '.' | (digits >> (8 * (8 - Decimals)) << 8));
        return to + count + 1;
    }
}

} // namespace fixed

// writeFixed with its decimals and kind known: inline, for the rows of a long table. A figure
// below 10^8 of its last decimal and not near a half (see writeFixedFully) is rounded and written
// here; any other goes the long way.
template <int Decimals, bool Single> char* writeFixedAs(char* to, double value) {
    const double scaled = std::fabs(value) * fixed::Scales[Decimals];
    if (scaled < 99999999) {
        const auto whole = static_cast<std::uint32_t>(scaled);
        const double fraction = scaled - double(whole);
        if (std::fabs(fraction - 0.5) > scaled * (Single ? 1e-6 : 1e-14)) {
            const std::uint32_t number = whole + (fraction > 0.5 ? 1 : 0);
            if (number != 0 && std::signbit(value))
                *to++ = '-';
            return fixed::writeSmallScaled<Decimals>(to, number);
        }
    }
    return writeFixedFully(to, value, Decimals, Single);
}

} // namespace vantrel::cli
