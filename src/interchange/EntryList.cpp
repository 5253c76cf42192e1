#include "interchange/EntryList.h"

#include "records/ServiceRecord.h"

namespace vantrel {

void EntryList::append(const char* record) {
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

void EntryList::clear() {
    blocks_.clear();
    count_ = 0;
}

} // namespace vantrel
