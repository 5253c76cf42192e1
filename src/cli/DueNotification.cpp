/*
 * Builds the text of a desktop notification for the reminders that are due or soon, and sends it
 * over the session D-Bus to the freedesktop Notifications service. dueNotificationText counts the
 * rows, keeps one line per row up to MostLines, and makes the summary. notifyDue first builds
 * plain text to learn whether anything is due. Once the bus is connected, it asks the server's
 * capabilities and builds the text again, escaped, when the server reads body markup. Each D-Bus
 * call blocks for at most AnswerMilliseconds.
 */
#include "cli/DueNotification.h"

#include "reminders/ReminderCells.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusReply>
#include <QStringList>
#include <QVariantMap>

namespace vantrel {

namespace {

const QString Service = QStringLiteral("org.freedesktop.Notifications");
const QString Path = QStringLiteral("/org/freedesktop/Notifications");
const QString Interface = QStringLiteral("org.freedesktop.Notifications");
const QString AppId = QStringLiteral("org.vantrel.Vantrel");
constexpr int AnswerMilliseconds = 5000;

// When the row falls due: its first date ("about" one predicted), else its reading.
QString whenText(const ReminderRow& row) {
    // A date gets "about" only when the prediction is Predicted, the first date is the predicted
    // date, and that date differs from the reminder's own due date. A predicted date that equals
    // the set due date is shown plainly.
    const DueState& state = row.state;
    if (state.firstDate.isValid()) {
        const bool predicted = state.prediction == Prediction::Predicted &&
                               state.firstDate == state.predictedDate &&
                               state.firstDate != row.reminder.dueDate;
        return (predicted ? QStringLiteral("about ") : QString()) +
               reminderDateText(state.firstDate);
    }
    // With no first date, the due reading is shown instead; with neither, the text is empty.
    if (row.reminder.dueOdometer)
        return QStringLiteral("at %1 miles").arg(*row.reminder.dueOdometer);
    return {};
}

QString rowLine(const ReminderRow& row) {
    // Traced: vehicle "Truck", text "Oil" and when "at 50000 miles" give "Truck: Oil (due at 50000
    // miles)" when due, and "Truck: Oil (soon, at 50000 miles)" when soon.
    const bool due = row.state.urgency == Urgency::Due;
    const QString when = whenText(row);
    QString urgency = due ? QStringLiteral("due") : QStringLiteral("soon");
    if (!when.isEmpty())
        urgency += (due ? QStringLiteral(" ") : QStringLiteral(", ")) + when;
    return QStringLiteral("%1: %2 (%3)").arg(row.vehicle, row.reminder.text, urgency);
}

QString summaryText(int due, int soon) {
    // The summary leads with the due count whenever there is one. Due 2 and soon 3 give "Vantrel:
    // 2 reminders due, 3 soon"; due 0 and soon 1 give "Vantrel: 1 reminder soon".
    const int first = due > 0 ? due : soon;
    QString summary =
        QStringLiteral("Vantrel: %1 %2 %3")
            .arg(first)
            .arg(first == 1 ? QStringLiteral("reminder") : QStringLiteral("reminders"))
            .arg(due > 0 ? QStringLiteral("due") : QStringLiteral("soon"));
    if (due > 0 && soon > 0)
        summary += QStringLiteral(", %1 soon").arg(soon);
    return summary;
}

bool readsMarkup(const QDBusConnection& bus) {
    const QDBusMessage ask =
        QDBusMessage::createMethodCall(Service, Path, Interface, QStringLiteral("GetCapabilities"));
    // A failed or timed-out capabilities call counts as no markup, so plain text is sent.
    const QDBusReply<QStringList> capabilities = bus.call(ask, QDBus::Block, AnswerMilliseconds);
    return capabilities.isValid() && capabilities.value().contains(QStringLiteral("body-markup"));
}

} // namespace

std::optional<NotificationText> dueNotificationText(const std::vector<ReminderRow>& rows,
                                                    bool markup) {
    int due = 0;
    int soon = 0;
    QStringList lines;
    for (const ReminderRow& row : rows) {
        if (!isDueOrSoon(row))
            continue;
        // Every due or soon row is counted, but only the first MostLines rows get a line.
        ++(row.state.urgency == Urgency::Due ? due : soon);
        if (lines.size() < MostLines)
            lines << rowLine(row);
    }
    if (due + soon == 0)
        return std::nullopt;
    // Rows past MostLines appear only as a count in one last line.
    if (due + soon > MostLines)
        lines << QStringLiteral("and %1 more").arg(due + soon - MostLines);
    QString body = lines.join(u'\n');
    // Escaping keeps characters such as & and < in vehicle names or reminder texts from being read
    // as markup by a server that reads it.
    if (markup)
        body = body.toHtmlEscaped();
    return NotificationText{summaryText(due, soon), body};
}

DueNotificationResult notifyDue(const std::vector<ReminderRow>& rows) {
    // Built first, without the bus, so nothing due ends the call before any connection is used.
    const std::optional<NotificationText> plain = dueNotificationText(rows, false);
    if (!plain)
        return {NotificationStatus::NothingDue, QStringLiteral("Nothing is due.")};
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return {NotificationStatus::NoSessionBus,
                QStringLiteral("No session bus: no notification sent.")};
    const NotificationText text = readsMarkup(bus) ? *dueNotificationText(rows, true) : *plain;
    QDBusMessage notify =
        QDBusMessage::createMethodCall(Service, Path, Interface, QStringLiteral("Notify"));
    const QVariantMap hints{{QStringLiteral("desktop-entry"), AppId}};
    // The Notify arguments in order: application name, 0 to replace no earlier notification, the
    // icon (AppId), summary, body, no actions, the hints, and -1 to let the server choose the
    // timeout.
    notify << QStringLiteral("Vantrel") << 0u << AppId << text.summary << text.body << QStringList()
           << hints << -1;
    const QDBusMessage reply = bus.call(notify, QDBus::Block, AnswerMilliseconds);
    // Only an error reply counts as not delivered. Any other reply gives Sent with an empty
    // message.
    if (reply.type() == QDBusMessage::ErrorMessage)
        return {NotificationStatus::NotDelivered,
                QStringLiteral("Cannot send the notification: %1").arg(reply.errorMessage())};
    return {NotificationStatus::Sent, {}};
}

} // namespace vantrel
