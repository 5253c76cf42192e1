#include "toolkit/NameOrder.h"

#include <QCollator>

#include <algorithm>
#include <vector>

namespace vantrel {

namespace {

// How many characters of a name its sort key holds.
constexpr qsizetype KeyLength = 16;

// The character as the quick sort sees it: an ASCII letter made small, any other ASCII character
// as it is and every other character as the largest byte.
unsigned char lowered(QChar c) {
    const char16_t code = c.unicode();
    if (code >= 0x80)
        return 0xFF;
    return static_cast<unsigned char>(code >= u'A' && code <= u'Z' ? code + (u'a' - u'A') : code);
}

// A name's first KeyLength characters made small, one byte each, the first in the highest byte
// of `high`; the places past its end are 0, which no file name holds.
struct Keyed {
    quint64 high = 0;
    quint64 low = 0;
    qsizetype row = 0;
};

Keyed keyOf(const QString& name, qsizetype row) {
    Keyed keyed{0, 0, row};
    const qsizetype length = std::min(name.size(), KeyLength);
    for (qsizetype i = 0; i < length; ++i) {
        quint64& half = i < 8 ? keyed.high : keyed.low;
        half |= quint64(lowered(name[i])) << (8 * (7 - i % 8));
    }
    return keyed;
}

// The order of the characters made small past the key, then of the code units.
bool restBefore(const QString& a, const QString& b) {
    const qsizetype common = std::min(a.size(), b.size());
    for (qsizetype i = KeyLength; i < common; ++i) {
        if (const unsigned char x = lowered(a[i]), y = lowered(b[i]); x != y)
            return x < y;
    }
    if (a.size() != b.size())
        return a.size() < b.size();
    return a < b;
}

} // namespace

// The names are first sorted by their characters made small, which is the order asked for when
// every name is in ASCII. Otherwise the order is then checked pair by pair, and only when a pair
// is out of order are the names sorted by the comparison itself. Each name's key is two numbers,
// so that most comparisons of thousands of names look at no text.
QStringList sortedIgnoringCase(QStringList names) {
    const bool allAscii = std::all_of(names.cbegin(), names.cend(), [](const QString& name) {
        return std::all_of(name.cbegin(), name.cend(), [](QChar c) { return c.unicode() < 0x80; });
    });
    std::vector<Keyed> keyed;
    keyed.reserve(std::size_t(names.size()));
    for (qsizetype row = 0; row < names.size(); ++row)
        keyed.push_back(keyOf(names[row], row));
    std::sort(keyed.begin(), keyed.end(), [&names](const Keyed& a, const Keyed& b) {
        if (a.high != b.high)
            return a.high < b.high;
        if (a.low != b.low)
            return a.low < b.low;
        return restBefore(names[a.row], names[b.row]);
    });
    QStringList sorted;
    sorted.reserve(names.size());
    for (const Keyed& each : keyed)
        sorted.append(std::move(names[each.row]));
    const auto before = [](const QString& a, const QString& b) {
        const int order = a.compare(b, Qt::CaseInsensitive);
        return order != 0 ? order < 0 : a < b;
    };
    if (!allAscii && !std::is_sorted(sorted.begin(), sorted.end(), before))
        std::sort(sorted.begin(), sorted.end(), before);
    return sorted;
}

// Each name's collation key is made once, so that a folder of thousands of files sorts in a few
// milliseconds.
QStringList sortedForPeople(QStringList names) {
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    if (collator.locale().language() == QLocale::C)
        return sortedIgnoringCase(std::move(names));
    struct Collated {
        QCollatorSortKey key;
        const QString* name;
    };
    std::vector<Collated> collated;
    collated.reserve(std::size_t(names.size()));
    for (const QString& name : std::as_const(names))
        collated.push_back({collator.sortKey(name), &name});
    std::sort(collated.begin(), collated.end(), [](const Collated& a, const Collated& b) {
        const int order = a.key.compare(b.key);
        return order != 0 ? order < 0 : *a.name < *b.name;
    });
    QStringList sorted;
    sorted.reserve(names.size());
    for (const Collated& each : collated)
        sorted.append(*each.name);
    return sorted;
}

} // namespace vantrel
