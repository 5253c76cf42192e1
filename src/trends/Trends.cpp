/*
 * Reads a vehicle's service log in one pass into its economy series and, unless only the economy
 * is asked for, its costs by period. readTrends finds the file by vehicle name and hands it to
 * readTrendsOfFile, which does the scan. Each block of entries goes to the economy, then the
 * costs, then alsoRead.
 */
#include "trends/Trends.h"

#include "records/ServiceLog.h"
#include "trends/ServiceLogScan.h"

#include <optional>

namespace vantrel {

Trends readTrends(const QString& vehicleName, FillMarks marks) {
    QString path;
    // When the file cannot be found, the trends are empty and carry that status.
    if (FileStatus status = findServiceFile(vehicleName, path); !status.ok()) {
        Trends none;
        none.status = status;
        return none;
    }
    return readTrendsOfFile(path, std::move(marks));
}

Trends readTrendsOfFile(const QString& path, FillMarks marks,
                        const std::function<void(const char*, qint64)>& alsoRead,
                        TrendParts parts) {
    EconomyCollector economy(std::move(marks));
    std::optional<CostCollector> costs;
    if (parts == TrendParts::All)
        costs.emplace();
    Trends trends;
    trends.status = scanServiceFile(
        path,
        [&](const char* entries, qint64 count) {
            economy.add(entries, count);
            if (costs)
                costs->add(entries, count);
            if (alsoRead)
                alsoRead(entries, count);
        },
        [&economy](qint64 entries) { economy.reserve(entries); });
    // Finishing uses up the collector, which is not used again.
    trends.economy = std::move(economy).finish();
    if (costs)
        trends.costs = costs->finish();
    return trends;
}

} // namespace vantrel
