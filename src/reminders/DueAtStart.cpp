#include "reminders/DueAtStart.h"

#include "extras/ExtrasStore.h"
#include "extras/ReminderStore.h"
#include "records/FileNames.h"
#include "reminders/VehicleReminders.h"

namespace vantrel {

std::vector<ReminderRow> rowsDueAtStart(const QString& folder, const QDate& today,
                                        const DueMargin& margin) {
    ExtrasStore extras;
    extras.openForReading(folder);
    // A database of a newer version is read all the same.
    const ExtrasStore::State state = extras.state();
    if (state != ExtrasStore::State::Ready && state != ExtrasStore::State::ReadOnly)
        return {};
    ReminderStore store(extras);
    std::vector<ReminderRow> rows = folderReminders(store, vehicleFileNames(), today, margin).rows;
    std::erase_if(rows, [](const ReminderRow& row) { return !isDueOrSoon(row); });
    return rows;
}

} // namespace vantrel
