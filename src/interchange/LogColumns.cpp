#include "interchange/LogColumns.h"

#include "records/Cp1252.h"
#include "records/ServiceDate.h"

#include <QString>
#include <QtEndian>

#include <charconv>
#include <cmath>
#include <cstring>

namespace vantrel {

namespace {

constexpr std::array<LogColumn, LogColumnCount> Columns = {{
    {"Date", ColumnKind::Text, 0, 8},
    {"IsoDate", ColumnKind::IsoDate, 0, 8},
    {"Dealer", ColumnKind::Text, 8, 25},
    {"Brand", ColumnKind::Text, 33, 15},
    {"Gallons", ColumnKind::Single, 48, 4},
    {"PricePerGallon", ColumnKind::Single, 52, 4},
    {"Quarts", ColumnKind::Integer, 56, 2},
    {"PricePerQuart", ColumnKind::Single, 58, 4},
    {"OilFilter", ColumnKind::Single, 62, 4},
    {"FuelFilter", ColumnKind::Single, 66, 4},
    {"AirFilter", ColumnKind::Single, 70, 4},
    {"Lube", ColumnKind::Single, 74, 4},
    {"Fluid", ColumnKind::Single, 78, 4},
    {"Coolant", ColumnKind::Single, 82, 4},
    {"Warranty", ColumnKind::Single, 86, 4},
    {"NonWarranty", ColumnKind::Single, 90, 4},
    {"Odometer", ColumnKind::Single, 94, 4},
    {"Other", ColumnKind::Single, 98, 4},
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

void appendTwoDigits(QByteArray& out, int value) {
    out.append(char('0' + value / 10));
    out.append(char('0' + value % 10));
}

void appendIsoDate(QByteArray& out, QByteArrayView storedDate) {
    const std::optional<QDate> date = serviceDateOf(QString::fromLatin1(storedDate));
    if (!date)
        return;
    const int year = date->year();
    appendTwoDigits(out, year / 100);
    appendTwoDigits(out, year % 100);
    out.append('-');
    appendTwoDigits(out, date->month());
    out.append('-');
    appendTwoDigits(out, date->day());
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

float singleAt(const char* record, int offset) {
    const quint32 bits = qFromLittleEndian<quint32>(record + offset);
    float value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

qint16 integerAt(const char* record, int offset) {
    return qFromLittleEndian<qint16>(record + offset);
}

void appendUtf8(QByteArray& out, QByteArrayView cp1252) {
    const std::array<Utf8Char, 256>& table = utf8Table();
    for (const char byte : cp1252) {
        if (static_cast<unsigned char>(byte) < 0x80) {
            out.append(byte);
            continue;
        }
        const Utf8Char& c = table[static_cast<unsigned char>(byte)];
        out.append(c.bytes, c.size);
    }
}

void appendShortestText(QByteArray& out, float value) {
    if (value == 0 && !std::signbit(value)) {
        out.append('0');
        return;
    }
    if (std::isnan(value)) {
        out.append("NaN");
        return;
    }
    if (std::isinf(value)) {
        out.append(value > 0 ? "Infinity" : "-Infinity");
        return;
    }
    char text[32];
    const std::to_chars_result written = std::to_chars(text, text + sizeof text, value);
    out.append(text, written.ptr - text);
}

QByteArray shortestText(float value) {
    QByteArray text;
    appendShortestText(text, value);
    return text;
}

void appendColumnText(QByteArray& out, const LogColumn& column, const char* record) {
    switch (column.kind) {
    case ColumnKind::Text:
        appendUtf8(out, trimmedText(record, column));
        return;
    case ColumnKind::IsoDate:
        appendIsoDate(out, trimmedText(record, column));
        return;
    case ColumnKind::Single:
        appendShortestText(out, singleAt(record, column.offset));
        return;
    case ColumnKind::Integer: {
        char text[8];
        const std::to_chars_result written =
            std::to_chars(text, text + sizeof text, integerAt(record, column.offset));
        out.append(text, written.ptr - text);
        return;
    }
    }
}

std::array<QByteArray, LogColumnCount> logRowTexts(const ServiceRecord& entry) {
    const QByteArray record = encodeService(entry);
    std::array<QByteArray, LogColumnCount> texts;
    for (std::size_t i = 0; i < LogColumnCount; ++i)
        appendColumnText(texts[i], Columns[i], record.constData());
    return texts;
}

} // namespace vantrel
