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
    // A database of a newer version is read all the same; a folder without one still has the
    // insurance of its vehicle records. A damaged one gives no list rather than half of one.
    if (extras.state() == ExtrasStore::State::Damaged)
        return {};
    ReminderStore store(extras);
    std::vector<ReminderRow> rows = folderReminders(store, vehicleFileNames(), today, margin).rows;
    std::erase_if(rows, [](const ReminderRow& row) { return !isDueOrSoon(row); });
    return rows;
}

} // namespace vantrel
