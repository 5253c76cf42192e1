#include "records/ServiceDate.h"

namespace vantrel {

namespace {

// The number of the two digits at `at`, or -1 when they are not two digits.
int twoDigits(QStringView text, qsizetype at) {
    const QChar tens = text[at], ones = text[at + 1];
    if (tens < u'0' || tens > u'9' || ones < u'0' || ones > u'9')
        return -1;
    return (tens.unicode() - u'0') * 10 + (ones.unicode() - u'0');
}

} // namespace

std::optional<QDate> serviceDateOf(const QString& storedDate) {
    const QStringView text = QStringView(storedDate).trimmed();
    if (text.size() != 8 || text[2] != u'/' || text[5] != u'/')
        return std::nullopt;
    const int month = twoDigits(text, 0), day = twoDigits(text, 3), year = twoDigits(text, 6);
    if (month < 0 || day < 0 || year < 0)
        return std::nullopt;
    const QDate date(year >= 70 ? 1900 + year : 2000 + year, month, day);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

} // namespace vantrel
