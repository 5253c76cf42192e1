#pragma once

#include <QLockFile>
#include <QString>

#include <memory>

namespace vantrel {

// The lock that lets one program at a time write a records folder. It is a hidden file in the
// folder itself, so it is never listed or counted as a vehicle, and copies of the folder carry
// it along. A lock left behind by a program that was killed is taken over.
class FolderLock {
  public:
    // ".vantrel.lock", the lock's name inside the records folder.
    static QString fileName();

    explicit FolderLock(const QString& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Takes the lock without waiting. False when another program holds it, when something that
    // is no file stands under the lock's name, or when the lock file cannot be made (see
    // error()).
    bool tryLock();
    // Lets go of the folder and removes the lock file; the destructor does the same.
    void unlock();
    bool isLocked() const;
    // Whether a failed tryLock() failed because another program holds the folder.
    bool heldByAnother() const;
    // Why the last tryLock() failed, in a sentence; empty after a success.
    QString error() const;
    // The process id of the program holding the folder, or 0 when it cannot be told.
    qint64 holderPid() const;

  private:
    QString path_;
    std::unique_ptr<QLockFile> lock_;
    // Why the lock file cannot serve, as found before QLockFile was asked; empty when it can.
    QString problem_;
};

} // namespace vantrel
