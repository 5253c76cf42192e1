#pragma once

#include <cstdint>
#include <vector>

namespace vantrel {

// What the person who logged a fill said of it, kept beside the log. The values are the ones
// stored, so they never change.
enum class FillMark : std::uint8_t {
    Full = 0,    // the tank was filled: what every entry is unless marked otherwise
    Partial = 1, // the tank was not filled
    Missed = 2,  // a fill before this one was not logged
};

// The mark of one entry of a log, by its place in the service file, from 1.
struct EntryMark {
    std::int64_t entryNumber = 0;
    FillMark mark = FillMark::Full;
};

// The marks of a log's entries that are not Full, by entry number; an entry not in the list is
// Full, so an empty list is a log of full fills.
using FillMarks = std::vector<EntryMark>;

} // namespace vantrel
