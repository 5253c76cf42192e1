#include "records/FolderLock.h"

#include <QDir>

namespace vantrel {

QString FolderLock::fileName() {
    return QStringLiteral(".vantrel.lock");
}

FolderLock::FolderLock(const QString& folder)
    : lock_(std::make_unique<QLockFile>(QDir(folder).filePath(fileName()))) {
    // A lock is stale only when the program that made it is gone, never because it is old:
    // the program may stay open for days.
    lock_->setStaleLockTime(0);
}

FolderLock::~FolderLock() = default;

bool FolderLock::tryLock() {
    return lock_->tryLock(0);
}

void FolderLock::unlock() {
    lock_->unlock();
}

bool FolderLock::isLocked() const {
    return lock_->isLocked();
}

bool FolderLock::heldByAnother() const {
    return lock_->error() == QLockFile::LockFailedError;
}

QString FolderLock::error() const {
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
    qint64 pid = 0;
    QString hostname, appname;
    if (!lock_->getLockInfo(&pid, &hostname, &appname))
        return 0;
    return pid;
}

} // namespace vantrel
