/*
 * Runs the list command, which prints one table row per vehicle file. Make, model and year come
 * from the vehicle record. The entry count and the last entry's date and odometer come from the
 * service log. An error on either file is reported and the row is still shown, and the exit status
 * records it.
 */
#include "cli/Context.h"
#include "cli/Folder.h"
#include "cli/Table.h"

#include "records/NumberText.h"
#include "records/RecordCount.h"
#include "records/ServiceLog.h"
#include "records/ServiceRecord.h"

#include <QFile>

namespace vantrel::cli {

namespace {

// The number of entries of a vehicle's log and its last entry, which a log that ends in part
// of an entry reads with the missing bytes as blanks and zeros.
struct LogEnd {
    qint64 entries = 0;
    std::optional<ServiceRecord> last;
    QString error;
};

// A vehicle without a log has zero entries and no error.
LogEnd readLogEnd(const FolderNames& names, const QString& vehicle) {
    const auto log = names.find(serviceFileName(vehicle));
    if (!log)
        return {};
    QFile file;
    QString error;
    if (!openToRead(file, *log, error))
        return {0, std::nullopt, error};
    LogEnd end;
    end.entries = countRecords(file.size(), ServiceRecordLength);
    if (end.entries == 0)
        return end;
    // Only the last entry is read: for 3 entries the seek goes to 2 times ServiceRecordLength.
    if (!file.seek((end.entries - 1) * ServiceRecordLength))
        return {0, std::nullopt, cannotRead(*log, file)};
    // A last entry that the file holds only in part comes back shorter than ServiceRecordLength
    // and is decoded as it stands.
    const QByteArray bytes = file.read(ServiceRecordLength);
    if (file.error() != QFileDevice::NoError)
        return {0, std::nullopt, cannotRead(*log, file)};
    end.last = decodeService(bytes);
    return end;
}

} // namespace

int listCommand(const Context& context) {
    const FolderNames names;
    Table table({"Name", "Make", "Model", "Year", "Entries", "Last date", "Last odometer"},
                {false, false, false, false, true, false, true});
    std::vector<std::vector<QByteArray>> rows;
    int status = ExitOk;
    for (const QString& name : names.vehicles()) {
        const VehicleRead read = readVehicle(name);
        const LogEnd end = readLogEnd(names, name);
        for (const QString& error : {read.error, end.error}) {
            if (!error.isEmpty())
                status = context.fail(error, ExitFailure);
        }
        std::vector<QByteArray> row{name.toUtf8(), read.vehicle.Make.toUtf8(),
                                    read.vehicle.Model.toUtf8(), read.vehicle.Year.toUtf8(),
                                    QByteArray::number(end.entries)};
        // With no entries the row has five cells instead of seven.
        if (end.last) {
            row.push_back(end.last->Date.toUtf8());
            row.push_back(generalNumber(end.last->Odometer).toUtf8());
        }
        table.measure(row);
        rows.push_back(std::move(row));
    }
    // This is reached only when there are no vehicle files, so the status is ExitOk.
    if (rows.empty()) {
        context.out << "No vehicles in " << context.folder << ".\n";
        return status;
    }
    table.writeHeader(context.out);
    for (const auto& row : rows)
        table.writeRow(context.out, row);
    return status;
}

} // namespace vantrel::cli
