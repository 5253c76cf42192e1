/*
 * Converts between Windows-1252 bytes and UTF-16 characters, one unit at a time. Bytes below 0x80
 * and from 0xA0 to 0xFF stand for the character of the same code. The 32 bytes from 0x80 to 0x9F
 * go through HighControls: cp1252Char indexes that table and cp1252Code searches it.
 */
#include "records/Cp1252.h"

#include <array>

namespace vantrel {

namespace {

// Bytes 0x80-0x9F; the five bytes the code page leaves undefined map to the C1 control of the
// same value so that they survive a round trip.
constexpr std::array<char16_t, 32> HighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

} // namespace

std::optional<unsigned char> cp1252Code(QChar c) {
    const char16_t u = c.unicode();
    // These ranges map to themselves; any other character is searched for in the table, so one
    // found at index 3 is byte 0x83, and one not found has no byte.
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return static_cast<unsigned char>(u);
    for (std::size_t i = 0; i < HighControls.size(); ++i) {
        if (HighControls[i] == u)
            return static_cast<unsigned char>(0x80 + i);
    }
    return std::nullopt;
}

QChar cp1252Char(unsigned char code) {
    if (code >= 0x80 && code < 0xA0)
        return QChar(HighControls[code - 0x80]);
    return QChar(code);
}

QByteArray toCp1252(QStringView text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // Only the high half is looked up, and no byte has it, so a pair gives a single '?' while
        // its low half is skipped.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        const std::optional<unsigned char> code = cp1252Code(c);
        bytes.append(code ? static_cast<char>(*code) : '?');
    }
    return bytes;
}

QString fromCp1252(QByteArrayView bytes) {
    QString text;
    text.reserve(bytes.size());
    for (const char byte : bytes)
        text.append(cp1252Char(static_cast<unsigned char>(byte)));
    return text;
}

} // namespace vantrel
