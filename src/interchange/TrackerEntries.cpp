/*
 * Builds stored service entries from the rows of a tracker's CSV file and gathers them in a
 * TrackerOutput, with helpers that match header names to columns and put the gathered entries in
 * date order. A TrackerEntry fills one fixed-size record in place: the caller checks fits, calls a
 * reader for each column the format has, then finish. finish appends the record only if the shared
 * error tally did not grow after construction. It also appends the entry's day number and odometer
 * to output.order, and its fill mark, note and tags as an EntryExtras numbered by the entry's
 * 1-based place. putInDateOrder later reorders all three together.
 */
#include "interchange/TrackerEntries.h"

#include "extras/ExtrasStore.h"
#include "interchange/CellValues.h"
#include "records/EntryBytes.h"
#include "records/ServiceRecord.h"

#include <QStringDecoder>

#include <algorithm>
#include <cstring>
#include <numeric>

namespace vantrel {

namespace {

using namespace serviceField;

// The first control character in a text that no text box can type, or nothing.
std::optional<char> controlIn(QByteArrayView text) {
    // Tab, newline and carriage return pass, and any other byte below 0x20 is a control; bytes
    // from 0x80 up, read through uchar, are never caught here.
    const auto control = std::find_if(text.begin(), text.end(), [](char c) {
        return uchar(c) < 0x20 && c != '\t' && c != '\n' && c != '\r';
    });
    return control == text.end() ? std::nullopt : std::optional<char>(*control);
}

QString controlReason(char control) {
    // Two hex digits, zero-padded, so byte 0x07 reads "0x07".
    return QStringLiteral("holds the control character 0x%1")
        .arg(uchar(control), 2, 16, QLatin1Char('0'));
}

} // namespace

// errorsBefore_ records the shared error count, so finish can tell whether any reader of this row
// added an error, whichever one it was.
TrackerEntry::TrackerEntry(TrackerOutput& output, const QStringList& header, const CsvRow& row,
                           const FileUnits& units)
    : output_(output), header_(header), row_(row), units_(units),
      errorsBefore_(output.result.errorCount) {
    // The text fields before NumbersAt start as blanks, and the part after them as zero bytes, so
    // a figure whose column is missing reads back as 0.
    std::memset(record_, ' ', NumbersAt);
    std::memset(record_ + NumbersAt, 0, ServiceRecordLength - NumbersAt);
}

bool TrackerEntry::fits() {
    // Only an exact count fits; a row with too few or too many fields is an error and is not
    // counted as found.
    if (row_.fields.size() == std::size_t(header_.size())) {
        ++output_.result.found;
        return true;
    }
    output_.result.error(QStringLiteral("%1:%2: the row has %3 fields where the header has %4")
                             .arg(output_.fileName)
                             .arg(row_.firstLine)
                             .arg(row_.fields.size())
                             .arg(header_.size()));
    return false;
}

// The line is the one the row gives for that field's column, which can differ from the row's first
// line.
QString TrackerEntry::at(qsizetype column) const {
    return QStringLiteral("%1:%2: column %3: ")
        .arg(output_.fileName)
        .arg(row_.lineOf(std::size_t(column)))
        .arg(header_[column]);
}

void TrackerEntry::error(qsizetype column, const QString& reason) {
    output_.result.error(at(column) + reason);
}

// Unlike the other readers there is no -1 check here, so the caller must pass a column the file
// has.
void TrackerEntry::date(qsizetype column, DateForm form) {
    QString reason;
    if (const auto date = readDateIn(row_.fields[column], form, reason))
        std::memcpy(record_ + DateAt, date->constData(), 8);
    else
        error(column, reason);
}

// A missing column gives nothing without an error; a present one that cannot be read gives nothing
// and reports why.
std::optional<float> TrackerEntry::figure(qsizetype column, Figure figure) {
    if (column < 0)
        return std::nullopt;
    QString reason;
    const auto value = readFigure(row_.fields[column], figure, units_, reason);
    if (!value)
        error(column, reason);
    return value;
}

void TrackerEntry::odometer(qsizetype column) {
    if (const auto miles = figure(column, Figure::Distance))
        entry::putSingle(record_, OdometerAt, *miles);
}

void TrackerEntry::gallons(qsizetype column) {
    if (const auto gallons = figure(column, Figure::Volume))
        entry::putSingle(record_, GallonsAt, *gallons);
}

// gallons must be read first, since it is taken from the record: 0 when gallons was not called or
// failed. With a total of 50 and 12.5 gallons the price is 50 / 12.5 = 4.0, divided in double and
// rounded once. The price column is read only when the total gives no price, so only then can it
// report an error. With no gallons and no price, the total becomes an other expense.
void TrackerEntry::fuelCost(qsizetype total, qsizetype pricePerVolume) {
    const float gallons = entry::single(record_, GallonsAt);
    const std::optional<float> cost = figure(total, Figure::Money);
    if (cost && *cost != 0 && gallons != 0) {
        entry::putSingle(record_, PricePerGallonAt,
                         static_cast<float>(double(*cost) / double(gallons)));
    } else if (const auto price = figure(pricePerVolume, Figure::PricePerVolume); price) {
        entry::putSingle(record_, PricePerGallonAt, *price);
    } else if (cost && gallons == 0) {
        entry::putSingle(record_, OtherAt, *cost);
    }
}

void TrackerEntry::money(qsizetype column, int offset) {
    if (const auto value = figure(column, Figure::Money))
        entry::putSingle(record_, offset, *value);
}

// Trimming comes before both checks, so blanks and line breaks at the ends are neither an error
// nor stored. A cut or a character stored as "?" only warns and counts; the entry is still kept.
void TrackerEntry::text(qsizetype column, int offset, int width) {
    if (column < 0)
        return;
    const QByteArrayView cell = row_.fields[column].trimmed();
    if (const auto control = controlIn(cell)) {
        error(column, controlReason(*control));
        return;
    }
    const StoredText stored = storeText(cell, record_ + offset, width);
    if (!stored.valid) {
        error(column, QStringLiteral("not UTF-8 text"));
        return;
    }
    if (stored.cut) {
        ++output_.result.cutTexts;
        output_.result.warning(at(column) + QStringLiteral("cut to %1 characters").arg(width));
    }
    if (stored.replaced > 0) {
        output_.result.replacedCharacters += stored.replaced;
        output_.result.warning(
            at(column) + QStringLiteral("%1 character(s) stored as \"?\"").arg(stored.replaced));
    }
}

// Unlike text, the note is kept untrimmed and whole, but a cell holding only blanks gives no note.
// The decoder is stateless and sees the whole cell at once, so hasError covers all of it.
void TrackerEntry::note(qsizetype column) {
    if (column < 0)
        return;
    const QByteArrayView cell = row_.fields[column];
    if (cell.trimmed().isEmpty())
        return;
    if (const auto control = controlIn(cell)) {
        error(column, controlReason(*control));
        return;
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString note = utf8(cell);
    if (utf8.hasError()) {
        error(column, QStringLiteral("not UTF-8 text"));
        return;
    }
    note_ = note;
}

void TrackerEntry::tag(const QString& text) {
    // A tag holds no ';': a text with one is as many tags, as in Vantrel's own Tags column.
    for (const QString& word : text.split(u';')) {
        const QString tag = word.trimmed();
        // Duplicates are dropped in the order first seen, so "a; b;a" gives a and b.
        if (!tag.isEmpty() && !tags_.contains(tag))
            tags_ << tag;
    }
}

void TrackerEntry::finish() {
    if (output_.result.errorCount != errorsBefore_)
        return;
    for (const QString& tag : std::as_const(tags_)) {
        // Tag length is checked only here, so one long tag drops the whole entry, with an error at
        // the row's first line.
        if (tag.size() > ExtrasStore::MaxTagLength) {
            output_.result.error(QStringLiteral("%1:%2: the tag \"%3\" is longer than %4 "
                                                "characters")
                                     .arg(output_.fileName)
                                     .arg(row_.firstLine)
                                     .arg(tag)
                                     .arg(ExtrasStore::MaxTagLength));
            return;
        }
    }
    // Only appended entries are counted as partial fill-ups.
    output_.result.partialFillUps += fill_ == FillMark::Partial ? 1 : 0;
    output_.entries.append(record_);
    // Appended in step with entries, so order[i] always belongs to entry i.
    output_.order.emplace_back(dayNumberOf(record_ + DateAt), entry::single(record_, OdometerAt));
    EntryExtras extras;
    // The count after appending is the entry's 1-based place.
    extras.number = output_.entries.count();
    extras.fill = fill_;
    extras.note = note_;
    extras.tags = tags_;
    if (!extras.isEmpty())
        output_.extras.push_back(std::move(extras));
}

// Miles and US gallons are the stored units and are never named. Names already in convertedFrom
// are not added again, so several sections or files name each unit once.
void noteUnits(TrackerOutput& output, const FileUnits& units, bool volumes) {
    QStringList named;
    if (units.distance == Distance::Kilometres)
        named << QStringLiteral("kilometres");
    if (volumes && units.volume == Volume::Litres)
        named << QStringLiteral("litres");
    if (volumes && units.volume == Volume::ImperialGallons)
        named << QStringLiteral("imperial gallons");
    for (const QString& unit : std::as_const(named)) {
        if (!output.convertedFrom.contains(unit))
            output.convertedFrom.append(unit);
    }
}

QStringList headerNames(const CsvRow& header) {
    QStringList names;
    for (const QByteArrayView field : header.fields)
        names.append(QString::fromUtf8(field).trimmed());
    return names;
}

namespace {

// A column's name as compared: its words before any "(" joined, in lower case, so that
// "Odo (km)", "Odo(mi)" and "odo" are one.
QString comparedName(const QString& name) {
    // Takes the text before the first "(", lower-cases it and drops spaces: "Odo (km)" gives
    // "odo".
    QString compared = name.section(u'(', 0, 0).toLower();
    compared.remove(u' ');
    return compared;
}

} // namespace

qsizetype columnNamed(const QStringList& header, std::initializer_list<const char*> names) {
    // Header columns are the outer loop, so the earliest matching column wins, not the first name
    // listed.
    for (qsizetype i = 0; i < header.size(); ++i) {
        const QString compared = comparedName(header[i]);
        for (const char* name : names) {
            if (compared == comparedName(QLatin1String(name)))
                return i;
        }
    }
    return -1;
}

void addUnused(QStringList& ignored, const QStringList& header,
               std::initializer_list<qsizetype> used) {
    for (qsizetype i = 0; i < header.size(); ++i) {
        // Unnamed columns are never added, and a name already in ignored, from this header or an
        // earlier one, is not repeated.
        if (!header[i].isEmpty() && std::find(used.begin(), used.end(), i) == used.end() &&
            !ignored.contains(header[i]))
            ignored.append(header[i]);
    }
}

bool putInDateOrder(TrackerOutput& output) {
    const auto& order = output.order;
    // Pairs compare by day, then odometer; when they are already in order nothing changes.
    if (std::is_sorted(order.begin(), order.end()))
        return false;
    std::vector<qint64> places(order.size());
    std::iota(places.begin(), places.end(), qint64(0));
    // A stable sort keeps the file's order for entries of the same day and reading.
    std::stable_sort(places.begin(), places.end(),
                     [&order](qint64 a, qint64 b) { return order[a] < order[b]; });
    EntryList sorted;
    // numberAt maps an entry's old 1-based number to its new one, and slot 0 is unused. For days
    // 5, 3, 4, places is [1, 2, 0], giving numberAt[2]=1, numberAt[3]=2 and numberAt[1]=3.
    std::vector<qint64> numberAt(places.size() + 1, 0);
    for (std::size_t i = 0; i < places.size(); ++i) {
        sorted.append(output.entries.record(places[i]));
        numberAt[std::size_t(places[i]) + 1] = qint64(i) + 1;
    }
    output.entries = std::move(sorted);
    for (EntryExtras& extras : output.extras)
        extras.number = numberAt[std::size_t(extras.number)];
    // Renumbering leaves the extras out of order, so they are sorted again by their new numbers.
    std::sort(output.extras.begin(), output.extras.end(),
              [](const EntryExtras& a, const EntryExtras& b) { return a.number < b.number; });
    // order is rebuilt in the new order so it stays parallel to entries.
    std::vector<std::pair<int, float>> sortedOrder;
    for (const qint64 place : places)
        sortedOrder.push_back(order[std::size_t(place)]);
    output.order = std::move(sortedOrder);
    return true;
}

} // namespace vantrel
