#pragma once

#include "extras/EntryExtras.h"
#include "records/FillMark.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <array>
#include <optional>
#include <vector>

namespace vantrel {

// The columns of an export that hold what an entry carries beside its 102 bytes, after the
// record's own: Fill ("full", "partial" or "missed"), Note (the whole note) and Tags (the words
// joined by ';'). The JSON of an entry holds them too, and Attachments, the original names of
// its attached files.
inline constexpr std::size_t ExtrasColumnCount = 3;
const std::array<const char*, ExtrasColumnCount>& extrasColumnNames();

// The word a fill mark is written as, and the mark a word names, without regard to case; an
// empty word is the default, full.
QByteArrayView fillWord(FillMark fill);
std::optional<FillMark> fillNamed(QByteArrayView word);

// The tags as the Tags column holds them: joined by ';'.
QString tagsText(const QStringList& tags);

// The extras of entries by entry number, looked up a run of entries at a time: the entries that
// have none are left out, which they keep.
class ExtrasByEntry {
  public:
    ExtrasByEntry() = default;
    // `entries` sorted by entry number.
    explicit ExtrasByEntry(std::vector<EntryExtras> entries) : entries_(std::move(entries)) {}

    // The extras of entry `number`, or nullptr when it has none.
    const EntryExtras* find(qint64 number) const;
    // The extras of the entries `first` to `first + count - 1`, in order.
    std::pair<const EntryExtras*, const EntryExtras*> range(qint64 first, qint64 count) const;

  private:
    std::vector<EntryExtras> entries_;
};

} // namespace vantrel
