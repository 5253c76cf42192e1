#pragma once

#include "records/VehicleRecord.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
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

// Runs `work` in a scratch folder that holds a copy of the vehicle file `name` alone, under the
// same name, and comes back. The expense summary opens the log it reads and so makes a missing
// one; a reading command changes nothing in the records folder, so the summary of a vehicle
// without a log is made there. On failure `work` does not run and the reason is returned.
QString inScratchCopy(const QString& name, const std::function<void()>& work);

} // namespace vantrel::cli
