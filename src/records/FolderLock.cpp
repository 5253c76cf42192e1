#include "records/FolderLock.h"

#include "records/FileNames.h"
#include "records/Os.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>

namespace vantrel {

namespace {

// "The lock file PATH cannot be made: <the system's reason>.", the reason in small letters as in
// the rest of the sentence.
QString cannotMake(const QString& path, int error) {
    QString reason = QString::fromLocal8Bit(std::strerror(error));
    if (!reason.isEmpty())
        reason[0] = reason[0].toLower();
    return QStringLiteral("The lock file %1 cannot be made: %2.").arg(path, reason);
}

// Why the lock file at `path` cannot serve, found before QLockFile tries it, which would take
// anything standing under that name for the lock of a live program and can't tell a read-only
// folder from one it may not write. Something that is no file stands there; or nothing does and
// a trial file beside it can't be made or take the lock's first bytes. The trial file has a name
// of its own, so that another program taking the lock meanwhile never finds it in the lock's
// place, nor loses its lock when the trial file is removed. Empty when the lock file can serve,
// or stands there as a file whose holder QLockFile finds.
QString lockFileProblem(const QString& path) {
    const QByteArray encoded = QFile::encodeName(path);
    if (const auto kind = entryKindAt(encoded, false)) {
        if (*kind == EntryKind::File)
            return {};
        return QStringLiteral("The lock file %1 cannot be used: it is %2, not a file. Delete it or "
                              "move it out of the folder, and Vantrel makes its own.")
            .arg(path, entryKindText(*kind));
    }
    if (errno != ENOENT)
        return cannotMake(path, errno);
    const QByteArray trial = encoded + ".trial";
    const int fd =
        os::open(trial.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0)
        return errno == EEXIST ? QString() : cannotMake(path, errno);
    const QByteArray line = QByteArray::number(QCoreApplication::applicationPid()) + '\n';
    int error = os::writeAll(fd, line.constData(), std::size_t(line.size()), 0);
    os::close(fd);
    if (os::unlink(trial.constData()) != 0 && error == 0)
        error = errno;
    return error == 0 ? QString() : cannotMake(path, error);
}

} // namespace

QString FolderLock::fileName() {
    return QStringLiteral(".vantrel.lock");
}

FolderLock::FolderLock(const QString& folder)
    : path_(QDir(folder).filePath(fileName())), lock_(std::make_unique<QLockFile>(path_)) {
    // A lock is stale only when the program that made it is gone, never because it is old:
    // the program may stay open for days.
    lock_->setStaleLockTime(0);
}

FolderLock::~FolderLock() = default;

bool FolderLock::tryLock() {
    problem_ = lockFileProblem(path_);
    return problem_.isEmpty() && lock_->tryLock(0);
}

void FolderLock::unlock() {
    lock_->unlock();
}

bool FolderLock::isLocked() const {
    return lock_->isLocked();
}

bool FolderLock::heldByAnother() const {
    return problem_.isEmpty() && lock_->error() == QLockFile::LockFailedError;
}

QString FolderLock::error() const {
    if (!problem_.isEmpty())
        return problem_;
    switch (lock_->error()) {
    case QLockFile::NoError:
        return {};
    case QLockFile::LockFailedError:
        return QStringLiteral("Vantrel is already open on this folder.");
    case QLockFile::PermissionError:
        return QStringLiteral("The lock file %1 cannot be made: permission denied.")
            .arg(lock_->fileName());
    case QLockFile::UnknownError:
        break;
    }
    return QStringLiteral("The lock file %1 cannot be made.").arg(lock_->fileName());
}

qint64 FolderLock::holderPid() const {
    if (!problem_.isEmpty())
        return 0;
    qint64 pid = 0;
    QString hostname, appname;
    if (!lock_->getLockInfo(&pid, &hostname, &appname))
        return 0;
    return pid;
}

} // namespace vantrel
