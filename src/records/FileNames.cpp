#include "records/FileNames.h"

#include <QDir>

#include <algorithm>

namespace vantrel {

namespace {

QStringList workingFolderEntries(QDir::Filters kinds) {
    QDir folder = QDir::current();
    folder.setFilter(kinds | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    folder.setSorting(QDir::Unsorted);
    QStringList names = folder.entryList();
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

QString resolveName(const QString& name) {
    if (name.isEmpty())
        return name;
    return chooseCaseVariant(workingFolderEntries(QDir::AllEntries), name);
}

QString chooseCaseVariant(const QStringList& entries, const QString& name) {
    const QString* found = nullptr;
    for (const QString& entry : entries) {
        if (entry == name)
            return entry;
        if (entry.compare(name, Qt::CaseInsensitive) == 0 && (found == nullptr || entry < *found))
            found = &entry;
    }
    return found == nullptr ? name : *found;
}

bool fileExists(const QString& name) {
    const QStringList files = workingFolderEntries(QDir::Files);
    return std::any_of(files.begin(), files.end(), [&](const QString& entry) {
        return entry.compare(name, Qt::CaseInsensitive) == 0;
    });
}

QStringList vehicleFileNames() {
    QStringList names;
    for (const QString& entry : workingFolderEntries(QDir::Files)) {
        if (!entry.contains(u'.'))
            names.append(entry);
    }
    std::stable_sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    return names;
}

} // namespace vantrel
