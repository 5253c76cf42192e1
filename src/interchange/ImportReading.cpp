/*
 * Builds the report lines that say how another tracker's file was read: its units, date order and
 * decimal mark, each with where that choice came from. fromText phrases the source of a choice and
 * orderWords names the date order. readingReport decides which of the three lines to give.
 */
#include "interchange/ImportReading.h"

namespace vantrel {

namespace {

// fromFile is the wording for a choice taken from the file, and option is the name of the
// command-line option for a choice given by it. Nothing and Assumed give an empty string.
QString fromText(FileReading::From from, const char* option, const char* fromFile) {
    switch (from) {
    case FileReading::From::File:
        return QString::fromLatin1(fromFile);
    case FileReading::From::Odometer:
        return QStringLiteral("decided by the odometer readings");
    case FileReading::From::Option:
        return QStringLiteral("as given by %1").arg(QLatin1String(option));
    case FileReading::From::Asked:
        return QStringLiteral("as chosen");
    case FileReading::From::Nothing:
    case FileReading::From::Assumed:
        break;
    }
    return {};
}

QString orderWords(DateOrder order) {
    switch (order) {
    case DateOrder::MonthFirst:
        return QStringLiteral("month first");
    case DateOrder::DayFirst:
        return QStringLiteral("day first");
    case DateOrder::YearFirst:
        return QStringLiteral("year first");
    }
    return {};
}

} // namespace

// A unit line is added when the units were assumed or are not US. US units, whether named by the
// file or given, produce no line.
QStringList readingReport(const FileReading& reading) {
    QStringList lines;
    if (reading.unitsFrom == FileReading::From::Assumed)
        lines.append(QStringLiteral("Units: the file does not name them; read as US gallons and "
                                    "miles (give --units metric, uk or miles-litres if they are "
                                    "not)"));
    else if (reading.units != UnitSystem::Us)
        lines.append(QStringLiteral("Units: %1 (%2), converted to US gallons and miles")
                         .arg(unitSystemWords(reading.units),
                              fromText(reading.unitsFrom, "--units", "from the file's columns")));
    // The date line appears whenever a source was recorded for the date order, year-first
    // included.
    if (reading.datesFrom != FileReading::From::Nothing)
        lines.append(QStringLiteral("Dates: %1 (%2)")
                         .arg(orderWords(reading.dates),
                              fromText(reading.datesFrom, "--dates", "from the dates")));
    // A decimal mark given or chosen is always reported. One read from the file is reported only
    // when it is a comma, since a point is the default.
    if (reading.decimalFrom == FileReading::From::Option ||
        reading.decimalFrom == FileReading::From::Asked ||
        (reading.decimalFrom == FileReading::From::File && reading.decimal == DecimalMark::Comma))
        lines.append(QStringLiteral("Decimal mark: %1 (%2)")
                         .arg(decimalMarkName(reading.decimal),
                              fromText(reading.decimalFrom, "--decimal", "from the numbers")));
    return lines;
}

} // namespace vantrel
