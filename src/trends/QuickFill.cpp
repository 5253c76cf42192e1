/*
 * Reads the boxes of a quick fuel-fill form into a service entry held in US units, converting
 * metric input on the way. The date is taken either as the import reads it or in the locale's
 * short format. Helpers work a total out of a price and a price out of a total, and word the
 * message shown after saving. logReadings gathers the log's odometer readings once, so that
 * readingQuestion can test each new reading against them and word a question when oddReadings
 * flags it.
 */
#include "trends/QuickFill.h"

#include "interchange/CellValues.h"
#include "records/EntryBytes.h"
#include "records/NumberText.h"
#include "records/ServiceDate.h"
#include "trends/TrendText.h"

#include <cmath>

namespace vantrel {

namespace {

// Metric box values pass through these to reach the US units that entries are stored in; a price
// per litre is multiplied because a gallon holds more litres.
double gallonsOfLitres(double litres) {
    return litres / LitresPerUsGallon;
}

double perGallonOfPerLitre(double price) {
    return price * LitresPerUsGallon;
}

double milesOfKilometres(double kilometres) {
    return kilometres / KilometresPerMile;
}

// A number box read as the service window reads it; nothing for an empty box, which the other
// box does not follow.
std::optional<double> boxValue(const QString& text) {
    // A blank box gives nothing rather than zero, so totalText and priceText leave the other box
    // empty instead of working from 0.
    if (text.trimmed().isEmpty())
        return std::nullopt;
    const std::optional<float> value = readSingle(text);
    if (!value)
        return std::nullopt;
    return *value;
}

// A number box in US units as the service window reads it, in metric ones as the import reads
// a metric column, converted.
std::optional<float> storedValue(const QString& text, Units units, double (*convert)(double)) {
    // US text is read as the service window reads it, and metric text goes through the import's
    // cell reader, whose refusal reason is dropped here.
    if (units == Units::US)
        return readSingle(text);
    QString reason;
    return readConvertedCell(text.trimmed().toUtf8(), convert, reason);
}

// A reading as the questions show it: digits grouped by commas, one decimal when it has a
// fraction.
QString readingText(float miles, Units units) {
    const double value = units == Units::Metric ? kilometresOf(miles) : double(miles);
    const QLocale grouped(QLocale::English, QLocale::UnitedStates);
    // The value is rounded to tenths first, so 12345.96 becomes 12346.0 and prints as 12,346 with
    // no decimal, while 12345.94 prints as 12,345.9.
    const double rounded = std::round(value * 10) / 10;
    return grouped.toString(rounded, 'f', rounded == std::floor(rounded) ? 0 : 1) +
           (units == Units::Metric ? QStringLiteral(" km") : QString());
}

QuickFillEntry refused(QuickFillBox box, const QString& reason) {
    QuickFillEntry read;
    read.wrongBox = box;
    read.reason = reason;
    return read;
}

} // namespace

QString fillDateText(QDate date) {
    return date.toString(QStringLiteral("MM/dd/yy"));
}

std::optional<QString> readFillDate(const QString& text, const QLocale& locale) {
    QString reason;
    // Text the import's date reader accepts is kept in the form that reader returns, and only
    // otherwise is the locale's short format tried.
    if (const auto stored = readDateCell(text.trimmed().toUtf8(), reason))
        return QString::fromLatin1(*stored);
    const QString format = locale.dateFormat(QLocale::ShortFormat);
    QDate date = locale.toDate(text.trimmed(), format);
    if (!date.isValid())
        return std::nullopt;
    // A format without a four-digit year can give a year before 2000, which is moved into 1970 to
    // 2069: a year ending in 05 becomes 2005 and one ending in 98 becomes 1998.
    if (!format.contains(QStringLiteral("yyyy")) && date.year() < 2000)
        date = QDate(1900 + date.year() % 100 + (date.year() % 100 < 70 ? 100 : 0), date.month(),
                     date.day());
    // Years a stored date cannot name are refused, since the date is written back with a two-digit
    // year.
    if (!date.isValid() || date.year() < FirstStoredYear || date.year() > LastStoredYear)
        return std::nullopt;
    return fillDateText(date);
}

QString totalText(const QString& quantity, const QString& price) {
    const auto amount = boxValue(quantity);
    const auto each = boxValue(price);
    // There is no total without a positive quantity, and priceText keeps the same rule, so the
    // price never divides by zero.
    if (!amount || !each || *amount <= 0)
        return {};
    return formatPattern(*amount * *each, u"##0.00");
}

QString priceText(const QString& quantity, const QString& total) {
    const auto amount = boxValue(quantity);
    const auto cost = boxValue(total);
    if (!amount || !cost || *amount <= 0)
        return {};
    return formatPattern(*cost / *amount, u"##0.000");
}

QuickFillEntry readQuickFill(const QuickFillTexts& texts, PriceGiven given, Units units,
                             const QLocale& locale) {
    const bool metric = units == Units::Metric;
    const auto date = readFillDate(texts.date, locale);
    if (!date)
        return refused(QuickFillBox::Date,
                       QStringLiteral("Please enter the date as MM/DD/YY, for example 01/15/98."));
    const auto odometer = storedValue(texts.odometer, units, milesOfKilometres);
    if (!odometer || *odometer <= 0)
        return refused(QuickFillBox::Odometer,
                       QStringLiteral("Please enter the odometer reading!"));
    const auto gallons = storedValue(texts.quantity, units, gallonsOfLitres);
    if (!gallons || *gallons <= 0)
        return refused(QuickFillBox::Quantity,
                       metric ? QStringLiteral("Please enter the litres bought!")
                              : QStringLiteral("Please enter the gallons bought!"));
    QuickFillEntry read;
    // The price box only has to read as a number; when a total is given instead, the price per
    // gallon is worked out from it.
    if (given == PriceGiven::PerUnit) {
        const auto price = storedValue(texts.price, units, perGallonOfPerLitre);
        if (!price)
            return refused(QuickFillBox::Price,
                           QStringLiteral("Please enter a valid number for the price!"));
        read.entry.PricePerGallon = *price;
    } else {
        const auto total = boxValue(texts.total);
        if (!total)
            return refused(QuickFillBox::Total,
                           QStringLiteral("Please enter a valid number for the total!"));
        // For metric input the total is divided by the litres as typed, converted in double
        // precision, rather than by the gallons already rounded to a single.
        const double storedGallons =
            metric ? *boxValue(texts.quantity) / LitresPerUsGallon : double(*gallons);
        read.entry.PricePerGallon = float(*total / storedGallons);
    }
    read.entry.Date = *date;
    read.entry.Dealer = texts.station;
    read.entry.Gallons = *gallons;
    read.entry.Odometer = *odometer;
    return read;
}

LogReadings logReadings(QByteArrayView log) {
    LogReadings readings;
    // Bytes short of a whole record at the end are ignored, and both the readings and the entries
    // stop at the last whole record.
    const qint64 count = log.size() / ServiceRecordLength;
    readings.readings.reserve(std::size_t(count));
    for (qint64 at = 0; at < count * ServiceRecordLength; at += ServiceRecordLength)
        readings.readings.push_back(entry::single(log.data() + at, serviceField::OdometerAt));
    readings.entries = log.first(count * ServiceRecordLength);
    return readings;
}

std::optional<QString> readingQuestion(const LogReadings& log, float reading, Units units) {
    // The new reading becomes entry count + 1, numbering from 1, and a question is asked only when
    // oddReadings flags that last entry itself.
    std::vector<float> readings = log.readings;
    readings.push_back(reading);
    const std::vector<OddReading> odd = oddReadings(readings);
    if (odd.empty() || odd.back().entry != qint64(readings.size()))
        return std::nullopt;
    const OddReading& marked = odd.back();
    QString last = readingText(marked.reference, units);
    // This searches backward for the latest entry whose reading equals the reference, to add its
    // date; when none matches, the bare reading is shown.
    for (std::size_t i = log.readings.size(); i-- > 0;) {
        if (log.readings[i] == marked.reference) {
            const QString date =
                decodeService(log.entries.sliced(qint64(i) * ServiceRecordLength)).Date.trimmed();
            if (!date.isEmpty())
                last += QStringLiteral(" (%1)").arg(date);
            break;
        }
    }
    if (marked.mark == ReadingMark::Lower)
        return QStringLiteral("Odometer %1 is below the last reading %2. Save anyway?")
            .arg(readingText(reading, units), last);
    // Any mark other than Lower is worded as a jump beyond the reference, with the distance and
    // the usual step between fills.
    return QStringLiteral("Odometer %1 is %2 beyond the last reading %3; the usual distance "
                          "between fills is %4. Save anyway?")
        .arg(readingText(reading, units), readingText(reading - marked.reference, units), last,
             readingText(marked.usualStep, units));
}

QString savedText(qint64 entryNumber, const ServiceRecord& entry, std::optional<float> economy_mpg,
                  Units units) {
    const bool metric = units == Units::Metric;
    // The cost is stored gallons times stored price per gallon, so it is the same figure in either
    // unit system.
    const double fuel = metric ? litresOf(entry.Gallons) : double(entry.Gallons);
    QString text = QStringLiteral("Saved entry %1: %2 %3, $%4")
                       .arg(entryNumber)
                       .arg(formatPattern(fuel, u"##0.00"),
                            metric ? QStringLiteral("L") : QStringLiteral("gal"),
                            formatPattern(double(entry.Gallons) * entry.PricePerGallon, u"##0.00"));
    // A missing, infinite, NaN or non-positive economy is left out of the message.
    if (economy_mpg && std::isfinite(*economy_mpg) && *economy_mpg > 0)
        text += QStringLiteral(", %1 %2").arg(
            formatPattern(economyValue(*economy_mpg, units), u"##0.0"), economyUnitName(units));
    return text;
}

} // namespace vantrel
