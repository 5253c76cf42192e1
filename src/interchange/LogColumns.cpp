#include "interchange/LogColumns.h"

#include "records/Cp1252.h"
#include "records/EntryBytes.h"
#include "records/ServiceDate.h"

#include <QString>

#include <charconv>
#include <cmath>
#include <cstring>

namespace vantrel {

namespace {

using namespace serviceField;

constexpr std::array<LogColumn, LogColumnCount> Columns = {{
    {"Date", ColumnKind::Text, DateAt, DateWidth},
    {"IsoDate", ColumnKind::IsoDate, DateAt, DateWidth},
    {"Dealer", ColumnKind::Text, DealerAt, DealerWidth},
    {"Brand", ColumnKind::Text, BrandAt, BrandWidth},
    {"Gallons", ColumnKind::Single, GallonsAt, 4},
    {"PricePerGallon", ColumnKind::Single, PricePerGallonAt, 4},
    {"Quarts", ColumnKind::Integer, QuartsAt, 2},
    {"PricePerQuart", ColumnKind::Single, PricePerQuartAt, 4},
    {"OilFilter", ColumnKind::Single, OilFilterAt, 4},
    {"FuelFilter", ColumnKind::Single, FuelFilterAt, 4},
    {"AirFilter", ColumnKind::Single, AirFilterAt, 4},
    {"Lube", ColumnKind::Single, LubeAt, 4},
    {"Fluid", ColumnKind::Single, FluidAt, 4},
    {"Coolant", ColumnKind::Single, CoolantAt, 4},
    {"Warranty", ColumnKind::Single, WarrantyAt, 4},
    {"NonWarranty", ColumnKind::Single, NonWarrantyAt, 4},
    {"Odometer", ColumnKind::Single, OdometerAt, 4},
    {"Other", ColumnKind::Single, OtherAt, 4},
}};

// The UTF-8 bytes of each Windows-1252 byte: up to three bytes and their count.
struct Utf8Char {
    char bytes[3];
    int size;
};

const std::array<Utf8Char, 256>& utf8Table() {
    static const std::array<Utf8Char, 256> table = [] {
        std::array<Utf8Char, 256> made{};
        for (int code = 0; code < 256; ++code) {
            const QByteArray utf8 = QString(cp1252Char(static_cast<unsigned char>(code))).toUtf8();
            made[code].size = static_cast<int>(utf8.size());
            std::memcpy(made[code].bytes, utf8.constData(), utf8.size());
        }
        return made;
    }();
    return table;
}

QByteArrayView trimmedText(const char* record, const LogColumn& column) {
    QByteArrayView text(record + column.offset, column.width);
    while (!text.isEmpty() && text.back() == ' ')
        text.chop(1);
    return text;
}

char* writeTwoDigits(char* out, int value) {
    *out++ = char('0' + value / 10);
    *out++ = char('0' + value % 10);
    return out;
}

// The ISO text of a stored date, or nothing, as serviceDateOf reads it.
struct IsoText {
    char text[10];
    bool valid;
};

IsoText isoTextOf(QByteArrayView storedDate) {
    const std::optional<QDate> date = serviceDateOf(storedDate);
    IsoText iso{{}, date.has_value()};
    if (!date)
        return iso;
    int year = 0, month = 0, day = 0;
    date->getDate(&year, &month, &day);
    char* out = writeTwoDigits(iso.text, year / 100);
    out = writeTwoDigits(out, year % 100);
    *out++ = '-';
    out = writeTwoDigits(out, month);
    *out++ = '-';
    writeTwoDigits(out, day);
    return iso;
}

// A long log holds the same few thousand dates again and again: each stored date is read once
// and its ISO text kept in a small table indexed by the date's bytes.
char* writeIsoDate(char* out, QByteArrayView storedDate) {
    struct Slot {
        char stored[8];
        qsizetype size = -1;
        IsoText iso;
    };
    thread_local std::array<Slot, 4096> table;
    std::size_t hash = std::size_t(storedDate.size());
    for (const char c : storedDate)
        hash = hash * 131 + static_cast<unsigned char>(c);
    Slot& slot = table[hash % table.size()];
    if (slot.size != storedDate.size() ||
        std::memcmp(slot.stored, storedDate.data(), storedDate.size()) != 0) {
        slot.size = storedDate.size();
        std::memcpy(slot.stored, storedDate.data(), storedDate.size());
        slot.iso = isoTextOf(storedDate);
    }
    if (!slot.iso.valid)
        return out;
    std::memcpy(out, slot.iso.text, sizeof slot.iso.text);
    return out + sizeof slot.iso.text;
}

// The shortest text of the many singles that are whole numbers or amounts in cents, written
// without the general search: the decimal text with at most two decimals, trailing zeros
// dropped, when it reads back to the same single and no exponent form could be shorter. Below
// 2^17 singles are closer together than a cent, so no text with fewer digits reads back to the
// same single. Nothing when the value is not such a number.
char* writeCentsText(char* out, float value) {
    if (!(std::fabs(value) < 131072.0f))
        return nullptr;
    const long long cents = std::llround(double(value) * 100.0);
    char text[16];
    char* end = text;
    if (cents < 0)
        *end++ = '-';
    const long long whole = std::llabs(cents) / 100;
    const int fraction = int(std::llabs(cents) % 100);
    end = std::to_chars(end, text + sizeof text, whole).ptr;
    if (fraction != 0) {
        *end++ = '.';
        *end++ = char('0' + fraction / 10);
        if (fraction % 10 != 0)
            *end++ = char('0' + fraction % 10);
    } else if (whole % 10 == 0 && whole != 0) {
        // 10000 is as long as 1e+04: leave numbers with trailing zeros to the general search.
        return nullptr;
    }
    // Reads back exactly: a number of cents below 2^17 dollars is never so near the midpoint of
    // two singles that going through a double could round it differently.
    const float back = static_cast<float>(double(cents) / 100.0);
    if (back != value || std::signbit(back) != std::signbit(value))
        return nullptr;
    std::memcpy(out, text, end - text);
    return out + (end - text);
}

// UTF-8 of Windows-1252 bytes, written at `out`; returns where it ends.
char* writeUtf8(char* out, QByteArrayView cp1252) {
    bool ascii = true;
    for (const char byte : cp1252)
        ascii = ascii && static_cast<unsigned char>(byte) < 0x80;
    if (ascii) {
        std::memcpy(out, cp1252.data(), cp1252.size());
        return out + cp1252.size();
    }
    const std::array<Utf8Char, 256>& table = utf8Table();
    for (const char byte : cp1252) {
        if (static_cast<unsigned char>(byte) < 0x80) {
            *out++ = byte;
            continue;
        }
        const Utf8Char& c = table[static_cast<unsigned char>(byte)];
        std::memcpy(out, c.bytes, 3);
        out += c.size;
    }
    return out;
}

// shortestText written at `out`; returns where it ends.
char* writeShortestText(char* out, float value) {
    if (value == 0 && !std::signbit(value)) {
        *out = '0';
        return out + 1;
    }
    const auto word = [out](const char* text) {
        const std::size_t size = std::strlen(text);
        std::memcpy(out, text, size);
        return out + size;
    };
    if (std::isnan(value))
        return word("NaN");
    if (std::isinf(value))
        return word(value > 0 ? "Infinity" : "-Infinity");
    if (char* end = writeCentsText(out, value))
        return end;
    return std::to_chars(out, out + 16, value).ptr;
}

} // namespace

const std::array<LogColumn, LogColumnCount>& logColumns() {
    return Columns;
}

const std::array<const char*, LogColumnCount>& logColumnNames() {
    static const std::array<const char*, LogColumnCount> names = [] {
        std::array<const char*, LogColumnCount> made{};
        for (std::size_t i = 0; i < LogColumnCount; ++i)
            made[i] = Columns[i].name;
        return made;
    }();
    return names;
}

QByteArray shortestText(float value) {
    char text[16];
    return QByteArray(text, writeShortestText(text, value) - text);
}

double shortestValue(float value) {
    char text[16];
    const char* end = writeShortestText(text, value);
    double number = 0;
    std::from_chars(text, end, number);
    return number;
}

char* writeColumnText(char* out, const LogColumn& column, const char* record) {
    switch (column.kind) {
    case ColumnKind::Text:
        return writeUtf8(out, trimmedText(record, column));
    case ColumnKind::IsoDate:
        return writeIsoDate(out, trimmedText(record, column));
    case ColumnKind::Single:
        return writeShortestText(out, entry::single(record, column.offset));
    case ColumnKind::Integer:
        return std::to_chars(out, out + 8, entry::integer(record, column.offset)).ptr;
    }
    return out;
}

void appendColumnText(QByteArray& out, const LogColumn& column, const char* record) {
    char text[MaxColumnText];
    out.append(text, writeColumnText(text, column, record) - text);
}

std::array<QByteArray, LogColumnCount> logRowTexts(const ServiceRecord& entry) {
    const QByteArray record = encodeService(entry);
    std::array<QByteArray, LogColumnCount> texts;
    for (std::size_t i = 0; i < LogColumnCount; ++i)
        appendColumnText(texts[i], Columns[i], record.constData());
    return texts;
}

} // namespace vantrel
