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
//   rewrite-entry   entry 2 of 3 rewritten as X and Y in turn (Save of a stored entry);
//   delete-entry    entry 1 deleted, then one more appended: always 2 or 3 consecutive entries
//                   (Delete of an entry);
//   delete-vehicle  both files deleted, then made again (Delete Vehicle);
//   import-entries  the next ImportBatch entries imported from a CSV file at a time, after the
//                   three the log starts with (Import Service Log).
// The command read-log only prepares: a log of a million entries, for the readers of the log to
// read while the crash test cuts it short.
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

void append(int n) {
    const int fileNum = files::freeFile();
    require(files::open(fileNum, CarLog, ServiceRecordLength));
    require(writeServiceEntry(fileNum,
                              countRecords(files::lengthOf(fileNum), ServiceRecordLength) + 1,
                              decodeService(entry(n))));
    files::close(fileNum);
}

// Entries first to first + count - 1 in Vantrel's CSV.
QByteArray csvOf(int first, int count) {
    QByteArray records;
    for (int n = first; n < first + count; ++n)
        records += entry(n);
    return logCsv(records, "\r\n");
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
    const int entries = command == QLatin1String("append-entry") ? 0 : 3;
    QByteArray log;
    for (int n = 1; n <= entries; ++n)
        log += entry(n);
    require(files::replaceFile(CarLog, log));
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
        } else if (command == QLatin1String("rewrite-entry")) {
            const int fileNum = files::freeFile();
            require(files::open(fileNum, CarLog, ServiceRecordLength));
            require(writeServiceEntry(fileNum, 2, decodeService(i % 2 == 0 ? x : y)));
            files::close(fileNum);
        } else if (command == QLatin1String("delete-entry")) {
            const qint64 count = entryCount();
            const int next = entryNumber(contentsOf(CarLog)->right(ServiceRecordLength)) + 1;
            require(removeServiceEntry(CarLog, scratchFileName(Car), count, 1));
            append(next);
        } else if (command == QLatin1String("import-entries")) {
            importNextEntries();
        } else if (command == QLatin1String("delete-vehicle")) {
            files::remove(Car);
            files::remove(CarLog);
            require(files::replaceFile(Car, vehicleA()));
            require(files::replaceFile(CarLog, entry(1) + entry(2) + entry(3)));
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
    if (command == QLatin1String("append-entry"))
        return vehicle == vehicleA() && log && consecutiveEntries(*log, 0, 1 << 30) &&
               (log->isEmpty() || log->left(ServiceRecordLength) == entry(1));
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

[[noreturn]] void check(const QString& command) {
    if (!statesAreOldOrNew(command)) {
        std::fprintf(stderr, "crash child: a file is neither old nor new after %s\n",
                     command.toLocal8Bit().constData());
        std::_Exit(1);
    }
    // A scratch file left by the kill is named so that the list never shows it; the next save
    // or delete replaces it.
    for (const QString& entry : QDir::current().entryList(QDir::Files | QDir::Hidden)) {
        if (entry != Car && entry != CarLog && entry != FolderLock::fileName())
            std::printf("left over: %s\n", entry.toLocal8Bit().constData());
    }
    if (!opensAsTheProgramDoes()) {
        std::fprintf(stderr, "crash child: the folder does not open after %s\n",
                     command.toLocal8Bit().constData());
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
