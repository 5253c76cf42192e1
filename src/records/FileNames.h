#pragma once

#include <QString>
#include <QStringList>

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

// The vehicle files: every regular file of the working folder whose name has no '.', sorted
// without regard to case.
QStringList vehicleFileNames();

// The files of the working folder (regular files and links to them, hidden ones left out) whose
// names match the wildcard `wildcard`, in no particular order.
QStringList workingFolderFiles(const QString& wildcard);

// How many times the working folder has been listed since the program started, by any of the
// functions above; what tests and measurements read to see a command list it once at most.
quint64 workingFolderListings();

} // namespace vantrel
