#pragma once

#include "records/ExtrasFileNames.h"
#include "records/RecordFiles.h"

#include <QString>
#include <QtGlobal>

namespace vantrel::extras {

// The files of the folder "Attachments" (attachmentsFolderName) inside a records folder. Each file
// attached to an entry or a vehicle is kept there once, under a name made from its content: the
// SHA-256 of its bytes in 64 small hexadecimal digits, then "." and the original name's extension
// in small letters when it has one of 1 to 10 letters and digits ("3a7b…c1.pdf"). Nothing is ever
// read or written through a symbolic link there: the folder itself must be a real folder, and a
// stored file a regular file, not a link.

// The extension kept for an original file name: its suffix in small letters, or empty.
QString storedExtension(const QString& originalName);

// The stored file's name for a content hash and an extension; empty when either is not of the
// form above (a name taken from the database is checked before it makes a path).
QString storedFileName(const QString& sha256, const QString& extension);

// What storeContent made of a file.
struct StoredContent {
    QString sha256;
    QString extension;
    qint64 size = 0;
    QString fileName() const { return storedFileName(sha256, extension); }
};

// Copies the file at `source` into `attachments` under its content name: through a hidden scratch
// file there, flushed to disk and renamed into place, then the folder flushed. A file of that name
// already there (the same content) is kept as it is. Makes the folder when it is missing; refuses
// one that is a link or no folder. `shownName` names the file in messages.
FileStatus storeContent(const QString& attachments, const QString& source, const QString& shownName,
                        StoredContent& stored);

// The path of the stored file `fileName` in `attachments`, for reading or opening; refused when
// the name is not a stored file's, when the folder or the file is a link, or is missing.
FileStatus storedFilePath(const QString& attachments, const QString& fileName,
                          const QString& shownName, QString& path);

// Removes the stored file `fileName` (a link of that name is removed, never followed); a missing
// file is no failure.
FileStatus removeStoredFile(const QString& attachments, const QString& fileName);

} // namespace vantrel::extras
