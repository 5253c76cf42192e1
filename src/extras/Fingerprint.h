#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <vector>

namespace vantrel {

// The fingerprint of a stored entry: FNV-1a, 64 bits, over its 102 bytes as they are on disk
// (offset basis 0xcbf29ce484222325, prime 0x100000001b3). Written here rather than taken from a
// library so that it is the same in every version of the program: the companion database keeps
// it, and it is described with the file's format.
quint64 entryFingerprint(const char* record, qsizetype size);

// The fingerprints of the whole entries of a log's bytes, in order (a short tail is no entry).
std::vector<quint64> logFingerprints(const QByteArray& log);

} // namespace vantrel
