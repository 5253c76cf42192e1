/*
 * Reads a vehicle's log trends with their fill marks, passing warnings and notices to the error
 * stream. It also lists the positions of the fills in a given year.
 */
#include "cli/LogTrends.h"

#include "extras/LogFillMarks.h"
#include "records/ServiceLog.h"
#include "trends/YearView.h"

#include <numeric>

namespace vantrel::cli {

Trends readLogTrends(const Context& context, const FolderNames& names, const QString& name,
                     TrendParts parts) {
    const std::optional<QString> log = names.find(serviceFileName(name));
    // With no log, nothing is read or made and the trends are empty.
    if (!log)
        return {};
    MarkedTrends read = readMarkedTrendsOfFile(context.folder, name, *log, parts);
    if (!read.warning.isEmpty())
        context.warn(read.warning);
    if (!read.notice.isEmpty())
        context.warn(read.notice + u'.');
    return std::move(read.trends);
}

std::vector<std::size_t> fillsIn(const EconomySeries& series, std::optional<int> year) {
    if (year)
        return fillsOf(series, year);
    std::vector<std::size_t> every(series.fills.size());
    // Without a year every place is listed: for 4 fills, 0, 1, 2 and 3.
    std::iota(every.begin(), every.end(), std::size_t(0));
    return every;
}

} // namespace vantrel::cli
