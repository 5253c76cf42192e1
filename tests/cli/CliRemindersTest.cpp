/*
 * Tests the reminder commands remind, reminders, due, done, snooze and forget, along with the
 * calendar export and desktop notification, on the CliTest folder plus a CIVIC vehicle. SetUp
 * points QSettings at a temporary folder and writes CIVIC's vehicle file and two-entry log. The
 * helpers remind, listed and reminder run the program and read back its JSON. Expected urgencies
 * and predicted dates follow from today being 02/29/24 and CIVIC's 10 miles a day. Refused
 * commands are checked to leave the folder as snapshot() saw it and to create no database when
 * nothing was stored.
 */
#include "cli/CliTest.h"

#include "extras/ReminderStore.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>

namespace vantrel::test {
namespace {

const QString Database = QStringLiteral("Vantrel Extras.db");
// The tail of every refusal that changes nothing, appended to the expected error text.
const QString NoChange = QStringLiteral(". Nothing was changed.\n");

// Builds a QStringList from UTF-8 literals, so argument lists and case tables can be written as
// plain braced strings.
QStringList words(std::initializer_list<const char*> list) {
    QStringList out;
    for (const char* word : list)
        out << QString::fromUtf8(word);
    return out;
}

// The reminders commands, on the folder of CliTest with CIVIC besides: a vehicle without an
// insurance date whose log has two dated readings, 1,000 on 01/30/24 and 1,300 on today's date
// 02/29/24, 10 miles a day.
class CliRemindersTest : public CliTest {
  protected:
    // The base SetUp runs first because it prepares the records folder. settings.isValid stops the
    // test early if no temporary folder could be made.
    void SetUp() override {
        CliTest::SetUp();
        ASSERT_TRUE(settings.isValid());
        // The soon margin is read from the settings: the test's own, never the user's.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
        VehicleRecord civic;
        civic.Make = QStringLiteral("HONDA");
        civic.Model = QStringLiteral("CIVIC");
        write(QStringLiteral("CIVIC"), encodeVehicle(civic));
        // Two dated readings 30 days and 300 miles apart give the 10 miles a day behind every
        // predicted date below. For example, an odometer due of 1500 is 200 miles on, so 20 days,
        // so 03/20/24.
        write(QStringLiteral("CIVIC.DAT"), logOf({entryOf("01/30/24", 10, 3, 0, 0, 1000),
                                                  entryOf("02/29/24", 10, 3, 0, 0, 1300)}));
    }

    // Adds a reminder with `remind`, which must succeed.
    void remind(const QStringList& arguments) {
        // ASSERT inside a helper only returns from the helper. The caller goes on, but a refused
        // remind still fails the test with its error text.
        const CliRun added = run(QStringList{QStringLiteral("remind")} + arguments);
        ASSERT_EQ(added.status, 0) << added.err.toStdString();
        ASSERT_TRUE(added.err.isEmpty());
    }

    // The list `reminders` or `due` gives as JSON.
    QJsonArray listed(const QStringList& arguments) {
        // A failed parse yields a null document, which fails the isArray check and returns an
        // empty array.
        const CliRun list = run(arguments + QStringList{QStringLiteral("--json")});
        EXPECT_EQ(list.status, 0) << list.err.toStdString();
        const QJsonDocument json = QJsonDocument::fromJson(list.out.toUtf8());
        EXPECT_TRUE(json.isArray()) << list.out.toStdString();
        return json.array();
    }

    // The reminder `id` of `vehicle` as `reminders --json` gives it.
    QJsonObject reminder(const char* vehicle, qint64 id) {
        // An empty object comes back when the id is not listed, so the callers' field checks fail
        // instead of crashing.
        for (const QJsonValue& row : listed({QStringLiteral("reminders"), vehicle})) {
            if (row[QStringLiteral("id")].toInteger() == id)
                return row.toObject();
        }
        return {};
    }

    // The folder QSettings is pointed at for the fixture's lifetime, so no user's soon margin can
    // change the expected urgencies.
    QTemporaryDir settings;
};

TEST_F(CliRemindersTest, AddedRemindersAreListedMostUrgentFirstAsTextAndJson) {
    // Ids follow the order of adding, but the listing sorts by urgency. Registration, due in 15
    // days, and Oil, predicted for 03/20/24, are both Soon, while Wipers on 06/01/24 is Not yet.
    // The second remind names the vehicle "civic" and still lands on CIVIC.
    const CliRun added = run(words({"remind", "CIVIC", "Oil and filter", "--odometer", "1500",
                                    "--every-miles", "3000", "--kind", "Oil", "--note", "5W-30"}));
    EXPECT_EQ(added.status, 0);
    EXPECT_EQ(added.out, QStringLiteral("Added reminder 1 to CIVIC.\n"));
    EXPECT_EQ(added.err, QString());
    remind(words({"civic", "Registration", "--date", "03/15/24", "--every-months", "12"}));
    remind(words({"CIVIC", "Wipers", "--date", "2024-06-01"}));

    const CliRun text = run(words({"reminders", "CIVIC"}));
    EXPECT_EQ(text.status, 0);
    EXPECT_EQ(text.err, QString());
    EXPECT_EQ(text.out,
              QStringLiteral("ID  Urgency  Reminder        Due date  Due odometer  Predicted       "
                             "Repeat             Kind\n"
                             " 2  Soon     Registration    03/15/24                                "
                             "every 12 months\n"
                             " 1  Soon     Oil and filter                    1500  about 03/20/24  "
                             "every 3,000 miles  oil\n"
                             " 3  Not yet  Wipers          06/01/24\n"));

    const QJsonArray json = listed(words({"reminders", "CIVIC"}));
    ASSERT_EQ(json.size(), 3);
    // Fields a reminder lacks are null rather than absent. The date-only Registration has no due
    // odometer, predicted date or prediction, while Oil has both its predicted date and the
    // wording of that prediction.
    const QJsonObject registration = json[0].toObject();
    EXPECT_EQ(registration[u"vehicle"], QJsonValue("CIVIC"));
    EXPECT_EQ(registration[u"id"], QJsonValue(2));
    EXPECT_EQ(registration[u"urgency"], QJsonValue("Soon"));
    EXPECT_EQ(registration[u"text"], QJsonValue("Registration"));
    EXPECT_EQ(registration[u"dueDate"], QJsonValue("2024-03-15"));
    EXPECT_TRUE(registration[u"dueOdometer"].isNull());
    EXPECT_TRUE(registration[u"predictedDate"].isNull());
    EXPECT_TRUE(registration[u"prediction"].isNull());
    EXPECT_EQ(registration[u"everyMonths"], QJsonValue(12));
    EXPECT_TRUE(registration[u"kind"].isNull());
    const QJsonObject oil = json[1].toObject();
    EXPECT_EQ(oil[u"id"], QJsonValue(1));
    EXPECT_TRUE(oil[u"dueDate"].isNull());
    EXPECT_EQ(oil[u"dueOdometer"], QJsonValue(1500));
    EXPECT_EQ(oil[u"predictedDate"], QJsonValue("2024-03-20"));
    EXPECT_EQ(oil[u"prediction"], QJsonValue("about 03/20/24"));
    EXPECT_EQ(oil[u"everyMiles"], QJsonValue(3000));
    EXPECT_EQ(oil[u"kind"], QJsonValue("oil"));
    EXPECT_EQ(oil[u"note"], QJsonValue("5W-30"));
    // false for a stored reminder; the insurance row derived from CAR's vehicle record has it
    // true.
    EXPECT_EQ(oil[u"followsRecord"], QJsonValue(false));
    EXPECT_EQ(json[2][u"urgency"], QJsonValue("Not yet"));
}

TEST_F(CliRemindersTest, EveryVehicleIsListedWithItsInsuranceAndWhatCannotBePredicted) {
    // Reminder ids count across vehicles: Battery on EMPTY gets 1 and Wipers on CIVIC gets 2.
    // CAR's insurance row has no id and lists first as Due for 07/15/95. EMPTY has no dated
    // readings, so its odometer reminder cannot be predicted.
    remind(words({"EMPTY", "Battery", "--odometer", "5000"}));
    remind(words({"CIVIC", "Wipers", "--date", "2024-06-01"}));

    const CliRun text = run(words({"reminders"}));
    EXPECT_EQ(text.status, 0) << text.err.toStdString();
    EXPECT_EQ(text.out.toStdString(),
              QStringLiteral("Vehicle  ID  Urgency  Reminder               Due date  Due odometer  "
                             "Predicted                  Repeat  Kind\n"
                             "CAR          Due      Insurance premium due  07/15/95\n"
                             "CIVIC     2  Not yet  Wipers                 06/01/24\n"
                             "EMPTY     1  Not yet  Battery                                  "
                             "5000  not enough dated readings\n")
                  .toStdString());
    const QJsonArray json = listed(words({"reminders"}));
    ASSERT_EQ(json.size(), 3);
    EXPECT_TRUE(json[0][u"id"].isNull());
    EXPECT_EQ(json[0][u"followsRecord"], QJsonValue(true));
    EXPECT_EQ(json[2][u"prediction"], QJsonValue("not enough dated readings"));
    EXPECT_TRUE(json[2][u"predictedDate"].isNull());

    // A vehicle with no reminders gives status 0 and a plain sentence, not an empty table.
    const CliRun none = run(words({"reminders", "mycar"}));
    EXPECT_EQ(none.status, 0);
    EXPECT_EQ(none.out, QStringLiteral("No reminders for mycar.\n"));
}

TEST_F(CliRemindersTest, DoneCompletesTodayAtTheHighestReadingUnlessGivenAndARepeatMovesOn) {
    // dueDate and dueOdometer are what the reminder shows after done, urgency its new state, and
    // completion the single entry expected in its history.
    struct Case {
        QStringList add;
        QStringList done;
        const char* dueDate; // nullptr: none
        qint64 dueOdometer;  // 0: none
        const char* urgency;
        Completion completion;
    };
    const QDate today(2024, 2, 29);
    // With no options, done uses today and the highest reading, 1300, so 1300 + 3000 gives 4300.
    // Given 02/01/24 and 1200, six months on gives 08/01/24. Repeating by both, 02/29 plus one
    // month and 1300 + 1000 give 03/29/24 and 2300, near enough to be Soon. Without a repeat the
    // due date stays and the reminder is Done, recorded at the given 1290.
    const std::vector<Case> cases{
        {words({"--odometer", "1500", "--every-miles", "3000"}),
         {},
         nullptr,
         4300,
         "Not yet",
         {today, 1300}},
        {words({"--date", "2024-02-10", "--every-months", "6"}),
         words({"--date", "02/01/24", "--odometer", "1200"}),
         "2024-08-01",
         0,
         "Not yet",
         {QDate(2024, 2, 1), 1200}},
        {words({"--date", "2024-02-10", "--odometer", "1250", "--every-months", "1",
                "--every-miles", "1000"}),
         {},
         "2024-03-29",
         2300,
         "Soon",
         {today, 1300}},
        {words({"--date", "2024-02-01"}),
         words({"--odometer", "1290"}),
         "2024-02-01",
         0,
         "Done",
         {today, 1290}},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(i);
        remind(words({"CIVIC", "Service"}) + c.add);
        // Each case adds one reminder, so its id is its index plus one. The cases share CIVIC and
        // must stay in this order.
        const qint64 id = qint64(i) + 1;
        const CliRun done =
            run(words({"done", "CIVIC"}) + QStringList{QString::number(id)} + c.done);
        EXPECT_EQ(done.status, 0) << done.err.toStdString();
        EXPECT_EQ(done.out, QStringLiteral("Completed reminder %1 of CIVIC.\n").arg(id));
        const QJsonObject row = reminder("CIVIC", id);
        EXPECT_EQ(row[u"dueDate"], c.dueDate ? QJsonValue(c.dueDate) : QJsonValue());
        EXPECT_EQ(row[u"dueOdometer"], c.dueOdometer ? QJsonValue(c.dueOdometer) : QJsonValue());
        EXPECT_EQ(row[u"urgency"], QJsonValue(c.urgency));

        // The history is read straight from the store, not through the program, to check that
        // exactly one completion was recorded with the chosen date and reading.
        ExtrasStore extras;
        ASSERT_TRUE(extras.openForReading(records.path()).ok());
        std::vector<Completion> history;
        ASSERT_TRUE(ReminderStore(extras).completions(QStringLiteral("CIVIC"), id, history).ok());
        EXPECT_EQ(history, std::vector<Completion>{c.completion});
    }

    // A vehicle without a log has no reading to complete a reminder repeated by miles at.
    remind(words({"EMPTY", "Belt", "--odometer", "900", "--every-miles", "100"}));
    const CliRun refused = run(words({"done", "EMPTY", "5"}));
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, QStringLiteral("vantrel-cli: Cannot complete \"Belt\": it repeats every "
                                          "100 miles and needs the odometer reading") +
                               NoChange);
}

TEST_F(CliRemindersTest, SnoozeMovesTheDueDateOrReadingAndRefusesTheOtherWay) {
    remind(words({"CIVIC", "Registration", "--date", "2024-03-10"}));
    remind(words({"CIVIC", "Oil", "--odometer", "1500"}));
    struct Case {
        const char* id;
        const char* option;
        const char* amount;
        int status;
        const char* out;
        const char* err;
    };
    // Registration is date-only and Oil is reading-only, so each can be moved only its own way.
    // Reminder 1 ends at 2024-03-10 + 30 days = 2024-04-09 and reminder 2 at 1500 + 1000 = 2500.
    // The two refused cases leave these values alone.
    const Case cases[] = {
        {"1", "--days", "30", 0, "Snoozed reminder 1 of CIVIC by 30 days.\n", ""},
        {"2", "--miles", "1000", 0, "Snoozed reminder 2 of CIVIC by 1000 miles.\n", ""},
        {"1", "--miles", "100", 1, "",
         "vantrel-cli: Cannot snooze \"Registration\": it has no due odometer reading. Nothing "
         "was changed.\n"},
        {"2", "--days", "5", 1, "",
         "vantrel-cli: Cannot snooze \"Oil\": it has no due date. Nothing was changed.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.option) + " " + c.id);
        const CliRun snoozed = run(words({"snooze", "CIVIC", c.id, c.option, c.amount}));
        EXPECT_EQ(snoozed.status, c.status);
        EXPECT_EQ(snoozed.out, QString::fromUtf8(c.out));
        EXPECT_EQ(snoozed.err, QString::fromUtf8(c.err));
    }
    EXPECT_EQ(reminder("CIVIC", 1)[u"dueDate"], QJsonValue("2024-04-09"));
    EXPECT_EQ(reminder("CIVIC", 2)[u"dueOdometer"], QJsonValue(2500));
}

TEST_F(CliRemindersTest, ForgetDeletesOneReminderOfItsVehicleOnly) {
    remind(words({"CIVIC", "Registration", "--date", "2024-03-10"}));
    remind(words({"CIVIC", "Oil", "--odometer", "1500"}));
    const CliRun forgot = run(words({"forget", "CIVIC", "1"}));
    EXPECT_EQ(forgot.status, 0);
    EXPECT_EQ(forgot.out, QStringLiteral("Deleted reminder 1 of CIVIC.\n"));
    // Deleting reminder 1 leaves reminder 2 with its id: ids are not renumbered, so forgetting 1
    // again is refused as unknown.
    const QJsonArray left = listed(words({"reminders", "CIVIC"}));
    ASSERT_EQ(left.size(), 1);
    EXPECT_EQ(left[0][u"id"], QJsonValue(2));

    const CliRun again = run(words({"forget", "CIVIC", "1"}));
    EXPECT_EQ(again.status, 1);
    EXPECT_EQ(again.err, QStringLiteral("vantrel-cli: CIVIC has no reminder 1") + NoChange);
}

TEST_F(CliRemindersTest, AnUnknownIdOrVehicleIsRefusedAndNothingChanges) {
    remind(words({"CIVIC", "Oil", "--odometer", "1500"}));
    // Taken after the remind, so every refusal below must leave the records and the database
    // exactly as they are.
    const auto before = snapshot();
    const QString noVehicle =
        QStringLiteral("vantrel-cli: NOPE: no such vehicle in %1.\n").arg(records.path());
    struct Case {
        QStringList arguments;
        QString err;
    };
    // Id 1 exists, but on CIVIC, so asking for it under mycar is refused: a reminder is looked up
    // by vehicle and id together. An unknown vehicle gets the same message from all five commands,
    // with the records folder's path filled in.
    const std::vector<Case> cases{
        {words({"done", "CIVIC", "99"}), "vantrel-cli: CIVIC has no reminder 99" + NoChange},
        {words({"snooze", "CIVIC", "99", "--days", "3"}),
         "vantrel-cli: CIVIC has no reminder 99" + NoChange},
        {words({"forget", "CIVIC", "99"}), "vantrel-cli: CIVIC has no reminder 99" + NoChange},
        // Reminders are known by their id within their vehicle.
        {words({"forget", "mycar", "1"}), "vantrel-cli: mycar has no reminder 1" + NoChange},
        {words({"done", "mycar", "1"}), "vantrel-cli: mycar has no reminder 1" + NoChange},
        {words({"remind", "NOPE", "Oil", "--date", "2024-03-01"}), noVehicle},
        {words({"reminders", "NOPE"}), noVehicle},
        {words({"done", "NOPE", "1"}), noVehicle},
        {words({"snooze", "NOPE", "1", "--miles", "5"}), noVehicle},
        {words({"forget", "NOPE", "1"}), noVehicle},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        const CliRun refused = run(c.arguments);
        EXPECT_EQ(refused.status, 1);
        EXPECT_EQ(refused.out, QString());
        EXPECT_EQ(refused.err, c.err);
    }
    EXPECT_EQ(snapshot(), before);
}

TEST_F(CliRemindersTest, BadNumbersDatesAndKindsAreUsageErrorsAndWriteNothing) {
    const auto before = snapshot();
    struct Case {
        QStringList arguments;
        const char* err;
    };
    // Every case is refused while its arguments are read, with status 2 and the help hint, and the
    // final snapshot shows nothing was written. The ranges differ per option, for example odometer
    // 0 to 99999999, but every-months 1 to 1200. A date in an accepted form that does not exist
    // says no such day, while a string in no accepted form lists the forms.
    const std::vector<Case> cases{
        {words({"remind", "CIVIC", "Oil"}), "remind needs --date, --odometer or both."},
        {words({"remind", "CIVIC", "--date", "2024-03-01"}), "remind needs more arguments."},
        {words({"remind", "CIVIC", "Oil", "--odometer", "abc"}),
         "--odometer takes a whole number of miles from 0 to 99999999, not \"abc\"."},
        {words({"remind", "CIVIC", "Oil", "--odometer", "-5"}),
         "--odometer takes a whole number of miles from 0 to 99999999, not \"-5\"."},
        {words({"remind", "CIVIC", "Oil", "--date", "2024-03-01", "--every-months", "0"}),
         "--every-months takes a whole number of months from 1 to 1200, not \"0\"."},
        {words({"remind", "CIVIC", "Oil", "--odometer", "1", "--every-miles", "1.5"}),
         "--every-miles takes a whole number of miles from 1 to 99999999, not \"1.5\"."},
        {words({"remind", "CIVIC", "Oil", "--date", "13/45/24"}),
         "--date \"13/45/24\": no such day."},
        {words({"remind", "CIVIC", "Oil", "--date", "2024-02-30"}),
         "--date \"2024-02-30\": no such day."},
        {words({"remind", "CIVIC", "Oil", "--date", "2024-03-01", "--kind", "tyres"}),
         "--kind takes oil, oil filter, fuel filter, air filter, lube, fluid, coolant, repairs "
         "or other, not \"tyres\"."},
        {words({"remind", "CIVIC", "Oil", "--days", "3"}), "remind takes no option --days."},
        {words({"done", "CIVIC", "x"}), "done takes a reminder id from 1, not \"x\"."},
        {words({"forget", "CIVIC", "0"}), "forget takes a reminder id from 1, not \"0\"."},
        {words({"done", "CIVIC", "1", "--date", "yesterday"}),
         "--date \"yesterday\": not a date (YYYY-MM-DD, M/D/YYYY or MM/DD/YY)."},
        {words({"snooze", "CIVIC", "1"}), "snooze takes --days or --miles, one of them."},
        {words({"snooze", "CIVIC", "1", "--days", "3", "--miles", "4"}),
         "snooze takes --days or --miles, one of them."},
        {words({"snooze", "CIVIC", "1", "--days", "0"}),
         "--days takes a whole number of days from 1 to 36500, not \"0\"."},
        {words({"due", "--within-days", "-1"}),
         "--within-days takes a whole number of days from 0 to 3650, not \"-1\"."},
        {words({"reminders", "CIVIC", "mycar"}), "reminders does not know what to do with "
                                                 "\"mycar\"."},
        {words({"due", "--days", "3"}), "due takes no option --days."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        const CliRun refused = run(c.arguments);
        EXPECT_EQ(refused.status, 2);
        EXPECT_EQ(refused.out, QString());
        EXPECT_EQ(refused.err.toStdString(),
                  QStringLiteral("vantrel-cli: %1 (see vantrel-cli --help)\n")
                      .arg(QString::fromUtf8(c.err))
                      .toStdString());
    }
    EXPECT_EQ(snapshot(), before);
}

TEST_F(CliRemindersTest, DueListsWhatIsDueOrSoonOnEveryVehicleMostUrgentFirst) {
    remind(words({"CIVIC", "Registration", "--date", "2024-03-15"}));
    remind(words({"CIVIC", "Wipers", "--date", "2024-04-10"}));
    remind(words({"CIVIC", "Oil", "--odometer", "1200"}));
    remind(words({"mycar", "Brakes", "--date", "2024-02-01"}));
    remind(words({"mycar", "Tires", "--date", "2024-03-01"}));
    remind(words({"EMPTY", "Paint", "--date", "2025-01-01"}));
    struct Case {
        QStringList options;
        QStringList expected; // vehicle: text
    };
    const QStringList due{"CAR: Insurance premium due", "mycar: Brakes", "CIVIC: Oil"};
    // On 02/29/24, Brakes (02/01), Oil (1200, below the 1300 reading) and CAR's 1995 insurance are
    // due. Tires, 1 day off, and Registration, 15 days off, are Soon under the default margin.
    // --within-days 60 adds Wipers, 41 days off, and 0 keeps only what is due. EMPTY's Paint in
    // 2025 is never listed.
    const std::vector<Case> cases{
        {{}, due + QStringList{"mycar: Tires", "CIVIC: Registration"}},
        {words({"--within-days", "60"}),
         due + QStringList{"mycar: Tires", "CIVIC: Registration", "CIVIC: Wipers"}},
        {words({"--within-days", "0"}), due},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options.join(u' ').toStdString());
        QStringList got;
        // Joins vehicle and text from each JSON row, so order and membership are compared at once.
        for (const QJsonValue& row : listed(QStringList{QStringLiteral("due")} + c.options))
            got << row[u"vehicle"].toString() + QStringLiteral(": ") + row[u"text"].toString();
        EXPECT_EQ(got, c.expected);
        const CliRun text = run(QStringList{QStringLiteral("due")} + c.options);
        EXPECT_EQ(text.status, 0);
        EXPECT_EQ(text.err, QString());
        // The text form must have a header plus one row per expected reminder, each starting with
        // the same vehicle in the same order as the JSON.
        const QStringList lines = text.out.split(u'\n', Qt::SkipEmptyParts);
        ASSERT_EQ(lines.size(), c.expected.size() + 1);
        EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Vehicle  ID  Urgency  Reminder")));
        for (qsizetype i = 0; i < c.expected.size(); ++i)
            EXPECT_TRUE(lines[i + 1].startsWith(c.expected[i].section(u':', 0, 0)))
                << lines[i + 1].toStdString();
    }
}

TEST_F(CliRemindersTest, DueWritesNothingAndSucceedsWhenNothingIsDue) {
    // With CAR's vehicle file gone, its insurance row disappears and nothing is due on any
    // vehicle.
    ASSERT_TRUE(QFile::remove(records.filePath(QStringLiteral("CAR"))));
    const CliRun empty = run(words({"due"}));
    EXPECT_EQ(empty.status, 0);
    EXPECT_EQ(empty.out, QString());
    EXPECT_EQ(empty.err, QString());

    // Wipers is 93 days off and Oil 7700 miles off, neither due nor soon, so due prints nothing
    // and its JSON is an empty array.
    remind(words({"CIVIC", "Wipers", "--date", "2024-06-01"}));
    remind(words({"CIVIC", "Oil", "--odometer", "9000"}));
    const CliRun notYet = run(words({"due"}));
    EXPECT_EQ(notYet.status, 0);
    EXPECT_EQ(notYet.out, QString());
    EXPECT_EQ(notYet.err, QString());
    EXPECT_TRUE(listed(words({"due"})).isEmpty());
}

TEST_F(CliRemindersTest, RemindersIcsWritesTheCalendarFileAndNeedsItsOutput) {
    remind(words({"CIVIC", "Wipers", "--date", "2024-06-01"}));
    remind(words({"CIVIC", "Oil", "--odometer", "1600"}));
    const QTemporaryDir out;
    const QString calendar = out.filePath(QStringLiteral("reminders.ics"));
    // --ics goes together with -o, and the calendar is written only to the file, so standard
    // output stays empty.
    const CliRun written = run(QStringList{QStringLiteral("reminders"), QStringLiteral("--ics"),
                                           QStringLiteral("-o"), calendar});
    EXPECT_EQ(written.status, 0) << written.err.toStdString();
    EXPECT_EQ(written.out, QString());
    QFile file(calendar);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.startsWith("BEGIN:VCALENDAR\r\n"));
    // The wipers on their date; the oil 300 miles on at 10 miles a day.
    EXPECT_TRUE(text.contains("UID:reminder-1-CIVIC@vantrel\r\nDTSTAMP:"));
    EXPECT_TRUE(text.contains("DTSTART;VALUE=DATE:20240601\r\n"));
    EXPECT_TRUE(text.contains("UID:reminder-2-CIVIC@vantrel\r\nDTSTAMP:"));
    // 1600 minus 1300 is 300 miles, which is 30 days at 10 a day from 02/29/24, hence the all-day
    // date 20240330.
    EXPECT_TRUE(text.contains("DTSTART;VALUE=DATE:20240330\r\n"));

    const QString other = out.filePath(QStringLiteral("x.ics"));
    // --ics without -o, -o without --ics, and --ics with --json are all usage errors, and none of
    // them may create the file.
    for (const QStringList& refused :
         {words({"reminders", "--ics"}), words({"reminders", "-o"}) << other,
          words({"reminders", "--ics", "--json", "-o"}) << other}) {
        const CliRun run = this->run(refused);
        EXPECT_EQ(run.status, 2) << refused.join(u' ').toStdString();
        EXPECT_TRUE(run.err.endsWith(QStringLiteral("(see vantrel-cli --help)\n")));
        EXPECT_FALSE(QFile::exists(other));
    }
}

TEST_F(CliRemindersTest, DueNotifyWithoutASessionBusSaysSoAndStillSucceeds) {
    // No desktop session: the bus address leads nowhere.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/vantrel-test-bus");
    // CAR's insurance is due.
    ASSERT_TRUE(QFile::remove(records.filePath(QStringLiteral("CAR"))));
    // With CAR gone, no vehicle has anything due. Nothing is sent and no warning is printed, so
    // the missing bus is only noticed when there is something to notify.
    const CliRun nothing = run(words({"due", "--notify"}));
    EXPECT_EQ(nothing.status, 0);
    EXPECT_EQ(nothing.out, QString());
    EXPECT_EQ(nothing.err, QString()) << "nothing due, nothing said";

    remind(words({"CIVIC", "Wipers", "--date", "2024-03-01"}));
    const CliRun due = run(words({"due", "--notify"}));
    EXPECT_EQ(due.status, 0);
    // --notify only adds the notification. Standard output is what due prints on its own, and the
    // unreachable bus costs a warning line, not the exit status.
    EXPECT_EQ(due.out, run(words({"due"})).out);
    EXPECT_EQ(due.err, QStringLiteral("vantrel-cli: No session bus: no notification sent.\n"));
}

TEST_F(CliRemindersTest, ReadingAndRefusedChangesNeverMakeTheDatabase) {
    const auto before = snapshot();
    // Listing and due only read, and done, snooze and forget name a reminder that does not exist.
    // None of them may create the database, which is checked after each run.
    for (const QStringList& arguments :
         {words({"reminders"}), words({"reminders", "CIVIC"}), words({"reminders", "--json"}),
          words({"due"}), words({"due", "--json"}), words({"done", "CIVIC", "1"}),
          words({"snooze", "CIVIC", "1", "--days", "3"}), words({"forget", "CIVIC", "1"})}) {
        SCOPED_TRACE(arguments.join(u' ').toStdString());
        run(arguments);
        EXPECT_FALSE(QFile::exists(records.filePath(Database)));
    }
    EXPECT_EQ(snapshot(), before);
}

TEST_F(CliRemindersTest, ADamagedDatabaseIsToldOfAndNeverWritten) {
    // 4096 bytes of 'x' give a file with the database's name that cannot be read as a database. It
    // must be byte for byte the same at the end.
    const QByteArray damaged(4096, 'x');
    write(Database, damaged);
    const CliRun added = run(words({"remind", "CIVIC", "Oil", "--odometer", "1500"}));
    EXPECT_EQ(added.status, 1);
    EXPECT_EQ(added.out, QString());
    EXPECT_TRUE(added.err.startsWith(QStringLiteral("vantrel-cli: ")));
    EXPECT_TRUE(added.err.contains(Database)) << added.err.toStdString();
    EXPECT_TRUE(added.err.endsWith(QStringLiteral(" Nothing was added.\n")));

    // What can be read is listed all the same: the record's insurance.
    const CliRun listedCar = run(words({"reminders", "CAR"}));
    // The insurance row comes from CAR's vehicle record and is still printed, but the unreadable
    // database makes the exit status 1 and names the file on standard error; due fails the same
    // way.
    EXPECT_EQ(listedCar.status, 1);
    EXPECT_TRUE(listedCar.out.contains(QStringLiteral("Insurance premium due")));
    EXPECT_TRUE(listedCar.err.contains(Database));
    const CliRun due = run(words({"due"}));
    EXPECT_EQ(due.status, 1);
    EXPECT_EQ(read(Database), damaged);
}

} // namespace
} // namespace vantrel::test
