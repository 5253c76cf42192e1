/*
 * Splits a CSV file of several tables into its sections. sectionNamed recognises a row that names
 * a section. sectionSplitter wraps a row consumer, which then receives every other row tagged with
 * its current section and with whether it is that section's header.
 */
#include "interchange/CsvSections.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace vantrel {

std::optional<QString> sectionNamed(const CsvRow& row) {
    if (row.fields.empty() || !row.fields.front().trimmed().startsWith('#'))
        return std::nullopt;
    const bool othersEmpty =
        std::all_of(row.fields.begin() + 1, row.fields.end(),
                    [](QByteArrayView field) { return field.trimmed().isEmpty(); });
    if (!othersEmpty)
        return std::nullopt;
    QByteArrayView name = row.fields.front().trimmed();
    // Every leading '#' is stripped before the blanks: "## Log" becomes " Log", then "Log". A lone
    // "#" gives an empty name.
    while (name.startsWith('#'))
        name = name.sliced(1);
    return QString::fromUtf8(name).trimmed();
}

std::function<bool(const CsvRow&)> sectionSplitter(std::function<bool(const SectionRow&)> take) {
    struct State {
        QString section;
        bool atHeader = true;
    };
    // The state is held in a shared_ptr, so copies of the returned function share one section and
    // one header flag.
    return [take = std::move(take), state = std::make_shared<State>()](const CsvRow& row) {
        if (const auto name = sectionNamed(row)) {
            state->section = *name;
            state->atHeader = true;
            return true;
        }
        // A row of empty fields is no header and no entry.
        if (std::all_of(row.fields.begin(), row.fields.end(),
                        [](QByteArrayView field) { return field.trimmed().isEmpty(); }))
            return true;
        // Only the first non-blank row after a section line, or at the start of the file, gets
        // true. Blank rows leave the flag set.
        const bool header = std::exchange(state->atHeader, false);
        return take(SectionRow{state->section, header, row});
    };
}

} // namespace vantrel
