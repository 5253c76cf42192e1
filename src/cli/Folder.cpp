/*
 * Lists the working folder once and sorts its entries into regular files, vehicle files (files
 * whose names hold no dot) and entries no command reads. Case-folded indexes let find and
 * findVehicle turn a typed name into a spelling on disk. The open and read functions refuse
 * anything but a regular file. They check the entry's kind before opening and again on the open
 * descriptor, then hand the descriptor to a QFile that closes it.
 */
#include "cli/Folder.h"

#include "records/FileNames.h"
#include "records/RecordFiles.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vantrel::cli {

FolderNames::FolderNames() {
    for (FolderEntry& entry : workingFolderEntries()) {
        if (!entry.nameIsText) {
            // An entry whose name is not text is kept only here and is left out of every index, so
            // find never returns it.
            unusable_.push_back(std::move(entry));
            continue;
        }
        // Every text-named entry is indexed whatever its kind, so find can return a folder or a
        // pipe; openToRead refuses those later.
        byFolded_[entry.name.toCaseFolded()].append(entry.name);
        if (entry.kind == EntryKind::File)
            files_.append(entry.name);
        else
            unusable_.push_back(std::move(entry));
    }
    std::sort(files_.begin(), files_.end());
    std::sort(unusable_.begin(), unusable_.end(),
              [](const FolderEntry& a, const FolderEntry& b) { return a.bytes < b.bytes; });
    for (const QString& name : std::as_const(files_)) {
        if (!name.contains(u'.')) {
            vehicles_.append(name);
            vehiclesByFolded_[name.toCaseFolded()].append(name);
        }
    }
    // The sort is stable, so names that are equal without case keep the case-sensitive order of
    // files_: Van stays before van because V comes before v.
    std::stable_sort(vehicles_.begin(), vehicles_.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
}

namespace {

std::optional<QString> findIn(const QHash<QString, QStringList>& byFolded, const QString& name) {
    const auto variants = byFolded.constFind(name.toCaseFolded());
    if (variants == byFolded.constEnd())
        return std::nullopt;
    return chooseCaseVariant(*variants, name);
}

QString notAFile(const QString& name) {
    return QStringLiteral("Cannot read %1: not a file").arg(name);
}

} // namespace

std::optional<QString> FolderNames::find(const QString& name) const {
    return findIn(byFolded_, name);
}

std::optional<QString> FolderNames::findVehicle(const QString& name) const {
    return findIn(vehiclesByFolded_, name);
}

QString cannotRead(const QString& name, const QFileDevice& file) {
    return QStringLiteral("Cannot read %1: %2").arg(name, file.errorString());
}

bool openToRead(QFile& file, const QString& name, QString& error) {
    const QByteArray path = QFile::encodeName(name);
    if (const auto kind = entryKindAt(path, true); kind && *kind != EntryKind::File) {
        error = notAFile(name);
        return false;
    }
    // O_NONBLOCK keeps opening a named pipe from waiting for a writer, and O_NOCTTY keeps a
    // terminal from becoming the controlling one.
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        error = fileFailure("read", name, errno).error;
        return false;
    }
    // What was opened is asked again, in case the entry changed since it was looked at.
    struct stat status {};
    const bool known = ::fstat(fd, &status) == 0;
    if (!known || !S_ISREG(status.st_mode)) {
        error = known ? notAFile(name) : fileFailure("read", name, errno).error;
        ::close(fd);
        return false;
    }
    file.setFileName(name);
    // On success the QFile owns the descriptor and closes it; on failure the descriptor is closed
    // here.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        error = cannotRead(name, file);
        return false;
    }
    return true;
}

FileRead readWholeFile(const QString& name) {
    QFile file;
    QString error;
    if (!openToRead(file, name, error))
        return {{}, error};
    FileRead read{file.readAll(), {}};
    // readAll returns whatever it got before an error, so the error is checked and those bytes are
    // dropped.
    if (file.error() != QFileDevice::NoError)
        return {{}, cannotRead(name, file)};
    return read;
}

VehicleRead readVehicle(const QString& name) {
    QFile file;
    QString error;
    if (!openToRead(file, name, error))
        return {{}, error};
    const QByteArray bytes = file.read(VehicleRecordLength);
    if (file.error() != QFileDevice::NoError)
        return {{}, cannotRead(name, file)};
    return {decodeVehicle(bytes), {}};
}

} // namespace vantrel::cli
