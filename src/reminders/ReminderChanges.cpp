/*
 * Opens the folder's companion database for writing and hands a ReminderStore over it to `change`;
 * a failed open or a read-only store returns its message and runs nothing.
 */
#include "reminders/ReminderChanges.h"

namespace vantrel {

FileStatus changeReminders(const QString& folder,
                           const std::function<FileStatus(ReminderStore&)>& change) {
    ExtrasStore extras;
    if (FileStatus opened = extras.openForWriting(folder); !opened.ok())
        return opened;
    if (extras.state() == ExtrasStore::State::ReadOnly)
        return {extras.message()};
    ReminderStore store(extras);
    return change(store);
}

} // namespace vantrel
