#pragma once

#include "reminders/DueState.h"

namespace vantrel {

// The reminders' settings, kept beside the units in the user's Vantrel settings: how far ahead a
// reminder is soon ("reminders/soonDays", "reminders/soonMiles"; 30 days and 500 miles when none
// is kept or it is not a positive number), and whether the list of what is due shows at start
// ("reminders/showAtStart"; shown unless turned off).
DueMargin savedDueMargin();
void saveDueMargin(const DueMargin& margin);
bool showDueAtStart();
void setShowDueAtStart(bool shown);

} // namespace vantrel
