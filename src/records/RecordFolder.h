#pragma once

#include <QString>
#include <QStringList>

namespace vantrel {

// What a file is to a records folder, told by its name alone and without regard to letter case,
// as the program tells its files apart.
enum class RecordFileKind {
    None,       // none of the program's: an export, a note
    Vehicle,    // a name without '.'
    ServiceLog, // "<name>.DAT"
    Scratch,    // "<name>.TMP", or hidden and ending in ".saving"
    Lock,       // ".vantrel.lock"
    Extras,     // the companion database, "Vantrel Extras.db", or its journal
};

RecordFileKind recordFileKind(const QString& fileName);

// The vehicle files of the working folder: its regular files (and links to them) whose kind is
// Vehicle, in no particular order.
QStringList workingFolderVehicles();

// Whether the folder at `folder` is a records folder the program can recognise: the working
// folder, a folder holding the lock file or the companion database, or one holding a vehicle
// file beside its service log.
bool isRecordsFolder(const QString& folder);

// Whether the folder at `folder` is the folder of attached files of a records folder: named
// "Attachments", without regard to letter case, inside one.
bool isAttachmentsFolder(const QString& folder);

} // namespace vantrel
