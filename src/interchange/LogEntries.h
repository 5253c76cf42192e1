#pragma once

#include "records/RecordFiles.h"

#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

#include <functional>

namespace vantrel {

// Reads the first `size` bytes of the file `name` (as on disk), fewer where it ends, in blocks
// of `blockSize` bytes, calling `take` with each; every block but the last is full. A missing
// file has no blocks.
FileStatus readBlocks(const QString& name, qint64 size, qint64 blockSize,
                      const std::function<FileStatus(QByteArrayView)>& take);

// Calls `take` with the first `count` entries of the service log `logName` (as on disk), in
// blocks of up to `blockEntries` whole entries of 102 bytes, in order, stopping at the first
// failure it returns. An entry that the file holds in part, or not at all, is read as a record
// reads there: texts blank, numbers zero.
FileStatus forEachLogBlock(const QString& logName, qint64 count, qint64 blockEntries,
                           const std::function<FileStatus(QByteArrayView)>& take);

// Calls `take` with the 102 bytes of each of the first `count` entries of the service log
// `logName` (as on disk), in order, stopping at the first failure it returns. An entry that
// the file holds in part, or not at all, is read as a record reads there: texts blank, numbers
// zero.
FileStatus forEachLogEntry(const QString& logName, qint64 count,
                           const std::function<FileStatus(const char*)>& take);

} // namespace vantrel
