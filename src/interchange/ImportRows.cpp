/*
 * Turns the rows of a CSV file into stored service records plus their extras. layoutOf matches the
 * header against each known format and records where each known column sits. rowConverter then
 * returns a function that feeds each data row through a Converter, which fills a fixed-length
 * record cell by cell according to each column's role, appends it to entries, and adds its fill
 * mark, note and tags to extras. A row with any cell error is counted as found but not kept, and
 * every problem goes to RowsResult with the file, line and column. The Converter holds references,
 * so the context, result, entries and extras must outlive the returned function.
 */
#include "interchange/ImportRows.h"

#include "extras/ExtrasStore.h"
#include "interchange/CellValues.h"
#include "interchange/ExtrasColumns.h"
#include "records/EntryBytes.h"
#include "records/ServiceRecord.h"

#include <QStringDecoder>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <tuple>

namespace vantrel {

namespace {

using namespace serviceField;

// Whether a field holds nothing but white space; a row of such fields is skipped.
bool isBlank(QByteArrayView field) {
    // The space and the characters \t through \r (tab, line feed, vertical tab, form feed,
    // carriage return) count as blank. An empty field is blank too, since all_of is true on an
    // empty range.
    return std::all_of(field.begin(), field.end(),
                       [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); });
}

// The first control character in a text that no text box can type (every one below a blank but
// tab and the line breaks, which a text exported with them brings back), or nothing.
std::optional<char> controlIn(QByteArrayView text) {
    // Bytes are compared as unsigned, so bytes of 0x80 and above, such as parts of UTF-8
    // sequences, are never taken for control characters.
    const auto control = std::find_if(text.begin(), text.end(), [](char c) {
        return uchar(c) < 0x20 && c != '\t' && c != '\n' && c != '\r';
    });
    return control == text.end() ? std::nullopt : std::optional<char>(*control);
}

// The format's column names joined with commas, as knownFormats lists them.
QString header(const FormatColumns& format) {
    QStringList names;
    for (const ImportColumn& column : format.columns)
        names.append(QLatin1String(column.name));
    return names.join(u',');
}

// Places every column of `format` in the header, which must hold each one once.
bool placeColumns(const FormatColumns& format, ImportLayout& layout) {
    // Only placed is cleared, and names is kept between formats, so a failed try leaves nothing
    // behind.
    layout.placed.clear();
    for (const ImportColumn& column : format.columns) {
        const QString name = QLatin1String(column.name);
        qsizetype found = -1;
        for (qsizetype i = 0; i < layout.names.size(); ++i) {
            // Names match regardless of case. Any table column whose name appears twice in the
            // header makes the format fail, optional or not.
            if (layout.names[i].compare(name, Qt::CaseInsensitive) == 0) {
                if (found >= 0)
                    return false;
                found = i;
            }
        }
        // A missing required column makes the format fail. A missing optional column is simply not
        // placed, so its role is never applied.
        if (found < 0 && !column.optional)
            return false;
        if (found >= 0)
            layout.placed.push_back({found, &column});
    }
    return true;
}

// Turns one part's rows into entries.
class Converter {
  public:
    Converter(const RowContext& context, RowsResult& result, EntryList& entries,
              std::vector<EntryExtras>& extras)
        : context_(context), layout_(context.layout), result_(result), entries_(entries),
          extras_(extras) {}

    void take(const CsvRow& row) {
        // A row of only blank fields is passed over without being counted or reported.
        if (std::all_of(row.fields.begin(), row.fields.end(), isBlank))
            return;
        if (row.fields.size() != std::size_t(layout_.names.size())) {
            result_.error(QStringLiteral("%1:%2: the row has %3 fields where the header has %4")
                              .arg(context_.fileName)
                              .arg(row.firstLine)
                              .arg(row.fields.size())
                              .arg(layout_.names.size()));
            return;
        }
        // Rows of other cars are dropped here, before they are counted in found.
        if (!isCarTaken(row))
            return;
        ++result_.found;

        RowEntry entry;
        // The text part of the record, up to NumbersAt, starts as spaces and the number part as
        // zeros, so a field no column fills is blank or 0.
        std::memset(entry.record, ' ', NumbersAt);
        std::memset(entry.record + NumbersAt, 0, ServiceRecordLength - NumbersAt);
        // Any error added while this row's cells are read drops the whole row, even though it was
        // already counted in found.
        const qint64 errorsBefore = result_.errorCount;
        for (const ImportLayout::Placed& placed : layout_.placed)
            readCell(row, placed, entry);
        // Applied after all cells are read, so the gallons are known whatever the column order.
        if (entry.fuelCost)
            putFuelCost(entry.record, *entry.fuelCost);
        if (result_.errorCount != errorsBefore)
            return;
        result_.partialFillUps += entry.partial ? 1 : 0;
        entries_.append(entry.record);
        EntryExtras extras;
        // The number is the entry's 1-based place, taken as count() after the append;
        // putInDateOrder's renumbering depends on this.
        extras.number = entries_.count();
        // A missed flag wins over a partial one, and both win over the program's own Fill column.
        // With none of them the fill is full.
        extras.fill = entry.missed    ? FillMark::Missed
                      : entry.partial ? FillMark::Partial
                                      : entry.fill.value_or(FillMark::Full);
        extras.note = std::move(entry.note);
        extras.tags = std::move(entry.tags);
        // Extras are kept only for entries that carry something beyond the record, as isEmpty
        // decides.
        if (!extras.isEmpty())
            extras_.push_back(std::move(extras));
    }

  private:
    // The entry a row is read into, and what its cells say beyond its fields.
    struct RowEntry {
        char record[ServiceRecordLength];
        // Set by a FuelCost column and turned into a price per gallon after the whole row has been
        // read.
        std::optional<float> fuelCost;
        bool partial = false;
        bool missed = false;
        std::optional<FillMark> fill; // Vantrel's own Fill column
        QString note;
        QStringList tags;
    };

    // Reads the cell of the column `placed` into the entry, or reports why it can't.
    void readCell(const CsvRow& row, const ImportLayout::Placed& placed, RowEntry& entry) {
        const ImportColumn& column = *placed.column;
        const QByteArrayView cell = row.fields[placed.index];
        char* const record = entry.record;
        QString reason;
        switch (column.role) {
        case ColumnRole::Dropped:
        case ColumnRole::Car:
            break;
        case ColumnRole::StoredText:
            putText(row, placed.index, column, cell, record);
            break;
        case ColumnRole::StoredDate:
            // A spreadsheet may have rewritten the date longer (2/17/1995): it is made MM/DD/YY
            // again rather than cut.
            if (const auto date =
                    cell.size() > column.width ? readDateCell(cell, reason) : std::nullopt)
                std::memcpy(record + column.offset, date->constData(), 8);
            else
                putText(row, placed.index, column, cell, record);
            break;
        case ColumnRole::Date:
            // context_.reading is set for another tracker's file, whose date order was decided for
            // the whole file. Otherwise readDateCell decides from the cell alone.
            if (context_.reading)
                readLocalDate(row, placed.index, column, record);
            else if (const auto date = readDateCell(cell, reason))
                std::memcpy(record + column.offset, date->constData(), 8);
            else
                result_.error(at(row, placed.index) + reason);
            break;
        case ColumnRole::Number:
            if (context_.reading)
                readLocalNumberCell(row, placed.index, column, record);
            // The quick reading first: most cells are short decimals.
            else if (const float quick = readShortDecimal(cell); quick >= 0)
                entry::putSingle(record, column.offset, quick);
            else if (const auto number = readNumberCell(cell, reason))
                entry::putSingle(record, column.offset, *number);
            else
                result_.error(at(row, placed.index) + reason);
            break;
        case ColumnRole::Whole:
            // The value is stored little-endian at the field's offset.
            if (const auto whole = readWholeCell(cell, reason))
                qToLittleEndian(*whole, record + column.offset);
            else
                result_.error(at(row, placed.index) + reason);
            break;
        case ColumnRole::FuelCost:
            if (context_.reading) {
                const auto cost = readLocalNumber(cell, context_.reading->decimal, reason);
                // The cost is not converted by units; only the decimal mark applies, and a value
                // that is not finite as a single is an error.
                const float value = cost ? finiteSingle(*cost, reason) : NAN;
                entry.fuelCost = std::isfinite(value) ? std::optional<float>(value) : std::nullopt;
            } else {
                entry.fuelCost = readNumberCell(cell, reason);
            }
            if (!entry.fuelCost)
                result_.error(at(row, placed.index) + reason);
            break;
        case ColumnRole::PartialFlag:
            // The flags only set a mark: once any flag column sets it, another column cannot clear
            // it. A false full flag marks a partial fill-up.
            entry.partial = entry.partial || readFlagCell(cell) == true;
            break;
        case ColumnRole::FullFlag:
            entry.partial = entry.partial || readFlagCell(cell) == false;
            break;
        case ColumnRole::MissedFlag:
            entry.missed = entry.missed || readFlagCell(cell) == true;
            break;
        case ColumnRole::Fill:
            entry.fill = fillNamed(cell);
            if (!entry.fill)
                result_.error(at(row, placed.index) +
                              QStringLiteral("not full, partial or missed"));
            break;
        case ColumnRole::NotedText:
        case ColumnRole::Note: {
            // A text that cannot go in its field is said once, and is no note either.
            const qint64 errorsBefore = result_.errorCount;
            // For NotedText the dealer field is written first, and if that reports an error the
            // note is not read.
            if (column.role == ColumnRole::NotedText)
                putText(row, placed.index, column, cell, record);
            if (result_.errorCount == errorsBefore)
                entry.note = readTextCell(row, placed.index, cell).value_or(QString());
            break;
        }
        case ColumnRole::Tags:
            readTags(row, placed.index, cell, column.separators, entry.tags);
            break;
        }
    }

    // A date of another tracker's file, in the order decided for the file.
    void readLocalDate(const CsvRow& row, qsizetype index, const ImportColumn& column,
                       char* record) {
        // This reason stands when the cell cannot be split into date parts; storedDateOf may
        // replace it with its own.
        QString reason = QStringLiteral("not a date (YYYY-MM-DD, M/D/YYYY or MM/DD/YY)");
        const auto parts = datePartsOf(row.fields[index]);
        const auto date =
            parts ? storedDateOf(*parts, context_.reading->dates, reason) : std::nullopt;
        if (date)
            std::memcpy(record + column.offset, date->constData(), 8);
        else
            result_.error(at(row, index) + reason);
    }

    // A number of another tracker's file, with the file's decimal mark, in the units of the field.
    void readLocalNumberCell(const CsvRow& row, qsizetype index, const ImportColumn& column,
                             char* record) {
        const FileReading& reading = *context_.reading;
        QString reason;
        const auto number = readLocalNumber(row.fields[index], reading.decimal, reason);
        // inStoredUnits converts according to the field's offset, so a volume or distance is
        // brought to the stored units before the range is checked.
        const float value =
            number ? finiteSingle(inStoredUnits(*number, reading.units, column.offset), reason)
                   : NAN;
        if (std::isfinite(value))
            entry::putSingle(record, column.offset, value);
        else
            result_.error(at(row, index) + reason);
    }

    // The nearest single to `value`; NaN, with the reason, when it is out of a single's range.
    static float finiteSingle(double value, QString& reason) {
        const auto single = static_cast<float>(value);
        // A value that is infinite or NaN as a float is refused, with the reason set for the
        // caller's error.
        if (std::isfinite(single))
            return single;
        reason = QStringLiteral("out of the range of a single-precision number");
        return NAN;
    }

    // The text of a note or tags cell, which may be of any length; nothing when it holds only
    // blanks, or cannot be kept (an error says why).
    std::optional<QString> readTextCell(const CsvRow& row, qsizetype index, QByteArrayView cell) {
        // A blank cell gives nothing and no error.
        if (isBlank(cell))
            return std::nullopt;
        if (const auto control = controlIn(cell)) {
            result_.error(at(row, index) + QStringLiteral("holds the control character 0x%1")
                                               .arg(uchar(*control), 2, 16, QLatin1Char('0')));
            return std::nullopt;
        }
        // Made fresh for each cell; an invalid byte sequence sets hasError.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString note = utf8(cell);
        if (utf8.hasError()) {
            result_.error(at(row, index) + QStringLiteral("not UTF-8 text"));
            return std::nullopt;
        }
        return note;
    }

    // The words of a tags cell split at any of `separators`, each trimmed, empty ones left out;
    // a word that cannot be a tag is an error.
    void readTags(const CsvRow& row, qsizetype index, QByteArrayView cell, const char* separators,
                  QStringList& tags) {
        const auto read = readTextCell(row, index, cell);
        if (!read)
            return;
        QString text = *read;
        // Tabs and line breaks always separate tags, in addition to the column's separators. With
        // separators " ;", the cell "oil change;tires" gives oil, change and tires.
        text.replace(u'\t', u'\n');
        for (const char* separator = separators; *separator != '\0'; ++separator)
            text.replace(QLatin1Char(*separator), QLatin1Char('\n'));
        for (const QString& word : text.split(u'\n', Qt::SkipEmptyParts)) {
            const QString tag = word.trimmed();
            if (tag.isEmpty())
                continue;
            // An overlong tag is an error and ends the reading of this cell; the error then drops
            // the row.
            if (tag.size() > ExtrasStore::MaxTagLength) {
                result_.error(at(row, index) + QStringLiteral("the tag \"%1\" is longer than %2 "
                                                              "characters")
                                                   .arg(tag)
                                                   .arg(ExtrasStore::MaxTagLength));
                return;
            }
            tags << tag;
        }
    }

    QString at(const CsvRow& row, qsizetype index) const {
        // The prefix is file:line: column name:, using the line that lineOf gives for that field.
        return QStringLiteral("%1:%2: column %3: ")
            .arg(context_.fileName)
            .arg(row.lineOf(std::size_t(index)))
            .arg(layout_.names[index]);
    }

    void putText(const CsvRow& row, qsizetype index, const ImportColumn& column,
                 QByteArrayView cell, char* record) {
        if (const auto control = controlIn(cell)) {
            result_.error(at(row, index) + QStringLiteral("holds the control character 0x%1")
                                               .arg(uchar(*control), 2, 16, QLatin1Char('0')));
            return;
        }
        // storeText writes within the field's width and reports whether the bytes were valid
        // UTF-8, whether the text was cut, and how many characters were replaced. A cut or
        // replaced text is still kept, with a warning.
        const StoredText text = storeText(cell, record + column.offset, column.width);
        if (!text.valid) {
            result_.error(at(row, index) + QStringLiteral("not UTF-8 text"));
            return;
        }
        if (text.cut) {
            ++result_.cutTexts;
            result_.warning(at(row, index) +
                            QStringLiteral("cut to %1 characters").arg(column.width));
        }
        if (text.replaced > 0) {
            result_.replacedCharacters += text.replaced;
            result_.warning(at(row, index) +
                            QStringLiteral("%1 character(s) stored as \"?\"").arg(text.replaced));
        }
    }

    // The price per gallon of a fill-up that gives its cost; with no gallons the cost is an
    // other expense.
    static void putFuelCost(char* record, float cost) {
        // The division is done in doubles: a cost of 45 over 12.5 gallons gives 3.6 per gallon.
        const float gallons = entry::single(record, GallonsAt);
        if (gallons != 0)
            entry::putSingle(record, PricePerGallonAt,
                             static_cast<float>(double(cost) / double(gallons)));
        else
            entry::putSingle(record, OtherAt, cost);
    }

    // Fuelly: whether the row is of the car being imported, counting the rows of every car.
    bool isCarTaken(const CsvRow& row) {
        // Formats without a car column take every row.
        if (!layout_.carColumn)
            return true;
        const QString name = QString::fromUtf8(row.fields[*layout_.carColumn]).trimmed();
        // Every row's car is counted, whether taken or not, so result_.carRows covers every car in
        // the file.
        addCarRows(result_.carRows, name, 1);
        // An empty car name takes all rows. Otherwise the names are compared trimmed and
        // regardless of case.
        return context_.car.isEmpty() ||
               name.compare(context_.car.trimmed(), Qt::CaseInsensitive) == 0;
    }

    const RowContext& context_;
    const ImportLayout& layout_;
    RowsResult& result_;
    EntryList& entries_;
    std::vector<EntryExtras>& extras_;
};

} // namespace

bool keyBefore(const EntryKey& a, const EntryKey& b) {
    // Compares the stored date characters as text, not as days, then the odometer, then the
    // gallons.
    return std::tie(a.date, a.odometer, a.gallons) < std::tie(b.date, b.odometer, b.gallons);
}

EntryKey keyOf(const char* record) {
    EntryKey key{{}, entry::single(record, OdometerAt), entry::single(record, GallonsAt)};
    // The date is the record's first key.date.size() bytes.
    std::memcpy(key.date.data(), record, key.date.size());
    return key;
}

void addCarRows(CarRows& cars, const QString& name, qint64 rows) {
    // Names are matched exactly, case included, and new cars are added in the order they are first
    // met.
    auto car = std::find_if(cars.begin(), cars.end(),
                            [&name](const auto& seen) { return seen.first == name; });
    if (car == cars.end())
        cars.emplace_back(name, rows);
    else
        car->second += rows;
}

std::optional<ImportLayout> layoutOf(const CsvRow& header) {
    ImportLayout layout;
    for (const QByteArrayView field : header.fields)
        layout.names.append(QString::fromUtf8(field).trimmed());
    // Formats are tried in importFormats' order, and the first whose columns all fit wins.
    for (const FormatColumns& format : importFormats()) {
        if (!placeColumns(format, layout))
            continue;
        layout.format = &format;
        std::vector<bool> known(layout.names.size(), false);
        for (const ImportLayout::Placed& placed : layout.placed) {
            known[placed.index] = true;
            if (placed.column->role == ColumnRole::Car)
                layout.carColumn = placed.index;
        }
        for (qsizetype i = 0; i < layout.names.size(); ++i) {
            // Header columns the format does not read are listed as ignored, unless their name is
            // empty.
            if (!known[i] && !layout.names[i].isEmpty())
                layout.ignored.append(layout.names[i]);
        }
        return layout;
    }
    return std::nullopt;
}

QString knownFormats() {
    QStringList known;
    for (const FormatColumns& format : importFormats())
        known.append(
            QStringLiteral("%1 (%2)").arg(importFormatName(format.format), header(format)));
    // Each item reads name (columns), and the items are joined by "; ".
    return known.join(QStringLiteral("; "));
}

std::function<void(const CsvRow&)> rowConverter(const RowContext& context, RowsResult& result,
                                                EntryList& entries,
                                                std::vector<EntryExtras>& extras) {
    // The Converter is held by a shared_ptr, so every copy of the returned function feeds the same
    // Converter.
    return [converter = std::make_shared<Converter>(context, result, entries, extras)](
               const CsvRow& row) { converter->take(row); };
}

} // namespace vantrel
