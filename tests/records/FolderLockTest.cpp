/*
 * Exercises FolderLock, which claims a folder through a hidden lock file that records the holder's
 * process id. The tests check the file's name and that listings hide it. They check that a second
 * lock fails while the first is held, in the same process and in a forked child, and that a child
 * killed with SIGKILL leaves a file the next tryLock takes over. Faults injected through
 * os::injectFault make the open or write fail, to check each error message and that a failed lock
 * leaves the folder empty.
 */
#include "records/FolderLock.h"

#include "records/FileNames.h"
#include "records/Os.h"

#include "WorkingFolder.h"

#include <QDir>

#include <cerrno>
#include <csignal>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

namespace vantrel {
namespace {

using FolderLockTest = test::WorkingFolderTest;

// A process that takes the lock of the working folder, says whether it got it through a pipe,
// and waits to be killed.
class LockingChild {
  public:
    // If pipe fails, pid_ stays -1 and got_ stays '?', so gotTheLock is false and the test stops
    // at its assertion.
    LockingChild() {
        int ends[2];
        if (::pipe(ends) != 0)
            return;
        // The child never returns into test code: it reports once and then pauses until it is
        // killed.
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(ends[0]);
            FolderLock lock(QDir::currentPath());
            const char got = lock.tryLock() ? 'y' : 'n';
            if (::write(ends[1], &got, 1) != 1)
                ::_exit(1);
            for (;;)
                ::pause();
        }
        ::close(ends[1]);
        // Blocks until the child has tried the lock. Because the parent closed its write end, a
        // child that dies without writing, or a failed fork, makes read return 0 and leaves '?'.
        if (::read(ends[0], &got_, 1) != 1)
            got_ = '?';
        ::close(ends[0]);
    }
    // Runs even when an assertion ends the test early, so no child outlives its test.
    ~LockingChild() { killHard(); }
    // A copy would signal and reap the same child twice.
    LockingChild(const LockingChild&) = delete;
    LockingChild& operator=(const LockingChild&) = delete;

    bool gotTheLock() const { return got_ == 'y'; }
    pid_t pid() const { return pid_; }

    // Kills the child as `kill -9` does, so that it leaves its lock file behind.
    void killHard() {
        // Covers both a child that was never started and one already killed. Setting -1 afterwards
        // makes the destructor's second call do nothing instead of signalling a reused pid.
        if (pid_ <= 0)
            return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

  private:
    pid_t pid_ = -1;
    char got_ = '?';
};

TEST_F(FolderLockTest, IsAHiddenFileThatIsNeverAVehicle) {
    EXPECT_EQ(FolderLock::fileName(), QStringLiteral(".vantrel.lock"));
    // The leading dot keeps the lock file out of vehicleFileNames and out of QDir::Files, which
    // leaves hidden entries out unless QDir::Hidden is given.
    writeFile("CAR", QByteArray(593, ' '));
    FolderLock lock(QDir::currentPath());
    ASSERT_TRUE(lock.tryLock()) << lock.error().toStdString();
    EXPECT_TRUE(QFile::exists(FolderLock::fileName()));
    EXPECT_EQ(vehicleFileNames(), QStringList{"CAR"});
    EXPECT_EQ(QDir::current().entryList(QDir::Files), QStringList{"CAR"})
        << "a plain listing of the folder does not show it";
}

// Both locks live in one process, so the second sees its own pid as the holder. Destroying the
// first, like unlock, must remove the file.
TEST_F(FolderLockTest, OneHolderAtATimeAndFreeAgainWhenReleased) {
    auto first = std::make_unique<FolderLock>(QDir::currentPath());
    ASSERT_TRUE(first->tryLock());
    EXPECT_TRUE(first->isLocked());
    EXPECT_TRUE(first->error().isEmpty());

    FolderLock second(QDir::currentPath());
    EXPECT_FALSE(second.tryLock());
    EXPECT_FALSE(second.isLocked());
    EXPECT_TRUE(second.heldByAnother());
    EXPECT_EQ(second.error(), QStringLiteral("Vantrel is already open on this folder."));
    EXPECT_EQ(second.holderPid(), qint64(::getpid()));

    first.reset();
    EXPECT_FALSE(QFile::exists(FolderLock::fileName())) << "releasing removes the lock file";
    EXPECT_TRUE(second.tryLock());
    second.unlock();
    EXPECT_FALSE(second.isLocked());
    EXPECT_FALSE(QFile::exists(FolderLock::fileName())) << "unlocking removes the lock file";
}

// The lock only passes to the next program once the holder's process is gone. Afterwards the file
// names this process.
TEST_F(FolderLockTest, ALiveProgramKeepsItAndAKilledOneLeavesItToTheNext) {
    LockingChild child;
    ASSERT_TRUE(child.gotTheLock());
    FolderLock lock(QDir::currentPath());
    EXPECT_FALSE(lock.tryLock()) << "the lock of a live program is never taken over";
    EXPECT_TRUE(lock.heldByAnother());
    EXPECT_EQ(lock.holderPid(), qint64(child.pid()));

    child.killHard();
    ASSERT_TRUE(QFile::exists(FolderLock::fileName())) << "a killed program leaves its lock";
    EXPECT_TRUE(lock.tryLock()) << lock.error().toStdString();
    EXPECT_EQ(lock.holderPid(), qint64(::getpid()));
}

// Something that is no file under the lock's name, or a folder where no lock file can be made,
// is said as it is: never as another program holding the folder.
TEST_F(FolderLockTest, SaysWhyTheLockFileCannotServe) {
    // Expected texts are built from the same absolute lock path that FolderLock is given.
    const QString lockPath = QDir::current().filePath(FolderLock::fileName());
    const QString cannotBeUsed = QStringLiteral(
        "The lock file %1 cannot be used: it is %2, not a file. Delete it or move it "
        "out of the folder, and Vantrel makes its own.");
    const QString cannotBeMade = QStringLiteral("The lock file %1 cannot be made: %2.");
    struct Case {
        const char* what;
        std::function<void()> arrange;
        QString error;
    };
    const Case cases[] = {
        {"a folder", [] { ASSERT_TRUE(QDir::current().mkdir(FolderLock::fileName())); },
         cannotBeUsed.arg(lockPath, "a folder")},
        {"a link that leads nowhere",
         [] { ASSERT_TRUE(QFile::link("nowhere", FolderLock::fileName())); },
         cannotBeUsed.arg(lockPath, "a symbolic link")},
        {"a read-only file system",
         [] {
             // Each fault names the call to fail, 1, and the errno to report, which is turned into
             // the lowercase system message expected below.
             os::injectFault({os::Call::Open, 1, EROFS});
         },
         cannotBeMade.arg(lockPath, "read-only file system")},
        {"no permission",
         [] {
             os::injectFault({os::Call::Open, 1, EACCES});
         },
         cannotBeMade.arg(lockPath, "permission denied")},
        {"a full disk",
         [] {
             // Here creating the file succeeds and the write fails, so the check at the end of the
             // loop proves the half-made file is removed.
             os::injectFault({os::Call::Write, 1, ENOSPC});
         },
         cannotBeMade.arg(lockPath, "no space left on device")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.arrange();
        FolderLock lock(QDir::currentPath());
        EXPECT_FALSE(lock.tryLock());
        // Faults are cleared straight after tryLock so they cannot reach the cleanup calls or the
        // next case.
        os::clearFaults();
        EXPECT_FALSE(lock.heldByAnother());
        EXPECT_FALSE(lock.isLocked());
        EXPECT_EQ(lock.error(), c.error);
        // With no holder known, holderPid reports 0.
        EXPECT_EQ(lock.holderPid(), 0);
        // rmdir and remove between them clear a folder, a link or a file of that name. Whichever
        // does not apply simply fails, so every case starts from an empty folder.
        QDir::current().rmdir(FolderLock::fileName());
        QFile::remove(FolderLock::fileName());
        EXPECT_EQ(folderEntries(), QStringList()) << "a failed lock leaves nothing behind";
    }
    // Proves that the cases left neither a fault nor an entry that would stop a normal lock.
    FolderLock lock(QDir::currentPath());
    EXPECT_TRUE(lock.tryLock()) << "the folder is locked once the lock file can serve";
}

} // namespace
} // namespace vantrel
