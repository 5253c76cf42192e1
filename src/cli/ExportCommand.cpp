#include "cli/Context.h"
#include "cli/Folder.h"
#include "cli/Output.h"
#include "cli/PeerExportCommand.h"

#include "extras/ExtrasCopy.h"
#include "records/ExtrasFileNames.h"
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

// What the companion database keeps, to go beside the logs: the database as of one moment and
// the stored files of Attachments.
struct ExtrasContent {
    QByteArray database; // empty when the folder has none
    QStringList attachments;
    FileStatus status; // why the database or Attachments cannot be read
};

ExtrasContent readExtrasContent(const QString& folder) {
    ExtrasContent content;
    content.status = extras::extrasDatabaseImage(folder, content.database);
    if (FileStatus listed = extras::attachmentFileNames(folder, content.attachments);
        !listed.ok() && content.status.ok())
        content.status = listed;
    return content;
}

// Writes the stored files and then the database of `extras` into the folder `into`, whose
// Attachments folder is there; each that cannot be written is said.
int copyExtras(const Context& context, const ExtrasContent& extras, const QDir& into) {
    int status = ExitOk;
    const QString attachments = into.filePath(attachmentsFolderName());
    for (const QString& name : extras.attachments) {
        const FileStatus copied =
            writeOutputFile(QDir(attachments).filePath(name), [&](QIODevice& file) {
                return extras::copyAttachmentFile(context.folder, name, file);
            });
        if (!copied.ok())
            status = context.fail(copied.error, ExitFailure);
    }
    if (!extras.attachments.isEmpty())
        context.out << attachmentsFolderName() << " -> " << attachments << " ("
                    << extras.attachments.size()
                    << (extras.attachments.size() == 1 ? " file" : " files") << ")\n";
    if (extras.database.isEmpty())
        return status;
    const QString path = into.filePath(extrasDatabaseName());
    const FileStatus written = writeOutputFile(path, [&](QIODevice& file) {
        if (file.write(extras.database) != extras.database.size())
            return FileStatus{QStringLiteral("Cannot write %1: %2").arg(path, file.errorString())};
        return FileStatus{};
    });
    if (!written.ok())
        return context.fail(written.error, ExitFailure);
    context.out << extrasDatabaseName() << " -> " << path << '\n';
    return status;
}

// Every vehicle's log into the folder `target`, as "<name>.csv" or "<name>.json", and beside them
// a copy of the companion database and the files of Attachments, so that the folder holds all
// that the records folder keeps beside its record files. Nothing is written when a file may not
// be, nor, without `force`, when any file is there already. The database goes last: a folder
// holding one is a records folder, where no output file goes into Attachments.
int exportAll(const Context& context, ExportFormat format, const QString& target, bool force) {
    const QString suffix =
        format == ExportFormat::Json ? QStringLiteral(".json") : QStringLiteral(".csv");
    const FolderNames names;
    const ExtrasContent extras = readExtrasContent(context.folder);
    const QDir into(target);
    QStringList outputs;
    for (const QString& name : names.vehicles())
        outputs << name + suffix;
    for (const QString& name : extras.attachments)
        outputs << attachmentsFolderName() + u'/' + name;
    if (!extras.database.isEmpty())
        outputs << extrasDatabaseName();
    QStringList taken;
    for (const QString& output : outputs) {
        const QString path = into.filePath(output);
        if (const FileStatus refused = outputRefusal(path); !refused.ok())
            return context.fail(refused.error, ExitFailure);
        if (isTaken(path))
            taken << output;
    }
    if (!taken.isEmpty() && !force)
        return context.fail(QStringLiteral("Cannot export into %1: it already holds %2. Nothing "
                                           "was exported; give --force to replace them.")
                                .arg(target, taken.join(QStringLiteral(", "))),
                            ExitFailure);
    const QString attachments = into.filePath(attachmentsFolderName());
    if (!QDir().mkpath(target) || (!extras.attachments.isEmpty() && !QDir().mkpath(attachments)))
        return context.fail(QStringLiteral("%1: the folder cannot be made.")
                                .arg(extras.attachments.isEmpty() ? target : attachments),
                            ExitFailure);
    int status = ExitOk;
    for (const QString& name : names.vehicles()) {
        const QString path = into.filePath(name + suffix);
        if (writeExport(context, name, format, path) != ExitOk)
            status = ExitFailure;
        else
            context.out << name << " -> " << path << '\n';
    }
    if (copyExtras(context, extras, into) != ExitOk)
        status = ExitFailure;
    if (!extras.status.ok())
        status = context.fail(
            extras.status.error + QStringLiteral(". What it keeps was not exported."), ExitFailure);
    return status;
}

} // namespace

int exportCommand(const Context& context) {
    const Invocation& invocation = context.invocation;
    const ExportFormat format = invocation.json ? ExportFormat::Json : ExportFormat::Csv;
    const QString output =
        invocation.output.isEmpty() ? QString() : context.givenPath(invocation.output);
    if (invocation.force && !invocation.all && invocation.to.isEmpty())
        return context.fail(
            QStringLiteral("export --force goes with --all or --to (see vantrel-cli --help)"),
            ExitUsage);
    const std::optional<PeerFormat> peer = peerFormatNamed(invocation.to);
    if (peer && (invocation.all || invocation.csv || invocation.json))
        return context.fail(
            QStringLiteral("export --to takes neither --all, --csv nor --json (see vantrel-cli "
                           "--help)"),
            ExitUsage);
    if (peer && output.isEmpty())
        return context.fail(QStringLiteral("export --to %1 needs -o %2 (see vantrel-cli --help)")
                                .arg(invocation.to.toLower(), *peer == PeerFormat::LubeLogger
                                                                  ? QStringLiteral("DIR")
                                                                  : QStringLiteral("FILE")),
                            ExitUsage);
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
    if (peer)
        return exportToPeer(context, *name, *peer, output, invocation.force);
    return writeExport(context, *name, format, output);
}

} // namespace vantrel::cli
