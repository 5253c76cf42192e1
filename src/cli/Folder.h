#pragma once

#include "records/VehicleRecord.h"

#include <QByteArray>
#include <QFileDevice>
#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

namespace vantrel::cli {

// The names of the working folder, listed once, found without regard to letter case as the
// program finds them.
class FolderNames {
  public:
    FolderNames();

    // The vehicle files, sorted without regard to case, spelled as on disk.
    const QStringList& vehicles() const { return vehicles_; }
    // Every regular file, sorted.
    const QStringList& files() const { return files_; }
    // The file that `name` names: the exact name, else the least of its case-variants; nothing
    // when there is none.
    std::optional<QString> find(const QString& name) const;
    // The vehicle file that `name` names, in the same way.
    std::optional<QString> findVehicle(const QString& name) const;

  private:
    QStringList files_;
    QStringList vehicles_;
    QHash<QString, QStringList> byFolded_;
};

// "Cannot read NAME: reason", for a file that failed to open or read.
QString cannotRead(const QString& name, const QFileDevice& file);

// The whole of a file, read without changing anything; on failure a sentence naming the file.
struct FileRead {
    QByteArray bytes;
    QString error;
};
FileRead readWholeFile(const QString& name);

// The vehicle record of the vehicle file `name` (short files read their missing bytes as blanks).
struct VehicleRead {
    VehicleRecord vehicle;
    QString error;
};
VehicleRead readVehicle(const QString& name);

} // namespace vantrel::cli
