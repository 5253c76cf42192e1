#pragma once

#include "records/Os.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cerrno>
#include <optional>

namespace vantrel::test {

// What the fault tables try: every kind of system call the file layer makes, each failing with
// these errors, and writes also failing half-way.
inline constexpr os::Call FaultKinds[] = {os::Call::Open, os::Call::Write, os::Call::Sync,
                                          os::Call::Remove, os::Call::Rename};

inline const char* kindName(os::Call kind) {
    switch (kind) {
    case os::Call::Open:
        return "open";
    case os::Call::Write:
        return "write";
    case os::Call::Sync:
        return "sync";
    case os::Call::Remove:
        return "remove";
    case os::Call::Rename:
        return "rename";
    }
    return "?";
}

struct FaultShape {
    int error;
    bool partialWrite;
};
inline constexpr FaultShape FaultShapes[] = {{EIO, false}, {ENOSPC, false}, {ENOSPC, true}};

// A file's contents, or nothing when there is no such file.
using Contents = std::optional<QByteArray>;

inline Contents contentsOf(const QString& name) {
    QFile file(name);
    if (!file.exists())
        return std::nullopt;
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<unreadable>");
    return file.readAll();
}

} // namespace vantrel::test
