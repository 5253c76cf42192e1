#include "toolkit/NameOrder.h"

#include <QCollator>

#include <algorithm>
#include <utility>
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

// Moves each name to its place in the sorted keys, in the list itself: the name in `row` of
// `keyed[i]` goes to row i. Each cycle of places is followed once; a place done is marked -1.
template <typename Key> void putInOrder(QStringList& names, std::vector<Key>& keyed) {
    for (qsizetype start = 0; start < names.size(); ++start) {
        if (keyed[std::size_t(start)].row < 0)
            continue;
        QString first = std::move(names[start]);
        qsizetype place = start;
        for (;;) {
            const qsizetype from = std::exchange(keyed[std::size_t(place)].row, -1);
            if (from == start) {
                names[place] = std::move(first);
                break;
            }
            names[place] = std::move(names[from]);
            place = from;
        }
    }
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
        keyed.push_back(keyOf(std::as_const(names)[row], row));
    std::sort(keyed.begin(), keyed.end(),
              [&listed = std::as_const(names)](const Keyed& a, const Keyed& b) {
                  if (a.high != b.high)
                      return a.high < b.high;
                  if (a.low != b.low)
                      return a.low < b.low;
                  return restBefore(listed[a.row], listed[b.row]);
              });
    putInOrder(names, keyed);
    const auto before = [](const QString& a, const QString& b) {
        const int order = a.compare(b, Qt::CaseInsensitive);
        return order != 0 ? order < 0 : a < b;
    };
    if (!allAscii && !std::is_sorted(names.begin(), names.end(), before))
        std::sort(names.begin(), names.end(), before);
    return names;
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
        qsizetype row;
    };
    std::vector<Collated> collated;
    collated.reserve(std::size_t(names.size()));
    for (qsizetype row = 0; row < names.size(); ++row)
        collated.push_back({collator.sortKey(std::as_const(names)[row]), row});
    std::sort(collated.begin(), collated.end(),
              [&listed = std::as_const(names)](const Collated& a, const Collated& b) {
                  const int order = a.key.compare(b.key);
                  return order != 0 ? order < 0 : listed[a.row] < listed[b.row];
              });
    putInOrder(names, collated);
    return names;
}

} // namespace vantrel
