// The record count of a file of any length, against a count worked out another way: the nearer
// of the two whole numbers of records around the length, the even one on a tie.

#include "FuzzCheck.h"

#include "records/RecordCount.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>

using namespace vantrel;

namespace {

using Wide = __int128;

qint64 nearestCount(qint64 length, int recordLength) {
    if (length <= 0 || recordLength <= 0)
        return 0;
    const Wide below = length / recordLength;
    const Wide above = below + 1;
    const Wide distanceBelow = Wide(length) - below * recordLength;
    const Wide distanceAbove = above * recordLength - Wide(length);
    if (distanceBelow != distanceAbove)
        return static_cast<qint64>(distanceBelow < distanceAbove ? below : above);
    return static_cast<qint64>(below % 2 == 0 ? below : above);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const auto length = input.ConsumeIntegral<qint64>();
    const int recordLength = input.ConsumeBool() ? input.ConsumeIntegral<int>()
                                                 : input.PickValueInArray({102, 593, 1, 2, 3});
    const qint64 count = countRecords(length, recordLength);
    FUZZ_CHECK(count == nearestCount(length, recordLength));
    FUZZ_CHECK(count >= 0);
    if (length < INT64_MAX)
        FUZZ_CHECK(countRecords(length + 1, recordLength) >= count);
    return 0;
}
