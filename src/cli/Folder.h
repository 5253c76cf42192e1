#pragma once

#include "records/FileNames.h"
#include "records/VehicleRecord.h"

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace vantrel::cli {

// The names of the working folder, listed once, found as the windows find them: the exact name
// when the folder holds an entry of that name, else the least of its case-variants.
class FolderNames {
  public:
    FolderNames();

    // The vehicle files, sorted without regard to case, spelled as on disk.
    const QStringList& vehicles() const { return vehicles_; }
    // Every regular file whose name is text, sorted.
    const QStringList& files() const { return files_; }
    // The entries that no command reads: those that are no regular file, and those whose names
    // are not text, in no particular order.
    const std::vector<FolderEntry>& unusable() const { return unusable_; }
    // The entry that `name` names, whatever its kind, so that a command finds what the windows
    // would open; nothing when there is none.
    std::optional<QString> find(const QString& name) const;
    // The vehicle file that `name` names, in the same way among the vehicle files.
    std::optional<QString> findVehicle(const QString& name) const;

  private:
    QStringList files_;
    QStringList vehicles_;
    std::vector<FolderEntry> unusable_;
    QHash<QString, QStringList> byFolded_;
    QHash<QString, QStringList> vehiclesByFolded_;
};

// "Cannot read NAME: reason", for a file that failed to open or read.
QString cannotRead(const QString& name, const QFileDevice& file);

// Opens the file `name` of the working folder to read; anything but a regular file is refused
// without being opened or read, so that a named pipe cannot keep a command waiting nor a device
// feed it. False with a sentence naming the file in `error` on failure.
bool openToRead(QFile& file, const QString& name, QString& error);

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
