#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QChar>
#include <QString>
#include <QStringView>

#include <optional>

namespace vantrel {

// Windows-1252, the 8-bit code page of the record files. Every byte maps to exactly one
// character and back, so a record read and written again keeps every byte.

// The byte of a character, or nothing when the code page lacks it.
std::optional<unsigned char> cp1252Code(QChar c);

// The character of a byte.
QChar cp1252Char(unsigned char code);

// One byte per character; a character the code page lacks (a surrogate pair counts as one
// character) becomes '?'.
QByteArray toCp1252(QStringView text);

QString fromCp1252(QByteArrayView bytes);

} // namespace vantrel
