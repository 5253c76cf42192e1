/*
 * Reads the vehicle's stored reminders through a read-only store and feeds the new entries through
 * LogCompletion. Only when something was completed does it open the store for writing, and then it
 * stores every completion in one call. A failure on the read side returns empty, with no warning.
 */
#include "reminders/EntryCompletions.h"

#include "extras/ReminderStore.h"
#include "reminders/LogCompletion.h"

#include <QDir>

namespace vantrel {

QString completeRemindersByEntries(const QString& vehicle, const std::vector<QByteArray>& entries) {
    const QString folder = QDir::currentPath();
    std::vector<ReminderCompletion> completions;
    {
        ExtrasStore reader;
        reader.openForReading(folder);
        if (reader.state() != ExtrasStore::State::Ready &&
            reader.state() != ExtrasStore::State::ReadOnly)
            return {};
        ReminderStore reminders(reader);
        std::vector<Reminder> stored;
        if (!reminders.reminders(vehicle, stored).ok())
            return {};
        LogCompletion completion(std::move(stored));
        if (!completion.wanted())
            return {};
        for (const QByteArray& block : entries)
            completion.add(block);
        completions = completion.completions();
    }
    // With no completions the database is never opened for writing.
    if (completions.empty())
        return {};
    ExtrasStore writer;
    FileStatus status = writer.openForWriting(folder);
    if (status.ok()) {
        ReminderStore reminders(writer);
        status = reminders.completeEach(vehicle, completions);
    }
    if (status.ok())
        return {};
    return status.error +
           QStringLiteral("\nThe reminders the new entries complete were not marked as done.");
}

} // namespace vantrel
