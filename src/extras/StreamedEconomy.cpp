#include "extras/StreamedEconomy.h"

#include "extras/ExtrasStore.h"
#include "extras/LogFillMarks.h"
#include "trends/ServiceLogScan.h"

#include <optional>

namespace vantrel {

StreamedEconomy streamMarkedEconomy(const QString& folder, const QString& vehicle,
                                    const QString& logPath,
                                    const std::function<void(std::span<const Fill> fills)>& take) {
    StreamedEconomy result;
    ExtrasStore store;
    store.openForReading(folder);
    const std::optional<StoredFillMarks> stored = StoredFillMarks::read(store, vehicle);
    if (!stored)
        return result;
    StoredFillMarks firstCheck = *stored;
    FillOrderCheck order;
    result.status = scanServiceFile(logPath, [&](const char* entries, qint64 count) {
        order.add(entries, count);
        firstCheck.check(entries, count);
    });
    if (!result.status.ok() || !order.inOrder() || !firstCheck.held())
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
