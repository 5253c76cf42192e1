/*
 * Checks which readings in a log oddReadings marks, either as below the reading before them or as
 * far beyond it, and how oddReadingText words each mark. Every case turns a list of readings into
 * short mark strings, so a case's marks must match exactly in both order and count.
 */
#include "history/OdometerMarks.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace vantrel {
namespace {

constexpr float Nan = std::numeric_limits<float>::quiet_NaN();

// A log's readings and the marks they get, as "entry:L" (below) or "entry:J" (a jump).
struct MarksCase {
    const char* what;
    std::vector<float> readings;
    std::vector<std::string> marks;
};

// Marks number entries from 1 by their place in the list, so a low reading at index 3 shows as
// "4:L".
std::vector<std::string> marksOf(const std::vector<float>& readings) {
    std::vector<std::string> marks;
    for (const OddReading& odd : oddReadings(readings))
        marks.push_back(std::to_string(odd.entry) + (odd.mark == ReadingMark::Lower ? ":L" : ":J"));
    return marks;
}

TEST(OdometerMarksTest, ReadingsThatGoDownOrJumpFarAheadAreMarked) {
    // In the ten-times edge cases the usual step is 300, so 1900 plus 3000 gives 4900: 4899 stays
    // unmarked and 4901 is a jump. In the last case 0, NaN and -5 are passed over but still count
    // as entries, so 1700 after 1900 is entry 8.
    const MarksCase cases[] = {
        {"no entries", {}, {}},
        {"one entry", {12000}, {}},
        {"steady readings", {1000, 1300, 1600, 1900, 2200}, {}},
        {"equal readings", {1000, 1000, 1300, 1300}, {}},
        {"a typo that drops a digit", {88600, 88900, 89210, 8929, 89500, 89800}, {"4:L"}},
        {"two low readings in a row", {1000, 1300, 1600, 900, 950, 1900}, {"4:L", "5:L"}},
        {"a typo that adds a digit", {89000, 89300, 89600, 895900, 89900, 90200}, {"4:J"}},
        {"a step just under ten times the usual", {1000, 1300, 1600, 1900, 4899}, {}},
        {"a step just over ten times the usual", {1000, 1300, 1600, 1900, 4901}, {"5:J"}},
        {"a few fills not logged", {1000, 1300, 1600, 2800, 3100, 3400}, {}},
        {"too few steps to know the usual one", {1000, 1300, 90000}, {}},
        {"blank and damaged readings passed over",
         {1000, 0, 1300, Nan, 1600, -5, 1900, 1700},
         {"8:L"}},
    };
    for (const MarksCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(marksOf(c.readings), c.marks);
    }
}

TEST(OdometerMarksTest, TheMarkSaysWhatTheReadingWasComparedWith) {
    const std::vector<OddReading> odd =
        oddReadings({88600, 88900, 89210, 8929, 89500, 89800, 898000});
    ASSERT_EQ(odd.size(), 2u);
    EXPECT_EQ(oddReadingText(odd[0]),
              QStringLiteral("odometer 8929 is below the reading before it, 89210."));
    // 808200 is 898000 minus 89800, the reading just before it.
    EXPECT_EQ(oddReadingText(odd[1]),
              QStringLiteral("odometer 898000 is 808200 beyond the reading before it, 89800; the "
                             "usual distance between entries is 310."));
}

} // namespace
} // namespace vantrel
