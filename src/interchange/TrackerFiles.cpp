/*
 * Recognises three tracker formats from a file's first line and reads a file of one of them.
 * Fuelio and Drivvo files are comma-separated, their sections begin at lines marked "##", and
 * sectionSplitter passes each row to the format's row handler. A Spritmonitor file is one
 * semicolon-separated table whose first row is its header. Once reading stops, for whatever
 * reason, the entries gathered are put in date order.
 */
#include "interchange/TrackerFiles.h"

#include <QList>

namespace vantrel {

namespace {

// The first field of a line, unquoted and trimmed.
QByteArrayView firstField(QByteArrayView line, char delimiter) {
    const qsizetype end = line.indexOf(delimiter);
    QByteArrayView field = (end < 0 ? line : line.first(end)).trimmed();
    // Quotes are stripped only when both ends have one, and the text inside is trimmed again.
    if (field.size() >= 2 && field.startsWith('"') && field.endsWith('"'))
        field = field.sliced(1, field.size() - 2).trimmed();
    return field;
}

} // namespace

std::optional<ImportFormat> trackerFormatOf(QByteArrayView firstLine) {
    // Only the text up to the first newline counts, so a buffer holding more of the file can be
    // passed.
    const qsizetype end = firstLine.indexOf('\n');
    QByteArrayView line = end < 0 ? firstLine : firstLine.first(end);
    line = line.trimmed();
    QByteArrayView section = firstField(line, ',');
    if (section.startsWith("##")) {
        // Blanks after the marks are allowed, so "## Vehicle" and "##Vehicle" are one.
        section = section.sliced(2).trimmed();
        if (section == "Vehicle")
            return ImportFormat::Fuelio;
        if (section == "Refuelling" || section == "Service" || section == "Expense")
            return ImportFormat::Drivvo;
    }
    // Spritmonitor's header: its first columns, which no header of the other formats has.
    QList<QByteArrayView> names;
    // Gathers at most the first five semicolon-separated names. A line with fewer stops early and
    // cannot match the exact, case-sensitive list below.
    for (QByteArrayView rest = line; names.size() < 5;) {
        names.append(firstField(rest, ';'));
        const qsizetype next = rest.indexOf(';');
        if (next < 0)
            break;
        rest = rest.sliced(next + 1);
    }
    if (names == QList<QByteArrayView>{"Date", "Odometer", "Trip", "Quantity", "Total price"})
        return ImportFormat::Spritmonitor;
    return std::nullopt;
}

CsvError readTrackerFile(QIODevice& in, ImportFormat format, TrackerOutput& output,
                         qsizetype blockBytes) {
    CsvError error;
    if (format == ImportFormat::Spritmonitor) {
        // No sections: the first row is the header.
        const auto rows = spritmonitorRows(output);
        bool header = true;
        const QString none;
        error = readDelimitedCsv(
            in, ';',
            [&](const CsvRow& row) {
                // std::exchange yields true for the first row only and leaves header false for
                // every later row.
                return rows(SectionRow{none, std::exchange(header, false), row});
            },
            blockBytes);
    } else {
        error =
            readDelimitedCsv(in, ',',
                             sectionSplitter(format == ImportFormat::Fuelio ? fuelioRows(output)
                                                                            : drivvoRows(output)),
                             blockBytes);
    }
    // Runs even when reading stopped on an error, so the entries read up to that point are still
    // ordered.
    output.reordered = putInDateOrder(output);
    return error;
}

} // namespace vantrel
