/*
 * Sorts file names into the kinds a records folder holds and uses that to list the working
 * folder's vehicle files and to recognise records and attachments folders. recordFileKind looks
 * only at the name: the named files first, then by whether there is a dot and by the ending.
 * isRecordsFolder builds on it, matching a vehicle file to its service log without regard to case,
 * and isAttachmentsFolder applies isRecordsFolder to the parent folder.
 */
#include "records/RecordFolder.h"

#include "records/ExtrasFileNames.h"
#include "records/FileNames.h"
#include "records/FolderLock.h"
#include "records/ServiceLog.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <algorithm>

namespace vantrel {

RecordFileKind recordFileKind(const QString& fileName) {
    // The lock and companion database names are tested before the dot and ending rules, so a name
    // such as ".vantrel.lock" is never sorted by its ending.
    if (fileName.compare(FolderLock::fileName(), Qt::CaseInsensitive) == 0)
        return RecordFileKind::Lock;
    if (fileName.compare(extrasDatabaseName(), Qt::CaseInsensitive) == 0 ||
        fileName.compare(extrasJournalName(), Qt::CaseInsensitive) == 0)
        return RecordFileKind::Extras;
    // Every name without a dot is a vehicle, so the ending tests below only ever see dotted names.
    if (!fileName.contains(u'.'))
        return RecordFileKind::Vehicle;
    if (fileName.endsWith(QLatin1String(".DAT"), Qt::CaseInsensitive))
        return RecordFileKind::ServiceLog;
    // A hidden name such as ".VAN.saving" is scratch, and so is "VAN.TMP" in any case; ".saving"
    // without a leading dot falls through to None.
    if (fileName.endsWith(QLatin1String(".TMP"), Qt::CaseInsensitive) ||
        (fileName.startsWith(u'.') &&
         fileName.endsWith(QLatin1String(".saving"), Qt::CaseInsensitive)))
        return RecordFileKind::Scratch;
    return RecordFileKind::None;
}

QStringList workingFolderVehicles() {
    QStringList names = workingFolderFiles(QStringLiteral("*"));
    names.removeIf(
        [](const QString& name) { return recordFileKind(name) != RecordFileKind::Vehicle; });
    return names;
}

bool isRecordsFolder(const QString& folder) {
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    // An empty canonical path means the folder does not exist, which rules it out before any
    // listing.
    if (canonical.isEmpty())
        return false;
    // Canonical paths resolve links and relative forms, so "." or a link to the working folder
    // matches here.
    if (canonical == QDir::current().canonicalPath())
        return true;
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    // Case-folded names let the lookups below match "van.dat" against "VAN.DAT".
    QSet<QString> folded;
    for (const QString& name : names)
        folded.insert(name.toCaseFolded());
    if (folded.contains(FolderLock::fileName().toCaseFolded()) ||
        folded.contains(extrasDatabaseName().toCaseFolded()))
        return true;
    // A vehicle "VAN" counts only when "VAN.DAT", in any case, is in the same listing.
    return std::any_of(names.begin(), names.end(), [&folded](const QString& name) {
        return recordFileKind(name) == RecordFileKind::Vehicle &&
               folded.contains(serviceFileName(name).toCaseFolded());
    });
}

bool isAttachmentsFolder(const QString& folder) {
    const QFileInfo place(folder);
    // absolutePath() is the folder that holds `folder`, so an "Attachments" folder counts only
    // inside a records folder.
    return place.fileName().compare(attachmentsFolderName(), Qt::CaseInsensitive) == 0 &&
           isRecordsFolder(place.absolutePath());
}

} // namespace vantrel
