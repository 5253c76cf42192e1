/*
 * Turns the FIELD=VALUE words of `entry` and `add` into an EntryFields, and writes the messages
 * that go with them. Each word is split at its first '=', and its name is tried against Fill,
 * Note, Tags, the log columns and then the command's metric fields. Column and metric values go
 * through readField, which builds the column's stored bytes and appends them to `fields.fields`.
 * When `rules.once` is set, a lambda keeps a hash of the fields already set. The first word that
 * fails ends the read with its reason, and anything set before it stays in `fields`.
 */
#include "cli/EntryFields.h"

#include "interchange/CellValues.h"
#include "records/EntryBytes.h"

#include <QHash>
#include <QtEndian>

#include <algorithm>
#include <array>

namespace vantrel::cli {

namespace {

// fillNamed casts the position in this array to FillMark, so position i stands for FillMark value
// i; fillName reads it back with at(), which throws std::out_of_range past the third.
constexpr std::array<const char*, 3> FillNames{"full", "partial", "missed"};

std::optional<FillMark> fillNamed(const QString& text) {
    for (std::size_t i = 0; i < FillNames.size(); ++i) {
        if (text.compare(QLatin1String(FillNames[i]), Qt::CaseInsensitive) == 0)
            return static_cast<FillMark>(i);
    }
    return std::nullopt;
}

bool named(const QString& field, const char* name) {
    return field.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

const LogColumn* columnNamed(const QString& name) {
    for (const LogColumn& column : logColumns()) {
        if (named(name, column.name))
            return &column;
    }
    return nullptr;
}

const MetricField* metricNamed(const FieldRules& rules, const QString& name) {
    const auto found =
        std::find_if(rules.metric.begin(), rules.metric.end(),
                     [&](const MetricField& field) { return named(name, field.name); });
    return found == rules.metric.end() ? nullptr : &*found;
}

// Reads the value of a record field as the import reads its cell, a metric one converted; the
// reason when it cannot.
std::optional<QString> readField(const LogColumn& column, const MetricField* metric,
                                 const QString& value, EntryFields& fields) {
    const QByteArray cell = value.toUtf8();
    const QLatin1String name(metric ? metric->name : column.name);
    QString reason;
    // The bytes start as `width` spaces; numbers are then written from offset 0 and text over the
    // start.
    QByteArray bytes(column.width, ' ');
    switch (column.kind) {
    case ColumnKind::IsoDate:
        return QStringLiteral("IsoDate follows Date; give Date=MM/DD/YY or Date=YYYY-MM-DD.");
    case ColumnKind::Text: {
        // The Date column is a Text column told apart by its offset; its cell is parsed as a date,
        // not stored as text, and it skips the control-character check.
        if (column.offset == serviceField::DateAt) {
            const auto date = readDateCell(cell, reason);
            if (!date)
                return QStringLiteral("Date: %1.").arg(reason);
            bytes = *date;
            break;
        }
        if (holdsControl(value))
            return QStringLiteral("%1: holds a control character.").arg(name);
        // Text too long for the width is still stored, cut; its name is kept so writeCutFields can
        // report it.
        if (storeText(cell, bytes.data(), column.width).cut)
            fields.cutFields << name;
        break;
    }
    case ColumnKind::Single: {
        // A metric value is converted by `toStored` into the column's unit before it is stored as
        // a single.
        const auto number = metric ? readConvertedCell(cell, metric->toStored, reason)
                                   : readNumberCell(cell, reason);
        if (!number)
            return QStringLiteral("%1: %2.").arg(name, reason);
        entry::putSingle(bytes.data(), 0, *number);
        break;
    }
    case ColumnKind::Integer: {
        const auto whole = readWholeCell(cell, reason);
        if (!whole)
            return QStringLiteral("%1: %2.").arg(name, reason);
        qToLittleEndian(*whole, bytes.data());
        break;
    }
    }
    fields.fields.push_back({&column, bytes});
    return std::nullopt;
}

} // namespace

QString fillName(FillMark fill) {
    return QString::fromLatin1(FillNames.at(static_cast<std::size_t>(fill)));
}

bool holdsControl(const QString& text) {
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c.category() == QChar::Other_Control; });
}

void writeCutFields(QTextStream& out, const EntryFields& fields) {
    for (const QString& field : fields.cutFields)
        out << field << " was cut to fit its field.\n";
}

void writeExtrasWarning(const Context& context, const QString& warning) {
    if (warning.isEmpty())
        return;
    // Flushing first puts the warning after the output already written, not interleaved with it.
    context.out.flush();
    for (const QString& line : warning.split(u'\n'))
        context.warn(line);
}

std::optional<QString> readEntryFields(const QStringList& words, const FieldRules& rules,
                                       EntryFields& fields) {
    // The field each word sets, by its column's name or its own, and the name it was given by.
    QHash<QString, QString> given;
    // Keyed by the stored column's name, with the name the user gave as the value, so a column and
    // a metric field stored in it count as one field.
    const auto once = [&](const char* field, const char* as) -> std::optional<QString> {
        if (!rules.once)
            return std::nullopt;
        const QString key = QLatin1String(field);
        const QString name = QLatin1String(as);
        const auto before = given.constFind(key);
        if (before == given.constEnd()) {
            given.insert(key, name);
            return std::nullopt;
        }
        // The same name twice gets a plain refusal; two different names for one column get a
        // message naming both.
        if (*before == name)
            return QStringLiteral("%1 is given twice.").arg(name);
        return QStringLiteral("%1 and %2 give the same field; give one of them.")
            .arg(*before, name);
    };
    for (const QString& word : words) {
        // Only the first '=' splits, so "Note=a=b" sets Note to "a=b".
        const qsizetype equals = word.indexOf(u'=');
        if (equals < 0)
            return QStringLiteral("%1 takes FIELD=VALUE, not \"%2\".").arg(rules.command, word);
        const QString field = word.left(equals);
        const QString value = word.mid(equals + 1);
        std::optional<QString> why;
        if (named(field, "Fill")) {
            why = once("Fill", "Fill");
            // When `once` refuses, its message is returned rather than the bad-value one; `fill`
            // is still overwritten first.
            fields.fill = fillNamed(value.trimmed());
            if (!why && !fields.fill)
                why = QStringLiteral("Fill takes full, partial or missed, not \"%1\".").arg(value);
        } else if (named(field, "Note")) {
            why = once("Note", "Note");
            fields.note = value;
        } else if (named(field, "Tags")) {
            why = once("Tags", "Tags");
            // "a;;b;" gives [a, b]; an empty value gives an empty list, which still counts as
            // given for any().
            fields.tags = value.split(u';', Qt::SkipEmptyParts);
        } else if (const LogColumn* column = columnNamed(field)) {
            why = once(column->name, column->name);
            if (!why)
                why = readField(*column, nullptr, value, fields);
        } else if (const MetricField* metric = metricNamed(rules, field)) {
            // The metric field's column is found by name, so that `once` counts it as that column.
            const LogColumn* stored = columnNamed(QLatin1String(metric->column));
            why = once(stored->name, metric->name);
            if (!why)
                why = readField(*stored, metric, value, fields);
        } else {
            why = QStringLiteral("%1 knows no field \"%2\"; %3.")
                      .arg(rules.command, field, rules.knownFields);
        }
        if (why)
            return why;
    }
    // Every word was read; an empty word list also ends here with nothing set.
    return std::nullopt;
}

} // namespace vantrel::cli
