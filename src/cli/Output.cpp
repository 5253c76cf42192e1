#include "cli/Output.h"

#include "records/OutputFile.h"

#include <QBuffer>

namespace vantrel::cli {

namespace {

// The outcome of an export for the command: a failure, or the warning of a database that could
// not be read, which leaves the export done.
int outcome(const Context& context, const ExportStatus& status) {
    if (!status.ok())
        return context.fail(status.error, ExitFailure);
    if (!status.extrasWarning.isEmpty())
        context.fail(status.extrasWarning, ExitOk);
    return ExitOk;
}

int toStream(const Context& context, const QString& name, ExportFormat format) {
    context.out.flush();
    if (QIODevice* device = context.out.device())
        return outcome(context, exportServiceLog(name, format, *device));
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    const ExportStatus status = exportServiceLog(name, format, buffer);
    if (status.ok())
        context.out << QString::fromUtf8(buffer.data());
    return outcome(context, status);
}

} // namespace

int writeExport(const Context& context, const QString& name, ExportFormat format,
                const QString& path) {
    if (path.isEmpty())
        return toStream(context, name, format);
    ExportStatus exported;
    static_cast<FileStatus&>(exported) = writeOutputFile(path, [&](QIODevice& file) {
        exported = exportServiceLog(name, format, file);
        return static_cast<const FileStatus&>(exported);
    });
    return outcome(context, exported);
}

} // namespace vantrel::cli
