/*
 * Exports a vehicle's log as another tracker's import files: two files in a folder for LubeLogger,
 * one file for Fuelly. Every target is checked first. Nothing is written if any target is refused
 * or, without force, already there. Each file is then written in turn and its row count printed.
 */
#include "cli/PeerExportCommand.h"

#include "records/OutputFile.h"

#include <QDir>
#include <QFileInfo>

#include <vector>

namespace vantrel::cli {

namespace {

struct Target {
    PeerFile file;
    QString path;
};

} // namespace

int exportToPeer(const Context& context, const QString& name, PeerFormat format,
                 const QString& output, bool force) {
    std::vector<Target> targets;
    if (format == PeerFormat::LubeLogger) {
        const QDir into(output);
        for (const PeerFile file : {PeerFile::LubeLoggerFuel, PeerFile::LubeLoggerService})
            targets.push_back({file, into.filePath(lubeLoggerFileName(name, file))});
    } else {
        targets.push_back({PeerFile::Fuelly, output});
    }
    QStringList taken;
    // All targets are checked before any is written, so a refusal of the second leaves the first
    // unmade.
    for (const Target& target : targets) {
        if (const FileStatus refused = outputRefusal(target.path); !refused.ok())
            return context.fail(refused.error, ExitFailure);
        const QFileInfo place(target.path);
        // isSymLink also counts a link whose target is gone, which exists reports as absent.
        if (place.exists() || place.isSymLink())
            taken << place.fileName();
    }
    if (!taken.isEmpty() && !force) {
        const QString message =
            format == PeerFormat::Fuelly
                ? QStringLiteral("Cannot export to %1: it is already there. Nothing was exported; "
                                 "give --force to replace it.")
                      .arg(output)
                : QStringLiteral("Cannot export into %1: it already holds %2. Nothing was "
                                 "exported; give --force to replace them.")
                      .arg(output, taken.join(QStringLiteral(", ")));
        return context.fail(message, ExitFailure);
    }
    // The folder is made only after the checks pass.
    if (format == PeerFormat::LubeLogger && !QDir().mkpath(output))
        return context.fail(QStringLiteral("%1: the folder cannot be made.").arg(output),
                            ExitFailure);
    PeerExportStatus last;
    for (const Target& target : targets) {
        PeerExportStatus exported;
        const FileStatus written = writeOutputFile(target.path, [&](QIODevice& file) {
            exported = exportPeerFile(name, target.file, file);
            return static_cast<const FileStatus&>(exported);
        });
        // A failed write stops the export; a file written before it stays.
        if (!written.ok())
            return context.fail(written.error, ExitFailure);
        context.out << peerRowsText(target.file, exported.records) << " -> " << target.path << '\n';
        last = exported;
    }
    // The notices come from the last file's status only.
    for (const QString& notice : peerNotices(last))
        context.warn(notice);
    return ExitOk;
}

} // namespace vantrel::cli
