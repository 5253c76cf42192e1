#pragma once

#include <QStringList>

namespace vantrel {

// The names in the order of QString::compare ignoring case, names alike in code-unit order.
QStringList sortedIgnoringCase(QStringList names);

// The names in the order of the person's language, letter case ignored, as QCollator compares
// them; names that collate alike in code-unit order. In the C locale, whose collation keys heed
// letter case, the names are in the order of sortedIgnoringCase.
QStringList sortedForPeople(QStringList names);

} // namespace vantrel
