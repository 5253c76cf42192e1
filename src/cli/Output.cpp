#include "cli/Output.h"

#include "records/OutputFile.h"

#include <QBuffer>

namespace vantrel::cli {

namespace {

int toStream(const Context& context, const QString& name, ExportFormat format) {
    context.out.flush();
    if (QIODevice* device = context.out.device()) {
        const FileStatus status = exportServiceLog(name, format, *device);
        return status.ok() ? ExitOk : context.fail(status.error, ExitFailure);
    }
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    const FileStatus status = exportServiceLog(name, format, buffer);
    if (!status.ok())
        return context.fail(status.error, ExitFailure);
    context.out << QString::fromUtf8(buffer.data());
    return ExitOk;
}

} // namespace

int writeExport(const Context& context, const QString& name, ExportFormat format,
                const QString& path) {
    if (path.isEmpty())
        return toStream(context, name, format);
    const FileStatus status = writeOutputFile(
        path, [&](QIODevice& file) { return exportServiceLog(name, format, file); });
    return status.ok() ? ExitOk : context.fail(status.error, ExitFailure);
}

} // namespace vantrel::cli
