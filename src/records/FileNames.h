#pragma once

#include <QString>
#include <QStringList>

namespace vantrel {

// Names in the working folder, which is the process's current directory. Names are matched
// without regard to letter case, whatever the file system does.

// The name of the existing entry of the working folder that equals `name` ignoring case: the
// exact name when it exists, else the first case-variant in sorted order; `name` itself when
// no entry matches.
QString resolveName(const QString& name);

// The choice resolveName makes among the entries of a folder, given in any order: `name` when it
// is one of them, else the least of its case-variants in code-unit order, else `name` itself.
QString chooseCaseVariant(const QStringList& entries, const QString& name);

// Whether a regular file of that name exists, in any mixture of case.
bool fileExists(const QString& name);

// The vehicle files: every regular file of the working folder whose name has no '.', sorted
// without regard to case.
QStringList vehicleFileNames();

} // namespace vantrel
