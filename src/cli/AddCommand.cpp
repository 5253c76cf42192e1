#include "cli/Context.h"
#include "cli/EntryFields.h"
#include "cli/Folder.h"

#include "extras/EntryExtras.h"
#include "extras/ExtrasStore.h"
#include "extras/LogChanges.h"
#include "interchange/CellValues.h"
#include "records/FolderLock.h"
#include "records/RecordCount.h"
#include "records/ServiceLog.h"
#include "trends/Units.h"

#include <algorithm>
#include <array>

namespace vantrel::cli {

namespace {

// The quantities taken in metric units: the files hold US gallons and miles.
constexpr std::array<MetricField, 3> MetricFields{{
    {"Litres", "Gallons", [](double litres) { return litres / LitresPerUsGallon; }},
    {"PricePerLitre", "PricePerGallon", [](double price) { return price * LitresPerUsGallon; }},
    {"Kilometres", "Odometer", [](double kilometres) { return kilometres / KilometresPerMile; }},
}};

const FieldRules& addRules() {
    static const FieldRules rules{QStringLiteral("add"),
                                  QStringLiteral("it takes the export's columns, Litres, "
                                                 "PricePerLitre, Kilometres, Fill, Note and Tags"),
                                  MetricFields, true};
    return rules;
}

// Why one of the tags cannot be stored, or nothing. Asked before anything is written, so that a
// tag the database would refuse never costs the entry its mark and note.
std::optional<QString> tagRefusal(const QStringList& tags) {
    for (const QString& tag : tags) {
        const QString word = tag.trimmed();
        if (!ExtrasStore::isTag(word))
            return QStringLiteral("Tags: \"%1\" is no tag; a tag is a word of at most %2 "
                                  "characters, without control characters.")
                .arg(word)
                .arg(ExtrasStore::MaxTagLength);
    }
    return std::nullopt;
}

// The 102 bytes of the new entry: the values given, today's date unless a date is given, and
// every other field blank or zero as in a new entry of Browse; the reason when today cannot be
// stored.
std::optional<QString> recordOf(const Context& context, const EntryFields& fields,
                                QByteArray& record) {
    record = encodeService(ServiceRecord());
    const bool dated = std::any_of(fields.fields.begin(), fields.fields.end(), [](const auto& f) {
        return f.column->offset == serviceField::DateAt;
    });
    if (!dated) {
        QString reason;
        const QString today = context.today.toString(Qt::ISODate);
        const auto date = readDateCell(today.toLatin1(), reason);
        if (!date)
            return QStringLiteral("Date: today, %1, cannot be stored: %2; give Date=.")
                .arg(today, reason);
        record.replace(serviceField::DateAt, serviceField::DateWidth, *date);
    }
    for (const FieldValue& field : fields.fields)
        record.replace(field.column->offset, field.column->width, field.bytes);
    return std::nullopt;
}

} // namespace

int addCommand(const Context& context) {
    const Invocation& invocation = context.invocation;
    EntryFields fields;
    std::optional<QString> misfit =
        readEntryFields(invocation.arguments.mid(1), addRules(), fields);
    if (!misfit && fields.tags)
        misfit = tagRefusal(*fields.tags);
    QByteArray record;
    if (!misfit)
        misfit = recordOf(context, fields, record);
    if (misfit)
        return context.fail(*misfit + QStringLiteral(" (see vantrel-cli --help)"), ExitUsage);
    const auto name = context.vehicleNamed(FolderNames(), invocation.arguments.at(0));
    if (!name)
        return ExitFailure;

    EntryExtras extras;
    extras.fill = fields.fill.value_or(FillMark::Full);
    extras.note = fields.note.value_or(QString());
    extras.tags = fields.tags.value_or(QStringList());

    // Held from before the log's length is read until the entry is written, so that no other
    // program adds an entry in between.
    FolderLock lock(context.folder);
    if (!lock.tryLock())
        return context.fail(
            QStringLiteral("%1: %2 Nothing was added.").arg(context.folder, lock.error()),
            ExitFailure);
    const QString logName =
        FolderNames().find(serviceFileName(*name)).value_or(serviceFileName(*name));
    const int fileNum = files::freeFile();
    LogChange change;
    static_cast<FileStatus&>(change) = files::open(fileNum, logName, ServiceRecordLength);
    qint64 number = 0;
    if (change.ok()) {
        number = countRecords(files::lengthOf(fileNum), ServiceRecordLength) + 1;
        change = addServiceEntry(*name, fileNum, number, decodeService(record), extras);
    }
    files::close(fileNum);
    if (!change.ok())
        return context.fail(change.error + QStringLiteral(". Nothing was added."), ExitFailure);
    context.out << "Added entry " << number << " to " << *name << ".\n";
    writeCutFields(context.out, fields);
    // The entry is in the log whatever the database did: saying so with success keeps a script
    // from adding it twice.
    writeExtrasWarning(context, change.extrasWarning);
    return ExitOk;
}

} // namespace vantrel::cli
