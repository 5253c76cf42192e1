/*
 * Hashes each whole service record of a log into a 64-bit fingerprint, one byte at a time, so the
 * same bytes always give the same value.
 */
#include "extras/Fingerprint.h"

#include "records/ServiceRecord.h"

namespace vantrel {

quint64 entryFingerprint(const char* record, qsizetype size) {
    quint64 hash = 0xcbf29ce484222325ULL;
    // Unsigned arithmetic wraps modulo 2^64, so every byte and its position affect the result.
    for (qsizetype i = 0; i < size; ++i) {
        hash ^= static_cast<unsigned char>(record[i]);
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

std::vector<quint64> logFingerprints(const QByteArray& log) {
    const qsizetype count = log.size() / ServiceRecordLength;
    std::vector<quint64> fingerprints;
    fingerprints.reserve(static_cast<size_t>(count));
    for (qsizetype i = 0; i < count; ++i)
        fingerprints.push_back(
            entryFingerprint(log.constData() + i * ServiceRecordLength, ServiceRecordLength));
    return fingerprints;
}

} // namespace vantrel
