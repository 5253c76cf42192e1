#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace vantrel {

// A text field of a record: `width` bytes of Windows-1252, left-aligned, filled with spaces.

// Writes `text` into record[offset, offset + width): cut to the width, or followed by spaces.
void putFixedText(QByteArray& record, int offset, int width, const QString& text);

// Reads record[offset, offset + width) with its trailing spaces removed; bytes past the end of
// `record` read as spaces.
QString takeFixedText(QByteArrayView record, int offset, int width);

} // namespace vantrel
