#pragma once

#include <cstddef>

namespace vantrel::cli {

// A figure's text in bytes, as formatPattern (`single` false) or formatSingle (`single` true)
// writes it with a pattern of `decimals` decimals (0 to 3) and one digit at least before the
// point, written at `to`; returns the end of the text. For the many rows of a long table, where a
// QString a figure costs more than the figure.
char* writeFixed(char* to, double value, int decimals, bool single);

// The most a figure's text can take: the digits of the largest double and the decimals.
inline constexpr std::size_t LongestFixed = 320;

} // namespace vantrel::cli
