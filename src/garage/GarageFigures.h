#pragma once

#include "extras/ReminderStore.h"
#include "records/RecordFiles.h"
#include "reminders/DueState.h"
#include "reminders/ReminderRows.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>
#include <vector>

namespace vantrel {

// One vehicle of the garage: the figures of its log on a day, all read in one pass over the log.
// Money is in the log's own money, distances in miles and economy in miles per gallon, as stored.
struct GarageRow {
    QString vehicle;
    qint64 entries = 0;
    // The last entry of the log in file order: its stored date, null when that does not read,
    // and its reading; both missing without entries.
    QDate lastDate;
    std::optional<float> lastOdometer;
    // Miles and cost by the expense summary's rules (summarizeServiceLog with a date range) over
    // the calendar year of `today` up to it, and over the twelve months that end on `today`
    // (from the day after the same day a year before). Undated entries count in neither.
    float milesThisYear = 0, milesLast12Months = 0;
    float costThisYear = 0, costLast12Months = 0;
    // The distance of the counted fills of the economy series (partial and missed fills as the
    // Fuel Economy window counts them, by the fill marks of the companion database) dated within
    // the twelve months, over the fuel used over it; missing without such a fill.
    std::optional<float> economyLast12Months_mpg;
    // The whole log's cost over its miles, as the expense summary gives it; missing without miles.
    std::optional<float> costPerMile;
    // The vehicle's most urgent reminder not done (sortByUrgency), with its state on `today`.
    std::optional<ReminderRow> nextReminder;
    // Not ok when the vehicle file or the log could not be read: the figures are then not to be
    // shown, and the error (naming the file) is shown in their place.
    FileStatus status;
    // What could not be read besides, naming the file, one line each: a damaged companion
    // database (the fills are then taken as full) or reminders that could not be read. The
    // figures shown stand.
    QStringList warnings;
};

// The garage row of the vehicle file `vehicle` of the working folder `folder` on `today`, its
// reminders read from `reminders` (whose database may be missing) with the soon margin `margin`.
// The vehicle file is read, then its log (found without regard to case) swept once; a vehicle
// without a log has a row of no entries. Nothing is created or written.
GarageRow garageRow(const QString& folder, const QString& vehicle, ReminderStore& reminders,
                    const QDate& today, const DueMargin& margin);

// The rows of the vehicles `vehicles`, in the order given; one that cannot be read has its row
// all the same, with its status.
std::vector<GarageRow> garageRows(const QString& folder, const QStringList& vehicles,
                                  ReminderStore& reminders, const QDate& today,
                                  const DueMargin& margin);

// The garage of a records folder: the rows of its vehicles, and what could not be read besides.
struct Garage {
    std::vector<GarageRow> rows;
    // Set when the companion database cannot be read (damaged): the rows then have no reminders
    // and their fills are taken as full. A newer database is read all the same.
    QString databaseError;
    // The rows' warnings, each said once: a damaged database is not said again for each vehicle.
    QStringList warnings;
};

// The garage of the vehicles `vehicles` of the records folder `folder` (the working folder), its
// database opened for reading only.
Garage readGarage(const QString& folder, const QStringList& vehicles, const QDate& today,
                  const DueMargin& margin);

} // namespace vantrel
