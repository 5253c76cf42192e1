#include "extras/StreamedEconomy.h"

#include "extras/ExtrasStore.h"
#include "extras/LogFillMarks.h"
#include "trends/ServiceLogScan.h"

#include <algorithm>
#include <optional>
#include <thread>
#include <vector>

namespace vantrel {

namespace {

// The first pass: whether the fills of the log come in odometer order and the marks as `stored`
// hold; not when the log cannot be read, which `status` then tells. The log is read in parts side
// by side, each checked apart, then the checks put together.
bool streamable(const QString& logPath, const StoredFillMarks& stored, FileStatus& status) {
    const int parts = int(std::clamp(std::thread::hardware_concurrency(), 1U, 4U));
    std::vector<FillOrderCheck> orders(static_cast<std::size_t>(parts));
    std::vector<std::optional<StoredFillMarks>> marks(static_cast<std::size_t>(parts));
    status = scanServiceFileInParts(
        logPath, parts, [&](int part, qint64 firstEntry, const char* entries, qint64 count) {
            std::optional<StoredFillMarks>& partMarks = marks[std::size_t(part)];
            if (!partMarks)
                partMarks = stored.from(firstEntry);
            partMarks->check(entries, count);
            orders[std::size_t(part)].add(entries, count);
        });
    if (!status.ok())
        return false;
    FillOrderCheck order;
    std::vector<StoredFillMarks> checked;
    for (std::size_t part = 0; part < orders.size(); ++part) {
        order.append(orders[part]);
        if (marks[part])
            checked.push_back(*marks[part]);
    }
    return order.inOrder() && stored.heldOver(checked);
}

} // namespace

StreamedEconomy streamMarkedEconomy(const QString& folder, const QString& vehicle,
                                    const QString& logPath,
                                    const std::function<void(std::span<const Fill> fills)>& take) {
    StreamedEconomy result;
    ExtrasStore store;
    store.openForReading(folder);
    const std::optional<StoredFillMarks> stored = StoredFillMarks::read(store, vehicle);
    if (!stored)
        return result;
    if (!streamable(logPath, *stored, result.status))
        return result;

    // Each block's fills are handed over once they are known to be final: placed in order, their
    // marks found again on their entries.
    result.streamed = true;
    if (store.state() == ExtrasStore::State::ReadOnly)
        result.notice = store.message();
    EconomyCollector collector(stored->marks());
    StoredFillMarks check = *stored;
    bool changed = false;
    result.status = scanServiceFile(logPath, [&](const char* entries, qint64 count) {
        if (changed)
            return;
        collector.add(entries, count);
        check.check(entries, count);
        changed = !collector.inOrder() || !check.heldSoFar();
        if (!changed)
            take(collector.placed());
        collector.forgetPlaced();
    });
    if (result.status.ok() && (changed || !check.held()))
        result.status = {
            QStringLiteral("Cannot read %1: the file was changed while it was being read")
                .arg(logPath)};
    return result;
}

} // namespace vantrel
