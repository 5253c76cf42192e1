#include "cli/Module.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace vantrel::cli {

namespace {

// The folder of the running program, read from the link the kernel keeps to it, so that a
// module can be found before the application object is made.
QString programFolder() {
    return QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()).path();
}

} // namespace

ModuleEntry moduleEntry(const QString& fileName, const char* symbol) {
    const QDir folder(programFolder());
    QString path;
    for (const QString& candidate :
         {folder.filePath(QStringLiteral(VANTREL_MODULES_FROM_PROGRAM "/") + fileName),
          folder.filePath(fileName)}) {
        if (QFileInfo(candidate).isFile()) {
            path = QDir::cleanPath(candidate);
            break;
        }
    }
    if (path.isEmpty())
        return {nullptr, QStringLiteral("%1 is not installed").arg(fileName)};
    QLibrary library(path);
    if (!library.load())
        return {nullptr, library.errorString()};
    void* entry = reinterpret_cast<void*>(library.resolve(symbol));
    if (entry == nullptr)
        return {nullptr, library.errorString()};
    return {entry, {}};
}

} // namespace vantrel::cli
