#pragma once

#include "extras/Sqlite.h"

#include <QStringList>

#include <vector>

namespace vantrel::extras {

// The schema of the companion database, kept in PRAGMA user_version. Version 0 is an empty
// database; step k of the migrations takes a database from version k to version k + 1, so that a
// database of any earlier version is brought up to the current one step by step.
const std::vector<const char*>& migrationSteps();

// The version this program writes: the number of steps.
int currentSchemaVersion();

// Runs the steps from `from` up to the current version, each in its own transaction with the
// version it leaves behind.
sqlite::Status migrate(sqlite::Database& db, int from);

// The tables every database of the current version holds.
QStringList requiredTables();

} // namespace vantrel::extras
