#pragma once

#include "extras/ReminderStore.h"
#include "records/RecordFiles.h"

#include <QString>

#include <functional>

namespace vantrel {

// Runs `change` on the reminders of the records folder `folder`, under the folder lock the caller
// holds: the companion database opened for writing, as the service history changes its extras.
// A database that cannot be changed (damaged, or written by a newer version) is left as it was
// and the change fails with the reason.
FileStatus changeReminders(const QString& folder,
                           const std::function<FileStatus(ReminderStore&)>& change);

} // namespace vantrel
