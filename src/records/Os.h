#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <string>

namespace vantrel::os {

// The operating-system calls of the record-file layer, all in one place. Each behaves like the
// POSIX call of the same name: -1 and errno on failure.

int open(const char* path, int flags, mode_t mode = 0);
int close(int fd);
ssize_t pread(int fd, void* buffer, size_t count, off_t offset);
ssize_t pwrite(int fd, const void* buffer, size_t count, off_t offset);
int ftruncate(int fd, off_t length);
int fsync(int fd);
int fdatasync(int fd);
// Starts writing `length` bytes of `fd` from `offset` to disk without waiting for them
// (sync_file_range), so that the fsync after a long write has less left to wait for. A hint:
// only fsync says whether the bytes are on disk. Counted as a Sync call.
int startWriteBack(int fd, off_t offset, off_t length);
int fstat(int fd, struct stat* status);
int stat(const char* path, struct stat* status);
int fchmod(int fd, mode_t mode);
int unlink(const char* path);
int rename(const char* from, const char* to);

// Whole transfers built on the calls above, resuming after interruptions and short transfers.

// Writes all `size` bytes at `offset`: 0, or the errno of the failure.
int writeAll(int fd, const char* bytes, size_t size, off_t offset);
// Reads up to `size` bytes from `offset`, fewer only where the file ends: the count read, or -1
// with errno set.
ssize_t readUpTo(int fd, char* bytes, size_t size, off_t offset);
// The file that `path` leads to once the symbolic links of its last part are followed, link after
// link: `path` itself when it is no link, or when nothing of that name exists. A relative link is
// taken from the folder of the link. 0 with `target` set, or the errno of the failure (ELOOP for
// a chain of links that does not end).
int followLinks(const std::string& path, std::string& target);
// Flushes the folder that holds `path`, so that a file created, removed or renamed there stays so
// through a crash: 0, or the errno of the failure.
int syncFolderOf(const char* path);

// Fault injection, a seam for tests of what the file layer leaves behind when the system fails.
// While a plan is set, the calls of each kind are counted from the moment it was set, and the
// `nth` call (from 1) of the plan's kind fails with `error` without doing its work; nth 0 only
// counts. With no plan set a call costs one test of a null pointer. Not thread-safe: the record
// layer runs on one thread.
enum class Call {
    Open,   // open
    Write,  // pwrite, ftruncate
    Sync,   // fsync, fdatasync, startWriteBack
    Remove, // unlink
    Rename, // rename
    Read,   // pread
};

struct FaultPlan {
    Call kind = Call::Open;
    int nth = 0;
    int error = 0;
    // A failing pwrite first puts the first half of its bytes on disk, as a disk that fills up
    // in the middle of a write does.
    bool partialWrite = false;
};

void injectFault(const FaultPlan& plan);
void clearFaults();

// The calls of `kind` made since the plan was set; 0 when none is set.
int callCount(Call kind);

} // namespace vantrel::os
