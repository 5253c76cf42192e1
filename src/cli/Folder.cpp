#include "cli/Folder.h"

#include "records/FileNames.h"

#include <QDir>
#include <QFile>

#include <algorithm>

namespace vantrel::cli {

FolderNames::FolderNames() {
    QDir folder = QDir::current();
    folder.setFilter(QDir::Files | QDir::Hidden | QDir::System);
    folder.setSorting(QDir::Unsorted);
    files_ = folder.entryList();
    std::sort(files_.begin(), files_.end());
    for (const QString& name : std::as_const(files_)) {
        byFolded_[name.toCaseFolded()].append(name);
        if (!name.contains(u'.'))
            vehicles_.append(name);
    }
    std::stable_sort(vehicles_.begin(), vehicles_.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
}

std::optional<QString> FolderNames::find(const QString& name) const {
    const auto variants = byFolded_.constFind(name.toCaseFolded());
    if (variants == byFolded_.constEnd())
        return std::nullopt;
    return chooseCaseVariant(*variants, name);
}

std::optional<QString> FolderNames::findVehicle(const QString& name) const {
    if (name.contains(u'.'))
        return std::nullopt;
    return find(name);
}

QString cannotRead(const QString& name, const QFileDevice& file) {
    return QStringLiteral("Cannot read %1: %2").arg(name, file.errorString());
}

FileRead readWholeFile(const QString& name) {
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        return {{}, cannotRead(name, file)};
    FileRead read{file.readAll(), {}};
    if (file.error() != QFileDevice::NoError)
        return {{}, cannotRead(name, file)};
    return read;
}

VehicleRead readVehicle(const QString& name) {
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        return {{}, cannotRead(name, file)};
    const QByteArray bytes = file.read(VehicleRecordLength);
    if (file.error() != QFileDevice::NoError)
        return {{}, cannotRead(name, file)};
    return {decodeVehicle(bytes), {}};
}

} // namespace vantrel::cli
