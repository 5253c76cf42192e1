#include "records/FileNames.h"

#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>

namespace vantrel {

namespace {

std::atomic<quint64> listings{0};

// Which entries of the working folder a listing gives.
enum class Entries {
    All,        // every entry
    NotFolders, // every entry but folders and links to folders
    Files, // regular files and links to existing ones that aren't folders, hidden ones left out
};

bool isDotOrDotDot(const char* name) {
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

// Whether the entry is of the kinds asked for; its type is looked up only where the folder's
// record of it does not tell.
bool isOfKinds(int folder, const dirent& entry, Entries kinds) {
    if (kinds == Entries::All)
        return true;
    if (kinds == Entries::Files && entry.d_name[0] == '.')
        return false;
    unsigned char type = entry.d_type;
    struct stat status {};
    if (type == DT_UNKNOWN) {
        if (::fstatat(folder, entry.d_name, &status, AT_SYMLINK_NOFOLLOW) != 0)
            return false;
        type = S_ISLNK(status.st_mode)   ? DT_LNK
               : S_ISDIR(status.st_mode) ? DT_DIR
               : S_ISREG(status.st_mode) ? DT_REG
                                         : DT_FIFO;
    }
    if (type == DT_DIR)
        return false;
    if (type != DT_LNK)
        return kinds == Entries::NotFolders || type == DT_REG;
    const bool resolves = ::fstatat(folder, entry.d_name, &status, 0) == 0;
    if (kinds == Entries::NotFolders)
        return !resolves || !S_ISDIR(status.st_mode);
    return resolves && !S_ISDIR(status.st_mode);
}

// The name as QFile::decodeName makes it. On Linux that is UTF-8, which QString::fromUtf8 decodes
// at twice the speed of QString::fromLocal8Bit, which looks up the system's encoding each time.
QString decodedName(const char* name) {
#ifdef Q_OS_LINUX
    return QString::fromUtf8(name, qsizetype(std::strlen(name)));
#else
    return QFile::decodeName(name);
#endif
}

// The names of the entries of the working folder of the kinds asked for that match `wildcard`
// (ignoring case), in no particular order. Read straight from the folder: for a folder of
// thousands of files this is many times faster and smaller than going through QDir.
QStringList listWorkingFolder(Entries kinds, const QString& wildcard = QStringLiteral("*")) {
    ++listings;
    QStringList names;
    DIR* folder = ::opendir(".");
    if (folder == nullptr)
        return names;
    const std::optional<QRegularExpression> pattern =
        wildcard == u"*" ? std::nullopt
                         : std::optional(QRegularExpression(
                               QRegularExpression::wildcardToRegularExpression(wildcard),
                               QRegularExpression::CaseInsensitiveOption));
    while (const dirent* entry = ::readdir(folder)) {
        if (isDotOrDotDot(entry->d_name) || !isOfKinds(::dirfd(folder), *entry, kinds))
            continue;
        QString name = decodedName(entry->d_name);
        if (!pattern || pattern->match(name).hasMatch())
            names.append(std::move(name));
    }
    ::closedir(folder);
    return names;
}

QStringList sortedEntries(Entries kinds) {
    QStringList names = listWorkingFolder(kinds);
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

// The kind of the entry `name` of the open folder `folder`, its links followed.
EntryKind kindInFolder(int folder, const char* name) {
    struct stat status {};
    if (::fstatat(folder, name, &status, 0) == 0)
        return kindOfMode(status.st_mode);
    return EntryKind::BrokenLink;
}

} // namespace

EntryKind kindOfMode(mode_t mode) {
    if (S_ISREG(mode))
        return EntryKind::File;
    if (S_ISDIR(mode))
        return EntryKind::Folder;
    if (S_ISFIFO(mode))
        return EntryKind::Pipe;
    if (S_ISSOCK(mode))
        return EntryKind::Socket;
    if (S_ISLNK(mode))
        return EntryKind::Link;
    return EntryKind::Device;
}

QString entryKindText(EntryKind kind) {
    switch (kind) {
    case EntryKind::File:
        return QStringLiteral("a file");
    case EntryKind::Folder:
        return QStringLiteral("a folder");
    case EntryKind::Pipe:
        return QStringLiteral("a named pipe");
    case EntryKind::Socket:
        return QStringLiteral("a socket");
    case EntryKind::Device:
        return QStringLiteral("a device");
    case EntryKind::Link:
        return QStringLiteral("a symbolic link");
    case EntryKind::BrokenLink:
        break;
    }
    return QStringLiteral("a symbolic link that leads nowhere");
}

std::optional<EntryKind> entryKindAt(const QByteArray& path, bool followLinks) {
    struct stat status {};
    if ((followLinks ? ::stat(path.constData(), &status) : ::lstat(path.constData(), &status)) == 0)
        return kindOfMode(status.st_mode);
    if (followLinks && (errno == ENOENT || errno == ELOOP) &&
        ::lstat(path.constData(), &status) == 0)
        return EntryKind::BrokenLink;
    return std::nullopt;
}

std::vector<FolderEntry> workingFolderEntries() {
    ++listings;
    std::vector<FolderEntry> entries;
    DIR* folder = ::opendir(".");
    if (folder == nullptr)
        return entries;
    while (const dirent* entry = ::readdir(folder)) {
        if (isDotOrDotDot(entry->d_name))
            continue;
        QByteArray bytes(entry->d_name);
        QString name = QFile::decodeName(bytes);
        const bool nameIsText = QFile::encodeName(name) == bytes;
        entries.push_back({std::move(bytes), std::move(name), nameIsText,
                           kindInFolder(::dirfd(folder), entry->d_name)});
    }
    ::closedir(folder);
    return entries;
}

QString resolveName(const QString& name) {
    if (name.isEmpty() || name.contains(u'/') || entryExists(name))
        return name;
    return chooseCaseVariant(listWorkingFolder(Entries::All), name);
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
    const QStringList files = listWorkingFolder(Entries::NotFolders);
    return std::any_of(files.begin(), files.end(), [&](const QString& entry) {
        return entry.compare(name, Qt::CaseInsensitive) == 0;
    });
}

bool nameExists(const QString& name) {
    if (name.isEmpty() || name.contains(u'/'))
        return false;
    if (entryExists(name))
        return true;
    const QStringList entries = listWorkingFolder(Entries::All);
    return std::any_of(entries.begin(), entries.end(), [&](const QString& entry) {
        return entry.compare(name, Qt::CaseInsensitive) == 0;
    });
}

QStringList vehicleFileNames() {
    QStringList names;
    for (const QString& entry : sortedEntries(Entries::NotFolders)) {
        if (!entry.contains(u'.'))
            names.append(entry);
    }
    std::stable_sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    return names;
}

QStringList workingFolderFiles(const QString& wildcard) {
    return listWorkingFolder(Entries::Files, wildcard);
}

quint64 workingFolderListings() {
    return listings;
}

} // namespace vantrel
