#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <sys/types.h>
#include <vector>

namespace vantrel {

// Names in the working folder, which is the process's current directory. Names are matched
// without regard to letter case, whatever the file system does.

// The name of the existing entry of the working folder that equals `name` ignoring case: the
// exact name when it exists, else the first case-variant in sorted order; `name` itself when
// no entry matches. The folder is listed only when no entry has exactly that name.
QString resolveName(const QString& name);

// The choice resolveName makes among the entries of a folder, given in any order: `name` when it
// is one of them, else the least of its case-variants in code-unit order, else `name` itself.
QString chooseCaseVariant(const QStringList& entries, const QString& name);

// Whether a regular file of that name exists, in any mixture of case. The folder is listed only
// when no regular file has exactly that name.
bool fileExists(const QString& name);

// Whether the working folder holds an entry of that name, of any kind, in any mixture of case:
// what resolveName would find. The folder is listed only when no entry has exactly that name.
bool nameExists(const QString& name);

// The vehicle files: every regular file of the working folder whose name has no '.', sorted
// without regard to case.
QStringList vehicleFileNames();

// The files of the working folder (regular files and links to them, hidden ones left out) whose
// names match the wildcard `wildcard`, in no particular order.
QStringList workingFolderFiles(const QString& wildcard);

// What an entry of a folder is, its symbolic links followed unless said otherwise.
enum class EntryKind {
    File,       // a regular file
    Folder,     // a folder
    Pipe,       // a named pipe
    Socket,     // a socket
    Device,     // a device
    Link,       // a symbolic link, where links are not followed
    BrokenLink, // a symbolic link that leads nowhere, or round in a loop
};

// The kind of an entry with the file mode `mode` (st_mode).
EntryKind kindOfMode(mode_t mode);

// How a message names the kind: "a folder", "a named pipe", and so on.
QString entryKindText(EntryKind kind);

// The kind of the entry at `path`, following symbolic links when `followLinks` is set; nothing
// when there is no entry there (errno then tells why).
std::optional<EntryKind> entryKindAt(const QByteArray& path, bool followLinks);

// An entry of the working folder as the system names it.
struct FolderEntry {
    QByteArray bytes; // the name's bytes
    QString name;     // the name decoded
    bool nameIsText; // whether the bytes are text the name encodes back to, so that it can be named
    EntryKind kind;  // links followed
};

// Every entry of the working folder but "." and "..", hidden ones too, in no particular order.
std::vector<FolderEntry> workingFolderEntries();

// How many times the working folder has been listed since the program started, by any of the
// functions above; what tests and measurements read to see a command list it once at most.
quint64 workingFolderListings();

} // namespace vantrel
