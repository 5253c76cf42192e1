/*
 * Parses the bytes of imported CSV cells into entry values: numbers, converted numbers, 16-bit
 * whole numbers, dates, flags and text. The number readers try cheap paths first, readShortDecimal
 * and then a bare from_chars. They fall back to readNumber, which uses plainNumber to strip
 * blanks, a "$" and digit-group commas before from_chars. Dates are split on "-" or "/", checked
 * with QDate and re-stored as MM/DD/YY. Text is copied as it is when ASCII, else decoded from
 * UTF-8 and written byte by byte in Windows-1252 through cp1252Code.
 */
#include "interchange/CellValues.h"

#include "records/Cp1252.h"

#include <QDate>
#include <QStringDecoder>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace vantrel {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

QByteArrayView trimmed(QByteArrayView cell) {
    while (!cell.isEmpty() && isBlank(cell.front()))
        cell = cell.sliced(1);
    while (!cell.isEmpty() && isBlank(cell.back()))
        cell.chop(1);
    return cell;
}

QList<QByteArrayView> split(QByteArrayView text, char separator) {
    QList<QByteArrayView> parts;
    // Every separator ends a part, so "a,,b" gives three parts and a trailing comma an empty last
    // one. Text without the separator gives one part.
    for (qsizetype at = text.indexOf(separator); at >= 0; at = text.indexOf(separator)) {
        parts.append(text.first(at));
        text = text.sliced(at + 1);
    }
    parts.append(text);
    return parts;
}

// The text of a number with its "$", blanks and digit-group commas taken out, or nothing when
// the commas are not between groups of three digits.
std::optional<QByteArray> plainNumber(QByteArrayView cell) {
    cell = trimmed(cell);
    QByteArray plain;
    if (cell.startsWith('-')) {
        plain.append('-');
        cell = cell.sliced(1);
    }
    if (cell.startsWith('$'))
        cell = trimmed(cell.sliced(1));
    // Digits before the decimal point may be grouped in threes: 1,234,567.
    qsizetype integerEnd = 0;
    while (integerEnd < cell.size() && (isDigit(cell[integerEnd]) || cell[integerEnd] == ','))
        ++integerEnd;
    const QByteArrayView integer = cell.first(integerEnd);
    if (integer.contains(',')) {
        const QList<QByteArrayView> groups = split(integer, ',');
        for (qsizetype i = 0; i < groups.size(); ++i) {
            const qsizetype size = groups[i].size();
            // The first group needs one to three digits and each later group exactly three.
            // "1,234,567" passes; "12,34" and ",123" give nothing.
            if (i == 0 ? (size < 1 || size > 3) : size != 3)
                return std::nullopt;
            plain.append(groups[i]);
        }
    } else {
        plain.append(integer);
    }
    // Whatever follows the digits and commas (point, fraction, exponent or stray text) is kept for
    // from_chars to judge.
    plain.append(cell.sliced(integerEnd));
    return plain;
}

const QString OutOfRange = QStringLiteral("out of the range of a single-precision number");

// A number cell as readNumberCell reads it, with the "$", blanks and commas taken out, read as a
// finite `Number` by from_chars.
template <typename Number> std::optional<Number> readNumber(QByteArrayView cell, QString& reason) {
    const std::optional<QByteArray> plain = plainNumber(cell);
    // An empty or all-blank cell reads as 0.
    if (plain && plain->isEmpty())
        return Number(0);
    const char* begin = plain ? plain->constBegin() : nullptr;
    const char* end = plain ? plain->constEnd() : nullptr;
    const char* digits = begin != end && *begin == '-' ? begin + 1 : begin;
    // Only digits and a point may begin the number: no "inf", "nan" or second sign.
    if (!plain || digits == end || !(isDigit(*digits) || *digits == '.')) {
        reason = QStringLiteral("not a number");
        return std::nullopt;
    }
    Number value = 0;
    const std::from_chars_result read = std::from_chars(begin, end, value);
    // Trailing text such as "12abc" leaves ptr short of the end and is refused before any range
    // check.
    if (read.ptr != end) {
        reason = QStringLiteral("not a number");
        return std::nullopt;
    }
    if (read.ec == std::errc::result_out_of_range || !std::isfinite(value)) {
        reason = OutOfRange;
        return std::nullopt;
    }
    if (read.ec != std::errc()) {
        reason = QStringLiteral("not a number");
        return std::nullopt;
    }
    return value;
}

} // namespace

int digitsValue(QByteArrayView text) {
    // At most four digits keeps the value at most 9999, well inside an int.
    if (text.isEmpty() || text.size() > 4)
        return -1;
    int value = 0;
    for (const char c : text) {
        if (!isDigit(c))
            return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

bool isTime(QByteArrayView text) {
    text = trimmed(text);
    const qsizetype colon = text.indexOf(':');
    // One or two digits before the colon and two after it are checked. Anything after the minutes
    // (seconds, AM/PM, a zone) is not checked.
    if (colon < 1 || colon > 2)
        return false;
    for (qsizetype i = 0; i < colon; ++i) {
        if (!isDigit(text[i]))
            return false;
    }
    const QByteArrayView minutes = text.sliced(colon + 1);
    return minutes.size() >= 2 && isDigit(minutes[0]) && isDigit(minutes[1]);
}

// Both the digits and the power of ten are singles, so their quotient is the nearest single to
// the number, as from_chars gives it.
float readShortDecimal(QByteArrayView cell) {
    static constexpr float Tens[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f,
                                     1e6f, 1e7f, 1e8f, 1e9f, 1e10f};
    quint32 digits = 0;
    int afterPoint = -1;
    for (const char c : cell) {
        if (c == '.' && afterPoint < 0) {
            afterPoint = 0;
            continue;
        }
        if (!isDigit(c) || digits > (1u << 24) / 10 + 1)
            return -1;
        digits = digits * 10 + quint32(c - '0');
        // afterPoint counts digits after the first point. A second point fails the digit test and
        // returns -1.
        afterPoint += afterPoint >= 0 ? 1 : 0;
    }
    // An empty cell or a lone "." has no digits and returns -1.
    const qsizetype digitCount = cell.size() - (afterPoint >= 0 ? 1 : 0);
    if (digitCount == 0 || digits > (1u << 24) || afterPoint > 10)
        return -1;
    // "12.5" gives digits 125 and afterPoint 1, so 125 / 10 = 12.5.
    return afterPoint > 0 ? float(digits) / Tens[afterPoint] : float(digits);
}

std::optional<float> readNumberCell(QByteArrayView cell, QString& reason) {
    // Most cells are a short decimal, and most others a plain number: digits, perhaps a point
    // and an exponent.
    if (const float decimal = readShortDecimal(cell); decimal >= 0)
        return decimal;
    // Cells that start with a digit or point, end in a digit and hold no comma go straight to
    // from_chars. Cells with a sign, "$", blanks or commas fall through to readNumber.
    if (!cell.isEmpty() && (isDigit(cell.front()) || cell.front() == '.') && isDigit(cell.back()) &&
        std::find(cell.begin(), cell.end(), ',') == cell.end()) {
        float value = 0;
        const std::from_chars_result read =
            std::from_chars(cell.data(), cell.data() + cell.size(), value);
        if (read.ptr == cell.data() + cell.size() && read.ec == std::errc() && std::isfinite(value))
            return value;
    }
    return readNumber<float>(cell, reason);
}

std::optional<float> readConvertedCell(QByteArrayView cell, double (*convert)(double),
                                       QString& reason) {
    const std::optional<double> number = readNumber<double>(cell, reason);
    if (!number)
        return std::nullopt;
    // A value finite in double may still not fit a single, so the result is checked after
    // narrowing.
    const auto value = static_cast<float>(convert(*number));
    if (!std::isfinite(value)) {
        reason = OutOfRange;
        return std::nullopt;
    }
    return value;
}

std::optional<qint16> readWholeCell(QByteArrayView cell, QString& reason) {
    // Most cells are a few digits.
    if (!cell.isEmpty() && cell.size() <= 4 && std::all_of(cell.begin(), cell.end(), isDigit))
        return qint16(digitsValue(cell));
    const std::optional<QByteArray> plain = plainNumber(cell);
    if (plain && plain->isEmpty())
        return qint16(0);
    long long value = 0;
    const char* end = plain ? plain->constEnd() : nullptr;
    const std::from_chars_result read =
        plain ? std::from_chars(plain->constBegin(), end, value) : std::from_chars_result{};
    // "12.5" stops at the point, so ptr falls short and it is refused as not a whole number.
    if (!plain || read.ptr != end || read.ec == std::errc::invalid_argument) {
        reason = QStringLiteral("not a whole number");
        return std::nullopt;
    }
    // Digits that overflow long long, or a value such as "40,000" beyond 32767, are a range error.
    if (read.ec != std::errc() || value < std::numeric_limits<qint16>::min() ||
        value > std::numeric_limits<qint16>::max()) {
        reason = QStringLiteral("does not fit a 16-bit integer (-32768 to 32767)");
        return std::nullopt;
    }
    return static_cast<qint16>(value);
}

std::optional<QByteArray> readDateCell(QByteArrayView cell, QString& reason) {
    cell = trimmed(cell);
    qsizetype dateEnd = 0;
    // The date ends at the first blank or "T"; whatever follows must begin with a time.
    while (dateEnd < cell.size() && !isBlank(cell[dateEnd]) && cell[dateEnd] != 'T')
        ++dateEnd;
    const QByteArrayView date = cell.first(dateEnd);
    if (dateEnd < cell.size() && !isTime(cell.sliced(dateEnd + 1))) {
        reason = QStringLiteral("not a date (YYYY-MM-DD, M/D/YYYY or MM/DD/YY)");
        return std::nullopt;
    }
    int year = -1, month = -1, day = -1;
    const QList<QByteArrayView> iso = split(date, '-');
    const QList<QByteArrayView> us = split(date, '/');
    if (iso.size() == 3 && iso[0].size() == 4 && iso[1].size() == 2 && iso[2].size() == 2) {
        year = digitsValue(iso[0]);
        month = digitsValue(iso[1]);
        day = digitsValue(iso[2]);
    } else if (us.size() == 3 && us[2].size() == 4 && !us[0].isEmpty() && us[0].size() <= 2 &&
               !us[1].isEmpty() && us[1].size() <= 2) {
        month = digitsValue(us[0]);
        day = digitsValue(us[1]);
        year = digitsValue(us[2]);
    } else if (us.size() == 3 && us[0].size() == 2 && us[1].size() == 2 && us[2].size() == 2) {
        month = digitsValue(us[0]);
        day = digitsValue(us[1]);
        year = digitsValue(us[2]);
        // Two-digit years 70 to 99 become 1970 to 1999 and 00 to 69 become 2000 to 2069, so 05 is
        // 2005 and 85 is 1985.
        if (year >= 0)
            year += year >= 70 ? 1900 : 2000;
    }
    if (year < 0 || month < 0 || day < 0) {
        reason = QStringLiteral("not a date (YYYY-MM-DD, M/D/YYYY or MM/DD/YY)");
        return std::nullopt;
    }
    // QDate refuses month 0, a 31st day in a 30-day month and 29 February outside leap years.
    if (!QDate(year, month, day).isValid()) {
        reason = QStringLiteral("no such day");
        return std::nullopt;
    }
    // Only four-digit years can fail here, since two-digit years were already mapped into this
    // range.
    if (year < 1970 || year > 2069) {
        reason = QStringLiteral("the year %1 is outside 1970 to 2069, which the log's two-digit "
                                "years stand for")
                     .arg(year);
        return std::nullopt;
    }
    // The year keeps its last two digits (2005 gives 05), zero-padded like month and day, for
    // exactly eight bytes.
    return QString::asprintf("%02d/%02d/%02d", month, day, year % 100).toLatin1();
}

std::optional<bool> readFlagCell(QByteArrayView cell) {
    // Blanks are trimmed and case is folded, so " YES " is true; an empty cell matches neither
    // list.
    const QByteArray flag = trimmed(cell).toByteArray().toLower();
    if (flag == "true" || flag == "yes" || flag == "1")
        return true;
    if (flag == "false" || flag == "no" || flag == "0")
        return false;
    return std::nullopt;
}

StoredText storeText(QByteArrayView cell, char* field, int width) {
    StoredText stored;
    bool ascii = true;
    for (const char c : cell)
        ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    if (ascii) {
        // ASCII bytes are identical in Windows-1252, so they are copied directly and cut at width.
        stored.cut = cell.size() > width;
        stored.size = int(std::min<qsizetype>(cell.size(), width));
        if (stored.size > 0)
            std::memcpy(field, cell.data(), stored.size);
        return stored;
    }
    // Stateless decoding treats a sequence cut off at the cell's end as an error, so valid becomes
    // false.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(cell);
    if (decoder.hasError()) {
        stored.valid = false;
        return stored;
    }
    for (qsizetype i = 0; i < text.size(); ++i) {
        // One byte is written per character, so the cut falls after width characters.
        if (stored.size == width) {
            stored.cut = true;
            break;
        }
        const QChar c = text[i];
        // A surrogate pair is stepped over as one character and gets one byte.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        const std::optional<unsigned char> code = cp1252Code(c);
        field[stored.size++] = code ? static_cast<char>(*code) : '?';
        // replaced counts the characters written as "?".
        stored.replaced += code ? 0 : 1;
    }
    return stored;
}

} // namespace vantrel
