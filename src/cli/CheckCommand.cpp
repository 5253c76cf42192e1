#include "cli/Context.h"
#include "cli/Folder.h"

#include "extras/ExtrasStore.h"
#include "extras/PlacedExtras.h"
#include "extras/ReminderStore.h"
#include "history/OdometerMarks.h"
#include "interchange/LogColumns.h"
#include "interchange/LogEntries.h"
#include "records/Cp1252.h"
#include "records/EntryBytes.h"
#include "records/ServiceLog.h"
#include "records/VehicleRecord.h"

#include <QFile>
#include <QMap>

#include <cmath>
#include <vector>

namespace vantrel::cli {

namespace {

// Entries with damaged numbers named per log; the rest are counted.
constexpr qint64 EntriesNamed = 20;

class Check {
  public:
    explicit Check(const Context& context) : context_(context) {}

    int run() {
        for (const QString& name : names_.files()) {
            if (!name.contains(u'.'))
                checkVehicle(name);
            else if (name.startsWith(u'.') && name.endsWith(QStringLiteral(".saving")))
                report(name, QStringLiteral("scratch file left by a save that did not finish."));
            else if (hasExtension(name, ".DAT"))
                checkLog(name);
            else if (hasExtension(name, ".TMP"))
                report(name, QStringLiteral("scratch file left by a removal or an import that "
                                            "did not finish."));
        }
        reportUnusable();
        reportCaseTwins();
        checkExtras();
        if (problems_ == 0) {
            context_.out << "No problems found in " << context_.folder << ".\n";
            return ExitOk;
        }
        context_.out << problems_ << (problems_ == 1 ? " problem" : " problems") << " found in "
                     << context_.folder << ".\n";
        return ExitFailure;
    }

  private:
    static bool hasExtension(const QString& name, const char* extension) {
        return name.endsWith(QLatin1String(extension), Qt::CaseInsensitive);
    }

    void report(const QString& name, const QString& what) {
        context_.out << name << ": " << what << '\n';
        ++problems_;
    }

    void unreadable(const QString& error) {
        context_.fail(error, ExitFailure);
        ++problems_;
    }

    void checkVehicle(const QString& name) {
        QFile file;
        QString error;
        if (!openToRead(file, name, error))
            return unreadable(error);
        if (file.size() != VehicleRecordLength)
            report(name, QStringLiteral("vehicle file of %1 bytes, not %2.")
                             .arg(file.size())
                             .arg(VehicleRecordLength));
    }

    void checkLog(const QString& name) {
        const QString vehicle = name.chopped(4);
        if (!names_.findVehicle(vehicle))
            report(name, QStringLiteral("service log without a vehicle file %1.").arg(vehicle));
        QFile file;
        QString error;
        if (!openToRead(file, name, error))
            return unreadable(error);
        if (file.size() % ServiceRecordLength != 0)
            report(name, QStringLiteral("%1 bytes, not a whole number of %2-byte entries.")
                             .arg(file.size())
                             .arg(ServiceRecordLength));
        qint64 entry = 0;
        qint64 damaged = 0;
        std::vector<float> readings;
        QByteArray dates; // the stored dates, one after the other
        const FileStatus read = forEachLogEntry(
            name, (file.size() + ServiceRecordLength - 1) / ServiceRecordLength,
            [&](const char* record) {
                ++entry;
                readings.push_back(entry::single(record, serviceField::OdometerAt));
                dates.append(record + serviceField::DateAt, serviceField::DateWidth);
                const QStringList fields = nonFinite(record);
                if (!fields.isEmpty() && ++damaged <= EntriesNamed)
                    report(name, QStringLiteral("entry %1: %2 %3 not a finite number.")
                                     .arg(entry)
                                     .arg(fields.join(QStringLiteral(", ")),
                                          fields.size() == 1 ? QStringLiteral("is")
                                                             : QStringLiteral("are")));
                return FileStatus{};
            });
        if (!read.ok())
            return unreadable(read.error);
        if (damaged > EntriesNamed)
            report(name, QStringLiteral("%1 more entries hold numbers that are not finite.")
                             .arg(damaged - EntriesNamed));
        reportOddReadings(vehicle, readings, dates);
    }

    // The odometer readings that go down or jump far beyond the usual distance (oddReadings),
    // named by the vehicle, the entry and its date as stored.
    void reportOddReadings(const QString& vehicle, const std::vector<float>& readings,
                           const QByteArray& dates) {
        const std::vector<OddReading> odd = oddReadings(readings);
        for (std::size_t i = 0; i < odd.size() && qint64(i) < EntriesNamed; ++i) {
            const QString date = fromCp1252(dates.mid((odd[i].entry - 1) * serviceField::DateWidth,
                                                      serviceField::DateWidth))
                                     .trimmed();
            report(vehicle, QStringLiteral("entry %1%2: %3")
                                .arg(odd[i].entry)
                                .arg(date.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(date),
                                     oddReadingText(odd[i])));
        }
        if (qint64(odd.size()) > EntriesNamed)
            report(vehicle, QStringLiteral("%1 more odometer readings go down or jump far ahead.")
                                .arg(qint64(odd.size()) - EntriesNamed));
    }

    // The names of the numbers of the stored entry `record` that are no finite number.
    static QStringList nonFinite(const char* record) {
        QStringList fields;
        for (const LogColumn& column : logColumns()) {
            if (column.kind == ColumnKind::Single &&
                !std::isfinite(entry::single(record, column.offset)))
                fields << QString::fromLatin1(column.name);
        }
        return fields;
    }

    // The entries that stand where a vehicle file or a service log would, but that no command
    // reads: no regular file, or a name that is not text and so cannot be named. A folder
    // without a dot in its name is no vehicle's, as the windows list files alone.
    void reportUnusable() {
        for (const FolderEntry& entry : names_.unusable()) {
            const bool log = entry.bytes.toUpper().endsWith(".DAT");
            if (!log && (entry.bytes.contains('.') || entry.kind == EntryKind::Folder))
                continue;
            const QString what =
                log ? QStringLiteral("service log") : QStringLiteral("vehicle file");
            if (!entry.nameIsText)
                report(escapedName(entry.bytes),
                       QStringLiteral("%1 whose name is not UTF-8 text, so no command can name it; "
                                      "rename it to use it.")
                           .arg(what));
            else
                report(entry.name, QStringLiteral("%1, not a %2; no command reads it.")
                                       .arg(entryKindText(entry.kind), what));
        }
    }

    // The name with each byte that is not printable ASCII written as \xHH, and \ as \\.
    static QString escapedName(const QByteArray& bytes) {
        QString name;
        for (const char byte : bytes) {
            const auto code = static_cast<unsigned char>(byte);
            if (code == '\\')
                name += QStringLiteral("\\\\");
            else if (code >= 0x20 && code < 0x7F)
                name += QChar(code);
            else
                name += QString::asprintf("\\x%02X", code);
        }
        return name;
    }

    // Two vehicle files, or two logs, whose names differ only in case.
    void reportCaseTwins() {
        QMap<QString, QStringList> vehicles;
        QMap<QString, QStringList> logs;
        for (const QString& name : names_.files()) {
            if (!name.contains(u'.'))
                vehicles[name.toCaseFolded()] << name;
            else if (hasExtension(name, ".DAT"))
                logs[name.toCaseFolded()] << name;
        }
        for (const auto* group : {&vehicles, &logs}) {
            for (const QStringList& twins : *group) {
                if (twins.size() > 1)
                    report(twins.join(QStringLiteral(", ")),
                           group == &vehicles
                               ? QStringLiteral("vehicle files whose names differ only in case.")
                               : QStringLiteral("service logs whose names differ only in case."));
            }
        }
    }

    // The companion database: one that cannot be read, one written by a newer version (told of,
    // as it is no damage), and the extras of each vehicle that sit on no entry of its log as the
    // log is now, placed by the fingerprints, and the reminders of a vehicle whose files are gone.
    void checkExtras() {
        ExtrasStore store;
        store.openForChecking(context_.folder);
        switch (store.state()) {
        case ExtrasStore::State::Damaged:
            return report(ExtrasStore::fileName(),
                          QStringLiteral("companion database that cannot be read: %1; the notes, "
                                         "marks, tags and receipts in it are not shown.")
                              .arg(store.reason()));
        case ExtrasStore::State::ReadOnly:
            context_.out << store.message() << ".\n";
            break;
        case ExtrasStore::State::Ready:
            break;
        default:
            return;
        }
        // Only a vehicle with extras stored can have extras that sit on no entry; one whose files
        // are gone is among them.
        QStringList vehicles;
        if (const FileStatus read = store.vehiclesWithEntries(vehicles); !read.ok())
            return unreadable(read.error);
        QStringList reminded;
        if (const FileStatus read = ReminderStore(store).vehicles(reminded); !read.ok())
            return unreadable(read.error);
        store.close();
        for (const QString& vehicle : vehicles)
            reportOrphans(vehicle);
        for (const QString& vehicle : reminded)
            if (!names_.findVehicle(vehicle))
                report(vehicle, QStringLiteral("reminders kept for a vehicle that has no vehicle "
                                               "file."));
    }

    void reportOrphans(const QString& vehicle) {
        const QString log =
            names_.find(serviceFileName(vehicle)).value_or(serviceFileName(vehicle));
        const PlacedExtras extras = readPlacedExtras(context_.folder, vehicle, log);
        if (!extras.status.ok())
            return unreadable(extras.status.error);
        for (const EntryExtras& orphan : extras.orphans)
            report(vehicle,
                   QStringLiteral("%1 kept for an entry that is no longer in the log (last "
                                  "seen as entry %2).")
                       .arg(extrasText(orphan))
                       .arg(orphan.number));
    }

    // What an entry's extras are, as "a note, the tags trip; work and 2 receipts".
    static QString extrasText(const EntryExtras& extras) {
        QStringList parts;
        if (extras.fill == FillMark::Partial)
            parts << QStringLiteral("the mark partial");
        else if (extras.fill == FillMark::Missed)
            parts << QStringLiteral("the mark missed");
        if (!extras.note.isEmpty())
            parts << QStringLiteral("a note");
        if (!extras.tags.isEmpty())
            parts << (extras.tags.size() == 1 ? QStringLiteral("the tag ")
                                              : QStringLiteral("the tags ")) +
                         extras.tags.join(QStringLiteral("; "));
        if (const std::size_t receipts = extras.attachments.size(); receipts > 0)
            parts << (receipts == 1 ? QStringLiteral("a receipt")
                                    : QStringLiteral("%1 receipts").arg(receipts));
        if (parts.size() < 2)
            return parts.value(0);
        const QString last = parts.takeLast();
        return parts.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
    }

    const Context& context_;
    const FolderNames names_;
    qint64 problems_ = 0;
};

} // namespace

int checkCommand(const Context& context) {
    return Check(context).run();
}

} // namespace vantrel::cli
