/*
 * Writes a vehicle's fill economy as a table or CSV through one EconomyOutput, streaming the
 * service log's fills when they can be taken in order and otherwise reading the log's trends whole
 * and adding their fills at once.
 */
#include "cli/Context.h"

#include "cli/EconomyOutput.h"
#include "cli/Folder.h"
#include "cli/LogTrends.h"
#include "extras/StreamedEconomy.h"
#include "records/ServiceLog.h"

namespace vantrel::cli {

int economyCommand(const Context& context) {
    const FolderNames names;
    // An unknown vehicle ends the command with ExitFailure before anything is written.
    const auto name = context.vehicleNamed(names, context.invocation.arguments.at(0));
    if (!name)
        return ExitFailure;
    EconomyOutput output(context.out, context.invocation.units, context.invocation.csv,
                         context.invocation.year);
    // A log whose fills are in odometer order is written as it is read; any other is read whole
    // and sorted first.
    if (const std::optional<QString> log = names.find(serviceFileName(*name))) {
        const StreamedEconomy streamed =
            streamMarkedEconomy(context.folder, *name, *log,
                                [&output](std::span<const Fill> fills) { output.add(fills); });
        if (!streamed.notice.isEmpty())
            context.warn(streamed.notice + u'.');
        // Finished before the status is checked, so rows already added are still written when the
        // read fails partway.
        if (streamed.streamed)
            output.finish();
        if (!streamed.status.ok())
            return context.fail(streamed.status.error, ExitFailure);
        // A log that could not be streamed falls through to the whole read below.
        if (streamed.streamed)
            return ExitOk;
    }
    const Trends trends = readLogTrends(context, names, *name, TrendParts::EconomyOnly);
    if (!trends.status.ok())
        return context.fail(trends.status.error, ExitFailure);
    output.add(trends.economy.fills);
    output.finish();
    return ExitOk;
}

} // namespace vantrel::cli
