/*
 * Keeps fixed-size records back to back in a list of blocks. Each block is reserved for
 * BlockEntries records, so appends copy only the new record.
 */
#include "interchange/EntryList.h"

#include "records/ServiceRecord.h"

#include <cstring>

namespace vantrel {

void EntryList::append(const char* record) {
    // A new block starts when the count is a multiple of BlockEntries. For example, entry 10240
    // opens block 1.
    if (count_ % BlockEntries == 0) {
        blocks_.emplace_back();
        blocks_.back().reserve(BlockEntries * ServiceRecordLength);
    }
    blocks_.back().append(record, ServiceRecordLength);
    ++count_;
}

const char* EntryList::record(qint64 index) const {
    return blocks_[std::size_t(index / BlockEntries)].constData() +
           (index % BlockEntries) * ServiceRecordLength;
}

void EntryList::keepOnly(const std::vector<bool>& keep) {
    qint64 kept = 0;
    for (qint64 i = 0; i < count_; ++i) {
        if (!keep[std::size_t(i)])
            continue;
        // Compaction is done in place: kept never exceeds i, so a write never overtakes a record
        // not yet read.
        if (kept != i)
            std::memcpy(blocks_[std::size_t(kept / BlockEntries)].data() +
                            (kept % BlockEntries) * ServiceRecordLength,
                        record(i), ServiceRecordLength);
        ++kept;
    }
    count_ = kept;
    // For example, keeping 10241 entries leaves two blocks, and the last is cut to one record.
    blocks_.resize(std::size_t((kept + BlockEntries - 1) / BlockEntries));
    if (!blocks_.empty())
        blocks_.back().truncate((kept - qint64(blocks_.size() - 1) * BlockEntries) *
                                ServiceRecordLength);
}

void EntryList::clear() {
    blocks_.clear();
    count_ = 0;
}

} // namespace vantrel
