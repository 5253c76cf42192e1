#include "records/MappedSweep.h"

#include "records/Os.h"

#include <algorithm>
#include <atomic>
#include <numeric>
#include <sys/mman.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace vantrel {

namespace {

// About two mebibytes: small enough to stay in the processor's caches while it is summed and
// mapped in, large enough that a long file costs few system calls.
constexpr qint64 PieceBytes = 2 << 20;
// How far the helper maps in ahead of the consumer.
constexpr int PiecesAhead = 2;
// How far behind the consumer the helper may fall before the consumer unmaps what it has
// finished with itself.
constexpr int PiecesBehind = 2;

// The length of a piece: whole pages and whole records.
qint64 pieceLength(int recordLength) {
    const qint64 unit = std::lcm(qint64(::sysconf(_SC_PAGESIZE)), qint64(recordLength));
    return std::max<qint64>(1, PieceBytes / unit) * unit;
}

// Maps in the pieces ahead of the consumer and unmaps those behind it; `consumed` is how many
// bytes the consumer has finished with. Each piece is unmapped once, by whichever thread claims
// it first: the helper as it goes, or the consumer when the helper has fallen behind.
class Helper {
  public:
    Helper(char* bytes, qint64 size, qint64 piece) : bytes_(bytes), size_(size), piece_(piece) {}

    void run() {
        for (qint64 at = 0; at < size_; at += piece_) {
            qint64 done = consumed.load();
            while (at > done + PiecesAhead * piece_) {
                consumed.wait(done);
                done = consumed.load();
            }
            unmapBefore(done);
            if (at >= done)
                ::madvise(bytes_ + at, std::size_t(std::min(piece_, size_ - at)),
                          MADV_POPULATE_READ);
        }
    }

    // Unmaps the whole pieces before `end` that no thread has unmapped yet.
    void unmapBefore(qint64 end) {
        qint64 from = unmapped_.load();
        while (from + piece_ <= end) {
            if (unmapped_.compare_exchange_weak(from, from + piece_)) {
                ::munmap(bytes_ + from, std::size_t(piece_));
                from += piece_;
            }
        }
    }

    // Where what is still mapped begins, once the helper has ended.
    qint64 unmapped() const { return unmapped_.load(); }

    std::atomic<qint64> consumed{0};

  private:
    char* bytes_;
    qint64 size_;
    qint64 piece_;
    std::atomic<qint64> unmapped_{0};
};

} // namespace

bool sweepMapped(int fd, qint64 size, int recordLength,
                 const std::function<void(const char* bytes, qint64 size)>& consume) {
    void* mapped = os::mapForReading(fd, std::size_t(size));
    if (mapped == MAP_FAILED)
        return false;
    char* bytes = static_cast<char*>(mapped);
    const qint64 piece = pieceLength(recordLength);
    if (size <= PiecesAhead * piece) {
        consume(bytes, size);
        ::munmap(bytes, std::size_t(size));
        return true;
    }
    Helper helper(bytes, size, piece);
    std::thread thread;
    try {
        thread = std::thread([&helper] { helper.run(); });
    } catch (const std::system_error&) {
        // Without a helper the consumer maps the pieces in itself, as it reads them.
        consume(bytes, size);
        ::munmap(bytes, std::size_t(size));
        return true;
    }
    for (qint64 at = 0; at < size; at += piece) {
        const qint64 length = std::min(piece, size - at);
        consume(bytes + at, length);
        helper.consumed.store(at + length);
        helper.consumed.notify_one();
        helper.unmapBefore(at - PiecesBehind * piece);
    }
    thread.join();
    ::munmap(bytes + helper.unmapped(), std::size_t(size - helper.unmapped()));
    return true;
}

} // namespace vantrel
