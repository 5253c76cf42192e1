#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace vantrel {

// The outcome of a file operation: empty when it succeeded, otherwise a message that names the
// file and the system's reason, such as "Cannot write ABC.DAT: Permission denied".
struct FileStatus {
    QString error;
    bool ok() const { return error.isEmpty(); }
};

// "Cannot <verb> <name>: <the system's reason for `error`>".
FileStatus fileFailure(const char* verb, const QString& name, int error);

// The table of open record files. Files are known by small numbers handed out by freeFile();
// names are relative to the working folder and matched without regard to case.
namespace files {

// The hidden scratch file beside the file at `target`: "." and its name and `suffix`, in the same
// folder, so that a replacement made through a symbolic link is renamed within one file system.
QByteArray hiddenBeside(const QByteArray& target, const char* suffix);

// Abandons a rewrite: closes the scratch file `scratch`, open under `fd`, and removes it.
void discardScratch(int fd, const QByteArray& scratch);

// How commitScratch ended: 0, or the errno of the step that failed, and whether that was the
// rename.
struct ScratchEnd {
    int error = 0;
    bool renaming = false;
};

// Ends a rewrite whose new contents are all in the scratch file `scratch`, open under `fd`:
// flushes it to disk, closes it, renames it over `target` in one step and flushes the folder, so
// that a crash leaves either the old or the new file. Where a step fails the scratch file is
// removed and `target` is as it was.
ScratchEnd commitScratch(int fd, const QByteArray& scratch, const QByteArray& target);

// The smallest file number, from 1, that is not open.
int freeFile();

// Opens a file for access by record under `fileNum`, for reading and writing (for reading alone
// when the file may not be written). A file that no case-variant of `name` names is created
// empty under `name` as given.
FileStatus open(int fileNum, const QString& name, int recordLength);

// Reads record `recordNumber` (from 1) into `record`: the record length in bytes, or fewer,
// possibly none, where the file ends early.
FileStatus get(int fileNum, qint64 recordNumber, QByteArray& record);

// Writes `record`, which must be one record long, as record `recordNumber` (from 1) and flushes
// it to disk before returning. A write that fails puts back the bytes it overwrote and cuts a
// file it lengthened back to its old length, so the file is left as it was.
FileStatus put(int fileNum, qint64 recordNumber, const QByteArray& record);

// The length in bytes of the named file, or -1 when there is no such file.
qint64 length(const QString& name);

// The length in bytes of an open file, or -1 when the number is not open.
qint64 lengthOf(int fileNum);

// The record length and the name on disk of an open file; 0 and empty when not open.
int recordLengthOf(int fileNum);
QString nameOf(int fileNum);

void close(int fileNum);
void closeAll();
bool isOpen(int fileNum);

bool exists(const QString& name);
FileStatus remove(const QString& name);

// Renames `from` to `to`, replacing an existing `to` in one step; an existing case-variant of
// `to` keeps its name.
FileStatus rename(const QString& from, const QString& to);

// Replaces the whole file in one step: the new contents are written to a scratch file in the
// same folder, flushed to disk and renamed over the old file, so that a crash leaves either the
// old or the new file. A missing file is created under `name` as given; an existing one keeps
// the name of its case-variant on disk. A symbolic link stays a link: the file it leads to is
// replaced, with the scratch file beside it. A failure leaves the file as it was.
FileStatus replaceFile(const QString& name, const QByteArray& contents);

// Replaces the first start.size() bytes of the file in one step, as replaceFile does, and keeps
// the bytes that follow them: record 1 of a longer file is written without cutting off the rest.
FileStatus replaceFileStart(const QString& name, const QByteArray& start);

} // namespace files

} // namespace vantrel
