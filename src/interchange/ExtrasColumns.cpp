/*
 * Maps fill marks to their words and back, joins tags, and looks up entry extras by entry number.
 * The lookup binary-searches a vector that must already be sorted by number.
 */
#include "interchange/ExtrasColumns.h"

#include <algorithm>

namespace vantrel {

namespace {

constexpr std::array<const char*, 3> FillWords{"full", "partial", "missed"};

} // namespace

const std::array<const char*, ExtrasColumnCount>& extrasColumnNames() {
    static constexpr std::array<const char*, ExtrasColumnCount> Names{"Fill", "Note", "Tags"};
    return Names;
}

QByteArrayView fillWord(FillMark fill) {
    // The word's index is the mark's value. at() throws std::out_of_range for a mark beyond the
    // three words.
    return QByteArrayView(FillWords.at(static_cast<std::size_t>(fill)));
}

std::optional<FillMark> fillNamed(QByteArrayView word) {
    const QByteArrayView trimmed = word.trimmed();
    if (trimmed.isEmpty())
        return FillMark::Full;
    for (std::size_t i = 0; i < FillWords.size(); ++i) {
        // A matching word at index i gives FillMark i, the inverse of fillWord.
        if (trimmed.compare(QByteArrayView(FillWords[i]), Qt::CaseInsensitive) == 0)
            return static_cast<FillMark>(i);
    }
    return std::nullopt;
}

QString tagsText(const QStringList& tags) {
    return tags.join(u';');
}

const EntryExtras* ExtrasByEntry::find(qint64 number) const {
    const auto [first, last] = range(number, 1);
    return first == last ? nullptr : first;
}

std::pair<const EntryExtras*, const EntryExtras*> ExtrasByEntry::range(qint64 first,
                                                                       qint64 count) const {
    const auto byNumber = [](const EntryExtras& extras, qint64 number) {
        return extras.number < number;
    };
    // The range is half-open. It covers extras numbered first up to, but not including, first +
    // count. find uses a range of one entry and returns nullptr when that range is empty.
    const auto begin = std::lower_bound(entries_.begin(), entries_.end(), first, byNumber);
    const auto end = std::lower_bound(begin, entries_.end(), first + count, byNumber);
    return {entries_.data() + (begin - entries_.begin()),
            entries_.data() + (end - entries_.begin())};
}

} // namespace vantrel
