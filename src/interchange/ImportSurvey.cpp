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
    bool header = true;
    rows([&](const CsvRow& row) {
        if (std::exchange(header, false))
            return true;
        if (row.fields.size() != std::size_t(layout.names.size()))
            return true;
        if (layout.carColumn && !car.isEmpty() &&
            QString::fromUtf8(row.fields[*layout.carColumn])
                    .trimmed()
                    .compare(car.trimmed(), Qt::CaseInsensitive) != 0)
            return true;
        take(row);
        return true;
    });
}

bool isNumberRole(ColumnRole role) {
    return role == R::Number || role == R::FuelCost;
}

// The decimal mark the numbers show, or an error.
void decideDecimal(const RowSource& rows, const ImportLayout& layout, const QString& car,
                   const ReadingChoices& choices, const QString& fileName, FileReading& reading,
                   ImportTally& tally) {
    if (choices.decimal) {
        reading.decimal = *choices.decimal;
        reading.decimalFrom = FileReading::From::Option;
        return;
    }
    std::optional<qint64> pointLine, commaLine;
    QString either;
    forEachRow(rows, layout, car, [&](const CsvRow& row) {
        for (const ImportLayout::Placed& placed : layout.placed) {
            if (!isNumberRole(placed.column->role))
                continue;
            const QByteArrayView cell = row.fields[placed.index];
            const qint64 line = row.lineOf(std::size_t(placed.index));
            switch (markShownBy(cell)) {
            case MarkShown::Point:
                pointLine = pointLine.value_or(line);
                break;
            case MarkShown::Comma:
                commaLine = commaLine.value_or(line);
                break;
            case MarkShown::Either:
                if (either.isEmpty())
                    either = QStringLiteral("%1:%2: column %3: \"%4\" could be written with a "
                                            "decimal point or a decimal comma; give --decimal "
                                            "point or --decimal comma")
                                 .arg(fileName)
                                 .arg(line)
                                 .arg(layout.names[placed.index], QString::fromUtf8(cell));
                break;
            case MarkShown::Nothing:
                break;
            }
        }
    });
    if (pointLine && commaLine) {
        tally.error(QStringLiteral("%1: the numbers are written with a decimal point (line %2) "
                                   "and with a decimal comma (line %3)")
                        .arg(fileName)
                        .arg(*pointLine)
                        .arg(*commaLine));
    } else if (pointLine || commaLine) {
        reading.decimal = commaLine ? DecimalMark::Comma : DecimalMark::Point;
        reading.decimalFrom = FileReading::From::File;
    } else if (!either.isEmpty()) {
        tally.error(either);
    }
}

// The order of the dates, or an error.
void decideDates(const RowSource& rows, const ImportLayout& layout, const QString& car,
                 const ReadingChoices& choices, const QString& fileName, FileReading& reading,
                 ImportTally& tally) {
    DateEvidence evidence;
    std::vector<DatedReading> readings;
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
            if (!parts)
                continue;
            evidence.see(*parts, row.lineOf(std::size_t(placed.index)));
            QString reason;
            const auto odometer =
                odometerAt ? readLocalNumber(row.fields[*odometerAt], reading.decimal, reason)
                           : std::nullopt;
            if (!parts->yearFirst)
                readings.push_back({*parts, odometer.value_or(0)});
        }
    });
    if (readings.empty())
        return;
    if (choices.dates) {
        reading.dates = *choices.dates;
        reading.datesFrom = FileReading::From::Option;
    } else if (evidence.dayFirstLine && evidence.monthFirstLine) {
        tally.error(QStringLiteral("%1: the dates are written day first (line %2) and month "
                                   "first (line %3)")
                        .arg(fileName)
                        .arg(*evidence.dayFirstLine)
                        .arg(*evidence.monthFirstLine));
    } else if (evidence.dayFirstLine || evidence.monthFirstLine) {
        reading.dates = evidence.dayFirstLine ? DateOrder::DayFirst : DateOrder::MonthFirst;
        reading.datesFrom = FileReading::From::File;
    } else if (const auto order = orderOfReadings(readings)) {
        reading.dates = *order;
        reading.datesFrom = FileReading::From::Odometer;
    } else {
        tally.error(QStringLiteral("%1: the dates may be day first or month first (no number in "
                                   "them is above 12) and the odometer readings do not tell; "
                                   "give --dates mdy, --dates dmy or --dates ymd")
                        .arg(fileName));
    }
}

} // namespace

FileReading surveyRows(const RowSource& rows, const ImportLayout& layout, const QString& car,
                       const ReadingChoices& choices, const QString& fileName, ImportTally& tally) {
    FileReading reading;
    if (layout.format->units) {
        reading.units = *layout.format->units;
        reading.unitsFrom = FileReading::From::File;
    } else if (choices.units) {
        reading.units = *choices.units;
        reading.unitsFrom = FileReading::From::Option;
    } else {
        reading.unitsFrom = FileReading::From::Assumed;
    }
    decideDecimal(rows, layout, car, choices, fileName, reading, tally);
    if (tally.ok())
        decideDates(rows, layout, car, choices, fileName, reading, tally);
    return reading;
}

} // namespace vantrel
