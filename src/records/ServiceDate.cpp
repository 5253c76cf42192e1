#include "records/ServiceDate.h"

namespace vantrel {

namespace {

char16_t unit(QChar c) {
    return c.unicode();
}

char16_t unit(char c) {
    return static_cast<unsigned char>(c);
}

// The number of the two digits at `at`, or -1 when they are not two digits.
template <typename Text> int twoDigits(Text text, qsizetype at) {
    const char16_t tens = unit(text[at]), ones = unit(text[at + 1]);
    if (tens < u'0' || tens > u'9' || ones < u'0' || ones > u'9')
        return -1;
    return (tens - u'0') * 10 + (ones - u'0');
}

// The date that `text` is as a whole, in the shape MM/DD/YY.
template <typename Text> std::optional<QDate> dateOf(Text text) {
    if (text.size() != 8 || unit(text[2]) != u'/' || unit(text[5]) != u'/')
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

std::optional<QDate> serviceDateOfField(QByteArrayView dateField) {
    // A date fills the whole field, so its bytes are taken as they are: a blank at either end
    // makes it no date, as it does in the text once trimmed.
    return dateOf(dateField);
}

} // namespace vantrel
