#include "records/OutputFile.h"

#include "records/Os.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>

namespace vantrel {

namespace {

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

FileStatus writeOutputFile(const QString& path,
                           const std::function<FileStatus(QIODevice&)>& write) {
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
