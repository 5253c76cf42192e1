/*
 * Writes and reads fixed-width Windows-1252 text fields, padded with spaces, inside a record's
 * bytes.
 */
#include "records/FixedText.h"

#include "records/Cp1252.h"

#include <algorithm>

namespace vantrel {

void putFixedText(QByteArray& record, int offset, int width, const QString& text) {
    QByteArray bytes = toCp1252(text).left(width);
    bytes.append(width - bytes.size(), ' ');
    record.replace(offset, width, bytes);
}

QString takeFixedText(QByteArrayView record, int offset, int width) {
    // An offset past the end leaves no bytes to read: with size 10 and offset 12, the count clamps
    // to 0 and the slice starts at 10, so the result is empty text.
    const qsizetype available = std::clamp<qsizetype>(record.size() - offset, 0, width);
    QByteArrayView bytes = record.sliced(std::min<qsizetype>(offset, record.size()), available);
    while (!bytes.isEmpty() && bytes.back() == ' ')
        bytes.chop(1);
    return fromCp1252(bytes);
}

} // namespace vantrel
