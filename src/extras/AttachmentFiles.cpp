/*
 * Keeps attachment files in a folder under names made from their content, and finds and removes
 * them there, using lstat and POSIX calls so that links are never followed. storeContent hashes
 * the source, makes or checks the folder, and skips the copy when a file of the same name and size
 * is already there. Otherwise it copies through a hidden scratch file that is committed into
 * place. storedFilePath checks both the folder and the file before it gives a path, and
 * removeStoredFile unlinks a file by name.
 */
#include "extras/AttachmentFiles.h"

#include "records/FileNames.h"
#include "records/Os.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vantrel::extras {

namespace {

// Files are copied in blocks of 1 MiB.
constexpr qint64 CopyBlock = 1 << 20;

// Exactly 64 lowercase hexadecimal digits, the form toHex gives a SHA-256 digest.
bool isHash(const QString& text) {
    static const QRegularExpression hash(QStringLiteral("^[0-9a-f]{64}$"));
    return hash.match(text).hasMatch();
}

// Empty is allowed for a file without an extension; otherwise only 1 to 10 lowercase letters or
// digits, so "jpeg" passes and "bak~" does not.
bool isExtension(const QString& text) {
    static const QRegularExpression extension(QStringLiteral("^[0-9a-z]{1,10}$"));
    return text.isEmpty() || extension.match(text).hasMatch();
}

// Whether `folder` is a real folder (not a link); makes it when it is missing and `make` is set.
FileStatus checkFolder(const QString& folder, const QString& shownName, bool make) {
    // lstat, unlike stat, reports a link as a link and does not describe its target.
    const QByteArray path = QFile::encodeName(folder);
    struct stat status {};
    if (::lstat(path.constData(), &status) != 0) {
        // Any failure other than a missing folder, or a missing folder when making is not allowed,
        // is reported as a failure to open.
        if (errno != ENOENT || !make)
            return fileFailure("open", shownName, errno);
        // EEXIST counts as success, so a folder that appeared between the lstat and the mkdir is
        // accepted.
        if (::mkdir(path.constData(), 0777) != 0 && errno != EEXIST)
            return fileFailure("store", shownName, errno);
        if (os::syncFolderOf(path.constData()) != 0)
            return fileFailure("store", shownName, errno);
        // The folder just made is checked again without making, so it is held to the same rules as
        // one that was found.
        return checkFolder(folder, shownName, false);
    }
    // A link is refused even when it points to a folder.
    if (S_ISLNK(status.st_mode))
        return {QStringLiteral("Cannot store %1: %2 is a link, and attachments are kept only "
                               "inside the records folder")
                    .arg(shownName, attachmentsFolderName())};
    if (!S_ISDIR(status.st_mode))
        return {QStringLiteral("Cannot store %1: %2 is %3, not a folder")
                    .arg(shownName, attachmentsFolderName(),
                         entryKindText(kindOfMode(status.st_mode)))};
    return {};
}

} // namespace

QString storedExtension(const QString& originalName) {
    // The suffix is the text after the last dot: "Report.PDF" gives "pdf", and "notes" gives an
    // empty suffix.
    const QString suffix = QFileInfo(originalName).suffix().toLower();
    return isExtension(suffix) ? suffix : QString();
}

QString storedFileName(const QString& sha256, const QString& extension) {
    if (!isHash(sha256) || !isExtension(extension))
        return {};
    // A hash with extension "pdf" becomes the hash, a dot and "pdf"; with no extension the hash
    // alone is the name.
    return extension.isEmpty() ? sha256 : sha256 + u'.' + extension;
}

FileStatus storeContent(const QString& attachments, const QString& source, const QString& shownName,
                        StoredContent& stored) {
    QFile input(source);
    // QFileInfo::isFile follows links, so a link to a regular file is accepted as a source, but a
    // folder or a device is not.
    if (!QFileInfo(source).isFile())
        return {QStringLiteral("Cannot store %1: it is not a file").arg(shownName)};
    if (!input.open(QIODevice::ReadOnly))
        return {QStringLiteral("Cannot read %1: %2").arg(shownName, input.errorString())};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // addData reads the device to its end and returns false when the read fails.
    if (!hash.addData(&input))
        return {QStringLiteral("Cannot read %1: %2").arg(shownName, input.errorString())};
    stored.sha256 = QString::fromLatin1(hash.result().toHex());
    // The extension comes from shownName, not from the source path.
    stored.extension = storedExtension(shownName);
    stored.size = input.size();

    if (FileStatus folder = checkFolder(attachments, shownName, true); !folder.ok())
        return folder;
    const QByteArray target = QFile::encodeName(attachments + u'/' + stored.fileName());
    struct stat existing {};
    // An equal name means equal content. A regular file of the same size is taken as already
    // stored and left untouched, while anything else of that name is replaced by the copy.
    if (::lstat(target.constData(), &existing) == 0 && S_ISREG(existing.st_mode) &&
        existing.st_size == stored.size)
        return {};

    // The scratch file sits in the target's own folder. O_NOFOLLOW refuses a link in its place,
    // and O_TRUNC drops anything left over by an earlier store that did not finish.
    const QByteArray scratch = files::hiddenBeside(target, ".saving");
    const int fd =
        os::open(scratch.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0)
        return fileFailure("store", shownName, errno);
    // Hashing left the file at its end, so reading starts again from the beginning.
    input.seek(0);
    QByteArray block;
    off_t offset = 0;
    while (!input.atEnd()) {
        block = input.read(CopyBlock);
        // An empty read before the end of the file is a read error; the scratch file is discarded.
        if (block.isEmpty()) {
            files::discardScratch(fd, scratch);
            return {QStringLiteral("Cannot read %1: %2").arg(shownName, input.errorString())};
        }
        // writeAll writes at an explicit offset and returns an error number, which is zero on
        // success.
        if (const int error = os::writeAll(fd, block.constData(), size_t(block.size()), offset)) {
            files::discardScratch(fd, scratch);
            return fileFailure("store", shownName, error);
        }
        offset += block.size();
    }
    // Any failure in committing the scratch file comes back as an error number; zero means the
    // file is in place.
    const files::ScratchEnd end = files::commitScratch(fd, scratch, target);
    return end.error == 0 ? FileStatus{} : fileFailure("store", shownName, end.error);
}

FileStatus storedFilePath(const QString& attachments, const QString& fileName,
                          const QString& shownName, QString& path) {
    const QByteArray folder = QFile::encodeName(attachments);
    struct stat status {};
    // An empty name, or one containing a slash, is refused before any path is built, so the path
    // cannot leave the attachments folder.
    if (fileName.isEmpty() || fileName.contains(u'/'))
        return {QStringLiteral("Cannot open %1: its stored name is damaged").arg(shownName)};
    // lstat on the folder, so a link there fails the folder test below.
    if (::lstat(folder.constData(), &status) != 0)
        return fileFailure("open", shownName, errno);
    if (!S_ISDIR(status.st_mode))
        return {QStringLiteral("Cannot open %1: %2 is not a folder inside the records folder")
                    .arg(shownName, attachmentsFolderName())};
    path = attachments + u'/' + fileName;
    // The stored file is tested the same way, so a link or a special file with that name is
    // refused.
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return fileFailure("open", shownName, errno);
    if (!S_ISREG(status.st_mode))
        return {QStringLiteral("Cannot open %1: its stored file is %2, not a file")
                    .arg(shownName, entryKindText(kindOfMode(status.st_mode)))};
    return {};
}

FileStatus removeStoredFile(const QString& attachments, const QString& fileName) {
    // A name that is empty or contains a slash removes nothing and reports no failure.
    if (fileName.isEmpty() || fileName.contains(u'/'))
        return {};
    const QByteArray path = QFile::encodeName(attachments + u'/' + fileName);
    // unlink removes a link itself and never its target; ENOENT counts as success, so removing the
    // same file twice does not fail.
    if (os::unlink(path.constData()) != 0 && errno != ENOENT)
        return fileFailure("remove", fileName, errno);
    return {};
}

} // namespace vantrel::extras
