/*
 * Runs the `chart` command in a fixed order. The options are checked before the folder is touched.
 * Then the vehicle is found and its log's trends are read. Only after that is the drawing module
 * loaded at run time, so a command that fails early never loads Qt Charts. The request is then
 * handed to the module, which writes the file.
 */
#include "cli/Context.h"

#include "cli/ChartDrawing.h"
#include "cli/Folder.h"
#include "cli/LogTrends.h"
#include "cli/Module.h"

namespace vantrel::cli {

namespace {

// Why the options do not make a chart, or nothing when they do.
std::optional<QString> misfit(const Invocation& invocation) {
    // Exactly one of the two chart kinds must be asked for: both is a usage error, and so is
    // neither.
    if (invocation.economy && invocation.costs)
        return QStringLiteral("--economy and --costs exclude each other.");
    if (!invocation.economy && !invocation.costs)
        return QStringLiteral("chart needs --economy or --costs.");
    if (invocation.output.isEmpty())
        return QStringLiteral("chart needs -o FILE.");
    // The format comes from the output file's name alone; a name that yields no format is refused
    // here.
    if (!chartFormatOf(invocation.output))
        return QStringLiteral("chart draws into .svg, .png or .pdf files, not \"%1\".")
            .arg(invocation.output);
    return std::nullopt;
}

} // namespace

// moduleEntry looks up the entry symbol in the module's file. When it fails, its error is passed
// on with a null drawing, and the caller reports it.
LoadedChartDrawing loadChartDrawing() {
    const ModuleEntry module =
        moduleEntry(QString::fromLatin1(ChartDrawingModule), ChartDrawingEntry);
    if (module.entry == nullptr)
        return {nullptr, module.error};
    // The symbol is cast to the entry-point type and called to get the module's table of drawing
    // functions.
    return {reinterpret_cast<ChartDrawingEntryPoint>(module.entry)(), {}};
}

int chartCommand(const Context& context) {
    const Invocation& invocation = context.invocation;
    if (const auto why = misfit(invocation))
        return context.fail(*why + QStringLiteral(" (see vantrel-cli --help)"), ExitUsage);
    const FolderNames names;
    const auto name = context.vehicleNamed(names, invocation.arguments.at(0));
    if (!name)
        return ExitFailure;
    const Trends trends = readLogTrends(context, names, *name);
    if (!trends.status.ok())
        return context.fail(trends.status.error, ExitFailure);
    const LoadedChartDrawing loaded = loadChartDrawing();
    if (loaded.drawing == nullptr)
        return context.fail(QStringLiteral("Cannot draw the chart: %1").arg(loaded.error),
                            ExitFailure);
    // The module can load into a process whose application object cannot draw charts. That case is
    // refused with an error instead of being left to the drawing code.
    if (!loaded.drawing->canDraw())
        return context.fail(QStringLiteral("Charts can be drawn only by vantrel-cli itself."),
                            ExitFailure);
    // Fills are picked only for an economy chart; a costs chart gets an empty list. The format
    // dereference holds because misfit refused any output without a format. The path is resolved
    // against the start folder, because the process now works inside the records folder.
    const ChartRequest request{trends,
                               invocation.economy,
                               invocation.economy ? fillsIn(trends.economy, invocation.year)
                                                  : std::vector<std::size_t>{},
                               invocation.units,
                               invocation.year,
                               *chartFormatOf(invocation.output),
                               context.givenPath(invocation.output)};
    const FileStatus status = loaded.drawing->draw(request);
    return status.ok() ? ExitOk : context.fail(status.error, ExitFailure);
}

} // namespace vantrel::cli
