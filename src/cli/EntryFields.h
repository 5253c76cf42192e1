#pragma once

#include "cli/Context.h"

#include "interchange/LogColumns.h"
#include "records/FillMark.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include <optional>
#include <span>
#include <vector>

namespace vantrel::cli {

// The FIELD=VALUE words that give an entry its values, for `entry` and `add`: the export's
// columns, read as the import reads their cells, and Fill, Note and Tags. Names are matched
// without regard to case.

QString fillName(FillMark fill);

// A field of the entry's 102 bytes given a value: the bytes it is stored as.
struct FieldValue {
    const LogColumn* column;
    QByteArray bytes;
};

// What the words give.
struct EntryFields {
    std::vector<FieldValue> fields;
    QStringList cutFields; // the texts cut to their fields' widths
    std::optional<FillMark> fill;
    std::optional<QString> note;
    std::optional<QStringList> tags;

    bool any() const { return !fields.empty() || fill || note || tags; }
};

// A field given in metric units, stored converted in the column named `column`.
struct MetricField {
    const char* name;
    const char* column;
    double (*toStored)(double);
};

// How a command takes the words.
struct FieldRules {
    QString command; // as the messages name it
    // The end of the message that refuses an unknown field, after "; ".
    QString knownFields;
    std::span<const MetricField> metric;
    // Whether each field may be given once only, a metric one counting as its column.
    bool once = false;
};

// Reads the FIELD=VALUE words; the reason when one cannot be read.
std::optional<QString> readEntryFields(const QStringList& words, const FieldRules& rules,
                                       EntryFields& fields);

// Whether the text holds a control character.
bool holdsControl(const QString& text);

// Says, a line each, which texts were cut to fit their fields.
void writeCutFields(QTextStream& out, const EntryFields& fields);

// Tells of a companion database that could not follow a change of the log that was made: the
// output so far first, then each line of `warning` on the error stream. Nothing when it is empty.
void writeExtrasWarning(const Context& context, const QString& warning);

} // namespace vantrel::cli
