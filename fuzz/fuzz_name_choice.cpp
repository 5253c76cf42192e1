// The choice of a file name among the entries of a folder, compared with the choice made another
// way: the exact name if present, else the first case-variant of the sorted listing.

#include "FuzzCheck.h"

#include "records/FileNames.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstddef>
#include <cstdint>

using namespace vantrel;

namespace {

QString choiceInSortedListing(QStringList entries, const QString& name) {
    if (entries.contains(name))
        return name;
    std::sort(entries.begin(), entries.end());
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    }
    return name;
}

} // namespace

// The input is the name, then the entries, one a line.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QStringList entries = text.split(u'\n');
    const QString name = entries.takeFirst();

    const QString chosen = chooseCaseVariant(entries, name);
    FUZZ_CHECK(chosen == choiceInSortedListing(entries, name));
    FUZZ_CHECK(chosen == name ||
               (entries.contains(chosen) && chosen.compare(name, Qt::CaseInsensitive) == 0));
    std::reverse(entries.begin(), entries.end());
    FUZZ_CHECK(chooseCaseVariant(entries, name) == chosen);
    return 0;
}
