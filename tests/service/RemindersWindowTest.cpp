/*
 * Drives the reminders window, for one vehicle or for all, and its reminder form. It checks the
 * rows and headings the table model gives, which buttons are enabled, and what reaches the extras
 * database through ReminderStore. SetUp writes MYCAR with an insurance date ten days on, a
 * three-entry log and three reminders. store() and stored() open the database afresh for each
 * write or read, so the tests see only what the windows wrote there. Complete, Snooze and Delete
 * ask through the platform's input and message boxes; the tests script these beforehand with type,
 * pick and answer, then inspect the recorded prompts, defaults and messages. Every date is an
 * offset from today, so each row's urgency does not depend on the day the tests run.
 */
#include "service/FrmReminders.h"

#include "extras/ExtrasStore.h"
#include "extras/ReminderStore.h"
#include "records/ServiceRecord.h"
#include "records/VehicleRecord.h"
#include "reminders/ReminderSettings.h"
#include "service/FrmReminderEdit.h"
#include "shell/FrmCar.h"
#include "support/AccessibleTree.h"
#include "support/VehicleListSteps.h"
#include "support/WindowTest.h"

#include <QAction>
#include <QBrush>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

#include <vector>

namespace vantrel::test {
namespace {

// Read once; every date in the fixture and the checks is counted from it.
const QDate Today = QDate::currentDate();

// The two-digit-year format the table and the form's date boxes use.
QString shown(const QDate& day) {
    return day.toString(u"MM/dd/yy");
}

// One log entry; only its date and reading matter to the reminders, which take the highest reading
// and the pace of driving from the log.
QByteArray entryOf(const QDate& day, float odometer) {
    ServiceRecord entry;
    entry.Date = shown(day);
    entry.Gallons = 10;
    entry.PricePerGallon = 2;
    entry.Odometer = odometer;
    return encodeService(entry);
}

// MYCAR: driven 2,000 miles in the 100 days up to today, 20 a day, its highest reading 12,000;
// insured until ten days from today. Its reminders: an oil change 300 miles on (soon, predicted
// 15 days on), an inspection two days overdue and tyres in 200 days.
class RemindersWindowTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        VehicleRecord car;
        // The vehicle record takes a four-digit year, unlike the MM/dd/yy log dates.
        car.InsDate = Today.addDays(10).toString(u"MM/dd/yyyy");
        writeFile(QStringLiteral("MYCAR"), encodeVehicle(car));
        writeFile(QStringLiteral("MYCAR.DAT"), entryOf(Today.addDays(-100), 10000) +
                                                   entryOf(Today.addDays(-50), 11000) +
                                                   entryOf(Today.addDays(-10), 12000));
        // 12,000 − 10,000 miles over the 100 days to today is 20 a day, so the oil change due at
        // 12,300, 300 past the highest reading, is predicted 15 days on.
        Reminder oil;
        oil.text = QStringLiteral("Oil and filter");
        oil.dueOdometer = 12300;
        oil.everyMonths = 3;
        oil.everyMiles = 3000;
        oil.kind = ReminderKind::Oil;
        oil.note = QStringLiteral("5W-30\nfrom the dealer");
        store(QStringLiteral("MYCAR"), oil);
        Reminder inspection;
        inspection.text = QStringLiteral("Inspection");
        inspection.dueDate = Today.addDays(-2);
        store(QStringLiteral("MYCAR"), inspection);
        Reminder tyres;
        tyres.text = QStringLiteral("Tyres");
        tyres.dueDate = Today.addDays(200);
        // Stored in this order, so stored()[2] is the tyres.
        store(QStringLiteral("MYCAR"), tyres);
    }

    // Opens its own writable store for each add, in the test folder the window reads from.
    void store(const QString& vehicle, Reminder& reminder) {
        ExtrasStore extras;
        ASSERT_TRUE(extras.openForWriting(folder->path()).ok());
        ReminderStore reminders(extras);
        ASSERT_TRUE(reminders.add(vehicle, reminder).ok());
    }
    // Reads back through a fresh read-only store, in stored order; EXPECT is used since ASSERT
    // cannot be used in a function returning a value.
    std::vector<Reminder> stored(const QString& vehicle = QStringLiteral("MYCAR")) {
        ExtrasStore extras;
        EXPECT_TRUE(extras.openForReading(folder->path()).ok());
        ReminderStore reminders(extras);
        std::vector<Reminder> out;
        EXPECT_TRUE(reminders.reminders(vehicle, out).ok());
        return out;
    }
    // Returns the first stored reminder with this text; a missing one fails the test and returns a
    // default Reminder so the caller's checks still run.
    Reminder storedNamed(const QString& text) {
        for (const Reminder& reminder : stored())
            if (reminder.text == text)
                return reminder;
        ADD_FAILURE() << "no reminder " << text.toStdString();
        return {};
    }

    // The single-vehicle command needs a vehicle chosen in the list first.
    void open() {
        frmCar().Show();
        ASSERT_NO_FATAL_FAILURE(clickVehicle(QStringLiteral("MYCAR")));
        choose(frmCar().control<QAction>("mnuReminders"));
        ASSERT_TRUE(frmReminders().isVisible());
    }
    // The all-vehicles command needs no vehicle chosen.
    void openForAll() {
        frmCar().Show();
        choose(frmCar().control<QAction>("mnuAllReminders"));
        ASSERT_TRUE(frmReminders().isVisible());
    }

    static QTableView* table() { return frmReminders().control<QTableView>("tblReminders"); }
    template <class T = QWidget> static T* control(const char* name) {
        return frmReminders().control<T>(name);
    }
    template <class T = QWidget> static T* field(const char* name) {
        return frmReminderEdit().control<T>(name);
    }
    // Reads the display text of each row of column c from the view's model, so tests check what is
    // shown rather than what is stored.
    static QStringList column(int c) {
        QStringList texts;
        const QAbstractItemModel* model = table()->model();
        for (int row = 0; row < model->rowCount(); ++row)
            texts << model->index(row, c).data().toString();
        return texts;
    }
    static QStringList headings() {
        QStringList texts;
        const QAbstractItemModel* model = table()->model();
        for (int c = 0; c < model->columnCount(); ++c)
            texts << model->headerData(c, Qt::Horizontal).toString();
        return texts;
    }
    // Clicks the row whose reminder is `text`.
    static void clickRow(const QString& text, int textColumn = 1) {
        const int row = int(column(textColumn).indexOf(text));
        ASSERT_GE(row, 0) << text.toStdString();
        const QRect cell = table()->visualRect(table()->model()->index(row, textColumn));
        QTest::mouseClick(table()->viewport(), Qt::LeftButton, {}, cell.center());
    }
    static bool enabled(const char* name) { return control<QPushButton>(name)->isEnabled(); }
    // Ctrl+A selects the box's text so the typing replaces it instead of adding to it.
    static void retype(QWidget* box, const QString& keys) {
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        typeInto(box, keys);
    }
};

TEST_F(RemindersWindowTest, OpensFromTheCareMenuWithTheRowsMostUrgentFirstAndMarked) {
    frmCar().Show();
    QStringList care;
    for (const QAction* command : frmCar().control<QMenu>("mnuCare")->actions())
        care << command->objectName();
    // The reminders command sits before Quick Fill-up, which the quick fill tests expect last on
    // the menu.
    EXPECT_EQ(care,
              (QStringList{"mnuGas", "mnuBrowse", "mnuHistory", "mnuReminders", "mnuQuickFill"}));
    EXPECT_EQ(frmCar().control<QAction>("mnuReminders")->text(), QStringLiteral("&Reminders"));
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_FALSE(frmCar().isVisible());
    EXPECT_EQ(frmReminders().caption(), QStringLiteral("Reminders for MYCAR"));
    EXPECT_EQ(unnamedNodes(frmReminders().window()).join(u'\n').toStdString(), "");
    EXPECT_EQ(
        accessibleNameOf(frmReminders().window(), QStringLiteral("tblReminders")).toStdString(),
        "Reminders");
    EXPECT_EQ(headings(), (QStringList{"Urgency", "Reminder", "Due Date", "Due Reading",
                                       "Predicted", "Repeat", "Kind", "Note"}));
    // The inspection was due two days ago. The insurance in 10 days and the oil change 300 miles
    // on fall within the soon margin of 30 days and 500 miles, and the tyres in 200 days do not.
    EXPECT_EQ(column(0), (QStringList{"Due", "Soon", "Soon", "Not yet"}));
    // The insurance row is made from the vehicle record's date; SetUp stored no such reminder.
    EXPECT_EQ(column(1),
              (QStringList{"Inspection", "Insurance premium due", "Oil and filter", "Tyres"}));
    EXPECT_EQ(column(2), (QStringList{shown(Today.addDays(-2)), shown(Today.addDays(10)), "",
                                      shown(Today.addDays(200))}));
    EXPECT_EQ(column(3), (QStringList{"", "", "12,300", ""}));
    EXPECT_EQ(column(4), (QStringList{"", "", "about " + shown(Today.addDays(15)), ""}))
        << "300 miles at 20 a day";
    EXPECT_EQ(column(5), (QStringList{"", "", "every 3 months / 3,000 miles", ""}));
    EXPECT_EQ(column(6), (QStringList{"", "", "oil", ""}));
    // Only the note's first line shows in the table.
    EXPECT_EQ(column(7), (QStringList{"", "", "5W-30", ""}));

    const QAbstractItemModel* model = table()->model();
    // Row 0 is the due inspection and row 2 the soon oil change; their backgrounds must be set and
    // differ, while the tyres row, not yet due, has none.
    const QColor due = model->index(0, 1).data(Qt::BackgroundRole).value<QBrush>().color();
    const QColor soon = model->index(2, 1).data(Qt::BackgroundRole).value<QBrush>().color();
    EXPECT_TRUE(due.isValid());
    EXPECT_TRUE(soon.isValid());
    EXPECT_NE(due, soon);
    EXPECT_FALSE(model->index(3, 1).data(Qt::BackgroundRole).isValid());
    // The first row starts current, and as a stored reminder it enables every button.
    EXPECT_EQ(table()->currentIndex().row(), 0);
    for (const char* name : {"cmdAdd", "cmdEdit", "cmdComplete", "cmdSnooze", "cmdDelete"})
        EXPECT_TRUE(enabled(name)) << name;

    click(control<QPushButton>("cmdClose"));
    settle();
    EXPECT_TRUE(frmCar().isVisible());
    EXPECT_FALSE(frmReminders().isLoaded());
    EXPECT_TRUE(platform.messages.empty());
}

// A single reading gives no pace of driving, so the oil change cannot be predicted.
TEST_F(RemindersWindowTest, WithoutEnoughDatedReadingsThePredictionSaysSo) {
    writeFile(QStringLiteral("MYCAR.DAT"), entryOf(Today.addDays(-10), 12000));
    ASSERT_NO_FATAL_FAILURE(open());
    const int oil = int(column(1).indexOf(QStringLiteral("Oil and filter")));
    EXPECT_EQ(column(4)[oil], QStringLiteral("not enough dated readings"));
}

TEST_F(RemindersWindowTest, TheInsuranceRowFollowsTheRecordAndCannotBeChanged) {
    ASSERT_NO_FATAL_FAILURE(open());
    clickRow(QStringLiteral("Insurance premium due"));
    // The insurance row disables every button that would change a stored reminder, each with the
    // same tooltip, and leaves Add enabled; a stored row then enables them again with no tooltip.
    for (const char* name : {"cmdEdit", "cmdComplete", "cmdSnooze", "cmdDelete"}) {
        EXPECT_FALSE(enabled(name)) << name;
        EXPECT_EQ(control<QPushButton>(name)->toolTip(),
                  QStringLiteral("The insurance follows the vehicle record: change its date in "
                                 "Vehicle Info."));
    }
    EXPECT_TRUE(enabled("cmdAdd"));
    clickRow(QStringLiteral("Tyres"));
    EXPECT_TRUE(enabled("cmdEdit"));
    EXPECT_TRUE(control<QPushButton>("cmdEdit")->toolTip().isEmpty());
    // A text the column cuts short is shown whole over its cell.
    const QAbstractItemModel* model = table()->model();
    const int tyres = int(column(1).indexOf(QStringLiteral("Tyres")));
    EXPECT_EQ(model->data(model->index(tyres, 1), Qt::ToolTipRole).toString(),
              QStringLiteral("Tyres"));
}

TEST_F(RemindersWindowTest, AReminderTypedIntoTheFormIsAddedAndAFieldThatDoesNotReadIsSaid) {
    ASSERT_NO_FATAL_FAILURE(open());
    // In the single-vehicle view the form's vehicle box stays disabled on that vehicle, and the
    // list is hidden while the form is open.
    click(control<QPushButton>("cmdAdd"));
    ASSERT_TRUE(frmReminderEdit().isVisible());
    EXPECT_FALSE(frmReminders().isVisible());
    EXPECT_EQ(frmReminderEdit().caption(), QStringLiteral("New Reminder"));
    EXPECT_FALSE(field<QComboBox>("cboVehicle")->isEnabled());

    // OK is pressed three times before the form reads: with nothing typed, with only the text, and
    // with the impossible date 02/30/27. Each refusal adds one message and leaves the form open.
    click(field<QPushButton>("cmdOK"));
    typeInto(field<QLineEdit>("txtText"), QStringLiteral("Coolant flush"));
    click(field<QPushButton>("cmdOK"));
    typeInto(field<QLineEdit>("txtDueDate"), QStringLiteral("02/30/27"));
    click(field<QPushButton>("cmdOK"));
    retype(field<QLineEdit>("txtDueDate"), shown(Today.addDays(20)));
    typeInto(field<QLineEdit>("txtEveryMonths"), QStringLiteral("24"));
    // The comma in 30,000 is read as a thousands separator.
    typeInto(field<QLineEdit>("txtEveryMiles"), QStringLiteral("30,000"));
    auto* kind = field<QComboBox>("cboKind");
    EXPECT_EQ(kind->count(), 10);
    EXPECT_EQ(kind->itemText(0), QStringLiteral("(none)"));
    kind->setFocus();
    // From "(none)" at index 0, seven Down keys reach index 7, coolant.
    for (int i = 0; i < 7; ++i)
        pressKey(kind, Qt::Key_Down);
    EXPECT_EQ(kind->currentText(), QStringLiteral("coolant"));
    auto* note = field<QPlainTextEdit>("txtNote");
    note->setFocus();
    typeInto(note, QStringLiteral("Long life"));
    // Typing into the fields raised no message beyond the three refusals.
    ASSERT_EQ(platform.messages.size(), 3u);
    EXPECT_EQ(platform.messages[0].text, QStringLiteral("Type what is to be done."));
    EXPECT_EQ(platform.messages[1].text,
              QStringLiteral("Type a due date, a due odometer reading or both."));
    EXPECT_EQ(platform.messages[2].text,
              QStringLiteral("The due date 02/30/27 is no date: type it as MM/DD/YY."));
    click(field<QPushButton>("cmdOK"));
    settle();

    // OK unloads the form and shows the list again.
    EXPECT_FALSE(frmReminderEdit().isLoaded());
    ASSERT_TRUE(frmReminders().isVisible());
    const Reminder added = storedNamed(QStringLiteral("Coolant flush"));
    EXPECT_EQ(added.dueDate, Today.addDays(20));
    // No due reading was typed, so dueOdometer stays unset.
    EXPECT_FALSE(added.dueOdometer);
    EXPECT_EQ(added.everyMonths, 24);
    EXPECT_EQ(added.everyMiles, 30000);
    EXPECT_EQ(added.kind, ReminderKind::Coolant);
    EXPECT_EQ(added.note, QStringLiteral("Long life"));
    EXPECT_EQ(added.startDate, Today);
    EXPECT_EQ(added.startOdometer, 12000) << "started at the highest reading";
    const int row = int(column(1).indexOf(QStringLiteral("Coolant flush")));
    EXPECT_EQ(table()->currentIndex().row(), row) << "the new reminder is chosen";
    // Due in 20 days, inside the 30-day margin, so it shows as soon.
    EXPECT_EQ(column(0)[row], QStringLiteral("Soon"));
    EXPECT_EQ(column(5)[row], QStringLiteral("every 24 months / 30,000 miles"));
    EXPECT_EQ(platform.messages.size(), 3u);
}

TEST_F(RemindersWindowTest, EditChangesTheChosenReminderAndCancelChangesNothing) {
    ASSERT_NO_FATAL_FAILURE(open());
    clickRow(QStringLiteral("Tyres"));
    click(control<QPushButton>("cmdEdit"));
    ASSERT_TRUE(frmReminderEdit().isVisible());
    EXPECT_EQ(field<QLineEdit>("txtText")->text(), QStringLiteral("Tyres"));
    EXPECT_EQ(field<QLineEdit>("txtDueDate")->text(), shown(Today.addDays(200)));
    retype(field<QLineEdit>("txtText"), QStringLiteral("Winter tyres"));
    // Cancel drops the retyped text; stored()[2] is the tyres, the third reminder SetUp stored.
    click(field<QPushButton>("cmdCancel"));
    settle();
    EXPECT_TRUE(frmReminders().isVisible());
    EXPECT_EQ(stored()[2].text, QStringLiteral("Tyres"));

    clickRow(QStringLiteral("Tyres"));
    click(control<QPushButton>("cmdEdit"));
    retype(field<QLineEdit>("txtText"), QStringLiteral("Winter tyres"));
    typeInto(field<QLineEdit>("txtDueOdometer"), QStringLiteral("20000"));
    // Only the fields changed are changed: the due date stays, and the due reading is added.
    click(field<QPushButton>("cmdOK"));
    settle();
    const Reminder changed = stored()[2];
    EXPECT_EQ(changed.text, QStringLiteral("Winter tyres"));
    EXPECT_EQ(changed.dueDate, Today.addDays(200));
    EXPECT_EQ(changed.dueOdometer, 20000);
    EXPECT_EQ(column(1)[table()->currentIndex().row()], QStringLiteral("Winter tyres"));
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(RemindersWindowTest, CompleteAsksTheDateAndTheReadingAndARepeatingOneStartsAgain) {
    ASSERT_NO_FATAL_FAILURE(open());
    clickRow(QStringLiteral("Oil and filter"));
    const QDate done = Today.addDays(-1);
    // Both answers are queued before the click: the day it was done, yesterday, and the reading
    // then, typed with a comma.
    platform.type(shown(done));
    platform.type(QStringLiteral("12,100"));
    click(control<QPushButton>("cmdComplete"));
    EXPECT_EQ(platform.inputDefaults, (QStringList{shown(Today), "12000"}))
        << "today and the highest reading offered";
    // An empty answer to an offered reading is the box's Cancel: the box does not ask for one.
    ASSERT_EQ(platform.inputPrompts.size(), 2);
    EXPECT_EQ(platform.inputPrompts[1],
              QStringLiteral("Complete Reminder: The odometer reading then:"));
    // The oil change repeats every 3 months and 3,000 miles, so both due values restart from the
    // completion: three months after yesterday, and 12,100 + 3,000 = 15,100.
    const Reminder oil = storedNamed(QStringLiteral("Oil and filter"));
    EXPECT_EQ(oil.dueDate, done.addMonths(3));
    EXPECT_EQ(oil.dueOdometer, 15100);
    EXPECT_FALSE(oil.done);

    clickRow(QStringLiteral("Inspection"));
    platform.type(shown(Today));
    platform.type(QStringLiteral("12000"));
    click(control<QPushButton>("cmdComplete"));
    // The inspection has no repeat, so completing it marks it done; a done row sorts last and can
    // be deleted but no longer completed or snoozed.
    EXPECT_TRUE(storedNamed(QStringLiteral("Inspection")).done);
    const int row = int(column(1).indexOf(QStringLiteral("Inspection")));
    EXPECT_EQ(column(0)[row], QStringLiteral("Done"));
    EXPECT_EQ(row, 3) << "done comes last";
    EXPECT_FALSE(enabled("cmdComplete"));
    EXPECT_FALSE(enabled("cmdSnooze"));
    EXPECT_TRUE(enabled("cmdDelete"));

    ExtrasStore extras;
    ASSERT_TRUE(extras.openForReading(folder->path()).ok());
    std::vector<Completion> history;
    ASSERT_TRUE(ReminderStore(extras).completions(QStringLiteral("MYCAR"), oil.id, history).ok());
    // Completions are kept per reminder id; the oil change's history holds the one completion,
    // yesterday at 12,100.
    EXPECT_EQ(history, (std::vector<Completion>{{done, 12100}}));
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(RemindersWindowTest, SnoozeMovesTheDueDateOrReadingOnByWhatTheReminderIsDueBy) {
    // Belt is due by both a date and a reading, so its Snooze also asks which of the two to move.
    Reminder both;
    both.text = QStringLiteral("Belt");
    both.dueDate = Today.addDays(100);
    both.dueOdometer = 50000;
    store(QStringLiteral("MYCAR"), both);
    ASSERT_NO_FATAL_FAILURE(open());
    clickRow(QStringLiteral("Inspection"));
    platform.type(QStringLiteral("30"));
    click(control<QPushButton>("cmdSnooze"));
    // Snoozing by 30 days moves the due date on from the old one, two days ago, giving 28 days
    // from today rather than 30.
    EXPECT_EQ(storedNamed(QStringLiteral("Inspection")).dueDate, Today.addDays(28));

    clickRow(QStringLiteral("Oil and filter"));
    platform.type(QStringLiteral("1000"));
    click(control<QPushButton>("cmdSnooze"));
    // The oil change is due only by reading: 12,300 + 1,000 = 13,300.
    EXPECT_EQ(storedNamed(QStringLiteral("Oil and filter")).dueOdometer, 13300);

    clickRow(QStringLiteral("Belt"));
    platform.pick(QStringLiteral("Miles"));
    // 0 miles is refused with a message and changes nothing, so the second Snooze starts over with
    // the pick.
    platform.type(QStringLiteral("0"));
    click(control<QPushButton>("cmdSnooze"));
    platform.pick(QStringLiteral("Miles"));
    platform.type(QStringLiteral("2500"));
    click(control<QPushButton>("cmdSnooze"));
    const Reminder belt = storedNamed(QStringLiteral("Belt"));
    EXPECT_EQ(belt.dueOdometer, 52500);
    EXPECT_EQ(belt.dueDate, Today.addDays(100));
    // Each input box offers a default: 30 for days and 500 for miles, the same again after the
    // refused 0.
    EXPECT_EQ(platform.inputDefaults, (QStringList{"30", "500", "500", "500"}));
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text,
              QStringLiteral("Type the miles as a whole number above 0."));
}

TEST_F(RemindersWindowTest, DeleteAsksFirst) {
    ASSERT_NO_FATAL_FAILURE(open());
    clickRow(QStringLiteral("Tyres"));
    platform.answer(MsgAnswer::No);
    // The question is asked each time; No keeps all three reminders, Yes removes the tyres from
    // the database and from the table.
    click(control<QPushButton>("cmdDelete"));
    EXPECT_EQ(stored().size(), 3u);
    platform.answer(MsgAnswer::Yes);
    click(control<QPushButton>("cmdDelete"));
    EXPECT_EQ(stored().size(), 2u);
    EXPECT_FALSE(column(1).contains(QStringLiteral("Tyres")));
    ASSERT_EQ(platform.messages.size(), 2u);
    EXPECT_EQ(platform.messages[0].text,
              QStringLiteral("Delete the reminder \u201CTyres\u201D of MYCAR?"));
}

TEST_F(RemindersWindowTest, AllVehiclesListsEveryVehiclesRowsWithItsNameAndAddsToTheOneChosen) {
    // TRUCK's record gives it no insurance row; its only reminder is the plates, due in five days.
    writeFile(QStringLiteral("TRUCK"), encodeVehicle(VehicleRecord{}));
    Reminder plates;
    plates.text = QStringLiteral("Plates");
    plates.dueDate = Today.addDays(5);
    store(QStringLiteral("TRUCK"), plates);
    ASSERT_NO_FATAL_FAILURE(openForAll());
    EXPECT_EQ(frmReminders().caption(), QStringLiteral("Reminders for All Vehicles"));
    EXPECT_EQ(headings().first(), QStringLiteral("Vehicle"));
    // Rows of all vehicles merge into one urgency order, the plates in five days falling between
    // the overdue inspection and MYCAR's insurance in ten.
    EXPECT_EQ(column(0), (QStringList{"MYCAR", "TRUCK", "MYCAR", "MYCAR", "MYCAR"}));
    EXPECT_EQ(column(2), (QStringList{"Inspection", "Plates", "Insurance premium due",
                                      "Oil and filter", "Tyres"}));

    // The text is in column 2 here, after the Vehicle column.
    clickRow(QStringLiteral("Plates"), 2);
    click(control<QPushButton>("cmdAdd"));
    auto* vehicle = field<QComboBox>("cboVehicle");
    // In the all-vehicles view the form's vehicle box can be changed and starts on the vehicle of
    // the row chosen.
    EXPECT_TRUE(vehicle->isEnabled());
    EXPECT_EQ(vehicle->currentText(), QStringLiteral("TRUCK"));
    typeInto(field<QLineEdit>("txtText"), QStringLiteral("Wipers"));
    typeInto(field<QLineEdit>("txtDueOdometer"), QStringLiteral("80000"));
    click(field<QPushButton>("cmdOK"));
    settle();
    ASSERT_EQ(stored(QStringLiteral("TRUCK")).size(), 2u);
    EXPECT_EQ(stored(QStringLiteral("TRUCK"))[1].text, QStringLiteral("Wipers"));
    const int row = table()->currentIndex().row();
    EXPECT_EQ(column(0)[row], QStringLiteral("TRUCK"));
    EXPECT_EQ(column(2)[row], QStringLiteral("Wipers"));
    // Column 5 is Predicted here, shifted by the Vehicle column.
    EXPECT_EQ(column(5)[row], QStringLiteral("not enough dated readings")) << "TRUCK has no log";
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(RemindersWindowTest, TheMarginAndTheListAtStartAreKept) {
    ASSERT_NO_FATAL_FAILURE(open());
    // The margin starts at 30 days and 500 miles.
    EXPECT_EQ(control<QLineEdit>("txtSoonDays")->text(), QStringLiteral("30"));
    EXPECT_EQ(control<QLineEdit>("txtSoonMiles")->text(), QStringLiteral("500"));
    // A text that is no number is refused with one message, and the saved margin keeps its 30
    // days.
    retype(control<QLineEdit>("txtSoonDays"), QStringLiteral("none"));
    click(control<QPushButton>("cmdSaveMargin"));
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(savedDueMargin().days, 30);
    retype(control<QLineEdit>("txtSoonDays"), QStringLiteral("5"));
    retype(control<QLineEdit>("txtSoonMiles"), QStringLiteral("200"));
    click(control<QPushButton>("cmdSaveMargin"));
    // Saving the margin recomputes the urgency column at once.
    EXPECT_EQ(savedDueMargin().days, 5);
    EXPECT_EQ(savedDueMargin().miles, 200);
    EXPECT_EQ(column(0), (QStringList{"Due", "Not yet", "Not yet", "Not yet"}))
        << "ten days and 300 miles away are no longer soon";

    auto* atStart = control<QCheckBox>("chkShowAtStart");
    EXPECT_TRUE(atStart->isChecked());
    click(atStart);
    // The check box writes the setting as soon as it is clicked, with no Save and before the
    // window closes.
    EXPECT_FALSE(showDueAtStart());
    click(control<QPushButton>("cmdClose"));
    settle();
    // Reopening reads both the start-up setting and the margin back.
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_FALSE(control<QCheckBox>("chkShowAtStart")->isChecked());
    EXPECT_EQ(control<QLineEdit>("txtSoonDays")->text(), QStringLiteral("5"));
    click(control<QCheckBox>("chkShowAtStart"));
    EXPECT_TRUE(showDueAtStart()) << "the start-up list turned on again";
}

TEST_F(RemindersWindowTest, ADamagedDatabaseIsSaidAndShownReadOnly) {
    // 4096 bytes of 'x' where the extras database is expected, so it cannot be read as one.
    const QByteArray damaged(4096, 'x');
    writeFile(ExtrasStore::fileName(), damaged);
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_TRUE(platform.messages[0].text.contains(ExtrasStore::fileName()));
    EXPECT_TRUE(
        platform.messages[0].text.endsWith(QStringLiteral("The reminders cannot be changed.")));
    // Only the insurance row remains, since it comes from the vehicle record rather than the
    // database.
    EXPECT_EQ(column(1), (QStringList{"Insurance premium due"}));
    // Every button that changes reminders is disabled, Add included.
    for (const char* name : {"cmdAdd", "cmdEdit", "cmdComplete", "cmdSnooze", "cmdDelete"})
        EXPECT_FALSE(enabled(name)) << name;
    EXPECT_EQ(control<QLabel>("lblNotice")->text(), platform.messages[0].text);
    // The window leaves the damaged file byte for byte as it was.
    EXPECT_EQ(readFile(ExtrasStore::fileName()), damaged);
}

} // namespace
} // namespace vantrel::test
