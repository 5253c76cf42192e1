#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <vector>

namespace vantrel {

// Entries of 102 bytes, as an import gathers them, kept in blocks of about a megabyte: the memory
// they take grows with them, without the spare room and the copies of one growing array.
class EntryList {
  public:
    // Entries a block holds.
    static constexpr qsizetype BlockEntries = 10240;

    // Adds the 102 bytes at `record`.
    void append(const char* record);
    qint64 count() const { return count_; }
    // The 102 bytes of the entry `index` (from 0).
    const char* record(qint64 index) const;
    // The entries in order, a block at a time.
    const std::vector<QByteArray>& blocks() const { return blocks_; }
    // Keeps the entries whose `keep` is true, in their order, and drops the others.
    void keepOnly(const std::vector<bool>& keep);
    void clear();

    bool operator==(const EntryList&) const = default;

  private:
    std::vector<QByteArray> blocks_;
    qint64 count_ = 0;
};

} // namespace vantrel
