#pragma once

#include "reminders/ReminderRows.h"

#include <QDate>
#include <QString>

#include <vector>

namespace vantrel {

// What the list at start shows: the rows of every vehicle file of the working folder `folder`
// that are due or soon on `today` by `margin`, most urgent first. A folder without a companion
// database (which reading never makes) lists the insurance of its vehicle records; one whose
// database cannot be read lists nothing rather than a part, and the windows that read the
// reminders tell of the damage. A vehicle read only
// in part gives the rows that could be read.
std::vector<ReminderRow> rowsDueAtStart(const QString& folder, const QDate& today,
                                        const DueMargin& margin);

} // namespace vantrel
