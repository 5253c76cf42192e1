/*
 * Turns the words of the vantrel-cli command line into an Invocation, or into a one-sentence
 * UsageError, and holds the text of --help. parseCommandLine declares every option on one
 * QCommandLineParser and parses. It then copies the values into the Invocation and records the
 * long names of the options given. Next it rejects single-valued options that are repeated, and
 * checks each option that names a choice: units, tracker, date order, decimal mark, column map and
 * year. It returns at the first bad one. The reminders' options are read last, by
 * readReminderOptions, into the invocation's ReminderOptions.
 */
#include "cli/CommandLine.h"

#include "interchange/CellValues.h"
#include "interchange/PeerExport.h"
#include "records/ServiceDate.h"

#include <QCommandLineParser>
#include <QDir>

namespace vantrel::cli {

namespace {

// The records folder used when --folder is not given: $VANTREL_FOLDER when it is set and not
// empty, else the folder Vantrel under the home folder. An empty variable therefore counts as
// unset.
QString defaultFolder() {
    const QString fromEnvironment = qEnvironmentVariable("VANTREL_FOLDER");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    return QDir::homePath() + QStringLiteral("/Vantrel");
}

// The whole number `text` when it lies from `least` to `most`.
std::optional<qint64> wholeNumber(const QString& text, qint64 least, qint64 most) {
    // toLongLong clears isNumber for text that is not a whole number or does not fit in qint64.
    // With least 1 and most 1200, "12" gives 12, while "0", "1201" and "1.5" give nothing.
    bool isNumber = false;
    const qint64 number = text.toLongLong(&isNumber);
    if (!isNumber || number < least || number > most)
        return std::nullopt;
    return number;
}

// The largest reading and number of miles the reminders' options take.
constexpr qint64 MostMiles = 99'999'999;

// Reads the reminders' options of `parser` into `options`; the reason when one cannot be read.
std::optional<QString> readReminderOptions(const QCommandLineParser& parser,
                                           ReminderOptions& options) {
    // One numbered option: its long name, its inclusive range, the unit word for the error
    // message, and the local that receives the read value.
    struct Numbered {
        const char* name;
        qint64 least;
        qint64 most;
        const char* what;
        std::optional<qint64>* value;
    };
    // These locals stay unset until their option is read, so an option that is left out stays
    // absent rather than becoming zero.
    std::optional<qint64> odometer, everyMonths, everyMiles, days, miles, withinDays;
    // Options are checked in this order, and the first one that fails ends the whole read. For
    // example, --every-months 0 gives "--every-months takes a whole number of months from 1 to
    // 1200, not "0"." Options later in the list are then not checked.
    for (const Numbered& each : {Numbered{"odometer", 0, MostMiles, "miles", &odometer},
                                 Numbered{"every-months", 1, 1200, "months", &everyMonths},
                                 Numbered{"every-miles", 1, MostMiles, "miles", &everyMiles},
                                 Numbered{"days", 1, 36500, "days", &days},
                                 Numbered{"miles", 1, MostMiles, "miles", &miles},
                                 Numbered{"within-days", 0, 3650, "days", &withinDays}}) {
        const QString option = QString::fromLatin1(each.name);
        // An option that is not given leaves its local empty and is never range-checked.
        if (!parser.isSet(option))
            continue;
        const QString text = parser.value(option);
        *each.value = wholeNumber(text, each.least, each.most);
        if (!*each.value)
            return QStringLiteral("--%1 takes a whole number of %2 from %3 to %4, not \"%5\".")
                .arg(option, QString::fromLatin1(each.what))
                .arg(each.least)
                .arg(each.most)
                .arg(text);
    }
    // The numbers are written into options only after all six have passed, so a bad number leaves
    // options as it was.
    options.odometer = odometer;
    // The repeat intervals have no unset state: an option that is left out becomes 0. Because both
    // ranges start at 1, a 0 here can only mean the option was left out.
    options.everyMonths = int(everyMonths.value_or(0));
    options.everyMiles = everyMiles.value_or(0);
    // --days and --within-days overwrite options only when given; otherwise the fields keep what
    // options already held. Their ranges end at 36500 and 3650, so the casts to int cannot
    // overflow.
    if (days)
        options.days = int(*days);
    options.miles = miles;
    if (withinDays)
        options.withinDays = int(*withinDays);
    // The date is read in two steps: readDateCell turns the text into stored bytes or fills
    // reason, then serviceDateOf turns those bytes into a QDate. Only a date that passes both
    // steps reaches options.date.
    if (parser.isSet(QStringLiteral("date"))) {
        const QString text = parser.value(QStringLiteral("date"));
        QString reason;
        const auto stored = readDateCell(text.toUtf8(), reason);
        const auto date = stored ? serviceDateOf(QByteArrayView(*stored)) : std::nullopt;
        if (!date)
            return QStringLiteral("--date \"%1\": %2.").arg(text, reason);
        options.date = *date;
    }
    if (parser.isSet(QStringLiteral("kind"))) {
        // reminderKindNamed gives nothing for a name it does not know.
        const QString text = parser.value(QStringLiteral("kind"));
        options.kind = reminderKindNamed(text);
        if (!options.kind) {
            // The message lists every kind whose value lies from Oil to Other, in that order. All
            // but the last are joined by commas and the last follows "or", as in "a, b or c".
            QStringList names;
            for (int kind = int(ReminderKind::Oil); kind <= int(ReminderKind::Other); ++kind)
                names << reminderKindName(ReminderKind(kind));
            return QStringLiteral("--kind takes %1 or %2, not \"%3\".")
                .arg(names.mid(0, names.size() - 1).join(QStringLiteral(", ")), names.last(), text);
        }
    }
    // value() of an option that is not given is an empty string, so note is empty when --note is
    // absent.
    options.note = parser.value(QStringLiteral("note"));
    return std::nullopt;
}

} // namespace

// Reads `arguments` (without the program's name) into an Invocation, or gives the first reason
// they cannot be read. The parse comes first, then repeated options, then --units, --to, --dates,
// --decimal, --map and --year, and the reminders' options last. Every option is accepted whatever
// the command, and only --units is read differently for import.
std::variant<Invocation, UsageError> parseCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    // Options given a value name take one value; those without are flags. The descriptions are
    // empty because usageText supplies all the help.
    const QCommandLineOption folder(QStringLiteral("folder"), QString(), QStringLiteral("DIR"));
    const QCommandLineOption output(QStringList{QStringLiteral("o"), QStringLiteral("output")},
                                    QString(), QStringLiteral("FILE"));
    const QCommandLineOption car(QStringLiteral("car"), QString(), QStringLiteral("NAME"));
    const QCommandLineOption to(QStringLiteral("to"), QString(), QStringLiteral("TRACKER"));
    const QCommandLineOption map(QStringLiteral("map"), QString(), QStringLiteral("MAP"));
    const QCommandLineOption units(QStringLiteral("units"), QString(), QStringLiteral("UNITS"));
    const QCommandLineOption year(QStringLiteral("year"), QString(), QStringLiteral("YYYY"));
    const QCommandLineOption dates(QStringLiteral("dates"), QString(), QStringLiteral("ORDER"));
    const QCommandLineOption decimal(QStringLiteral("decimal"), QString(), QStringLiteral("MARK"));
    const QCommandLineOption economy(QStringLiteral("economy"));
    const QCommandLineOption costs(QStringLiteral("costs"));
    const QCommandLineOption csv(QStringLiteral("csv"));
    const QCommandLineOption json(QStringLiteral("json"));
    const QCommandLineOption all(QStringLiteral("all"));
    const QCommandLineOption force(QStringLiteral("force"));
    const QCommandLineOption dryRun(QStringLiteral("dry-run"));
    const QCommandLineOption attach(QStringLiteral("attach"), QString(), QStringLiteral("FILE"));
    const QCommandLineOption detach(QStringLiteral("detach"), QString(), QStringLiteral("NAME"));
    const QCommandLineOption deleteEntry(QStringLiteral("delete"));
    const QCommandLineOption date(QStringLiteral("date"), QString(), QStringLiteral("DATE"));
    const QCommandLineOption odometer(QStringLiteral("odometer"), QString(), QStringLiteral("N"));
    const QCommandLineOption everyMonths(QStringLiteral("every-months"), QString(),
                                         QStringLiteral("N"));
    const QCommandLineOption everyMiles(QStringLiteral("every-miles"), QString(),
                                        QStringLiteral("N"));
    const QCommandLineOption kind(QStringLiteral("kind"), QString(), QStringLiteral("KIND"));
    const QCommandLineOption note(QStringLiteral("note"), QString(), QStringLiteral("TEXT"));
    const QCommandLineOption days(QStringLiteral("days"), QString(), QStringLiteral("N"));
    const QCommandLineOption miles(QStringLiteral("miles"), QString(), QStringLiteral("N"));
    const QCommandLineOption withinDays(QStringLiteral("within-days"), QString(),
                                        QStringLiteral("N"));
    const QCommandLineOption ics(QStringLiteral("ics"));
    const QCommandLineOption notify(QStringLiteral("notify"));
    // names() of this option is {"h", "help"}, so its last name is the long one.
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringLiteral("version"));
    // Every option must be registered before parse; an option the parser does not know makes parse
    // fail.
    parser.addOptions({folder, output,  car,     to,     map,         units, year,
                       dates,  decimal, economy, costs,  csv,         json,  all,
                       force,  dryRun,  attach,  detach, deleteEntry, help,  version});
    parser.addOptions({date, odometer, everyMonths, everyMiles, kind, note, days, miles, withinDays,
                       ics, notify});

    // QCommandLineParser takes the first element as the program's name, so one is put in front. An
    // unknown option, or an option missing its value, makes parse fail, and errorText becomes the
    // usage message.
    if (!parser.parse(QStringList{QStringLiteral("vantrel-cli")} + arguments))
        return UsageError{parser.errorText()};

    Invocation invocation;
    // The first positional word is the command and the rest are its arguments. With no words,
    // command stays empty. Because options may stand anywhere, "--csv log Car" and "log Car --csv"
    // read alike.
    QStringList words = parser.positionalArguments();
    if (!words.isEmpty())
        invocation.command = words.takeFirst();
    invocation.arguments = words;
    invocation.folder = parser.isSet(folder) ? parser.value(folder) : defaultFolder();
    // Options that are not given read as empty strings here, so an empty output, car or to means
    // the option was absent.
    invocation.output = parser.value(output);
    invocation.car = parser.value(car);
    invocation.to = parser.value(to);
    invocation.csv = parser.isSet(csv);
    invocation.json = parser.isSet(json);
    invocation.all = parser.isSet(all);
    invocation.force = parser.isSet(force);
    invocation.dryRun = parser.isSet(dryRun);
    invocation.economy = parser.isSet(economy);
    invocation.costs = parser.isSet(costs);
    // values() returns every occurrence in order, which is how --attach and --detach can be given
    // more than once.
    invocation.attach = parser.values(attach);
    invocation.detach = parser.values(detach);
    invocation.deleteEntry = parser.isSet(deleteEntry);
    invocation.ics = parser.isSet(ics);
    invocation.notify = parser.isSet(notify);
    invocation.help = parser.isSet(help);
    invocation.version = parser.isSet(version);
    // Records the long name of each option given; for -o it records "output", since the last of
    // its names is the long one. --folder, --help and --version are not in this list, so they
    // never appear in options.
    for (const QCommandLineOption* option :
         {&output, &car,      &to,          &map,        &units,  &year,
          &dates,  &decimal,  &economy,     &costs,      &csv,    &json,
          &all,    &force,    &dryRun,      &attach,     &detach, &deleteEntry,
          &date,   &odometer, &everyMonths, &everyMiles, &kind,   &note,
          &days,   &miles,    &withinDays,  &ics,        &notify}) {
        if (parser.isSet(*option))
            invocation.options << option->names().constLast();
    }
    // Options that take a single value may be given only once, because value() would silently keep
    // just the last. Flags, --attach and --detach are not checked. This check runs before any
    // value is checked, so "--year 1 --year 2" is reported as repeated, not as out of range.
    for (const QCommandLineOption* option :
         {&folder, &output, &car, &to, &map, &units, &year, &dates, &decimal, &date, &odometer,
          &everyMonths, &everyMiles, &kind, &note, &days, &miles, &withinDays}) {
        if (parser.values(*option).size() > 1)
            return UsageError{
                QStringLiteral("--%1 is given more than once.").arg(option->names().constLast())};
    }
    // An import reads a file in US, metric or imperial units; the figures shown are US or metric.
    if (parser.isSet(units) && invocation.command == QLatin1String("import")) {
        // For import, --units is read by unitSystemNamed, which takes four names, and it goes into
        // reading.units. invocation.units then stays US.
        invocation.reading.units = unitSystemNamed(parser.value(units));
        if (!invocation.reading.units)
            return UsageError{
                QStringLiteral("--units takes us, metric, uk or miles-litres, not \"%1\".")
                    .arg(parser.value(units))};
    } else if (parser.isSet(units)) {
        // For every other command, only the names that unitsNamed takes are valid. So "--units uk"
        // passes for import but is a usage error for economy or chart. When --units is absent,
        // units stays US.
        const auto named = unitsNamed(parser.value(units));
        if (!named)
            return UsageError{
                QStringLiteral("--units takes us or metric, not \"%1\".").arg(parser.value(units))};
        invocation.units = *named;
    }
    // Only the tracker's name is checked here; invocation.to keeps the text exactly as given, for
    // the export to interpret.
    if (parser.isSet(to) && !peerFormatNamed(invocation.to))
        return UsageError{
            QStringLiteral("--to takes lubelogger or fuelly, not \"%1\".").arg(invocation.to)};
    if (parser.isSet(dates)) {
        // --dates and --decimal go into reading for any command, not only for import.
        invocation.reading.dates = dateOrderNamed(parser.value(dates));
        if (!invocation.reading.dates)
            return UsageError{QStringLiteral("--dates takes mdy, dmy or ymd, not \"%1\".")
                                  .arg(parser.value(dates))};
    }
    if (parser.isSet(decimal)) {
        invocation.reading.decimal = decimalMarkNamed(parser.value(decimal));
        if (!invocation.reading.decimal)
            return UsageError{QStringLiteral("--decimal takes point or comma, not \"%1\".")
                                  .arg(parser.value(decimal))};
    }
    if (parser.isSet(map)) {
        // parseColumnMap gives either a ColumnMap or a reason. The reason is placed after "--map "
        // and followed by a full stop.
        auto parsed = parseColumnMap(parser.value(map));
        if (const QString* reason = std::get_if<QString>(&parsed))
            return UsageError{QStringLiteral("--map %1.").arg(*reason)};
        invocation.map = std::get<ColumnMap>(std::move(parsed));
    }
    if (parser.isSet(year)) {
        bool isNumber = false;
        // The year must be a whole number from FirstStoredYear to LastStoredYear. Text such as
        // "20x5" fails toInt and gets the same message as a year out of range.
        const int number = parser.value(year).toInt(&isNumber);
        if (!isNumber || number < FirstStoredYear || number > LastStoredYear)
            return UsageError{QStringLiteral("--year takes a year from %1 to %2, not \"%3\".")
                                  .arg(FirstStoredYear)
                                  .arg(LastStoredYear)
                                  .arg(parser.value(year))};
        invocation.year = number;
    }
    // The reminders' options are read after everything else, so any earlier usage error is
    // reported first. They are also checked for every command, so a bad --days fails even a list
    // command.
    if (const auto reason = readReminderOptions(parser, invocation.reminder))
        return UsageError{*reason};
    return invocation;
}

// The fixed text of --help. The exit statuses it lists match ExitOk, ExitFailure and ExitUsage,
// and the folder order it states is the one defaultFolder and parseCommandLine follow.
QString usageText() {
    return QStringLiteral(
        "Usage: vantrel-cli [--folder DIR] COMMAND [ARGUMENTS] [OPTIONS]\n"
        "\n"
        "Reads and writes the vehicle records of Vantrel. The records folder is DIR, else\n"
        "$VANTREL_FOLDER, else ~/Vantrel. Options may stand before or after the command.\n"
        "\n"
        "Commands:\n"
        "  list                         each vehicle: make, model, year, entries, last date and\n"
        "                               odometer\n"
        "  show NAME                    the vehicle and its insurance\n"
        "  log NAME [--csv|--json]      the service log, as a table unless --csv or --json\n"
        "  summary NAME [--year YYYY] [--json]\n"
        "                               the expense summary as the printable summary shows it,\n"
        "                               of the whole log or of the entries dated in YYYY\n"
        "  economy NAME [--units us|metric] [--year YYYY] [--csv]\n"
        "                               the economy of each fill as a table, or as CSV; in US\n"
        "                               units (the default) or metric\n"
        "  chart NAME --economy|--costs -o FILE [--units us|metric] [--year YYYY]\n"
        "                               draws the economy of each fill, or the costs of each\n"
        "                               month of a year by kind, into FILE: .svg, .png or .pdf\n"
        "  export NAME [--csv|--json] [-o FILE]\n"
        "                               the service log as CSV (the default) or JSON, to FILE or\n"
        "                               to standard output\n"
        "  export --all [--csv|--json] -o DIR [--force]\n"
        "                               every vehicle's log, one file each, into DIR; files\n"
        "                               already there are replaced only with --force\n"
        "  export NAME --to lubelogger -o DIR [--force]\n"
        "                               the fuel and the service records as the CSV files\n"
        "                               LubeLogger imports, NAME-fuel.csv and NAME-service.csv\n"
        "                               in DIR\n"
        "  export NAME --to fuelly -o FILE [--force]\n"
        "                               the fuel-ups as the CSV file Fuelly imports; files\n"
        "                               already there are replaced only with --force\n"
        "  import NAME FILE [--dry-run] [--car CAR] [--units UNITS]\n"
        "         [--dates mdy|dmy|ymd] [--decimal point|comma] [--map FIELD=HEADER,...]\n"
        "                               adds the entries of a CSV file (Vantrel, Fuelly,\n"
        "                               LubeLogger, a Fuelio backup, Drivvo or Spritmonitor\n"
        "                               fuelings) to the log; --dry-run only says what it\n"
        "                               would do; --car picks a car of a Fuelly file; --units,\n"
        "                               --dates and --decimal say what the file cannot tell;\n"
        "                               UNITS us, metric, uk (imperial gallons and miles) or\n"
        "                               miles-litres; --map reads a CSV file of any other\n"
        "                               layout, each FIELD (a column of the export; Date and\n"
        "                               Odometer are needed) from the file's column HEADER\n"
        "  entry NAME N [--json]        entry N of the log with its fill mark, note, tags and\n"
        "                               attachments\n"
        "  entry NAME N [FIELD=VALUE...] [--attach FILE] [--detach NAME]\n"
        "                               changes the entry: FIELD a column of the export\n"
        "                               (Date, Dealer, Gallons, ...), Fill=full|partial|missed,\n"
        "                               Note=TEXT or Tags=A;B; --attach copies FILE in,\n"
        "                               --detach removes the attachment of that original name\n"
        "  entry NAME N --delete        deletes entry N, its extras with it\n"
        "  add NAME FIELD=VALUE...      appends an entry: FIELD a column of the export, or\n"
        "                               Litres, PricePerLitre or Kilometres (stored in US\n"
        "                               units), Fill, Note or Tags; Date is today unless given\n"
        "  check                        reports damage in the folder and changes nothing\n"
        "  remind NAME TEXT [--date DATE] [--odometer N] [--every-months N]\n"
        "         [--every-miles N] [--kind KIND] [--note TEXT]\n"
        "                               adds a reminder, due on DATE (MM/DD/YY or YYYY-MM-DD),\n"
        "                               at the odometer reading N, or at whichever comes first;\n"
        "                               repeated every N months and/or miles; completed by an\n"
        "                               entry with a cost of KIND: oil, oil filter, fuel filter,\n"
        "                               air filter, lube, fluid, coolant, repairs or other\n"
        "  reminders [NAME] [--json]    the reminders of the vehicle, or of every vehicle, most\n"
        "                               urgent first, with the date predicted for those by\n"
        "                               odometer\n"
        "  reminders [NAME] --ics -o FILE\n"
        "                               every reminder with a date or a predicted date, as an\n"
        "                               iCalendar file for a calendar program\n"
        "  done NAME ID [--date DATE] [--odometer N]\n"
        "                               completes reminder ID, today at the highest reading of\n"
        "                               the log unless given; a repeating one starts again\n"
        "  snooze NAME ID --days N|--miles N\n"
        "                               moves the due date or the due reading of reminder ID on\n"
        "  forget NAME ID               deletes reminder ID\n"
        "  due [--within-days N] [--json] [--notify]\n"
        "                               what is due or soon on every vehicle, most urgent first;\n"
        "                               soon within N days (else the saved margin); nothing is\n"
        "                               written when nothing is due; --notify also tells the\n"
        "                               desktop, when anything is due and there is a session\n"
        "                               bus\n"
        "  garage [--json]              every vehicle side by side: last date and odometer,\n"
        "                               miles and cost this year and over the last 12 months,\n"
        "                               economy over the last 12 months, lifetime cost per\n"
        "                               mile, the next reminder and its urgency\n"
        "\n"
        "Options:\n"
        "  --folder DIR                 the records folder\n"
        "  -h, --help                   this text\n"
        "  --version                    the version\n"
        "\n"
        "Exit status: 0 done; 1 failed, or check found something; 2 wrong command line or no\n"
        "such records folder.\n");
}

} // namespace vantrel::cli
