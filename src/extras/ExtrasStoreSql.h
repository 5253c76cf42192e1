#pragma once

#include "extras/Sqlite.h"

#include <QString>
#include <QtGlobal>

#include <vector>

// What the parts of ExtrasStore share: how a fingerprint is kept in an integer column, how a
// name is found on disk, and a statement run on integer parameters.
namespace vantrel::extras {

inline qint64 stored(quint64 fingerprint) {
    return static_cast<qint64>(fingerprint);
}
inline quint64 loaded(qint64 value) {
    return static_cast<quint64>(value);
}

// The name on disk of `name` in `folder`: the exact name, else a case-variant, as the record
// files are found.
QString resolveIn(const QString& folder, const QString& name);

// Runs `sql` with the integer parameters `values`.
sqlite::Status run(sqlite::Database& db, const char* sql, const std::vector<qint64>& values);

} // namespace vantrel::extras
