#pragma once

#include "records/RecordFiles.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QStringList>

namespace vantrel::extras {

// What the companion database of a records folder keeps, read for a copy of it elsewhere (the
// export of the whole folder), without the folder lock and without changing anything.

// The database of the records folder `folder` as the bytes of a database file, copied by SQLite's
// backup as of one moment, the source opened read-only. Empty when the folder has none. Refused,
// naming the file and why, when it cannot be read.
FileStatus extrasDatabaseImage(const QString& folder, QByteArray& image);

// The stored files of the folder Attachments of `folder`: its regular files, the hidden scratch
// files of a copy under way left out. None when there is no such folder; refused when it is a link
// or no folder.
FileStatus attachmentFileNames(const QString& folder, QStringList& names);

// Writes the stored file `name` of the folder Attachments of `folder` to `out`, a block at a time;
// the file is opened without following a link and must be a regular file.
FileStatus copyAttachmentFile(const QString& folder, const QString& name, QIODevice& out);

} // namespace vantrel::extras
