#include "records/Os.h"

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace vantrel::os {

int open(const char* path, int flags, mode_t mode) {
    return ::open(path, flags, mode);
}

int close(int fd) {
    return ::close(fd);
}

ssize_t pread(int fd, void* buffer, size_t count, off_t offset) {
    return ::pread(fd, buffer, count, offset);
}

ssize_t pwrite(int fd, const void* buffer, size_t count, off_t offset) {
    return ::pwrite(fd, buffer, count, offset);
}

int fsync(int fd) {
    return ::fsync(fd);
}

int fdatasync(int fd) {
    return ::fdatasync(fd);
}

int fstat(int fd, struct stat* status) {
    return ::fstat(fd, status);
}

int stat(const char* path, struct stat* status) {
    return ::stat(path, status);
}

int fchmod(int fd, mode_t mode) {
    return ::fchmod(fd, mode);
}

int unlink(const char* path) {
    return ::unlink(path);
}

int rename(const char* from, const char* to) {
    return std::rename(from, to);
}

} // namespace vantrel::os
