#include "toolkit/NameOrder.h"

#include <QCollator>

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace vantrel {

namespace {

// A weight from 1 to 255 for each ASCII character, by which names are sorted quickly; every
// other character weighs 255. No character weighs 0, the weight of the places past a name's end.
using Weights = std::array<unsigned char, 128>;

unsigned char weightOf(const Weights& weights, QChar c) {
    return c.unicode() < weights.size() ? weights[c.unicode()] : 0xFF;
}

// The weights of QString::compare ignoring case: an ASCII letter weighs as its small letter, any
// other ASCII character as its code.
Weights foldedWeights() {
    Weights weights{};
    for (char16_t c = 1; c < weights.size(); ++c)
        weights[c] = static_cast<unsigned char>(c >= u'A' && c <= u'Z' ? c + (u'a' - u'A') : c);
    return weights;
}

// Whether every character of every name is from `first` to `last`.
bool allWithin(const QStringList& names, char16_t first, char16_t last) {
    return std::all_of(names.cbegin(), names.cend(), [=](const QString& name) {
        return std::all_of(name.cbegin(), name.cend(),
                           [=](QChar c) { return c.unicode() >= first && c.unicode() <= last; });
    });
}

// The weights the collator gives the printable ASCII characters one by one: their ranks in its
// order, characters it holds alike weighing alike. The rest weigh 255.
Weights collatedWeights(const QCollator& collator) {
    std::vector<QString> characters;
    for (char16_t c = 0x20; c < 0x7F; ++c)
        characters.emplace_back(QChar(c));
    std::sort(characters.begin(), characters.end(), collator);
    Weights weights;
    weights.fill(0xFF);
    unsigned char rank = 1;
    for (std::size_t i = 0; i < characters.size(); ++i) {
        if (i > 0 && collator.compare(characters[i - 1], characters[i]) != 0)
            ++rank;
        weights[characters[i][0].unicode()] = rank;
    }
    return weights;
}

// How many characters of a name its sort key holds.
constexpr qsizetype KeyLength = 16;

// A name's first KeyLength weights, one byte each, the first in the highest byte of `high`.
struct Keyed {
    quint64 high = 0;
    quint64 low = 0;
    qsizetype row = 0;
};

Keyed keyOf(const Weights& weights, const QString& name, qsizetype row) {
    Keyed keyed{0, 0, row};
    const qsizetype length = std::min(name.size(), KeyLength);
    for (qsizetype i = 0; i < length; ++i) {
        quint64& half = i < 8 ? keyed.high : keyed.low;
        half |= quint64(weightOf(weights, name[i])) << (8 * (7 - i % 8));
    }
    return keyed;
}

// The order of the weights past the key, then of the code units.
bool restBefore(const Weights& weights, const QString& a, const QString& b) {
    const qsizetype common = std::min(a.size(), b.size());
    for (qsizetype i = KeyLength; i < common; ++i) {
        if (const unsigned char x = weightOf(weights, a[i]), y = weightOf(weights, b[i]); x != y)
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

// Sorts the names by their characters' weights, names of the same weights in code-unit order.
// Each name's key is two numbers, so that most comparisons of thousands of names look at no text.
void sortByWeights(QStringList& names, const Weights& weights) {
    std::vector<Keyed> keyed;
    keyed.reserve(std::size_t(names.size()));
    for (qsizetype row = 0; row < names.size(); ++row)
        keyed.push_back(keyOf(weights, std::as_const(names)[row], row));
    std::sort(keyed.begin(), keyed.end(),
              [&weights, &listed = std::as_const(names)](const Keyed& a, const Keyed& b) {
                  if (a.high != b.high)
                      return a.high < b.high;
                  if (a.low != b.low)
                      return a.low < b.low;
                  return restBefore(weights, listed[a.row], listed[b.row]);
              });
    putInOrder(names, keyed);
}

// Sorts the names by the collator, names it holds alike in code-unit order, making each name's
// collation key once.
void sortByCollationKeys(QStringList& names, const QCollator& collator) {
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
}

} // namespace

// The names are first sorted by weights, which is the order asked for when every name is in
// ASCII. Otherwise the order is then checked pair by pair, and only when a pair is out of order
// are the names sorted by the comparison itself.
QStringList sortedIgnoringCase(QStringList names) {
    static const Weights folded = foldedWeights();
    sortByWeights(names, folded);
    const auto before = [](const QString& a, const QString& b) {
        const int order = a.compare(b, Qt::CaseInsensitive);
        return order != 0 ? order < 0 : a < b;
    };
    if (!allWithin(names, 0, 0x7F) && !std::is_sorted(names.begin(), names.end(), before))
        std::sort(names.begin(), names.end(), before);
    return names;
}

// Names all of printable ASCII are first sorted by the weights the collator gives their
// characters one by one, and the order is checked pair by pair with the collator itself: it is
// the collator's order whenever the language puts no two characters together (as "ch" in Czech
// or "aa" in Danish). Only when a pair is out of order, or a name holds another character, is
// each name's collation key made, once.
QStringList sortedForPeople(QStringList names) {
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    if (collator.locale().language() == QLocale::C)
        return sortedIgnoringCase(std::move(names));
    if (allWithin(names, 0x20, 0x7E)) {
        sortByWeights(names, collatedWeights(collator));
        const auto before = [&collator](const QString& a, const QString& b) {
            const int order = collator.compare(a, b);
            return order != 0 ? order < 0 : a < b;
        };
        if (std::is_sorted(names.begin(), names.end(), before))
            return names;
    }
    sortByCollationKeys(names, collator);
    return names;
}

} // namespace vantrel
