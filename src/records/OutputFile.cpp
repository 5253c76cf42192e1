#include "records/OutputFile.h"

#include "records/Os.h"
#include "records/RecordFolder.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>

namespace vantrel {

namespace {

// The links followed before a chain of them is taken for one that does not end, as the system
// does.
constexpr int MaxLinks = 40;

// The scratch file of an output file as a device: what is written goes straight to the file
// through the calls of the record layer, and a failure keeps the system's reason.
class ScratchDevice : public QIODevice {
  public:
    explicit ScratchDevice(int fd) : fd_(fd) { open(QIODevice::WriteOnly | QIODevice::Unbuffered); }

    // The errno of the write that failed; 0 while none has.
    int error() const { return error_; }

  protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override {
        if (error_ == 0)
            error_ = os::writeAll(fd_, data, size_t(size), written_);
        if (error_ != 0) {
            setErrorString(QString::fromLocal8Bit(std::strerror(error_)));
            return -1;
        }
        written_ += off_t(size);
        return size;
    }

  private:
    int fd_;
    off_t written_ = 0;
    int error_ = 0;
};

QString kindName(RecordFileKind kind) {
    switch (kind) {
    case RecordFileKind::None:
        break;
    case RecordFileKind::Vehicle:
        return QStringLiteral("vehicle file");
    case RecordFileKind::ServiceLog:
        return QStringLiteral("service log");
    case RecordFileKind::Scratch:
        return QStringLiteral("scratch file");
    case RecordFileKind::Lock:
        return QStringLiteral("lock file");
    case RecordFileKind::Extras:
        return QStringLiteral("companion database");
    }
    return {};
}

// What the file at `place` is to a records folder, in words, or nothing when it is no file of one.
QString recordFileAt(const QFileInfo& place) {
    const RecordFileKind kind = recordFileKind(place.fileName());
    if (kind == RecordFileKind::Lock)
        return QStringLiteral("the name of a records folder's lock file");
    if (isAttachmentsFolder(place.absolutePath()))
        return QStringLiteral("a file in the attachments folder of the records folder %1")
            .arg(QFileInfo(place.absolutePath()).absolutePath());
    if (kind == RecordFileKind::None || !isRecordsFolder(place.absolutePath()))
        return {};
    return QStringLiteral("the name of a %1 in the records folder %2")
        .arg(kindName(kind), place.absolutePath());
}

// A device or a pipe, written where it is.
FileStatus writeInPlace(const QString& path, const std::function<FileStatus(QIODevice&)>& write) {
    QFile device(path);
    if (!device.open(QIODevice::WriteOnly))
        return {QStringLiteral("Cannot write %1: %2").arg(path, device.errorString())};
    if (FileStatus status = write(device); !status.ok())
        return status;
    if (!device.flush())
        return {QStringLiteral("Cannot write %1: %2").arg(path, device.errorString())};
    return {};
}

// A regular file, or none yet, at `target`, replaced through a hidden scratch file beside it that
// keeps the old file's permissions.
FileStatus writeThroughScratch(const QString& path, const QByteArray& target,
                               const std::function<FileStatus(QIODevice&)>& write) {
    const QByteArray scratch = files::hiddenBeside(target, ".saving");
    const int fd =
        os::open(scratch.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0)
        return fileFailure("write", path, errno);
    int error = 0;
    struct stat old {};
    if (os::stat(target.constData(), &old) == 0 && os::fchmod(fd, old.st_mode & 07777) != 0)
        error = errno;
    FileStatus status;
    if (error == 0) {
        ScratchDevice device(fd);
        status = write(device);
        error = device.error();
    }
    if (error != 0 || !status.ok()) {
        files::discardScratch(fd, scratch);
        return error != 0 ? fileFailure("write", path, error) : status;
    }
    if (const files::ScratchEnd end = files::commitScratch(fd, scratch, target); end.error != 0)
        return fileFailure("write", path, end.error);
    return {};
}

} // namespace

FileStatus outputRefusal(const QString& path) {
    QFileInfo place(path);
    for (int followed = 0; followed <= MaxLinks; ++followed) {
        if (const QString what = recordFileAt(place); !what.isEmpty())
            return {followed == 0 ? QStringLiteral("Cannot write %1: %2").arg(path, what)
                                  : QStringLiteral("Cannot write %1: it leads to %2, %3")
                                        .arg(path, place.filePath(), what)};
        if (!place.isSymLink())
            return {};
        place.setFile(place.symLinkTarget());
    }
    return {};
}

FileStatus writeOutputFile(const QString& path,
                           const std::function<FileStatus(QIODevice&)>& write) {
    if (FileStatus refused = outputRefusal(path); !refused.ok())
        return refused;
    std::string followed;
    if (const int error = os::followLinks(QFile::encodeName(path).toStdString(), followed))
        return fileFailure("write", path, error);
    const QByteArray target = QByteArray::fromStdString(followed);
    struct stat existing {};
    if (os::stat(target.constData(), &existing) == 0 && !S_ISREG(existing.st_mode))
        return writeInPlace(path, write);
    return writeThroughScratch(path, target, write);
}

} // namespace vantrel
