#pragma once

#include <sys/stat.h>
#include <sys/types.h>

namespace vantrel::os {

// The operating-system calls of the record-file layer, all in one place. Each behaves like the
// POSIX call of the same name: -1 and errno on failure.

int open(const char* path, int flags, mode_t mode = 0);
int close(int fd);
ssize_t pread(int fd, void* buffer, size_t count, off_t offset);
ssize_t pwrite(int fd, const void* buffer, size_t count, off_t offset);
int fsync(int fd);
int fdatasync(int fd);
int fstat(int fd, struct stat* status);
int stat(const char* path, struct stat* status);
int fchmod(int fd, mode_t mode);
int unlink(const char* path);
int rename(const char* from, const char* to);

} // namespace vantrel::os
