#include "cli/Context.h"
#include "cli/Folder.h"
#include "cli/Output.h"

#include <QDir>

namespace vantrel::cli {

namespace {

// Every vehicle's log into the folder `target`, as "<name>.csv" or "<name>.json".
int exportAll(const Context& context, ExportFormat format, const QString& target) {
    if (!QDir().mkpath(target))
        return context.fail(QStringLiteral("%1: the folder cannot be made.").arg(target),
                            ExitFailure);
    const QString suffix =
        format == ExportFormat::Json ? QStringLiteral(".json") : QStringLiteral(".csv");
    int status = ExitOk;
    const FolderNames names;
    for (const QString& name : names.vehicles()) {
        const QString path = QDir(target).filePath(name + suffix);
        if (writeExport(context, name, format, path) != ExitOk)
            status = ExitFailure;
        else
            context.out << name << " -> " << path << '\n';
    }
    return status;
}

} // namespace

int exportCommand(const Context& context) {
    const Invocation& invocation = context.invocation;
    const ExportFormat format = invocation.json ? ExportFormat::Json : ExportFormat::Csv;
    const QString output =
        invocation.output.isEmpty() ? QString() : context.givenPath(invocation.output);
    if (invocation.all) {
        if (!invocation.arguments.isEmpty())
            return context.fail(
                QStringLiteral("export --all takes no vehicle name (see vantrel-cli --help)"),
                ExitUsage);
        if (output.isEmpty())
            return context.fail(
                QStringLiteral("export --all needs -o DIR (see vantrel-cli --help)"), ExitUsage);
        return exportAll(context, format, output);
    }
    if (invocation.arguments.isEmpty())
        return context.fail(
            QStringLiteral("export needs a vehicle name, or --all (see vantrel-cli --help)"),
            ExitUsage);
    const QString& asked = invocation.arguments.at(0);
    const FolderNames names;
    const auto name = context.vehicleNamed(names, asked);
    if (!name)
        return ExitFailure;
    return writeExport(context, *name, format, output);
}

} // namespace vantrel::cli
