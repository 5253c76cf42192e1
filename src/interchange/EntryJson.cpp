#include "interchange/EntryJson.h"

#include "interchange/LogColumns.h"
#include "records/EntryBytes.h"

#include <QString>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>

namespace vantrel {

namespace {

// The most bytes a number takes: a sign, 17 digits, a point and an exponent.
constexpr int MaxNumber = 32;
// The longest escape of one byte: \u001f.
constexpr int MaxEscape = 6;

// The columns in the order Qt keeps the keys of an object.
const std::array<const LogColumn*, LogColumnCount>& keyOrder() {
    static const std::array<const LogColumn*, LogColumnCount> order = [] {
        std::array<const LogColumn*, LogColumnCount> columns{};
        for (std::size_t i = 0; i < LogColumnCount; ++i)
            columns[i] = &logColumns()[i];
        std::sort(columns.begin(), columns.end(), [](const LogColumn* a, const LogColumn* b) {
            return QString::fromLatin1(a->name) < QString::fromLatin1(b->name);
        });
        return columns;
    }();
    return order;
}

// Writes `text` (UTF-8) as a JSON string: a double quote, backslash and control characters
// escaped as Qt escapes them, every other byte as it is.
char* writeJsonString(char* out, const char* text, const char* end) {
    static constexpr char Hex[] = "0123456789abcdef";
    *out++ = '"';
    for (const char* c = text; c != end; ++c) {
        const auto byte = static_cast<unsigned char>(*c);
        if (byte >= 0x20 && byte != '"' && byte != '\\') {
            *out++ = *c;
            continue;
        }
        *out++ = '\\';
        switch (byte) {
        case '"':
        case '\\':
            *out++ = *c;
            break;
        case '\b':
            *out++ = 'b';
            break;
        case '\f':
            *out++ = 'f';
            break;
        case '\n':
            *out++ = 'n';
            break;
        case '\r':
            *out++ = 'r';
            break;
        case '\t':
            *out++ = 't';
            break;
        default:
            std::memcpy(out, "u00", 3);
            out[3] = Hex[byte >> 4];
            out[4] = Hex[byte & 0xF];
            out += 5;
        }
    }
    *out++ = '"';
    return out;
}

char* writeNull(char* out) {
    std::memcpy(out, "null", 4);
    return out + 4;
}

// The JSON number of a double read from the shortest text of a single, as Qt writes it: a whole
// number up to 2^53 as an integer ("0" for -0), any other in fixed or exponent form, whichever is
// shorter (fixed on a tie). Such a double has at most nine significant digits, which both forms
// give exactly.
char* writeJsonNumber(char* out, double value) {
    constexpr double MostExact = 9007199254740992.0; // 2^53
    if (value == std::trunc(value) && std::abs(value) <= MostExact)
        return std::to_chars(out, out + MaxNumber, static_cast<qint64>(value)).ptr;
    char fixed[MaxNumber + 320];
    const char* fixedEnd =
        std::to_chars(fixed, fixed + sizeof fixed, value, std::chars_format::fixed).ptr;
    char* end = std::to_chars(out, out + MaxNumber, value, std::chars_format::scientific).ptr;
    if (fixedEnd - fixed > end - out)
        return end;
    std::memcpy(out, fixed, fixedEnd - fixed);
    return out + (fixedEnd - fixed);
}

// A single as the JSON number of its shortest text.
char* writeSingle(char* out, float value) {
    return std::isfinite(value) ? writeJsonNumber(out, shortestValue(value)) : writeNull(out);
}

} // namespace

qsizetype maxEntryJson() {
    static const qsizetype most = [] {
        qsizetype bytes = 2;
        for (const LogColumn& column : logColumns()) {
            bytes += qsizetype(std::strlen(column.name)) + 4;
            bytes += column.kind == ColumnKind::Text ? 2 + MaxEscape * MaxColumnText : MaxNumber;
        }
        return bytes;
    }();
    return most;
}

char* writeEntryJson(char* out, const char* record) {
    *out++ = '{';
    char text[MaxColumnText];
    for (const LogColumn* column : keyOrder()) {
        *out++ = '"';
        const std::size_t nameSize = std::strlen(column->name);
        std::memcpy(out, column->name, nameSize);
        out += nameSize;
        *out++ = '"';
        *out++ = ':';
        switch (column->kind) {
        case ColumnKind::Text:
            out = writeJsonString(out, text, writeColumnText(text, *column, record));
            break;
        case ColumnKind::IsoDate: {
            const char* end = writeColumnText(text, *column, record);
            out = end == text ? writeNull(out) : writeJsonString(out, text, end);
            break;
        }
        case ColumnKind::Single:
            out = writeSingle(out, entry::single(record, column->offset));
            break;
        case ColumnKind::Integer:
            out = writeColumnText(out, *column, record);
            break;
        }
        *out++ = ',';
    }
    out[-1] = '}';
    return out;
}

} // namespace vantrel
