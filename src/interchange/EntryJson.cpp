#include "interchange/EntryJson.h"

#include "interchange/ExtrasColumns.h"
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

// What an entry's JSON holds beside the record's columns.
enum class ExtraKey { None, Attachments, Fill, Note, Tags };

// A key of an entry's object: a record's column, or one of the extras.
struct Key {
    const char* name;
    const LogColumn* column; // nullptr for an extra
    ExtraKey extra;
};

constexpr std::size_t KeyCount = LogColumnCount + 4;

// The keys in the order Qt keeps the keys of an object.
const std::array<Key, KeyCount>& keyOrder() {
    static const std::array<Key, KeyCount> order = [] {
        std::array<Key, KeyCount> keys{};
        for (std::size_t i = 0; i < LogColumnCount; ++i)
            keys[i] = {logColumns()[i].name, &logColumns()[i], ExtraKey::None};
        keys[LogColumnCount] = {"Attachments", nullptr, ExtraKey::Attachments};
        keys[LogColumnCount + 1] = {"Fill", nullptr, ExtraKey::Fill};
        keys[LogColumnCount + 2] = {"Note", nullptr, ExtraKey::Note};
        keys[LogColumnCount + 3] = {"Tags", nullptr, ExtraKey::Tags};
        std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
            return QString::fromLatin1(a.name) < QString::fromLatin1(b.name);
        });
        return keys;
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

char* writeJsonString(char* out, const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return writeJsonString(out, utf8.constData(), utf8.constData() + utf8.size());
}

char* writeStringArray(char* out, const QStringList& texts) {
    *out++ = '[';
    for (const QString& text : texts) {
        out = writeJsonString(out, text);
        *out++ = ',';
    }
    if (out[-1] == ',')
        --out;
    *out++ = ']';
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

// The entry's object: the record's columns, and the extras when `extras` is given.
char* writeObject(char* out, const char* record, const EntryExtras* extras) {
    *out++ = '{';
    char text[MaxColumnText];
    for (const Key& key : keyOrder()) {
        if (key.column == nullptr && extras == nullptr)
            continue;
        *out++ = '"';
        const std::size_t nameSize = std::strlen(key.name);
        std::memcpy(out, key.name, nameSize);
        out += nameSize;
        *out++ = '"';
        *out++ = ':';
        if (key.column == nullptr) {
            switch (key.extra) {
            case ExtraKey::None:
                break;
            case ExtraKey::Attachments: {
                QStringList names;
                for (const Attachment& attachment : extras->attachments)
                    names << attachment.name;
                out = writeStringArray(out, names);
                break;
            }
            case ExtraKey::Fill: {
                const QByteArrayView word = fillWord(extras->fill);
                out = writeJsonString(out, word.constData(), word.constData() + word.size());
                break;
            }
            case ExtraKey::Note:
                out = writeJsonString(out, extras->note);
                break;
            case ExtraKey::Tags:
                out = writeStringArray(out, extras->tags);
                break;
            }
            *out++ = ',';
            continue;
        }
        const LogColumn* column = key.column;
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

// The most bytes a JSON string of `text` takes.
qsizetype stringRoom(const QString& text) {
    return 2 + MaxEscape * text.size();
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

qsizetype maxEntryJson(const EntryExtras& extras) {
    // The four keys, their quotes, colons and commas, the fill's word and the empty arrays.
    qsizetype bytes = maxEntryJson() + 64 + stringRoom(extras.note);
    for (const QString& tag : extras.tags)
        bytes += stringRoom(tag) + 1;
    for (const Attachment& attachment : extras.attachments)
        bytes += stringRoom(attachment.name) + 1;
    return bytes;
}

char* writeEntryJson(char* out, const char* record) {
    return writeObject(out, record, nullptr);
}

char* writeEntryJson(char* out, const char* record, const EntryExtras& extras) {
    return writeObject(out, record, &extras);
}

} // namespace vantrel
