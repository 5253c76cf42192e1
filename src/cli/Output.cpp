#include "cli/Output.h"

#include "records/OutputFile.h"
#include "records/ServiceLog.h"

#include <QBuffer>

namespace vantrel::cli {

namespace {

// The JSON export holds the expense summary, which makes a missing log; the export of a vehicle
// without one is made beside a copy of its vehicle file instead.
FileStatus exportLog(const FolderNames& names, const QString& name, ExportFormat format,
                     QIODevice& out) {
    if (format == ExportFormat::Csv || names.find(serviceFileName(name)))
        return exportServiceLog(name, format, out);
    FileStatus status;
    const QString error =
        inScratchCopy(name, [&] { status = exportServiceLog(name, format, out); });
    return error.isEmpty() ? status : FileStatus{error};
}

int toStream(const Context& context, const FolderNames& names, const QString& name,
             ExportFormat format) {
    context.out.flush();
    if (QIODevice* device = context.out.device()) {
        const FileStatus status = exportLog(names, name, format, *device);
        return status.ok() ? ExitOk : context.fail(status.error, ExitFailure);
    }
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    const FileStatus status = exportLog(names, name, format, buffer);
    if (!status.ok())
        return context.fail(status.error, ExitFailure);
    context.out << QString::fromUtf8(buffer.data());
    return ExitOk;
}

} // namespace

int writeExport(const Context& context, const FolderNames& names, const QString& name,
                ExportFormat format, const QString& path) {
    if (path.isEmpty())
        return toStream(context, names, name, format);
    const FileStatus status = writeOutputFile(
        path, [&](QIODevice& file) { return exportLog(names, name, format, file); });
    return status.ok() ? ExitOk : context.fail(status.error, ExitFailure);
}

} // namespace vantrel::cli
