/*
 * Gives copies of a records folder's companion database and attachment files: the database as a
 * serialized in-memory image, the attachment names as a list of regular files, and each
 * attachment's bytes written to a device. Files are found by their exact name first, then by a
 * case-variant, as record files are. The database is first checked through ExtrasStore, then
 * copied with SQLite into an in-memory database that is serialized. Attachments are read only as
 * regular files, and never through a link.
 */
#include "extras/ExtrasCopy.h"

#include "extras/ExtrasStore.h"
#include "extras/Sqlite.h"
#include "records/ExtrasFileNames.h"
#include "records/FileNames.h"
#include "records/Os.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <sqlite3.h>
#include <sys/stat.h>

namespace vantrel::extras {

namespace {

// Attachments are copied in blocks of 1 MiB.
constexpr qint64 CopyBlock = 1 << 20;

// The path of `name` in `folder` as the record files are found: the exact name, else a
// case-variant.
QString pathIn(const QString& folder, const QString& name) {
    const QDir dir(folder);
    // The exact name counts even as a link whose target is missing (exists is false but isSymLink
    // is true), so such a link is not passed over for a case-variant.
    if (QFileInfo::exists(dir.filePath(name)) || QFileInfo(dir.filePath(name)).isSymLink())
        return dir.filePath(name);
    // The case-variant is chosen among all entries, hidden and system ones included.
    return dir.filePath(chooseCaseVariant(
        dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
        name));
}

} // namespace

FileStatus extrasDatabaseImage(const QString& folder, QByteArray& image) {
    image.clear();
    // The store says whether there is a database, and why one cannot be read.
    ExtrasStore store;
    // A store that opens only read-only is still copied, since its database is there and can be
    // read; any other failure is returned.
    if (FileStatus opened = store.openForReading(folder);
        !opened.ok() && store.state() != ExtrasStore::State::ReadOnly)
        return opened;
    // With no database the image stays empty, and that is success.
    if (store.state() == ExtrasStore::State::Absent)
        return {};
    // The store is closed before the copy opens its own read-only connection.
    store.close();

    const QString name = ExtrasStore::fileName();
    sqlite::Database source;
    sqlite::Database copy;
    // Each step runs only when the one before it succeeded, so the message given is that of the
    // first failure.
    sqlite::Status status = source.open(pathIn(folder, name), sqlite::Database::Mode::ReadOnly);
    if (status.ok())
        status = copy.open(QString(), sqlite::Database::Mode::Memory);
    if (status.ok())
        status = source.copyTo(copy);
    if (!status.ok())
        return {QStringLiteral("Cannot read %1: %2").arg(name, status.message)};
    sqlite3_int64 size = 0;
    // With flags 0, sqlite3_serialize returns a buffer allocated by SQLite, which the caller frees
    // with sqlite3_free, or null when memory runs out.
    const std::unique_ptr<unsigned char, decltype(&sqlite3_free)> bytes(
        sqlite3_serialize(copy.handle(), "main", &size, 0), &sqlite3_free);
    if (!bytes)
        return {QStringLiteral("Cannot read %1: %2")
                    .arg(name, QString::fromUtf8(sqlite3_errstr(SQLITE_NOMEM)))};
    // The bytes are copied into the QByteArray before the SQLite buffer is freed at the end of
    // scope.
    image = QByteArray(reinterpret_cast<const char*>(bytes.get()), qsizetype(size));
    return {};
}

FileStatus attachmentFileNames(const QString& folder, QStringList& names) {
    names.clear();
    const QString path = pathIn(folder, attachmentsFolderName());
    struct stat status {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return errno == ENOENT ? FileStatus{} : fileFailure("read", attachmentsFolderName(), errno);
    if (!S_ISDIR(status.st_mode))
        return {QStringLiteral("Cannot read %1: it is %2, not a folder")
                    .arg(attachmentsFolderName(), entryKindText(kindOfMode(status.st_mode)))};
    for (const QString& name :
         QDir(path).entryList(QDir::Files | QDir::System | QDir::Hidden, QDir::Name)) {
        struct stat entry {};
        // Hidden names such as scratch files are skipped, as are links, entries that are not
        // regular files, and entries that vanish before the lstat.
        if (name.startsWith(u'.') ||
            ::lstat(QFile::encodeName(QDir(path).filePath(name)).constData(), &entry) != 0 ||
            !S_ISREG(entry.st_mode))
            continue;
        names << name;
    }
    return {};
}

FileStatus copyAttachmentFile(const QString& folder, const QString& name, QIODevice& out) {
    const QString shown = attachmentsFolderName() + u'/' + name;
    const QString path = QDir(pathIn(folder, attachmentsFolderName())).filePath(name);
    // Opened without waiting, so that a pipe put there is refused rather than waited on.
    const int fd = os::open(QFile::encodeName(path).constData(),
                            O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0);
    if (fd < 0)
        return fileFailure("read", shown, errno);
    struct stat status {};
    // The type is checked on the open descriptor, so the file read is the file that was checked.
    if (os::fstat(fd, &status) != 0) {
        const int error = errno;
        os::close(fd);
        return fileFailure("read", shown, error);
    }
    if (!S_ISREG(status.st_mode)) {
        os::close(fd);
        return {QStringLiteral("Cannot read %1: it is %2, not a file")
                    .arg(shown, entryKindText(kindOfMode(status.st_mode)))};
    }
    QFile file;
    // With AutoCloseHandle the QFile closes the descriptor from here on, so the later returns do
    // not close it themselves.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        os::close(fd);
        return {QStringLiteral("Cannot read %1: %2").arg(shown, file.errorString())};
    }
    QByteArray block;
    // The loop ends on the empty read at the end of the file; writing that empty block writes 0
    // bytes, which matches its size.
    do {
        block = file.read(CopyBlock);
        if (file.error() != QFileDevice::NoError)
            return {QStringLiteral("Cannot read %1: %2").arg(shown, file.errorString())};
        if (out.write(block) != block.size())
            return {QStringLiteral("Cannot write %1: %2").arg(shown, out.errorString())};
    } while (!block.isEmpty());
    return {};
}

} // namespace vantrel::extras
