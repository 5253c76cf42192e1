#pragma once

#include "extras/EntryExtras.h"
#include "records/FillMark.h"
#include "records/RecordFiles.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace vantrel {

// The changes the service history makes to the extras of one entry of the log of `vehicle` (at
// `logPath`) in the records folder `folder`, each under the folder lock the caller holds: the
// companion database is opened for writing, the extras are settled on the log as it is now, and
// the change is keyed by the fingerprint of the entry's 102 bytes as they are on disk. A
// database that cannot be changed (damaged, or written by a newer version) is left as it was and
// the change fails with the reason.

struct EntryEdit {
    FillMark fill = FillMark::Full;
    QString note;
    QStringList tags;
};

// Stores the entry's mark, note and tags.
FileStatus saveEntryExtras(const QString& folder, const QString& vehicle, const QString& logPath,
                           qint64 entry, const EntryEdit& edit);

// Attaches a copy of the file at `source` to the entry under its file name.
FileStatus attachReceipt(const QString& folder, const QString& vehicle, const QString& logPath,
                         qint64 entry, const QString& source);

// Removes the attachment `attachment` of an entry of the vehicle.
FileStatus removeReceipt(const QString& folder, const QString& vehicle, const QString& logPath,
                         qint64 attachment);

// The path of the stored file of `attachment`, to open it; refused through a link.
FileStatus receiptPath(const QString& folder, const Attachment& attachment, QString& path);

// The tags typed as words separated by ';'.
QStringList tagsOfText(const QString& text);

} // namespace vantrel
