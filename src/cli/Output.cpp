#include "cli/Output.h"

#include <QBuffer>
#include <QSaveFile>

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
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return context.fail(QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()),
                            ExitFailure);
    if (const FileStatus status = exportServiceLog(name, format, file); !status.ok()) {
        file.cancelWriting();
        return context.fail(status.error, ExitFailure);
    }
    if (!file.commit())
        return context.fail(QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()),
                            ExitFailure);
    return ExitOk;
}

} // namespace vantrel::cli
