#pragma once

#include "extras/ExtrasStore.h"
#include "reminders/Reminder.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace vantrel {

// A completion of the stored reminder `id`.
struct ReminderCompletion {
    qint64 id = 0;
    Completion completion;
    bool operator==(const ReminderCompletion&) const = default;
};

// The reminders of the vehicles, kept in the companion database through an open ExtrasStore: its
// state rules them as they rule the extras (reading never makes the file, a damaged database is
// not read, a newer one is read and never changed). Each write is one transaction. Reminders are
// known by their id within their vehicle; one of another vehicle is not found.
class ReminderStore {
  public:
    explicit ReminderStore(ExtrasStore& store) : store_(store) {}

    // The database it reads and writes, for the extras read along with the reminders.
    ExtrasStore& extras() const { return store_; }

    // The vehicle's reminders, by id, and the completions of one, oldest first.
    FileStatus reminders(const QString& vehicle, std::vector<Reminder>& out);
    FileStatus completions(const QString& vehicle, qint64 id, std::vector<Completion>& out);

    // The names, as stored, of the vehicles that have reminders, for check.
    FileStatus vehicles(QStringList& names);

    // Stores a new reminder (its id set); a reminder needs a text and a due date or reading.
    FileStatus add(const QString& vehicle, Reminder& reminder);
    // Rewrites the stored reminder of the same id; its completions stay.
    FileStatus update(const QString& vehicle, const Reminder& reminder);
    FileStatus remove(const QString& vehicle, qint64 id);
    // Completes it on `date` at `odometer`, keeping the completion: a repeating one starts again
    // from there (its due date that many months on, its due reading that many miles on), any other
    // is done. One repeated by miles needs the reading.
    FileStatus complete(const QString& vehicle, qint64 id, const QDate& date,
                        std::optional<qint64> odometer);
    // Completes each of `completions` in turn, as complete does, all in one transaction: nothing
    // is stored when one is refused or fails.
    FileStatus completeEach(const QString& vehicle,
                            const std::vector<ReminderCompletion>& completions);
    // Moves its due date on by `days`, or its due reading by `miles`; one not due that way is
    // refused.
    FileStatus snoozeDays(const QString& vehicle, qint64 id, int days);
    FileStatus snoozeMiles(const QString& vehicle, qint64 id, qint64 miles);

  private:
    // Whether the database is open and read: an absent or damaged one has no reminders.
    bool readable() const;
    // The stored reminder `id` of the vehicle, in `found`; an error when it has none.
    FileStatus find(const QString& vehicle, qint64 id, Reminder& found);
    sqlite::Status write(qint64 vehicleRow, Reminder& reminder);
    sqlite::Status storeCompletion(qint64 id, const QDate& date, std::optional<qint64> odometer);
    // In one transaction: the stored reminder `id` of the vehicle changed by `edit` (which may
    // refuse), rewritten, and `alsoStore` run.
    FileStatus change(const QString& vehicle, qint64 id,
                      const std::function<FileStatus(Reminder&)>& edit,
                      const std::function<sqlite::Status()>& alsoStore = {});

    ExtrasStore& store_;
};

} // namespace vantrel
