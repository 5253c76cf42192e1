#pragma once

#include <QtGlobal>

namespace vantrel {

// The number of records in a file: its length divided by the record length, rounded to the
// nearest whole number, an exact half going to the even neighbour.
constexpr qint64 countRecords(qint64 lengthInBytes, int recordLength) {
    if (lengthInBytes <= 0 || recordLength <= 0)
        return 0;
    const qint64 whole = lengthInBytes / recordLength;
    const qint64 twiceRest = 2 * (lengthInBytes % recordLength);
    if (twiceRest > recordLength || (twiceRest == recordLength && whole % 2 == 1))
        return whole + 1;
    return whole;
}

} // namespace vantrel
