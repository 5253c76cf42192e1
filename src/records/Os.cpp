/*
 * Wraps the record layer's system calls so that a test can make one chosen call fail, and builds
 * whole reads, writes, link following and folder syncs on top of them. Every wrapped call that can
 * fault first asks faulted, which counts calls per kind in the single static plan and fails the
 * plan's nth call of its kind. The whole transfers go through the wrappers, so an injected fault
 * reaches them too.
 */
#include "records/Os.h"

#include <array>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace vantrel::os {

namespace {

struct ActivePlan {
    FaultPlan plan;
    std::array<int, 6> counts{};
};

// injectFault overwrites this one object, so setting a new plan restarts every count at zero.
ActivePlan storage;
ActivePlan* active = nullptr;

// Counts the call and tells whether it is the one to fail; errno is set for it.
bool faulted(Call kind) {
    if (active == nullptr) [[likely]]
        return false;
    // Calls of every kind are counted, not only the plan's, so callCount can report them all; nth
    // 0 never matches because a count is at least 1.
    const int count = ++active->counts[static_cast<std::size_t>(kind)];
    if (kind != active->plan.kind || count != active->plan.nth)
        return false;
    errno = active->plan.error;
    return true;
}

bool partialWrite() {
    return active != nullptr && active->plan.partialWrite;
}

} // namespace

int open(const char* path, int flags, mode_t mode) {
    return faulted(Call::Open) ? -1 : ::open(path, flags, mode);
}

int close(int fd) {
    return ::close(fd);
}

ssize_t pread(int fd, void* buffer, size_t count, off_t offset) {
    return faulted(Call::Read) ? -1 : ::pread(fd, buffer, count, offset);
}

ssize_t pwrite(int fd, const void* buffer, size_t count, off_t offset) {
    if (!faulted(Call::Write))
        return ::pwrite(fd, buffer, count, offset);
    // The half write below could change errno, so the plan's error is kept and put back; for 100
    // bytes, 50 land and the call still fails with it.
    const int error = errno;
    if (partialWrite() && ::pwrite(fd, buffer, count / 2, offset) < 0)
        return -1;
    errno = error;
    return -1;
}

int ftruncate(int fd, off_t length) {
    return faulted(Call::Write) ? -1 : ::ftruncate(fd, length);
}

int fsync(int fd) {
    return faulted(Call::Sync) ? -1 : ::fsync(fd);
}

int fdatasync(int fd) {
    return faulted(Call::Sync) ? -1 : ::fdatasync(fd);
}

int startWriteBack(int fd, off_t offset, off_t length) {
    return faulted(Call::Sync) ? -1 : ::sync_file_range(fd, offset, length, SYNC_FILE_RANGE_WRITE);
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
    return faulted(Call::Remove) ? -1 : ::unlink(path);
}

int rename(const char* from, const char* to) {
    return faulted(Call::Rename) ? -1 : std::rename(from, to);
}

int writeAll(int fd, const char* bytes, size_t size, off_t offset) {
    size_t done = 0;
    while (done < size) {
        // An injected EINTR is retried, and the retry counts as the next call, so it goes through.
        const ssize_t written = pwrite(fd, bytes + done, size - done, offset + off_t(done));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        done += size_t(written);
    }
    return 0;
}

ssize_t readUpTo(int fd, char* bytes, size_t size, off_t offset) {
    size_t done = 0;
    while (done < size) {
        const ssize_t got = os::pread(fd, bytes + done, size - done, offset + off_t(done));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return -1;
        }
        // A read of 0 bytes is the end of the file, the only place the count comes back short.
        if (got == 0)
            break;
        done += size_t(got);
    }
    return ssize_t(done);
}

int followLinks(const std::string& path, std::string& target) {
    // The limit the system itself sets on links followed while it resolves one name.
    constexpr int MaxLinks = 40;
    std::string current = path;
    // Up to MaxLinks links are followed; the lstat after the 40th link sees a 41st link and the
    // loop ends with ELOOP.
    for (int followed = 0; followed <= MaxLinks; ++followed) {
        struct stat status {};
        if (::lstat(current.c_str(), &status) != 0) {
            if (errno != ENOENT)
                return errno;
            // A missing name ends the chain as the name to create.
            target = current;
            return 0;
        }
        if (!S_ISLNK(status.st_mode)) {
            target = current;
            return 0;
        }
        std::string link(std::size_t(PATH_MAX), '\0');
        const ssize_t length = ::readlink(current.c_str(), link.data(), link.size());
        if (length < 0)
            return errno;
        link.resize(std::size_t(length));
        const std::size_t slash = current.rfind('/');
        // A relative link is joined to its folder: "/r/a" leading to "b" becomes "/r/b"; with no
        // slash it stays relative to the working folder.
        if (!link.empty() && link.front() != '/' && slash != std::string::npos)
            link = current.substr(0, slash + 1) + link;
        current = link;
    }
    return ELOOP;
}

int syncFolderOf(const char* path) {
    const std::string file(path);
    const std::size_t slash = file.rfind('/');
    // "/x" gives "/", "x" gives ".".
    const std::string folder =
        slash == std::string::npos ? std::string(".") : file.substr(0, slash == 0 ? 1 : slash);
    // The wrapped open and fsync are used, so Open and Sync faults also hit folder syncs.
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    const int result = fsync(fd) == 0 ? 0 : errno;
    close(fd);
    return result;
}

void injectFault(const FaultPlan& plan) {
    storage = ActivePlan{plan, {}};
    active = &storage;
}

void clearFaults() {
    active = nullptr;
}

int callCount(Call kind) {
    return active == nullptr ? 0 : active->counts[static_cast<std::size_t>(kind)];
}

} // namespace vantrel::os
