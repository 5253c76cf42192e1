#include "cli/Context.h"
#include "cli/Folder.h"
#include "cli/Output.h"

#include "records/OutputFile.h"

#include <QDir>
#include <QFileInfo>

namespace vantrel::cli {

namespace {

// Whether something, even a link that leads nowhere, is at `path`.
bool isTaken(const QString& path) {
    const QFileInfo place(path);
    return place.exists() || place.isSymLink();
}

// Every vehicle's log into the folder `target`, as "<name>.csv" or "<name>.json". Nothing is
// written when a file may not be, nor, without `force`, when any file is there already.
int exportAll(const Context& context, ExportFormat format, const QString& target, bool force) {
    const QString suffix =
        format == ExportFormat::Json ? QStringLiteral(".json") : QStringLiteral(".csv");
    const FolderNames names;
    QStringList taken;
    for (const QString& name : names.vehicles()) {
        const QString path = QDir(target).filePath(name + suffix);
        if (const FileStatus refused = outputRefusal(path); !refused.ok())
            return context.fail(refused.error, ExitFailure);
        if (isTaken(path))
            taken << name + suffix;
    }
    if (!taken.isEmpty() && !force)
        return context.fail(QStringLiteral("Cannot export into %1: it already holds %2. Nothing "
                                           "was exported; give --force to replace them.")
                                .arg(target, taken.join(QStringLiteral(", "))),
                            ExitFailure);
    if (!QDir().mkpath(target))
        return context.fail(QStringLiteral("%1: the folder cannot be made.").arg(target),
                            ExitFailure);
    int status = ExitOk;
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
    if (invocation.force && !invocation.all)
        return context.fail(
            QStringLiteral("export --force goes with --all (see vantrel-cli --help)"), ExitUsage);
    if (invocation.all) {
        if (!invocation.arguments.isEmpty())
            return context.fail(
                QStringLiteral("export --all takes no vehicle name (see vantrel-cli --help)"),
                ExitUsage);
        if (output.isEmpty())
            return context.fail(
                QStringLiteral("export --all needs -o DIR (see vantrel-cli --help)"), ExitUsage);
        return exportAll(context, format, output, invocation.force);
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
