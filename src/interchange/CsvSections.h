#pragma once

#include "interchange/CsvReader.h"

#include <QString>

#include <functional>
#include <optional>

namespace vantrel {

// Files of several tables, each after a line that names it ("## Log", "##Refuelling"), as some
// trackers write their backups: the line's first field begins with "#" and its others are empty.

// The name of the section a row begins ("Log", "Refuelling"), without the "#" signs and blanks;
// nothing when the row is an ordinary one.
std::optional<QString> sectionNamed(const CsvRow& row);

// A row of a file of sections, with the section it is in ("" before the first) and whether it is
// the section's first row, its header.
struct SectionRow {
    const QString& section;
    bool header;
    const CsvRow& row;
};

// A function for the CSV reader that hands `take` each row of a file of sections but the lines
// that name them, with its section; `take` returns false to stop.
std::function<bool(const CsvRow&)> sectionSplitter(std::function<bool(const SectionRow&)> take);

} // namespace vantrel
