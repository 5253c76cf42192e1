#include "cli/FixedText.h"

#include "records/NumberText.h"

#include <cmath>
#include <cstdint>

namespace vantrel::cli {

namespace {

constexpr double Scales[] = {1, 10, 100, 1000};
constexpr const char16_t* Patterns[] = {u"0", u"0.0", u"0.00", u"0.000"};

// The scaled values whose whole part a double holds exactly, with room for the margin below.
constexpr double LargestQuick = 1e12;

} // namespace

// formatPattern writes the value with 15 significant digits (formatSingle with 7), then rounds
// that decimal text with halves away from zero. That text lies within half a unit of its last
// digit of the value, a relative 0.5e-14 (0.5e-6); scaling by a power of ten adds at most 2^-53.
// So unless the scaled value lies within 1e-14 (1e-6) of itself from a half, both texts round to
// the same whole number, read straight off the scaled value. The few that come that near, and
// the values too large for it, go the long way.
char* writeFixed(char* to, double value, int decimals, bool single) {
    const double scaled = std::fabs(value) * Scales[decimals];
    const double margin = scaled * (single ? 1e-6 : 1e-14);
    if (scaled < LargestQuick) {
        const double whole = std::floor(scaled);
        const double fraction = scaled - whole;
        if (std::fabs(fraction - 0.5) > margin) {
            std::uint64_t number = static_cast<std::uint64_t>(whole) + (fraction > 0.5 ? 1 : 0);
            if (number != 0 && std::signbit(value))
                *to++ = '-';
            char digits[24];
            int count = 0;
            do {
                digits[count++] = static_cast<char>('0' + number % 10);
                number /= 10;
            } while (number != 0);
            while (count <= decimals)
                digits[count++] = '0';
            while (count > 0) {
                if (count == decimals)
                    *to++ = '.';
                *to++ = digits[--count];
            }
            return to;
        }
    }
    const QString slow = single ? formatSingle(static_cast<float>(value), Patterns[decimals])
                                : formatPattern(value, Patterns[decimals]);
    for (const QChar c : slow)
        *to++ = c.toLatin1();
    return to;
}

} // namespace vantrel::cli
