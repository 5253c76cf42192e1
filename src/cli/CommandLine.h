#pragma once

#include "interchange/ColumnMap.h"
#include "interchange/ImportReading.h"
#include "reminders/Reminder.h"
#include "trends/Units.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <variant>

namespace vantrel::cli {

// The values of the reminders' options, each read and checked.
struct ReminderOptions {
    QDate date;                       // --date
    std::optional<qint64> odometer;   // --odometer
    int everyMonths = 0;              // --every-months
    qint64 everyMiles = 0;            // --every-miles
    std::optional<ReminderKind> kind; // --kind
    QString note;                     // --note
    std::optional<int> days;          // --days
    std::optional<qint64> miles;      // --miles
    std::optional<int> withinDays;    // --within-days
};

// What the command line asks for. Options may stand before or after the command.
struct Invocation {
    QString command;
    QStringList arguments;   // the words after the command
    QStringList options;     // the long names of the options given, --folder and --help aside
    QString folder;          // --folder, else $VANTREL_FOLDER, else ~/Vantrel
    QString output;          // -o, --output
    QString car;             // --car
    QString to;              // --to: the tracker an export is written for
    Units units = Units::US; // --units
    std::optional<int> year; // --year
    ReadingChoices reading;  // import's --units, --dates and --decimal
    QStringList attach;      // --attach, each time it is given
    QStringList detach;      // --detach, each time it is given
    // --map: the columns an import reads its fields from
    std::optional<ColumnMap> map;
    ReminderOptions reminder;
    bool csv = false;
    bool json = false;
    bool all = false;
    bool force = false;
    bool dryRun = false;
    bool economy = false;
    bool costs = false;
    bool deleteEntry = false; // --delete
    bool ics = false;         // reminders --ics: an iCalendar file
    bool notify = false;      // due --notify: a desktop notification
    bool help = false;
    bool version = false;
};

// Why a command line cannot be read, in one sentence.
struct UsageError {
    QString message;
};

std::variant<Invocation, UsageError> parseCommandLine(const QStringList& arguments);

// The text of --help.
QString usageText();

} // namespace vantrel::cli
