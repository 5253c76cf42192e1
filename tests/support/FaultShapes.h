#pragma once

#include "records/Os.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cerrno>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace vantrel::test {

// What the fault tables try: every kind of system call the file layer makes, each failing with
// these errors, and writes also failing half-way.
inline constexpr os::Call FaultKinds[] = {os::Call::Open, os::Call::Read,   os::Call::Write,
                                          os::Call::Sync, os::Call::Remove, os::Call::Rename};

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
    case os::Call::Read:
        return "read";
    }
    return "?";
}

struct FaultShape {
    int error;
    bool partialWrite;
};
inline constexpr FaultShape FaultShapes[] = {{EIO, false}, {ENOSPC, false}, {ENOSPC, true}};

// Every fault worth trying for a command that made `calls` system calls of each kind: each call
// of each kind failing in turn, with each error, and writes also failing half-way.
inline std::vector<os::FaultPlan> everyFault(const std::map<os::Call, int>& calls) {
    std::vector<os::FaultPlan> plans;
    for (const os::Call kind : FaultKinds) {
        const auto made = calls.find(kind);
        const int count = made == calls.end() ? 0 : made->second;
        for (int nth = 1; nth <= count; ++nth) {
            for (const FaultShape& shape : FaultShapes) {
                if (!shape.partialWrite || kind == os::Call::Write)
                    plans.push_back({kind, nth, shape.error, shape.partialWrite});
            }
        }
    }
    return plans;
}

inline std::string describe(const os::FaultPlan& plan) {
    return std::string(kindName(plan.kind)) + " call " + std::to_string(plan.nth) +
           " fails with errno " + std::to_string(plan.error) +
           (plan.partialWrite ? " half-way" : "");
}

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
