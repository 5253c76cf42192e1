#include "trends/Trends.h"

#include "trends/ServiceLogScan.h"

namespace vantrel {

Trends readTrends(const QString& vehicleName) {
    EconomyCollector economy;
    CostCollector costs;
    Trends trends;
    trends.status = scanServiceLog(
        vehicleName,
        [&](const char* entries, qint64 count) {
            economy.add(entries, count);
            costs.add(entries, count);
        },
        [&economy](qint64 entries) { economy.reserve(entries); });
    trends.economy = std::move(economy).finish();
    trends.costs = costs.finish();
    return trends;
}

} // namespace vantrel
