/*
 * Names a vehicle's service and scratch files, finds a service file's name on disk, writes single
 * entries and removes an entry by rewriting the whole log. Removal calls scratchPlaces to choose
 * the scratch file and the rename target, opens the source and creates the scratch file
 * exclusively. EntryCopy then appends the records before and after the removed one, and
 * finishRewrite either commits the scratch file over the target or discards it.
 */
#include "records/ServiceLog.h"

#include "records/FileNames.h"
#include "records/Os.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace vantrel {

namespace {

// Records copied per read and write while an entry is removed: about a megabyte.
constexpr qint64 ChunkRecords = 10240;

QByteArray path(const QString& name) {
    // The local 8-bit path bytes the os:: calls take.
    return QFile::encodeName(name);
}

// Completes the records of a chunk that the file ended in: a partial record is read as a record
// reads there (missing texts blank, missing numbers zero), a missing one as an empty record.
void completeRecords(QByteArray& chunk, qint64 got, qint64 wanted) {
    // Starts at the first incomplete record. When `got` is two and a half records out of four
    // wanted, record 3 is rebuilt from its half, and record 4 gets 0 present bytes because of the
    // clamp, so it becomes an empty record.
    for (qint64 start = got / ServiceRecordLength * ServiceRecordLength; start < wanted;
         start += ServiceRecordLength) {
        const qint64 present = std::clamp<qint64>(got - start, 0, ServiceRecordLength);
        const QByteArray whole =
            encodeService(decodeService(QByteArrayView(chunk.constData() + start, present)));
        std::memcpy(chunk.data() + start, whole.constData(), ServiceRecordLength);
    }
}

// The copy of a service file without one entry, in chunks of whole records.
class EntryCopy {
  public:
    EntryCopy(int in, int out, const QString& source, const QString& scratch)
        : in_(in), out_(out), source_(source), scratch_(scratch),
          chunk_(ChunkRecords * ServiceRecordLength, '\0') {}

    // Appends the records [first, last] (from 1) of the source to the scratch file.
    FileStatus copy(qint64 first, qint64 last) {
        // An empty range, as copy(1, 0) when entry 1 is removed, copies nothing.
        for (qint64 record = first; record <= last; record += ChunkRecords) {
            // For 25,000 records the chunks hold 10,240, 10,240 and 4,520 records.
            const qint64 wanted = std::min(ChunkRecords, last - record + 1) * ServiceRecordLength;
            const qint64 got = os::readUpTo(in_, chunk_.data(), size_t(wanted),
                                            static_cast<off_t>(record - 1) * ServiceRecordLength);
            if (got < 0)
                return fileFailure("read", source_, errno);
            // A source shorter than the entry count claims is padded, so the scratch file always
            // receives whole records.
            if (got < wanted)
                completeRecords(chunk_, got, wanted);
            // Writes at written_, which carries over between the two copy calls, so the records
            // after the removed one follow straight on from those before it.
            if (const int error = os::writeAll(out_, chunk_.constData(), size_t(wanted), written_))
                return fileFailure("write", scratch_, error);
            written_ += wanted;
        }
        return {};
    }

  private:
    int in_;
    int out_;
    // These are references: the caller's strings must outlive the EntryCopy, as
    // removeServiceEntry's locals do.
    const QString& source_;
    const QString& scratch_;
    QByteArray chunk_;
    off_t written_ = 0;
};

} // namespace

QString serviceFileName(const QString& vehicleName) {
    return vehicleName + QStringLiteral(".DAT");
}

FileStatus findServiceFile(const QString& vehicleName, QString& onDisk) {
    // files::open finds any case-variant or creates the file, and nameOf then reports the name
    // actually on disk.
    const int fileNum = files::freeFile();
    if (FileStatus status = files::open(fileNum, serviceFileName(vehicleName), ServiceRecordLength);
        !status.ok())
        return status;
    onDisk = files::nameOf(fileNum);
    files::close(fileNum);
    return {};
}

QString scratchFileName(const QString& vehicleName) {
    return vehicleName + QStringLiteral(".TMP");
}

ScratchPlaces scratchPlaces(const QString& source, const QString& scratchName) {
    ScratchPlaces places;
    std::string followed;
    // Resolves links first so a linked log is rewritten where it really lives.
    if (const int error = os::followLinks(path(source).toStdString(), followed)) {
        places.error = fileFailure("read", source, error);
        return places;
    }
    places.target = QByteArray::fromStdString(followed);
    // An unchanged path means no link, so the working folder's scratch name is used.
    if (places.target == path(source)) {
        const QString scratch = resolveName(scratchName);
        struct stat stale {};
        // Only a regular file is deleted here. Anything else left at that name makes the later
        // O_EXCL open fail.
        if (os::stat(path(scratch).constData(), &stale) == 0 && S_ISREG(stale.st_mode))
            places.error = files::remove(scratch);
        places.scratch = path(scratch);
        return places;
    }
    places.scratch = files::hiddenBeside(places.target, ".TMP");
    // ENOENT just means there was no stale hidden scratch file.
    if (os::unlink(places.scratch.constData()) != 0 && errno != ENOENT)
        places.error = fileFailure("delete", QFile::decodeName(places.scratch), errno);
    return places;
}

FileStatus finishRewrite(int out, const ScratchPlaces& places, std::optional<mode_t> mode,
                         FileStatus status) {
    const QString scratch = QFile::decodeName(places.scratch);
    // The mode is applied only while everything has succeeded; a failure here takes the discard
    // path.
    if (status.ok() && mode && os::fchmod(out, *mode) != 0)
        status = fileFailure("write", scratch, errno);
    if (!status.ok()) {
        files::discardScratch(out, places.scratch);
        return status;
    }
    if (const files::ScratchEnd end = files::commitScratch(out, places.scratch, places.target);
        end.error != 0)
        return fileFailure(end.renaming ? "rename" : "write", scratch, end.error);
    return {};
}

FileStatus writeServiceEntry(int fileNum, qint64 entryNumber, const ServiceRecord& entry) {
    // files::put restores the old bytes on failure, so a failed write leaves the log intact.
    return files::put(fileNum, entryNumber, encodeService(entry));
}

FileStatus removeServiceEntry(const QString& serviceName, const QString& scratchName,
                              qint64 entryCount, qint64 entryNumber) {
    const QString source = resolveName(serviceName);
    const ScratchPlaces places = scratchPlaces(source, scratchName);
    if (!places.error.ok())
        return places.error;
    const QString scratch = QFile::decodeName(places.scratch);

    const int in = os::open(path(source).constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return fileFailure("read", source, errno);
    // The source's permission bits are carried over to the replacement.
    struct stat sourceStatus {};
    if (os::fstat(in, &sourceStatus) != 0) {
        const int error = errno;
        os::close(in);
        return fileFailure("read", source, error);
    }
    // O_EXCL and O_NOFOLLOW refuse anything already at the scratch path, including a link.
    const int out = os::open(places.scratch.constData(),
                             O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (out < 0) {
        const int error = errno;
        os::close(in);
        return fileFailure("write", scratch, error);
    }

    EntryCopy entryCopy(in, out, source, scratch);
    FileStatus status = entryCopy.copy(1, entryNumber - 1);
    if (status.ok())
        status = entryCopy.copy(entryNumber + 1, entryCount);
    // The source is closed first; finishRewrite takes over `out` and ends it through either the
    // commit or the discard.
    os::close(in);
    return finishRewrite(out, places, sourceStatus.st_mode & 07777, status);
}

} // namespace vantrel
