/*
 * Exports a vehicle's service log as the CSV files that another program can read. The format
 * follows the suffix of the chosen name. Fuelly writes that one file; LubeLogger writes two files
 * derived from the name and never the chosen name itself. Before writing, the user is asked about
 * any of those files already present. Each file is written in turn, and the first failure stops
 * the export with a message naming what was written. On success a summary follows, then any
 * notices from the last export.
 */
#include "shell/PeerExportFiles.h"

#include "records/OutputFile.h"
#include "toolkit/Platform.h"

#include <QFileInfo>

#include <vector>

namespace vantrel {

namespace {

const QString ExportTitle = QStringLiteral("Export Service Log");
const QString LubeLoggerSuffix = QStringLiteral(".lubelogger.csv");
const QString FuellySuffix = QStringLiteral(".fuelly.csv");

struct Target {
    PeerFile file;
    QString path;
};

std::vector<Target> targetsOf(const QString& path, PeerFormat format) {
    if (format == PeerFormat::Fuelly)
        return {{PeerFile::Fuelly, path}};
    // The suffix's length is cut off whatever the case of the letters. For example,
    // "car.lubelogger.csv" gives "car-fuel.csv" and "car-service.csv". The path must end with the
    // suffix, as peerFormatOfPath checks.
    const QString stem = path.chopped(LubeLoggerSuffix.size());
    return {{PeerFile::LubeLoggerFuel, stem + QStringLiteral("-fuel.csv")},
            {PeerFile::LubeLoggerService, stem + QStringLiteral("-service.csv")}};
}

// Whether the files of a LubeLogger export that are there already may be replaced: the dialog
// asked only about the name chosen, which is not written.
bool replaceConfirmed(const std::vector<Target>& targets, PeerFormat format) {
    if (format == PeerFormat::Fuelly)
        return true;
    QStringList taken;
    for (const Target& target : targets) {
        // A link counts as present even when it points nowhere, since exists() is false for such a
        // link.
        if (QFileInfo(target.path).exists() || QFileInfo(target.path).isSymLink())
            taken << target.path;
    }
    if (taken.isEmpty())
        return true;
    // For two files the message reads "A and B are already there.\nReplace them?"; only Yes allows
    // the export.
    return MsgBox(QStringLiteral("%1 %2 already there.\nReplace %3?")
                      .arg(taken.join(QStringLiteral(" and ")),
                           taken.size() == 1 ? QStringLiteral("is") : QStringLiteral("are"),
                           taken.size() == 1 ? QStringLiteral("it") : QStringLiteral("them")),
                  MbYesNoQuestion, ExportTitle) == MsgAnswer::Yes;
}

} // namespace

QString peerExportFilters() {
    return QStringLiteral("LubeLogger CSV files (*%1);;Fuelly CSV files (*%2)")
        .arg(LubeLoggerSuffix, FuellySuffix);
}

std::optional<PeerFormat> peerFormatOfPath(const QString& path) {
    // Both matches ignore case; a name with neither suffix gives no format.
    if (path.endsWith(LubeLoggerSuffix, Qt::CaseInsensitive))
        return PeerFormat::LubeLogger;
    if (path.endsWith(FuellySuffix, Qt::CaseInsensitive))
        return PeerFormat::Fuelly;
    return std::nullopt;
}

void exportPeerFiles(const QString& vehicleName, const QString& path, PeerFormat format) {
    const std::vector<Target> targets = targetsOf(path, format);
    if (!replaceConfirmed(targets, format))
        return;
    SetMousePointer(PointerHourglass);
    QStringList written;
    PeerExportStatus last;
    FileStatus status;
    for (const Target& target : targets) {
        PeerExportStatus exported;
        status = writeOutputFile(target.path, [&](QIODevice& file) {
            exported = exportPeerFile(vehicleName, target.file, file);
            // The file is written with the status part of this file's result, while the full
            // result stays in exported for the summary and the notices.
            return static_cast<const FileStatus&>(exported);
        });
        // The loop stops at the first failed file, so later files are not attempted.
        if (!status.ok())
            break;
        written << QStringLiteral("%1 (%2)").arg(target.path,
                                                 peerRowsText(target.file, exported.records));
        last = exported;
    }
    SetMousePointer(PointerDefault);
    if (!status.ok()) {
        // When the second of two files fails, the message names the first one, which is already on
        // disk.
        MsgBox((written.isEmpty() ? QStringLiteral("The service log was not exported.\n")
                                  : QStringLiteral("Only %1 was written.\n").arg(written.first())) +
                   status.error,
               MbCritical, ExportTitle);
        return;
    }
    MsgBox(QStringLiteral("The service log of %1 was exported for %2 to %3.")
               .arg(vehicleName.toUpper(),
                    format == PeerFormat::Fuelly ? QStringLiteral("Fuelly")
                                                 : QStringLiteral("LubeLogger"),
                    written.join(QStringLiteral(" and "))),
           MbOk, ExportTitle);
    // Only the last written file's result gives notices, which for LubeLogger is the service file.
    const QStringList notices = peerNotices(last);
    if (!notices.isEmpty())
        MsgBox(notices.join(u'\n'), MbExclamation, ExportTitle);
}

} // namespace vantrel
