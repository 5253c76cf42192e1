#pragma once

#include "reminders/ReminderRows.h"

#include <QString>

#include <optional>
#include <vector>

namespace vantrel {

// What came of telling the desktop what is due.
enum class NotificationStatus {
    NothingDue,   // nothing due or soon: nothing sent
    Sent,         // the notification service took it
    NoSessionBus, // no session bus to send it on (no desktop session): nothing sent
    NotDelivered, // the session bus has no notification service, or it refused
};

struct DueNotificationResult {
    NotificationStatus status = NotificationStatus::NothingDue;
    QString note; // a plain line saying so, for a log; empty when sent
};

// The notification's texts: the summary counts what is due and soon ("Vantrel: 2 reminders
// due, 1 soon"), the body has a line for each of them in the order given ("CAVALIER: Plates (due
// 12/01/26)"), at most MostLines and then how many more; with `markup` the body's text is escaped
// for a service that reads markup. Nothing when no row is due or soon.
inline constexpr int MostLines = 10;
struct NotificationText {
    QString summary;
    QString body;
};
std::optional<NotificationText> dueNotificationText(const std::vector<ReminderRow>& rows,
                                                    bool markup);

// Sends one desktop notification of the rows that are due or soon, through the freedesktop
// notification service (org.freedesktop.Notifications) on the session bus; nothing when none
// is. Never waits long: a service that does not answer within a few seconds is not waited for.
DueNotificationResult notifyDue(const std::vector<ReminderRow>& rows);

// vantrel-cli reaches notifyDue through a module of its own (Qt D-Bus), loaded by `due --notify`
// alone: the module's file and its entry point, which puts notifyDue's result in `result`.
inline constexpr char DueNotificationModule[] = "due-notification.so";
inline constexpr char DueNotificationEntry[] = "vantrelNotifyDue";
using DueNotificationEntryPoint = void (*)(const std::vector<ReminderRow>& rows,
                                           DueNotificationResult& result);

} // namespace vantrel
