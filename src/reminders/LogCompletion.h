#pragma once

#include "extras/ReminderStore.h"
#include "reminders/Reminder.h"

#include <QByteArrayView>

#include <vector>

namespace vantrel {

// The reminders that new entries of a vehicle's log complete, each as it is saved or imported.
//
// An entry completes a reminder that has a kind and is not done when the entry has a positive
// cost of that kind (the oil's is the quarts times the price per quart; the repairs' the warranty
// and the non-warranty repairs together) and its date, read by the stored-date rule, is on or
// after the reminder's start (any date when it has none). Then:
//  - an entry whose date does not read completes nothing: a completion is kept with its date,
//    and a repeat by months starts from it;
//  - an entry without a reading (its odometer not above 0) completes nothing that repeats by
//    miles: the next due reading would be a guess, while the reminder left due is completed by
//    the next entry of the kind with a reading, or by hand;
//  - a repeating reminder starts again from the entry (completeReminder) and is completed again
//    only by an entry dated after it: entries of one day are one service.
class LogCompletion {
  public:
    // For the stored reminders `reminders` of one vehicle.
    explicit LogCompletion(std::vector<Reminder> reminders);

    // Whether any reminder is one that an entry can complete.
    bool wanted() const { return !open_.empty(); }
    // Reads `entries`, the next whole 102-byte entries of the new ones in log order.
    void add(QByteArrayView entries);
    // The completions, in the order the entries made them.
    const std::vector<ReminderCompletion>& completions() const { return completions_; }

  private:
    struct Open {
        Reminder reminder;
        bool completedHere = false;
    };
    std::vector<Open> open_;
    std::vector<ReminderCompletion> completions_;
};

// The cost of `kind` in the stored entry `record` (102 bytes).
float kindCost(const char* record, ReminderKind kind);

} // namespace vantrel
