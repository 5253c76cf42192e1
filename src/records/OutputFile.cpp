#include "records/OutputFile.h"

#include <QFileInfo>
#include <QSaveFile>

namespace vantrel {

namespace {

FileStatus cannotWrite(const QString& path, const QFileDevice& file) {
    return {QStringLiteral("Cannot write %1: %2").arg(path, file.errorString())};
}

} // namespace

FileStatus writeOutputFile(const QString& path,
                           const std::function<FileStatus(QIODevice&)>& write) {
    const QFileInfo target(path);
    if (target.exists() && !target.isFile()) {
        QFile device(path);
        if (!device.open(QIODevice::WriteOnly))
            return cannotWrite(path, device);
        if (FileStatus status = write(device); !status.ok())
            return status;
        if (!device.flush())
            return cannotWrite(path, device);
        return {};
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return cannotWrite(path, file);
    if (FileStatus status = write(file); !status.ok()) {
        file.cancelWriting();
        return status;
    }
    if (!file.commit())
        return cannotWrite(path, file);
    return {};
}

} // namespace vantrel
