#include "interchange/LogImport.h"

#include "extras/ExtrasStore.h"
#include "extras/Fingerprint.h"
#include "extras/LogChanges.h"
#include "interchange/LogEntries.h"
#include "records/FileNames.h"
#include "records/Os.h"
#include "records/ServiceLog.h"
#include "records/ServiceRecord.h"
#include "reminders/EntryCompletions.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>

namespace vantrel {

namespace {

// Entries copied at a time from the log: about a megabyte.
constexpr qint64 CopyBlockEntries = 10240;
// Bytes written before the disk is asked to start on them.
constexpr qsizetype WriteBackBlock = 8 << 20;

// Writes the scratch file: the log's entries as the plan counted them, then the new ones.
class ScratchWriter {
  public:
    ScratchWriter(int fd, const QString& name) : fd_(fd), name_(name) {}

    // Appends `bytes` a block at a time; the disk starts on each block while the next is
    // written. The fsync at the end says whether it all got there, so a start that fails is no
    // failure.
    FileStatus add(QByteArrayView bytes) {
        while (!bytes.isEmpty()) {
            const QByteArrayView block =
                bytes.first(std::min<qsizetype>(bytes.size(), WriteBackBlock));
            if (const int error = os::writeAll(fd_, block.data(), size_t(block.size()), written_))
                return fileFailure("write", name_, error);
            written_ += block.size();
            bytes = bytes.sliced(block.size());
            if (written_ - startedTo_ >= WriteBackBlock) {
                os::startWriteBack(fd_, startedTo_, written_ - startedTo_);
                startedTo_ = written_;
            }
        }
        return {};
    }

  private:
    int fd_;
    const QString& name_;
    off_t written_ = 0;
    off_t startedTo_ = 0;
};

// Stores the extras of the plan's new entries, each on the number and fingerprint its entry will
// have once appended to the log of `count` entries. A folder without a database gets one. False
// when they could not be stored (the steps' warning says why).
bool storeNewExtras(extras::LogChangeSteps& steps, const ImportPlan& plan, qint64 count) {
    if (plan.newExtras.empty())
        return true;
    std::vector<EntryExtras> entries = plan.newExtras;
    for (EntryExtras& extras : entries) {
        extras.fingerprint =
            entryFingerprint(plan.newEntries.record(extras.number - 1), ServiceRecordLength);
        extras.number += count;
    }
    ExtrasStore* store = steps.storeForNewEntries();
    if (store == nullptr)
        return false;
    const FileStatus status = store->storeNewEntries(plan.vehicleName, entries);
    steps.step(status);
    return status.ok();
}

} // namespace

LogChange applyImport(const ImportPlan& plan) {
    LogChange change;
    const auto failed = [&change](const FileStatus& status) {
        static_cast<FileStatus&>(change) = status;
        return change;
    };
    const QString log =
        plan.logName.isEmpty() ? resolveName(serviceFileName(plan.vehicleName)) : plan.logName;
    if (!plan.ok())
        return failed(
            {QStringLiteral("Cannot import into %1: the file to import has errors").arg(log)});
    if (plan.toAdd() == 0)
        return change;
    const qint64 length = files::length(log);
    if (std::max<qint64>(length, 0) != std::max<qint64>(plan.logLength, 0))
        return failed(
            {QStringLiteral("Cannot import into %1: it has changed since it was read").arg(log)});

    // The log's extras, if it was changed behind the program's back, are put back on their
    // entries first, and those there stay where they are. The new entries' extras are stored
    // before the log is rewritten: a crash in between leaves them as orphans, kept, that the
    // same entries imported again find.
    extras::LogChangeSteps steps(plan.vehicleName, log);
    const bool extrasKept = storeNewExtras(steps, plan, plan.logEntries);

    const ScratchPlaces places = scratchPlaces(log, scratchFileName(plan.vehicleName));
    if (!places.error.ok())
        return failed(places.error);
    const QString scratch = QFile::decodeName(places.scratch);
    const int out = os::open(places.scratch.constData(),
                             O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (out < 0)
        return failed(fileFailure("write", scratch, errno));

    ScratchWriter writer(out, scratch);
    FileStatus status =
        forEachLogBlock(log, plan.logEntries, CopyBlockEntries,
                        [&writer](QByteArrayView block) { return writer.add(block); });
    if (status.ok())
        for (const QByteArray& block : plan.newEntries.blocks()) {
            if (status = writer.add(block); !status.ok())
                break;
        }
    // A new log takes the permissions a new file gets; an old one keeps its own.
    std::optional<mode_t> mode;
    if (struct stat logStatus{}; os::stat(places.target.constData(), &logStatus) == 0)
        mode = logStatus.st_mode & 07777;
    if (FileStatus written = finishRewrite(out, places, mode, status); !written.ok())
        return failed(written);
    change.extrasWarning = steps.warning();
    if (!extrasKept)
        change.extrasWarning += QStringLiteral(
            "\nThe fill marks, notes and tags of the entries imported were not kept.");
    const QString completing =
        completeRemindersByEntries(plan.vehicleName, plan.newEntries.blocks());
    if (!completing.isEmpty())
        change.extrasWarning += (change.extrasWarning.isEmpty() ? "" : "\n") + completing;
    return change;
}

} // namespace vantrel
