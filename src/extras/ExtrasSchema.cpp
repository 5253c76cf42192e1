#include "extras/ExtrasSchema.h"

#include <QByteArray>

namespace vantrel::extras {

namespace {

// Version 1: vehicles, the extras of their entries, tags, stored files and attachments.
constexpr const char* VersionOne = R"sql(
CREATE TABLE vehicle (
    id INTEGER PRIMARY KEY,
    name TEXT NOT NULL,
    folded TEXT NOT NULL UNIQUE,
    note TEXT NOT NULL DEFAULT ''
);
CREATE TABLE entry (
    id INTEGER PRIMARY KEY,
    vehicle INTEGER NOT NULL REFERENCES vehicle(id) ON DELETE CASCADE,
    number INTEGER NOT NULL,
    fingerprint INTEGER NOT NULL,
    next_fingerprint INTEGER,
    deleting INTEGER NOT NULL DEFAULT 0,
    orphan INTEGER NOT NULL DEFAULT 0,
    fill INTEGER NOT NULL DEFAULT 0 CHECK (fill IN (0, 1, 2)),
    note TEXT NOT NULL DEFAULT ''
);
CREATE UNIQUE INDEX entry_place ON entry(vehicle, number) WHERE orphan = 0;
CREATE TABLE tag (
    entry INTEGER NOT NULL REFERENCES entry(id) ON DELETE CASCADE,
    word TEXT NOT NULL,
    PRIMARY KEY (entry, word)
) WITHOUT ROWID;
CREATE TABLE stored_file (
    sha256 TEXT PRIMARY KEY,
    extension TEXT NOT NULL,
    size INTEGER NOT NULL
) WITHOUT ROWID;
CREATE TABLE attachment (
    id INTEGER PRIMARY KEY,
    vehicle INTEGER NOT NULL REFERENCES vehicle(id) ON DELETE CASCADE,
    entry INTEGER REFERENCES entry(id) ON DELETE CASCADE,
    sha256 TEXT NOT NULL REFERENCES stored_file(sha256),
    name TEXT NOT NULL
);
CREATE INDEX attachment_entry ON attachment(entry);
CREATE INDEX attachment_vehicle ON attachment(vehicle);
CREATE INDEX attachment_file ON attachment(sha256);
)sql";

// Version 2: the rows the economy reads (the marked ones, and those a change or a placement left
// to settle) found without reading every note; the query must spell the condition as it stands.
constexpr const char* VersionTwo = R"sql(
CREATE INDEX entry_marked ON entry(vehicle, number)
    WHERE (fill != 0 OR orphan = 1 OR deleting = 1 OR next_fingerprint IS NOT NULL);
)sql";

// Version 3: reminders of a vehicle and the history of their completions. Days are Julian day
// numbers; a reminder is due by a day, by an odometer reading, or by both; a kind names the cost
// field of an entry that completes it.
constexpr const char* VersionThree = R"sql(
CREATE TABLE reminder (
    id INTEGER PRIMARY KEY,
    vehicle INTEGER NOT NULL REFERENCES vehicle(id) ON DELETE CASCADE,
    text TEXT NOT NULL,
    due_day INTEGER,
    due_odometer INTEGER,
    every_months INTEGER NOT NULL DEFAULT 0 CHECK (every_months >= 0),
    every_miles INTEGER NOT NULL DEFAULT 0 CHECK (every_miles >= 0),
    kind TEXT CHECK (kind IN ('oil', 'oil filter', 'fuel filter', 'air filter', 'lube', 'fluid',
                              'coolant', 'repairs', 'other')),
    note TEXT NOT NULL DEFAULT '',
    start_day INTEGER,
    start_odometer INTEGER,
    done INTEGER NOT NULL DEFAULT 0 CHECK (done IN (0, 1)),
    CHECK (due_day IS NOT NULL OR due_odometer IS NOT NULL)
);
CREATE INDEX reminder_vehicle ON reminder(vehicle);
CREATE TABLE completion (
    id INTEGER PRIMARY KEY,
    reminder INTEGER NOT NULL REFERENCES reminder(id) ON DELETE CASCADE,
    day INTEGER NOT NULL,
    odometer INTEGER
);
CREATE INDEX completion_reminder ON completion(reminder);
)sql";

} // namespace

const std::vector<const char*>& migrationSteps() {
    static const std::vector<const char*> steps = {VersionOne, VersionTwo, VersionThree};
    return steps;
}

int currentSchemaVersion() {
    return static_cast<int>(migrationSteps().size());
}

sqlite::Status migrate(sqlite::Database& db, int from) {
    const auto& steps = migrationSteps();
    for (int version = from; version < currentSchemaVersion(); ++version) {
        sqlite::Transaction transaction(db);
        sqlite::Status status = transaction.begin();
        if (status.ok())
            status = db.exec(steps[static_cast<size_t>(version)]);
        // user_version takes no bound parameter; the number is the program's own.
        const QByteArray setVersion = "PRAGMA user_version = " + QByteArray::number(version + 1);
        if (status.ok())
            status = db.exec(setVersion.constData());
        if (status.ok())
            status = transaction.commit();
        if (!status.ok())
            return status;
    }
    return {};
}

QStringList requiredTables() {
    return {QStringLiteral("vehicle"),     QStringLiteral("entry"),      QStringLiteral("tag"),
            QStringLiteral("stored_file"), QStringLiteral("attachment"), QStringLiteral("reminder"),
            QStringLiteral("completion")};
}

} // namespace vantrel::extras
