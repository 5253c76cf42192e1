/*
 * Checks that countRecords divides a file length by the record length and rounds half to even:
 * 51/102 is 0.5 and gives 0, 153/102 is 1.5 and gives 2, and 255/102 is 2.5 and gives 2.
 */
#include "records/RecordCount.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

TEST(RecordCount, LengthDividedByRecordLengthRoundedHalfToEven) {
    struct Case {
        qint64 length;
        int recordLength;
        qint64 count;
    };
    const Case cases[] = {
        {0, 102, 0},   {50, 102, 0},  {51, 102, 0},
        {52, 102, 1},  {102, 102, 1}, {153, 102, 2},
        {204, 102, 2}, {255, 102, 2}, {256, 102, 3},
        {260, 102, 3}, {357, 102, 4}, {459, 102, 4},
        {561, 102, 6}, {306, 102, 3}, {0, 593, 0},
        {593, 593, 1}, {296, 593, 0}, {297, 593, 1},
        {889, 593, 1}, {890, 593, 2}, {1021020000000, 102, 10010000000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(countRecords(c.length, c.recordLength), c.count)
            << c.length << " bytes of " << c.recordLength;
}

} // namespace
} // namespace vantrel
