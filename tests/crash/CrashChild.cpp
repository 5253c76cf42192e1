#include "extras/ExtrasStore.h"
#include "extras/Fingerprint.h"
#include "extras/LogChanges.h"
#include "interchange/LogImport.h"
#include "records/FileNames.h"
#include "records/FolderLock.h"
#include "records/ProgramState.h"
#include "records/RecordCount.h"
#include "records/RecordFiles.h"
#include "records/ServiceLog.h"
#include "service/ServiceFixtures.h"
#include "support/LogCsv.h"
#include "support/SampleRecords.h"

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <unistd.h>

// The child of the crash test (scripts/crash-test.sh):
//   vantrel_crash_child <step> <command> <folder> [<ready file>]
// does one step on the folder and exits:
//   prepare  puts the command's starting files into the folder;
//   run      does the writing command over and over, through the functions the windows call,
//            until it is killed; it first makes the ready file;
//   check    exits 0 when every file holds a state the command can leave (the old contents or
//            the new) and the folder opens as the program opens it at start, 1 otherwise.
// Each command moves between states that it can tell apart:
//   save-vehicle    the vehicle record, A and B in turn (Save Vehicle);
//   append-entry    entries 1, 2, 3, ... appended one at a time (Save of a new entry);
//   add-entry       the same, each with a note and a partial mark stored before it is appended
//                   (vantrel-cli add);
//   rewrite-entry   entry 2 of 3 rewritten as X and Y in turn (Save of a stored entry);
//   delete-entry    entry 1 deleted, then one more appended: always 2 or 3 consecutive entries
//                   (Delete of an entry);
//   delete-vehicle  both files deleted, then made again (Delete Vehicle);
//   import-entries  the next ImportBatch entries imported from a CSV file at a time, after the
//                   three the log starts with, each with its note and a fill mark of its own
//                   (Import Service Log).
// The command read-log only prepares: a log of a million entries, for the readers of the log to
// read while the crash test cuts it short.
// Every command but read-log starts with a companion database holding a note on each of the three
// entries it starts with, naming the entry ("sample 2"); the entries that append-entry and
// delete-entry add get theirs once they are in the log, add-entry's have theirs before,
// delete-vehicle notes the three entries again once it has made the files again, and
// import-entries brings each entry's note and mark with it. The check then settles the extras on
// the log as the next change would, and finds every note (and mark) on its own entry and none
// lost: a corrected entry keeps its note, and only the last entry of a log that grows may lack
// one. After add-entry every entry has its note, an added one its partial mark too, and the only
// note on no entry is that of the entry whose append was cut short, kept for it; the extras of an
// import cut short before its entries reached the log are kept as orphans.
// Every step holds the folder's lock, as the program does; the check step takes over the lock
// that the killed run left behind.

namespace vantrel::test {
namespace {

// The file the run step makes once it is under way, when one is named.
const char* readyFile = nullptr;

const QString Car = QStringLiteral("CAR");
constexpr int ImportBatch = 200;
const QString CarLog = QStringLiteral("CAR.DAT");

QByteArray vehicleA() {
    return encodeVehicle(sampleVehicle());
}

QByteArray vehicleB() {
    VehicleRecord other = sampleVehicle();
    other.Make = QStringLiteral("SAAB");
    other.Odometer = QStringLiteral("99,999");
    return encodeVehicle(other);
}

QByteArray entry(int n) {
    return encodeService(sampleEntry(n));
}

// The n of a record made by entry(n), told by its odometer reading.
int entryNumber(const QByteArray& record) {
    return static_cast<int>((decodeService(record).Odometer - 12000.0f) / 250.0f);
}

std::optional<QByteArray> contentsOf(const QString& name) {
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "crash child: %s\n", what);
    std::_Exit(2);
}

void require(const FileStatus& status) {
    if (!status.ok())
        fail(status.error.toLocal8Bit().constData());
}

qint64 entryCount() {
    return countRecords(files::length(CarLog), ServiceRecordLength);
}

QString noteOf(int n) {
    return QStringLiteral("sample %1").arg(n);
}

void require(const LogChange& change) {
    require(static_cast<const FileStatus&>(change));
    if (!change.extrasWarning.isEmpty())
        fail(change.extrasWarning.toLocal8Bit().constData());
}

// Puts the note of entry(n) on entry `number` of the log, as the person does once it is there.
void noteEntry(qint64 number, int n) {
    ExtrasStore store;
    require(store.openForWriting(QDir::currentPath()));
    const QByteArray bytes = entry(n);
    require(
        store.setNote(Car, number, entryFingerprint(bytes.constData(), bytes.size()), noteOf(n)));
}

// Appends entry(n) (Save of a new entry), then notes it.
void append(int n) {
    const int fileNum = files::freeFile();
    require(files::open(fileNum, CarLog, ServiceRecordLength));
    const qint64 number = countRecords(files::lengthOf(fileNum), ServiceRecordLength) + 1;
    require(saveServiceEntry(Car, fileNum, number, decodeService(entry(n))));
    files::close(fileNum);
    noteEntry(number, n);
}

// Appends entry(n) with its note and a partial mark, which are stored first (vantrel-cli add).
void addNoted(int n) {
    const int fileNum = files::freeFile();
    require(files::open(fileNum, CarLog, ServiceRecordLength));
    const qint64 number = countRecords(files::lengthOf(fileNum), ServiceRecordLength) + 1;
    EntryExtras extras;
    extras.fill = FillMark::Partial;
    extras.note = noteOf(n);
    require(addServiceEntry(Car, fileNum, number, decodeService(entry(n)), extras));
    files::close(fileNum);
}

// Makes the vehicle file and the log of entries 1 to 3, each noted.
void makeNotedVehicle() {
    require(files::replaceFile(Car, vehicleA()));
    require(files::replaceFile(CarLog, entry(1) + entry(2) + entry(3)));
    for (int n = 1; n <= 3; ++n)
        noteEntry(n, n);
}

// The fill mark that import-entries gives entry(n): every third partial, every fifth of the
// others missed.
FillMark importedFill(int n) {
    if (n <= 3)
        return FillMark::Full;
    return n % 3 == 0 ? FillMark::Partial : n % 5 == 0 ? FillMark::Missed : FillMark::Full;
}

// Entries first to first + count - 1 in Vantrel's CSV, each with its mark and note.
QByteArray csvOf(int first, int count) {
    QByteArray records;
    for (int n = first; n < first + count; ++n)
        records += entry(n);
    QList<QByteArray> lines = logCsv(records, "\n").split('\n');
    lines.removeLast();
    QByteArray csv = lines.takeFirst() + ",Fill,Note,Tags\r\n";
    const QByteArray fills[] = {"full", "partial", "missed"};
    for (int n = first; n < first + count; ++n)
        csv += lines[n - first] + ',' + fills[static_cast<int>(importedFill(n))] + ',' +
               noteOf(n).toUtf8() + ",imported\r\n";
    return csv;
}

void importNextEntries() {
    QByteArray csv = csvOf(static_cast<int>(entryCount()) + 1, ImportBatch);
    QBuffer in(&csv);
    in.open(QIODevice::ReadOnly);
    const ImportPlan plan = planImport(Car, in, QStringLiteral("entries.csv"));
    if (!plan.ok() || plan.toAdd() != ImportBatch)
        fail("the import plan is not the batch");
    require(applyImport(plan));
}

// A log long enough that reading it takes a while: a thousand entries, a thousand times over.
QByteArray longLog() {
    QByteArray thousand;
    for (int n = 1; n <= 1000; ++n)
        thousand += entry(n);
    return thousand.repeated(1000);
}

void prepare(const QString& command) {
    require(files::replaceFile(Car, vehicleA()));
    if (command == QLatin1String("read-log")) {
        require(files::replaceFile(CarLog, longLog()));
        return;
    }
    makeNotedVehicle();
}

[[noreturn]] void run(const QString& command) {
    if (const char* ready = readyFile)
        QFile(QString::fromLocal8Bit(ready)).open(QIODevice::WriteOnly);
    const QByteArray x = entry(100), y = entry(200);
    for (long i = 0;; ++i) {
        if (command == QLatin1String("save-vehicle")) {
            require(files::replaceFileStart(Car, i % 2 == 0 ? vehicleB() : vehicleA()));
        } else if (command == QLatin1String("append-entry")) {
            append(static_cast<int>(entryCount()) + 1);
        } else if (command == QLatin1String("add-entry")) {
            addNoted(static_cast<int>(entryCount()) + 1);
        } else if (command == QLatin1String("rewrite-entry")) {
            const int fileNum = files::freeFile();
            require(files::open(fileNum, CarLog, ServiceRecordLength));
            require(saveServiceEntry(Car, fileNum, 2, decodeService(i % 2 == 0 ? x : y)));
            files::close(fileNum);
        } else if (command == QLatin1String("delete-entry")) {
            const qint64 count = entryCount();
            const int next = entryNumber(contentsOf(CarLog)->right(ServiceRecordLength)) + 1;
            require(deleteServiceEntry(Car, count, 1));
            append(next);
        } else if (command == QLatin1String("import-entries")) {
            importNextEntries();
        } else if (command == QLatin1String("delete-vehicle")) {
            require(deleteVehicleFiles(Car));
            makeNotedVehicle();
        } else {
            fail("unknown command");
        }
    }
}

// Whether `log` is entries first, first + 1, ... of sampleEntry, between `least` and `most` of
// them.
bool consecutiveEntries(const QByteArray& log, int least, int most) {
    if (log.size() % ServiceRecordLength != 0)
        return false;
    const int count = static_cast<int>(log.size() / ServiceRecordLength);
    if (count < least || count > most)
        return false;
    if (count == 0)
        return true;
    const int first = entryNumber(log.left(ServiceRecordLength));
    for (int k = 0; k < count; ++k) {
        if (log.mid(qsizetype(k) * ServiceRecordLength, ServiceRecordLength) != entry(first + k))
            return false;
    }
    return true;
}

bool statesAreOldOrNew(const QString& command) {
    const auto vehicle = contentsOf(Car);
    const auto log = contentsOf(CarLog);
    if (command == QLatin1String("save-vehicle"))
        return (vehicle == vehicleA() || vehicle == vehicleB()) &&
               log == entry(1) + entry(2) + entry(3);
    if (command == QLatin1String("append-entry") || command == QLatin1String("add-entry"))
        return vehicle == vehicleA() && log && consecutiveEntries(*log, 3, 1 << 30) &&
               log->left(ServiceRecordLength) == entry(1);
    if (command == QLatin1String("rewrite-entry")) {
        const QByteArray one = entry(1), three = entry(3);
        return vehicle == vehicleA() &&
               (log == one + entry(2) + three || log == one + entry(100) + three ||
                log == one + entry(200) + three);
    }
    if (command == QLatin1String("delete-entry"))
        return vehicle == vehicleA() && log && consecutiveEntries(*log, 2, 3);
    if (command == QLatin1String("delete-vehicle"))
        return (!vehicle || vehicle == vehicleA()) &&
               (!log || log == entry(1) + entry(2) + entry(3));
    if (command == QLatin1String("import-entries"))
        return vehicle == vehicleA() && log && consecutiveEntries(*log, 3, 1 << 30) &&
               log->left(ServiceRecordLength) == entry(1) &&
               (log->size() / ServiceRecordLength - 3) % ImportBatch == 0;
    return false;
}

// Opens the folder as the program does: lists the vehicles, reads each record, and counts and
// reads every entry of each service file.
bool opensAsTheProgramDoes() {
    for (const QString& name : vehicleFileNames()) {
        gVehicleName = name;
        if (!OpenVehicleFile().ok())
            return false;
        files::closeAll();
        const int fileNum = files::freeFile();
        if (!files::open(fileNum, serviceFileName(name), ServiceRecordLength).ok())
            return false;
        const qint64 count = countRecords(files::lengthOf(fileNum), ServiceRecordLength);
        QByteArray record;
        for (qint64 n = 1; n <= count; ++n) {
            if (!files::get(fileNum, n, record).ok() || record.size() != ServiceRecordLength)
                return false;
        }
        files::closeAll();
    }
    return true;
}

// What is wrong with the notes once they are settled on the log, or nothing. A Delete Vehicle
// cut short after the files went leaves the vehicle's extras for its next Delete Vehicle.
QString misplacedExtras(const QString& command) {
    if (command == QLatin1String("delete-vehicle") && !contentsOf(Car))
        return {};
    ExtrasStore store;
    if (const FileStatus opened = store.openForWriting(QDir::currentPath()); !opened.ok())
        return opened.error;
    if (const FileStatus settled = settleExtras(store, Car, CarLog); !settled.ok())
        return settled.error;
    std::vector<EntryExtras> extras;
    if (const FileStatus read = store.vehicleEntries(Car, extras); !read.ok())
        return read.error;
    const QByteArray log = contentsOf(CarLog).value_or(QByteArray());
    const qint64 count = log.size() / ServiceRecordLength;
    std::vector<bool> noted(static_cast<size_t>(count), false);
    const bool adds = command == QLatin1String("add-entry");
    const bool importing = command == QLatin1String("import-entries");
    const int last = count == 0 ? 0 : entryNumber(log.right(ServiceRecordLength));
    for (const EntryExtras& extra : extras) {
        // The extras of the entry whose append was cut short, kept for it.
        if (adds && extra.orphan && extra.number == count + 1 &&
            extra.note == noteOf(static_cast<int>(count) + 1) && extra.fill == FillMark::Partial)
            continue;
        // An import cut short after its extras were stored and before the log was replaced
        // leaves those of its entries, which never reached the log, as orphans.
        if (importing && extra.orphan) {
            const int n = extra.note.mid(7).toInt();
            if (extra.note != noteOf(n) || n <= last || extra.fill != importedFill(n))
                return QStringLiteral("the orphan \"%1\" is of no entry imported").arg(extra.note);
            continue;
        }
        if (extra.orphan || extra.number < 1 || extra.number > count)
            return QStringLiteral("the note \"%1\" is on no entry").arg(extra.note);
        const int n =
            entryNumber(log.mid((extra.number - 1) * ServiceRecordLength, ServiceRecordLength));
        const bool corrected = command == QLatin1String("rewrite-entry") && extra.number == 2;
        if (extra.note != noteOf(corrected ? 2 : n))
            return QStringLiteral("the note \"%1\" is on entry %2, sample %3")
                .arg(extra.note)
                .arg(extra.number)
                .arg(n);
        const FillMark fill = importing                  ? importedFill(n)
                              : adds && extra.number > 3 ? FillMark::Partial
                                                         : FillMark::Full;
        if (extra.fill != fill ||
            extra.tags !=
                (importing && n > 3 ? QStringList{QStringLiteral("imported")} : QStringList()))
            return QStringLiteral("entry %1 has the mark or tags of another").arg(extra.number);
        noted[static_cast<size_t>(extra.number - 1)] = true;
    }
    // Notes are added after their entries (the last one's may not be there yet) and, by
    // delete-vehicle, one after another.
    const bool grows =
        command == QLatin1String("append-entry") || command == QLatin1String("delete-entry");
    // An import and add-entry store their entries' extras before they reach the log: every
    // entry has its note.
    const qint64 mustHave = command == QLatin1String("delete-vehicle") ? 0
                            : grows                                    ? count - 1
                            : importing || adds                        ? count
                                                                       : 3;
    for (qint64 number = 1; number <= mustHave; ++number) {
        if (!noted[static_cast<size_t>(number - 1)])
            return QStringLiteral("entry %1 has lost its note").arg(number);
    }
    return {};
}

[[noreturn]] void check(const QString& command) {
    if (!statesAreOldOrNew(command)) {
        std::fprintf(stderr, "crash child: a file is neither old nor new after %s\n",
                     command.toLocal8Bit().constData());
        std::_Exit(1);
    }
    // A scratch file left by the kill is named so that the list never shows it; the next save
    // or delete replaces it.
    // So is the database's journal, which SQLite rolls back when it next opens the database.
    for (const QString& entry : QDir::current().entryList(QDir::Files | QDir::Hidden)) {
        if (entry != Car && entry != CarLog && entry != FolderLock::fileName() &&
            entry != ExtrasStore::fileName())
            std::printf("left over: %s\n", entry.toLocal8Bit().constData());
    }
    if (!opensAsTheProgramDoes()) {
        std::fprintf(stderr, "crash child: the folder does not open after %s\n",
                     command.toLocal8Bit().constData());
        std::_Exit(1);
    }
    if (const QString misplaced = misplacedExtras(command); !misplaced.isEmpty()) {
        std::fprintf(stderr, "crash child: after %s, %s\n", command.toLocal8Bit().constData(),
                     misplaced.toLocal8Bit().constData());
        std::_Exit(1);
    }
    std::_Exit(0);
}

} // namespace
} // namespace vantrel::test

int main(int argc, char** argv) {
    using namespace vantrel::test;
    if (argc < 4 || argc > 5 || !QDir::setCurrent(QString::fromLocal8Bit(argv[3])))
        fail("usage: vantrel_crash_child <step> <command> <folder> [<ready file>]");
    const QString step = QString::fromLocal8Bit(argv[1]);
    const QString command = QString::fromLocal8Bit(argv[2]);
    readyFile = argc == 5 ? argv[4] : nullptr;
    vantrel::FolderLock lock(QDir::currentPath());
    if (!lock.tryLock())
        fail(lock.error().toLocal8Bit().constData());
    if (step == QLatin1String("prepare")) {
        prepare(command);
        return 0;
    }
    if (step == QLatin1String("run"))
        run(command);
    if (step == QLatin1String("check"))
        check(command);
    fail("unknown step");
}
