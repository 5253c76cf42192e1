#include "cli/DueNotification.h"

// The desktop notification of what is due, in a module of its own: the one part of vantrel-cli
// over Qt D-Bus, loaded by `due --notify` alone.
extern "C" Q_DECL_EXPORT void vantrelNotifyDue(const std::vector<vantrel::ReminderRow>& rows,
                                               vantrel::DueNotificationResult& result) {
    result = vantrel::notifyDue(rows);
}
