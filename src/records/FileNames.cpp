#include "records/FileNames.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <atomic>
#include <optional>
#include <sys/stat.h>

namespace vantrel {

namespace {

std::atomic<quint64> listings{0};

QStringList workingFolderEntries(QDir::Filters kinds) {
    ++listings;
    QDir folder = QDir::current();
    folder.setFilter(kinds | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    folder.setSorting(QDir::Unsorted);
    QStringList names = folder.entryList();
    std::sort(names.begin(), names.end());
    return names;
}

// The name as the system takes it, when it names an entry of the working folder itself and
// reaches the system unchanged; nothing otherwise.
std::optional<QByteArray> plainEntryName(const QString& name) {
    if (name.isEmpty() || name.contains(u'/'))
        return std::nullopt;
    QByteArray encoded = QFile::encodeName(name);
    if (QFile::decodeName(encoded) != name)
        return std::nullopt;
    return encoded;
}

// Whether an entry of exactly that name is in the working folder, found without listing it.
bool entryExists(const QString& name) {
    const std::optional<QByteArray> entry = plainEntryName(name);
    struct stat status {};
    return entry && ::lstat(entry->constData(), &status) == 0;
}

// Whether exactly that name is a regular file, or a link to one, found without listing.
bool regularFileExists(const QString& name) {
    const std::optional<QByteArray> entry = plainEntryName(name);
    struct stat status {};
    return entry && ::stat(entry->constData(), &status) == 0 && S_ISREG(status.st_mode);
}

} // namespace

QString resolveName(const QString& name) {
    if (name.isEmpty() || name.contains(u'/') || entryExists(name))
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
    if (name.isEmpty() || name.contains(u'/'))
        return false;
    if (regularFileExists(name))
        return true;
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

QStringList workingFolderFiles(const QString& wildcard) {
    ++listings;
    QDir folder = QDir::current();
    folder.setNameFilters({wildcard});
    folder.setFilter(QDir::Files);
    folder.setSorting(QDir::Unsorted);
    return folder.entryList();
}

quint64 workingFolderListings() {
    return listings;
}

} // namespace vantrel
