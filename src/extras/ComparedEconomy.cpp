/*
 * Reads another vehicle's fuel economy for comparison, giving either its series or a sentence
 * saying why nothing is drawn, and lists the vehicles that can be compared with the one shown.
 */
#include "extras/ComparedEconomy.h"

#include "extras/LogFillMarks.h"
#include "records/FileNames.h"
#include "records/ServiceLog.h"

namespace vantrel {

ComparedEconomy readComparedEconomy(const QString& folder, const QString& vehicle) {
    ComparedEconomy compared;
    compared.vehicle = vehicle;
    const QString log = serviceFileName(vehicle);
    // Checking first means a missing log is reported and never made by the read.
    if (!nameExists(log)) {
        compared.problem =
            QStringLiteral("%1 has no service log: nothing is drawn for it.").arg(vehicle);
        return compared;
    }
    MarkedTrends read = readMarkedTrendsOfFile(folder, vehicle, resolveName(log));
    // Only the trends' status is looked at; whatever the database read reports is not passed on.
    if (!read.trends.status.ok()) {
        compared.problem =
            QStringLiteral("%1. Nothing is drawn for %2.").arg(read.trends.status.error, vehicle);
        return compared;
    }
    compared.economy = std::move(read.trends.economy);
    return compared;
}

QStringList comparableVehicles(const QString& shown) {
    QStringList vehicles = vehicleFileNames();
    // Names are compared ignoring case, so the shown vehicle is removed however its file name is
    // cased.
    vehicles.removeIf(
        [&shown](const QString& name) { return name.compare(shown, Qt::CaseInsensitive) == 0; });
    return vehicles;
}

} // namespace vantrel
