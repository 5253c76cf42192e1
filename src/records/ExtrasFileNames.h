#pragma once

#include <QString>

namespace vantrel {

// The names of what the companion database keeps in a records folder, beside the record files:
// the database itself, its rollback journal while a change is written, and the folder of the
// attached files. Here, below the database's own code, so that the record layer knows them too.

inline QString extrasDatabaseName() {
    return QStringLiteral("Vantrel Extras.db");
}

inline QString extrasJournalName() {
    return extrasDatabaseName() + QStringLiteral("-journal");
}

inline QString attachmentsFolderName() {
    return QStringLiteral("Attachments");
}

} // namespace vantrel
