#include "records/RecordFiles.h"

#include "records/FileNames.h"
#include "records/Os.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <map>
#include <string>

namespace vantrel {

FileStatus fileFailure(const char* verb, const QString& name, int error) {
    return {QStringLiteral("Cannot %1 %2: %3")
                .arg(QLatin1String(verb), name, QString::fromLocal8Bit(std::strerror(error)))};
}

} // namespace vantrel

namespace vantrel::files {

namespace {

struct OpenFile {
    int fd = -1;
    QString name;
    int recordLength = 0;
    int writeError = 0; // errno to report on a write when the file could only be opened to read
};

std::map<int, OpenFile>& table() {
    static std::map<int, OpenFile> openFiles;
    return openFiles;
}

const OpenFile* find(int fileNum) {
    const auto it = table().find(fileNum);
    return it == table().end() ? nullptr : &it->second;
}

// "Cannot <what>: <the system's reason>", where `what` is the action and the file it failed on.
FileStatus failure(const QString& what, int error) {
    return {
        QStringLiteral("Cannot %1: %2").arg(what, QString::fromLocal8Bit(std::strerror(error)))};
}

// The failure of the system call just made; errno is read before anything can change it.
FileStatus failureNow(const char* verb, const QString& name) {
    const int error = errno;
    return fileFailure(verb, name, error);
}

FileStatus notAFile(const QString& name) {
    return {QStringLiteral("Cannot open %1: not a file").arg(name)};
}

FileStatus notOpen(int fileNum) {
    return {QStringLiteral("File number %1 is not open").arg(fileNum)};
}

QByteArray path(const QString& name) {
    return QFile::encodeName(name);
}

bool isWriteRefusal(int error) {
    return error == EACCES || error == EPERM || error == EROFS;
}

// Reads up to `count` bytes from `offset` into `bytes`, fewer where the file ends; 0 or errno.
int readAt(int fd, off_t offset, int count, QByteArray& bytes) {
    bytes = QByteArray(count, '\0');
    const ssize_t got = os::readUpTo(fd, bytes.data(), size_t(count), offset);
    if (got < 0)
        return errno;
    bytes.truncate(got);
    return 0;
}

int writeAll(int fd, const QByteArray& bytes, off_t offset) {
    return os::writeAll(fd, bytes.constData(), size_t(bytes.size()), offset);
}

int syncFolderOf(const QString& name) {
    return os::syncFolderOf(path(name).constData());
}

// Undoes a failed write of a record: the bytes it overwrote go back and a file it lengthened is
// cut back to its old length. Best effort: the failure being reported stays the one to report.
void restore(int fd, const QByteArray& old, off_t offset, off_t end, off_t oldLength) {
    writeAll(fd, old, offset);
    if (end > oldLength)
        os::ftruncate(fd, oldLength);
    os::fdatasync(fd);
}

// The offset of a record whose end, too, is within the range of a file offset.
bool recordOffset(const OpenFile& file, qint64 recordNumber, off_t& offset) {
    if (recordNumber < 1 || recordNumber > std::numeric_limits<off_t>::max() / file.recordLength)
        return false;
    offset = static_cast<off_t>(recordNumber - 1) * file.recordLength;
    return true;
}

FileStatus badRecordNumber(const OpenFile& file, qint64 recordNumber) {
    return {
        QStringLiteral("Bad record number %1 in %2").arg(QString::number(recordNumber), file.name)};
}

// Where record `recordNumber` of the open file `fileNum` lies, or why it can't be reached.
struct RecordPlace {
    const OpenFile* file = nullptr;
    off_t offset = 0;
    FileStatus error;
};

RecordPlace placeOf(int fileNum, qint64 recordNumber) {
    RecordPlace place;
    place.file = find(fileNum);
    if (place.file == nullptr)
        place.error = notOpen(fileNum);
    else if (!recordOffset(*place.file, recordNumber, place.offset))
        place.error = badRecordNumber(*place.file, recordNumber);
    return place;
}

} // namespace

int freeFile() {
    int fileNum = 1;
    while (table().count(fileNum) != 0)
        ++fileNum;
    return fileNum;
}

FileStatus open(int fileNum, const QString& name, int recordLength) {
    if (fileNum < 1)
        return {QStringLiteral("Cannot open %1: bad file number %2")
                    .arg(name, QString::number(fileNum))};
    if (table().count(fileNum) != 0)
        return {QStringLiteral("Cannot open %1: file number %2 is already open")
                    .arg(name, QString::number(fileNum))};
    if (recordLength < 1)
        return {QStringLiteral("Cannot open %1: bad record length %2")
                    .arg(name, QString::number(recordLength))};

    OpenFile file{-1, resolveName(name), recordLength, 0};
    const QByteArray filePath = path(file.name);
    // Only a regular file holds records: a named pipe would keep the program waiting, and a
    // device is not opened at all.
    if (const auto kind = entryKindAt(filePath, true);
        kind == EntryKind::Pipe || kind == EntryKind::Socket || kind == EntryKind::Device)
        return notAFile(file.name);
    file.fd = os::open(filePath.constData(), O_RDWR | O_CLOEXEC | O_NONBLOCK);
    if (file.fd < 0 && errno == ENOENT) {
        file.fd = os::open(filePath.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (file.fd >= 0) {
            // A link that led nowhere made its file where it leads: that folder holds the entry.
            std::string made;
            int error = os::followLinks(filePath.toStdString(), made);
            if (error == 0)
                error = os::syncFolderOf(made.c_str());
            if (error != 0) {
                os::close(file.fd);
                return fileFailure("create", file.name, error);
            }
        }
    } else if (file.fd < 0 && isWriteRefusal(errno)) {
        file.writeError = errno;
        file.fd = os::open(filePath.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    }
    if (file.fd < 0)
        return failureNow("open", file.name);
    // What was opened is asked again, in case the entry changed since it was looked at.
    struct stat status {};
    const bool known = os::fstat(file.fd, &status) == 0;
    if (!known || !S_ISREG(status.st_mode)) {
        const FileStatus refused = known ? notAFile(file.name) : failureNow("open", file.name);
        os::close(file.fd);
        return refused;
    }
    table().emplace(fileNum, file);
    return {};
}

FileStatus get(int fileNum, qint64 recordNumber, QByteArray& record) {
    record.clear();
    const RecordPlace place = placeOf(fileNum, recordNumber);
    if (!place.error.ok())
        return place.error;
    if (const int error = readAt(place.file->fd, place.offset, place.file->recordLength, record)) {
        record.clear();
        return fileFailure("read", place.file->name, error);
    }
    return {};
}

FileStatus put(int fileNum, qint64 recordNumber, const QByteArray& record) {
    const RecordPlace place = placeOf(fileNum, recordNumber);
    if (!place.error.ok())
        return place.error;
    const OpenFile* file = place.file;
    const off_t offset = place.offset;
    if (record.size() != file->recordLength)
        return {QStringLiteral("Cannot write %1: a record of %2 bytes does not fit records of %3")
                    .arg(file->name, QString::number(record.size()),
                         QString::number(file->recordLength))};
    if (file->writeError != 0)
        return fileFailure("write", file->name, file->writeError);

    struct stat before {};
    if (os::fstat(file->fd, &before) != 0)
        return failureNow("write", file->name);
    QByteArray old;
    if (const int error = readAt(file->fd, offset, file->recordLength, old))
        return fileFailure("write", file->name, error);

    int error = writeAll(file->fd, record, offset);
    if (error == 0 && os::fdatasync(file->fd) != 0)
        error = errno;
    if (error != 0) {
        restore(file->fd, old, offset, offset + record.size(), before.st_size);
        return fileFailure("write", file->name, error);
    }
    return {};
}

qint64 length(const QString& name) {
    struct stat status {};
    if (os::stat(path(resolveName(name)).constData(), &status) != 0 || !S_ISREG(status.st_mode))
        return -1;
    return status.st_size;
}

qint64 lengthOf(int fileNum) {
    const OpenFile* file = find(fileNum);
    struct stat status {};
    if (file == nullptr || os::fstat(file->fd, &status) != 0)
        return -1;
    return status.st_size;
}

int recordLengthOf(int fileNum) {
    const OpenFile* file = find(fileNum);
    return file == nullptr ? 0 : file->recordLength;
}

QString nameOf(int fileNum) {
    const OpenFile* file = find(fileNum);
    return file == nullptr ? QString() : file->name;
}

void close(int fileNum) {
    const auto it = table().find(fileNum);
    if (it == table().end())
        return;
    os::close(it->second.fd);
    table().erase(it);
}

void closeAll() {
    for (const auto& [fileNum, file] : table())
        os::close(file.fd);
    table().clear();
}

bool isOpen(int fileNum) {
    return find(fileNum) != nullptr;
}

bool exists(const QString& name) {
    return fileExists(name);
}

FileStatus remove(const QString& name) {
    const QString onDisk = resolveName(name);
    if (os::unlink(path(onDisk).constData()) != 0)
        return failureNow("delete", onDisk);
    if (const int error = syncFolderOf(onDisk))
        return fileFailure("delete", onDisk, error);
    return {};
}

FileStatus rename(const QString& from, const QString& to) {
    const QString source = resolveName(from);
    const QString target = resolveName(to);
    const QString what = QStringLiteral("rename %1 to %2").arg(source, target);
    if (os::rename(path(source).constData(), path(target).constData()) != 0)
        return failure(what, errno);
    if (const int error = syncFolderOf(target))
        return failure(what, error);
    return {};
}

namespace {

// Bytes copied per read and write when a file's tail is kept: a megabyte.
constexpr qint64 TailChunk = 1 << 20;

// Appends to `out`, from `offset` on, the bytes of the file `from` that follow its first `skip`
// bytes; a missing file has none. 0, or the errno of the failure.
int copyTail(const QByteArray& from, off_t skip, int out, off_t offset) {
    const int in = os::open(from.constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return errno == ENOENT ? 0 : errno;
    QByteArray chunk(TailChunk, '\0');
    int error = 0;
    for (off_t done = 0;;) {
        const ssize_t got = os::readUpTo(in, chunk.data(), size_t(TailChunk), skip + done);
        if (got < 0) {
            error = errno;
            break;
        }
        if (got > 0)
            error = os::writeAll(out, chunk.constData(), size_t(got), offset + done);
        if (error != 0 || got < TailChunk)
            break;
        done += off_t(got);
    }
    os::close(in);
    return error;
}

// Replaces the file `name` in one step with `contents`, followed, when `keepTail` is set, by the
// old file's bytes after the first contents.size() of them. A symbolic link is followed to the
// file it leads to, which is replaced; the scratch file is made beside that file.
FileStatus replaceWith(const QString& name, const QByteArray& contents, bool keepTail) {
    const QString shown = resolveName(name);
    std::string followed;
    if (const int error = os::followLinks(path(shown).toStdString(), followed))
        return fileFailure("write", shown, error);
    const QByteArray target = QByteArray::fromStdString(followed);
    const QByteArray scratchPath = hiddenBeside(target, ".saving");

    const int fd = os::open(scratchPath.constData(),
                            O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0)
        return failureNow("write", shown);

    int error = 0;
    struct stat old {};
    if (os::stat(target.constData(), &old) == 0 && S_ISREG(old.st_mode) &&
        os::fchmod(fd, old.st_mode & 07777) != 0)
        error = errno;
    if (error == 0)
        error = writeAll(fd, contents, 0);
    if (error == 0 && keepTail)
        error = copyTail(target, off_t(contents.size()), fd, off_t(contents.size()));
    if (error != 0) {
        discardScratch(fd, scratchPath);
        return fileFailure("write", shown, error);
    }
    if (const ScratchEnd end = commitScratch(fd, scratchPath, target); end.error != 0)
        return fileFailure("write", shown, end.error);
    return {};
}

} // namespace

void discardScratch(int fd, const QByteArray& scratch) {
    os::close(fd);
    os::unlink(scratch.constData());
}

ScratchEnd commitScratch(int fd, const QByteArray& scratch, const QByteArray& target) {
    ScratchEnd end;
    if (os::fsync(fd) != 0)
        end.error = errno;
    if (os::close(fd) != 0 && end.error == 0)
        end.error = errno;
    if (end.error == 0 && os::rename(scratch.constData(), target.constData()) != 0) {
        end.error = errno;
        end.renaming = true;
    }
    if (end.error != 0) {
        os::unlink(scratch.constData());
        return end;
    }
    // The rename is done and every reader sees the new file, so the rewrite has happened and is
    // reported so; syncing the folder only makes it outlast a crash.
    os::syncFolderOf(target.constData());
    return end;
}

QByteArray hiddenBeside(const QByteArray& target, const char* suffix) {
    const qsizetype slash = target.lastIndexOf('/');
    return target.left(slash + 1) + '.' + target.mid(slash + 1) + suffix;
}

FileStatus replaceFile(const QString& name, const QByteArray& contents) {
    return replaceWith(name, contents, false);
}

FileStatus replaceFileStart(const QString& name, const QByteArray& start) {
    return replaceWith(name, start, true);
}

} // namespace vantrel::files
