#include "records/ServiceDate.h"

namespace vantrel {

namespace {

int digit(QChar c) {
    return c >= u'0' && c <= u'9' ? c.unicode() - u'0' : -1;
}

int digit(char c) {
    return c >= '0' && c <= '9' ? c - '0' : -1;
}

// The number of the two digits at `at`, or -1 when they are not two digits.
template <class Text> int twoDigits(Text text, qsizetype at) {
    const int tens = digit(text[at]), ones = digit(text[at + 1]);
    if (tens < 0 || ones < 0)
        return -1;
    return tens * 10 + ones;
}

template <class Text> std::optional<QDate> dateOf(Text text) {
    if (text.size() != 8 || text[2] != '/' || text[5] != '/')
        return std::nullopt;
    const int month = twoDigits(text, 0), day = twoDigits(text, 3), year = twoDigits(text, 6);
    if (month < 0 || day < 0 || year < 0)
        return std::nullopt;
    const QDate date(year >= 70 ? 1900 + year : 2000 + year, month, day);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

} // namespace

std::optional<QDate> serviceDateOf(const QString& storedDate) {
    return dateOf(QStringView(storedDate).trimmed());
}

std::optional<QDate> serviceDateOf(QByteArrayView storedBytes) {
    return dateOf(storedBytes.trimmed());
}

} // namespace vantrel
