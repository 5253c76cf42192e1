/*
 * Works out how another tracker's rows are read before any row is converted. surveyRows first
 * takes the units from the format, else from `choices`, else marks them assumed. It then makes one
 * pass over the rows to gather which decimal mark and date order they show, and decides the
 * decimal mark from that. Only when the tally still has no error does it decide the date order,
 * which may cost a second pass that reads the odometer readings with the decimal mark just chosen.
 * Each pass goes through forEachRow, so both passes see the same rows.
 */
#include "interchange/ImportSurvey.h"

#include "records/ServiceRecord.h"

#include <vector>

namespace vantrel {

namespace {

using R = ColumnRole;

// Calls `take` with each row after the header that holds the car taken and as many fields as the
// header.
void forEachRow(const RowSource& rows, const ImportLayout& layout, const QString& car,
                const std::function<void(const CsvRow&)>& take) {
    // The first row the source gives is the header: std::exchange returns true for it once and
    // leaves `header` false for every later row.
    bool header = true;
    rows([&](const CsvRow& row) {
        if (std::exchange(header, false))
            return true;
        // A row with more or fewer fields than the header is passed over here without a message;
        // returning true keeps the source reading.
        if (row.fields.size() != std::size_t(layout.names.size()))
            return true;
        // The car is matched trimmed and case-insensitively, so " civic " takes the rows of
        // "Civic". With no car column or an empty `car`, every row is taken.
        if (layout.carColumn && !car.isEmpty() &&
            QString::fromUtf8(row.fields[*layout.carColumn])
                    .trimmed()
                    .compare(car.trimmed(), Qt::CaseInsensitive) != 0)
            return true;
        take(row);
        return true;
    });
}

// A fuel cost is written like any number, so it shows the decimal mark just as a Number column
// does.
bool isNumberRole(ColumnRole role) {
    return role == R::Number || role == R::FuelCost;
}

// What the rows show of their decimal mark and the order of their dates.
struct Evidence {
    std::optional<qint64> pointLine; // the first line with a number that shows a point
    std::optional<qint64> commaLine;
    QString either; // the error for the first number that could be written either way
    DateEvidence dates;
    bool dated = false; // a date that is not year-first
};

Evidence gather(const RowSource& rows, const ImportLayout& layout, const QString& car,
                const QString& fileName) {
    Evidence evidence;
    forEachRow(rows, layout, car, [&](const CsvRow& row) {
        for (const ImportLayout::Placed& placed : layout.placed) {
            const QByteArrayView cell = row.fields[placed.index];
            const qint64 line = row.lineOf(std::size_t(placed.index));
            if (placed.column->role == R::Date) {
                if (const auto parts = datePartsOf(cell)) {
                    evidence.dates.see(*parts, line);
                    // Once any date that is not year-first is seen, `dated` stays true. Files
                    // whose dates are all year-first never need an order decided.
                    evidence.dated = evidence.dated || !parts->yearFirst;
                }
                continue;
            }
            if (!isNumberRole(placed.column->role))
                continue;
            switch (markShownBy(cell)) {
            case MarkShown::Point:
                // value_or keeps a line already found, so only the earliest line showing a point
                // is kept.
                evidence.pointLine = evidence.pointLine.value_or(line);
                break;
            case MarkShown::Comma:
                evidence.commaLine = evidence.commaLine.value_or(line);
                break;
            case MarkShown::Either:
                // Only the first ambiguous number is reported. Later ones would name the same
                // missing option.
                if (evidence.either.isEmpty())
                    evidence.either =
                        QStringLiteral("%1:%2: column %3: \"%4\" could be written with a "
                                       "decimal point or a decimal comma; give --decimal point "
                                       "or --decimal comma")
                            .arg(fileName)
                            .arg(line)
                            .arg(layout.names[placed.index], QString::fromUtf8(cell));
                break;
            case MarkShown::Nothing:
                break;
            }
        }
    });
    return evidence;
}

// The decimal mark the numbers show, or an error.
void decideDecimal(const Evidence& evidence, const ReadingChoices& choices, const QString& fileName,
                   FileReading& reading, ImportTally& tally) {
    // An option given on the command line wins over anything the numbers show, even numbers that
    // show both marks.
    if (choices.decimal) {
        reading.decimal = *choices.decimal;
        reading.decimalFrom = choices.from();
    } else if (evidence.pointLine && evidence.commaLine) {
        tally.error(QStringLiteral("%1: the numbers are written with a decimal point (line %2) "
                                   "and with a decimal comma (line %3)")
                        .arg(fileName)
                        .arg(*evidence.pointLine)
                        .arg(*evidence.commaLine));
    } else if (evidence.pointLine || evidence.commaLine) {
        reading.decimal = evidence.commaLine ? DecimalMark::Comma : DecimalMark::Point;
        reading.decimalFrom = FileReading::From::File;
    } else if (!evidence.either.isEmpty()) {
        // The mark is left open and the error asks for --decimal. Because the tally now fails,
        // surveyRows does not go on to the dates.
        reading.decimalOpen = true;
        tally.error(evidence.either);
    }
}

// The dates and odometer readings of the rows, the readings read with the file's decimal mark.
std::vector<RowReading> datedReadings(const RowSource& rows, const ImportLayout& layout,
                                      const QString& car, DecimalMark decimal) {
    std::vector<RowReading> readings;
    // The odometer is the Number column stored at the odometer's offset. If the format places
    // several, the last one found is used.
    std::optional<qsizetype> odometerAt;
    for (const ImportLayout::Placed& placed : layout.placed) {
        if (placed.column->role == R::Number && placed.column->offset == serviceField::OdometerAt)
            odometerAt = placed.index;
    }
    forEachRow(rows, layout, car, [&](const CsvRow& row) {
        for (const ImportLayout::Placed& placed : layout.placed) {
            if (placed.column->role != R::Date)
                continue;
            const auto parts = datePartsOf(row.fields[placed.index]);
            // Unreadable and year-first dates give no reading. Each other date cell gives one, so
            // a row with two such dates gives two.
            if (!parts || parts->yearFirst)
                continue;
            QString reason;
            // An odometer that does not read with `decimal`, or a layout with no odometer column,
            // is taken as 0. The reason is not kept.
            const auto odometer = odometerAt
                                      ? readLocalNumber(row.fields[*odometerAt], decimal, reason)
                                      : std::nullopt;
            readings.push_back({*parts, odometer.value_or(0)});
        }
    });
    return readings;
}

// The order of the dates, or an error. The rows are read again for their odometer readings only
// when their dates prove no order.
void decideDates(const RowSource& rows, const ImportLayout& layout, const QString& car,
                 const Evidence& evidence, const ReadingChoices& choices, const QString& fileName,
                 FileReading& reading, ImportTally& tally) {
    const DateEvidence& dates = evidence.dates;
    // When every date was year-first or unreadable, the order is left as `reading` had it and
    // nothing is reported.
    if (!evidence.dated)
        return;
    if (choices.dates) {
        reading.dates = *choices.dates;
        reading.datesFrom = choices.from();
    } else if (dates.dayFirstLine && dates.monthFirstLine) {
        tally.error(QStringLiteral("%1: the dates are written day first (line %2) and month "
                                   "first (line %3)")
                        .arg(fileName)
                        .arg(*dates.dayFirstLine)
                        .arg(*dates.monthFirstLine));
    } else if (dates.dayFirstLine || dates.monthFirstLine) {
        reading.dates = dates.dayFirstLine ? DateOrder::DayFirst : DateOrder::MonthFirst;
        reading.datesFrom = FileReading::From::File;
    } else if (const auto order =
                   orderOfReadings(datedReadings(rows, layout, car, reading.decimal))) {
        reading.dates = *order;
        reading.datesFrom = FileReading::From::Odometer;
    } else {
        reading.datesOpen = true;
        tally.error(QStringLiteral("%1: the dates may be day first or month first (no number in "
                                   "them is above 12) and the odometer readings do not tell; "
                                   "give --dates mdy, --dates dmy or --dates ymd")
                        .arg(fileName));
    }
}

} // namespace

// Units the format declares win over `choices`, because such a file states its own units.
FileReading surveyRows(const RowSource& rows, const ImportLayout& layout, const QString& car,
                       const ReadingChoices& choices, const QString& fileName, ImportTally& tally) {
    FileReading reading;
    if (layout.format->units) {
        reading.units = *layout.format->units;
        reading.unitsFrom = FileReading::From::File;
    } else if (choices.units) {
        reading.units = *choices.units;
        reading.unitsFrom = choices.from();
    } else {
        reading.unitsFrom = FileReading::From::Assumed;
    }
    const Evidence evidence = gather(rows, layout, car, fileName);
    decideDecimal(evidence, choices, fileName, reading, tally);
    // Any error already in the tally, not only one from the decimal mark, stops the dates from
    // being decided.
    if (tally.ok())
        decideDates(rows, layout, car, evidence, choices, fileName, reading, tally);
    return reading;
}

} // namespace vantrel
