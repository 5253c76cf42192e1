#include "cli/Context.h"
#include "cli/EntryFields.h"
#include "cli/Folder.h"

#include "extras/ExtrasStore.h"
#include "extras/Fingerprint.h"
#include "extras/LogChanges.h"
#include "extras/PlacedExtras.h"
#include "interchange/EntryJson.h"
#include "interchange/LogColumns.h"
#include "interchange/LogImport.h"
#include "records/EntryBytes.h"
#include "records/FolderLock.h"
#include "records/RecordCount.h"
#include "records/ServiceLog.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

namespace vantrel::cli {

namespace {

const FieldRules& entryRules() {
    static const FieldRules rules{QStringLiteral("entry"),
                                  QStringLiteral("it changes the export's columns, Fill, Note and "
                                                 "Tags"),
                                  {},
                                  false};
    return rules;
}

// Why the options do not go together, or nothing when they do.
std::optional<QString> optionsMisfit(const Invocation& invocation, const EntryFields& changes) {
    const bool changing =
        changes.any() || !invocation.attach.isEmpty() || !invocation.detach.isEmpty();
    if (invocation.deleteEntry && (changing || invocation.json))
        return QStringLiteral("--delete takes no other change and no --json.");
    if (invocation.json && changing)
        return QStringLiteral("--json goes only with showing an entry.");
    return std::nullopt;
}

QString entriesText(qint64 count) {
    if (count == 0)
        return QStringLiteral("no entries");
    return count == 1 ? QStringLiteral("1 entry") : QStringLiteral("%1 entries").arg(count);
}

// The log of a vehicle as far as one entry of it: its name on disk, how many entries it holds,
// and the bytes of the entry asked for.
struct EntryRead {
    QString logName;
    qint64 count = 0;
    QByteArray record; // the entry's bytes, fewer than 102 for a last entry held in part
    QString error;
};

EntryRead readEntry(const FolderNames& names, const QString& vehicle, qint64 number) {
    EntryRead read;
    read.logName = names.find(serviceFileName(vehicle)).value_or(serviceFileName(vehicle));
    if (!names.find(read.logName))
        return read;
    QFile file;
    if (!openToRead(file, read.logName, read.error))
        return read;
    read.count = countRecords(file.size(), ServiceRecordLength);
    if (number < 1 || number > read.count)
        return read;
    if (!file.seek((number - 1) * ServiceRecordLength))
        read.error = cannotRead(read.logName, file);
    else
        read.record = file.read(ServiceRecordLength);
    if (file.error() != QFileDevice::NoError)
        read.error = cannotRead(read.logName, file);
    return read;
}

// The entry's 102 bytes: a last entry held in part read as a record reads it.
QByteArray wholeRecord(const QByteArray& record) {
    if (record.size() == ServiceRecordLength)
        return record;
    return encodeService(decodeService(record));
}

const EntryExtras* extrasOf(const PlacedExtras& placed, qint64 number) {
    const auto found =
        std::find_if(placed.entries.begin(), placed.entries.end(),
                     [&](const EntryExtras& extras) { return extras.number == number; });
    return found == placed.entries.end() ? nullptr : &*found;
}

// The width of the labels: the longest column name and two blanks.
qsizetype labelWidth() {
    static const qsizetype width = [] {
        std::size_t longest = 0;
        for (const LogColumn& column : logColumns())
            longest = std::max(longest, std::strlen(column.name));
        return static_cast<qsizetype>(longest) + 2;
    }();
    return width;
}

// A label and its value, the value's lines after the first under it; an empty value leaves the
// label alone on its line.
void writeLabelled(QTextStream& out, const char* label, const QString& value) {
    if (value.isEmpty()) {
        out << "  " << label << '\n';
        return;
    }
    const QStringList lines = value.split(u'\n');
    out << "  " << QString::fromLatin1(label).leftJustified(labelWidth()) << lines.first() << '\n';
    for (qsizetype i = 1; i < lines.size(); ++i)
        out << QString(2 + labelWidth(), u' ') << lines[i] << '\n';
}

void writeText(QTextStream& out, const QString& vehicle, qint64 number, const QByteArray& record,
               const EntryExtras* extras) {
    out << "Entry " << number << " of " << vehicle << '\n';
    for (const LogColumn& column : logColumns()) {
        QByteArray text;
        appendColumnText(text, column, record.constData());
        writeLabelled(out, column.name, QString::fromUtf8(text));
    }
    if (!extras)
        return;
    writeLabelled(out, "Fill", fillName(extras->fill));
    writeLabelled(out, "Note", extras->note);
    writeLabelled(out, "Tags", extras->tags.join(QStringLiteral("; ")));
    QStringList names;
    for (const Attachment& attachment : extras->attachments)
        names << attachment.name;
    writeLabelled(out, "Attachments", names.join(u'\n'));
}

void writeJson(QTextStream& out, const QByteArray& record, const EntryExtras* extras) {
    QByteArray text(maxEntryJson(), Qt::Uninitialized);
    text.truncate(writeEntryJson(text.data(), record.constData()) - text.constData());
    QJsonObject object = QJsonDocument::fromJson(text).object();
    if (extras) {
        object.insert(QStringLiteral("Fill"), fillName(extras->fill));
        object.insert(QStringLiteral("Note"), extras->note);
        object.insert(QStringLiteral("Tags"), QJsonArray::fromStringList(extras->tags));
        QJsonArray names;
        for (const Attachment& attachment : extras->attachments)
            names.append(attachment.name);
        object.insert(QStringLiteral("Attachments"), names);
    }
    out << QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)) << '\n';
}

int showEntry(const Context& context, const QString& vehicle, qint64 number,
              const EntryRead& read) {
    const QByteArray record = wholeRecord(read.record);
    const PlacedExtras placed = readPlacedExtras(context.folder, vehicle, read.logName);
    // A database that cannot be read never hides the entry: it is shown without its extras,
    // and the reason goes beside it.
    const EntryExtras none;
    const EntryExtras* extras = nullptr;
    if (placed.status.ok()) {
        extras = extrasOf(placed, number);
        if (!extras)
            extras = &none;
    }
    if (context.invocation.json)
        writeJson(context.out, record, extras);
    else
        writeText(context.out, vehicle, number, record, extras);
    if (!placed.status.ok()) {
        context.out.flush();
        context.fail(placed.status.error + QStringLiteral(". The entry is shown without its fill "
                                                          "mark, note, tags and attachments."),
                     ExitOk);
    }
    return ExitOk;
}

// The attachments of the entry to remove, one for each name; the reason when a name is not
// one attachment's.
std::optional<QString> findDetached(const EntryExtras& extras, const QStringList& names,
                                    std::vector<qint64>& ids) {
    for (const QString& name : names) {
        qint64 id = 0;
        int found = 0;
        for (const Attachment& attachment : extras.attachments) {
            if (attachment.name == name) {
                id = attachment.id;
                ++found;
            }
        }
        if (found == 0)
            return QStringLiteral("it has no attachment named \"%1\"").arg(name);
        if (found > 1)
            return QStringLiteral("%1 of its attachments are named \"%2\"").arg(found).arg(name);
        ids.push_back(id);
    }
    return std::nullopt;
}

// Rewrites entry `number` in place with the fields given new values, as Browse's Save does.
LogChange saveFields(const QString& vehicle, const EntryRead& read, qint64 number,
                     const std::vector<FieldValue>& fields) {
    QByteArray record = read.record;
    for (const FieldValue& field : fields)
        record.replace(field.column->offset, field.column->width, field.bytes);
    const int fileNum = files::freeFile();
    LogChange change;
    static_cast<FileStatus&>(change) = files::open(fileNum, read.logName, ServiceRecordLength);
    if (change.ok())
        change = saveServiceEntry(vehicle, fileNum, number, decodeService(record));
    files::close(fileNum);
    return change;
}

// Stores the changes of the entry under the folder lock: the tags first, which may be refused
// before anything is written, then the mark, the note, the attachments removed and those added,
// each on the entry as it is; then the record's fields, whose correction takes the extras along.
int changeEntry(const Context& context, const QString& vehicle, qint64 number,
                const EntryFields& changes, const QStringList& sources) {
    const Invocation& invocation = context.invocation;
    // A reason of this command's own, or a failure of the database, which names its file.
    const auto cannot = [&](const QString& why) {
        return context.fail(QStringLiteral("Cannot change entry %1 of %2: %3. Nothing was changed.")
                                .arg(number)
                                .arg(vehicle, why),
                            ExitFailure);
    };
    const auto failed = [&](const FileStatus& status, bool changedAny) {
        return context.fail(status.error + (changedAny
                                                ? QStringLiteral(". The entry was changed in part.")
                                                : QStringLiteral(". Nothing was changed.")),
                            ExitFailure);
    };
    const FolderNames names;
    const EntryRead read = readEntry(names, vehicle, number);
    if (!read.error.isEmpty())
        return context.fail(read.error, ExitFailure);
    if (number > read.count)
        return cannot(QStringLiteral("%1 has %2").arg(vehicle, entriesText(read.count)));
    if (read.record.size() < ServiceRecordLength)
        return cannot(QStringLiteral("%1 holds only part of it").arg(read.logName));
    const quint64 fingerprint = entryFingerprint(read.record.constData(), read.record.size());

    bool changedAny = false;
    // The record's fields alone need no database: one that cannot be changed never holds the
    // log back.
    const bool extrasChanged = changes.fill || changes.note || changes.tags || !sources.isEmpty() ||
                               !invocation.detach.isEmpty();
    if (extrasChanged) {
        ExtrasStore store;
        if (const FileStatus opened = store.openForWriting(context.folder); !opened.ok())
            return failed(opened, false);
        if (const FileStatus settled = settleExtras(store, vehicle, read.logName); !settled.ok())
            return failed(settled, false);
        std::vector<qint64> detached;
        if (!invocation.detach.isEmpty()) {
            EntryExtras extras;
            if (const FileStatus got = store.entryExtras(vehicle, number, extras); !got.ok())
                return failed(got, false);
            if (const auto why = findDetached(extras, invocation.detach, detached))
                return cannot(*why);
        }
        const auto step = [&](const FileStatus& status) {
            if (status.ok())
                changedAny = true;
            return status;
        };
        FileStatus status;
        if (changes.tags)
            status = step(store.setTags(vehicle, number, fingerprint, *changes.tags));
        if (status.ok() && changes.fill)
            status = step(store.setFill(vehicle, number, fingerprint, *changes.fill));
        if (status.ok() && changes.note)
            status = step(store.setNote(vehicle, number, fingerprint, *changes.note));
        for (const qint64 id : detached) {
            if (status.ok())
                status = step(store.detach(id));
        }
        for (qsizetype i = 0; i < sources.size() && status.ok(); ++i) {
            Attachment added;
            status = step(store.attach(vehicle, number, fingerprint, sources[i],
                                       QFileInfo(invocation.attach[i]).fileName(), added));
        }
        if (!status.ok())
            return failed(status, changedAny);
    }
    QString warning;
    if (!changes.fields.empty()) {
        const LogChange saved = saveFields(vehicle, read, number, changes.fields);
        if (!saved.ok())
            return failed(saved, changedAny);
        if (!saved.extrasWarning.isEmpty())
            warning = saved.extrasWarning;
    }
    context.out << "Changed entry " << number << " of " << vehicle << ".\n";
    writeCutFields(context.out, changes);
    writeExtrasWarning(context, warning);
    return ExitOk;
}

int deleteEntry(const Context& context, const QString& vehicle, qint64 number) {
    const EntryRead read = readEntry(FolderNames(), vehicle, number);
    if (!read.error.isEmpty())
        return context.fail(read.error, ExitFailure);
    if (number > read.count)
        return context.fail(QStringLiteral("Cannot delete entry %1 of %2: %2 has %3. Nothing was "
                                           "changed.")
                                .arg(number)
                                .arg(vehicle, entriesText(read.count)),
                            ExitFailure);
    const LogChange change = deleteServiceEntry(vehicle, read.count, number);
    if (!change.ok())
        return context.fail(change.error + QStringLiteral(". Nothing was changed."), ExitFailure);
    context.out << "Deleted entry " << number << " of " << vehicle << ".\n";
    // The entry is gone whatever the database did: saying so with success keeps a script from
    // deleting another entry on a second try.
    writeExtrasWarning(context, change.extrasWarning);
    return ExitOk;
}

} // namespace

int entryCommand(const Context& context) {
    const Invocation& invocation = context.invocation;
    const QString& asked = invocation.arguments.at(0);
    const QString& numberText = invocation.arguments.at(1);
    bool isNumber = false;
    const qint64 number = numberText.toLongLong(&isNumber);
    if (!isNumber || number < 1)
        return context.fail(
            QStringLiteral(
                "entry takes an entry number from 1, not \"%1\". (see vantrel-cli --help)")
                .arg(numberText),
            ExitUsage);
    EntryFields changes;
    std::optional<QString> misfit =
        readEntryFields(invocation.arguments.mid(2), entryRules(), changes);
    if (!misfit)
        misfit = optionsMisfit(invocation, changes);
    if (misfit)
        return context.fail(*misfit + QStringLiteral(" (see vantrel-cli --help)"), ExitUsage);

    const auto name = context.vehicleNamed(FolderNames(), asked);
    if (!name)
        return ExitFailure;

    const bool changing = changes.any() || !invocation.attach.isEmpty() ||
                          !invocation.detach.isEmpty() || invocation.deleteEntry;
    if (!changing) {
        const EntryRead read = readEntry(FolderNames(), *name, number);
        if (!read.error.isEmpty())
            return context.fail(read.error, ExitFailure);
        if (number > read.count)
            return context.fail(QStringLiteral("Cannot show entry %1 of %2: %2 has %3.")
                                    .arg(number)
                                    .arg(*name, entriesText(read.count)),
                                ExitFailure);
        return showEntry(context, *name, number, read);
    }

    // Each file to attach is checked before the lock is taken: anything but a regular file is
    // refused without being read.
    QStringList sources;
    for (const QString& given : invocation.attach) {
        QFile file;
        const QString path = context.givenPath(given);
        if (const QString reason = openImportFile(file, path); !reason.isEmpty())
            return context.fail(
                QStringLiteral("Cannot read %1: %2. Nothing was changed.").arg(given, reason),
                ExitFailure);
        sources << path;
    }

    // Held from before the log is read until the change is stored, so that no other program
    // changes the log or the database in between.
    FolderLock lock(context.folder);
    if (!lock.tryLock())
        return context.fail(
            QStringLiteral("%1: %2 Nothing was changed.").arg(context.folder, lock.error()),
            ExitFailure);
    if (invocation.deleteEntry)
        return deleteEntry(context, *name, number);
    return changeEntry(context, *name, number, changes, sources);
}

} // namespace vantrel::cli
