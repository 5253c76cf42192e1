#pragma once

#include "interchange/DateOrder.h"
#include "interchange/ImportUnits.h"
#include "interchange/NumberStyle.h"

#include <QStringList>

#include <optional>

namespace vantrel {

// How the rows of another tracker's file are read: its decimal mark, the order of its dates and
// its units, each decided for the whole file before any row is turned into an entry.
struct FileReading {
    // Where a choice came from, for the report.
    enum class From { Nothing, File, Odometer, Option, Asked, Assumed };
    DecimalMark decimal = DecimalMark::Point;
    From decimalFrom = From::Nothing;
    DateOrder dates = DateOrder::MonthFirst;
    From datesFrom = From::Nothing;
    UnitSystem units = UnitSystem::Us;
    From unitsFrom = From::Nothing;
    // What the rows left open, so that the window can ask where the command line names its
    // option: the file was refused for it.
    bool decimalOpen = false;
    bool datesOpen = false;
};

// What the command line or the window asks for; each overrides what the rows show, the units only
// of a file that does not name its own.
struct ReadingChoices {
    std::optional<UnitSystem> units;
    std::optional<DateOrder> dates;
    std::optional<DecimalMark> decimal;
    // Whether the person chose them in the window rather than with the command line's options.
    bool asked = false;

    FileReading::From from() const {
        return asked ? FileReading::From::Asked : FileReading::From::Option;
    }
};

// The report's lines on the reading: the units when not US or not named, the order of dates that
// are not year-first, and a decimal comma or a mark given.
QStringList readingReport(const FileReading& reading);

} // namespace vantrel
