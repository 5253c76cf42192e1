/*
 * Keeps each vehicle's reminders and their completions in the `reminder` and `completion` tables,
 * reaching them through the ExtrasStore's own state and connection. Reads return nothing when that
 * state is not readable, and they never create the file. Every write begins an IMMEDIATE
 * transaction, finds the stored reminder by vehicle and id, edits it in memory, rewrites all of
 * its columns through `write`, and then commits. Any return before the commit leaves the
 * Transaction destructor to roll back, so a refused or failed step stores nothing. `change`
 * carries this path for update, complete and the snoozes, while add and completeEach repeat the
 * same steps inline.
 */
#include "extras/ReminderStore.h"

#include "extras/ExtrasStoreSql.h"

namespace vantrel {

using sqlite::Statement;
using sqlite::Status;

namespace {

using State = ExtrasStore::State;

// With ?2 bound to 0 this returns every reminder of vehicle ?1; with a positive id it returns at
// most that one row, and only if the row belongs to ?1. The column order is the one reminderOf
// reads, 0 to 10.
constexpr const char* SelectReminders =
    "SELECT id, text, due_day, due_odometer, every_months, every_miles, kind, note, start_day, "
    "start_odometer, done FROM reminder WHERE vehicle = ?1 AND (?2 = 0 OR id = ?2) ORDER BY id";

// Days are stored as Julian day numbers, and NULL becomes an invalid QDate, which bindDay writes
// back as NULL, so a missing date round-trips.
QDate dayOf(const Statement& row, int column) {
    return row.columnIsNull(column) ? QDate() : QDate::fromJulianDay(row.columnInt(column));
}

// A NULL reading becomes nullopt, so a missing reading stays distinct from a reading of 0.
std::optional<qint64> numberOf(const Statement& row, int column) {
    if (row.columnIsNull(column))
        return std::nullopt;
    return row.columnInt(column);
}

// Reads by position in SelectReminders' order; fields with no column here keep their defaults from
// `Reminder reminder`.
Reminder reminderOf(const Statement& row) {
    Reminder reminder;
    reminder.id = row.columnInt(0);
    reminder.text = row.columnText(1);
    reminder.dueDate = dayOf(row, 2);
    reminder.dueOdometer = numberOf(row, 3);
    reminder.everyMonths = int(row.columnInt(4));
    reminder.everyMiles = row.columnInt(5);
    // A NULL kind leaves `kind` as default-constructed rather than passing an empty name to
    // reminderKindNamed.
    if (!row.columnIsNull(6))
        reminder.kind = reminderKindNamed(row.columnText(6));
    reminder.note = row.columnText(7);
    reminder.startDate = dayOf(row, 8);
    reminder.startOdometer = numberOf(row, 9);
    // Any nonzero stored value counts as done.
    reminder.done = row.columnInt(10) != 0;
    return reminder;
}

Status bindDay(Statement& statement, int index, const QDate& day) {
    return day.isValid() ? statement.bind(index, day.toJulianDay()) : statement.bindNull(index);
}

Status bindNumber(Statement& statement, int index, std::optional<qint64> number) {
    return number ? statement.bind(index, *number) : statement.bindNull(index);
}

// Returns the first rule broken, in this order, and an empty status when none is. A due odometer
// of 0 still counts as a due reading, because only an empty optional fails the second check.
FileStatus refused(const Reminder& reminder) {
    const QString cannot = QStringLiteral("Cannot store the reminder: %1");
    if (reminder.text.trimmed().isEmpty())
        return {cannot.arg(QStringLiteral("it has no text"))};
    if (!reminder.dueDate.isValid() && !reminder.dueOdometer)
        return {cannot.arg(QStringLiteral("it has no due date and no due odometer reading"))};
    if (reminder.everyMonths < 0 || reminder.everyMiles < 0 || reminder.dueOdometer.value_or(0) < 0)
        return {cannot.arg(QStringLiteral("its reading and repeats cannot be below 0"))};
    if (reminder.followsRecord)
        return {cannot.arg(QStringLiteral("it follows the vehicle record"))};
    return {};
}

// Completes `stored` on `date` at `odometer`, or refuses, naming it.
FileStatus completed(Reminder& stored, const QDate& date, std::optional<qint64> odometer) {
    // %1 is filled with the text now, which leaves %2 for each reason below.
    const QString cannot = QStringLiteral("Cannot complete \"%1\": %2").arg(stored.text);
    if (!date.isValid())
        return {cannot.arg(QStringLiteral("it needs the date it was done"))};
    // A missing reading passes here through value_or(0); only a present negative reading is
    // refused.
    if (odometer.value_or(0) < 0)
        return {cannot.arg(QStringLiteral("the odometer reading cannot be below 0"))};
    // Only a reminder repeating by miles needs the reading; one repeating only by months can be
    // completed with no odometer.
    if (stored.everyMiles > 0 && !odometer)
        return {
            cannot.arg(QStringLiteral("it repeats every %1 miles and needs the odometer reading")
                           .arg(stored.everyMiles))};
    // Reached only after every check has passed, so a refusal leaves `stored` unchanged.
    completeReminder(stored, date, odometer);
    return {};
}

} // namespace

// Every other state, an absent file for example, is treated as having no reminders.
bool ReminderStore::readable() const {
    return store_.state_ == State::Ready || store_.state_ == State::ReadOnly;
}

// An unreadable store and an unknown vehicle (vehicleRow 0) both give success with an empty list.
// On a failure partway through, `out` keeps the rows read before it.
FileStatus ReminderStore::reminders(const QString& vehicle, std::vector<Reminder>& out) {
    out.clear();
    if (!readable())
        return {};
    qint64 vehicleRow = 0;
    Status status = store_.vehicleId(vehicle, false, vehicleRow);
    Statement select;
    if (status.ok() && vehicleRow != 0) {
        status = store_.db_.prepare(SelectReminders, select);
        if (status.ok())
            status = select.bind(1, vehicleRow);
        if (status.ok())
            status = select.bind(2, qint64(0));
        // Starts true so that the loop steps at least once.
        bool row = true;
        while (status.ok() && row) {
            status = select.step(row);
            if (status.ok() && row)
                out.push_back(reminderOf(select));
        }
    }
    return status.ok() ? FileStatus{}
                       : FileStatus{QStringLiteral("Cannot read %1: %2")
                                        .arg(ExtrasStore::fileName(), status.message)};
}

// Lists only vehicles with at least one reminder, ordered by their `folded` column.
FileStatus ReminderStore::vehicles(QStringList& names) {
    names.clear();
    if (!readable())
        return {};
    Statement select;
    Status status = store_.db_.prepare("SELECT name FROM vehicle WHERE EXISTS (SELECT 1 FROM "
                                       "reminder WHERE reminder.vehicle = vehicle.id) ORDER BY "
                                       "folded",
                                       select);
    bool row = true;
    while (status.ok() && row) {
        status = select.step(row);
        if (status.ok() && row)
            names << select.columnText(0);
    }
    return status.ok() ? FileStatus{}
                       : FileStatus{QStringLiteral("Cannot read %1: %2")
                                        .arg(ExtrasStore::fileName(), status.message)};
}

// Checks no state itself; callers either check readability or are inside a write. The statement is
// stepped only when both the vehicle row and the id are positive. Without that guard, id 0 would
// make ?2 = 0 and return the vehicle's first reminder. Otherwise `row` stays false and the result
// is "has no reminder". An id that belongs to another vehicle also matches no row.
FileStatus ReminderStore::find(const QString& vehicle, qint64 id, Reminder& found) {
    qint64 vehicleRow = 0;
    Status status = store_.vehicleId(vehicle, false, vehicleRow);
    Statement select;
    bool row = false;
    if (status.ok())
        status = store_.db_.prepare(SelectReminders, select);
    if (status.ok())
        status = select.bind(1, vehicleRow);
    if (status.ok())
        status = select.bind(2, id);
    if (status.ok() && vehicleRow != 0 && id > 0)
        status = select.step(row);
    if (!status.ok())
        return {QStringLiteral("Cannot read %1: %2").arg(ExtrasStore::fileName(), status.message)};
    if (!row)
        return {QStringLiteral("%1 has no reminder %2").arg(vehicle).arg(id)};
    // Reads the row the statement is still positioned on.
    found = reminderOf(select);
    return {};
}

// Unlike `reminders`, an unreadable store gives an error here. The `find` call confirms that the
// reminder belongs to the vehicle, because the completion query filters by reminder id alone.
FileStatus ReminderStore::completions(const QString& vehicle, qint64 id,
                                      std::vector<Completion>& out) {
    out.clear();
    if (!readable())
        return {QStringLiteral("%1 has no reminder %2").arg(vehicle).arg(id)};
    Reminder reminder;
    if (FileStatus found = find(vehicle, id, reminder); !found.ok())
        return found;
    Statement select;
    Status status = store_.db_.prepare(
        "SELECT day, odometer FROM completion WHERE reminder = ? ORDER BY day, id", select);
    if (status.ok())
        status = select.bind(1, id);
    bool row = true;
    while (status.ok() && row) {
        status = select.step(row);
        if (status.ok() && row)
            out.push_back({dayOf(select, 0), numberOf(select, 1)});
    }
    return status.ok() ? FileStatus{}
                       : FileStatus{QStringLiteral("Cannot read %1: %2")
                                        .arg(ExtrasStore::fileName(), status.message)};
}

// An id of 0 inserts a row and then sets `reminder.id` from the connection's last insert. Any
// other id updates the row that matches both the vehicle and the id; an update that matches no row
// changes nothing and still succeeds, which is why callers find the reminder first. The text is
// stored trimmed.
Status ReminderStore::write(qint64 vehicleRow, Reminder& reminder) {
    Statement statement;
    Status status = store_.db_.prepare(
        reminder.id == 0
            ? "INSERT INTO reminder (vehicle, text, due_day, due_odometer, every_months, "
              "every_miles, kind, note, start_day, start_odometer, done) "
              "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11)"
            : "UPDATE reminder SET text = ?2, due_day = ?3, due_odometer = ?4, every_months = ?5, "
              "every_miles = ?6, kind = ?7, note = ?8, start_day = ?9, start_odometer = ?10, "
              "done = ?11 WHERE vehicle = ?1 AND id = ?12",
        statement);
    if (status.ok())
        status = statement.bind(1, vehicleRow);
    if (status.ok())
        status = statement.bind(2, reminder.text.trimmed());
    if (status.ok())
        status = bindDay(statement, 3, reminder.dueDate);
    if (status.ok())
        status = bindNumber(statement, 4, reminder.dueOdometer);
    if (status.ok())
        status = statement.bind(5, qint64(reminder.everyMonths));
    if (status.ok())
        status = statement.bind(6, reminder.everyMiles);
    // An unset kind is stored as NULL.
    if (status.ok())
        status = reminder.kind ? statement.bind(7, reminderKindName(*reminder.kind))
                               : statement.bindNull(7);
    if (status.ok())
        status = statement.bind(8, reminder.note);
    if (status.ok())
        status = bindDay(statement, 9, reminder.startDate);
    if (status.ok())
        status = bindNumber(statement, 10, reminder.startOdometer);
    if (status.ok())
        status = statement.bind(11, qint64(reminder.done ? 1 : 0));
    // ?12 appears only in the UPDATE text, so it is bound only on that path.
    if (status.ok() && reminder.id != 0)
        status = statement.bind(12, reminder.id);
    if (status.ok())
        status = statement.run();
    if (status.ok() && reminder.id == 0)
        reminder.id = store_.db_.lastInsertId();
    return status;
}

// Validation runs before writability, and only a write creates an absent file. The vehicle row is
// looked up with `true`, whereas reads pass `false`. The insert works on a copy with id 0, so any
// id the caller set is ignored. The caller's reminder is replaced only after the commit, so on
// failure it is left as it was.
FileStatus ReminderStore::add(const QString& vehicle, Reminder& reminder) {
    if (FileStatus checked = refused(reminder); !checked.ok())
        return checked;
    if (FileStatus can = store_.writable(); !can.ok())
        return can;
    if (store_.state_ == State::Absent) {
        if (FileStatus made = store_.create(); !made.ok())
            return made;
    }
    sqlite::Transaction transaction(store_.db_);
    Status status = transaction.begin();
    qint64 vehicleRow = 0;
    if (status.ok())
        status = store_.vehicleId(vehicle, true, vehicleRow);
    Reminder added = reminder;
    added.id = 0;
    if (status.ok())
        status = write(vehicleRow, added);
    if (status.ok())
        status = transaction.commit();
    if (!status.ok())
        return store_.failed(status);
    reminder = added;
    // Matches the caller's text to the trimmed text that write stored.
    reminder.text = reminder.text.trimmed();
    return {};
}

// Every field is replaced except the id. Completions are untouched because write rewrites only the
// reminder row.
FileStatus ReminderStore::update(const QString& vehicle, const Reminder& reminder) {
    if (FileStatus checked = refused(reminder); !checked.ok())
        return checked;
    return change(vehicle, reminder.id, [&](Reminder& stored) {
        const qint64 id = stored.id;
        stored = reminder;
        stored.id = id;
        return FileStatus{};
    });
}

// An absent file gives "has no reminder" without being created. The steps run in this order:
// begin, find, edit, vehicle row, write, alsoStore, commit. A refused edit or a failing alsoStore
// returns before the commit, so the destructor rolls back the rewrite.
FileStatus ReminderStore::change(const QString& vehicle, qint64 id,
                                 const std::function<FileStatus(Reminder&)>& edit,
                                 const std::function<Status()>& alsoStore) {
    if (FileStatus can = store_.writable(); !can.ok())
        return can;
    if (store_.state_ == State::Absent)
        return {QStringLiteral("%1 has no reminder %2").arg(vehicle).arg(id)};
    sqlite::Transaction transaction(store_.db_);
    Status status = transaction.begin();
    if (!status.ok())
        return store_.failed(status);
    Reminder stored;
    if (FileStatus found = find(vehicle, id, stored); !found.ok())
        return found;
    if (FileStatus edited = edit(stored); !edited.ok())
        return edited;
    qint64 vehicleRow = 0;
    // Looked up again because find resolves the vehicle row but does not return it.
    status = store_.vehicleId(vehicle, false, vehicleRow);
    if (status.ok())
        status = write(vehicleRow, stored);
    if (status.ok() && alsoStore)
        status = alsoStore();
    if (status.ok())
        status = transaction.commit();
    return status.ok() ? FileStatus{} : store_.failed(status);
}

// find runs first so that an id belonging to another vehicle is refused; the DELETE, keyed by id
// alone, then removes only this vehicle's reminder.
FileStatus ReminderStore::remove(const QString& vehicle, qint64 id) {
    if (FileStatus can = store_.writable(); !can.ok())
        return can;
    if (store_.state_ == State::Absent)
        return {QStringLiteral("%1 has no reminder %2").arg(vehicle).arg(id)};
    sqlite::Transaction transaction(store_.db_);
    Status status = transaction.begin();
    if (!status.ok())
        return store_.failed(status);
    Reminder stored;
    if (FileStatus found = find(vehicle, id, stored); !found.ok())
        return found;
    status = extras::run(store_.db_, "DELETE FROM reminder WHERE id = ?", {id});
    if (status.ok())
        status = transaction.commit();
    return status.ok() ? FileStatus{} : store_.failed(status);
}

// Inserts one completion row; an invalid date or a missing reading is stored as NULL. run resets
// the statement afterwards.
Status ReminderStore::storeCompletion(qint64 id, const QDate& date,
                                      std::optional<qint64> odometer) {
    Statement insert;
    Status status = store_.db_.prepare(
        "INSERT INTO completion (reminder, day, odometer) VALUES (?, ?, ?)", insert);
    if (status.ok())
        status = insert.bind(1, id);
    if (status.ok())
        status = bindDay(insert, 2, date);
    if (status.ok())
        status = bindNumber(insert, 3, odometer);
    return status.ok() ? insert.run() : status;
}

// The completion row is written after the reminder's rewrite, inside the same transaction. The
// captured references stay valid because change runs both lambdas before it returns.
FileStatus ReminderStore::complete(const QString& vehicle, qint64 id, const QDate& date,
                                   std::optional<qint64> odometer) {
    return change(
        vehicle, id, [&](Reminder& stored) { return completed(stored, date, odometer); },
        [&] { return storeCompletion(id, date, odometer); });
}

// An empty list succeeds without checking writability or touching the file. Each find sees the
// earlier writes of this transaction, so an id listed twice is completed twice, the second time
// from its already-advanced state. Any refusal returns before the commit and rolls back every
// completion.
FileStatus ReminderStore::completeEach(const QString& vehicle,
                                       const std::vector<ReminderCompletion>& completions) {
    if (completions.empty())
        return {};
    if (FileStatus can = store_.writable(); !can.ok())
        return can;
    if (store_.state_ == State::Absent)
        return {QStringLiteral("%1 has no reminder %2").arg(vehicle).arg(completions.front().id)};
    sqlite::Transaction transaction(store_.db_);
    Status status = transaction.begin();
    qint64 vehicleRow = 0;
    if (status.ok())
        status = store_.vehicleId(vehicle, false, vehicleRow);
    if (!status.ok())
        return store_.failed(status);
    for (const ReminderCompletion& each : completions) {
        Reminder stored;
        if (FileStatus found = find(vehicle, each.id, stored); !found.ok())
            return found;
        const Completion& done = each.completion;
        if (FileStatus edited = completed(stored, done.date, done.odometer); !edited.ok())
            return edited;
        status = write(vehicleRow, stored);
        if (status.ok())
            status = storeCompletion(each.id, done.date, done.odometer);
        if (!status.ok())
            return store_.failed(status);
    }
    status = transaction.commit();
    return status.ok() ? FileStatus{} : store_.failed(status);
}

// The days must be positive, and only a reminder with a due date can be snoozed this way; for
// example, 14 moves the due date 14 days on, across month ends, as QDate::addDays does.
FileStatus ReminderStore::snoozeDays(const QString& vehicle, qint64 id, int days) {
    return change(vehicle, id, [&](Reminder& stored) -> FileStatus {
        const QString cannot = QStringLiteral("Cannot snooze \"%1\": %2").arg(stored.text);
        if (!stored.dueDate.isValid())
            return {cannot.arg(QStringLiteral("it has no due date"))};
        if (days <= 0)
            return {cannot.arg(QStringLiteral("the days must be more than 0"))};
        stored.dueDate = stored.dueDate.addDays(days);
        return {};
    });
}

// The miles must be positive, and only a reminder with a due reading can be snoozed this way; for
// example, a due reading of 12000 snoozed by 500 becomes 12500.
FileStatus ReminderStore::snoozeMiles(const QString& vehicle, qint64 id, qint64 miles) {
    return change(vehicle, id, [&](Reminder& stored) -> FileStatus {
        const QString cannot = QStringLiteral("Cannot snooze \"%1\": %2").arg(stored.text);
        if (!stored.dueOdometer)
            return {cannot.arg(QStringLiteral("it has no due odometer reading"))};
        if (miles <= 0)
            return {cannot.arg(QStringLiteral("the miles must be more than 0"))};
        *stored.dueOdometer += miles;
        return {};
    });
}

} // namespace vantrel
